/*
 * Resets a variable table in place, the caller's or the shared one, by marking sixteen letters
 * undefined and giving three their constants.
 */
#include "expr/variable_values.h"

namespace curvessa {

void resetVariables(VariableValues& values)
{
    for (char letter : {'a', 'b', 'c', 'j', 'k', 'l', 'm'}) values[letter] = kUndefined;
    for (char letter = 'r'; letter <= 'z'; ++letter) values[letter] = kUndefined;
    values['d'] = kDegree;
    values['e'] = kE;
    values['p'] = kPi;
}

void resetVariables() { resetVariables(variableValues); }

}  // namespace curvessa
