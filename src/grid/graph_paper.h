#pragma once
// The paper under the graphs: background, grid, axes, frame and the axis
// numbers, drawn from gridView on the current surface.

#include <cstdint>

#include "grid/number_format.h"
#include "grid/plot_surface.h"

namespace curvessa {

struct GraphPaperState {
    // The pixel distance the subdivision rules work with: 27 on a screen
    // wider than 1000 pixels, else 18; 55 while printing.
    std::int16_t unitSpacing = 27;
    // Metrics of the axis-number font in use; 0 until measured.
    std::int8_t axisFontHeight = 0;
    std::int8_t axisCharWidth = 0;
    // The screen is wider than 1000 pixels: sizes of the trig font.
    bool wideScreen = true;
    // What plusDot draws with; set by drawGraphPaper for the scheme.
    Rgb dotColour{0, 255, 0};
    // The fonts of axis numbers and labels: the stock fixed font and the
    // screen's trig font, or the larger ones a printed page is drawn with
    // (a symbol font of height 0 is the screen's).
    SurfaceFont fixedFont{};
    SurfaceFont symbolFont{FontFace::Symbol, 0, 0};
};

// The program document's (session/document.h).
extern GraphPaperState& graphPaper;

// Start values for a screen wider than 1000 pixels or not.
void resetGraphPaper(bool wideScreen = true);

// drawAxisNumber flags; the format bits of formatNumber (kPiSuffix,
// kPowersOfE, kNoZeroSnap) travel with them.
inline constexpr std::uint8_t kNumberAbove = 0x02;
inline constexpr std::uint8_t kNumberRightAligned = 0x08;
inline constexpr std::uint8_t kNumberCentred = 0x10;
inline constexpr std::uint8_t kAxisNumberFormatBits = kPiSuffix | kPowersOfE | kNoZeroSnap;

// Which pen drawAxes uses.
enum class AxisPen { Resting, White };

// Everything, in order: background, grid, axes, frame, axis numbers when
// legends are on, annotations, and the title and side labels when they are
// always drawn.
void drawGraphPaper();
void drawAxes(AxisPen pen);
void drawFrame(Rgb colour);
void drawLegends();
void drawAxisNumber(int px, int py, double value, std::uint8_t flags, int precisionHint);

// A line between two world points that includes its end pixel.
void worldLine(double x1, double y1, double x2, double y2);
// The point and its four neighbours in the dot colour.
void plusDot(double x, double y);

// Spacing of labelled ticks and of grid lines on a linear axis ('x' or 'y').
double tickStep(char axis);
double gridStep(char axis);
// The same in decades on a logarithmic axis; a grid step of 0 asks for the
// 1-2-...-9 subdivision of each decade.
double logLabelStep(char axis);
double logGridStep(char axis);

// The font the axis numbers of trig paper are drawn in.
SurfaceFont trigAxisFont();

}  // namespace curvessa
