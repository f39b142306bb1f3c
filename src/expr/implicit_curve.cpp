#include "expr/implicit_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace curvessa {
namespace {

struct Corner {
    double px = 0.0;
    double py = 0.0;
    double value = 0.0;
    bool defined = false;

    bool negative() const { return value < 0.0; }
};

// Round the cell: top-left, top-right, bottom-right, bottom-left.
using Corners = std::array<Corner, 4>;

// Each edge from its corner with the smaller coordinates, so that the two
// cells beside an edge refine its crossing alike and their pieces meet.
constexpr std::array<std::array<int, 2>, 4> kEdges{{{0, 1}, {1, 2}, {3, 2}, {0, 3}}};

bool keepsZero(const Enclosure& e) { return !e.failsEverywhere && e.value.containsZero(); }

bool allDefined(const Corners& c);
bool holdsSignChange(const Corners& c);

class CurveLocator {
public:
    CurveLocator(CellEvaluator& evaluator, const ImplicitSettings& settings, ImplicitCurve& out)
        : evaluator_(evaluator), settings_(settings), out_(out)
    {
    }

    // Cells of two pixels are searched pixel by pixel on one lattice of
    // corners. Where the cell is proven continuous, so is each of its
    // pixels (a smaller box never widens an enclosure), and a pixel with a
    // sign change round it needs no enclosure of its own.
    bool visit(const QuadCell& cell)
    {
        const Enclosure e = evaluator_.enclose(cell.box());
        if (!keepsZero(e)) return false;
        if (cell.size > 2) return true;
        Corner lattice[3][3];
        for (int j = 0; j <= cell.h; ++j)
            for (int i = 0; i <= cell.w; ++i) lattice[j][i] = corner(cell.x + i, cell.y + j);
        for (int j = 0; j < cell.h; ++j)
            for (int i = 0; i < cell.w; ++i) {
                const Corners c{lattice[j][i], lattice[j][i + 1], lattice[j + 1][i + 1], lattice[j + 1][i]};
                const PixelBox box{double(cell.x + i), double(cell.y + j), double(cell.x + i + 1), double(cell.y + j + 1)};
                if (e.continuous() && holdsSignChange(c)) {
                    march(box, c);
                    continue;
                }
                const Enclosure pixel = evaluator_.enclose(box);
                if (keepsZero(pixel)) locate(box, pixel, 0, c);
            }
        return false;
    }

private:
    Corner corner(double px, double py)
    {
        Corner c{px, py};
        c.defined = evaluator_.valueAt(px, py, c.value);
        return c;
    }

    void locate(const PixelBox& box, const Enclosure& e, int level, const Corners& c);
    void split(const PixelBox& box, int level, const Corners& c);
    void march(const PixelBox& box, const Corners& c);
    PixelDot crossing(Corner a, Corner b);
    void segment(PixelDot a, PixelDot b) { out_.segments.push_back({a.x, a.y, b.x, b.y}); }

    CellEvaluator& evaluator_;
    const ImplicitSettings& settings_;
    ImplicitCurve& out_;
};

bool allDefined(const Corners& c)
{
    return std::all_of(c.begin(), c.end(), [](const Corner& k) { return k.defined; });
}

bool holdsSignChange(const Corners& c)
{
    return allDefined(c) &&
           std::any_of(c.begin(), c.end(), [&](const Corner& k) { return k.negative() != c[0].negative(); });
}

// A cell proven continuous with a sign change round it holds the curve;
// one with a corner of exactly 0 and no sign change holds a point of it.
// Anything else unsettled is split, down to the deepest level.
void CurveLocator::locate(const PixelBox& box, const Enclosure& e, int level, const Corners& c)
{
    if (e.continuous() && allDefined(c)) {
        if (holdsSignChange(c)) return march(box, c);
        bool zero = false;
        for (const Corner& k : c) {
            if (k.value != 0.0) continue;
            out_.dots.push_back({k.px, k.py});
            zero = true;
        }
        if (zero) return;
    }
    if (level < settings_.subPixelLevels) split(box, level, c);
}

// The four quarters, on the corners of the cell, the middles of its edges
// and its centre.
void CurveLocator::split(const PixelBox& box, int level, const Corners& c)
{
    const double mx = 0.5 * (box.x0 + box.x1), my = 0.5 * (box.y0 + box.y1);
    const Corner top = corner(mx, box.y0), right = corner(box.x1, my), bottom = corner(mx, box.y1),
                 left = corner(box.x0, my), mid = corner(mx, my);
    const std::array<std::pair<PixelBox, Corners>, 4> quarters{{
        {{box.x0, box.y0, mx, my}, {c[0], top, mid, left}},
        {{mx, box.y0, box.x1, my}, {top, c[1], right, mid}},
        {{box.x0, my, mx, box.y1}, {left, mid, bottom, c[3]}},
        {{mx, my, box.x1, box.y1}, {mid, right, c[2], bottom}},
    }};
    for (const auto& [sub, corners] : quarters) {
        const Enclosure se = evaluator_.enclose(sub);
        if (keepsZero(se)) locate(sub, se, level + 1, corners);
    }
}

// Marching squares: two crossings make one piece; four, a saddle, make two
// pieces that keep apart the corners the centre's sign does not join, or,
// with F exactly 0 at the centre, four pieces that meet there.
void CurveLocator::march(const PixelBox& box, const Corners& c)
{
    std::array<PixelDot, 4> at{};
    std::array<bool, 4> crossed{};
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        const Corner& a = c[kEdges[k][0]];
        const Corner& b = c[kEdges[k][1]];
        crossed[k] = a.negative() != b.negative();
        if (crossed[k]) {
            at[k] = crossing(a, b);
            ++count;
        }
    }
    if (count == 2) {
        const int first = static_cast<int>(std::find(crossed.begin(), crossed.end(), true) - crossed.begin());
        const int second = static_cast<int>(std::find(crossed.begin() + first + 1, crossed.end(), true) - crossed.begin());
        return segment(at[first], at[second]);
    }
    const Corner centre = corner(0.5 * (box.x0 + box.x1), 0.5 * (box.y0 + box.y1));
    if (!centre.defined || centre.value == 0.0) {
        for (const PixelDot& p : at) segment(p, {centre.px, centre.py});
        return;
    }
    if (centre.negative() == c[0].negative()) {
        segment(at[0], at[1]);  // round corner 1
        segment(at[2], at[3]);  // round corner 3
    } else {
        segment(at[3], at[0]);  // round corner 0
        segment(at[1], at[2]);  // round corner 2
    }
}

// Bisection on the edge while F is defined, then the straight line through
// the last two values, kept between them.
PixelDot CurveLocator::crossing(Corner a, Corner b)
{
    for (int step = 0; step < settings_.refineSteps; ++step) {
        const Corner m = corner(0.5 * (a.px + b.px), 0.5 * (a.py + b.py));
        if (!m.defined) break;
        (m.negative() == a.negative() ? a : b) = m;
    }
    const double q = a.value / (a.value - b.value);
    const double t = std::isfinite(q) ? std::clamp(q, 0.0, 1.0) : 0.5;
    return {a.px + t * (b.px - a.px), a.py + t * (b.py - a.py)};
}

void removeDuplicateDots(std::vector<PixelDot>& dots)
{
    const auto before = [](const PixelDot& a, const PixelDot& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    const auto same = [](const PixelDot& a, const PixelDot& b) { return a.x == b.x && a.y == b.y; };
    std::sort(dots.begin(), dots.end(), before);
    dots.erase(std::unique(dots.begin(), dots.end(), same), dots.end());
}

}  // namespace

ExprTree implicitDifference(ExprTree left, ExprTree right)
{
    return makeNode(std::move(left), makeNode(numberNode(-1.0), std::move(right), '*'), '+');
}

ImplicitCurve traceImplicitCurve(const ExprNode* f, const PixelGrid& grid, const ImplicitSettings& settings)
{
    ImplicitCurve out;
    traceImplicitCurveInto(f, grid, settings, out);
    removeDuplicateDots(out.dots);
    return out;
}

void traceImplicitCurveInto(const ExprNode* f, const PixelGrid& grid, const ImplicitSettings& settings,
                            ImplicitCurve& out)
{
    CellEvaluator evaluator(f, grid, settings);
    CurveLocator locator(evaluator, settings, out);
    walkQuadtree(evaluator, [&](const QuadCell& cell) { return locator.visit(cell); });
    out.status = evaluator.status();
    out.evaluations = evaluator.evaluations();
}

}  // namespace curvessa
