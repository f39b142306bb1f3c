#pragma once
// The character classes of equation texts and list files, in the C locale
// whatever the user's locale says: ASCII letters and digits, and the six
// white-space characters.

namespace curvessa {

constexpr bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace curvessa
