/*
 * Runs the queue commands a user can give, such as delete, clear, redraw and list, and checks
 * their effect on the queue and on what the user sees. Commands work on the shared redrawQueue,
 * and the recorders combobox, ui, window, surface and controls note what reaches the outside. The
 * queue is held newest first, so entry 0 is the equation entered last, and the combo box must show
 * the same order. The count of pumps tells whether a redraw evaluated equations again or replayed
 * their stored traces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../plot/plot_test_fixture.h"
#include "grid/labels.h"
#include "platform/pending_update.h"
#include "session/queue_commands.h"
#include "session/queue_screen.h"
#include "queue/queue_status.h"

namespace curvessa {
namespace {

// Gives the tests a graph area of 639 by 479 on top of the plot fixture, since redrawing needs
// somewhere to draw.
class QueueScreen : public PlotTest {
protected:
    QueueScreen() { setGraphArea(10, 10, 649, 489); }

    // The texts from front to back, which is newest first.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const auto& e : redrawQueue.entries) result.push_back(e->text);
        return result;
    }
};

// The combo box must follow the queue step for step. Of three equations "y = 2" sits at index 1 in
// both, hence "delete 1". Removing the last one left resets the box instead of deleting an item,
// and a text that is not queued must leave box and queue alone.
TEST_F(QueueScreen, DeletingTheSelectedEquation)
{
    struct Case {
        const char* what;
        std::vector<std::string> queued;  // entered in this order
        std::string selected;
        std::vector<std::string> left;
        std::string status;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"one of several", {"y = 1", "y = 2", "y = 3"}, "y = 2", {"y = 3", "y = 1"}, "Deleted: y = 2", {"delete 1"}},
        {"the only one", {"y = 1"}, "y = 1", {}, "Deleted: y = 1", {"reset"}},
        {"not queued", {"y = 1"}, "y = 9", {"y = 1"}, "Equation not found in queue; can't delete.", {}},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so queue and box are both emptied to start each from the
        // same state.
        resetRedrawQueue();
        combobox.items.clear();
        for (const std::string& text : c.queued) enter(text);
        // Entering has already written to the log and the status line; clearing them leaves just
        // what the deletion does.
        combobox.log.clear();
        ui.statusTexts.clear();
        deleteCommand(c.selected);
        EXPECT_EQ(texts(), c.left) << c.what;
        EXPECT_EQ(combobox.items, c.left) << c.what;
        EXPECT_EQ(combobox.log, c.log) << c.what;
        EXPECT_EQ(statusTexts(), std::vector<std::string>{c.status}) << c.what;
    }
}

// More than the queue goes: printed lines, labels and annotations belong to the document as well.
// The range-changed bit must be pending afterwards.
TEST_F(QueueScreen, DeleteAllEmptiesTheWholeDocument)
{
    enter("y = x");
    graphAllCommand();
    graphLabels.title = "Title";
    graphLabels.leftLabel = "left";
    addAnnotation(1, 1, "note");
    printout.lines = {"a line"};

    deleteAllEquationsCommand();
    EXPECT_EQ(redrawQueue.count(), 0);
    EXPECT_EQ(redrawQueue.onScreenCount, 0);
    EXPECT_TRUE(combobox.items.empty());
    EXPECT_TRUE(printout.lines.empty());
    EXPECT_TRUE(graphLabels.title.empty());
    EXPECT_TRUE(graphLabels.leftLabel.empty());
    EXPECT_TRUE(graphLabels.annotations.empty());
    EXPECT_TRUE(pendingUpdate & kRangeChanged);
    EXPECT_EQ(statusTexts().back(), "Redraw queue cleared.");
}

TEST_F(QueueScreen, ClearingTheScreenKeepsTracesForAReplay)
{
    enter("y = x");
    enter("y = x^2");
    graphAllCommand();
    EXPECT_EQ(redrawQueue.onScreenCount, 2);
    // Plotting pumps the controls while it evaluates, so an unchanged count after a redraw means
    // that the curves came from their traces.
    const long plotted = controls.pumps;
    // If plotting never pumped, the comparison below would hold without showing anything.
    ASSERT_GT(plotted, 0);

    clearScreenCommand();
    EXPECT_EQ(redrawQueue.onScreenCount, 0);
    EXPECT_EQ(controls.selectionsForgotten, 1);
    for (const auto& e : redrawQueue.entries) {
        EXPECT_FALSE(e->flags & kOnScreen);
        EXPECT_FALSE(e->trace.empty());
    }
    // Drops the lines of the first plot, so that any found later come from the replay.
    surface.lines.clear();
    redrawAllCommand();
    EXPECT_EQ(controls.pumps, plotted);  // nothing evaluated
    EXPECT_FALSE(surface.lines.empty());
    for (const auto& e : redrawQueue.entries) EXPECT_TRUE(e->flags & kOnScreen);
}

// The counterpart of clearing the screen alone: with the traces gone a redraw has to evaluate
// again, so the pump count must rise. The automatic redraw is posted as a command and not run on
// the spot, which is why the equation is still off screen right after the clearing.
TEST_F(QueueScreen, ClearingScreenAndTracesPlotsAgainAndPostsAutoRedraw)
{
    for (const bool autoRedraw : {true, false}) {
        resetRedrawQueue();
        window.postedCommands.clear();
        settings.autoRedraw = autoRedraw;
        enter("y = x");
        graphAllCommand();
        const long plotted = controls.pumps;

        clearScreenAndTraces();
        EXPECT_TRUE(redrawQueue.head()->trace.empty());
        EXPECT_FALSE(redrawQueue.head()->flags & kOnScreen);
        EXPECT_EQ(window.postedCommands, autoRedraw ? std::vector<int>{kAutoRedrawCommand} : std::vector<int>{});
        redrawAllCommand();
        EXPECT_GT(controls.pumps, plotted);
    }
}

TEST_F(QueueScreen, RedrawingTheNewest)
{
    // With nothing to draw, graphing must not even begin, and a count of 0 is treated the same
    // way.
    redrawAllCommand();  // an empty queue: nothing at all
    redrawNewest(0);
    EXPECT_EQ(controls.begins, 0);

    enter("y = 1");
    enter("y = 2");
    // Five is more than the two queued, so the count is cut to the queue's size. Both are drawn
    // within a single begin.
    settings.autoRedrawCount = 5;
    autoRedrawCommand();  // more than the queue holds: all of it
    EXPECT_EQ(controls.begins, 1);
    for (const auto& e : redrawQueue.entries) EXPECT_TRUE(e->flags & kOnScreen);

    settings.autoRedrawCount = 1;
    // Takes both equations off the screen again; otherwise the flags from the first redraw would
    // hide which one the second redraw drew.
    clearScreenAndTraces();
    autoRedrawCommand();
    EXPECT_TRUE(redrawQueue.entries[0]->flags & kOnScreen);
    EXPECT_FALSE(redrawQueue.entries[1]->flags & kOnScreen);
}

// Redrawing starts at the front, so the fifth pump falls within "y = 3". That equation counts as
// on screen although it is incomplete, while the two behind it are not started. The state must be
// back to idle, or the program would go on as if it were still graphing.
TEST_F(QueueScreen, AnAbortStopsRedrawingAndLeavesTheRestOffScreen)
{
    enter("y = 1");
    enter("y = 2");
    enter("y = 3");
    ScriptedGraphingControls script;
    script.at(5, ScriptedAction::Abort);
    // Puts the script in place of the fixture's controls until the end of the test. It is declared
    // after the script so that it goes first and never refers to a script already destroyed.
    ScopedGraphingControls scope{script};
    redrawAllCommand();
    EXPECT_EQ(script.pumps, 5);
    EXPECT_EQ(script.endings, std::vector<bool>{true});
    // Nothing else was on screen, so the aborted one stays in front.
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = 3", "y = 2", "y = 1"}));
    EXPECT_TRUE(redrawQueue.entries[0]->flags & kOnScreen);
    EXPECT_FALSE(redrawQueue.entries[1]->flags & kOnScreen);
    EXPECT_FALSE(redrawQueue.entries[2]->flags & kOnScreen);
    EXPECT_EQ(graphingState, kGraphingIdle);
}

TEST_F(QueueScreen, AFailedPlotLeavesTheQueueAndTheNextIsStillDrawn)
{
    enter("y = 1");
    Equation& bad = enter("y = x");
    // Swaps the parsed expression for x + w while the text stays "y = x". No value is given to w
    // here, so the plot fails after the equation has been accepted. The reference must not be used
    // once the redraw has taken the equation out of the queue.
    bad.mainExpr = makeNode(variableNode('x'), variableNode('w'), '+');
    enter("y = 3");
    redrawAllCommand();
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = 3", "y = 1"}));
    EXPECT_EQ(combobox.items, (std::vector<std::string>{"y = 3", "y = 1"}));
    for (const auto& e : redrawQueue.entries) EXPECT_TRUE(e->flags & kOnScreen);
    // The failed equation must not be counted: two remain and both are on screen.
    EXPECT_EQ(redrawQueue.onScreenCount, 2);
}

// Only the front entry is drawn, and the status line names it in the equation's own colour.
TEST_F(QueueScreen, LastGraphRedrawsTheNewestOnly)
{
    lastGraphCommand();  // empty: nothing
    EXPECT_EQ(controls.begins, 0);
    enter("y = 1");
    enter("y = 2");
    lastGraphCommand();
    EXPECT_TRUE(redrawQueue.entries[0]->flags & kOnScreen);
    EXPECT_FALSE(redrawQueue.entries[1]->flags & kOnScreen);
    EXPECT_EQ(statusTexts().back(), "ON SCREEN: y = 2");
    EXPECT_EQ(ui.statusTexts.back().colourIndex, redrawQueue.head()->color);
}

// The flag is copied from the option into each queued equation, so changing the option has no
// effect on the equations until syncDotsFlag runs. Relations never take it on.
TEST_F(QueueScreen, TheDotsFlagFollowsTheOptionExceptForRelations)
{
    Equation& curve = enter("y = x");
    Equation& relation = enter("y < x");
    settings.drawingFlags |= kDrawDots;
    syncDotsFlag();
    EXPECT_TRUE(curve.flags & kDotsOnly);
    EXPECT_FALSE(relation.flags & kDotsOnly);
    settings.drawingFlags &= static_cast<std::uint8_t>(~kDrawDots);
    syncDotsFlag();
    EXPECT_FALSE(curve.flags & kDotsOnly);
}

// Numbers count the equations listed, not their places in the queue, so the third entry gets
// number 2. The long text has 74 characters and a line holds 70 after the five-character number,
// so it takes two lines, the second indented by five to stand under the first.
TEST_F(QueueScreen, TheListingNumbersTheEquationsOnScreen)
{
    enter("y = 1");
    enter("y = 2");
    const std::string longText = "y = x + x^2 + x^3 + x^4 + x^5 + x^6 + x^7 + x^8 + x^9 + x^10 + x^11 + x^12";
    enter(longText);
    redrawQueue.entries[0]->flags |= kOnScreen;
    redrawQueue.entries[2]->flags |= kOnScreen;
    const std::vector<std::string> lines = listOnScreen();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("  1. y = x + x^2")) << lines[0];
    EXPECT_LE(lines[0].size(), 5u + 70u);
    EXPECT_TRUE(lines[1].starts_with("     ")) << lines[1];
    EXPECT_EQ(lines[2], "  2. y = 1");
}

// An index outside the queue, below or above, writes an empty status, so no text about another
// equation stays on show.
TEST_F(QueueScreen, QueueStatusShowsWhereAnEquationIs)
{
    enter("y = 1");
    showQueueStatus(0);
    showQueueStatus(-1);
    showQueueStatus(5);
    EXPECT_EQ(statusTexts(), (std::vector<std::string>{"OFF SCREEN: y = 1", "", ""}));
}

}  // namespace
}  // namespace curvessa
