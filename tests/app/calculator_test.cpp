/*
 * Runs the calculator's command-line entry point, evaluateCommand, on whole texts and checks its
 * return value and both streams. A text with a printable value returns 0 and writes one line to
 * out. A failed one returns 1 and writes one line to err. The other stream must stay empty, so
 * each loop checks all three results.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/calculator.h"

namespace curvessa {
namespace {

TEST(Calculator, PrintsTheShortestDigitsThatReadBack)
{
    struct Case {
        std::string text;
        const char* out;
    };
    // 0.1+0.2 needs all 17 digits, because a shorter text would read back as a different double,
    // while 2pi shows that pi itself is the ten-decimal constant. An infinite or undefined result
    // still counts as success. The text of 199 zeros and a 7 is exactly 200 characters, the
    // longest accepted.
    const Case cases[] = {{"2pi", "6.2831853072\n"}, {"pi", "3.1415926536\n"}, {"e", "2.718281828\n"},
                          {"0.1+0.2", "0.30000000000000004\n"}, {"1/3", "0.3333333333333333\n"},
                          {"1/4", "0.25\n"}, {"2^60", "1152921504606846976\n"}, {"10^300", "1e+300\n"},
                          {"2^-1074", "5e-324\n"}, {"-0", "-0\n"},
                          {"-3^2", "-9\n"}, {"-10^-4", "-1e-04\n"}, {"2--3", "5\n"},
                          {std::string(199, '0') + "7", "7\n"},
                          // A value that is not a number is the word for an undefined value.
                          {"10^200*10^200 - 10^200*10^200", "undefined\n"}, {"10^200*10^200", "inf\n"}};
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(evaluateCommand(c.text, out, err), 0) << c.text;
        EXPECT_EQ(out.str(), c.out) << c.text;
        EXPECT_EQ(err.str(), "") << c.text;
    }
}

TEST(Calculator, ExplainsResultCodes)
{
    struct Case {
        std::string text;
        const char* err;
    };
    // Codes combine as bits: ln x gives 0x50, which contains the 0x10 of an undefined variable, so
    // its message lists both reasons. 200 minus signs and a 1 make 201 characters, one past the
    // limit.
    const Case cases[] = {
        {"1/0", "error 0x02: division by zero\n"},
        {"x", "error 0x10: undefined variable\n"},
        {"dy", "error 0x10: undefined variable\n"},
        {"d4y", "error 0x10: undefined variable\n"},
        {std::string(200, '-') + "1", "error: the expression is longer than 200 characters\n"},
        {std::string(105000, '-') + "1", "error: the expression is longer than 200 characters\n"},
        {"ln x", "error 0x50: undefined variable, logarithm of zero or a negative number\n"},
        {"2*", "error 0x88: invalid expression (empty, a missing operand or an unknown name)\n"},
        {"3-+1", "error 0x88: invalid expression (empty, a missing operand or an unknown name)\n"},
        {"", "error 0xFF: not an expression (no tokens, a stray character or unbalanced parentheses)\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(evaluateCommand(c.text, out, err), 1) << c.text;
        EXPECT_EQ(out.str(), "") << c.text;
        EXPECT_EQ(err.str(), c.err) << c.text;
    }
}

}  // namespace
}  // namespace curvessa
