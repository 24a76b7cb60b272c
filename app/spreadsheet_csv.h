#pragma once

#include "app/simulation/column_unit.h"

#include <span>
#include <string>

// A CSV of the program (data.csv, theory.csv) in the form spreadsheets set to a decimal
// comma read, as German ones are: a semicolon between the fields, a comma in the
// numbers, and the unit after each column name that has one, e.g. "S1 (bit)": t in
// steps, the others as `units` give them (the simulation's); an ensemble's _mean and _sd
// columns have their quantity's unit. The other columns are counts, shares or
// temperatures in the model's units, without a unit.
std::string spreadsheetCsv(const std::string& plainCsv, std::span<const ColumnUnit> units);
