/*
 * Brackets a graphing with clipping and the control bar, and keeps a half-drawn plot visible while
 * the user pauses it. The shared graphingState carries both the phase and a repaint mark, which a
 * replay of the shared trace clears.
 */
#include "plot/graphing_session.h"

#include <string>

#include "grid/graph_area_clip.h"
#include "grid/number_format.h"
#include "platform/graphing_controls.h"
#include "platform/printout.h"
#include "platform/string_ids.h"
#include "platform/string_table.h"
#include "platform/user_interface.h"
#include "plot/trace.h"
#include "plot/trace_replay.h"
#include "settings/settings.h"

namespace curvessa {
void BeginGraphing()
{
    graphingState = kGraphingDrawing;
    if (!printing()) {
        GraphingControlsBegin();
        if (settings.pointTables) ClearPrintout();
    }
    ClipToGraphArea();
}

void EndGraphing()
{
    UnclipGraphArea();
    // The state is read here for an abort, so it must not become idle before this call.
    if (!printing()) GraphingControlsEnd(graphingState == kGraphingAbort);
    graphingState = kGraphingIdle;
}

void ShowPause(const Equation& equation, char firstLetter, double firstValue, char secondLetter,
               double secondValue)
{
    SetStatusText(coordFormat(loadString(kPauseText), {firstLetter, firstValue, secondLetter, secondValue}),
                  kWarningColour);
    while (WaitGraphMessages() & kGraphingPaused)
        if (graphingState & kRepainted) RedrawPartial(equation);
    // A repaint arriving with the message that ends the pause skips the loop body, so it is
    // handled here.
    if (graphingState & kRepainted) RedrawPartial(equation);

    const bool resumed = (graphingState & ~kRepainted) == kGraphingDrawing;
    SetStatusText((resumed ? "Graphing: " : "ABORTED: ") + equation.text, equation.color);
}

void RedrawPartial(const Equation& equation)
{
    ClipToGraphArea();
    replayTrace(sharedTrace, equation.flags, equation.color);
    // Only the repaint bit goes; a pause or abort stays set.
    graphingState &= static_cast<std::uint8_t>(~kRepainted);
}

}  // namespace curvessa
