/*
 * Converts setting values between text and numbers or flags, independently of the user's locale.
 * Reading a number first checks its characters and then parses a copy in a fixed "C" locale;
 * writing goes through to_chars, which ignores locales.
 */
#include "store/list_values.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

#include "expr/variable_values.h"

namespace curvessa {
namespace {

locale_t cLocale()
{
    // Made on the first call and kept until the program ends, so no caller may free it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string lowerCased(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

bool isNumberValue(std::string_view value)
{
    bool digit = false;
    for (char c : value) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E')
            return false;
    }
    return digit;
}

double readNumber(std::string_view value)
{
    // The check also keeps out "inf", "nan" and "0x10", which strtod would accept. "1-2" passes it
    // and reads as 1, because parsing stops at the second sign.
    if (!isNumberValue(value)) return kUndefined;
    const std::string text(value);
    return strtod_l(text.c_str(), nullptr, cLocale());
}

bool readFlag(std::string_view value)
{
    const std::string lower = lowerCased(value);
    return lower == "on" || lower == "1";
}

int readInteger(std::string_view value)
{
    const std::string text(value);
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string formatG(double value, int precision)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    // to_chars writes no terminator, so end marks the length; a result too long for the buffer
    // gives an empty string.
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

}  // namespace curvessa
