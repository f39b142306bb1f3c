/*
 * Runs printGraphs against a page and a print window that record what the job asks of them, then
 * checks the return code, the messages and the recorded calls. A successful job starts a document,
 * copies the graph block to the page whole or in strips, writes the banner and the equation
 * listing, and ends the document; a job that fails or is cancelled after the start aborts it. The
 * hooks onCopy and onPump let a test look at global state, or cancel, while the job is still
 * running. Snapshots taken before and after show that the screen's drawing state comes back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../plot/plot_test_fixture.h"
#include "grid/graph_paper.h"
#include "grid/drawing_context.h"
#include "session/list_file.h"
#include "session/print_job.h"

namespace curvessa {
namespace {

// A printer that keeps a log of what the job asked of it.
class RecordingPage final : public PageDevice {
public:
    // One call of copyBitmap: the bitmap rows used, where they land on the page, and whether they
    // were copied as monochrome. The calls are kept in order, so strips can be checked for gaps.
    struct Copy {
        int rows;
        SurfaceRect target;
        bool monochrome;
    };

    bool ready() const override { return isReady; }
    PageMetrics metrics() const override { return page; }
    bool startDocument(const std::string& name) override
    {
        documentName = name;
        // Logged before the answer is known, so a refused start still leaves "start" in the log.
        log.push_back("start");
        return starts;
    }
    std::unique_ptr<PlotSurface> makeBitmap(int width, int height) override
    {
        // A null bitmap stands for lack of memory. A proof answers it with smaller strips, a super
        // draft with kPrintOutOfMemory. The product is formed in long, and refused sizes do not
        // enter bitmapHeights.
        if (static_cast<long>(width) * height > largestBitmap) return nullptr;
        bitmapHeights.push_back(height);
        return std::make_unique<RecordingSurface>();
    }
    bool copyBitmap(PlotSurface&, int rows, SurfaceRect target, bool monochrome) override
    {
        copies.push_back({rows, target, monochrome});
        // The hook runs after the copy is recorded but before the job gets its answer, so a cancel
        // made here still leaves this copy in the list.
        if (onCopy) onCopy();
        return copyWorks;
    }
    void drawText(int x, int y, const std::string& text) override { texts.push_back({x, y, text}); }
    int endDocument() override
    {
        log.push_back("end");
        return ending;
    }
    void abortDocument() override { log.push_back("abort"); }

    // Expected positions below are worked from the width 1000 and the h of 20: the banner at 20 /
    // 2 = 10, the block from 2 * 20 = 40.
    PageMetrics page{1000, 1400, 100, 100, 0, 20};
    bool isReady = true;
    bool starts = true;
    // Large enough to refuse nothing until a test lowers it.
    long largestBitmap = 1L << 40;
    bool copyWorks = true;
    int ending = kPrintDone;
    std::function<void()> onCopy;

    std::string documentName;
    std::vector<std::string> log;
    std::vector<int> bitmapHeights;
    std::vector<Copy> copies;
    std::vector<PageLine> texts;
};

class RecordingPrintWindow final : public PrintWindow {
public:
    void printingStarts(const std::string& listName) override { log.push_back("starts " + listName); }
    void printingEnds() override { log.push_back("ends"); }
    void pumpMessages() override
    {
        // The job comes here between strips, which gives a test the moment to cancel.
        if (onPump) onPump();
    }
    std::vector<std::string> log;
    std::function<void()> onPump;
};

// The abort dialog's Cancel, pressed at the first message a plotter lets through.
class CancellingControls final : public GraphingControls {
public:
    void beginGraphing() override {}
    void endGraphing(bool) override {}
    void pumpMessage() override
    {
        // Cancels once but goes on counting, so a final count of 1 proves that no later sample or
        // graph pumped again.
        if (++pumps == 1) cancelPrinting();
    }
    void forgetSelection() override {}
    void repaintWindow() override {}
    long pumps = 0;
};

// What a print may change of the screen's drawing and must put back.
struct ScreenSnapshot {
    std::vector<int> area;
    double deviceAspect;
    double squareRatio;
    int unitSpacing;
    SurfaceFont fixedFont;
    SurfaceFont symbolFont;
    int axisFontHeight;
    int labelLineHeight;
    int labelCharWidth;
    int labelFlags;
    int drawingFlags;
    std::vector<std::string> queue;
    std::vector<TraceBytes> traces;
    std::vector<int> flags;
    int bandFirst;
    int bandLast;
    int originX;
    int originY;
    bool operator==(const ScreenSnapshot&) const = default;

    static ScreenSnapshot take()
    {
        // The values are matched to the fields by position, so a field added to the struct needs
        // its value at the same place here. The three empty braces are queue, traces and flags,
        // filled in the loop below.
        ScreenSnapshot s{{gridView.areaLeft, gridView.areaTop, gridView.areaRight, gridView.areaBottom},
                         gridView.deviceAspect,
                         gridView.squareRatio,
                         graphPaper.unitSpacing,
                         graphPaper.fixedFont,
                         graphPaper.symbolFont,
                         graphPaper.axisFontHeight,
                         graphLabels.labelLineHeight,
                         graphLabels.labelCharWidth,
                         settings.labelFlags,
                         settings.drawingFlags,
                         {},
                         {},
                         {},
                         drawingContext().printBand.first,
                         drawingContext().printBand.last,
                         drawingContext().traceOrigin.x,
                         drawingContext().traceOrigin.y};
        // Entries that are queued but not on screen are included too, since a print must leave the
        // whole queue as it was.
        for (const auto& e : redrawQueue.entries) {
            s.queue.push_back(e->text);
            s.traces.push_back(e->trace);
            s.flags.push_back(e->flags);
        }
        return s;
    }
};

class PrintJob : public PlotTest {
protected:
    // The graph area, aspect and label font are set before the first graph, because the traces are
    // computed for that area. Three equations are graphed and a fourth only queued, which lets the
    // tests see that the listing leaves it out.
    PrintJob()
    {
        setGraphArea(10, 10, 649, 489);
        gridView.deviceAspect = 1.0;
        updateAspect(1.0);
        measureLabelFont();
        graph(enter("y = x^2"));
        graph(enter("y = sin x"));
        graph(enter("y < x"));
        enter("y = 5");  // queued, not on screen
        // The list name is global; clearing it here and in the destructor keeps one test's name
        // out of the next test's document title.
        currentListName.clear();
    }
    ~PrintJob() override { currentListName.clear(); }

    int print(int quality) { return printGraphs(quality, page, printWindow); }

    std::vector<std::string> warnings() const { return ui.warnings; }

    RecordingPage page;
    RecordingPrintWindow printWindow;
};

TEST_F(PrintJob, EachQualityPrintsThePageAndPutsTheScreenBack)
{
    struct Case {
        int quality;
        bool monochromeBlock;
        SurfaceRect block;  // where the block lands on the page
    };
    // h = 20: the block from row 40. Super draft keeps screen pixels (W' =
    // 644, H0 + 5 = 484); draft scales them to the page width, 1000 / 644;
    // proof redraws an area 996 pixels wide and as high as the grid's shape
    // asks, with 7 rows more.
    const Case cases[] = {
        {kPrintSuperDraft, true, {0, 40, 644, 524}},
        {kPrintDraft, true, {0, 40, 1000, 40 + 752}},
        {kPrintProof, false, {0, 40, 1000, 40 + 754}},
    };
    const ScreenSnapshot before = ScreenSnapshot::take();
    for (const Case& c : cases) {
        // A fresh page also drops the old onCopy hook, so the hook has to be set after this line.
        // The window's log and the status texts live elsewhere and are cleared separately.
        page = RecordingPage{};
        printWindow.log.clear();
        ui.statusTexts.clear();
        bool printingBit = false;
        // Sampled during the copy, because the state exists only while the job runs. Of the three
        // qualities, only the proof is expected to have it set at that moment.
        page.onCopy = [&] { printingBit = printing(); };
        EXPECT_EQ(print(c.quality), kPrintDone) << c.quality;

        EXPECT_EQ(page.documentName, "Curvessa - Untitled");
        EXPECT_EQ(page.log, (std::vector<std::string>{"start", "end"})) << c.quality;
        EXPECT_EQ(printWindow.log, (std::vector<std::string>{"starts Untitled", "ends"}));
        ASSERT_FALSE(page.copies.empty()) << c.quality;
        const SurfaceRect first = page.copies.front().target;
        const SurfaceRect last = page.copies.back().target;
        // The top left of the first copy and the bottom right of the last span the whole block,
        // whether it came in one piece or in strips.
        EXPECT_EQ((SurfaceRect{first.left, first.top, last.right, last.bottom}), c.block) << c.quality;
        EXPECT_EQ(page.copies.front().monochrome, c.monochromeBlock) << c.quality;
        EXPECT_EQ(printingBit, c.quality == kPrintProof) << c.quality;

        // The banner at h / 2, the listing from h / 2 below the block.
        ASSERT_EQ(page.texts.size(), 5u) << c.quality;
        EXPECT_EQ(page.texts[0], (PageLine{10, 10, std::string(kProductBanner)}));
        EXPECT_EQ(page.texts[1], (PageLine{10, c.block.bottom + 10, "Equations on screen:"})) << c.quality;
        EXPECT_EQ(page.texts[4], (PageLine{10, c.block.bottom + 70, "  3. y = x^2"})) << c.quality;

        const std::vector<std::string> statuses = statusTexts();
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "Sending output to printer..."), 1) << c.quality;
        EXPECT_EQ(statuses.back(), "Sending output to printer...done.") << c.quality;
        EXPECT_TRUE(warnings().empty()) << c.quality;
        EXPECT_EQ(ScreenSnapshot::take(), before) << c.quality;
        EXPECT_EQ(graphingState, kGraphingIdle);
    }
    // One relayout and one repaint for each of the three prints.
    EXPECT_EQ(window.relayouts, 3);
    EXPECT_EQ(controls.repaints, 3);
}

// The screen keeps its drawing context while a print draws: the print's
// surfaces, trace origins, bands and abort flag are its own.
TEST_F(PrintJob, APrintDrawsInAContextOfItsOwnAndLeavesTheScreensAlone)
{
    // The reference is taken before printing, since drawingContext() returns a different object
    // while a print draws.
    DrawingContext& screen = drawingContext();
    // Unusual values, so that a print which resets these fields, and not just one that sets them,
    // is noticed.
    screen.traceOrigin = {3, 4};
    screen.printBand = {5, 6};
    const auto untouched = [&] {
        return screen.surface == &surface && screen.traceOrigin.x == 3 && screen.traceOrigin.y == 4 &&
               screen.printBand.first == 5 && screen.printBand.last == 6 && !screen.aborted;
    };
    for (const int quality : {kPrintSuperDraft, kPrintDraft, kPrintProof}) {
        page = RecordingPage{};
        bool ownContext = false;
        bool screenKept = false;
        page.onCopy = [&] {
            ownContext = &drawingContext() != &screen;
            screenKept = untouched();
            // The cancel arrives during the copy and must still give kPrintAppAbort, so the job
            // has to look for it after copying. The flag belongs to the print's context:
            // untouched() also requires that the screen's aborted stays false.
            cancelPrinting();
        };
        EXPECT_EQ(print(quality), kPrintAppAbort) << quality;
        EXPECT_TRUE(ownContext) << quality;
        EXPECT_TRUE(screenKept) << quality;
        EXPECT_EQ(&drawingContext(), &screen) << quality;
        EXPECT_TRUE(untouched()) << quality;
    }
    // The screen's context outlives this test, so the marker values are taken out again.
    screen.traceOrigin = {};
    screen.printBand = {};
}

TEST_F(PrintJob, WideLinesAndTheListNameLastOnlyForThePrint)
{
    currentListName = "a rather long list name.eqn";
    bool wide = false;
    page.onCopy = [&] { wide = (settings.drawingFlags & kWideLines) != 0; };
    // Wide lines are a flag joined to the quality, not a quality of their own.
    EXPECT_EQ(print(kPrintDraft | kPrintWideLines), kPrintDone);
    EXPECT_TRUE(wide);
    // The document title is cut to 31 characters, 11 for "Curvessa - " and 20 of the name, while
    // the print window gets the full name.
    EXPECT_EQ(page.documentName, "Curvessa - a rather long list n");
    EXPECT_EQ(printWindow.log.front(), "starts a rather long list name.eqn");
    EXPECT_EQ(settings.drawingFlags & kWideLines, 0);
    EXPECT_EQ(currentListName, "a rather long list name.eqn");
}

TEST_F(PrintJob, ATwoColourPrinterPrintsTheProofInBlackAndWhite)
{
    // Two colours mean black and white; 0 must not be taken for fewer than two and still prints in
    // colour.
    for (const int colours : {0, 2}) {
        page = RecordingPage{};
        page.page.colours = colours;
        bool monochromeDrawing = false;
        page.onCopy = [&] { monochromeDrawing = monochrome(); };
        EXPECT_EQ(print(kPrintProof), kPrintDone);
        ASSERT_FALSE(page.copies.empty());
        for (const RecordingPage::Copy& copy : page.copies) EXPECT_EQ(copy.monochrome, colours == 2);
        EXPECT_EQ(monochromeDrawing, colours == 2);
        // The monochrome state lasts for the print alone.
        EXPECT_FALSE(monochrome());
    }
}

TEST_F(PrintJob, AProofIsDrawnInStripsOfABoundedBitmap)
{
    page.largestBitmap = 1000L * 100;  // the block is 1000 wide: at most 100 rows a strip
    std::vector<PrintBand> bands;
    page.onCopy = [&] { bands.push_back(drawingContext().printBand); };
    EXPECT_EQ(print(kPrintProof), kPrintDone);
    // 754 rows: n = 8 gives strips of 95 rows.
    ASSERT_EQ(page.copies.size(), 8u);
    int row = 40;
    for (std::size_t i = 0; i < page.copies.size(); ++i) {
        const RecordingPage::Copy& copy = page.copies[i];
        // Each strip must begin exactly where the one before ended; a gap or an overlap would show
        // on paper as a break in the curves.
        EXPECT_EQ(copy.target.top, row) << i;
        EXPECT_EQ(copy.target.bottom - copy.target.top, copy.rows) << i;
        // The band is counted in rows of the strip's own bitmap, so it starts at 0 for each strip,
        // wherever that strip lands on the page.
        EXPECT_EQ(bands[i].first, 0) << i;
        EXPECT_EQ(bands[i].last, copy.rows - 1) << i;
        row = copy.target.bottom;
    }
    EXPECT_EQ(row, 40 + 754);
    // The last strip takes what is left: 754 - 665 = 89 rows.
    EXPECT_EQ(page.copies.back().rows, 754 - 7 * 95);
    for (const int height : page.bitmapHeights) EXPECT_LE(height, 100);
}

TEST_F(PrintJob, AnA4PageAt600DotsPerInchIsNeverDrawnWhole)
{
    // The bitmap limit stays at its huge default here, so the strips come from the job's own bound
    // and not from a refused bitmap.
    page.page = {4960, 7016, 600, 600, 0, 100};
    EXPECT_EQ(print(kPrintProof), kPrintDone);
    EXPECT_GE(page.copies.size(), 9u);
    for (const RecordingPage::Copy& copy : page.copies) {
        const long pixels = static_cast<long>(copy.target.right - copy.target.left) * copy.rows;
        // The bound is 2,097,152 pixels, which for a strip 4960 pixels wide means at most 422
        // rows.
        EXPECT_LE(pixels, 2L << 20);
    }
}

TEST_F(PrintJob, EveryFailureSaysItsMessageAndPutsTheScreenBack)
{
    const std::string kCannotStart =
        "Cannot start print job. Choose a printer, or Print to File (PDF), in File > Printer Setup and print again.";
    struct Case {
        const char* what;
        int quality;
        std::function<void(RecordingPage&)> setUp;
        int code;
        std::vector<std::string> warnings;
        bool failedOnStatus;  // "Printing failed!"
        std::vector<std::string> log;
    };
    // Each row breaks one thing, and the log shows how far the job got: nothing when the printer
    // is not ready, start and abort for a failure on the way, and end before abort when the
    // spooler reports its error at the close. The limit of 999 is one pixel short of a single row
    // of the 1000-wide block.
    const Case cases[] = {
        {"no printer", kPrintDraft, [](RecordingPage& p) { p.isReady = false; }, kPrintNotStarted,
         {kCannotStart}, false, {}},
        {"the job does not start", kPrintDraft, [](RecordingPage& p) { p.starts = false; }, kPrintNotStarted,
         {kCannotStart}, false, {"start", "abort"}},
        {"proof job does not start", kPrintProof, [](RecordingPage& p) { p.starts = false; }, kPrintNotStarted,
         {kCannotStart}, false, {"start", "abort"}},
        {"no memory for the block", kPrintSuperDraft, [](RecordingPage& p) { p.largestBitmap = 0; },
         kPrintOutOfMemory, {"Not enough free memory to perform this operation."}, true, {"start", "abort"}},
        {"not even a one-row strip", kPrintProof, [](RecordingPage& p) { p.largestBitmap = 999; },
         kPrintOutOfMemory, {"Not enough free memory to perform this operation."}, true, {"start", "abort"}},
        {"the page refuses the copy", kPrintProof, [](RecordingPage& p) { p.copyWorks = false; }, kPrintCopyFailed,
         {"An unknown error occurred. Cannot print."}, true, {"start", "abort"}},
        {"the spooler runs out of disk", kPrintDraft, [](RecordingPage& p) { p.ending = kPrintOutOfDisk; },
         kPrintOutOfDisk, {"The spooler ran out of disk space. Cannot print."}, true, {"start", "end", "abort"}},
    };
    const ScreenSnapshot before = ScreenSnapshot::take();
    for (const Case& c : cases) {
        page = RecordingPage{};
        // Applied to a fresh page, so one row's failure does not carry over into the next.
        c.setUp(page);
        ui.statusTexts.clear();
        ui.warnings.clear();
        EXPECT_EQ(print(c.quality), c.code) << c.what;
        EXPECT_EQ(warnings(), c.warnings) << c.what;
        EXPECT_EQ(page.log, c.log) << c.what;
        const std::vector<std::string> statuses = statusTexts();
        // A job that never started shows just its warning; "Printing failed!" is for those that
        // failed later.
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "Printing failed!"), c.failedOnStatus ? 1 : 0)
            << c.what;
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "Sending output to printer...done."), 0) << c.what;
        EXPECT_EQ(ScreenSnapshot::take(), before) << c.what;
    }
}

TEST_F(PrintJob, CancelDuringTheProofsRecomputationStopsItAndNothingIsPrinted)
{
    CancellingControls cancelling;
    // Declared after cancelling, so it is destroyed first and never outlives the controls it
    // refers to.
    ScopedGraphingControls scoped(cancelling);
    const ScreenSnapshot before = ScreenSnapshot::take();
    EXPECT_EQ(print(kPrintProof), kPrintAppAbort);
    // The first graph stopped at its first sample, and no other was begun.
    EXPECT_EQ(cancelling.pumps, 1);
    // There is no "start" in the log: the proof recomputes its graphs before it opens the
    // document, so a cancel at that stage has no page to throw away.
    EXPECT_EQ(page.log, (std::vector<std::string>{"abort"}));
    EXPECT_TRUE(page.copies.empty());
    const std::vector<std::string> statuses = statusTexts();
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "Printing aborted."), 1);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "Sending output to printer...done."), 0);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(graphingState, kGraphingIdle);
    EXPECT_EQ(ScreenSnapshot::take(), before);
}

TEST_F(PrintJob, CancelBetweenStripsEndsThePrint)
{
    // Forces the proof into several strips; with a single one there would be no moment between
    // strips to cancel in.
    page.largestBitmap = 1000L * 100;
    printWindow.onPump = [] { cancelPrinting(); };
    EXPECT_EQ(print(kPrintProof), kPrintAppAbort);
    // The first strip was already copied when the pump cancelled, and no second one follows. The
    // document was open by then, so the log has both start and abort.
    EXPECT_EQ(page.copies.size(), 1u);
    EXPECT_EQ(page.log, (std::vector<std::string>{"start", "abort"}));
    const std::vector<std::string> statuses = statusTexts();
    EXPECT_EQ(statuses.back(), "Printing aborted.");
}

}  // namespace
}  // namespace curvessa
