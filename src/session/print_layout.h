#pragma once
// The numbers of a printed page, apart from any printer: which quality runs,
// the document's name, the size of the graph block and how it is scaled onto
// the page, the graph area a proof redraws at the printer's resolution, the
// strips the proof is drawn in, and the message of each result.

#include <string>
#include <utility>
#include <vector>

namespace curvessa {

// The Print Graphs dialog's result: one quality, plus wide lines, plus the
// screen's colours in place of white paper.
inline constexpr int kPrintSuperDraft = 1;
inline constexpr int kPrintDraft = 2;
inline constexpr int kPrintProof = 4;
inline constexpr int kPrintWideLines = 8;
inline constexpr int kPrintScreenColours = 16;

// Printer pixels to a screen pixel: a screen's 96 dots per inch on paper, so
// that a line is as thick on the page as it looks on screen (at least 1).
int screenPixelOnPage(int printerDpi);

enum class PrintQuality { SuperDraft, Draft, Proof };

// Draft when its bit is set, else super draft when its bit is set, else proof.
PrintQuality qualityToRun(int qualityBits);

// "Curvessa - " and the list's file name without its folders ("Untitled"
// without one), the whole cut to 31 bytes on a character boundary.
std::string documentName(const std::string& listName);

// What the printer tells about its page, in printer pixels.
struct PageMetrics {
    int width = 0;       // HORZRES
    int height = 0;      // VERTRES
    int dpiX = 0;        // LOGPIXELSX
    int dpiY = 0;        // LOGPIXELSY
    int colours = 0;     // NUMCOLORS; 2 for a printer of black on white
    int lineHeight = 0;  // the height of a text line in the page's own font
};

// Room for the title and side labels around the graph area: a side margin is
// the label width + 7, the title margin its line height + 5, each only when
// that text is not empty.
struct BlockMargins {
    int left = 0;
    int right = 0;
    int title = 0;
};
BlockMargins blockMargins();

// The graph block of the screen: W' = area width + side margins + 5 and
// H0 = area height + title margin.
struct BlockSize {
    int width = 0;
    int height = 0;
};
BlockSize graphBlockSize();

// Printer pixels per logical unit of a page mapping: isotropic from the
// window extents to the viewport extents, the smaller scale for both axes;
// when the screen's pixels are not square (deviceAspect outside 0.999 to
// 1.001) the window height is first multiplied by deviceAspect and the
// adjusted viewport then spans the true window height, which leaves the
// vertical scale corrected by the aspect.
struct PageScale {
    double x = 1.0;
    double y = 1.0;
};
PageScale pageMapping(int windowWidth, int windowHeight, int viewportWidth, int viewportHeight,
                      double deviceAspect);

// The graph area of a proof in the block's own pixels, and the aspect it is
// drawn with. The area keeps the screen grid's shape: the screen's pixel
// ratio squareRatio / deviceAspect carries over to the printer's aspect.
struct ProofArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    double deviceAspect = 1.0;
    double squareRatio = 1.0;
};
// The label metrics are those of the page's fonts; roomBelowHeader is the
// page height the block may take (the page less the header's 2h).
ProofArea proofGraphArea(const PageMetrics& page, int roomBelowHeader, int labelLineHeight, int labelCharWidth);

// The block of a proof: from the area's top margin to 7 rows below the area,
// and as wide as the area with its side margins and 5 more.
BlockSize proofBlockSize(const ProofArea& area);

// The strip height for a band of bandHeight rows: the first of
// (b - 1) / n + 1 rows, n = 1, 2, 3, ..., for which a bitmap can be made;
// 0 when not even a one-row strip can.
template <class CanMake>
int chooseStripRows(int bandHeight, CanMake&& canMake)
{
    int tried = 0;  // a height that failed once fails again
    for (int n = 1; n <= bandHeight; ++n) {
        const int rows = (bandHeight - 1) / n + 1;
        if (rows != tried && canMake(rows)) return rows;
        tried = rows;
    }
    return 0;
}

// The strips that cover rows first to end (exclusive), each rows high but
// the last: pairs of first row and row count.
std::vector<std::pair<int, int>> stripsOf(int first, int end, int rows);

// The text lines of the page, in printer pixels: the banner at (10, h / 2),
// and from blockEnd + h / 2 "Equations on screen:" and the listing, each h
// below the one before.
struct PageLine {
    int x = 0;
    int y = 0;
    std::string text;
    bool operator==(const PageLine&) const = default;
};
PageLine headerLine(int lineHeight);
std::vector<PageLine> listingLines(int blockEnd, int lineHeight);

// Result codes of a print: 0 done, -2 and -3 aborted, -4 out of spooler
// space, -5 out of memory, -100 a bitmap the printer could not take, -101 a
// copy to the page failed, -102 the job did not start; any other failure is
// unknown. The string shown for one, or 0 for none; a job that did not
// start says so, with what to do (a page of its own may say more).
inline constexpr int kPrintDone = 0;
inline constexpr int kPrintFailed = -1;
inline constexpr int kPrintAppAbort = -2;
inline constexpr int kPrintUserAbort = -3;
inline constexpr int kPrintOutOfDisk = -4;
inline constexpr int kPrintOutOfMemory = -5;
inline constexpr int kPrintBitmapIncompatible = -100;
inline constexpr int kPrintCopyFailed = -101;
inline constexpr int kPrintNotStarted = -102;
int printResultMessage(int code);

}  // namespace curvessa
