#include "session/list_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <locale.h>

#include "expr/char_class.h"
#include "expr/variable_values.h"

namespace curvessa {
namespace {

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}


double convert(const std::string& text)
{
    return strtod_l(text.c_str(), nullptr, cLocale());
}

std::string_view withoutSign(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return text;
}

// decimal := [ '+' | '-' ] { digit } [ '.' { digit } ], with one digit at least
// Digits with at most one point, an optional sign before them.
bool isPlainDecimal(std::string_view text)
{
    text = withoutSign(text);
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (isAsciiDigit(c))
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// whole := [ '+' | '-' ] digit { digit }
bool isWholeNumber(std::string_view text)
{
    text = withoutSign(text);
    return !text.empty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// Numbers longer than this are written as a power-of-ten product.
constexpr std::size_t kLongestPlainNumber = 24;

// The digits d1..dn of d1.d2...dn * 10^exponent with the point in place.
std::string plainDigits(const std::string& digits, int exponent)
{
    const long n = long(digits.size());
    const long before = long(exponent) + 1;  // digits before the point
    if (before >= n) return digits + std::string(std::size_t(before - n), '0');
    if (before > 0) return digits.substr(0, std::size_t(before)) + "." + digits.substr(std::size_t(before));
    return "0." + std::string(std::size_t(-before), '0') + digits;
}

}  // namespace

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string lowerCased(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

// numbervalue := { digit | '+' | '-' | '.' | 'e' | 'E' }, with one digit at least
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

// number := numbervalue | exactdecimal; a numbervalue is read as far as strtod reads it
double readNumber(std::string_view value)
{
    if (isNumberValue(value)) return convert(std::string(value));
    return readDecimal(value).value_or(kUndefined);
}

// exactdecimal := decimal [ '*10^' whole ]
std::optional<double> readDecimal(std::string_view value)
{
    std::string_view mantissa = value;
    std::string_view exponent = "0";
    if (const std::size_t times = value.find("*10^"); times != std::string_view::npos) {
        mantissa = value.substr(0, times);
        exponent = value.substr(times + 4);
        if (!isWholeNumber(exponent)) return std::nullopt;
    }
    if (!isPlainDecimal(mantissa)) return std::nullopt;
    // The C library converts "m e x" with one rounding, where m * 10^x computed would round twice.
    return convert(std::string(mantissa) + "e" + std::string(exponent));
}

// flag := 'on' | '1', in any case; anything else is off
bool readFlag(std::string_view value)
{
    const std::string lower = lowerCased(value);
    return lower == "on" || lower == "1";
}

// integer := { blank } [ '+' | '-' ] { digit }, read as far as it goes
int readInteger(std::string_view value)
{
    const std::string text(value);
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string formatG(double value, int precision)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

std::string formatExact(double value)
{
    if (!std::isfinite(value)) return "auto";
    // The shortest digits that convert back to the value, as "-d.ddde-xx".
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc{}) return "auto";
    std::string_view text(buffer, std::size_t(end - buffer));
    const std::string sign = text.front() == '-' ? "-" : "";
    text = withoutSign(text);
    const std::size_t e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    std::string_view exponentText = withoutSign(text.substr(e + 1));
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (text[e + 1] == '-') exponent = -exponent;

    std::string digits(mantissa.substr(0, 1));
    if (mantissa.size() > 2) digits += mantissa.substr(2);
    const std::string plain = sign + plainDigits(digits, exponent);
    if (plain.size() <= kLongestPlainNumber) return plain;
    return sign + std::string(mantissa) + "*10^" + std::to_string(exponent);
}

}  // namespace curvessa
