/*
 * Turns doubles into short texts, as a power of e, a power of ten with or without a mantissa, or a
 * plain decimal. coordFormat walks a format string, gives each conversion its mode bits and leaves
 * the number to formatNumber. The decimals of %X and %Y come from the shared xDigits and yDigits,
 * which updateCoordPrecision derives from gridView, so it has to run after a change of the range
 * or the graph area.
 */
#include "grid/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "grid/grid_view.h"

namespace curvessa {

void resetCoordPrecision()
{
    xDigits = 0;
    yDigits = 0;
}

namespace {

constexpr double kZeroTolerance = 1e-8;
constexpr double kIntegerTolerance = 0.01;
constexpr double kExponentBias = 0.03;
constexpr double kEPowerBias = 0.05;
constexpr int kLargestHint = 8;
constexpr std::uint8_t kHintBits = kHintKeepsPoint | kHintPlainOnly;

// printf's "%.*f", whatever the locale.
void appendFixed(std::string& text, double value, int decimals)
{
    // 309 digits, a sign, the point and 8 decimals make 319 characters, so the conversion cannot
    // run out of room as long as hints stay at 8 or below.
    char buffer[400];  // the largest double in fixed form with the largest hint fits
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    text.append(buffer, result.ptr);
}

void appendInteger(std::string& text, int value)
{
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

std::string plainForm(double x, std::uint8_t mode, int hint)
{
    const double a = std::fabs(x);
    int decimals;
    // The order of the tests matters. Without hint bits 0.12 is written as 0.1200 and trimmed to
    // 0.12, 3.004 counts as an integer and gives 3, and 2.5 goes from 2.50 to 2.5.
    if (isNearZero(x)) decimals = 0;
    else if (mode & kHintBits) decimals = hint;
    else if (a < 0.001) decimals = 5;
    else if (a < 0.95) decimals = 4;
    else if (isNearInteger(x)) decimals = 0;
    else decimals = 2;

    std::string text;
    appendFixed(text, x, decimals);
    // Trailing zeros go, but one decimal stays.
    while (decimals > 1 && text.back() == '0') {
        text.pop_back();
        --decimals;
    }
    if (!(mode & kHintKeepsPoint) && text.ends_with(".0")) text.resize(text.size() - 2);
    // A small negative value can round to zero and keep its sign: -0.001 with a hint of 2 gives
    // -0.00, is trimmed to -0.0 and ends as 0.
    if (text == "-0" || text == "-0.0") text = "0";
    return text;
}

std::string mantissaForm(double mantissa, int exponent, std::uint8_t mode, int hint)
{
    int decimals;
    // Adding the exponent keeps the last digit at the decimal place the hint asks for: 0.0000123
    // has exponent -5, so a hint of 8 leaves 3 decimals and gives 1.230x10^-5.
    if (mode & kHintKeepsPoint) decimals = (hint == 0 || exponent > 0) ? 2 : std::max(1, hint + exponent);
    else decimals = isNearInteger(mantissa) ? 0 : 1;
    std::string text;
    appendFixed(text, mantissa, decimals);
    text += (mode & kStarSign) ? '*' : 'x';
    text += "10^";
    appendInteger(text, exponent);
    return text;
}

// Power of ten, or the mantissa form, or plain form for the small exponents.
std::string exponentForm(double x, std::uint8_t mode, int hint)
{
    // The bias lifts values just below a power of ten to the next exponent: 99500 has the
    // logarithm 4.998, which becomes 5.028, so the mantissa is 0.995 and not 9.95.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x)) + kExponentBias));
    // 10^exponent underflows below 1e-308; divide in two steps there.
    const double mantissa =
        exponent < -300 ? x * 1e300 / std::pow(10.0, exponent + 300) : x / std::pow(10.0, exponent);
    if (std::fabs(std::fabs(mantissa) - 1.0) < kZeroTolerance) {
        std::string text = mantissa < 0 ? "-10^" : "10^";
        appendInteger(text, exponent);
        return text;
    }
    if (exponent >= -4 && exponent <= -1) return plainForm(x, mode, hint);
    return mantissaForm(mantissa, exponent, mode, hint);
}

std::string ePowerForm(double x)
{
    // The bias lets a logarithm just short of a whole number count as that number: 7.3 has 1.988,
    // plus 0.05 gives 2.038 and so e^2.
    const int power = static_cast<int>(std::floor(std::log(std::fabs(x)) + kEPowerBias));
    if (power == 1) return "e";
    std::string text = "e^";
    appendInteger(text, power);
    return text;
}

bool wantsExponentForm(double x, std::uint8_t mode)
{
    if (!std::isfinite(x) || x == 0.0) return false;  // plain form prints them
    // kNoZeroSnap skips this test, so %* writes 2e-9 as 2*10^-9 where %x writes 0.
    if (!(mode & kNoZeroSnap) && isNearZero(x)) return false;
    const double a = std::fabs(x);
    if (a < 0.001) return true;
    if (a < 0.01) return !isNearInteger(1000.0 * x);
    return a > 9999.0;
}

}  // namespace

std::string formatNumber(double value, std::uint8_t mode, int precisionHint)
{
    if (std::isnan(value)) return std::string(kNotANumberWord);
    // The clamp also upholds the buffer size in appendFixed.
    const int hint = std::clamp(precisionHint, 0, kLargestHint);
    std::string text;
    // 1 is left to the plain form, which writes 1 instead of e^0.
    if ((mode & kPowersOfE) && std::isfinite(value) && value != 0.0 &&
        !(std::fabs(value - 1.0) < kZeroTolerance))
        text = ePowerForm(value);
    else if (wantsExponentForm(value, mode))
        text = exponentForm(value, mode, hint);
    else
        text = plainForm(value, mode, hint);
    if ((mode & kPiSuffix) && text != "0") text += 'p';
    return text;
}

std::string coordFormat(std::string_view format, std::initializer_list<CoordArg> args)
{
    std::string text;
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A percent sign at the very end has no conversion letter and is copied.
        if (format[i] != '%' || i + 1 == format.size()) {
            text += format[i];
            continue;
        }
        const char conversion = format[++i];
        std::uint8_t mode;
        int hint = 0;
        switch (conversion) {
        case 'X': mode = kHintKeepsPoint | kCoordinate; hint = xDigits; break;
        case 'Y': mode = kHintKeepsPoint | kCoordinate; hint = yDigits; break;
        case 'x': mode = kCoordinate; break;
        case '*': mode = kNoZeroSnap | kStarSign; break;
        case 'c':
            if (next != args.end()) text += (next++)->letter;
            continue;
        case '%': text += '%'; continue;
        default:  // not a conversion: copied as it stands
            text += '%';
            text += conversion;
            continue;
        }
        // Once the arguments are used up, a conversion adds nothing.
        if (next != args.end()) text += formatNumber((next++)->number, mode, hint);
    }
    if (text.size() >= kFormatBufferSize) text.resize(kFormatBufferSize - 1);
    return text;
}

namespace {

// Decimals that resolve one pixel of the given world size.
std::int8_t digitsForPixel(double pixelSize)
{
    const double size = std::fabs(pixelSize);
    // Written as a negation so that NaN is caught too, before it reaches the integer cast.
    if (!(size > 0.0)) return kLargestHint;  // a range of no width: as fine as allowed
    // Example: 16 units over 640 pixels are 0.025 a pixel, with logarithm -1.6 and floor -2, so
    // two decimals. Pixels of 1 unit or more end at 0 through the clamp.
    const double digits = -std::floor(std::log10(size));
    return static_cast<std::int8_t>(std::clamp(digits, 0.0, double(kLargestHint)));
}

}  // namespace

void updateCoordPrecision()
{
    xDigits = digitsForPixel(pixelToWorldX(gridView.areaLeft + 1) - gridView.left);
    // Rows grow downwards, so one pixel up from the bottom edge is areaBottom - 1.
    yDigits = digitsForPixel(pixelToWorldY(gridView.areaBottom - 1) - gridView.bottom);
}

bool isNearZero(double value)
{
    return std::fabs(value) < kZeroTolerance;
}

bool isNearInteger(double value)
{
    const double a = std::fabs(value);
    return isNearZero(a) || std::fabs(a - std::floor(a + 0.5)) < kIntegerTolerance;
}

double nextMultipleAbove(double value, double step)
{
    // Floor plus one makes the result strictly greater: 4 with step 2 gives 6, and -3 gives -2.
    return (std::floor(value / step) + 1.0) * step;
}

}  // namespace curvessa
