#pragma once
// Turns an expression text into a list of tokens: numbers, names, operators
// and parentheses, with implied multiplications inserted and every minus
// rewritten as a plus of a negative number. A minus after '^', '*', '/' or
// a function negates the whole operand after it (2/-x^2 is 2/(-1*x^2)), and
// a minus before nothing it could negate becomes a '-' token, which the
// validator finds without operands.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "expr/compile_status.h"
#include "expr/expr_node.h"

namespace curvessa {

struct Token {
    double value = 0.0;
    MathFunction func = MathFunction::None;
    signed char op = kOperand;
    signed char var = kNumber;
};

using TokenList = std::vector<Token>;

// Ors kIllegalCharacter and kUnbalancedParens into status; never clears bits.
// The text ends at its end or at a null character.
TokenList tokenizeExpression(std::string_view text, CompileStatus& status);

// Reads a number starting at a digit, '.' or '-' at pos, and moves pos past it.
// Repeated minus signs multiply; signs before a name or a parenthesis give
// the factor -1 (or +1) and leave pos on that name or parenthesis.
double parseNumber(std::string_view text, std::size_t& pos);

// The letter code of a variable name, '!' when the name is no variable.
signed char recognizeVariable(std::string_view name);

// The first word of the text that tokenizeExpression cannot read, as the
// user typed it: a name that is neither a function nor a variable, with the
// digits and points it is written against ("2e3", "foo"), or a character
// that starts no token. Empty when every word reads.
std::string unreadableWord(std::string_view text);

}  // namespace curvessa
