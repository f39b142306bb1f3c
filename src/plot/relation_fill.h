#pragma once
// Filling the region where a relation holds with the selected hatch brush,
// from seeds beside the boundary curve, up to the curve's own colour.

#include <cstdint>
#include <span>
#include <vector>

#include "expr/equation.h"
#include "grid/plot_surface.h"

namespace curvessa {

// Where a seed lies from the curve: below (two codes), above, left, right.
enum SeedSide : std::uint8_t {
    kSeedBelow = 0,
    kSeedAbove = 1,
    kSeedBelowRow = 2,
    kSeedLeft = 3,
    kSeedRight = 4,
};

// Flood fill at the seed, bounded by the colour of the index, with the
// selected brush; while printing, a seed on the far side of the band from
// its region is moved to the band's middle row first.
void fillFromSeed(int x, int y, int colourIndex, SeedSide side);

// A strip being printed holds only some rows of the picture, and a region
// may reach into it from above or below with no seed of its own inside:
// the first pixel of every stretch of the strip's top and bottom rows where
// the relation holds (within the domain and the graph area) seeds a fill
// too. Found before any fill, while those rows show only the boundaries;
// none outside a print.
std::vector<SurfacePoint> seedsOnBandEdges(const Equation& equation);
void fillFromBandEdges(const Equation& equation, std::span<const SurfacePoint> seeds);

// For every piece of the trace: seeds on both sides of a step at its middle,
// and a fill from the one where the relation holds.
void fillFromPieces(const Equation& equation, std::span<const std::uint8_t> trace);

// When no point of the trace lies in the graph area, the curve does not
// divide the area: one seed in the middle of the columns of the domain, at
// middle height, fills the area where the relation holds there.
void fillWithoutCurve(const Equation& equation, std::span<const std::uint8_t> trace, int leftPix, int rightPix);

}  // namespace curvessa
