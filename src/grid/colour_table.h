#pragma once
// The eight colours of equations and status texts, and the colours of each
// paper scheme: gray, white or black background, or monochrome.

#include <array>

#include "grid/plot_surface.h"

namespace curvessa {

struct Settings;

inline constexpr int kColourCount = 8;

// The table for the scheme in force; reloaded when the scheme changes.
struct ColourTable {
    std::array<Rgb, kColourCount> entry{};
};

// The program document's (session/document.h).
extern ColourTable& colourTable;

// Loads the entries of the current scheme: the white-background column for
// the white scheme, the gray/black-background column otherwise.
void reloadColourTable(ColourTable& table, const Settings& settings);
// The same on the program document's table and settings.
void reloadColourTable();
// The table as at start-up, for the current settings.
void resetColourTable();

// The colour of an index as drawn: black for every index in monochrome.
// An index outside 0..7 gives black.
Rgb tableColour(int index);

// What the paper of the current scheme is drawn with.
struct PaperColours {
    Rgb background;        // the area's brush
    Rgb backgroundOutline; // the pen around it
    Rgb ink;               // axis numbers, their ticks, annotations
    Rgb inkBackground;     // behind opaque axis numbers
    Rgb grid;              // the dotted grid pen and the grid dots
};

PaperColours paperColours();

inline constexpr Rgb kFrameColour{128, 0, 0};
inline constexpr Rgb kWindowBackground{192, 192, 192};
inline constexpr Rgb kGrayBackground{128, 128, 128};
// The white paper's grid: lighter than each of its curves, so that a curve
// never disappears into a grid line.
inline constexpr Rgb kWhiteSchemeGrid{200, 200, 200};

// Solid, width 1, (128,0,0): the pen that is selected between graphs.
Pen restingPen();
// The axes: the resting pen, black in monochrome.
Pen axisPen();
// The dotted grid pen of the scheme.
Pen gridPen();
// Solid, width 2 with wide lines, else 1, in the equation's colour.
Pen graphPen(int colourIndex);

// Selects the graph pen of an equation into the current surface. An index
// outside the table cannot give a pen: "Can't get color" is shown, the
// surface keeps its pen and the answer is false.
bool selectGraphPen(int colourIndex);
void selectRestingPen();

}  // namespace curvessa
