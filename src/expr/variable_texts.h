#pragma once
// The texts of the family parameters that the variables panel keeps for the
// whole run; the equation analysis fills a missing family block from them.

#include <string>

namespace curvessa {

struct VariableTexts {
    std::string aFromText = "1";
    std::string aToText = "3";
    std::string aStepText = "1";
    std::string bText = "1";
    std::string cText = "1";
};

// The program document's (session/document.h).
extern VariableTexts& variableTexts;

void resetVariableTexts();

// While the variables panel is open its fields are the current texts: the
// panel installs a reader that fills a record from them (each at most 10
// characters); null when the panel is closed.
using VariableFieldsReader = void (*)(VariableTexts& texts);
void installVariableFieldsReader(VariableFieldsReader reader);

// The current texts: the panel's fields when it is open, else the record.
VariableTexts currentVariableTexts();

}  // namespace curvessa
