/*
 * Builds one tree from the text before the apostrophe and searches it for derivative letters,
 * highest order first.
 */
#include "expr/compiler.h"

namespace curvessa {

int derivativeOrder(std::string_view text)
{
    text = text.substr(0, text.find('\''));
    CompileStatus ignored = 0;
    ExprTree tree = buildExpressionTree(tokenizeExpression(text, ignored));
    if (!tree) return 0;
    for (int order = 4; order >= 1; --order) {
        std::uint8_t lower = 0, upper = 0;
        // Order 4 looks for 'm' and 'M', order 1 for 'j' and 'J'.
        countLetter(tree.get(), static_cast<signed char>('i' + order), lower);
        countLetter(tree.get(), static_cast<signed char>('I' + order), upper);
        if (lower != 0 || upper != 0) return order;
    }
    return 0;
}

}  // namespace curvessa
