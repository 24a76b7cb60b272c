#pragma once

#include <string>

// Numbers for the files the program writes: always with a decimal point, whatever the
// locale or the language (the panels show the language's separator, the files never).
// fixedNumber(v, 2) is printf's "%.2f" and generalNumber(v, 6) its "%.6g", in the C
// locale.
std::string fixedNumber(double v, int decimals);
std::string generalNumber(double v, int precision);
