#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Asks over the frame for a number in low..high and returns whether one was taken. An OK
// outside the range shows the dialog again with that number and a line above the prompt
// that tells the range; Cancel, Escape or closing the dialog leave at once, the value as
// it was.
bool askNumber(const char* title, const char* prompt, std::int16_t low, std::int16_t high, std::int16_t& value);

// "(low..high)", as the prompts show a range.
std::string rangeText(int low, int high);

// A time of the run in whole periods of `steps` steps, as the field holds 16 bits; `prompt`
// is untranslated, with %1 for the steps of a period. The field shows `time`, or `own`,
// the time that the sizes give, where none is chosen; taking that leaves the time to the
// sizes, so that other sizes later have their own. The run's length or the mean's start.
bool askPeriods(const char* title, const char* prompt, std::int16_t low, int steps, std::int32_t own,
                std::optional<std::int32_t>& time);
