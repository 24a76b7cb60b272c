#pragma once

#include <string_view>

// A column of a simulation's CSV files and its unit, as the spreadsheet form names it
// after the column ("S1 (bit)"). The time t, in steps, is every simulation's.
struct ColumnUnit {
    std::string_view column;
    std::string_view unit;
};
