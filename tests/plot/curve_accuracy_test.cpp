// How close the drawn curves come to the true ones, on real sizes and ranges:
// each equation is graphed, its trace rasterised as the surfaces draw it,
// and compared with the curve the test computes itself, densely, from the
// same formula written in C++. Every drawn pixel lies within a pixel of the
// true curve, nearly every pixel of the true curve has a drawn pixel within
// a pixel, and nothing is drawn in the column of a pole that the curve does
// not pass through.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drawn_pixels.h"
#include "plot_test_fixture.h"

namespace curvessa {
namespace {

struct Point {
    double x;
    double y;
};

// One branch of the true curve: the world point at the parameter, none
// where the curve is not defined, over the parameter's interval.
struct Branch {
    std::function<std::optional<Point>(double)> at;
    double start;
    double stop;
};

struct AccuracyCase {
    const char* text;
    double left, right, bottom, top;
    int width, height;
    std::vector<Branch> truth;
    std::vector<double> poles;  // x of the poles, for the false lines
};

std::optional<Point> defined(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return Point{x, y};
}

Branch graphOf(double (*f)(double), double from, double to)
{
    return {[f](double x) { return defined(x, f(x)); }, from, to};
}

Branch polarOf(double (*r)(double), double from, double to)
{
    return {[r](double t) { return defined(r(t) * std::cos(t), r(t) * std::sin(t)); }, from, to};
}

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPiValue = 3.141592653589793;

double sqrtOrNan(double v) { return v >= 0.0 ? std::sqrt(v) : NAN; }

std::vector<AccuracyCase> accuracyCases()
{
    return {
        {"y = sin x", -10, 10, -1.5, 1.5, 640, 480, {graphOf([](double x) { return std::sin(x); }, -10, 10)}, {}},
        {"y = x^3 - 3x", -3, 3, -20, 20, 640, 480, {graphOf([](double x) { return x * x * x - 3 * x; }, -3, 3)}, {}},
        {"y = sin(6x)", -8, 8, -6, 6, 640, 480, {graphOf([](double x) { return std::sin(6 * x); }, -8, 8)}, {}},
        {"y = tan x", -10, 10, -100, 100, 640, 480, {graphOf([](double x) { return std::tan(x); }, -10, 10)},
         {-3 * kPiValue / 2 - kPiValue, -3 * kPiValue / 2, -kPiValue / 2, kPiValue / 2, 3 * kPiValue / 2,
          3 * kPiValue / 2 + kPiValue}},
        {"y = sec x", -10, 10, -100, 100, 640, 480, {graphOf([](double x) { return 1 / std::cos(x); }, -10, 10)},
         {-3 * kPiValue / 2 - kPiValue, -3 * kPiValue / 2, -kPiValue / 2, kPiValue / 2, 3 * kPiValue / 2,
          3 * kPiValue / 2 + kPiValue}},
        {"y = 1/(x^2 - 1)", -10, 10, -100, 100, 640, 480,
         {graphOf([](double x) { return 1 / (x * x - 1); }, -10, 10)}, {-1, 1}},
        {"y = 1/x", -8, 8, -6, 6, 640, 480, {graphOf([](double x) { return 1 / x; }, -8, 8)}, {0}},
        {"y = sqrt(x)", -2, 10, -2, 4, 640, 480, {graphOf([](double x) { return sqrtOrNan(x); }, -2, 10)}, {}},
        {"y = sqrt(9 - x^2)", -5, 5, -4, 4, 640, 480,
         {graphOf([](double x) { return sqrtOrNan(9 - x * x); }, -5, 5)}, {}},
        {"y = ln x", -2, 10, -5, 3, 640, 480, {graphOf([](double x) { return x > 0 ? std::log(x) : NAN; }, -2, 10)},
         {}},
        {"y = int(x)", -5, 5, -6, 6, 640, 480, {graphOf([](double x) { return std::floor(x); }, -5, 5)}, {}},
        {"y = x - int(x)", -4, 4, -1, 2, 640, 480, {graphOf([](double x) { return x - std::floor(x); }, -4, 4)}, {}},
        {"r = 5cos(8t)", -6, 6, -4.5, 4.5, 640, 480, {polarOf([](double t) { return 5 * std::cos(8 * t); }, 0, kTwoPi)},
         {}},
        {"r^2 = 25cos(2t)", -6, 6, -4.5, 4.5, 640, 480,
         {polarOf([](double t) { return std::sqrt(25 * std::cos(2 * t)); }, 0, kTwoPi),
          polarOf([](double t) { return -std::sqrt(25 * std::cos(2 * t)); }, 0, kTwoPi)},
         {}},
        {"r = t/2", -10, 10, -7.5, 7.5, 640, 480, {polarOf([](double t) { return t / 2; }, 0, kTwoPi)}, {}},
        {"x = 4sin(3t); y = 3sin(4t) {0, 6.2832}", -5, 5, -3.75, 3.75, 640, 480,
         {{[](double t) { return defined(4 * std::sin(3 * t), 3 * std::sin(4 * t)); }, 0, 6.2832}},
         {}},
        {"x = t; y = 1/t {-6, 6}", -8, 8, -6, 6, 640, 480,
         {{[](double t) { return defined(t, 1 / t); }, -6, 6}},
         {0}},
        // Over a range where the integration itself stays within a pixel
        // of cos t: its error is no part of the drawing.
        {"d2x = -x {0, 1, 0}", -6, 6, -1.5, 1.5, 640, 480, {graphOf([](double t) { return std::cos(t); }, -6, 6)},
         {}},
    };
}

using Pixel = std::pair<int, int>;

// The true curve in pixel coordinates, unrounded, walked densely: between
// neighbouring points more than a quarter pixel apart the parameter is
// halved again, up to a depth past which the gap is a jump.
class TrueCurve {
public:
    TrueCurve(const AccuracyCase& c) : c_(c)
    {
        for (const Branch& b : c.truth) walk(b);
    }
    const std::vector<Point>& points() const { return points_; }

private:
    Point toPixel(Point w) const
    {
        const GridView& g = gridView;
        return {g.areaLeft + (w.x - g.left) / (g.right - g.left) * (g.areaRight - g.areaLeft),
                g.areaBottom - (w.y - g.bottom) / (g.top - g.bottom) * (g.areaBottom - g.areaTop)};
    }
    std::optional<Point> at(const Branch& b, double t) const
    {
        const std::optional<Point> w = b.at(t);
        if (!w) return std::nullopt;
        return toPixel(*w);
    }
    void walk(const Branch& b)
    {
        constexpr int kSamples = 20000;
        double t0 = b.start;
        std::optional<Point> p0 = at(b, t0);
        if (p0) points_.push_back(*p0);
        for (int i = 1; i <= kSamples; ++i) {
            const double t1 = b.start + (b.stop - b.start) * i / kSamples;
            const std::optional<Point> p1 = at(b, t1);
            between(b, t0, p0, t1, p1, 0);
            if (p1) points_.push_back(*p1);
            t0 = t1;
            p0 = p1;
        }
    }
    bool visible(Point p) const
    {
        const GridView& g = gridView;
        return p.x > g.areaLeft - 2 && p.x < g.areaRight + 2 && p.y > g.areaTop - 2 && p.y < g.areaBottom + 2;
    }
    void between(const Branch& b, double t0, std::optional<Point> p0, double t1, std::optional<Point> p1, int depth)
    {
        if (depth > 48) return;
        if (p0 && p1) {
            if (std::hypot(p1->x - p0->x, p1->y - p0->y) <= 0.25) return;
            if (!visible(*p0) && !visible(*p1) && depth > 0) {
                // Both off the area on the same side: nothing to see between.
                const GridView& g = gridView;
                if ((p0->y < g.areaTop && p1->y < g.areaTop) || (p0->y > g.areaBottom && p1->y > g.areaBottom))
                    return;
            }
        } else if (!p0 && !p1) {
            if (depth > 4) return;
        }
        const double tm = 0.5 * (t0 + t1);
        const std::optional<Point> pm = at(b, tm);
        between(b, t0, p0, tm, pm, depth + 1);
        if (pm) points_.push_back(*pm);
        between(b, tm, pm, t1, p1, depth + 1);
    }

    const AccuracyCase& c_;
    std::vector<Point> points_;
};

struct Accuracy {
    double worstDistance = 0.0;  // from a drawn pixel's centre to the true curve
    int strayPixels = 0;         // drawn pixels with no true pixel within one
    double coverage = 1.0;       // true pixels with a drawn pixel within one
    int falsePolePixels = 0;     // stray pixels in the column of a pole
};

bool near(const std::set<Pixel>& pixels, Pixel p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (pixels.count({p.first + dx, p.second + dy})) return true;
    return false;
}

Accuracy measure(const AccuracyCase& c, const std::set<Pixel>& drawn, const TrueCurve& truth)
{
    const GridView& g = gridView;
    std::set<Pixel> truePixels;
    std::vector<std::vector<Point>> byColumn(g.areaRight + 3);
    for (const Point& p : truth.points()) {
        const int px = static_cast<int>(std::floor(p.x + 0.5)), py = static_cast<int>(std::floor(p.y + 0.5));
        if (px >= g.areaLeft && px <= g.areaRight && py >= g.areaTop && py <= g.areaBottom) truePixels.insert({px, py});
        if (p.x > g.areaLeft - 3 && p.x < g.areaRight + 3 && p.y > g.areaTop - 3 && p.y < g.areaBottom + 3)
            byColumn[static_cast<std::size_t>(std::clamp(px, 0, g.areaRight + 2))].push_back(p);
    }
    std::set<int> poleColumns;
    for (const double x : c.poles) poleColumns.insert(worldToPixel(x, 0).x);
    Accuracy a;
    for (const Pixel& d : drawn) {
        double best = 1e9;
        for (int col = std::max(0, d.first - 3); col <= std::min(g.areaRight + 2, d.first + 3); ++col)
            for (const Point& p : byColumn[static_cast<std::size_t>(col)])
                best = std::min(best, std::hypot(p.x - d.first, p.y - d.second));
        a.worstDistance = std::max(a.worstDistance, best);
        if (near(truePixels, d)) continue;
        ++a.strayPixels;
        if (poleColumns.count(d.first)) ++a.falsePolePixels;
    }
    int covered = 0;
    for (const Pixel& t : truePixels) covered += near(drawn, t) ? 1 : 0;
    if (!truePixels.empty()) a.coverage = static_cast<double>(covered) / truePixels.size();
    return a;
}

class CurveAccuracy : public PlotTest {};

TEST_F(CurveAccuracy, EveryCurveLiesWithinAPixelOfTheTruthAndCoversIt)
{
    for (const AccuracyCase& c : accuracyCases()) {
        resetProgramState();
        setGraphArea(0, 0, c.width - 1, c.height - 1);
        setWorld(c.left, c.right, c.bottom, c.top);
        Equation& e = enter(c.text);
        graph(e);
        const std::set<Pixel> drawn = drawnPixels(strokes(e.trace));
        const TrueCurve truth(c);
        const Accuracy a = measure(c, drawn, truth);
        std::printf("%-40s worst %.2f px  stray %d  coverage %.5f  false-pole %d\n", c.text, a.worstDistance,
                    a.strayPixels, a.coverage, a.falsePolePixels);
        EXPECT_EQ(a.strayPixels, 0) << c.text;
        EXPECT_GE(a.coverage, 0.999) << c.text;
        EXPECT_EQ(a.falsePolePixels, 0) << c.text;
    }
}

// Where a curve ends, because its expression fails or jumps, it is drawn to
// within a pixel of the end, on each side of a jump.
struct EndCase {
    const char* text;
    double left, right, bottom, top;
    std::vector<Point> ends;
};

TEST_F(CurveAccuracy, CurvesAreDrawnToWithinAPixelOfWhereTheyEnd)
{
    const EndCase cases[] = {
        {"y = sqrt(x)", -2, 10, -2, 4, {{0, 0}}},
        {"r^2 = 25cos(2t)", -6, 6, -4.5, 4.5, {{0, 0}}},
        {"y = int(x)", -5, 5, -6, 6, {{-2, -3}, {-2, -2}, {1, 0}, {1, 1}, {3, 2}, {3, 3}}},
        {"y = sqrt(9 - x^2)", -5, 5, -4, 4, {{-3, 0}, {3, 0}}},
    };
    for (const EndCase& c : cases) {
        resetProgramState();
        setGraphArea(0, 0, 639, 479);
        setWorld(c.left, c.right, c.bottom, c.top);
        Equation& e = enter(c.text);
        graph(e);
        const std::set<Pixel> drawn = drawnPixels(strokes(e.trace));
        EXPECT_FALSE(drawn.empty()) << c.text;
        for (const Point& end : c.ends) {
            const PixelPoint p = worldToPixel(end.x, end.y);
            EXPECT_TRUE(near(drawn, {p.x, p.y})) << c.text << " at " << end.x << ", " << end.y;
        }
    }
}

}  // namespace
}  // namespace curvessa
