#include "session/print_job.h"

#include <cmath>
#include <vector>

#include "grid/colour_table.h"
#include "grid/drawing_context.h"
#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/graphing_controls.h"
#include "platform/main_window_hooks.h"
#include "platform/string_ids.h"
#include "platform/user_interface.h"
#include "plot/graph_dispatcher.h"
#include "plot/graphing_session.h"
#include "plot/redraw_from_traces.h"
#include "plot/relation_shading.h"
#include "plot/trace.h"
#include "plot/trace_memory.h"
#include "plot/untraced_graphs.h"
#include "queue/redraw_queue.h"
#include "session/list_file.h"
#include "settings/settings.h"

namespace curvessa {

namespace {

constexpr int kProofUnitSpacing = 55;
// The pixels of one strip of a proof at most, however large the page: an A4
// page at 600 dots per inch is drawn in some ten strips, never whole.
constexpr long kLargestStripPixels = 2L << 20;

// A proof is graphing at the printer's resolution: Cancel stops that too.
bool recomputing = false;
// Set by finishPrintingEarly: no more strips are drawn.
bool printCutShort = false;

// What a print changes of the document's screen setup, put back when the
// print ends however it ends. The surface, trace origin and band are the
// print's own drawing context.
class ScreenStateKeeper {
public:
    ScreenStateKeeper()
        : labelFlags_(settings.labelFlags),
          drawingFlags_(settings.drawingFlags),
          grid_(gridView),
          paper_(graphPaper),
          labelLineHeight_(graphLabels.labelLineHeight),
          labelCharWidth_(graphLabels.labelCharWidth),
          colours_(colourTable)
    {
    }
    ~ScreenStateKeeper()
    {
        settings.labelFlags = labelFlags_;
        settings.drawingFlags = drawingFlags_;
        gridView = grid_;
        graphPaper = paper_;
        graphLabels.labelLineHeight = labelLineHeight_;
        graphLabels.labelCharWidth = labelCharWidth_;
        colourTable = colours_;
    }
    ScreenStateKeeper(const ScreenStateKeeper&) = delete;
    ScreenStateKeeper& operator=(const ScreenStateKeeper&) = delete;

private:
    std::uint8_t labelFlags_;
    std::uint8_t drawingFlags_;
    GridView grid_;
    GraphPaperState paper_;
    std::int8_t labelLineHeight_;
    std::int8_t labelCharWidth_;
    ColourTable colours_;
};

// The screen traces of the equations on screen, kept aside while a proof
// graphs them again in page pixels, and given back after. A trace given up
// for memory meanwhile leaves its equation off screen.
class SetAsideScreenTraces {
public:
    SetAsideScreenTraces()
    {
        setAsideTraces.clear();
        for (const auto& equation : redrawQueue.entries) {
            if (!(equation->flags & kOnScreen)) continue;
            owners_.push_back({equation.get(), !equation->trace.empty(), equation->traceDropped});
            setAsideTraces.push_back(std::move(equation->trace));
            equation->trace.clear();
        }
    }
    ~SetAsideScreenTraces()
    {
        for (std::size_t i = 0; i < owners_.size(); ++i) {
            Equation* equation = owners_[i].equation;
            if (redrawQueue.indexOf(equation) < 0) continue;
            equation->trace = std::move(setAsideTraces[i]);
            equation->traceDropped = owners_[i].traceDropped;
            if (owners_[i].hadTrace && equation->trace.empty())
                equation->flags &= static_cast<std::uint8_t>(~kOnScreen);
        }
        setAsideTraces.clear();
    }
    SetAsideScreenTraces(const SetAsideScreenTraces&) = delete;
    SetAsideScreenTraces& operator=(const SetAsideScreenTraces&) = delete;

private:
    struct Owner {
        Equation* equation;
        bool hadTrace;
        bool traceDropped;
    };
    std::vector<Owner> owners_;
};

double screenAspect() { return gridView.deviceAspect > 0.0 ? gridView.deviceAspect : 1.0; }

// A job that does not start is said so once the abort dialog is gone.
int startDocument(PageDevice& device, const std::string& listName)
{
    if (!device.startDocument(documentName(listName))) {
        drawingContext().aborted = true;
        return kPrintNotStarted;
    }
    ShowStatusString(kPrintSendingText);
    return kPrintDone;
}

void drawPageText(PageDevice& device, int lineHeight, int blockEnd)
{
    const PageLine header = headerLine(lineHeight);
    device.drawText(header.x, header.y, header.text);
    for (const PageLine& line : listingLines(blockEnd, lineHeight)) device.drawText(line.x, line.y, line.text);
}

// The screen's block, black on white unless the screen's colours are
// asked for: the graph area moved into its margins, the paper, and every
// graph on screen from its trace.
void drawScreenBlock(PlotSurface& bitmap, const BlockSize& block, bool screenColours)
{
    const GridView screen = gridView;
    const BlockMargins m = blockMargins();
    ScopedSurface scoped(bitmap);
    if (!screenColours) settings.drawingFlags |= kMonochrome;
    bitmap.whitenRect({0, 0, block.width, block.height + 5});
    const int left = m.left + 2;
    const int top = m.title + 2;
    setGraphArea(left, top, left + (screen.areaRight - screen.areaLeft), top + (screen.areaBottom - screen.areaTop));
    drawGraphPaper();
    drawingContext().traceOrigin = {static_cast<std::int16_t>(screen.areaLeft - left),
                                    static_cast<std::int16_t>(screen.areaTop - top)};
    shadeRelation(nullptr);
    redrawFromTraces();
    drawingContext().traceOrigin = {};
    plotUntracedGraphs();
}

// Super draft keeps the screen's size, a screen pixel as large on paper as
// on screen, unless the page is too small; draft scales the block to the
// page width.
int printDraft(bool superDraft, bool screenColours, PageDevice& device, PrintWindow& window,
               const std::string& listName)
{
    if (const int code = startDocument(device, listName); code != kPrintDone) return code;
    const PageMetrics page = device.metrics();
    const int h = page.lineHeight;
    const BlockSize block = graphBlockSize();
    const int screenWidthOnPage = std::min(page.width, block.width * screenPixelOnPage(page.dpiX));
    const PageScale scale =
        superDraft ? pageMapping(block.width, block.height + 105, screenWidthOnPage, page.height, screenAspect())
                   : pageMapping(block.width, block.height + 55, page.width, page.height, screenAspect());
    std::unique_ptr<PlotSurface> bitmap = device.makeBitmap(block.width, block.height + 5);
    if (!bitmap) return kPrintOutOfMemory;
    drawScreenBlock(*bitmap, block, screenColours);
    const int blockEnd = 2 * h + static_cast<int>(std::lround((block.height + 5) * scale.y));
    const SurfaceRect target{0, 2 * h, static_cast<int>(std::lround(block.width * scale.x)), blockEnd};
    if (!device.copyBitmap(*bitmap, block.height + 5, target, !screenColours)) return kPrintCopyFailed;
    drawPageText(device, h, blockEnd);
    window.pumpMessages();
    return drawingContext().aborted ? kPrintAppAbort : kPrintDone;
}

// The page's fonts, measured on a bitmap of the printer's kind.
bool usePageFonts(PageDevice& device, const PageMetrics& page)
{
    const int height = page.dpiY * 13 / 100;
    graphPaper.fixedFont = {FontFace::Fixed, height, page.dpiX * 8 / 100};
    graphPaper.symbolFont = {FontFace::Symbol, height, page.dpiX * 7 / 100};
    graphPaper.axisFontHeight = 0;  // measured again as the first legends are drawn
    graphPaper.unitSpacing = kProofUnitSpacing;
    std::unique_ptr<PlotSurface> probe = device.makeBitmap(1, 1);
    if (!probe) return false;
    ScopedSurface scoped(*probe);
    measureLabelFont();
    return true;
}

// Every equation on screen graphed again on a surface that keeps nothing,
// which leaves their traces in page pixels. None leaves the queue: a print
// changes no list.
void recomputeGraphs()
{
    std::vector<Equation*> queued;
    for (const auto& equation : redrawQueue.entries) queued.push_back(equation.get());
    setCurrentSurface(nullptr);
    recomputing = true;
    BeginGraphing();
    for (Equation* equation : queued) {
        if (redrawQueue.indexOf(equation) < 0) continue;
        (void)graphEquation(*equation);
        if ((graphingState & ~kRepainted) == kGraphingAbort) break;
    }
    EndGraphing();
    recomputing = false;
}

// One strip of the block: the graph area moved up so that the strip's rows
// fall into the bitmap, and everything drawn again there with lines of the
// given weight.
void drawStrip(PlotSurface& bitmap, const ProofArea& area, int firstRow, int rows, int lineWeight)
{
    ScopedSurface scoped(bitmap);
    bitmap.setLineWeight(lineWeight);
    setGraphArea(area.left, area.top - firstRow, area.right, area.bottom - firstRow);
    drawingContext().traceOrigin = {0, static_cast<std::int16_t>(firstRow)};
    drawingContext().printBand = {0, rows - 1};
    bitmap.whitenRect({0, 0, bitmap.width(), bitmap.height()});
    bitmap.setBrushOrigin({0, -firstRow});
    shadeRelation(nullptr);
    drawGraphPaper();
    redrawFromTraces();
    drawingContext().traceOrigin = {};  // the area itself is moved for the strip
    plotUntracedGraphs();
    setGraphArea(area.left, area.top, area.right, area.bottom);
}

int printProof(bool screenColours, PageDevice& device, PrintWindow& window, const std::string& listName)
{
    const PageMetrics page = device.metrics();
    const int h = page.lineHeight;
    if (!usePageFonts(device, page)) return kPrintOutOfMemory;
    SetAsideScreenTraces screenTraces;
    const ProofArea area =
        proofGraphArea(page, page.height - 2 * h, graphLabels.labelLineHeight, graphLabels.labelCharWidth);
    setGraphArea(area.left, area.top, area.right, area.bottom);
    gridView.deviceAspect = area.deviceAspect;
    gridView.squareRatio = area.squareRatio;
    // Paper is white: a printer of black on white prints in black, any
    // other the white paper's colours, unless the screen's are asked for.
    if (page.colours == 2) {
        settings.drawingFlags |= kMonochrome;
    } else if (!screenColours) {
        setColourScheme(kWhiteScheme);
        reloadColourTable();
    }
    settings.drawingFlags |= kPrinting;
    recomputeGraphs();
    if (drawingContext().aborted) return kPrintAppAbort;

    if (const int code = startDocument(device, listName); code != kPrintDone) return code;
    const BlockSize block = proofBlockSize(area);
    drawPageText(device, h, 2 * h + block.height);
    std::unique_ptr<PlotSurface> bitmap;
    const int stripRows = chooseStripRows(block.height, [&](int rows) {
        if (static_cast<long>(block.width) * rows > kLargestStripPixels) return false;
        bitmap = device.makeBitmap(block.width, rows);
        return bitmap != nullptr;
    });
    if (stripRows == 0) return kPrintOutOfMemory;
    for (const auto& [first, rows] : stripsOf(0, block.height, stripRows)) {
        drawStrip(*bitmap, area, first, rows, screenPixelOnPage(page.dpiX));
        if (!device.copyBitmap(*bitmap, rows, {0, 2 * h + first, block.width, 2 * h + first + rows}, monochrome()))
            return kPrintCopyFailed;
        window.pumpMessages();
        if (drawingContext().aborted) return kPrintAppAbort;
        if (printCutShort) break;  // the page ends with the strips drawn so far
    }
    return kPrintDone;
}

int runQuality(int qualityBits, PageDevice& device, PrintWindow& window, const std::string& listName)
{
    const bool screenColours = (qualityBits & kPrintScreenColours) != 0;
    switch (qualityToRun(qualityBits)) {
    case PrintQuality::Draft:
        return printDraft(false, screenColours, device, window, listName);
    case PrintQuality::SuperDraft:
        return printDraft(true, screenColours, device, window, listName);
    case PrintQuality::Proof:
        return printProof(screenColours, device, window, listName);
    }
    return kPrintFailed;
}

// The page ended, or the failure noted; the code of the last step.
int finishDocument(int code, PageDevice& device)
{
    if (!drawingContext().aborted) {
        if (code != kPrintDone) {
            drawingContext().aborted = true;
        } else {
            code = device.endDocument();
            if (code != kPrintDone) drawingContext().aborted = true;
        }
        if (code != kPrintDone) ShowStatusString(kPrintFailedText);
    }
    if (drawingContext().aborted) device.abortDocument();
    return code;
}

// What a print that went wrong calls for: the device's own words, or the
// message of the result code.
void showFailure(const PageDevice& device, int code)
{
    if (code == kPrintDone || code == kPrintAppAbort || code == kPrintUserAbort) return;
    if (const std::string text = device.failureText(); !text.empty())
        ShowWarning(text);
    else if (const int message = printResultMessage(code); message != 0)
        ShowWarningString(message);
}

}  // namespace

void cancelPrinting()
{
    drawingContext().aborted = true;
    ShowStatusString(kPrintAbortedText);
    if (recomputing) graphingState = static_cast<std::uint8_t>(kGraphingAbort | (graphingState & kRepainted));
}

void finishPrintingEarly()
{
    printCutShort = true;
    if (recomputing) graphingState = static_cast<std::uint8_t>(kGraphingAbort | (graphingState & kRepainted));
}

int printGraphs(int qualityBits, PageDevice& device, PrintWindow& window)
{
    const std::string listName = shownListName(currentListName);
    int code = kPrintDone;
    DrawingContext printing;
    {
        ScreenStateKeeper screen;
        ScopedDrawingContext scopedContext(printing);
        settings.labelFlags |= kShowLabels;
        if (!device.ready()) {
            showFailure(device, kPrintNotStarted);
            return kPrintNotStarted;
        }
        window.printingStarts(listName);
        printCutShort = false;
        if (qualityBits & kPrintWideLines) settings.drawingFlags |= kWideLines;
        code = runQuality(qualityBits, device, window, listName);
        code = finishDocument(code, device);
        window.printingEnds();
    }
    RelayoutMainWindow();
    RepaintMainWindow();
    if (!printing.aborted) ShowStatusString(kPrintDoneText);
    showFailure(device, code);
    return code;
}

}  // namespace curvessa
