#include "app/simulation/data_number.h"
#include "app/spreadsheet_csv.h"
#include "fuzz_input.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The units a simulation gives its columns (the entropy simulation's).
const ColumnUnit units[] = {{"E1", "quanta"}, {"E2", "quanta"}, {"k", "quanta"},
                            {"S1", "bit"},    {"S2", "bit"},    {"S", "bit"}};

// The program's column names, with the units the spreadsheet form gives them.
const struct {
    const char* name;
    const char* unit;
} columns[] = {{"t", "steps"},     {"E1", "quanta"},   {"E2_mean", "quanta"}, {"S1", "bit"},  {"S_sd", "bit"},
               {"T1", nullptr},    {"k", "quanta"},    {"split3", nullptr},   {"n10_mean", nullptr},
               {"mean0", nullptr}, {"slope", nullptr}, {"equilibrium", nullptr}};

std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == separator) fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// A number as the program writes it: what printf writes in the C locale, and it reads
// back as the value to its precision.
void checkNumber(const std::string& text, double v, const char* format, int precision)
{
    char expected[400];
    std::snprintf(expected, sizeof expected, format, precision, v);
    if (text != expected) fuzzFailure("'" + text + "' where printf writes '" + expected + "'");
    char* end = nullptr;
    const double back = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(back)) fuzzFailure("'" + text + "' does not read back as a number");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::setlocale(LC_ALL, "C");
    return 0;
}

// A table of the program's columns with values from the input, written as the program
// writes its CSV files: every row as many fields as the header, every number as printf
// writes it; the spreadsheet form the same fields with ';', decimal commas and units.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    std::vector<int> picked;
    for (int n = 1 + in.byte() % 8; n > 0; --n) picked.push_back(in.byte() % int(std::size(columns)));
    std::string csv;
    for (std::size_t i = 0; i < picked.size(); ++i) csv += (i ? "," : "") + std::string(columns[picked[i]].name);
    csv += '\n';
    for (int rows = in.byte() % 6; rows > 0; --rows) {
        for (std::size_t i = 0; i < picked.size(); ++i) {
            std::uint64_t bits = std::uint64_t(in.word()) << 32 | in.word();
            double v;
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v) || std::fabs(v) > 1e300) v = double(std::int32_t(bits));
            const int kind = in.byte() % 4;
            std::string field;
            if (kind == 0) {
                field = fixedNumber(v, 2);
                checkNumber(field, v, "%.*f", 2);
            } else if (kind == 1) {
                field = fixedNumber(v, 4);
                checkNumber(field, v, "%.*f", 4);
            } else if (kind == 2) {
                field = generalNumber(v, 12);
                checkNumber(field, v, "%.*g", 12);
            }  // else an empty field, as "not def." gives
            csv += (i ? "," : "") + field;
        }
        csv += '\n';
    }

    const std::vector<std::string> plain = lines(csv), sheet = lines(spreadsheetCsv(csv, units));
    if (plain.size() != sheet.size()) fuzzFailure("the spreadsheet form has other rows");
    for (std::size_t r = 0; r < plain.size(); ++r) {
        const std::vector<std::string> a = split(plain[r], ','), b = split(sheet[r], ';');
        if (a.size() != picked.size() || b.size() != picked.size())
            fuzzFailure("row " + std::to_string(r + 1) + " has not the header's fields: " + plain[r] + " / " + sheet[r]);
        for (std::size_t i = 0; i < a.size(); ++i) {
            std::string expected = a[i];
            if (r == 0) {
                if (columns[picked[i]].unit) expected += std::string(" (") + columns[picked[i]].unit + ")";
            } else {
                for (char& c : expected)
                    if (c == '.') c = ',';
            }
            if (b[i] != expected) fuzzFailure("'" + b[i] + "' in the spreadsheet form for '" + a[i] + "'");
        }
    }
    return 0;
}
