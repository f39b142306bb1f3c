#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "expr/text_layout.h"
#include "platform/printout.h"

namespace curvessa {
namespace {

TEST(ReplaceBlock, TheNewBlockEndsUpLastBeforeTheComment)
{
    struct Case {
        const char* text;
        char letter;
        const char* block;
        const char* result;
    };
    const Case cases[] = {
        {"y = a x {a: 1,3,1} 'slope", 'a', "{a: 2,4,1}", "y = a x {a: 2,4,1} 'slope"},
        {"y = a x {a: 1,3,1} {x: 0, 1}", 'a', "{a: 2,4,1}", "y = a x {x: 0, 1} {a: 2,4,1}"},
        {"y = a x   {a: 1,3,1}   {x: 0, 1}  ", 'a', "{a: 2,4,1}", "y = a x {x: 0, 1} {a: 2,4,1}"},
        {"y = a x", 'a', " {a: 1,3,1}", "y = a x  {a: 1,3,1}"},  // the family form adds a space
        {"dx = x {0, 1} 'iv", 't', "{2, 3}", "dx = x {2, 3} 'iv"},
        {"dx = x {t: 0, 1}", 't', "{2, 3}", "dx = x {2, 3}"},
        {"y = x {x: 0", 'x', "{x: 1, 2}", "y = x {x: 1, 2}"},  // an unclosed block runs to the end
        {"y = a x 'a {a: 1,2,3}", 'a', "{a: 5,6,7}", "y = a x {a: 5,6,7} 'a {a: 1,2,3}"},
        {"", 'x', "{0, 1}", " {0, 1}"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(replaceBlock(text, c.letter, c.block), c.result) << c.text;
    }
}

TEST(ReplaceBlock, CutsTheResultTo200Characters)
{
    std::string text = "y = x '" + std::string(195, 'z');
    replaceBlock(text, 'x', "{x: 0, 1}");
    EXPECT_EQ(text, "y = x {x: 0, 1} '" + std::string(183, 'z'));
    text = "y = " + std::string(196, 'x');
    replaceBlock(text, 'x', "{x: 0, 1}");
    EXPECT_EQ(text, "y = " + std::string(196, 'x'));
    // A cut that ends in blanks drops them, as reading the text back would.
    text = "y = " + std::string(185, 'x') + " 'zzz";
    replaceBlock(text, 'x', "{x: 0, 1}");
    EXPECT_EQ(text, "y = " + std::string(185, 'x') + " {x: 0, 1}");
    // A cut that falls inside a character takes all of it away.
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\u00e9";
    text = "y = x '" + accents.substr(0, 190);
    replaceBlock(text, 'x', "{x: 0, 1}");
    EXPECT_EQ(text, "y = x {x: 0, 1} '" + accents.substr(0, 182));
}

struct WrapCase {
    const char* text;
    int width;
    std::vector<std::string> lines;  // split at the separator
};

std::vector<std::string> wrappedLines(const std::string& text, int width, int& count)
{
    std::string out;
    count = wrapEquationText(out, text, width);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = out.find(kWrapSeparator, start)) != std::string::npos;
         start = at + kWrapSeparator.size())
        lines.push_back(out.substr(start, at - start));
    lines.push_back(out.substr(start));
    return lines;
}

TEST(WrapEquationText, BreaksKeepNamesNumbersAndGroupsWhole)
{
    const WrapCase cases[] = {
        {"y = x^2", 40, {"y = x^2"}},
        {"0123456789", 10, {"0123456789"}},
        // A name at the break moves to the next line.
        {"y = x + sin x", 10, {"y = x + ", "sin x"}},
        // A name longer than the line is cut at the width.
        {"abcdefghijklmnop", 10, {"abcdefghij", "klmno", "p"}},
        // A number moves whole, its minus sign with it.
        {"y = x*2 + -12.5", 12, {"y = x*2 + ", "-12.5"}},
        {"y = 12345678901234567", 8, {"y = ", "123", "456", "789", "012", "345", "67"}},
        // A closing bracket: back to the nearest operator or bracket before it,
        // or six characters back when there is none.
        {"y = sin(x)+cos(x)", 16, {"y = sin(x)+cos", "(x)"}},
        {"y = x+sin(x)", 11, {"y = x+sin", "(x)"}},
        {"y = (aaaaaaaaaaa)", 16, {"y = (aaaaa", "aaaaaa)"}},
        {"y = ((x+1))", 10, {"y = ((x+1)", ")"}},  // too close: the break stays
        // No opener at the end of a line.
        {"y = x^2 + x {0, 1}", 13, {"y = x^2 + x ", "{0, 1}"}},
        {"y = x^2 + x 'note", 13, {"y = x^2 + x ", "'note"}},
        {"y = 1 + 2*((x+1)/3)", 12, {"y = 1 + 2*", "((x+1)/", "3)"}},
        // Every line keeps at least one character.
        {"((((((((((", 4, {"(", "(", "(", "(", "(", "(", "(", "(", "(", "("}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.text);
        int count = 0;
        const std::vector<std::string> lines = wrappedLines(c.text, c.width, count);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(count, static_cast<int>(c.lines.size()));
    }
}

TEST(WrapEquationText, LongSumBreaksBetweenTerms)
{
    std::string text = "y=sin(x)";
    for (int k = 2; k <= 12; ++k) text += "+sin(" + std::to_string(k) + "x)";
    int count = 0;
    const std::vector<std::string> lines = wrappedLines(text, 40, count);
    ASSERT_GT(count, 2);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), i == 0 ? 40u : 35u) << lines[i];
        // Never inside "sin": a line does not end with a letter that the next one continues.
        if (i + 1 < lines.size()) {
            EXPECT_FALSE(std::isalpha(lines[i].back()) && std::isalpha(lines[i + 1].front())) << lines[i];
        }
        joined += lines[i];
    }
    EXPECT_EQ(joined, text);
}

TEST(PrintEquationText, EachLineGoesToThePrintoutWithItsIndent)
{
    RecordingPrintout printout;
    ScopedPrintoutWindow scope(printout);
    printEquationText("y = x^2");
    printEquationText("y = 1 + 2*x + 3*x^2 + 4*x^3 + 5*x^4 + 6*x^5 + 7*x^6");
    // The name x moves whole; the product 6*x does not.
    const std::vector<std::string> expected = {"y = x^2", "y = 1 + 2*x + 3*x^2 + 4*x^3 + 5*x^4 + 6*",
                                               "     x^5 + 7*x^6"};
    EXPECT_EQ(printout.lines, expected);
}

}  // namespace
}  // namespace curvessa
