#include "platform/scripted_graphing_controls.h"

namespace curvessa {

ScriptedGraphingControls& ScriptedGraphingControls::at(long pumpCall, ScriptedAction action)
{
    steps_.push_back({pumpCall, action});
    return *this;
}

void ScriptedGraphingControls::pumpMessage()
{
    ++pumps;
    for (const Step& step : steps_) {
        if (step.pumpCall != pumps) continue;
        const std::uint8_t repainted = graphingState & kRepainted;
        const std::uint8_t state = graphingState & ~kRepainted;
        // Pause only while drawing and restart only while paused, as the
        // bar's buttons; an abort may also come straight from drawing, as
        // closing the window does.
        switch (step.action) {
        case ScriptedAction::Pause:
            if (state == kGraphingDrawing) graphingState = kGraphingPaused | repainted;
            break;
        case ScriptedAction::Restart:
            if (state == kGraphingPaused) graphingState = kGraphingDrawing | repainted;
            break;
        case ScriptedAction::Abort:
            if (state == kGraphingDrawing || state == kGraphingPaused) graphingState = kGraphingAbort;
            break;
        case ScriptedAction::Repaint:
            if (state == kGraphingDrawing || state == kGraphingPaused) graphingState |= kRepainted;
            break;
        }
    }
}

}  // namespace curvessa
