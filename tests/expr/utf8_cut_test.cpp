/*
 * Checks that utf8Cut shortens a text to at most a given number of bytes without leaving part of a
 * character at the end.
 */
#include "expr/utf8_cut.h"

#include <gtest/gtest.h>

namespace curvessa {
namespace {

// The limit counts bytes, not characters. A first character of four bytes does not fit into 3, so
// nothing remains.
struct CutCase {
    std::string_view text;
    std::size_t limit;
    std::string_view expected;
};

TEST(Utf8Cut, NeverSplitsACharacter)
{
    const CutCase cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"caf\xC3\xA9", 4, "caf"},              // é is two bytes
        {"caf\xC3\xA9", 5, "caf\xC3\xA9"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 4, "\xE2\x82\xAC"},  // € is three bytes
        {"\xF0\x9F\x98\x80x", 3, ""},           // a four-byte character
        {"", 0, ""},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(utf8Cut(c.text, c.limit), c.expected) << c.text << " at " << c.limit;
    }
}

}  // namespace
}  // namespace curvessa
