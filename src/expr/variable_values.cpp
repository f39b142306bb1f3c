#include "expr/variable_values.h"

namespace curvessa {

VariableValues variableValues;

void resetVariables()
{
    for (char letter : {'a', 'b', 'c', 'j', 'k', 'l', 'm'}) variableValues[letter] = kUndefined;
    for (char letter = 'r'; letter <= 'z'; ++letter) variableValues[letter] = kUndefined;
    variableValues['d'] = kDegree;
    variableValues['e'] = kE;
    variableValues['p'] = kPi;
}

}  // namespace curvessa
