#pragma once
// Editing and laying out equation texts: putting a brace block in place of
// another, and breaking long texts into lines for the Printout window and
// printed pages.

#include <cstddef>
#include <string>
#include <string_view>

namespace curvessa {

// The longest equation text the edit field and the block edits produce.
inline constexpr std::size_t kMaxEquationText = 200;

// The white space (char_class.h) cut off the end of the text.
void trimTrailingWhiteSpace(std::string& text);

// Puts the block (its text as given, braces included) in place of the
// letter's block, last before the comment (one space apart), and cuts the text to 200
// bytes where a character ends, without trailing white space. Returns the text.
std::string& replaceBlock(std::string& text, char letter, std::string_view block);

// Separates the lines that wrapEquationText writes; continuation lines keep
// the five-space indent.
inline constexpr std::string_view kWrapSeparator = "\r\n     ";

// Writes the text into destination broken into lines of at most width
// characters (width - 5 after the first, for the indent), preferring breaks
// that keep names, numbers and bracketed groups whole. Returns the number of lines.
int wrapEquationText(std::string& destination, std::string_view text, int width);

// Adds the text to the Printout window in lines of at most 40 characters.
void printEquationText(std::string_view text);

}  // namespace curvessa
