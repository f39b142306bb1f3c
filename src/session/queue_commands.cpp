/*
 * Gives the shell plain functions to call for its queue commands. Apart from lastGraphCommand,
 * which brackets its single plot itself, they hand the work to the queue's screen operations, and
 * the redraws differ only in how many equations they ask for.
 */
#include "session/queue_commands.h"

#include <algorithm>

#include "platform/graphing_controls.h"
#include "plot/graphing_session.h"
#include "session/queue_screen.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {

void lastGraphCommand()
{
    Equation* newest = redrawQueue.head();
    // Leaving here keeps BeginGraphing and EndGraphing paired.
    if (!newest) return;
    BeginGraphing();
    graphQueued(*newest);
    EndGraphing();
}

void redrawAllCommand() { redrawNewest(redrawQueue.count()); }

void deleteCommand(const std::string& editText) { deleteSelected(editText); }

void deleteAllEquationsCommand() { deleteAllCommand(); }

void clearScreenCommand() { clearScreen(); }

void autoRedrawCommand() { redrawNewest(std::min<int>(settings.autoRedrawCount, redrawQueue.count())); }

void graphAllCommand()
{
    RepaintMainWindow();
    redrawNewest(redrawQueue.count());
}

}  // namespace curvessa
