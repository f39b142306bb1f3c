/*
 * Builds a byte mask with one entry per pixel while walking the quadtree, then turns each row of
 * it into runs. The enclosure of F over a cell gives a verdict: Holds fills the cell's block,
 * Fails leaves it at 0, and Open splits the cell until it is one pixel, which is decided by F at
 * its centre. The evaluator is shared by the whole walk, so its status and evaluation count are
 * read only after the walk has ended.
 */
#include "expr/implicit_relation.h"

#include <algorithm>

namespace curvessa {
namespace {

enum class Verdict : std::uint8_t { Holds, Fails, Open };

bool satisfies(double v, ImplicitRelation relation)
{
    switch (relation) {
    case ImplicitRelation::Less: return v < 0.0;
    case ImplicitRelation::LessOrEqual: return v <= 0.0;
    case ImplicitRelation::Greater: return v > 0.0;
    case ImplicitRelation::GreaterOrEqual: return v >= 0.0;
    }
    return false;
}

// Holds: every point of the cell is defined and satisfies the relation.
// Fails: no defined point does.
Verdict verdictOver(const Enclosure& e, ImplicitRelation relation)
{
    if (e.failsEverywhere) return Verdict::Fails;
    const bool lo = satisfies(e.value.lo, relation), hi = satisfies(e.value.hi, relation);
    if (!lo && !hi) return Verdict::Fails;  // the satisfying values are a half-line
    // Both ends satisfying covers all values between, but not points without a value. For Less,
    // [-3, -1] holds, yet stays Open if F may fail or be NaN; [-1, 2] is Open in either case.
    if (lo && hi && e.mayFail == 0 && !e.mayBeNaN) return Verdict::Holds;
    return Verdict::Open;
}

std::vector<PixelSpan> spansOf(const std::vector<std::uint8_t>& mask, int width, int height)
{
    std::vector<PixelSpan> spans;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* line = mask.data() + static_cast<std::size_t>(row) * width;
        for (int x = 0; x < width;) {
            if (!line[x]) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < width && line[x]) ++x;
            // The run is taken to its full length and end is exclusive: a row 0 1 1 0 1 gives 1 to
            // 3 and 4 to 5.
            spans.push_back({row, first, x});
        }
    }
    return spans;
}

}  // namespace

ImplicitRegion findImplicitRegion(const ExprNode* f, ImplicitRelation relation, const PixelGrid& grid,
                                  const ImplicitSettings& settings)
{
    ImplicitRegion out;
    // A negative size must become 0 before the cast to size_t, which would make it huge.
    const int width = std::max(grid.width, 0), height = std::max(grid.height, 0);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height, 0);
    CellEvaluator evaluator(f, grid, settings);
    walkQuadtree(evaluator, [&](const QuadCell& cell) {
        const Verdict verdict = verdictOver(evaluator.enclose(cell.box()), relation);
        if (verdict == Verdict::Holds) {
            for (int row = cell.y; row < cell.y + cell.h; ++row)
                std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(row) * width + cell.x, cell.w, 1);
        }
        if (verdict != Verdict::Open) return false;
        if (cell.size > 1) return true;
        double v = 0.0;
        const bool defined = evaluator.valueAt(cell.x + 0.5, cell.y + 0.5, v);
        mask[static_cast<std::size_t>(cell.y) * width + cell.x] = defined && satisfies(v, relation);
        return false;
    });
    out.spans = spansOf(mask, width, height);
    out.status = evaluator.status();
    out.evaluations = evaluator.evaluations();
    return out;
}

}  // namespace curvessa
