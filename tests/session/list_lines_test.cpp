#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "session/list_lines.h"

namespace curvessa {
namespace {

struct Piece {
    int line;
    std::string text;
    bool operator==(const Piece&) const = default;
};

std::vector<Piece> pieces(const std::string& input)
{
    std::stringbuf buffer(input);
    ListLineReader reader(buffer);
    std::vector<Piece> result;
    for (std::string piece; reader.next(piece);) result.push_back({reader.lineNumber(), piece});
    return result;
}

TEST(ListLines, LinesAndPieces)
{
    const std::string a200(200, 'a');
    const std::string e100 = [] {
        std::string s;
        for (int i = 0; i < 100; ++i) s += "\u00e9";
        return s;
    }();
    struct Case {
        std::string input;
        std::vector<Piece> expected;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\n\nc", {{1, "a"}, {2, "b"}, {3, ""}, {4, "c"}}},
        {a200 + "\r\n" + "b\n", {{1, a200}, {2, "b"}}},  // 200 bytes and CR LF: one line
        {a200 + "\r", {{1, a200}}},
        {a200 + "\n", {{1, a200}}},
        {a200 + "x\n", {{1, a200}, {1, "x"}}},
        {a200 + a200 + "\r\n" + "b", {{1, a200}, {1, a200}, {2, "b"}}},
        // The cut falls before the character that would not fit.
        {"x" + e100 + "\n", {{1, "x" + e100.substr(0, 198)}, {1, e100.substr(198)}}},
        // A byte-order mark is no part of the first line; a part of one is.
        {"\xEF\xBB\xBF[grid]\n", {{1, "[grid]"}}},
        {"\xEF\xBB[grid]\n", {{1, "\xEF\xBB[grid]"}}},
        {"\xEF\n", {{1, "\xEF"}}},
        // Bytes that are not UTF-8 are cut at the limit.
        {std::string(201, '\x80'), {{1, std::string(200, '\x80')}, {1, "\x80"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(pieces(c.input), c.expected) << c.input.substr(0, 20);
}

// Bytes on demand, as many as asked for, never held: counts how far the reader has read.
class EndlessLine final : public std::streambuf {
public:
    std::size_t taken = 0;

protected:
    // No get area: every byte taken goes through uflow.
    int_type underflow() override { return 'x'; }
    int_type uflow() override
    {
        ++taken;
        return 'x';
    }
};

// A line without end is read a piece at a time, not whole before it is cut.
TEST(ListLines, ALineWithoutEndIsReadAPieceAtATime)
{
    EndlessLine input;
    ListLineReader reader(input);
    std::string piece;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(reader.next(piece));
        ASSERT_EQ(piece.size(), kMaxListLine);
        ASSERT_LE(input.taken, std::size_t(i + 1) * kMaxListLine + 1);
    }
    EXPECT_EQ(reader.lineNumber(), 1);
}

}  // namespace
}  // namespace curvessa
