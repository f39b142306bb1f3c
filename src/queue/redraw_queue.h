#pragma once
// The redraw queue: every equation that compiled, newest first, at most 25.
// The control bar's combobox lists the same texts in the same order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "expr/equation.h"

namespace curvessa {

inline constexpr std::size_t kQueueCapacity = 25;

struct RedrawQueue {
    // Newest first; the queue owns its equations. Entry i is combobox item i.
    std::vector<std::unique_ptr<Equation>> entries;
    // Graphs drawn on the current screen since it was last cleared; never above count().
    std::uint8_t onScreenCount = 0;

    Equation* head() const { return entries.empty() ? nullptr : entries.front().get(); }
    int count() const { return static_cast<int>(entries.size()); }
    // The position from the newest (0 based), or -1 when the equation is not queued.
    int indexOf(const Equation* equation) const;
};

// The queue: the program document's (session/document.h).
extern RedrawQueue& redrawQueue;

// Empties the queue without touching the combobox, as at a fresh start.
void resetRedrawQueue();

// Puts a new equation in front and its text at the top of the combobox; with
// 25 already queued the oldest leaves the queue and the combobox.
void addEquation(std::unique_ptr<Equation> equation);

// Moves the equation whose text is exactly the given one to the front and
// returns its 1-based position before the move; 0 when there is none. The
// combobox is left to the caller.
int findAndPromote(std::string_view text);

// Takes the equation out of the queue and hands it to the caller; null when
// it is not queued. The combobox is left to the caller.
std::unique_ptr<Equation> unlinkEquation(Equation* equation);

// Moves the equation behind the oldest one.
void moveToOldest(Equation* equation);

// The letters of the newest equation, for labels and tables; those of a
// rectangular equation when the queue is empty.
char dependentLetter();
char independentLetter();

// The operations that concern the screen (demote after an abort, drop after
// a failure, the on-screen count and status, clearing, redrawing) come with
// the graph dispatcher.

}  // namespace curvessa
