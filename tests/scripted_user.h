#pragma once

#include "platform/cp.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Stands in for the user at every dispatch point of the real run loop: runs the steps in
// order; a step that returns false is tried again at the next dispatch. When all steps
// are done, or after too many dispatches, it ends the program with `giveUp`.
class ScriptedUser {
public:
    using Step = std::function<bool()>;

    ScriptedUser(std::vector<Step> steps, std::function<void()> giveUp, long maxDispatches = 2'000'000)
        : steps_(std::move(steps)), giveUp_(std::move(giveUp)), maxDispatches_(maxDispatches)
    {
        CP::setDriverForTests([this] { onDispatch(); });
    }
    ~ScriptedUser() { CP::setDriverForTests(nullptr); }

    // Runs fn at every dispatch, before the current step.
    void observe(std::function<void()> fn) { observer_ = std::move(fn); }
    bool finished() const { return next_ >= steps_.size(); }
    long dispatches() const { return dispatches_; }

private:
    void onDispatch()
    {
        ++dispatches_;
        if (observer_) observer_();
        if (dispatches_ > maxDispatches_) {
            ADD_FAILURE() << "the script did not finish; stuck at step " << next_;
            next_ = steps_.size();
        }
        if (next_ < steps_.size()) {
            if (steps_[next_]()) ++next_;
            return;
        }
        if (giveUp_) giveUp_();
    }

    std::vector<Step> steps_;
    std::function<void()> giveUp_;
    std::function<void()> observer_;
    std::size_t next_ = 0;
    long dispatches_ = 0;
    long maxDispatches_;
};
