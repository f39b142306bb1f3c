/*
 * Checks the first stage of reading an expression: splitting text into tokens, reading numbers,
 * and looking up names and functions. The tests feed tables of short texts to the free functions
 * of the tokenizer and compare token lists, values, end positions and status bits with the
 * expected ones. Token lists are compared as text, which tokensText produces, so a row can state
 * its expected list as a plain string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expr/tokenizer.h"
#include "expr/tree_text.h"

namespace curvessa {
namespace {

// Joins the tokens with single spaces, so "2x" comes out as "2 * x" and an empty list as an empty
// string.
std::string tokensText(const TokenList& tokens)
{
    std::string text;
    for (const Token& t : tokens) {
        if (!text.empty()) text += ' ';
        // The order of these tests matters: var tells a letter from a number only once op is known
        // to be kOperand, and the value is used only when var is kNumber.
        if (t.op == kFunction)
            text += functionName(t.func);
        else if (t.op != kOperand)
            text += char(t.op);
        else if (t.var != kNumber)
            text += char(t.var);
        else
            text += shortestNumberText(t.value);
    }
    return text;
}

// The status is the complete set of expected bits, compared by equality, so an extra bit fails a
// row just as a lacking one does.
struct TokenCase {
    const char* text;
    const char* tokens;
    CompileStatus status;
};

// In the expected lists '!' stands for a name that was not recognised. Its status is still 0 here,
// because the tokenizer leaves unknown names for the tree validator to report. A minus with
// nothing to negate stays in the list as an operator: "x-" gives "x + -".
TEST(Tokenizer, TableOfTexts)
{
    const TokenCase cases[] = {
        // implied multiplication
        TokenCase{"2x", "2 * x", 0}, TokenCase{"2(x+1)", "2 * ( x + 1 )", 0},
        TokenCase{"(x+1)(x-1)", "( x + 1 ) * ( x + -1 )", 0},
        TokenCase{"x sin x", "x * sin x", 0}, TokenCase{"2pi", "2 * p", 0},
        TokenCase{"sin(x)", "sin ( x )", 0}, TokenCase{"x y", "x * y", 0},
        TokenCase{"xy", "x * y", 0}, TokenCase{"yx", "y * x", 0}, TokenCase{"xyz", "!", 0},
        TokenCase{"ax", "!", 0}, TokenCase{"2e3", "2 * !", 0}, TokenCase{"x2", "!", 0},
        TokenCase{"1.2.3", "1.2 * 0.3", 0}, TokenCase{"3 4", "3 * 4", 0},
        TokenCase{")(", ") * (", kUnbalancedParens},
        // minus rewriting
        TokenCase{"x-y", "x + -1 * y", 0}, TokenCase{"x - 3", "x + -3", 0},
        TokenCase{"-x^2", "-1 * x ^ 2", 0}, TokenCase{"2*-3", "2 * -3", 0},
        TokenCase{"(x)-(y)", "( x ) + -1 * ( y )", 0}, TokenCase{"- 5", "-5", 0},
        TokenCase{"x-", "x + -", 0}, TokenCase{"-[x]", "-1 * ( x )", 0}, TokenCase{"x^-y", "x ^ ( -1 * y )", 0},
        TokenCase{"sin -x", "sin ( -1 * x )", 0},
        // repeated minus signs multiply
        TokenCase{"--x", "1 * x", 0}, TokenCase{"- -x", "1 * x", 0}, TokenCase{"2--3", "2 + 3", 0},
        TokenCase{"2 - - - 3", "2 + -3", 0}, TokenCase{"--p", "1 * p", 0}, TokenCase{"x--(y)", "x + 1 * ( y )", 0},
        // the minus of a number that is the base of a power negates the power
        TokenCase{"-3^2", "-1 * 3 ^ 2", 0}, TokenCase{"x - 3^2", "x + -1 * 3 ^ 2", 0},
        TokenCase{"1 - 0.5^x", "1 + -1 * 0.5 ^ x", 0}, TokenCase{"-10^-4", "-1 * 10 ^ -4", 0},
        TokenCase{"-.5 ^2", "-1 * 0.5 ^ 2", 0}, TokenCase{"---3^2", "-1 * 3 ^ 2", 0},
        TokenCase{"--3^2", "3 ^ 2", 0}, TokenCase{"2^-3", "2 ^ -3", 0}, TokenCase{"2^-3^2", "2 ^ -3 ^ 2", 0},
        TokenCase{"(-3)^2", "( -3 ) ^ 2", 0}, TokenCase{"-3*2^2", "-3 * 2 ^ 2", 0}, TokenCase{"-^2", "- ^ 2", 0},
        // brackets, braces, blanks and '='
        TokenCase{"[x+1]", "( x + 1 )", 0}, TokenCase{"x {a: 1,2,3} + 1", "x + 1", 0},
        TokenCase{"x {a: 1", "x", 0}, TokenCase{"y = x", "y * x", 0},
        TokenCase{"\t x \r\n\v\f", "x", 0},
        // names
        TokenCase{"pi", "p", 0}, TokenCase{"PI", "!", 0}, TokenCase{"Sin x", "! * x", 0},
        TokenCase{"sqr x", "sqrt x", 0}, TokenCase{"sin_x", "!", 0},
        TokenCase{"dy d2y d3y d4y", "J * K * L * M", 0}, TokenCase{"dx d4x", "j * m", 0},
        TokenCase{"abcdefghijklmnopqrstuvwxyz", "!", 0},
        // faults
        TokenCase{"x > 1", "x * 1", kIllegalCharacter}, TokenCase{"x)", "x )", kUnbalancedParens},
        TokenCase{"(x", "( x", kUnbalancedParens}, TokenCase{"_", "", kIllegalCharacter},
        TokenCase{"\xC3\xA9", "", kIllegalCharacter},
        TokenCase{"x) > (", "x ) * (", kUnbalancedParens | kIllegalCharacter},
        TokenCase{"", "", 0}};
    for (const TokenCase& c : cases) {
        // Starts at 0 for each row, since the tokenizer only adds bits and those of an earlier row
        // would otherwise remain.
        CompileStatus status = 0;
        EXPECT_EQ(tokensText(tokenizeExpression(c.text, status)), c.tokens) << c.text;
        EXPECT_EQ(status, c.status) << c.text;
    }
}

// The length 4 is given explicitly because a string_view made from the bare literal would itself
// end at the null. If reading went on past the null, the '>' would set kIllegalCharacter, so the
// status of 0 matters as much as the text.
TEST(Tokenizer, StopsAtNullCharacter)
{
    CompileStatus status = 0;
    EXPECT_EQ(tokensText(tokenizeExpression(std::string_view("x\0>y", 4), status)), "x");
    EXPECT_EQ(status, 0);
}

TEST(Tokenizer, NeverClearsStatusBits)
{
    CompileStatus status = kUnknownVariable;
    tokenizeExpression("x", status);
    EXPECT_EQ(status, kUnknownVariable);
}

// The field end is the position just after the last character read, counted from 0: "1.2.3" gives
// 1.2 and stops at 3, on the second point.
struct NumberCase {
    const char* text;
    double value;
    std::size_t end;
};

// A sign without digits still gives a value. Before a name or an opening bracket it is a factor,
// so "-x" is -1 and "- -x" is 1; before anything else it is a signed zero. Exponents are not read:
// "12e3" stops at the 'e' with 12.
TEST(ParseNumber, ReadsSignDigitsAndFraction)
{
    const NumberCase cases[] = {
        {"3.5", 3.5, 3},   {".5", 0.5, 2},     {"5.", 5.0, 2},     {"1.2.3", 1.2, 3},
        {"-5", -5.0, 2},   {"- \t 7x", -7.0, 5}, {"-x", -1.0, 1},    {"- (", -1.0, 2},
        {"-", -0.0, 1},    {"-*", -0.0, 1},    {"-[", -1.0, 1},     {".", 0.0, 1},
        {"--5", 5.0, 3},   {"- - -5", -5.0, 6}, {"- -x", 1.0, 3},   {"--", 0.0, 2},  {"---(", -1.0, 3},
        {"007", 7.0, 3},   {"12e3", 12.0, 2},  {"0.3", 0.3, 3},     {"0.1", 0.1, 3},
        {"123456789012345678901234567890", 123456789012345678901234567890.0, 30},
    };
    for (const NumberCase& c : cases) {
        std::size_t pos = 0;
        const double v = parseNumber(c.text, pos);
        EXPECT_EQ(v, c.value) << c.text;
        // Needed beside the comparison above because -0.0 == 0.0: only the sign bit tells the
        // result of "-" from that of "--".
        EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
}

TEST(ParseNumber, RoundsCorrectly)
{
    // Digit-by-digit summing would miss these in the last bit.
    std::size_t pos = 0;
    EXPECT_EQ(parseNumber("0.75", pos), 3.0 / 4.0);
    // 9007199254740993 is 2^53 + 1, which lies exactly halfway between two doubles, so it also
    // checks how ties are rounded.
    for (const char* text : {"0.3", "0.7", "1.1", "2.675", "0.1000000000000000055511151231257827",
                             "9007199254740993", "3.1415926536", "0.01745329252"}) {
        pos = 0;
        EXPECT_EQ(parseNumber(text, pos), std::strtod(text, nullptr)) << text;
    }
}

// 400 nines exceed the largest double, about 1.8e308, and the tiny number lies below the smallest
// one, about 4.9e-324. The position must reach the end all the same, or leftover digits would be
// read as another number.
TEST(ParseNumber, HugeAndTinyDigitRuns)
{
    std::size_t pos = 0;
    const std::string huge(400, '9');
    EXPECT_TRUE(std::isinf(parseNumber(huge, pos)));
    EXPECT_EQ(pos, huge.size());
    const std::string tiny = "0." + std::string(400, '0') + "1";
    pos = 0;
    EXPECT_EQ(parseNumber(tiny, pos), 0.0);
    EXPECT_EQ(pos, tiny.size());
}

TEST(RecognizeVariable, KnowsTheLettersAndLongNames)
{
    for (char letter : std::string("abcdeprtxy")) EXPECT_EQ(recognizeVariable(std::string(1, letter)), letter);
    for (const char* name : {"f", "q", "z", "X", "P", "pii", "dz", "d5x", "d2", "DX", ""})
        EXPECT_EQ(recognizeVariable(name), '!') << name;
    const char* longNames[] = {"pi", "dx", "d2x", "d3x", "d4x", "dy", "d2y", "d3y", "d4y"};
    // Matched to longNames by index, so i = 5 pairs "dy" with 'J'. Both lists and the loop bound
    // have to change together.
    const char letters[] = "pjklmJKLM";
    for (int i = 0; i < 9; ++i) EXPECT_EQ(recognizeVariable(longNames[i]), letters[i]) << longNames[i];
}

// None serves both as "no such function" and as "no inverse". PowerOfTen and Square occur as
// inverses but have none themselves, so the inverse lookup does not lead back from them.
TEST(FunctionCatalogue, NamesAndInverses)
{
    using F = MathFunction;
    struct Entry {
        const char* name;
        F function;
        F inverse;
    };
    const Entry entries[] = {
        {"abs", F::Abs, F::None},    {"acos", F::Acos, F::Cos},  {"acot", F::Acot, F::Cot},
        {"acsc", F::Acsc, F::Csc},   {"asec", F::Asec, F::Sec},  {"asin", F::Asin, F::Sin},
        {"atan", F::Atan, F::Tan},   {"cos", F::Cos, F::Acos},   {"cosh", F::Cosh, F::None},
        {"cot", F::Cot, F::Acot},    {"csc", F::Csc, F::Acsc},   {"exp", F::Exp, F::Ln},
        {"ln", F::Ln, F::Exp},       {"log", F::Log, F::PowerOfTen}, {"sec", F::Sec, F::Asec},
        {"sin", F::Sin, F::Asin},    {"sinh", F::Sinh, F::None}, {"sqr", F::Sqrt, F::Square},
        {"sqrt", F::Sqrt, F::Square}, {"tan", F::Tan, F::Atan},  {"tanh", F::Tanh, F::None},
        {"int", F::Int, F::None},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(lookupFunction(e.name), e.function) << e.name;
        EXPECT_EQ(lookupInverse(e.function), e.inverse) << e.name;
    }
    EXPECT_EQ(lookupFunction("SIN"), F::None);
    EXPECT_EQ(lookupFunction("si"), F::None);
    EXPECT_EQ(lookupInverse(F::PowerOfTen), F::None);
    EXPECT_EQ(lookupInverse(F::Square), F::None);
}

}  // namespace
}  // namespace curvessa
