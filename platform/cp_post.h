#pragma once

#include <functional>

// Drivers that stand in for the user outside the tests: fn runs once, at the first
// dispatch after `milliseconds` have passed, as an event from outside would, so a
// blocked wait wakes for it and no wait has to poll.
namespace cppost {

void runLater(int milliseconds, std::function<void()> fn);

}  // namespace cppost
