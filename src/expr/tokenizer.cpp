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

// A token after which an operand begins: a sign here negates that operand.
bool startsOperand(const Token& t) { return t.op == '^' || t.op == '*' || t.op == '/' || t.op == kFunction; }

// What a run of minus signs can stand before: a number, a name or a group.
bool startsNumberOrFactor(unsigned char c)
{
    return isAsciiDigit(c) || c == '.' || isAsciiLetter(c) || c == '(' || c == '[';
}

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

// A number, or the factor of a run of signs, read at pos into a token; a
// binary minus first appends its '+'. The index of a sign factor that
// negates the operand after '^', '*', '/' or a function goes to signFactors.
Token readNumberToken(std::string_view text, std::size_t& pos, TokenList& tokens,
                      std::vector<std::size_t>& signFactors)
{
    const bool minus = text[pos] == '-';
    const bool exponent = !tokens.empty() && tokens.back().op == '^';
    const bool afterOperator = !tokens.empty() && startsOperand(tokens.back());
    // A binary minus is a plus of a negative number.
    if (minus && !tokens.empty() && endsOperand(tokens.back())) {
        Token plus;
        plus.op = '+';
        tokens.push_back(plus);
    }
    Token token;
    std::size_t digits = pos;
    const double sign = readMinusSigns(text, digits);
    const unsigned char next = at(text, digits);
    if (minus && !startsNumberOrFactor(next)) {
        // Signs before nothing they could negate: a '-' operator, which
        // never has the operands the validator asks for.
        token.op = '-';
        pos = digits;
    } else if (sign < 0.0 && !exponent && startsPowerBase(text, digits)) {
        // The minus of -3^2 negates the power, as it does before a name:
        // the number becomes a factor of -1 before it.
        token.value = -1.0;
        pos = digits;
        if (afterOperator) signFactors.push_back(tokens.size());
    } else {
        token.value = parseNumber(text, pos);
        if (minus && !isAsciiDigit(next) && next != '.' && afterOperator) signFactors.push_back(tokens.size());
    }
    return token;
}

// Where each operand that starts at a token ends (one past its last token),
// as ordinary algebra reads an operand after '^', '*', '/' or a function:
//   power   := unary { '^' unary }
//   unary   := function unary | sign '*' power | '(' ... ')' | operand
// where sign is one of the factors noted in `signs` with the '*' after it.
// Computed from the right, since every operand's end lies to its right.
class OperandEnds {
public:
    OperandEnds(const TokenList& tokens, const std::vector<std::size_t>& signs)
        : n_(tokens.size()), unary_(n_ + 1, n_), power_(n_ + 1, n_)
    {
        std::vector<bool> sign(n_, false);
        for (std::size_t s : signs) sign[s] = s + 1 < n_ && tokens[s + 1].op == '*';
        const std::vector<std::size_t> close = closingParens(tokens);
        for (std::size_t i = n_; i-- > 0;) {
            const signed char op = tokens[i].op;
            if (op == '(') unary_[i] = close[i] == n_ ? n_ : close[i] + 1;
            else if (op == kFunction) unary_[i] = unary_[i + 1];
            else if (sign[i]) unary_[i] = power_[i + 2];
            else if (op == kOperand) unary_[i] = i + 1;
            else unary_[i] = i;  // nothing: the builder leaves the operand missing
            std::size_t end = unary_[i];
            // A '^' right after the unary carries on the power; unary_ of
            // the token after it is known, and so is the power there.
            if (end < n_ && end > i && tokens[end].op == '^') end = power_[end + 1];
            power_[i] = end;
        }
    }

    // The end of the power that starts at the token at.
    std::size_t power(std::size_t at) const { return power_[at]; }

private:
    static std::vector<std::size_t> closingParens(const TokenList& tokens)
    {
        std::vector<std::size_t> close(tokens.size(), tokens.size());
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].op == '(') open.push_back(i);
            if (tokens[i].op == ')' && !open.empty()) {
                close[open.back()] = i;
                open.pop_back();
            }
        }
        return close;
    }

    std::size_t n_;
    std::vector<std::size_t> unary_;
    std::vector<std::size_t> power_;
};

// Each sign factor after '^', '*', '/' or a function, with its '*' and the
// power after it, is put in parentheses: 2^-x^2 reads 2^(-1*x^2) and
// 2/-3^2 reads 2/(-1*3^2), where the bare factor would have split the
// product or power it stands in.
void groupSignedOperands(TokenList& tokens, const std::vector<std::size_t>& signs)
{
    if (signs.empty()) return;
    const std::size_t n = tokens.size();
    const OperandEnds ends(tokens, signs);
    std::vector<int> opens(n + 1, 0), closes(n + 1, 0);
    for (std::size_t s : signs) {
        if (s + 2 > n || tokens[s + 1].op != '*') continue;
        ++opens[s];
        ++closes[s + 2 < n ? ends.power(s + 2) : n];
    }
    Token open, close;
    open.op = '(';
    close.op = ')';
    TokenList grouped;
    grouped.reserve(n + 2 * signs.size());
    for (std::size_t i = 0; i <= n; ++i) {
        grouped.insert(grouped.end(), std::size_t(closes[i]), close);
        grouped.insert(grouped.end(), std::size_t(opens[i]), open);
        if (i < n) grouped.push_back(tokens[i]);
    }
    tokens = std::move(grouped);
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
    std::vector<std::size_t> signFactors;  // the signs that negate the operand after an operator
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
            token = readNumberToken(text, pos, tokens, signFactors);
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
    groupSignedOperands(tokens, signFactors);
    return tokens;
}

namespace {

bool isWordCharacter(unsigned char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '_' || c == '.'; }

// The run of letters, digits, points and underscores around [from, to).
std::string wordAround(std::string_view text, std::size_t from, std::size_t to)
{
    while (from > 0 && isWordCharacter(text[from - 1])) --from;
    while (to < text.size() && isWordCharacter(text[to])) ++to;
    return std::string(text.substr(from, to - from));
}

// The bytes of the UTF-8 character that starts at pos.
std::string characterAt(std::string_view text, std::size_t pos)
{
    std::size_t end = pos + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return std::string(text.substr(pos, end - pos));
}

}  // namespace

std::string unreadableWord(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char c = text[pos];
        if (c == '{') {
            const std::size_t close = text.find('}', pos + 1);
            pos = close == std::string_view::npos ? text.size() : close + 1;
        } else if (isAsciiLetter(c)) {
            const std::size_t end = nameEnd(text, pos);
            const std::string_view name = text.substr(pos, end - pos);
            const bool known = lookupFunction(name.substr(0, 20)) != MathFunction::None || name == "xy" ||
                               name == "yx" || recognizeVariable(name.substr(0, 20)) != kUnknownName;
            if (!known) return wordAround(text, pos, end);
            pos = end;
        } else if (!isTokenStart(c) && !isWhiteSpace(c) && c != '=') {
            return characterAt(text, pos);
        } else {
            ++pos;
        }
    }
    return {};
}

}  // namespace curvessa
