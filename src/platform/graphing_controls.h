#pragma once
// The graphing state and what graphing does to the control bar: the bar
// brackets every graph with beginGraphing and endGraphing, and the plotters
// let waiting messages through once per sample, which is how the user's
// Pause, restart and ABORT reach them. The shell installs the window
// system's implementation; the batch mode keeps the default, which has no
// window and no messages; tests install a scripted one.

#include <cstdint>
#include "platform/scoped_install.h"

namespace curvessa {

// graphingState: one of the values, plus kRepainted when the main window was
// repainted while a graph was drawn or paused.
inline constexpr std::uint8_t kGraphingIdle = 0;
inline constexpr std::uint8_t kGraphingDrawing = 1;
inline constexpr std::uint8_t kGraphingPaused = 2;
inline constexpr std::uint8_t kGraphingAbort = 4;
inline constexpr std::uint8_t kRepainted = 0x08;

extern std::uint8_t graphingState;

void resetGraphingState();

class GraphingControls {
public:
    virtual ~GraphingControls() = default;
    // The bar while a graph is drawn: Pause enabled and default, the
    // combobox and the other buttons disabled, the selection rectangle removed.
    virtual void beginGraphing() = 0;
    // The bar idle again; a graph that finished while the focus was elsewhere
    // beeps, an aborted one does not.
    virtual void endGraphing(bool aborted) = 0;
    // Handles at most one waiting message; handlers may change graphingState.
    virtual void pumpMessage() = 0;
    // Waits until a message arrives and handles it: the pump of a paused
    // graph, which then takes no processor time while nothing happens.
    virtual void waitMessage() { pumpMessage(); }
    // Forgets the range-selection rectangle without touching the screen.
    virtual void forgetSelection() = 0;
    // Invalidates the whole main window and repaints it at once.
    virtual void repaintWindow() = 0;
    // Whether a picture drawn again from the traces (a copy, an export, a
    // printed strip) is to stop where it is: the batch mode's interrupt.
    virtual bool drawingCutShort() { return false; }
};

// Installs the implementation (not owned); null puts back the default.
void installGraphingControls(GraphingControls* controls);
// The implementation installed now, for one that stands in for a while.
GraphingControls& installedGraphingControls();

// The control-bar halves of BeginGraphing and EndGraphing.
void GraphingControlsBegin();
void GraphingControlsEnd(bool aborted);
// Lets one waiting message through and returns graphingState.
std::uint8_t PumpGraphMessages();
// Waits for a message, lets it through and returns graphingState.
std::uint8_t WaitGraphMessages();
void ForgetSelection();
void RepaintMainWindow();
bool DrawingCutShort();

using ScopedGraphingControls = ScopedInstall<GraphingControls, installGraphingControls>;

}  // namespace curvessa
