/*
 * Feeds random, equation-shaped and extreme texts to enterEquation and checks that each one is
 * either queued as a consistent record or refused without side effects. Each text goes through
 * enter(), which compares the queue, the warnings and the combobox with their state before the
 * call and passes an accepted equation to expectSoundRecord(). The queue is kept from text to text
 * within a test, so later texts also meet a full queue. The generators use fixed seeds, so a
 * failing text turns up again on the next run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "expr/variable_texts.h"
#include "expr/variable_values.h"
#include "platform/recording_combobox.h"
#include "platform/recording_user_interface.h"
#include "queue/enter_equation.h"
#include "session/program_state.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// Both trees add to the same counter, so a letter in either branch counts. The second tree is null
// for equations with a single expression, and countLetter has to accept that.
bool uses(const Equation& e, signed char letter)
{
    std::uint8_t n = 0;
    countLetter(e.mainExpr.get(), letter, n);
    countLetter(e.altExpr.get(), letter, n);
    return n != 0;
}

// What every plotter may rely on in a queued equation.
void expectSoundRecord(const Equation& e, const std::string& typed)
{
    // Adds the typed text to each failure message below, without which a failure among thousands
    // of random texts could not be traced to its input.
    SCOPED_TRACE(typed);
    // A failed ASSERT leaves this function at once, so the checks below do not run on a missing
    // tree.
    ASSERT_NE(e.mainExpr, nullptr);
    EXPECT_EQ(validateExpressionTree(e.mainExpr.get()), 0);
    const int kinds = !!(e.flags & kPolar) + !!(e.flags & kParametric) + !!(e.flags & kDifferential);
    EXPECT_LE(kinds, 1);
    if (e.flags & (kTwoBranches | kParametric)) {
        ASSERT_NE(e.altExpr, nullptr);
        EXPECT_EQ(validateExpressionTree(e.altExpr.get()), 0);
    } else {
        EXPECT_EQ(e.altExpr, nullptr);
    }
    EXPECT_FALSE((e.flags & kParametric) && (e.flags & kTwoBranches));
    if (e.flags & kDifferential) {
        EXPECT_GE(e.order, 1);
        EXPECT_LE(e.order, 4);
        // The list holds only the values beyond the first two of the block, so order 4 needs three
        // entries and order 1 none.
        EXPECT_EQ(e.initialValues.size(), e.order >= 2 ? std::size_t(e.order - 1) : 0u);
    } else {
        EXPECT_EQ(e.order, 0);
    }
    if (isRelation(e)) {
        EXPECT_EQ(equationKind(e), EquationKind::Relation);
        EXPECT_NE(e.relLeft, nullptr);
        EXPECT_NE(e.relRight, nullptr);
        EXPECT_FALSE(uses(e, 'a'));
    }
    // A letter used in either tree must have its values by the time the equation is queued,
    // whether they were typed or filled in.
    if (uses(e, 'a')) {
        EXPECT_NE(e.aStart, kUndefined);
        EXPECT_NE(e.aStop, kUndefined);
        EXPECT_NE(e.aStep, kUndefined);
    }
    if (uses(e, 'b')) {
        EXPECT_NE(e.bValue, kUndefined);
    }
    if (uses(e, 'c')) {
        EXPECT_NE(e.cValue, kUndefined);
    }
    // Filling in a missing block can lengthen the text, but not past 200 bytes unless the typed
    // text was already longer.
    EXPECT_LE(e.text.size(), std::max<std::size_t>(typed.size(), 200));

    MathError err = 0;
    variableValues['x'] = 0.5;
    variableValues['t'] = 0.5;
    variableValues['a'] = e.aStart;
    // Only getting through the evaluation matters here, so err is not checked: a math error at 0.5
    // is a legitimate result for a random expression.
    evaluateExpression(e.mainExpr.get(), err);
    evaluateExpression(e.altExpr.get(), err);
}

class BadEquations : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() { resetProgramState(); }

    // A queued record, or exactly one message and an unchanged queue.
    void enter(const std::string& typed)
    {
        ui.warnings.clear();
        const int before = redrawQueue.count();
        const Equation* head = redrawQueue.head();
        const CompileStatus status = enterEquation(typed);
        ++(status == 0 ? accepted : refused);
        // The count is not compared after a success, because a full queue drops its oldest entry
        // and stays at 25. A new head shows that the equation went in.
        if (status == 0) {
            EXPECT_TRUE(ui.warnings.empty()) << typed;
            ASSERT_NE(redrawQueue.head(), head) << typed;
            expectSoundRecord(*redrawQueue.head(), typed);
        } else {
            EXPECT_EQ(ui.warnings.size(), 1u) << typed;
            EXPECT_EQ(redrawQueue.count(), before) << typed;
            EXPECT_EQ(redrawQueue.head(), head) << typed;
        }
        EXPECT_EQ(combobox.items.size(), static_cast<std::size_t>(redrawQueue.count()));
    }

    RecordingUserInterface ui;
    ScopedUserInterface uiScope{ui};
    RecordingCombobox combobox;
    ScopedEquationCombobox comboScope{combobox};
    int accepted = 0;
    int refused = 0;
};

TEST_F(BadEquations, RandomBytes)
{
    std::mt19937 random(2024);
    for (int n = 0; n < 2000; ++n) {
        // Lengths run from 0 to 200. A zero byte may occur anywhere, and enterEquation takes the
        // text only up to the first one.
        std::string text(random() % 201, '\0');
        for (char& c : text) c = static_cast<char>(random() % 256);
        // Most random texts have no relation sign; give half of them one.
        if (n % 2 && !text.empty()) text[random() % text.size()] = "=<>"[random() % 3];
        enter(text);
    }
}

// Texts shaped like equations, so that most of them get past the relation
// sign into the solver and the blocks; a few random edits spoil some.
TEST_F(BadEquations, RandomEquationPieces)
{
    // Each text gets one dependent letter of its own, mostly; the others are sprinkled rarely.
    const char* dependents[] = {"y", "y", "y", "Y", "r", "x", "dx", "d2x", "d4x", "dy", "D3Y", "sin(y)", "(y)"};
    const char* terms[] = {"x", "x", "t", "t", "a", "b", "c", "2", "0", ".5", "2pi", "e", "X", "[x]", "sin x",
                           "abs(x)", "log(t)", "sqrt(x)", "int x", "cosh t", "exp(a)", "acsc(x)", "(x+1)"};
    const char* operators[] = {"+", "-", "*", "/", "^", "^2", "^-4", " "};
    const char* blocks[] = {"{0, 1}", "{x: -1, 2}", "{t: 0, 2pi}", "{a: 1,3,1}", "{b: 2}", "{c:}", "{, 1}",
                            "{0, 1, 2}", "{0, 1, 2, 3, 4}", "{a: 1", "{", "}", "{q}", "{1/0, 1}"};
    const char* spoilers[] = {"=", "<", ">", ";", "'", "{", "}", "(", ")",
                              "y", "sin", "^", "q", ",", "\x01", "\xff", "\t"};
    std::mt19937 random(7);
    auto side = [&] {
        std::string text;
        const int count = 1 + random() % 6;
        for (int i = 0; i < count; ++i) {
            if (i) text += operators[random() % std::size(operators)];
            text += terms[random() % std::size(terms)];
        }
        return text;
    };
    // Three in four are "=", and the rest split evenly between "<" and ">".
    auto relation = [&] { return std::string(random() % 4 ? " = " : random() % 2 ? " < " : " > "); };
    auto equation = [&] {
        std::string left = side(), right = side();
        std::string& chosen = random() % 2 ? left : right;
        // Leaves out the last operator, so the blank has to stay at the end of the list. The
        // dependent letter is then joined to its side by a real operator.
        const char* joint = operators[random() % (std::size(operators) - 1)];  // not the blank
        chosen.insert(0, std::string(dependents[random() % std::size(dependents)]) + joint);
        return left + relation() + right;
    };
    for (int n = 0; n < 4000; ++n) {
        std::string text = equation();
        if (random() % 4 == 0) text += "; " + equation();
        for (int k = random() % 3; k > 0; --k) text += std::string(" ") + blocks[random() % std::size(blocks)];
        if (random() % 5 == 0) text += " '" + side() + relation();
        // The position may equal the length, so a spoiler can also land behind the last character.
        if (random() % 5 == 0) text.insert(random() % (text.size() + 1), spoilers[random() % std::size(spoilers)]);
        enter(text.substr(0, 200));
    }
    // The texts are shaped well enough to reach the solver and the blocks.
    EXPECT_GT(accepted, 400);
    EXPECT_GT(refused, 400);
}

TEST_F(BadEquations, FullLengthTextsThatNeedFamilyBlocks)
{
    const char* fillers[] = {" ", "+x", "*0", "+1", " 'z", "{", "}", "{b: 2}", "+b", "+c", ";y=t"};
    std::mt19937 random(11);
    for (int n = 0; n < 1500; ++n) {
        // The first and third forms use a, and the third also c, without a block that gives their
        // values, so the program has to add one to an almost full text.
        std::string text = n % 3 == 0 ? "y = a x" : n % 3 == 1 ? "x = a t; y = t {0, 1}" : "r = a t + c";
        while (text.size() < 200) text += fillers[random() % std::size(fillers)];
        // Cuts to between 180 and 200 bytes, possibly in the middle of a filler. The 12 bytes of "
        // {a: 1,3,1}" fit behind 185 bytes but not behind 195, so both situations occur.
        text.resize(180 + random() % 21);
        enter(text);
    }
    EXPECT_GT(accepted, 100);
}

TEST_F(BadEquations, ExtremeTexts)
{
    // Either outcome is accepted, since enter() checks both. Two of these texts have their only
    // relation sign beyond byte 200.
    const std::string texts[] = {
        std::string(200, '{'), std::string(200, '}'), std::string(200, '\''), std::string(200, ';'),
        std::string(200, '='), "y=" + std::string(198, 'y'), "y=" + std::string(198, 'a'),
        "y^" + std::string(198, '2') + "=x", std::string(100, '(') + "y=x" + std::string(97, ')'),
        "y=x" + std::string(197, '^'), "(((((((((((y^2)^2)^2)^2)^2)^2)^2)^2)^2)^2)^2)=x",
        "y" + std::string(199, ' '), "d4y=" + std::string(196, 'y'), ";", "=", "y=;=x", "'=",
        "y = x {" + std::string(193, ','), "y = a x {a:" + std::string(189, ','),
        std::string(300, 'y') + "=x",  // longer than the edit field holds, as a list file might give
    };
    for (const std::string& text : texts) enter(text);
}

}  // namespace
}  // namespace curvessa
