#pragma once

#include "app/simulation/ensemble_table.h"
#include "app/simulation/random_stream.h"
#include "platform/parallel_runner.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

// The runs of an ensemble of any simulation, and their statistics. A simulation plugs in
// with a value that tells what one run is and does:
//
//   using Model = ...;                                 one run's state
//   int width() const;                                 numbers in a row of statistics
//   void reset(Model&, RandomStream&) const;           a run in its initial state
//   void period(Model&, RandomStream&, int p) const;   the run's period p = 0, 1, ...
//   void add(const Model&, std::span<std::int64_t> row) const;  the run's share of a row
//
// Run i draws from stream i of the ensemble's seed. The threads take blocks of runs;
// each block adds its own rows and the blocks' rows are added up, whole numbers, so the
// statistics are the same for any number of threads.
template <class Plug>
class EnsembleEngine {
public:
    using Model = typename Plug::Model;

    // Runs first .. first + count - 1 in their initial state. Runs made anew (another
    // seed or slice, or none before) start their streams; runs kept go on with theirs.
    // Returns whether they are new.
    bool reset(ParallelRunner& runner, const Plug& plug, std::uint32_t seed, int first, int count)
    {
        const bool anew = !made_ || seed != seed_ || first != first_ || std::size_t(count) != copies_.size();
        if (anew) {
            copies_.assign(std::size_t(count), Copy{});
            for (int i = 0; i < count; ++i)
                copies_[std::size_t(i)].random = RandomStream::ofEnsemble(seed, std::uint32_t(first + i));
            seed_ = seed;
            first_ = first;
            made_ = true;
        }
        runner.run(count, [&](int begin, int end) {
            for (int r = begin; r < end; ++r) plug.reset(copies_[std::size_t(r)].model, copies_[std::size_t(r)].random);
        });
        period_ = 0;
        ahead_.reset();
        runs_ = count;
        current_.assign(std::size_t(plug.width()), 0);
        addRuns(runner, [&](Copy& c, std::span<std::int64_t> row) { plug.add(c.model, row); }, current_);
        return anew;
    }

    // The statistics of runs made elsewhere (the shards of a merge): the periods read
    // from the table, `runs` runs in all; no run is made here.
    void useTable(EnsembleTable table, long runs)
    {
        copies_.clear();
        made_ = false;
        runs_ = runs;
        period_ = 0;
        current_.assign(table.row(0).begin(), table.row(0).end());
        ahead_ = std::move(table);
    }

    // The next `periods` rows at once, from the runs' state after the last row: every
    // thread takes its blocks of runs through all of them with no wait between periods.
    void runAhead(ParallelRunner& runner, const Plug& plug, int periods)
    {
        if (!ahead_) {
            ahead_ = EnsembleTable(1, plug.width());
            std::copy(current_.begin(), current_.end(), ahead_->row(0).begin());
        }
        EnsembleTable& table = *ahead_;
        const int first = table.rows() - 1;  // the period the runs make next
        table.addRows(periods);
        std::mutex adding;
        runner.run(int(copies_.size()), [&](int begin, int end) {
            EnsembleTable mine(periods, plug.width());
            // Period by period over the block: its runs and the period's row stay in cache.
            for (int p = 0; p < periods; ++p) {
                const std::span<std::int64_t> row = mine.row(p);
                for (int r = begin; r < end; ++r) {
                    Copy& c = copies_[std::size_t(r)];
                    plug.period(c.model, c.random, first + p);
                    plug.add(c.model, row);
                }
            }
            const std::lock_guard lock(adding);
            for (int p = 0; p < periods; ++p) {
                const std::span<const std::int64_t> from = mine.row(p);
                const std::span<std::int64_t> to = table.row(first + 1 + p);
                for (std::size_t i = 0; i < from.size(); ++i) to[i] += from[i];
            }
        });
    }
    // The rows of the periods so far: row 0 and one a period.
    EnsembleTable madeTable() const
    {
        EnsembleTable t(period_ + 1, int(current_.size()));
        for (int p = 0; p <= period_; ++p) {
            const std::span<const std::int64_t> from = ahead_->row(p);
            std::copy(from.begin(), from.end(), t.row(p).begin());
        }
        return t;
    }

    // One period of every run: on screen now, ahead (`periodsLeft` at once, the rest of
    // the run) in an export; from the table used, with no runs of its own.
    void step(ParallelRunner& runner, const Plug& plug, bool runsAhead, int periodsLeft)
    {
        if (runsAhead || ahead_) {
            if ((!ahead_ || period_ + 1 >= ahead_->rows()) && made_)
                runAhead(runner, plug, std::max(1, periodsLeft));
            if (!ahead_) return;
            period_ = std::min(period_ + 1, ahead_->rows() - 1);
            const std::span<const std::int64_t> row = ahead_->row(period_);
            current_.assign(row.begin(), row.end());
            return;
        }
        const int p = period_;
        std::fill(current_.begin(), current_.end(), 0);
        addRuns(runner, [&](Copy& c, std::span<std::int64_t> row) {
            plug.period(c.model, c.random, p);
            plug.add(c.model, row);
        }, current_);
        ++period_;
    }

    // The row of the runs now, and their number.
    std::span<const std::int64_t> row() const { return current_; }
    long runs() const { return runs_; }
    // Periods since the reset.
    int period() const { return period_; }

    // No runs, as in a new program.
    void drop()
    {
        copies_.clear();
        made_ = false;
        ahead_.reset();
        current_.clear();
        runs_ = 0;
    }

private:
    struct Copy {
        Model model;
        RandomStream random;
    };

    // fn(copy, row) for every run, each block adding into a row of its own.
    template <class Fn>
    void addRuns(ParallelRunner& runner, Fn fn, std::vector<std::int64_t>& into)
    {
        std::mutex adding;
        runner.run(int(copies_.size()), [&](int begin, int end) {
            std::vector<std::int64_t> mine(into.size(), 0);
            for (int r = begin; r < end; ++r) fn(copies_[std::size_t(r)], mine);
            const std::lock_guard lock(adding);
            for (std::size_t i = 0; i < mine.size(); ++i) into[i] += mine[i];
        });
    }

    std::vector<Copy> copies_;
    bool made_ = false;
    std::uint32_t seed_ = 0;
    int first_ = 0;
    long runs_ = 0;
    int period_ = 0;
    std::vector<std::int64_t> current_;
    std::optional<EnsembleTable> ahead_;
};
