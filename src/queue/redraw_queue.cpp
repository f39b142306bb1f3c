/*
 * Holds the order and ownership of the queued equations, newest at index 0. Equations are found by
 * address, or by text in findAndPromote, and move by handing over their unique_ptr, so pointers to
 * them stay good while they change places. Only addEquation updates the combobox here; callers of
 * the other functions do that themselves.
 */
#include "queue/redraw_queue.h"

#include "platform/combobox_mirror.h"

namespace curvessa {

int RedrawQueue::indexOf(const Equation* equation) const
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].get() == equation) return static_cast<int>(i);
    return -1;
}

void resetRedrawQueue()
{
    redrawQueue = RedrawQueue{};
}

void addEquation(std::unique_ptr<Equation> equation)
{
    if (!equation) return;
    ComboboxInsertString(0, equation->text);
    // The combobox already has the new text, so with 25 queued its oldest item is now at index 25,
    // while the queue shrinks to 24 to make room.
    if (redrawQueue.entries.size() >= kQueueCapacity) {
        ComboboxDeleteString(static_cast<int>(kQueueCapacity));
        redrawQueue.entries.resize(kQueueCapacity - 1);
    }
    redrawQueue.entries.insert(redrawQueue.entries.begin(), std::move(equation));
}

int findAndPromote(std::string_view text)
{
    auto& entries = redrawQueue.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->text != text) continue;
        std::unique_ptr<Equation> found = std::move(entries[i]);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        entries.insert(entries.begin(), std::move(found));
        // Counting from 1 keeps 0 free for "not found": a match at i = 2 returns 3.
        return static_cast<int>(i) + 1;
    }
    return 0;
}

std::unique_ptr<Equation> unlinkEquation(Equation* equation)
{
    const int index = redrawQueue.indexOf(equation);
    if (index < 0) return nullptr;
    std::unique_ptr<Equation> taken = std::move(redrawQueue.entries[index]);
    redrawQueue.entries.erase(redrawQueue.entries.begin() + index);
    return taken;
}

void moveToOldest(Equation* equation)
{
    const int index = redrawQueue.indexOf(equation);
    // Without the first test an unqueued equation would put a null entry in the queue.
    if (index < 0 || index == redrawQueue.count() - 1) return;
    redrawQueue.entries.push_back(unlinkEquation(equation));
}

char dependentLetter()
{
    const Equation* newest = redrawQueue.head();
    return newest ? dependentLetter(*newest) : 'y';
}

char independentLetter()
{
    const Equation* newest = redrawQueue.head();
    return newest ? independentLetter(*newest) : 'x';
}

}  // namespace curvessa
