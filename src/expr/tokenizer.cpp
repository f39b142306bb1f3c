#include "expr/tokenizer.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "expr/char_class.h"

namespace curvessa {
namespace {

bool isTokenStart(unsigned char c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || std::string_view(".+-*/()[]^").find(char(c)) != std::string_view::npos;
}

// The character at pos, or 0 past the end.
unsigned char at(std::string_view text, std::size_t pos) { return pos < text.size() ? text[pos] : 0; }

// The digits are read as a whole and rounded once, so 0.75 is exactly 3/4.
double digitsToDouble(const std::string& whole, const std::string& fraction)
{
    std::string digits = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
    double value = 0.0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                     std::chars_format::fixed);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        value = whole.find_first_not_of('0') == std::string::npos
                    ? 0.0
                    : std::numeric_limits<double>::infinity();
    return value;
}

bool endsOperand(const Token& t) { return t.op == kOperand || t.op == ')'; }

// signs := { '-' { blank } }
// Reads a run of minus signs, each with the blanks after it, and moves pos
// past it: -1 for an odd number of signs, +1 for an even one (or none).
double readMinusSigns(std::string_view text, std::size_t& pos)
{
    double sign = 1.0;
    while (at(text, pos) == '-') {
        sign = -sign;
        ++pos;
        while (isWhiteSpace(at(text, pos))) ++pos;
    }
    return sign;
}

// powerbase := digits { blank } '^', digits := { digit } [ '.' { digit } ] with one digit at least
// Whether the digits at pos form the base of a power: a number followed,
// past any blanks, by '^'.
bool startsPowerBase(std::string_view text, std::size_t pos)
{
    std::size_t digits = 0;
    for (; isAsciiDigit(at(text, pos)); ++pos) ++digits;
    if (at(text, pos) == '.')
        for (++pos; isAsciiDigit(at(text, pos)); ++pos) ++digits;
    while (isWhiteSpace(at(text, pos))) ++pos;
    return digits != 0 && at(text, pos) == '^';
}

// name := letter { letter | digit | '_' }
// The end of the name that starts at pos.
std::size_t nameEnd(std::string_view text, std::size_t pos)
{
    while (isAsciiLetter(at(text, pos)) || isAsciiDigit(at(text, pos)) || at(text, pos) == '_') ++pos;
    return pos;
}

}  // namespace

// number := signs { digit } [ '.' { digit } ] | signs, the second before a letter, '(' or '['
double parseNumber(std::string_view text, std::size_t& pos)
{
    const double sign = readMinusSigns(text, pos);
    // Signs before a name or a parenthesis become a factor of -1 (or 1).
    const unsigned char c = at(text, pos);
    if (isAsciiLetter(c) || c == '(' || c == '[') return sign;

    std::string whole, fraction;
    while (isAsciiDigit(at(text, pos))) whole += char(text[pos++]);
    if (at(text, pos) == '.') {
        ++pos;
        while (isAsciiDigit(at(text, pos))) fraction += char(text[pos++]);
    }
    return digitsToDouble(whole, fraction) * sign;
}

signed char recognizeVariable(std::string_view name)
{
    if (name.size() == 1)
        return std::string_view("abcdeprtxy").find(name[0]) != std::string_view::npos ? name[0]
                                                                                        : kUnknownName;
    struct LongName {
        std::string_view name;
        signed char letter;
    };
    static constexpr LongName kLongNames[] = {
        {"pi", 'p'},  {"dx", 'j'},  {"d2x", 'k'}, {"d3x", 'l'}, {"d4x", 'm'},
        {"dy", 'J'},  {"d2y", 'K'}, {"d3y", 'L'}, {"d4y", 'M'},
    };
    for (const LongName& n : kLongNames)
        if (n.name == name) return n.letter;
    return kUnknownName;
}

// expression := { number | name | '(' | '[' | ')' | ']' | '+' | '*' | '/' | '^' | blank | '=' | block },
// block := '{' { character } ( '}' | end ); any other character is skipped and marked illegal.
TokenList tokenizeExpression(std::string_view text, CompileStatus& status)
{
    text = text.substr(0, text.find('\0'));
    TokenList tokens;
    int depth = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char c = text[pos];
        if (!isTokenStart(c)) {
            if (c == '{') {
                // Blocks in braces belong to the equation analysis, not to the expression.
                std::size_t close = text.find('}', pos + 1);
                pos = close == std::string_view::npos ? text.size() : close + 1;
            } else {
                if (!isWhiteSpace(c) && c != '=') status |= kIllegalCharacter;
                ++pos;
            }
            continue;
        }

        Token token;
        char shown = char(c);  // the token's character, brackets mapped to parentheses
        if (isAsciiDigit(c) || c == '.' || c == '-') {
            const bool exponent = !tokens.empty() && tokens.back().op == '^';
            // A binary minus is a plus of a negative number.
            if (c == '-' && !tokens.empty() && endsOperand(tokens.back())) {
                Token plus;
                plus.op = '+';
                tokens.push_back(plus);
            }
            std::size_t digits = pos;
            const double sign = readMinusSigns(text, digits);
            if (sign < 0.0 && !exponent && startsPowerBase(text, digits)) {
                // The minus of -3^2 negates the power, as it does before a
                // name: the number becomes a factor of -1 before it.
                token.value = -1.0;
                pos = digits;
            } else {
                token.value = parseNumber(text, pos);
            }
        } else if (isAsciiLetter(c)) {
            const std::size_t end = nameEnd(text, pos);
            std::string_view name = text.substr(pos, end - pos);
            std::string_view key = name.substr(0, 20);
            if (MathFunction f = lookupFunction(key); f != MathFunction::None) {
                token.op = kFunction;
                token.func = f;
                pos = end;
            } else if (name == "xy" || name == "yx") {
                token.var = name[0];  // the second letter is read as a token of its own
                pos += 1;
            } else {
                token.var = recognizeVariable(key);
                pos = end;
            }
        } else {
            shown = c == '[' ? '(' : c == ']' ? ')' : char(c);
            token.op = shown;
            if (shown == '(') ++depth;
            if (shown == ')' && --depth < 0) status |= kUnbalancedParens;
            ++pos;
        }

        // An operand or ')' followed by an operand, '(' or function name multiplies.
        if (std::string_view("+-*/)^").find(shown) == std::string_view::npos && !tokens.empty() &&
            endsOperand(tokens.back())) {
            Token times;
            times.op = '*';
            tokens.push_back(times);
        }
        tokens.push_back(token);
    }
    if (depth != 0) status |= kUnbalancedParens;
    return tokens;
}

}  // namespace curvessa
