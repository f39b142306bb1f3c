#pragma once
// How the values of settings and equation-list files read and write: numbers
// as the C library's atof and %.Ng in the "C" locale, whatever the user's.

#include <string>
#include <string_view>

namespace curvessa {

// Without white space (the C library's space class) at either end.
std::string_view trimmed(std::string_view text);

// Only "A" to "Z" change.
std::string lowerCased(std::string_view text);

// Only the characters 0-9 + - . e E, and at least one digit.
bool isNumberValue(std::string_view value);

// The number as atof reads it, or kUndefined when the value is not a number
// ("auto" included).
double readNumber(std::string_view value);

// "on" and "1", in any case, are on; everything else is off.
bool readFlag(std::string_view value);

// As atoi: leading blanks, an optional sign, decimal digits.
int readInteger(std::string_view value);

// printf's %.<precision>g in the "C" locale.
std::string formatG(double value, int precision);

}  // namespace curvessa
