#pragma once
// Printing one page: the banner, the graph block and the listing of the
// equations on screen, in super draft, draft or proof quality, on a page the
// window system provides. Whatever happens, the screen's fonts, graph area,
// aspect, flags and traces are as they were afterwards.

#include <memory>
#include <string>

#include "grid/plot_surface.h"
#include "session/print_layout.h"

namespace curvessa {

// The printer as the print job sees it. Coordinates are printer pixels.
class PageDevice {
public:
    virtual ~PageDevice() = default;
    // Whether there is a printer to print on at all.
    virtual bool ready() const { return true; }
    virtual PageMetrics metrics() const = 0;
    // Begins the document under its name; false when the job cannot start.
    virtual bool startDocument(const std::string& name) = 0;
    // After a start or an end that failed: what went wrong and what to do,
    // for the warning box; empty for the message of the result code.
    virtual std::string failureText() const { return {}; }
    // A white bitmap for the block or a strip; null when there is no memory
    // for one so large.
    virtual std::unique_ptr<PlotSurface> makeBitmap(int width, int height) = 0;
    // The top rows of a bitmap from makeBitmap onto the page rectangle,
    // scaled to fill it, in black and white when monochrome; false when the
    // page does not take it.
    virtual bool copyBitmap(PlotSurface& bitmap, int rows, SurfaceRect target, bool monochrome) = 0;
    // One line of text in the page's own font, its cell's top-left corner at (x, y).
    virtual void drawText(int x, int y, const std::string& text) = 0;
    // Ends the page and the document: kPrintDone or a failure code.
    virtual int endDocument() = 0;
    // Throws away a document begun but not ended, so that nothing of it is
    // printed and the device can print again; nothing when none was begun.
    virtual void abortDocument() = 0;
};

// The window's side of a print.
class PrintWindow {
public:
    virtual ~PrintWindow() = default;
    // The abort dialog shows the list name; the main window and the control
    // bar are disabled.
    virtual void printingStarts(const std::string& listName) = 0;
    // The windows enabled again and the abort dialog gone.
    virtual void printingEnds() = 0;
    // Lets waiting messages through, the abort dialog's among them.
    virtual void pumpMessages() = 0;
};

// What any command of the abort dialog does: the print stops, "Printing
// aborted." on the status line, and a proof's recomputation stops too.
void cancelPrinting();

// What an interrupt of the batch mode does: a proof's recomputation stops,
// no more strips are drawn, and the page is ended with what it holds.
void finishPrintingEarly();

// Prints with the Print Graphs dialog's result (kPrintSuperDraft,
// kPrintDraft or kPrintProof, plus kPrintWideLines and kPrintScreenColours),
// shows what the result calls for once the abort dialog is gone, and
// returns the result code. The graph block is black on white in the drafts
// and on white paper in a proof unless the screen's colours are asked for;
// a proof's lines, dots and hatches are as thick on paper as on screen.
int printGraphs(int qualityBits, PageDevice& device, PrintWindow& window);

}  // namespace curvessa
