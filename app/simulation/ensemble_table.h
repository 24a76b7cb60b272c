#pragma once

#include <cstdint>
#include <span>
#include <vector>

// An ensemble's statistics, period by period: whole numbers that each run adds to (the
// runs in each state, the sums of a count and of its square), from which the means, the
// deviations and the fractions follow. Row 0 holds the runs after the reset, row p the
// runs after their p-th period. Whole numbers add up to the same in any order, so any
// split of the runs into blocks, threads or shards gives the same table.
class EnsembleTable {
public:
    EnsembleTable() = default;
    EnsembleTable(int rows, int width) : rows_(rows), width_(width), values_(std::size_t(rows) * std::size_t(width), 0) {}

    int rows() const { return rows_; }
    int width() const { return width_; }
    std::span<std::int64_t> row(int r) { return {values_.data() + std::size_t(r) * std::size_t(width_), std::size_t(width_)}; }
    std::span<const std::int64_t> row(int r) const
    {
        return {values_.data() + std::size_t(r) * std::size_t(width_), std::size_t(width_)};
    }
    // `count` more rows of zeros at the end.
    void addRows(int count)
    {
        rows_ += count;
        values_.resize(std::size_t(rows_) * std::size_t(width_), 0);
    }
    // Adds a table of the same shape.
    void add(const EnsembleTable& other)
    {
        for (std::size_t i = 0; i < values_.size(); ++i) values_[i] += other.values_[i];
    }
    bool sameShape(const EnsembleTable& other) const { return rows_ == other.rows_ && width_ == other.width_; }
    const std::vector<std::int64_t>& values() const { return values_; }
    std::vector<std::int64_t>& values() { return values_; }

private:
    int rows_ = 0;
    int width_ = 0;
    std::vector<std::int64_t> values_;
};
