#pragma once
// The calculator of the command line: evaluates constant expressions.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace curvessa {

// The shortest digits that read back to the same double (std::to_chars, so
// in the C locale whatever the user's locale); a value that is not a number
// as kNotANumberWord.
std::string formatShortest(double value);

// "error 0xNN: ..." with the meaning of each bit of an evaluateConstant result code.
std::string describeResultCode(std::uint8_t code);

// Evaluates text with the variables at their start-up values; prints the
// value to out, or the error to err. Returns the exit status (0 or 1). A text
// longer than an equation may be (200 characters) is an error.
int evaluateCommand(std::string_view text, std::ostream& out, std::ostream& err);

}  // namespace curvessa
