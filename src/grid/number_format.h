#pragma once
// The one number formatter, and the printf-like coordinate formatter on top.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace curvessa {

// formatNumber modes, independent bits.
inline constexpr std::uint8_t kStarSign = 0x01;       // "*" between mantissa and power, not "x"
inline constexpr std::uint8_t kCoordinate = 0x02;     // a coordinate; changes nothing in the form
inline constexpr std::uint8_t kHintKeepsPoint = 0x04; // decimals from the hint; ".0" stays
inline constexpr std::uint8_t kHintPlainOnly = 0x08;  // plain form takes the hint; ".0" goes
inline constexpr std::uint8_t kPiSuffix = 0x20;       // append "p" (drawn as pi) unless "0"
inline constexpr std::uint8_t kPowersOfE = 0x40;      // e, e^n
inline constexpr std::uint8_t kNoZeroSnap = 0x80;     // tiny values keep their magnitude

// Decimals of %X and %Y: the power of ten of one pixel, 0..8. The program
// document's (session/document.h).
extern std::int8_t& xDigits;
extern std::int8_t& yDigits;
void resetCoordPrecision();

// How a value that is not a number is written everywhere (point tables,
// Point Evaluate, the calculator): the program's word for an undefined value.
inline constexpr std::string_view kNotANumberWord = "undefined";

// At most 15 characters; a value that is not a number is kNotANumberWord.
std::string formatNumber(double value, std::uint8_t mode, int precisionHint);

// One argument of coordFormat: a double for %X %Y %x %*, a character for %c.
struct CoordArg {
    CoordArg(double v) : number(v) {}
    CoordArg(int v) : number(v) {}
    CoordArg(char c) : number(static_cast<unsigned char>(c)), letter(c) {}
    double number = 0.0;
    char letter = 0;
};

// Formatted texts fit a 256-character buffer: the result is cut to 255.
inline constexpr std::size_t kFormatBufferSize = 256;

// Copies format, replacing %X, %Y (mode kHintKeepsPoint | kCoordinate, hints
// xDigits, yDigits), %x (mode kCoordinate), %* (mode kNoZeroSnap | kStarSign)
// and %c by the next argument.
std::string coordFormat(std::string_view format, std::initializer_list<CoordArg> args);

// Recomputes xDigits and yDigits from the size of one pixel of gridView.
void updateCoordPrecision();

bool isNearZero(double value);
bool isNearInteger(double value);
// The first multiple of step strictly above value (for a positive step).
double nextMultipleAbove(double value, double step);

}  // namespace curvessa
