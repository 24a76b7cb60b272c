#include "app/spreadsheet_csv.h"

#include <string_view>

namespace {

// The unit of a column of the program's CSV files, or none.
std::string_view unitOf(std::string_view column, std::span<const ColumnUnit> units)
{
    for (std::string_view suffix : {"_mean", "_sd"})
        if (column.ends_with(suffix)) column.remove_suffix(suffix.size());
    if (column == "t") return "steps";
    for (const ColumnUnit& u : units)
        if (column == u.column) return u.unit;
    return {};
}

}  // namespace

std::string spreadsheetCsv(const std::string& plainCsv, std::span<const ColumnUnit> units)
{
    // The program's fields are names and numbers, without commas, semicolons or quotes:
    // the separators and the decimal points can be swapped character by character.
    std::string out;
    out.reserve(plainCsv.size() + 256);
    const std::size_t headerEnd = plainCsv.find('\n');
    const std::string_view header = std::string_view(plainCsv).substr(0, headerEnd);
    std::size_t start = 0;
    while (start <= header.size()) {
        const std::size_t comma = std::min(header.find(',', start), header.size());
        const std::string_view column = header.substr(start, comma - start);
        if (start > 0) out += ';';
        out += column;
        if (const std::string_view unit = unitOf(column, units); !unit.empty()) {
            out += " (";
            out += unit;
            out += ')';
        }
        start = comma + 1;
    }
    if (headerEnd == std::string::npos) return out;
    for (std::size_t i = headerEnd; i < plainCsv.size(); ++i) {
        const char c = plainCsv[i];
        out += c == ',' ? ';' : c == '.' ? ',' : c;
    }
    return out;
}
