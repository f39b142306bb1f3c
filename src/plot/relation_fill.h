#pragma once
// Filling the region where a relation holds with the selected hatch brush,
// from seeds beside the boundary curve, up to the curve's own colour.

#include <cstdint>
#include <span>

#include "expr/equation.h"

namespace curvessa {

// Where a seed lies from the curve: below (two codes), above, left, right.
enum SeedSide : std::uint8_t {
    kSeedBelow = 0,
    kSeedAbove = 1,
    kSeedBelowRow = 2,
    kSeedLeft = 3,
    kSeedRight = 4,
};

// The rows of the strip of the page being printed, first and last. A print
// draws the picture strip by strip; a seed of a region that reaches into
// the strip from beyond it is moved into the strip.
struct PrintBand {
    int first = 0;
    int last = 0;
};
extern PrintBand printBand;

// Flood fill at the seed, bounded by the colour of the index, with the
// selected brush; while printing, a seed on the far side of the band from
// its region is moved to the band's middle row first.
void fillFromSeed(int x, int y, int colourIndex, SeedSide side);

// For every piece of the trace: seeds on both sides of a step at its middle,
// and a fill from the one where the relation holds.
void fillFromPieces(const Equation& equation, std::span<const std::uint8_t> trace);

// When no point of the trace lies in the graph area, the curve does not
// divide the area: one seed in the middle of the columns of the domain, at
// middle height, fills the area where the relation holds there.
void fillWithoutCurve(const Equation& equation, std::span<const std::uint8_t> trace, int leftPix, int rightPix);

}  // namespace curvessa
