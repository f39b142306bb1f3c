#include "expr/points_of_interest.h"

#include <algorithm>

#include "expr/interval_evaluator.h"
#include "expr/point_search.h"

namespace curvessa {
namespace {

bool meet(Interval a, Interval b) { return a.lo <= b.hi && b.lo <= a.hi; }

// One entry per point: the same point proven from two neighbouring pieces
// keeps its narrower enclosure; a touching root where a crossing one is
// proven goes; undecided regions that meet become one.
std::vector<PointOfInterest> merged(std::vector<PointOfInterest> points)
{
    std::sort(points.begin(), points.end(), [](const PointOfInterest& a, const PointOfInterest& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        if (a.touching != b.touching) return a.touching < b.touching;
        return a.x.lo < b.x.lo;
    });
    std::vector<PointOfInterest> out;
    for (const PointOfInterest& p : points) {
        PointOfInterest* last = out.empty() ? nullptr : &out.back();
        if (last && last->kind == p.kind && last->touching == p.touching && meet(last->x, p.x)) {
            if (p.kind == PointKind::Undecided) {
                last->x = hull(last->x, p.x);
                last->y = hull(last->y, p.y);
                if (p.why == Undecided::Budget) last->why = p.why;
            } else if (p.x.width() < last->x.width()) {
                *last = p;
            }
            continue;
        }
        // An exact zero found at a point says nothing of crossing: the touch does.
        const auto crossing = std::find_if(out.begin(), out.end(), [&](const PointOfInterest& q) {
            return p.touching && q.kind == p.kind && meet(q.x, p.x);
        });
        if (crossing != out.end()) {
            if (crossing->x.isPoint()) crossing->touching = true;
            continue;
        }
        out.push_back(p);
    }
    return out;
}

// Points outside the range go (a search may step a little beyond it to
// prove a point at its edge); regions are cut to it.
void tidy(std::vector<PointOfInterest>& points, const PointSearchSettings& settings)
{
    const Interval range{settings.xMin, settings.xMax};
    points = merged(std::move(points));
    std::erase_if(points, [&](const PointOfInterest& p) { return !meet(p.x, range); });
    for (PointOfInterest& p : points)
        if (p.kind == PointKind::Undecided) p.x = intersect(p.x, range);
    std::sort(points.begin(), points.end(),
              [](const PointOfInterest& a, const PointOfInterest& b) { return a.x.lo < b.x.lo; });
}

Enclosure encloseAt(const ExprNode* f, Interval x)
{
    IntervalVariables vars = IntervalVariables::current();
    vars['x'] = x;
    return encloseExpression(f, vars);
}

}  // namespace

PointSearchResult findPointsOfInterest(const ExprNode* f, const PointSearchSettings& settings)
{
    PointSearchResult result;
    PointSearch search(f, settings, PointKind::Root, true);
    result.budgetRanOut = !search.run(result.points);
    result.evaluations = search.evaluations();
    if (settings.xMin <= 0.0 && 0.0 <= settings.xMax) {
        const Enclosure e = encloseAt(f, Interval::point(0.0));
        if (e.continuous()) result.points.push_back({PointKind::YIntercept, Interval::point(0.0), e.value});
    }
    tidy(result.points, settings);
    return result;
}

PointSearchResult findIntersections(const ExprNode* f, const ExprNode* g, const PointSearchSettings& settings)
{
    PointSearchResult result;
    const ExprTree difference = makeNode(copyTree(f), copyTree(g), '-');
    PointSearch search(difference.get(), settings, PointKind::Intersection, false);
    result.budgetRanOut = !search.run(result.points);
    result.evaluations = search.evaluations();
    for (PointOfInterest& p : result.points)
        if (p.kind == PointKind::Intersection) p.y = encloseAt(f, p.x).value;
    tidy(result.points, settings);
    return result;
}

}  // namespace curvessa
