/*
 * Checks what the user sees after typing an equation: the normalised text, the colour, the
 * warnings, the edit field and the list. Each test calls enterEquation and then inspects the head
 * of the redraw queue along with the recorded user interface and combobox. Queue, settings and
 * colour counter are global, so program state is reset before and after each test, and within a
 * test the order of entries decides the colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/variable_texts.h"
#include "expr/variable_values.h"
#include "platform/recording_combobox.h"
#include "platform/recording_user_interface.h"
#include "queue/enter_equation.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"
#include "session/program_state.h"

namespace curvessa {
namespace {

class Entering : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() { resetProgramState(); }

    RecordingUserInterface ui;
    // Declared after the recorder it refers to, so that it is destroyed first. The combobox pair
    // below depends on the same order.
    ScopedUserInterface uiScope{ui};
    RecordingCombobox combobox;
    ScopedEquationCombobox comboScope{combobox};
};

TEST_F(Entering, SuccessPutsTheEquationInFrontWithoutAMessage)
{
    ASSERT_EQ(enterEquation("Y = X^2  "), 0);
    ASSERT_EQ(redrawQueue.count(), 1);
    const Equation& e = *redrawQueue.head();
    EXPECT_EQ(e.text, "y = x^2");
    EXPECT_EQ(e.color, 6);
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_EQ(combobox.items, (std::vector<std::string>{"y = x^2"}));
}

TEST_F(Entering, FailureShowsOneMessageAndChangesNothing)
{
    ASSERT_EQ(enterEquation("y = 1"), 0);
    combobox.log.clear();
    EXPECT_EQ(enterEquation("x^2 = 4"), kDependentCount);
    EXPECT_EQ(ui.warnings,
              (std::vector<std::string>{
                  "No dependent variable or more than one 'y' found. Please edit your equation."}));
    EXPECT_EQ(redrawQueue.count(), 1);
    EXPECT_TRUE(combobox.log.empty());
    // The colour counter moves only for equations that enter the queue.
    ASSERT_EQ(enterEquation("y = 2"), 0);
    // The first equation took colour 6. Had the refused text used up a colour, this one would get
    // 4.
    EXPECT_EQ(redrawQueue.head()->color, 5);
}

TEST_F(Entering, MessagesFillInTheLetterAndTheOrder)
{
    enterEquation("r^2 = abs(r) + t");
    enterEquation("sinh r = t");
    // A third order equation needs order + 1 = 4 values: the starting point, the value there and
    // two derivatives. The block gives only two.
    enterEquation("d3x = x {0, 1}");
    enterEquation("");
    const std::vector<std::string> expected = {
        "No dependent variable or more than one 'r' found. Please edit your equation.",
        "Can't find the inverse of this function of r. Please edit your equation.",
        "Not enough initial values supplied to draw graph. Make sure this ODE includes 4 IVs and try again.",
        "Please type an equation in the edit field (or select one from the listbox) first; then press enter "
        "or click the Graph button.",
    };
    EXPECT_EQ(ui.warnings, expected);
    EXPECT_EQ(redrawQueue.count(), 0);
}

TEST_F(Entering, ColoursCountDownAndWrap)
{
    std::vector<int> colours;
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(enterEquation("y = " + std::to_string(i)), 0);
        colours.push_back(redrawQueue.head()->color);
    }
    // Seven colours are in use, so the eighth equation starts again at 6.
    EXPECT_EQ(colours, (std::vector<int>{6, 5, 4, 3, 2, 1, 0, 6, 5}));
}

TEST_F(Entering, DotsWithoutLinesExceptForRelations)
{
    settings.drawingFlags |= kDrawDots;
    ASSERT_EQ(enterEquation("y = x"), 0);
    EXPECT_TRUE(redrawQueue.head()->flags & kDotsOnly);
    ASSERT_EQ(enterEquation("y < x"), 0);
    EXPECT_FALSE(redrawQueue.head()->flags & kDotsOnly);
    // The dots flag is fixed when an equation is entered, so clearing the setting affects only the
    // equation that follows.
    settings.drawingFlags = 0;
    ASSERT_EQ(enterEquation("y = 2x"), 0);
    EXPECT_FALSE(redrawQueue.head()->flags & kDotsOnly);
}

TEST_F(Entering, AddedFamilyBlockReachesTheEditFieldAndTheList)
{
    ASSERT_EQ(enterEquation("y = a x^2"), 0);
    EXPECT_EQ(combobox.editText, "y = a x^2  {a: 1,3,1}");
    // The result is a position counted from 1. A match requires that the queued text and the edit
    // field are identical, including the added block.
    EXPECT_EQ(combobox.items, (std::vector<std::string>{"y = a x^2  {a: 1,3,1}"}));
    // Typed again as it now stands, the text is found in the queue.
    EXPECT_EQ(findAndPromote(combobox.editText), 1);
}

TEST_F(Entering, TheTextEndsAtANullCharacter)
{
    // The explicit length of 17 keeps the part behind the null character, which the constructor
    // would otherwise cut off before enterEquation saw it.
    ASSERT_EQ(enterEquation(std::string("y = x\0garbage = 1", 17)), 0);
    EXPECT_EQ(redrawQueue.head()->text, "y = x");
}

// No text is longer than a list line: what is saved reads back as one equation.
TEST_F(Entering, TheTextIsCutTo200BytesWhereACharacterEnds)
{
    ASSERT_EQ(enterEquation("y = x + " + std::string(235, '1')), 0);
    // The first 8 bytes leave room for 192 of the 235 digits.
    EXPECT_EQ(redrawQueue.head()->text, "y = x + " + std::string(192, '1'));
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\u00e9";
    ASSERT_EQ(enterEquation("y = x '" + accents), 0);
    // Each accented letter takes two bytes in UTF-8. After the 7 bytes in front, 193 remain, which
    // is 96 whole letters, so the text ends at 199 bytes instead of splitting a letter.
    EXPECT_EQ(redrawQueue.head()->text, "y = x '" + accents.substr(0, 192));
}

TEST_F(Entering, TwentySixEquationsKeepTheNewest25)
{
    for (int i = 1; i <= 26; ++i) ASSERT_EQ(enterEquation("y = x + " + std::to_string(i)), 0);
    EXPECT_EQ(redrawQueue.count(), 25);
    // The first equation has been pushed out, so the oldest one left is number 2, in the queue and
    // in the list alike.
    EXPECT_EQ(redrawQueue.entries.back()->text, "y = x + 2");
    EXPECT_EQ(combobox.items.size(), 25u);
    EXPECT_EQ(combobox.items.front(), "y = x + 26");
    EXPECT_EQ(combobox.items.back(), "y = x + 2");
}

}  // namespace
}  // namespace curvessa
