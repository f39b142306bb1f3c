/*
 * Carries out the queue and screen commands by passing them to the redraw queue's functions, with
 * the queue's current count as the limit for redrawing.
 */
#include "store/queue_commands.h"

#include <algorithm>

#include "platform/graphing_controls.h"
#include "plot/graphing_session.h"
#include "store/queue_screen.h"
#include "store/redraw_queue.h"
#include "store/settings.h"

namespace curvessa {

void lastGraphCommand()
{
    Equation* newest = redrawQueue.head();
    // An empty queue returns before BeginGraphing, so each begin is matched by an end.
    if (!newest) return;
    BeginGraphing();
    graphQueued(*newest);
    EndGraphing();
}

void redrawAllCommand() { redrawNewest(redrawQueue.count()); }

void deleteCommand(const std::string& editText) { deleteSelected(editText); }

void deleteAllEquationsCommand() { deleteAllCommand(); }

void clearScreenCommand() { clearScreen(); }

// With autoRedrawCount at 5 and 3 equations queued, 3 are redrawn.
void autoRedrawCommand() { redrawNewest(std::min<int>(settings.autoRedrawCount, redrawQueue.count())); }

void graphAllCommand()
{
    RepaintMainWindow();
    redrawNewest(redrawQueue.count());
}

}  // namespace curvessa
