#pragma once
// Texts are UTF-8. Every limit the program sets on a text is in bytes, and a
// cut at such a limit must never leave half a character behind.

#include <cstddef>
#include <string>
#include <string_view>

namespace curvessa {

// The longest prefix of text that holds at most limit bytes and ends on a
// character boundary.
inline std::size_t utf8CutLength(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) return text.size();
    std::size_t cut = limit;
    // Step back over continuation bytes (10xxxxxx) to the lead byte of the
    // character the limit falls in.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

inline std::string utf8Cut(std::string_view text, std::size_t limit)
{
    return std::string(text.substr(0, utf8CutLength(text, limit)));
}

}  // namespace curvessa
