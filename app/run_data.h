#pragma once

#include <cstdint>
#include <string>

// The numbers of the run so far, one CSV row per period: what File > Save data writes
// and the export's data.csv. Emptied by reset().
void clearRunData();

// The row of the entropy period just displayed, without its last field, which the
// equilibrium test at the end of the period adds with endEntropyRow().
void beginEntropyRow();
void endEntropyRow(bool paused);
// The row of the Boltzmann period just displayed; `shown` is t as its panel showed it.
void addBoltzmannRow(std::int32_t shown);

// The header and the rows so far.
std::string runDataCsv();
// The same for spreadsheets set to a decimal comma (spreadsheetCsv), the entropy data
// with the row of t = 0 first.
std::string runDataSpreadsheet();
// Periods in the CSV.
long runDataRows();
