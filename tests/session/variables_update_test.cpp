// The variables panel's Update: which equations are rewritten, entered and
// graphed, and which fields stop it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../plot/plot_test_fixture.h"
#include "session/variables_update.h"

namespace curvessa {
namespace {

class VariablesUpdate : public PlotTest {
protected:
    VariablesUpdate() { setGraphArea(10, 10, 649, 489); }

    static std::vector<std::string> texts()
    {
        std::vector<std::string> result;
        for (const auto& e : redrawQueue.entries) result.push_back(e->text);
        return result;
    }
    // The order is start, stop and step of a, then the values of b and c. Both b and c are single
    // numbers.
    static VariableTexts fields(std::string from, std::string to, std::string step, std::string b, std::string c)
    {
        return VariableTexts{std::move(from), std::move(to), std::move(step), std::move(b), std::move(c)};
    }
};

TEST_F(VariablesUpdate, AFamilyIsRewrittenOnceAndThenOnlyMovesToTheFront)
{
    enter("y = a x^2 {a: 1,3,1}");
    enter("y = x");
    // One equation uses a parameter, so the count is 1. Its rewritten text enters at the front as
    // a new equation, and the old one stays in the queue with its former block.
    EXPECT_EQ(updateVariables(fields("2", "4", "1", "1", "1")), 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = a x^2 {a: 2,4,1}", "y = x", "y = a x^2 {a: 1,3,1}"}));
    EXPECT_EQ(combobox.items, texts());
    const Equation& family = *redrawQueue.head();
    // The numbers show that the new block was parsed when the equation was entered, not just
    // written into its text.
    EXPECT_EQ(family.aStart, 2);
    EXPECT_EQ(family.aStop, 4);

    // Again with the same values: nothing new; the up-to-date one moves to the front.
    enter("y = 2x");
    // Both families in the queue now lead to the same text, {a: 2,4,1}. It counts once and is not
    // entered twice: the existing entry moves ahead of y = 2x, and the queue grows only by the
    // equation typed in between.
    EXPECT_EQ(updateVariables(fields("2", "4", "1", "1", "1")), 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = a x^2 {a: 2,4,1}", "y = 2x", "y = x", "y = a x^2 {a: 1,3,1}"}));
    EXPECT_EQ(combobox.items, texts());
    EXPECT_EQ(variableTexts.aFromText, "2");
    // A family's a takes the start of its range, here 2.
    EXPECT_EQ(variableValues['a'], 2);
}

TEST_F(VariablesUpdate, EachParameterGetsItsOwnBlock)
{
    struct Case {
        const char* equation;
        std::vector<std::string> after;  // the queue, newest first
    };
    // An equation typed without blocks gets them from the current fields on entry, as the second
    // case shows: a becomes 1,3,1 and c becomes 1. The update replaces both blocks and keeps the
    // note last. No parameter, or a block that already has the field's value, leaves the queue as
    // it was.
    const Case cases[] = {
        {"y = b x {b: 1}", {"y = b x {b: 2}", "y = b x {b: 1}"}},
        {"y = a x + c 'note", {"y = a x + c {a: 0,1,0.5} {c: 3} 'note", "y = a x + c  {a: 1,3,1}  {c: 1} 'note"}},
        {"y = x^2", {"y = x^2"}},
        {"x^2 + y^2 < b {b: 2}", {"x^2 + y^2 < b {b: 2}"}},
        // Implicit equations are rewritten like any other.
        {"x^2 + y^2 = a y", {"x^2 + y^2 = a y {a: 0,1,0.5}", "x^2 + y^2 = a y  {a: 1,3,1}"}},
        {"x y + y^2 < b {b: 1}", {"x y + y^2 < b {b: 2}", "x y + y^2 < b {b: 1}"}},
    };
    for (const Case& c : cases) {
        resetRedrawQueue();
        combobox.items.clear();
        // The update before stored its own fields. Without this reset the second case would be
        // entered with the values of the first update instead of 1,3,1 and 1.
        resetVariableTexts();
        enter(c.equation);
        updateVariables(fields("0", "1", "0.5", "2", "3"));
        EXPECT_EQ(texts(), c.after) << c.equation;
    }
}

TEST_F(VariablesUpdate, AFieldThatIsNoConstantStopsTheUpdate)
{
    // Any eleven characters: each refused one shows its own warning and changes nothing.
    const char* const refused[] = {"", "1/0", "1e999", "{", "((1", "a", "\x01\x02\xff\xfe", "x+1"};
    for (const char* text : refused) {
        resetRedrawQueue();
        // The default b, "1", is what the check below expects to find after the refusal.
        resetVariableTexts();
        enter("y = a x {a: 1,3,1}");
        ui.warnings.clear();
        EXPECT_EQ(updateVariables(fields("2", "4", "1", text, text)), -1) << text;
        EXPECT_EQ(texts(), std::vector<std::string>{"y = a x {a: 1,3,1}"}) << text;
        // The same text stands in the b and c fields, so two warnings show that reading goes on
        // after the first refusal.
        EXPECT_EQ(ui.warnings.size(), 2u) << text;
        EXPECT_EQ(variableTexts.bText, "1") << text;
        EXPECT_EQ(variableTexts.aFromText, "2") << "a valid field is kept: " << text;
    }
}

TEST_F(VariablesUpdate, AFieldIsReadToItsTenthCharacter)
{
    std::string kept = "old";
    EXPECT_EQ(readVariableField("1234567890", 'b', kept), kVariableB);
    EXPECT_EQ(kept, "1234567890");
    // Twelve characters go in and the first ten, 1+23456789, are kept. The result names the
    // parameter whose letter was passed.
    EXPECT_EQ(readVariableField("1+2345678901", 'c', kept), kVariableC);
    EXPECT_EQ(kept, "1+23456789");
    // The open bracket makes the text invalid, and a refused field leaves the kept text as it was.
    EXPECT_EQ(readVariableField("2*(3", 'a', kept), kVariableRefused);
    EXPECT_EQ(kept, "1+23456789");
}

TEST_F(VariablesUpdate, AFullQueueDropsItsOldestButEveryUserIsRewritten)
{
    // These fill the queue: + 24 is at the head and + 0 at the back.
    for (int i = 0; i < 25; ++i) enter("y = b x + " + std::to_string(i) + " {b: 1}");
    // Each rewritten equation enters at the front and pushes an old one off the back. The equation
    // + 0 is pushed out first, yet its rewrite still appears, so the equations to rewrite must be
    // settled before the first is entered. Working from + 24 down to + 0 leaves + 0 at the head.
    EXPECT_EQ(updateVariables(fields("1", "3", "1", "2", "1")), 25);
    EXPECT_EQ(redrawQueue.count(), 25);
    EXPECT_EQ(redrawQueue.head()->text, "y = b x + 0 {b: 2}");
    EXPECT_EQ(redrawQueue.entries.back()->text, "y = b x + 24 {b: 2}");
}

}  // namespace
}  // namespace curvessa
