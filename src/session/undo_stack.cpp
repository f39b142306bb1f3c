/*
 * Copies the redraw queue and grid range into snapshots, and puts one back by entering its texts
 * again. A caller takes a snapshot before and after a command and gives both to keepIfChanged;
 * take later hands back the newest for restoreSnapshot.
 */
#include "session/undo_stack.h"

#include "grid/grid_view.h"
#include "queue/enter_equation.h"
#include "queue/redraw_queue.h"
#include "platform/combobox_mirror.h"

namespace curvessa {
namespace {

int enterAgain(const QueueSnapshot& snapshot)
{
    int entered = 0;
    // Snapshots are newest first, and each equation entered becomes the head, so going backwards
    // gives the old order again.
    for (auto it = snapshot.entries.rbegin(); it != snapshot.entries.rend(); ++it) {
        // A text that is refused is left out, so the count returned can be below the number of
        // entries.
        if (enterEquation(it->text) != 0) continue;
        redrawQueue.head()->color = it->colour;
        ++entered;
    }
    return entered;
}

}  // namespace

QueueSnapshot takeSnapshot()
{
    QueueSnapshot s;
    for (const auto& equation : redrawQueue.entries) s.entries.push_back({equation->text, equation->color});
    s.left = gridView.left;
    s.right = gridView.right;
    s.bottom = gridView.bottom;
    s.top = gridView.top;
    return s;
}

int restoreSnapshot(const QueueSnapshot& snapshot)
{
    int entered = 0;
    // The labels and the printout stay; a queue that is as it was stays too,
    // with its traces.
    if (takeSnapshot().entries != snapshot.entries) {
        // The queue, its on-screen count and the combobox are emptied together, so that they agree
        // before the texts are entered.
        redrawQueue.entries.clear();
        redrawQueue.onScreenCount = 0;
        ComboboxResetContent();
        entered = enterAgain(snapshot);
    }
    gridView.left = snapshot.left;
    gridView.left = snapshot.left;
    gridView.right = snapshot.right;
    gridView.bottom = snapshot.bottom;
    gridView.top = snapshot.top;
    if (gridView.paperFlags & kLogPaper) updateLogScale();
    return entered;
}

void UndoStack::keepIfChanged(const QueueSnapshot& before, const QueueSnapshot& now)
{
    if (before == now) return;
    states_.push_back(before);
    // With 20 states kept, a 21st pushes out the first.
    if (states_.size() > kUndoDepth) states_.erase(states_.begin());
}

std::optional<QueueSnapshot> UndoStack::take()
{
    if (states_.empty()) return std::nullopt;
    QueueSnapshot s = std::move(states_.back());
    states_.pop_back();
    return s;
}

}  // namespace curvessa
