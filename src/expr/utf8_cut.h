#pragma once
// Texts are UTF-8. Every limit the program sets on a text is in bytes, and a
// cut at such a limit must never leave half a character behind; where texts
// are laid out a character at a time, characters are counted, not bytes.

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

// The byte length of the character that starts at text[i]: its lead byte
// and the continuation bytes that follow it, four bytes at most.
inline std::size_t utf8CharacterLength(std::string_view text, std::size_t i)
{
    std::size_t end = i + 1;
    while (end < text.size() && end - i < 4 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - i;
}

inline int utf8CharacterCount(std::string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); i += utf8CharacterLength(text, i)) ++count;
    return count;
}

}  // namespace curvessa
