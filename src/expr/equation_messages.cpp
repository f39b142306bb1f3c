/*
 * Turns an analysis status into the sentence shown to the user. The status is a set of bits: the
 * first table entry that shares a bit with it supplies the pattern, whose placeholders are then
 * filled in from the equation. For unknown names and illegal characters the word that could not be
 * read is added at the end.
 */
#include <cstdio>

#include "expr/equation.h"
#include "expr/equation_status.h"
#include "expr/tokenizer.h"

namespace curvessa {
namespace {

struct AnalysisMessage {
    // Sharing one of these bits is enough for a match, so an entry can serve several faults.
    CompileStatus bits;
    const char* text;
};

// Tested from the top; the first entry whose bits the status holds decides.
constexpr AnalysisMessage kMessages[] = {
    {kOutOfMemory, "Not enough free memory to perform this operation."},
    {kEmptyText,
     "Please type an equation in the edit field (or select one from the listbox) first; then press "
     "enter or click the Graph button."},
    {kNoRelationSign, "No equals sign or more than one found. Please edit your equation."},
    {kEmptyExpression,
     "One or both sides of the equation seems to be blank. Please check that there is an expression "
     "on both sides of the equals sign."},
    {kTooDeeplyNested,
     "The parser couldn't build your equation: expression too deeply nested. Please shorten it and try "
     "again."},
    {kDependentCount, "No dependent variable or more than one '%c' found. Please edit your equation."},
    {kUnknownVariable | kIllegalCharacter,
     "Your equation included a variable or function that Curvessa does not support, or you "
     "mis-typed a function name. Please edit your equation and try again."},
    {kMissingOperand,
     "The parser couldn't find one of the operands of a binary operation like '+' or the argument to "
     "a function you used. Please edit your equation."},
    {kUnbalancedParens,
     "The parser couldn't interpret your equation because of a bad operator or mismatched "
     "parentheses. Please edit your equation and try again."},
    {kNoInverse, "Can't find the inverse of this function of %c. Please edit your equation."},
    {kTooFewInitialValues,
     "Not enough initial values supplied to draw graph. Make sure this ODE includes %d IVs and try "
     "again."},
    {kMissingDomain,
     "Parametric equation requires that you specify a domain! See \"Parametric equations\" in the "
     "help index for details."},
    {kBadDomain,
     "The domain you entered could not be parsed or did not evaluate to one or more constant values. "
     "Please edit your equation and try again."},
    {kInequalityNotSupported,
     "Curvessa only supports inequalities for single rectangular equations. Please replace the < or "
     "> with = and try again."},
};

// A status without any of the bits above cannot come out of the analysis;
// should one ever do, the parser's general message stands for it.
constexpr const char* kFallback = kMessages[8].text;

}  // namespace

std::string analysisMessage(CompileStatus status, const Equation& equation)
{
    // The fallback is taken from the table by position, so an entry inserted above the parentheses
    // message shifts it to another text.
    const char* pattern = kFallback;
    for (const AnalysisMessage& m : kMessages) {
        // A status with both kMissingOperand and kUnbalancedParens gets the operand message, which
        // stands higher in the table.
        if (status & m.bits) {
            pattern = m.text;
            break;
        }
    }
    std::string text;
    for (const char* p = pattern; *p; ++p) {
        // The placeholders are expanded by hand, and a '%' before another character is copied as
        // it is.
        if (p[0] == '%' && p[1] == 'c') {
            text += (equation.flags & kPolar) ? 'r' : 'y';
            ++p;
        } else if (p[0] == '%' && p[1] == 'd') {
            char number[8];
            // An equation of order n takes n + 1 values: t, x and n - 1 derivatives. Order 2
            // therefore prints 3, matching the field count in readDomain.
            std::snprintf(number, sizeof number, "%d", equation.order + 1);
            text += number;
            ++p;
        } else {
            text += *p;
        }
    }
    // This tests the status and not the chosen entry, so the word is also added when an earlier
    // entry supplied the text.
    if (status & (kUnknownVariable | kIllegalCharacter) && pattern != kFallback) {
        const std::string word = unreadableWord(equation.text);
        if (!word.empty()) text += " It could not read \"" + word + "\".";
    }
    return text;
}

}  // namespace curvessa
