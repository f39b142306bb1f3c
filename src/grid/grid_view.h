#pragma once
// The one coordinate window: the world rectangle on show, the theta interval,
// the graph paper, the log base and the graph area's pixels, with the
// transforms between world and pixels and the operations that change the range.

#include <cstdint>
#include <string>

namespace curvessa {

// paperFlags
inline constexpr std::uint8_t kRectangularPaper = 0x01;
inline constexpr std::uint8_t kPolarPaper = 0x02;
inline constexpr std::uint8_t kTrigPaper = 0x04;
inline constexpr std::uint8_t kLogPaper = 0x08;     // the y axis is logarithmic
inline constexpr std::uint8_t kLogLogPaper = 0x80;  // the x axis too; only with kLogPaper
inline constexpr std::uint8_t kPaperDrawn = 0x10;   // clear: detail "No paper"
inline constexpr std::uint8_t kDotsDetail = 0x20;
inline constexpr std::uint8_t kGridlinesDetail = 0x40;  // kPaperDrawn alone: "Axes only"
inline constexpr std::uint8_t kPaperTypeBits = kRectangularPaper | kPolarPaper | kTrigPaper | kLogPaper;
inline constexpr std::uint8_t kPaperDetailBits = kPaperDrawn | kDotsDetail | kGridlinesDetail;
inline constexpr std::uint8_t kDefaultPaperFlags = kRectangularPaper | kPaperDrawn | kGridlinesDetail;

inline constexpr double kDefaultLeft = -8.0;
inline constexpr double kDefaultRight = 8.0;
inline constexpr double kSmallestLogValue = 1e-99;      // on a logarithmic axis
inline constexpr double kLargestRangeMagnitude = 9.9e99;
inline constexpr double kSquareTolerance = 0.01;

// Pixel coordinates are signed 16-bit, y growing downwards.
struct PixelPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// An exclusive rectangle: right and bottom lie just outside.
struct PixelRect {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

struct GridView {
    double left = kDefaultLeft;
    double right = kDefaultRight;
    double bottom = -6.0;  // what defaultHeight gives with the nominal squareRatio
    double top = 6.0;
    double thetaStart = 0.0;
    double thetaStop = 6.2831853072;
    std::uint8_t paperFlags = kDefaultPaperFlags;
    bool logLogChosen = false;       // the log options' choice: log-log rather than semilog
    double logBase = 10.0;
    double lnLogBase = 2.302585092994046;  // ln 10
    double yLogMin = 0.0;   // log of bottom to logBase
    double yDecades = 0.0;  // log(top) - log(bottom) in that base
    double xLogMin = 0.0;   // the same for left and right, on log-log paper
    double xDecades = 0.0;
    // The graph area on the current surface; areaRight and areaBottom are the
    // last column and row inside it. Until layoutGraphArea has run it is a
    // nominal 640 x 480 area.
    std::int16_t areaLeft = 0;
    std::int16_t areaTop = 0;
    std::int16_t areaRight = 639;
    std::int16_t areaBottom = 479;
    PixelRect areaRect{0, 0, 640, 480};
    double deviceAspect = 0.0;  // LOGPIXELSY / LOGPIXELSX; 0.0 until measured
    // Height-to-width ratio in world units that keeps the grid square; that of
    // the nominal area with square pixels until updateAspect has run.
    double squareRatio = 0.75;
    std::int16_t tickBudget = 7;  // tick intervals across the area's width
};

// The coordinate window: the program document's (session/document.h).
extern GridView& gridView;

// Every field back to its start value.
void resetGridView();

// A base log paper can use; any other becomes 10. A base of 1 has no
// logarithms, and one below 1 turns the axis upside down: its walks would
// never find a number or a line.
bool isUsableLogBase(double base);

// --- Transforms ---------------------------------------------------------

// Log paper makes the y axis logarithmic; log-log paper the x axis too.
inline bool yAxisLogarithmic() { return (gridView.paperFlags & kLogPaper) != 0; }
inline bool xAxisLogarithmic() { return yAxisLogarithmic() && (gridView.paperFlags & kLogLogPaper) != 0; }

// Log of v to logBase; for v <= 0 the stored yLogMin (xLogMin).
double logOfY(double v);
double logOfX(double v);

// Points beyond the 16-bit pixel range are clamped into it.
PixelPoint worldToPixel(double x, double y);
double pixelToWorldX(int px);
double pixelToWorldY(int py);

// --- Range operations ----------------------------------------------------

void sortRanges();

// Whether an edge can be shown at all: at most 9.9e99 either side of 0.
bool isUsableEdge(double value);

// Edge codes of autoscaleEdge.
inline constexpr int kTopEdge = 1;
inline constexpr int kLeftEdge = 2;
inline constexpr int kBottomEdge = 3;
inline constexpr int kRightEdge = 4;

// Computes one edge from the other three so that the grid is square; any
// code other than the four above does nothing, and an edge that would not
// be usable (isUsableEdge) stays as it was.
void autoscaleEdge(int edgeCode);
void defaultHeight();
// Completes "auto" edges (kUndefined) after a file has been read, then sorts.
void resolveAutoEdges();
void resetToDefault();
// f > 1 zooms in by f, f < -1 zooms out by |f|. A result beyond the
// representable magnitude is undone and reported; returns whether it was kept.
bool zoom(double factor);
// After a change of the range: one beyond the representable magnitude (or
// below the smallest value of a log axis) goes back to kept's and is
// reported; returns whether the new range was kept.
bool keepShowableRange(const GridView& kept);
void updateLogScale();
// After the Graph Paper dialog switched to logarithmic paper over a range it
// cannot show: repairs the range, or asks for a new one through the Grid Range
// dialog; cancelling that restores oldPaperFlags.
void fitRangeToLogPaper(std::uint8_t oldPaperFlags);
// After a file load: a range log paper cannot show leads into the Grid Range
// dialog; cancelling it makes the paper rectangular.
void checkLogRange();
// The warning that a logarithmic axis cannot show a value at or below zero.
void showLogRangeWarning();
void refitHeight();
bool isSquare();
// "(left, bottom) - (right, top)" in the coordinate format.
std::string rangeText();

// --- Surface operations -------------------------------------------------

// The sizes layoutGraphArea works from, measured by the window (or chosen by
// the batch mode).
struct GraphAreaMetrics {
    int clientWidth = 0;
    int clientHeight = 0;
    int comboLineHeight = 0;   // text height of the control bar's combobox font
    int buttonTextHeight = 0;  // text height of the control bar's button font
    int statusTextHeight = 0;  // text height of the status line
    int labelLineHeight = 0;   // label font metrics, used when labels are always drawn
    int labelCharWidth = 0;
    bool wideScreen = true;    // the screen is wider than 1000 pixels
};

// Places the graph area in the main window; reads pointTables and labelFlags.
void layoutGraphArea(const GraphAreaMetrics& metrics);
// Sets the graph area directly (batch pictures, printing, clipboard copies),
// with areaRect to match.
void setGraphArea(int areaLeft, int areaTop, int areaRight, int areaBottom);
// Recomputes squareRatio; surfaceAspect (LOGPIXELSY / LOGPIXELSX of the
// window's surface) is taken into deviceAspect only while that is still 0.
void updateAspect(double surfaceAspect);

}  // namespace curvessa
