#pragma once
// How the values of settings and equation-list files read and write: numbers
// as the C library's atof and %.Ng in the "C" locale, whatever the user's.

#include <optional>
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
// ("auto" included). A decimal written as a power-of-ten product, such as
// "1.5*10^-120", is a number too.
double readNumber(std::string_view value);

// Only a decimal without exponent letters, "-12.5", or one times a power of
// ten, "1.5*10^-120": the number it denotes, correctly rounded; nothing for
// any other text.
std::optional<double> readDecimal(std::string_view value);

// "on" and "1", in any case, are on; everything else is off.
bool readFlag(std::string_view value);

// As atoi: leading blanks, an optional sign, decimal digits.
int readInteger(std::string_view value);

// printf's %.<precision>g in the "C" locale.
std::string formatG(double value, int precision);

// The fewest digits that read back as the same double, with no exponent
// letter: plain digits, or "m*10^e" where plain digits would run long. A
// value that is not finite has no digits: "auto".
std::string formatExact(double value);

}  // namespace curvessa
