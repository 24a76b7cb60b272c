#pragma once

#include "app/simulation/ensemble_table.h"
#include "app/simulation/random_stream.h"
#include "platform/parallel_runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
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

    EnsembleEngine() = default;
    EnsembleEngine(const EnsembleEngine&) = delete;
    EnsembleEngine& operator=(const EnsembleEngine&) = delete;
    // Runs still being made ahead stop at their next few periods.
    ~EnsembleEngine()
    {
        stopping_ = true;
        finishAhead();
    }

    // Runs first .. first + count - 1 in their initial state. Runs made anew (another
    // seed or slice, or none before) start their streams; runs kept go on with theirs.
    // Returns whether they are new.
    bool reset(ParallelRunner& runner, const Plug& plug, std::uint32_t seed, int first, int count)
    {
        finishAhead();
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
        finishAhead();
        copies_.clear();
        made_ = false;
        runs_ = runs;
        period_ = 0;
        current_.assign(table.row(0).begin(), table.row(0).end());
        ahead_ = std::move(table);
    }

    // The next `periods` rows, from the runs' state after the last row, begun on the
    // workers: every block of runs goes through all of them with no wait between periods,
    // adding its rows a few periods at a time, while the caller goes on with the periods
    // as their rows are whole (step()).
    void runAhead(ParallelRunner& runner, const Plug& plug, int periods)
    {
        finishAhead();
        if (!ahead_) {
            ahead_ = EnsembleTable(1, plug.width());
            std::copy(current_.begin(), current_.end(), ahead_->row(0).begin());
        }
        EnsembleTable& table = *ahead_;
        const int first = table.rows() - 1;  // the period the runs make next
        table.addRows(periods);
        const int runs = int(copies_.size());
        const int blocks = std::max(1, std::min(runs, runner.threads() * blocksPerThread));
        batch_ = std::make_unique<Batch>(blocks, first, periods);
        for (int b = 0; b < blocks; ++b) {
            batch_->blocks[std::size_t(b)].begin = int(std::int64_t(runs) * b / blocks);
            batch_->blocks[std::size_t(b)].end = int(std::int64_t(runs) * (b + 1) / blocks);
        }
        runner_ = &runner;
        Batch& batch = *batch_;
        runner.start(blocks, [this, &batch, &table, plug, first, periods](int begin, int end) {
            const std::size_t width = std::size_t(plug.width());
            std::vector<std::int64_t> rows(std::size_t(rowsAtOnce) * width);
            for (int b = begin; b < end; ++b) {
                Block& block = batch.blocks[std::size_t(b)];
                for (int p0 = 0; p0 < periods && !stopping_; p0 += rowsAtOnce) {
                    const int p1 = std::min(periods, p0 + rowsAtOnce);
                    std::fill(rows.begin(), rows.end(), 0);
                    // Period by period over the block: its runs and the period's row stay in cache.
                    for (int p = p0; p < p1; ++p) {
                        const std::span<std::int64_t> row(rows.data() + std::size_t(p - p0) * width, width);
                        for (int r = block.begin; r < block.end; ++r) {
                            Copy& c = copies_[std::size_t(r)];
                            plug.period(c.model, c.random, first + p);
                            plug.add(c.model, row);
                        }
                    }
                    bool awaited = false;
                    {
                        const std::lock_guard lock(batch.adding);
                        for (int p = p0; p < p1; ++p) {
                            const std::span<std::int64_t> to = table.row(first + 1 + p);
                            const std::int64_t* from = rows.data() + std::size_t(p - p0) * width;
                            for (std::size_t i = 0; i < width; ++i) to[i] += from[i];
                        }
                        block.made.store(p1, std::memory_order_release);
                        awaited = batch.awaited == b && p1 >= batch.awaitedMade;
                    }
                    if (awaited) batch.progressed.notify_one();
                }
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
            awaitRow(period_);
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
        finishAhead();
        copies_.clear();
        made_ = false;
        ahead_.reset();
        current_.clear();
        runs_ = 0;
    }

    // The runs made ahead, all their periods done (or, when stopping, given up).
    void finishAhead()
    {
        if (!batch_) return;
        runner_->wait();
        batch_.reset();
    }

private:
    struct Copy {
        Model model;
        RandomStream random;
    };

    // Blocks of runs: a few for each thread, so that one the system holds back leaves
    // its share to the others. Rows are added to the table this many periods at a time.
    static constexpr int blocksPerThread = 8;
    static constexpr int rowsAtOnce = 32;
    // How long the caller waits for a block before it takes those not begun itself.
    static constexpr std::chrono::milliseconds workersLate{2};
    // A block's runs, and the periods of the batch it has added to the table.
    struct Block {
        int begin = 0, end = 0;
        std::atomic<int> made{0};
    };
    // The periods being made ahead: table rows first + 1 .. first + periods.
    struct Batch {
        Batch(int blocks, int first, int periods) : blocks(std::size_t(blocks)), first(first), periods(periods) {}
        std::vector<Block> blocks;
        int first, periods;
        std::mutex adding;  // the table's rows, and what the caller waits for:
        int awaited = -1;   // the block the caller waits for, until it has added
        int awaitedMade = 0;  // this many periods
        std::condition_variable progressed;
    };

    // Table row r is whole once every block has added it. The caller meanwhile takes
    // blocks that no worker has taken where there are more blocks than workers.
    void awaitRow(int r)
    {
        if (!batch_) return;
        Batch& batch = *batch_;
        const int need = r - batch.first;  // periods of the batch the row needs
        if (need <= 0) return;
        // More blocks than workers: the caller's share at once.
        if (int(batch.blocks.size()) >= runner_->threads()) runner_->help();
        for (int b = 0; b < int(batch.blocks.size()); ++b) {
            Block& block = batch.blocks[std::size_t(b)];
            while (block.made.load(std::memory_order_acquire) < need) {
                {
                    // A block behind is waited for until it is a good way ahead again, so
                    // that the caller, once waiting, is not woken at every few periods.
                    const int ahead = std::min(batch.periods, need + std::max(rowsAtOnce, (batch.periods - need) / 4));
                    std::unique_lock lock(batch.adding);
                    batch.awaited = b;
                    batch.awaitedMade = ahead;
                    const bool added = batch.progressed.wait_for(lock, workersLate, [&] {
                        return block.made.load(std::memory_order_relaxed) >= ahead;
                    });
                    batch.awaited = -1;
                    if (added) break;
                }
                // Workers the system holds back: the blocks none of them has begun.
                runner_->help();
            }
        }
        if (need >= batch.periods) finishAhead();
    }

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
    std::unique_ptr<Batch> batch_;
    ParallelRunner* runner_ = nullptr;  // the batch's
    std::atomic<bool> stopping_{false};
};
