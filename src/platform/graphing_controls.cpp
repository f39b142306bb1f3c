/*
 * Passes graphing calls on to one installed implementation, or to a built-in one that does
 * nothing, so the pointer is never null. The state byte is shared: message handlers may change it
 * during a pump, and the pump functions return what it holds afterwards.
 */
#include "platform/graphing_controls.h"

namespace curvessa {

std::uint8_t graphingState = kGraphingIdle;

void resetGraphingState() { graphingState = kGraphingIdle; }

namespace {

// No window: nothing to enable, no message ever waits.
class NoControls final : public GraphingControls {
public:
    void beginGraphing() override {}
    void endGraphing(bool) override {}
    void pumpMessage() override {}
    void forgetSelection() override {}
    void repaintWindow() override {}
};

NoControls noControls;
GraphingControls* installed = &noControls;

}  // namespace

void installGraphingControls(GraphingControls* controls)
{
    installed = controls ? controls : &noControls;
}

GraphingControls& installedGraphingControls() { return *installed; }

void GraphingControlsBegin() { installed->beginGraphing(); }
void GraphingControlsEnd(bool aborted) { installed->endGraphing(aborted); }

std::uint8_t PumpGraphMessages()
{
    installed->pumpMessage();
    // Read after the call, as the handler may just have changed it; a repaint while paused gives 2
    // | 0x08 = 0x0A, not plain kGraphingPaused.
    return graphingState;
}

std::uint8_t WaitGraphMessages()
{
    // With the default implementation this returns at once, since its wait is the empty pump.
    installed->waitMessage();
    return graphingState;
}

void ForgetSelection() { installed->forgetSelection(); }
void RepaintMainWindow() { installed->repaintWindow(); }
bool DrawingCutShort() { return installed->drawingCutShort(); }

}  // namespace curvessa
