/*
 * Paints a relation's region by flood filling from seed pixels. Seeds come from the middle of each
 * trace piece, from the edge rows of a print band, or from mid-area when the curve is out of
 * sight, and each is tested against the relation before it is used. Fills stop at the equation's
 * colour, so the curve must already be on the surface. Testing a seed overwrites the variables x
 * and y.
 */
#include "plot/relation_fill.h"

#include <algorithm>

#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/plot_surface.h"
#include "plot/relation_sides.h"
#include "plot/trace.h"
#include "settings/settings.h"

namespace curvessa {


namespace {

struct Seed {
    SurfacePoint at;
    SeedSide side;
};

// The seeds either side of the step from p to q.
std::pair<Seed, Seed> seedsBeside(TracePoint p, TracePoint q)
{
    if (p.x == q.x) return {{{p.x - 1, p.y}, kSeedLeft}, {{p.x + 1, p.y}, kSeedRight}};
    if (p.y == q.y) return {{{p.x, p.y - 1}, kSeedAbove}, {{p.x, p.y + 1}, kSeedBelowRow}};
    // A diagonal step seeds the two free corners of its box. From (10, 20) to (11, 19) they are
    // (10, 19), above, and (11, 20), below. Adding 1 relies on the enum's order: above becomes
    // kSeedBelowRow, and kSeedBelow becomes above.
    const SeedSide sideA = q.y < p.y ? kSeedAbove : kSeedBelow;
    return {{{p.x, q.y}, sideA}, {{q.x, p.y}, static_cast<SeedSide>(sideA + 1)}};
}

RelationSides sidesAt(const Equation& e, SurfacePoint at)
{
    return evaluateRelation(e, pixelToWorldX(at.x), pixelToWorldY(at.y));
}

// The piece after the marker at s (the first piece: s = 0) ends with the
// marker just before e.
void fillFromPiece(const Equation& e, std::span<const std::uint8_t> trace, int s, int end)
{
    const int m = (s + end) / 2;
    const TracePoint p = readTracePoint(trace, m);
    if (p.isMarker()) return;
    int qIndex = m + 1;
    // When m is the piece's last point, the next entry is the marker, so the step is taken
    // backwards. With s = 0 and the marker at 3, end is 4 and m is 2, which pairs with point 1.
    if (m == end - 2) {
        if (m - 1 <= s) return;
        qIndex = m - 1;
    }
    const TracePoint q = readTracePoint(trace, qIndex);
    if (q.isMarker()) return;

    const auto [a, b] = seedsBeside(p, q);
    const RelationSides atA = sidesAt(e, a.at);
    // Values computed with an error mean nothing, so err is checked first. The second seed is
    // tried only when this one fails, which leaves at most one fill per piece.
    if (atA.err == 0 && relationHolds(atA, e)) {
        fillFromSeed(a.at.x, a.at.y, e.color, a.side);
        return;
    }
    const RelationSides atB = sidesAt(e, b.at);
    if (atB.err == 0 && relationHolds(atB, e)) fillFromSeed(b.at.x, b.at.y, e.color, b.side);
}

bool anyPointInArea(std::span<const std::uint8_t> trace)
{
    const GridView& g = gridView;
    for (int i = 0;; ++i) {
        const TracePoint p = readTracePoint(trace, i);
        if (p.x == kTraceEnd) return false;
        if (!p.isMarker() && g.areaLeft <= p.x && p.x <= g.areaRight && g.areaTop <= p.y && p.y <= g.areaBottom)
            return true;
    }
}

// The seeds of one row: where a stretch of holding pixels starts, a pixel
// of the boundary's colour ending a stretch.
void addRowSeeds(const Equation& e, int row, int left, int right, std::vector<SurfacePoint>& seeds)
{
    const PlotSurface& surface = currentSurface();
    const Rgb border = tableColour(e.color);
    const double y = pixelToWorldY(row);
    bool inStretch = false;
    for (int px = left; px <= right; ++px) {
        const double x = pixelToWorldX(px);
        bool holds = false;
        // A boundary pixel counts as not holding, so the curve splits a stretch: if columns 3 to 9
        // hold but 6 is boundary, the seeds are 3 and 7.
        if (surface.pixel(px, row) != border && e.domainStart <= x && x <= e.domainEnd) {
            const RelationSides sides = evaluateRelation(e, x, y);
            holds = sides.err == 0 && relationHolds(sides, e);
        }
        if (holds && !inStretch) seeds.push_back({px, row});
        inStretch = holds;
    }
}

}  // namespace

std::vector<SurfacePoint> seedsOnBandEdges(const Equation& e)
{
    std::vector<SurfacePoint> seeds;
    if (!printing()) return seeds;
    const GridView& g = gridView;
    const PrintBand band = drawingContext().printBand;
    const int top = std::max(band.first, int{g.areaTop});
    const int bottom = std::min(band.last, int{g.areaBottom});
    if (top > bottom) return seeds;
    addRowSeeds(e, top, g.areaLeft, g.areaRight, seeds);
    // A band one row high would otherwise be seeded twice.
    if (bottom != top) addRowSeeds(e, bottom, g.areaLeft, g.areaRight, seeds);
    return seeds;
}

void fillFromBandEdges(const Equation& e, std::span<const SurfacePoint> seeds)
{
    for (const SurfacePoint seed : seeds) currentSurface().floodFill(seed.x, seed.y, tableColour(e.color));
}

void fillFromSeed(int x, int y, int colourIndex, SeedSide side)
{
    if (printing()) {
        const PrintBand band = drawingContext().printBand;
        const bool below = side == kSeedBelow || side == kSeedBelowRow;
        // With a band of rows 100 to 199, a below seed at row 40 moves to row 149. Left and right
        // seeds keep their row.
        if ((below && y < band.first) || (side == kSeedAbove && y > band.last))
            y = (band.first + band.last) / 2;
    }
    currentSurface().floodFill(x, y, tableColour(colourIndex));
}

void fillFromPieces(const Equation& e, std::span<const std::uint8_t> trace)
{
    int s = 0;
    int start = 0;
    for (;;) {
        int marker = start;
        while (!readTracePoint(trace, marker).isMarker()) ++marker;
        // The piece is filled before the end test, so the last one is not lost. The scan has no
        // other bound, so the trace must finish with kTraceEnd.
        fillFromPiece(e, trace, s, marker + 1);
        if (readTracePoint(trace, marker).x == kTraceEnd) return;
        s = marker;
        start = marker + 1;
    }
}

void fillWithoutCurve(const Equation& e, std::span<const std::uint8_t> trace, int leftPix, int rightPix)
{
    if (anyPointInArea(trace)) return;
    const SurfacePoint seed{(leftPix + rightPix) / 2, (gridView.areaTop + gridView.areaBottom) / 2};
    const RelationSides sides = sidesAt(e, seed);
    // kSeedLeft keeps fillFromSeed from moving the row while printing, so the fill starts at the
    // very pixel tested.
    if (sides.err == 0 && relationHolds(sides, e)) fillFromSeed(seed.x, seed.y, e.color, kSeedLeft);
}

}  // namespace curvessa
