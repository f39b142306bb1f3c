#include "expr/text_layout.h"

#include "expr/char_class.h"
#include "expr/equation_blocks.h"
#include "expr/utf8_cut.h"
#include "platform/printout.h"

namespace curvessa {
namespace {

bool isOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

std::string_view skipLeadingWhiteSpace(std::string_view text)
{
    while (!text.empty() && isWhiteSpace(text.front())) text.remove_prefix(1);
    return text;
}

// Where the first line of r ends when r is longer than width.
std::size_t lineBreak(std::string_view r, std::size_t width)
{
    std::size_t n = width;
    const char c = r[width];
    if (isAsciiLetter(c)) {
        // Back to the start of the name, unless the name fills the line.
        while (n > 1 && isAsciiLetter(r[n - 1])) --n;
        if (n <= 1) n = width;
    } else if (isAsciiDigit(c) || c == '.') {
        // Back over the number; its minus sign goes with it. A number that
        // fills the line is cut at the width, like a name.
        while (n > 1 && (isAsciiDigit(r[n - 1]) || r[n - 1] == '.' || r[n - 1] == '-')) {
            --n;
            if (r[n] == '-') break;
        }
        if (n <= 1) n = width;
    } else if (c == ']' || c == ')' || c == '}') {
        // A closing bracket: break at the nearest operator or bracket a few
        // characters back, or six back when there is none.
        std::size_t back = 1;
        while (back <= 5 && back <= width && !isOneOf(r[width - back], "[({}]) +,*/")) ++back;
        if (back <= width) {
            std::size_t at = width - back;
            if (isOneOf(r[at], "}])+,*/")) ++at;
            if (width - at >= 2) n = at;
        }
    }
    // No opener at the end of a line.
    if (n > 0 && (r[n - 1] == '{' || r[n - 1] == '\'')) {
        --n;
    } else {
        while (n > 0 && (r[n - 1] == '(' || r[n - 1] == '[')) --n;
    }
    return n == 0 ? 1 : n;
}

}  // namespace


void trimTrailingWhiteSpace(std::string& text)
{
    while (!text.empty() && isWhiteSpace(text.back())) text.pop_back();
}

std::string& replaceBlock(std::string& text, char letter, std::string_view block)
{
    std::string comment;
    if (std::size_t apostrophe = text.find('\''); apostrophe != std::string::npos) {
        comment = text.substr(apostrophe);
        text.resize(apostrophe);
    }
    if (BraceBlock old = findBlock(text, letter); old.found()) {
        std::string after = old.close == BraceBlock::npos ? std::string() : text.substr(old.close + 1);
        text.resize(old.open);
        if (!after.empty()) {
            trimTrailingWhiteSpace(text);
            text += ' ';
            text += skipLeadingWhiteSpace(after);
        }
    }
    trimTrailingWhiteSpace(text);
    text += ' ';
    text += block;
    // The blank before the comment was trimmed with the rest; one space
    // keeps the comment apart from the new block.
    if (!comment.empty()) text += ' ' + comment;
    // Blanks the cut leaves at the end go too, as a reader of the text would drop them.
    text.resize(utf8CutLength(text, kMaxEquationText));
    trimTrailingWhiteSpace(text);
    return text;
}

int wrapEquationText(std::string& destination, std::string_view text, int width)
{
    destination.clear();
    std::size_t w = width > 1 ? static_cast<std::size_t>(width) : 1;
    std::string_view r = text;
    int lines = 1;
    while (r.size() > w) {
        const std::size_t n = lineBreak(r, w);
        destination += r.substr(0, n);
        destination += kWrapSeparator;
        ++lines;
        r = skipLeadingWhiteSpace(r.substr(n));
        if (lines == 2) w = w > 5 ? w - 5 : 1;  // the continuation lines are indented
    }
    destination += r;
    return lines;
}

void printEquationText(std::string_view text)
{
    std::string wrapped;
    wrapEquationText(wrapped, text, 40);
    std::string_view rest = wrapped;
    for (;;) {
        const std::size_t end = rest.find("\r\n");
        AddPrintoutLine(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
}

}  // namespace curvessa
