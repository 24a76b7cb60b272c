#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

// A simulation's own command-line options: what the program's parser needs to know of
// them, and the helpers the simulations read their values and write their help with.

struct SimulationOption {
    const char* name;      // "--name"
    const char* argument;  // "N1,N2" or "N", as the help writes it; null for a switch
};

// The options given for a simulation, each with its value as written (none for a
// switch, or for a value missing at the end of the line). --steps, the run's length,
// which every simulation takes, comes with them when given.
using OptionValues = std::map<std::string, std::optional<std::string>>;

// A bad value, with the message that names the option and what it accepts.
struct OptionError {
    std::string message;
};

// A whole number low..high, all of `text`; no sign, no blanks.
std::optional<long long> wholeNumber(const std::string& text, long long low, long long high);
// "low..high".
std::string numberSpan(long long low, long long high);
// "got 'VALUE'" or "got nothing".
std::string gotText(const std::optional<std::string>& value);
// The value as a whole number low..high; else throws "NAME: expected a whole number
// low..high, got ...".
long long numberOption(const std::string& name, const std::optional<std::string>& value, long long low, long long high);
// "N1,N2", each in low..high; `argument` names the pair in the message ("N1,N2").
std::pair<std::int16_t, std::int16_t> numberPairOption(const std::string& name, const char* argument,
                                                       const std::optional<std::string>& value, int low, int high);

// The value given for `name`, if the option is given: for reading it once the others it
// depends on are known.
const std::optional<std::string>* givenValue(const OptionValues& values, const std::string& name);

// A chosen run length; the time stays within 32 bits past the last period.
constexpr std::int32_t minSteps = 1, maxSteps = 2000000000;
// --steps N as given, or none.
std::optional<std::int32_t> stepsOption(const OptionValues& values);

// One entry of the help, as --help lists the options: "  --name N1,N2" and its
// `text`, wrapped within 80 columns beside the option (or below it, where the option is
// long), each line ending in '\n'.
std::string helpEntry(const std::string& option, const std::string& text);
// A paragraph of the help wrapped within 80 columns, starting at column `indent`.
std::string helpParagraph(const std::string& text, int indent = 0);
