/*
 * Checks which sentence a failed equation gets from analysisMessage. A status word made of bits
 * picks the sentence by a fixed order of precedence, the kind of the equation supplies the letter
 * and the number of initial values in it, and the text of the equation supplies the word that
 * could not be read. The expected sentences are spelled out in full below, so any change of
 * wording has to be made here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "expr/equation.h"
#include "expr/equation_status.h"

namespace curvessa {
namespace {

const std::string kMemory = "Not enough free memory to perform this operation.";
const std::string kEmpty =
    "Please type an equation in the edit field (or select one from the listbox) first; then press "
    "enter or click the Graph button.";
const std::string kNoSign = "No equals sign or more than one found. Please edit your equation.";
const std::string kBlankSide =
    "One or both sides of the equation seems to be blank. Please check that there is an expression on "
    "both sides of the equals sign.";
const std::string kTooDeep =
    "The parser couldn't build your equation: expression too deeply nested. Please shorten it and try again.";
// The wording for an equation in y; a polar equation gets 'r' in the same place.
const std::string kDependentY = "No dependent variable or more than one 'y' found. Please edit your equation.";
const std::string kUnsupported =
    "Your equation included a variable or function that Curvessa does not support, or you mis-typed a "
    "function name. Please edit your equation and try again.";
const std::string kOperand =
    "The parser couldn't find one of the operands of a binary operation like '+' or the argument to a "
    "function you used. Please edit your equation.";
const std::string kParens =
    "The parser couldn't interpret your equation because of a bad operator or mismatched parentheses. "
    "Please edit your equation and try again.";
const std::string kInverseY = "Can't find the inverse of this function of y. Please edit your equation.";
// The count belongs to an Equation left at its defaults. It depends on the order: an order of 3
// asks for 4 values.
const std::string kIVs1 =
    "Not enough initial values supplied to draw graph. Make sure this ODE includes 1 IVs and try again.";
const std::string kParametric =
    "Parametric equation requires that you specify a domain! See \"Parametric equations\" in the help "
    "index for details.";
const std::string kDomain =
    "The domain you entered could not be parsed or did not evaluate to one or more constant values. "
    "Please edit your equation and try again.";
const std::string kInequality =
    "Curvessa only supports inequalities for single rectangular equations. Please replace the < or > "
    "with = and try again.";

TEST(AnalysisMessage, TheFirstBitInTheTableOrderDecides)
{
    // No text is set, so the rows for 0x0400 and 0x2000 expect the bare sentence with no word
    // after it.
    const Equation rectangular;
    struct Case {
        CompileStatus status;
        const std::string& message;
    };
    // Precedence does not follow the size of the bits: 0x0040 | 0x0001 gives the message of the
    // lower bit, but 0x0002 | 0x0040 gives that of the higher one. The mask 0x7FDF & ~0x0010 is
    // 0x7FCF, which has neither the memory bit 0x0010 nor the empty-field bit 0x0020, so the
    // missing equals sign comes up although nearly everything else is set.
    const Case cases[] = {
        {0x0010, kMemory},      {0x0020, kEmpty},       {0x0001, kNoSign},     {0x0040, kBlankSide},
        {0x0002, kDependentY},  {0x0400, kUnsupported}, {0x2000, kUnsupported}, {0x0008, kOperand},
        {0x4000, kParens},      {0x0004, kInverseY},    {0x1000, kIVs1},       {0x0100, kParametric},
        {0x0200, kDomain},      {0x0800, kInequality},  {0x0080, kTooDeep},
        // Several bits: the one tested first wins.
        {0xFFFF, kMemory},      {0x7FDF & ~0x0010, kNoSign}, {0x0040 | 0x0001, kNoSign},
        {0x0002 | 0x0040, kBlankSide}, {0x2000 | 0x4000, kUnsupported}, {0x0008 | 0x0400, kUnsupported},
        {0x4000 | 0x0008, kOperand}, {0x4000 | 0x0004, kParens}, {0x1000 | 0x0004, kInverseY},
        {0x0100 | 0x1000, kIVs1}, {0x0200 | 0x0100, kParametric}, {0x0800 | 0x0200, kDomain},
        {0x0080 | 0x0040, kBlankSide}, {0x0080 | 0x0400 | 0x0008, kTooDeep},
    };
    // The status is printed because several rows share one sentence, so the message alone would
    // not show which combination failed.
    for (const Case& c : cases) EXPECT_EQ(analysisMessage(c.status, rectangular), c.message) << c.status;
}

TEST(AnalysisMessage, FillsInTheLetterAndTheNumberOfValues)
{
    Equation polar;
    polar.flags = kPolar;
    EXPECT_EQ(analysisMessage(kDependentCount, polar),
              "No dependent variable or more than one 'r' found. Please edit your equation.");
    EXPECT_EQ(analysisMessage(kNoInverse, polar),
              "Can't find the inverse of this function of r. Please edit your equation.");
    Equation differential;
    differential.flags = kDifferential;
    // The message asks for one value more than the order, here 3 + 1 = 4.
    differential.order = 3;
    EXPECT_EQ(analysisMessage(kTooFewInitialValues, differential),
              "Not enough initial values supplied to draw graph. Make sure this ODE includes 4 IVs and try "
              "again.");
    // Only the polar flag changes the letter; a differential equation is still described in terms
    // of y.
    EXPECT_EQ(analysisMessage(kDependentCount, differential), kDependentY);
}

// The message of a name or character that does not read ends with it, as
// typed; an equation whose every word reads gets the message alone.
TEST(AnalysisMessage, NamesTheWordItCouldNotRead)
{
    struct Case {
        const char* text;
        CompileStatus status;
        const char* word;  // empty: nothing appended
    };
    // The status is set by hand and need not agree with the text, so the word has to be found by
    // reading the text again. In "y = xy + pi + d2x" every word reads, and nothing is appended
    // even though the status reports an unknown variable. The accented letter is two bytes in
    // UTF-8 and must be quoted whole, since half of it would not be a valid character.
    const Case cases[] = {
        {"y = foo", kUnknownVariable, "foo"},
        {"y = 2e3", kUnknownVariable, "2e3"},
        {"y = sin x + q2.5", kUnknownVariable, "q2.5"},
        {"y = x # 2", kIllegalCharacter, "#"},
        {"y = x \xC3\xA9", kIllegalCharacter, "\xC3\xA9"},
        {"y = x {foo}", kUnknownVariable, ""},       // a block is no part of the expression
        {"y = xy + pi + d2x", kUnknownVariable, ""},
        {"y = foo + 2e3", kUnknownVariable | kIllegalCharacter, "foo"},  // the first one
    };
    for (const Case& c : cases) {
        Equation equation;
        equation.text = c.text;
        // An empty word has the terminating zero as its first character, which selects the bare
        // sentence.
        const std::string expected =
            *c.word ? kUnsupported + " It could not read \"" + c.word + "\"." : kUnsupported;
        EXPECT_EQ(analysisMessage(c.status, equation), expected) << c.text;
    }
}

}  // namespace
}  // namespace curvessa
