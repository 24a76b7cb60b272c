#include "cli_fixture.h"

#include "app/commands.h"
#include "app/recording.h"
#include "app/run_data.h"
#include "entropy/entropy.h"
#include "entropy/values_panel.h"
#include "platform/cp_file_dialog.h"
#include "platform/translation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <regex>
#include <string>
#include <vector>

namespace cli {
namespace {

// The numbers of the C library follow a German locale for as long as it lives, where
// the system has one (the suite's German run makes it; elsewhere it may be missing).
class GermanNumbers {
public:
    GermanNumbers()
    {
        const char* before = std::setlocale(LC_NUMERIC, nullptr);
        before_ = before ? before : "C";
        active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~GermanNumbers() { std::setlocale(LC_NUMERIC, before_.c_str()); }
    bool active() const { return active_; }

private:
    std::string before_;
    bool active_ = false;
};

std::vector<std::string> fieldsOf(const std::string& line, char separator)
{
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == separator) fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every row as many fields as the header, every field empty or a number of the form.
void expectTable(const std::string& name, const std::string& text, char separator, const std::regex& number)
{
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_GT(lines.size(), 1u) << name;
    const std::size_t columns = fieldsOf(lines[0], separator).size();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = fieldsOf(lines[i], separator);
        ASSERT_EQ(fields.size(), columns) << name << " line " << i + 1 << ": " << lines[i];
        for (const std::string& f : fields)
            ASSERT_TRUE(f.empty() || std::regex_match(f, number)) << name << " line " << i + 1 << ": '" << f << "'";
    }
}

const std::regex pointNumber("-?[0-9]+(\\.[0-9]+)?(e[-+][0-9]+)?");
const std::regex commaNumber("-?[0-9]+(,[0-9]+)?(e[-+][0-9]+)?");

struct DataCase {
    const char* name;
    ProgramOptions options;
    const char* unitHeader;  // the start of the spreadsheet form's header
};

const DataCase dataCases[] = {
    {"entropy", {.simulation = "entropy", .seed = 1u}, "t (steps);E1 (quanta);E2 (quanta);S1 (bit);"},
    {"entropy_ensemble", {.simulation = "entropy", .seed = 2u, .runs = 3, .until = 3000},
     "t (steps);E1_mean (quanta);E1_sd (quanta);"},
    {"boltzmann", {.simulation = "boltzmann", .seed = 3u, .until = 3000}, "t (steps);n0;n1;"},
    {"boltzmann_ensemble", {.simulation = "boltzmann", .seed = 4u, .runs = 3, .until = 3000},
     "t (steps);n0_mean;n0_sd;"},
};

void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class DataFiles : public CliTest, public ::testing::WithParamInterface<DataCase> {};

// Written while the C library's numbers are German: the files still have points, and
// the spreadsheet form has the same numbers with commas, its header the units.
TEST_P(DataFiles, HaveTheHeadersFieldsAndNumbersWithAPointWhateverTheLocale)
{
    const GermanNumbers german;
    if (std::getenv("ENTROPY_TEST_GERMAN_LOCALE")) ASSERT_TRUE(german.active()) << "no de_DE.UTF-8 locale";
    TempDir tmp;
    fs::create_directory(tmp.path() / "plain");
    fs::create_directory(tmp.path() / "sheet");
    ASSERT_EQ(exportWith(GetParam().options, tmp / "plain"), 0);
    ProgramOptions sheet = GetParam().options;
    sheet.decimalComma = true;
    ASSERT_EQ(exportWith(sheet, tmp / "sheet"), 0);

    for (const char* file : {"data.csv", "theory.csv"}) {
        const std::string plain = readBytes(tmp.path() / "plain" / file);
        const std::string spreadsheet = readBytes(tmp.path() / "sheet" / file);
        expectTable(std::string("plain ") + file, plain, ',', pointNumber);
        expectTable(std::string("spreadsheet ") + file, spreadsheet, ';', commaNumber);
        // Below the header the same values, the entropy data with the row of t = 0 first.
        std::vector<std::string> plainRows = linesOf(plain), sheetRows = linesOf(spreadsheet);
        plainRows.erase(plainRows.begin());
        sheetRows.erase(sheetRows.begin());
        if (std::string(file) == "data.csv") {
            ASSERT_FALSE(sheetRows.empty());
            EXPECT_TRUE(sheetRows.front().starts_with("0;")) << sheetRows.front();
            if (GetParam().options.simulation == "entropy") sheetRows.erase(sheetRows.begin());
        }
        ASSERT_EQ(sheetRows.size(), plainRows.size()) << file;
        for (std::string& row : plainRows)
            for (char& c : row) c = c == ',' ? ';' : c == '.' ? ',' : c;
        EXPECT_TRUE(sheetRows == plainRows) << file;
    }
    EXPECT_TRUE(readBytes(tmp.path() / "sheet" / "data.csv").starts_with(GetParam().unitHeader));
}

INSTANTIATE_TEST_SUITE_P(Both, DataFiles, ::testing::ValuesIn(dataCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The entropy's t = 0 row is the panel at the reset: all quanta in system 1.
TEST_F(CliTest, DataFilesSpreadsheetStartsWithTheResetsPanel)
{
    buildProgram();
    selectSimulation(entropySimulation());
    const std::vector<std::string> rows = linesOf(runDataSpreadsheet());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], "0;20;0;0,00;0,00;0,00;;;0");
}

// File > Save data offers both forms; the one the user selects is written.
TEST_F(CliTest, DataFilesSaveDataWritesTheFormSelected)
{
    buildProgram();
    selectSimulation(entropySimulation());
    TempDir tmp;
    std::vector<CPSaveRequest> requests;
    for (std::size_t kind : {0u, 1u}) {
        CPFileDialog::setAskKindHookForTests([&](const CPSaveRequest& r) {
            requests.push_back(r);
            return std::optional(std::pair(tmp / ("form" + std::to_string(kind) + ".csv"), kind));
        });
        saveData();
    }
    CPFileDialog::setAskKindHookForTests(nullptr);
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_EQ(requests[0].kinds.size(), 2u);
    EXPECT_EQ(requests[0].kinds[0].name, "CSV file");
    EXPECT_EQ(requests[0].kinds[1].name, "CSV for spreadsheets with decimal comma");
    EXPECT_EQ(requests[0].kinds[1].extension, "csv");
    EXPECT_EQ(readBytes(tmp / "form0.csv"), runDataCsv());
    EXPECT_EQ(readBytes(tmp / "form1.csv"), runDataSpreadsheet());
    EXPECT_TRUE(readBytes(tmp / "form1.csv").starts_with("t (steps);E1 (quanta)"));
}

// The panels write the separator of the program's language, not of the locale: in the
// suite's German run, English panels show points.
TEST_F(CliTest, DataFilesPanelsShowTheLanguagesDecimalSeparator)
{
    buildProgram();
    selectSimulation(entropySimulation());
    setUpSimulation();
    stepKelvo(1000);
    for (const auto& [language, pattern] :
         {std::pair{"en", " *[0-9]+\\.[0-9][0-9] bit +"}, std::pair{"de", " *[0-9]+,[0-9][0-9] bit +"}}) {
        ASSERT_TRUE(setLanguage(language));
        forgetPanelTextsKelvo();
        showValuesKelvo();
        for (int j : {3, 4, 5})
            EXPECT_TRUE(std::regex_match(lastPanelTextKelvo(j), std::regex(pattern))) << language << ": " << lastPanelTextKelvo(j);
    }
    setLanguage("en");
}

}  // namespace
}  // namespace cli
