/*
 * Drives compileEquation with typed text and checks what it leaves in the Equation: kind, flags,
 * solved trees, numbers read from the brace blocks, and the text itself, which compiling may
 * rewrite. Missing values for a, b and c come from the shared variableTexts, so the fixture resets
 * them around each test. An added family block also reaches the combobox the fixture registers. A
 * nonzero status does not mean an untouched Equation: many cases check the kind, flags, order or
 * text after a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "expr/equation_analysis.h"
#include "expr/tree_text.h"
#include "expr/variable_texts.h"
#include "expr/variable_values.h"
#include "platform/recording_combobox.h"

namespace curvessa {
namespace {

// A missing tree becomes the word null, so the tables can state that an equation has no second
// expression and treeToText is not called without a tree.
std::string text(const ExprTree& tree) { return tree ? treeToText(tree.get()) : "null"; }

class EquationAnalysis : public ::testing::Test {
protected:
    // Family blocks are written from the variable texts, so expected texts such as {a: 1,3,1} hold
    // only from the default state.
    void SetUp() override
    {
        resetVariables();
        resetVariableTexts();
    }
    void TearDown() override { resetVariableTexts(); }

    // Starting from a fresh Equation keeps flags, trees and numbers of the previous case from
    // passing as results of this one. The status is returned; everything else is read from eq
    // afterwards.
    CompileStatus compile(const std::string& typed)
    {
        eq = Equation{};
        eq.text = typed;
        return compileEquation(eq);
    }

    Equation eq;
    RecordingCombobox combobox;
    // Declared after combobox because it refers to it: members are built in this order and
    // destroyed in reverse, so the combobox outlives the scope.
    ScopedEquationCombobox scope{combobox};
};

// One typed equation and what compiling it must leave behind. The stored text is compared even
// when compiling fails, and kind and flags too unless the text was empty. A failing case leaves
// the tree columns blank.
struct AnalysisCase {
    const char* typed;
    CompileStatus status;
    EquationKind kind;
    std::uint8_t flags;
    std::uint8_t flags2;
    const char* mainExpr;  // checked only when the status is 0
    const char* altExpr;
    const char* stored;    // the text afterwards
};

using K = EquationKind;

TEST_F(EquationAnalysis, ClassifiesAndSolvesTypedEquations)
{
    // Solving x^2 + y^2 = 4 for y gives the root (4-x^2)^(1/2) in mainExpr and its negative in
    // altExpr, with kTwoBranches set. A parametric pair puts the y part in mainExpr and the x part
    // in altExpr whichever was typed first; kDefinesX records that x came first. A differential
    // equation in y is rewritten to the form in x and t: y becomes x, x becomes t and dy becomes
    // j, so d3y = dy + y - x prints as (j+(x+(-1*t))). In cos 2t the function takes only the 2,
    // leaving t as a factor.
    const AnalysisCase cases[] = {
        {"y = x^2", 0, K::Rectangular, 0, 0, "(x^2)", "null", "y = x^2"},
        {"x^2 + y^2 = 4", 0, K::Rectangular, kTwoBranches, 0, "((4-(x^2))^P(1/2))",
         "(-1*((4-(x^2))^(1/2)))", "x^2 + y^2 = 4"},
        // y twice: the curve F = left - right = 0.
        {"x^2 + y^2 = 4y", 0, K::Implicit, kImplicit, 0, "(((x^2)+(y^2))+(-1*(4*y)))", "null", "x^2 + y^2 = 4y"},
        {"x = 3", kDependentCount, K::Rectangular, 0, 0, "", "", "x = 3"},
        {"r = 2 sin(3t)", 0, K::Polar, kPolar, 0, "(2*sin((3*t)))", "null", "r = 2 sin(3t)"},
        {"r^2 = cos 2t", 0, K::Polar, kPolar | kTwoBranches, 0, "((cos(2)*t)^P(1/2))",
         "(-1*((cos(2)*t)^(1/2)))", "r^2 = cos 2t"},
        {"x = cos t; y = sin t {0, 2pi}", 0, K::Parametric, kParametric | kDefinesX, 0, "sin(t)", "cos(t)",
         "x = cos t; y = sin t {0, 2pi}"},
        {"y = sin t; x = cos t {0, 2pi}", 0, K::Parametric, kParametric, 0, "sin(t)", "cos(t)",
         "y = sin t; x = cos t {0, 2pi}"},
        {"x = cos t; y = sin t", kMissingDomain, K::Parametric, kParametric | kDefinesX, 0, "", "",
         "x = cos t; y = sin t"},
        // The negated branch of a part is not drawn: the pair is not a two-branch equation.
        {"x^2 = t; y = t {0, 1}", 0, K::Parametric, kParametric | kDefinesX, 0, "t", "(t^P(1/2))",
         "x^2 = t; y = t {0, 1}"},
        {"dx = x - t", 0, K::DifferentialTX, kDifferential, 0, "(x+(-1*t))", "null", "dx = x - t"},
        {"d2y = -y", kTooFewInitialValues, K::DifferentialXY, kDifferential, kXYForm, "", "", "d2y = -y"},
        {"d2y = -y {0, 1, 0}", 0, K::DifferentialXY, kDifferential, kXYForm, "(-1*x)", "null",
         "d2y = -y {0, 1, 0}"},
        {"D3Y = Y + X {0,1,2}", kTooFewInitialValues, K::DifferentialXY, kDifferential, kXYForm, "", "",
         "d3y = y + x {0,1,2}"},
        {"d3y = dy + y - x {0,1,2,3}", 0, K::DifferentialXY, kDifferential, kXYForm,
         "(j+(x+(-1*t)))", "null", "d3y = dy + y - x {0,1,2,3}"},
        {"d2x + dx = t {0, 1, 2}", 0, K::DifferentialTX, kDifferential, 0, "(t-j)", "null",
         "d2x + dx = t {0, 1, 2}"},
        {"y < x + 1", 0, K::Relation, 0, kLessThan, "(x+1)", "null", "y < x + 1"},
        {"x^2 + y^2 > 4", 0, K::Relation, kTwoBranches, kGreaterThan, "((4-(x^2))^P(1/2))",
         "(-1*((4-(x^2))^(1/2)))", "x^2 + y^2 > 4"},
        {"r < 2", kInequalityNotSupported, K::Polar, kPolar, kLessThan, "", "", "r < 2"},
        {"dx > t", kInequalityNotSupported, K::DifferentialTX, kDifferential, kGreaterThan, "", "", "dx > t"},
        {"x = t; y < t {0,1}", kInequalityNotSupported, K::Parametric, kParametric | kDefinesX, 0, "", "",
         "x = t; y < t {0,1}"},
        {"y < a x", kInequalityNotSupported, K::Relation, 0, kLessThan, "", "", "y < a x"},
        {"y = a x^2", 0, K::Rectangular, 0, 0, "(a*(x^2))", "null", "y = a x^2  {a: 1,3,1}"},
        {"y = x 'comment = 3", 0, K::Rectangular, 0, 0, "x", "null", "y = x 'comment = 3"},
        {"Y = SIN(X) 'Keeps Its Case", 0, K::Rectangular, 0, 0, "sin(x)", "null",
         "y = sin(x) 'Keeps Its Case"},
        {"y <= x", kNoRelationSign, K::Rectangular, 0, 0, "", "", "y <= x"},
        {"y + x", kNoRelationSign, K::Rectangular, 0, 0, "", "", "y + x"},
        {"y = x 'y = x", 0, K::Rectangular, 0, 0, "x", "null", "y = x 'y = x"},
        {"y = abs(x)", 0, K::Rectangular, 0, 0, "abs(x)", "null", "y = abs(x)"},
        {"abs(y) = x", 0, K::Implicit, kImplicit, 0, "(abs(y)+(-1*x))", "null", "abs(y) = x"},
        {"y = int(x)", 0, K::Rectangular, 0, kUsesInt, "int(x)", "null", "y = int(x)"},
        {"y < int(x)", 0, K::Relation, 0, kLessThan, "int(x)", "null", "y < int(x)"},
        {"y = x 'int", 0, K::Rectangular, 0, 0, "x", "null", "y = x 'int"},
        {"y = x \t \r\n", 0, K::Rectangular, 0, 0, "x", "null", "y = x"},
        {"   ", kEmptyText, K::Rectangular, 0, 0, "", "", ""},
        {"", kEmptyText, K::Rectangular, 0, 0, "", "", ""},
        {"y =", kEmptyExpression, K::Rectangular, 0, 0, "", "", "y ="},
        {"= x", kEmptyExpression, K::Rectangular, 0, 0, "", "", "= x"},
        {"y = q x", kUnknownVariable, K::Rectangular, 0, 0, "", "", "y = q x"},
        {"y = x $", kIllegalCharacter, K::Rectangular, 0, 0, "", "", "y = x $"},
        {"y = (x", kUnbalancedParens, K::Rectangular, 0, 0, "", "", "y = (x"},
        {"y = x +", kMissingOperand, K::Rectangular, 0, 0, "", "", "y = x +"},
        {"y = x {x: 0, 1", kBadDomain, K::Rectangular, 0, 0, "", "", "y = x {x: 0, 1"},
        {"y = x {0, 2 q}", kBadDomain, K::Rectangular, 0, 0, "", "", "y = x {0, 2 q}"},
        {"y = x {0, 1/0}", kBadDomain, K::Rectangular, 0, 0, "", "", "y = x {0, 1/0}"},
        {"y = a x {a: 1}", kBadDomain, K::Rectangular, 0, 0, "", "", "y = a x {a: 1}"},
        {"y = x {dy, 5}", kBadDomain, K::Rectangular, 0, 0, "", "", "y = x {dy, 5}"},
        {"y = x - 3^2", 0, K::Rectangular, 0, 0, "(x+(-1*(3^2)))", "null", "y = x - 3^2"},
        {"y = ---x", 0, K::Rectangular, 0, 0, "(-1*x)", "null", "y = ---x"},
    };
    for (const AnalysisCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Compiling also tidies the text: letters before a comment become lower case, trailing
        // white space goes, and a missing family block is added. The lower case stays even when
        // compiling fails, as for D3Y with too few values.
        const CompileStatus status = compile(c.typed);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(eq.text, c.stored);
        // Blank text has no equation to classify, so only its status and the emptied text are
        // checked.
        if (status == kEmptyText) continue;
        EXPECT_EQ(equationKind(eq), c.kind);
        EXPECT_EQ(eq.flags, c.flags);
        EXPECT_EQ(eq.flags2, c.flags2);
        // The trees are specified only for an equation that compiled.
        if (status != 0) continue;
        EXPECT_EQ(text(eq.mainExpr), c.mainExpr);
        EXPECT_EQ(text(eq.altExpr), c.altExpr);
    }
}

// Only an equation in x and y that the solver gives up on because of y
// becomes implicit: whatever is solved keeps its kind, and every other
// refusal stays a refusal with its own status.
TEST_F(EquationAnalysis, ImplicitOnlyWhereYCannotBeSolvedFor)
{
    struct Case {
        const char* typed;
        CompileStatus status;
        EquationKind kind;
    };
    // The solver gives up on y when it occurs in terms it cannot combine, as in y^3 + y = x, or
    // sits in a function without an inverse here, as in cosh(y) = x. x^2 + 1 = 0 is refused
    // because it has no y at all. The kind can be implicit although the status is an error: y^2 +
    // y = x {0, 1/0} is classified first and fails on its domain, while an unknown variable leaves
    // the kind rectangular.
    const Case cases[] = {
        // Solved today, solved still.
        {"y = x^2", 0, K::Rectangular},
        {"y^2 = x", 0, K::Rectangular},
        {"sqrt(y) = x", 0, K::Rectangular},
        {"2^y = x", 0, K::Rectangular},
        {"sin(x) + sin(y) = 1", 0, K::Rectangular},
        {"x^2 + y^2 = 0", 0, K::Rectangular},
        {"1/(y - 1) = x", 0, K::Rectangular},
        {"y < x + 1", 0, K::Relation},
        {"x^2 + y^2 > 4", 0, K::Relation},
        {"r = 2 sin(3t)", 0, K::Polar},
        {"x = cos t; y = sin t {0, 2pi}", 0, K::Parametric},
        {"dx = x - t", 0, K::DifferentialTX},
        // Refused today, refused still.
        {"x = 3", kDependentCount, K::Rectangular},
        {"x^2 + 1 = 0", kDependentCount, K::Rectangular},
        {"r^2 = abs(r) + t", kDependentCount, K::Polar},
        {"sinh r = t", kNoInverse, K::Polar},
        {"x = t; y^2 + y = t {0, 1}", kDependentCount, K::Parametric},
        {"x = t; abs(y) = t {0, 1}", kNoInverse, K::Parametric},
        {"dx + x dx = t", kDependentCount, K::DifferentialTX},
        {"abs(dx) = t", kNoInverse, K::DifferentialTX},
        {"d2y + y d2y = x {0, 1, 0}", kDependentCount, K::DifferentialXY},
        {"y^2 + y < a x", kInequalityNotSupported, K::ImplicitRelation},
        {"y^2 + y <= x", kNoRelationSign, K::Rectangular},
        {"y^2 + y = q x", kUnknownVariable, K::Rectangular},
        {"y^2 + y = (x", kUnbalancedParens, K::Rectangular},
        {"y^2 + y =", kEmptyExpression, K::Rectangular},
        {"y^2 + y = x {0, 1/0}", kBadDomain, K::Implicit},
        // Refused today for y alone, implicit now.
        {"x^2 + y^2 = 3 x y + 1", 0, K::Implicit},
        {"y^3 + y = x", 0, K::Implicit},
        {"x y + y = 3", 0, K::Implicit},
        {"sin(x y) = cos(y)", 0, K::Implicit},
        {"abs(y) + abs(x) = 4", 0, K::Implicit},
        {"y = y", 0, K::Implicit},
        {"cosh(y) = x", 0, K::Implicit},
        {"x^2 + y^2 < 6y", 0, K::ImplicitRelation},
        {"abs(y) > x", 0, K::ImplicitRelation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(compile(c.typed), c.status);
        EXPECT_EQ(equationKind(eq), c.kind);
        // isImplicit must cover equations and relations alike, and agree with the kind for refused
        // texts too.
        EXPECT_EQ(isImplicit(eq), c.kind == K::Implicit || c.kind == K::ImplicitRelation);
    }
}

TEST_F(EquationAnalysis, ImplicitEquationsKeepTheirSidesBlocksAndNoBranches)
{
    // The root the solver took off on its way to abs leaves no second branch.
    ASSERT_EQ(compile("abs(y)^2 = x"), 0);
    // The flags must equal kImplicit exactly, so a leftover kTwoBranches bit would fail here.
    EXPECT_EQ(eq.flags, kImplicit);
    EXPECT_EQ(text(eq.mainExpr), "((abs(y)^2)+(-1*x))");
    EXPECT_EQ(eq.altExpr, nullptr);

    // mainExpr is left minus right, so its sign tells where the relation holds: at x = 1, y = 2
    // the sides are 6 and 3, the difference is 3, and a positive value satisfies >.
    ASSERT_EQ(compile("x y + y^2 > 3"), 0);
    EXPECT_EQ(eq.flags2, kGreaterThan);
    EXPECT_EQ(text(eq.relLeft), "((x*y)+(y^2))");
    EXPECT_EQ(text(eq.relRight), "3");
    EXPECT_EQ(text(eq.mainExpr), "(((x*y)+(y^2))+(-1*3))");

    // A family and a domain, read as for any other equation.
    ASSERT_EQ(compile("x^2 + y^2 = a y {-1, 2}"), 0);
    // The family block goes after the domain block already typed, and both are read.
    EXPECT_EQ(eq.text, "x^2 + y^2 = a y {-1, 2}  {a: 1,3,1}");
    EXPECT_EQ(eq.aStart, 1.0);
    EXPECT_EQ(eq.aStop, 3.0);
    EXPECT_EQ(eq.domainStart, -1.0);
    EXPECT_EQ(eq.domainEnd, 2.0);
    // b and c take one value each, unlike a, which has a start, a stop and a step.
    ASSERT_EQ(compile("y^3 + b y = c x"), 0);
    EXPECT_EQ(eq.bValue, 1.0);
    EXPECT_EQ(eq.cValue, 1.0);
}

TEST_F(EquationAnalysis, ParametricPartsMustDefineXAndYOnceEach)
{
    // The message names y: the pair has no y, or more than one.
    for (const char* typed : {"x = t; x = t^2 {0, 1}", "y = t; y = t^2 {0, 1}", "r = t; y = t {0, 1}",
                              "x = t; r = t {0, 1}"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(compile(typed), kDependentCount);
        // A part in r makes the pair fail; it must not turn the equation polar.
        EXPECT_EQ(eq.flags & kPolar, 0);
    }
}

TEST_F(EquationAnalysis, RelationsKeepBothSidesAsTyped)
{
    // The solved form alone no longer shows which side y stood on, so the sides are kept
    // separately. In 2x > y^2 the y stays on the right.
    ASSERT_EQ(compile("y < x + 1"), 0);
    EXPECT_EQ(text(eq.relLeft), "y");
    EXPECT_EQ(text(eq.relRight), "(x+1)");
    ASSERT_EQ(compile("2x > y^2"), 0);
    EXPECT_EQ(text(eq.relLeft), "(2*x)");
    EXPECT_EQ(text(eq.relRight), "(y^2)");
    // An equation solved for y has no use for the sides, and both stay null.
    ASSERT_EQ(compile("y = x"), 0);
    EXPECT_EQ(eq.relLeft, nullptr);
    EXPECT_EQ(eq.relRight, nullptr);
}

TEST_F(EquationAnalysis, DomainsAndInitialValues)
{
    // Ends are expressions, not just numbers, so 2pi is evaluated.
    ASSERT_EQ(compile("y = x {-1, 2pi}"), 0);
    EXPECT_EQ(eq.domainStart, -1.0);
    EXPECT_DOUBLE_EQ(eq.domainEnd, 2 * kPi);

    // One end may be left open in a rectangular or polar domain.
    ASSERT_EQ(compile("y = x {, 2}"), 0);
    // An open start is stored as minus kUndefined and an open end as plus kUndefined, so an unset
    // end still lies on its own side.
    EXPECT_EQ(eq.domainStart, -kUndefined);
    EXPECT_EQ(eq.domainEnd, 2.0);
    ASSERT_EQ(compile("r = t {t: 1,}"), 0);
    EXPECT_EQ(eq.domainStart, 1.0);
    EXPECT_EQ(eq.domainEnd, kUndefined);
    // A parametric domain needs both ends, since the curve is traced over t.
    EXPECT_EQ(compile("x = t; y = t {, 1}"), kBadDomain);

    // For a differential equation the first number is the start, the second is the initial x and
    // is stored in domainEnd, and the others are initial derivatives. Order 4 thus takes five
    // numbers, the last three going to initialValues.
    ASSERT_EQ(compile("d4x = t {0, 1, 2, 3, 4}"), 0);
    EXPECT_EQ(eq.order, 4);
    EXPECT_EQ(eq.domainStart, 0.0);
    EXPECT_EQ(eq.domainEnd, 1.0);
    EXPECT_EQ(eq.initialValues, (std::vector<double>{2, 3, 4}));

    // A first-order equation without a block is a slope field: no initial x.
    ASSERT_EQ(compile("dx = x"), 0);
    EXPECT_EQ(eq.domainEnd, kUndefined);
    EXPECT_TRUE(eq.initialValues.empty());

    // Order 2 needs three numbers. A blank place counts as missing and gets no default, whereas a
    // value that cannot be evaluated, such as q, is a bad domain.
    EXPECT_EQ(compile("d2x = x {0, 1}"), kTooFewInitialValues);
    EXPECT_EQ(compile("d2x = x {0, , 1}"), kTooFewInitialValues);
    EXPECT_EQ(compile("d2x = x {0, 1, q}"), kBadDomain);
    // The order is known even after the block has failed.
    EXPECT_EQ(eq.order, 2);
}

TEST_F(EquationAnalysis, FamilyBlocksAreAddedFromTheVariableTexts)
{
    // New blocks go in front of the comment; behind the quote they would be part of it. c does not
    // occur, so it gets no block and its value stays undefined.
    ASSERT_EQ(compile("y = a x + b 'family"), 0);
    EXPECT_EQ(eq.text, "y = a x + b  {a: 1,3,1}  {b: 1} 'family");
    EXPECT_EQ(eq.aStart, 1.0);
    EXPECT_EQ(eq.aStop, 3.0);
    EXPECT_EQ(eq.aStep, 1.0);
    EXPECT_EQ(eq.bValue, 1.0);
    EXPECT_EQ(eq.cValue, kUndefined);
    EXPECT_EQ(combobox.editText, eq.text);

    // The texts are copied into the block as typed and only then evaluated, so pi stays readable
    // in the equation while cValue holds the number.
    variableTexts.aFromText = "-2";
    variableTexts.aToText = "2";
    variableTexts.aStepText = "0.5";
    variableTexts.cText = "pi";
    ASSERT_EQ(compile("y = a x + c"), 0);
    EXPECT_EQ(eq.text, "y = a x + c  {a: -2,2,0.5}  {c: pi}");
    EXPECT_EQ(eq.aStart, -2.0);
    EXPECT_EQ(eq.aStep, 0.5);
    EXPECT_EQ(eq.cValue, kPi);

    // A block the user typed is read as it stands; nothing is added.
    combobox.log.clear();
    ASSERT_EQ(compile("y = a x {a: 0, 10, 2} {x: -1, 1}"), 0);
    EXPECT_EQ(eq.text, "y = a x {a: 0, 10, 2} {x: -1, 1}");
    EXPECT_EQ(eq.aStop, 10.0);
    EXPECT_EQ(eq.domainStart, -1.0);
    // The log was cleared before this compile, so an empty one shows that an unchanged text is not
    // written back to the combobox.
    EXPECT_TRUE(combobox.log.empty());
}

TEST_F(EquationAnalysis, OpenVariablesPanelSuppliesItsFields)
{
    // The reader supplies the panel's current fields for this compile only: the block shows 7
    // while the shared variableTexts keeps its 1, as the last check confirms.
    installVariableFieldsReader([](VariableTexts& texts) { texts.bText = "7"; });
    ASSERT_EQ(compile("y = b x"), 0);
    EXPECT_EQ(eq.text, "y = b x  {b: 7}");
    EXPECT_EQ(eq.bValue, 7.0);
    EXPECT_EQ(variableTexts.bText, "1");
}

TEST_F(EquationAnalysis, FamilyBlockThatDoesNotFitFailsWithTheDomainMessage)
{
    // The 200-character cut takes the comment first.
    std::string typed = "y = a x '" + std::string(191, 'c');
    // The typed text is already 200 characters. The added block takes 12, so the comment shrinks
    // from 191 letters to 179 and the equation stays whole.
    ASSERT_EQ(compile(typed), 0);
    EXPECT_EQ(eq.text, "y = a x  {a: 1,3,1} '" + std::string(179, 'c'));

    // The cut falls inside the added block, or takes it away whole.
    typed = "y = a*x+" + std::string(185, '0');
    // 193 characters leave room for 7 of the block, which ends after its first value without a
    // closing brace.
    EXPECT_EQ(compile(typed), kBadDomain);
    EXPECT_EQ(eq.text, typed + "  {a: 1");
    typed = "y = a*x+" + std::string(192, '0');
    // All 200 characters are in use, so nothing of the block fits and a is left without values.
    EXPECT_EQ(compile(typed), kBadDomain);
    EXPECT_EQ(eq.text, typed);

    // An unclosed block of another letter swallows the added one.
    EXPECT_EQ(compile("y = a x {b: 1"), kBadDomain);
    EXPECT_EQ(eq.text, "y = a x {b: 1  {a: 1,3,1}");
}

TEST_F(EquationAnalysis, BlankAndEmptyFamilyValuesFail)
{
    variableTexts.aToText = "";
    // Unlike an end of a rectangular domain, no place in the family block may be left open.
    EXPECT_EQ(compile("y = a x"), kBadDomain);
    EXPECT_EQ(eq.text, "y = a x  {a: 1,,1}");
    // A typed block counts as given even when empty, so the default for c does not step in.
    EXPECT_EQ(compile("y = c x {c: }"), kBadDomain);
}

}  // namespace
}  // namespace curvessa
