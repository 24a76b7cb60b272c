#pragma once

#include <cstdint>
#include <string>

// Asks over the frame for a number in low..high and returns whether one was taken. An OK
// outside the range shows the dialog again with that number and a line above the prompt
// that tells the range; Cancel, Escape or closing the dialog leave at once, the value as
// it was.
bool askNumber(const char* title, const char* prompt, std::int16_t low, std::int16_t high, std::int16_t& value);

// "(low..high)", as the prompts show a range.
std::string rangeText(int low, int high);
