#pragma once

#include "app/simulation/ensemble.h"
#include "app/simulation/ensemble_engine.h"
#include "app/simulation/random_source.h"
#include "app/simulation/run.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

// The ensemble of a simulation as the run makes it: the runs of the slice this process
// makes (all of them, or one shard's), or the table a merge gives. A simulation keeps
// one, with its plug (ensemble_engine.h), calls reset() at every reset before its shown
// run's and step() after the shown run's period, and reads row().
template <class Plug>
class SimulationEnsemble {
public:
    // With more than one run: the runs in their initial state. Runs made anew start their
    // streams, and the program's source the stream of the first of them, the run the
    // windows show; runs kept go on with their streams, as the shown run does.
    void reset(const Plug& plug)
    {
        if (!ensembleOn()) {
            engine_.drop();
            return;
        }
        const RunSlice slice = ensembleSlice();
        if (std::optional<EnsembleTable> given = takeGivenEnsembleTable()) {
            engine_.useTable(std::move(*given), slice.count);
            seedRandomStream(0);
        } else if (engine_.reset(ensembleRunner(), plug, randomSeed(), slice.first, slice.count)) {
            seedRandomStream(std::uint32_t(slice.first));
        }
    }
    // One period of every run; in an export the runs make `periodsLeft` periods at once,
    // the rest of the run, when they get there.
    void step(const Plug& plug, int periodsLeft)
    {
        if (ensembleOn()) engine_.step(ensembleRunner(), plug, ensembleRunsAhead(), periodsLeft);
    }
    void drop() { engine_.drop(); }

    // The statistics of the runs now, and their number.
    std::span<const std::int64_t> row() const { return engine_.row(); }
    long runs() const { return engine_.runs(); }
    // The rows of the periods made so far, for a shard's file.
    EnsembleTable table() const { return engine_.madeTable(); }

private:
    EnsembleEngine<Plug> engine_;
};

// After a period's steps at the run's time: that period and those still to come, to the
// time limit or an export's --until where that comes first.
inline int periodsToCome(std::int32_t limit, int steps)
{
    const std::int32_t end = run().until ? std::min(limit, *run().until) : limit;
    return (end - run().t + steps - 1) / steps + 1;
}
