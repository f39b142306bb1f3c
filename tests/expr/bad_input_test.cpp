#include <gtest/gtest.h>

#include <random>
#include <string>

#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "expr/variable_values.h"

namespace curvessa {
namespace {

// Any text compiles to a status or evaluates to a code; the sanitizer build
// turns any memory or arithmetic fault on the way into a failure.
void compileAndEvaluate(const std::string& text)
{
    CompileStatus status = 0;
    ExprTree tree = buildExpressionTree(tokenizeExpression(text, status));
    status |= validateExpressionTree(tree.get());
    MathError err = 0;
    evaluateExpression(tree.get(), err);
    if (status == 0) {
        EXPECT_NE(err & BadNode, BadNode) << text;
    }
    evaluateConstant(text);
    derivativeOrder(text);
}

TEST(BadInput, RandomBytes)
{
    resetVariables();
    std::mt19937 random(1234);
    for (int n = 0; n < 20000; ++n) {
        std::string text(random() % 201, '\0');
        for (char& c : text) c = char(random() % 256);
        compileAndEvaluate(text);
    }
}

TEST(BadInput, RandomExpressionPieces)
{
    resetVariables();
    variableValues['x'] = 0.5;
    const char* pieces[] = {"x", "-", "+", "*", "/", "^", "(", ")", "[", "]", "{", "}", ".", "0", "9",
                            "1e308", "99999999999999999999", "sin", "acsc", "ln", "int", "sqr", "cot",
                            "pi", "d4y", "'", "=", " ", "\x01", "\xff", "xy", "a", ".5.5"};
    std::mt19937 random(99);
    for (int n = 0; n < 50000; ++n) {
        std::string text;
        while (text.size() < random() % 200) text += pieces[random() % std::size(pieces)];
        compileAndEvaluate(text.substr(0, 200));
    }
}

TEST(BadInput, ExtremeTexts)
{
    const std::string texts[] = {
        std::string(200, '('), std::string(200, ')'), std::string(200, '-'), std::string(200, '9'),
        std::string(200, '.'), std::string(100, '^') + "x", "x" + std::string(199, '^'),
        std::string(199, '{'), "{" + std::string(198, '}'), std::string(200, 'x'),
        std::string("sin ") + std::string(196, '('), "9^9^9^9^9^9^9^9", "(-9)^(9^9)", "0^0^0^-1",
        "exp exp exp exp 9", "1/(1/(1/(1/0)))", std::string(66, 'x') + "^" + std::string(66, '-') + "1",
    };
    for (const std::string& text : texts) compileAndEvaluate(text);
}

}  // namespace
}  // namespace curvessa
