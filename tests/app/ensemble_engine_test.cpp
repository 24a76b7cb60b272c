#include "app/simulation/ensemble_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

namespace {

// A walk that counts its steps up: its statistics are the runs at each place and the
// sum of the places, so a row read before every run has added it comes out short.
struct WalkRuns {
    struct Model {
        int place = 0;
    };
    int width() const { return places + 1; }
    void reset(Model& m, RandomStream&) const { m.place = 0; }
    void period(Model& m, RandomStream& random, int) const
    {
        for (int s = 0; s < 7; ++s) m.place = std::min(places - 1, std::max(0, m.place + 2 * random.index(2) - 1));
    }
    void add(const Model& m, std::span<std::int64_t> row) const
    {
        ++row[std::size_t(m.place)];
        row[std::size_t(places)] += m.place;
    }
    static constexpr int places = 12;
};

// The rows of `periods` periods as the caller reads them, period by period.
std::vector<std::vector<std::int64_t>> rowsRead(int threads, int runs, int periods, bool ahead)
{
    ParallelRunner runner(threads);
    EnsembleEngine<WalkRuns> engine;
    engine.reset(runner, WalkRuns{}, 5, 0, runs);
    std::vector<std::vector<std::int64_t>> rows;
    for (int p = 0; p < periods; ++p) {
        engine.step(runner, WalkRuns{}, ahead, periods - p);
        rows.emplace_back(engine.row().begin(), engine.row().end());
    }
    return rows;
}

// Runs made ahead on the workers, while the caller reads their rows as they become
// whole, give every row that the runs made one period at a time give, for any threads
// and any number of runs (fewer blocks than workers, and many more).
TEST(EnsembleEngine, RowsMadeAheadAreThoseOfPeriodByPeriod)
{
    constexpr int periods = 203;  // not a whole number of the rows added at once
    for (int runs : {1, 5, 300}) {
        const auto expected = rowsRead(1, runs, periods, false);
        for (int threads : {1, 3, 16}) {
            const auto rows = rowsRead(threads, runs, periods, true);
            ASSERT_EQ(rows.size(), expected.size());
            for (int p = 0; p < periods; ++p)
                ASSERT_EQ(rows[std::size_t(p)], expected[std::size_t(p)]) << runs << " runs, " << threads << " threads, period " << p;
        }
    }
}

// An ensemble that goes (a new run, the end of the program) while its runs are still
// being made ahead stops them and leaves nothing running.
TEST(EnsembleEngine, GoesWhileItsRunsAreMadeAhead)
{
    ParallelRunner runner(16);
    for (int runs : {3, 12}) {
        auto engine = std::make_unique<EnsembleEngine<WalkRuns>>();
        engine->reset(runner, WalkRuns{}, 5, 0, runs);
        engine->step(runner, WalkRuns{}, true, 300000);
        const std::span<const std::int64_t> row = engine->row();
        EXPECT_EQ(std::accumulate(row.begin(), row.begin() + WalkRuns::places, std::int64_t(0)), runs);
        engine.reset();
    }
    // The runner takes a call of its own afterwards.
    int done = 0;
    runner.run(1, [&](int, int) { ++done; });
    EXPECT_EQ(done, 1);
}

}  // namespace
