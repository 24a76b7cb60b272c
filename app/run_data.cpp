#include "app/run_data.h"

#include "app/simulation/simulation.h"
#include "app/spreadsheet_csv.h"

namespace {

std::string rows;
long rowCount = 0;
// A row waits for its period's end field, which comes between its two parts.
RunDataRow pending;
bool hasPendingRow = false;

void addRow(const std::string& row)
{
    rows += row;
    rows += '\n';
    ++rowCount;
}

}  // namespace

void clearRunData()
{
    rows.clear();
    rowCount = 0;
    pending = {};
    hasPendingRow = false;
}

void beginRunDataRow()
{
    const Run& r = run();
    RunDataRow row = r.simulation->csvRow(r);
    if (!r.simulation->endPeriod) {
        addRow(row.head + row.tail);
        return;
    }
    pending = std::move(row);
    hasPendingRow = true;
}

void endRunDataRow(bool paused)
{
    // A reset chosen during the period's wait has begun a new run: the row belongs to none.
    if (!hasPendingRow) return;
    addRow(pending.head + (paused ? ",1" : ",0") + pending.tail);
    pending = {};
    hasPendingRow = false;
}

std::string runDataCsv()
{
    const Run& r = run();
    return r.simulation->csvHeader(r) + rows;
}

std::string runDataSpreadsheet()
{
    const Run& r = run();
    const Simulation& s = *r.simulation;
    return spreadsheetCsv(s.csvHeader(r) + (s.csvStartRow ? s.csvStartRow(r) + '\n' : std::string()) + rows,
                          s.columnUnits);
}

long runDataRows() { return rowCount; }
