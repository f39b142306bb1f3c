#pragma once
// The lines of a settings file or an equation list, as the reader takes them.

#include <cstddef>
#include <streambuf>
#include <string>

namespace curvessa {

// The longest line a list holds; a longer one is read in pieces.
inline constexpr std::size_t kMaxListLine = 200;

// Lines end in LF or CR LF. A line longer than 200 bytes comes in pieces of
// at most 200, each cut where a character ends; only one piece is held at a
// time, however long the line. A byte-order mark at the start is skipped.
class ListLineReader {
public:
    explicit ListLineReader(std::streambuf& in);

    // The next line or piece, without its line end; false at the end of the input.
    bool next(std::string& piece);
    // The number of the line the last piece came from, from 1.
    int lineNumber() const { return lineNumber_; }

private:
    void skipByteOrderMark();
    bool endLine(std::string& piece);

    std::streambuf& in_;
    std::string carry_;  // the start of the next piece
    int lineNumber_ = 0;
    bool atLineStart_ = true;
};

}  // namespace curvessa
