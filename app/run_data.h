#pragma once

#include <string>

// The numbers of the run so far, one CSV row per period: what File > Save data writes
// and the export's data.csv. Emptied by reset().
void clearRunData();

// The row of the period just displayed, from the simulation's table. A simulation with
// an end of a period has the row wait for it: endRunDataRow adds its field then.
void beginRunDataRow();
void endRunDataRow(bool paused);

// The header and the rows so far.
std::string runDataCsv();
// The same for spreadsheets set to a decimal comma (spreadsheetCsv), with the row of
// t = 0 first where the simulation's rows do not begin with it.
std::string runDataSpreadsheet();
// Periods in the CSV.
long runDataRows();
