#pragma once
// Edit > Undo: what the redraw queue and the grid range were before a
// command changed them (Clear All, Delete, a list loaded, New, a zoom or a
// new range), kept as the equations' texts and colours and the four edges,
// and put back by entering the texts again.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace curvessa {

struct QueueSnapshot {
    struct Entry {
        std::string text;
        signed char colour = 0;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;  // newest first, as the queue holds them
    double left = 0, right = 0, bottom = 0, top = 0;
    bool operator==(const QueueSnapshot&) const = default;
};

// The queue and the range as they are now.
QueueSnapshot takeSnapshot();
// The queue emptied and the snapshot's equations entered again, oldest
// first, each with its colour; the range set to its edges. Nothing is
// drawn: the caller redraws. Returns how many equations were entered.
int restoreSnapshot(const QueueSnapshot& snapshot);

// The states to go back to, newest last, at most kUndoDepth of them.
class UndoStack {
public:
    static constexpr std::size_t kUndoDepth = 20;

    // Keeps before when it differs from now; the oldest kept goes beyond the depth.
    void keepIfChanged(const QueueSnapshot& before, const QueueSnapshot& now);
    std::optional<QueueSnapshot> take();
    bool empty() const { return states_.empty(); }
    std::size_t size() const { return states_.size(); }

private:
    std::vector<QueueSnapshot> states_;
};

}  // namespace curvessa
