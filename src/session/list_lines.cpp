#include "session/list_lines.h"

#include "expr/utf8_cut.h"

namespace curvessa {
namespace {

constexpr int kEnd = std::char_traits<char>::eof();

}  // namespace

ListLineReader::ListLineReader(std::streambuf& in) : in_(in)
{
    skipByteOrderMark();
}

void ListLineReader::skipByteOrderMark()
{
    for (const char mark : {'\xEF', '\xBB', '\xBF'}) {
        if (in_.sgetc() != std::char_traits<char>::to_int_type(mark)) return;  // what was read starts the line
        carry_ += static_cast<char>(in_.sbumpc());
    }
    carry_.clear();
}

bool ListLineReader::endLine(std::string& piece)
{
    if (!piece.empty() && piece.back() == '\r') piece.pop_back();
    atLineStart_ = true;
    return true;
}

bool ListLineReader::next(std::string& piece)
{
    if (atLineStart_) ++lineNumber_;
    piece = std::move(carry_);
    carry_.clear();
    bool read = !piece.empty();
    for (;;) {
        const int c = in_.sbumpc();
        if (c == kEnd) {
            atLineStart_ = true;
            return read;
        }
        read = true;
        if (c == '\n') return endLine(piece);
        piece.push_back(static_cast<char>(c));
        if (piece.size() > kMaxListLine) break;
    }
    // One byte too many: a CR right after 200 bytes, before LF or the end, still ends the line.
    if (piece.back() == '\r' && (in_.sgetc() == '\n' || in_.sgetc() == kEnd)) {
        in_.sbumpc();
        return endLine(piece);
    }
    std::size_t cut = utf8CutLength(piece, kMaxListLine);
    // No character is longer than four bytes: what is not UTF-8 is cut at the limit.
    if (kMaxListLine - cut > 3) cut = kMaxListLine;
    carry_ = piece.substr(cut);
    piece.resize(cut);
    atLineStart_ = false;
    return true;
}

}  // namespace curvessa
