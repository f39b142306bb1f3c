// Edit > Undo below the window: the snapshots of the queue and the range,
// their return, and the stack that keeps them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../plot/plot_test_fixture.h"
#include "grid/labels.h"
#include "session/queue_screen.h"
#include "session/undo_stack.h"

namespace curvessa {
namespace {

// Each test starts with the same graph area, spanning 639 and 479 units (649 - 10 and 489 - 10),
// so the range does not depend on a window.
class UndoTest : public PlotTest {
protected:
    UndoTest() { setGraphArea(10, 10, 649, 489); }

    // Copies the texts in queue order, head first. The copies stay valid after the queue's
    // equations are deleted.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const auto& e : redrawQueue.entries) result.push_back(e->text);
        return result;
    }
};

TEST_F(UndoTest, ARestoredSnapshotBringsBackTheQueueItsColoursAndTheRange)
{
    enter("y = x");
    enter("y = x^2");
    enter("r = 2 {0, 2pi}");
    const std::vector<std::string> queued = texts();
    const std::vector<std::string> listed = combobox.items;
    // Colours are copied by value because deleteAllCommand() removes the equations they are read
    // from.
    std::vector<signed char> colours;
    for (const auto& e : redrawQueue.entries) colours.push_back(e->color);
    const QueueSnapshot before = takeSnapshot();

    deleteAllCommand();
    // The range is changed as well as the queue, so the restore has to bring back both halves of
    // the snapshot.
    gridView.left = -1;
    gridView.right = 1;
    EXPECT_NE(takeSnapshot(), before);

    // The result counts the equations of the restored queue, here the three entered above.
    EXPECT_EQ(restoreSnapshot(before), 3);
    EXPECT_EQ(texts(), queued);
    EXPECT_EQ(combobox.items, listed);
    for (std::size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(redrawQueue.entries[i]->color, colours[i]) << i;
    EXPECT_EQ(gridView.left, before.left);
    EXPECT_EQ(gridView.right, before.right);
    EXPECT_EQ(takeSnapshot(), before);
}

TEST_F(UndoTest, AQueueAsItWasKeepsItsEquationsAndTheLabels)
{
    enter("y = x");
    graphLabels.title = "Kept";
    // The address is kept, not the text: a queue rebuilt from the snapshot could have equal texts
    // but would hold other objects.
    const Equation* kept = redrawQueue.head();
    QueueSnapshot before = takeSnapshot();
    gridView.left = -2;  // a zoom: only the range changed
    restoreSnapshot(before);
    EXPECT_EQ(redrawQueue.head(), kept);
    EXPECT_EQ(graphLabels.title, "Kept");
    EXPECT_EQ(gridView.left, before.left);
}

TEST(UndoStack, KeepsOnlyChangesNewestFirstUpToItsDepth)
{
    UndoStack stack;
    QueueSnapshot a;
    a.left = 1;
    stack.keepIfChanged(a, a);  // nothing changed: nothing to undo
    EXPECT_TRUE(stack.empty());
    // Taking from an empty stack gives an empty optional.
    EXPECT_FALSE(stack.take());

    // Each round numbers its snapshot through left and makes after differ by one entry, so every
    // pair counts as a change. The values run from 0 to kUndoDepth + 4, five more than the stack
    // holds.
    for (int i = 0; i < int(UndoStack::kUndoDepth) + 5; ++i) {
        QueueSnapshot before;
        before.left = i;
        QueueSnapshot after = before;
        after.entries.push_back({"y = x", 6});
        stack.keepIfChanged(before, after);
    }
    EXPECT_EQ(stack.size(), UndoStack::kUndoDepth);
    EXPECT_EQ(stack.take()->left, UndoStack::kUndoDepth + 4);  // the newest first
    // Each take() removes what it returns, so the loop ends on an empty stack and the last value
    // assigned is the oldest one kept.
    double oldest = 0;
    while (std::optional<QueueSnapshot> s = stack.take()) oldest = s->left;
    EXPECT_EQ(oldest, 5);  // the first five went beyond the depth
}

}  // namespace
}  // namespace curvessa
