#include "surface/ellipse_outline.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <optional>

namespace curvessa {

std::vector<SurfacePoint> ellipseOutline(long long x0, long long y0, long long x1, long long y1)
{
    // The four quarters grow together from the middle rows to the middle
    // columns: lower right, lower left, upper left, upper right.
    std::vector<SurfacePoint> quarter[4];
    auto add = [&quarter](int q, long long x, long long y) {
        quarter[q].push_back({static_cast<int>(x), static_cast<int>(y)});
    };
    long long a = std::llabs(x1 - x0);
    const long long b = std::llabs(y1 - y0);
    long long b1 = b & 1;
    long long dx = 4 * (1 - a) * b * b;
    long long dy = 4 * (b1 + 1) * a * a;
    long long err = dx + dy + b1 * a * a;
    if (x0 > x1) {
        x0 = x1;
        x1 += a;
    }
    if (y0 > y1) y0 = y1;
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    a *= 8 * a;
    b1 = 8 * b * b;
    do {
        add(0, x1, y0);
        add(1, x0, y0);
        add(2, x0, y1);
        add(3, x1, y1);
        const long long e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += a;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            err += dx += b1;
        }
    } while (x0 <= x1);
    // A very flat ellipse stops early: finish its tips.
    while (y0 - y1 <= b) {
        add(1, x0 - 1, y0);
        add(0, x1 + 1, y0++);
        add(2, x0 - 1, y1);
        add(3, x1 + 1, y1--);
    }
    // Right middle, down round the bottom, up the left, over the top.
    std::vector<SurfacePoint> points;
    points.reserve(quarter[0].size() * 4);
    points.insert(points.end(), quarter[0].begin(), quarter[0].end());
    points.insert(points.end(), quarter[1].rbegin(), quarter[1].rend());
    points.insert(points.end(), quarter[2].begin(), quarter[2].end());
    points.insert(points.end(), quarter[3].rbegin(), quarter[3].rend());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    while (points.size() > 1 && points.back() == points.front()) points.pop_back();
    return points;
}

namespace {

__extension__ typedef __int128 Wide;

// The midpoint rule of ellipseOutline for one rectangle. After i steps along
// x and j along y its error terms are known in closed form, so a run of the
// curve can be crossed in one jump and any step can be tested in advance.
struct Midpoint {
    long long a = 0;  // the diameters in pixels
    long long b = 0;
    long long b1 = 0;
    long long dx0 = 0;
    long long dy0 = 0;
    long long err0 = 0;
    long long growA = 0;  // 8a², what each step along y adds to dy
    long long growB = 0;  // 8b², what each step along x adds to dx
    long long left = 0;   // the starting pixels: x0, x1, y0, y1 of the walk
    long long right = 0;
    long long lower = 0;
    long long upper = 0;

    Midpoint(long long x0, long long y0, long long x1, long long y1)
        : a(std::llabs(x1 - x0)), b(std::llabs(y1 - y0)), b1(b & 1)
    {
        dx0 = 4 * (1 - a) * b * b;
        dy0 = 4 * (b1 + 1) * a * a;
        err0 = dx0 + dy0 + b1 * a * a;
        left = std::min(x0, x1);
        right = left + a;
        lower = std::min(y0, y1) + (b + 1) / 2;
        upper = lower - b1;
        growA = 8 * a * a;
        growB = 8 * b * b;
    }

    long long dx(long long i) const { return dx0 + growB * i; }
    long long dy(long long j) const { return dy0 + growA * j; }
    Wide err(long long i, long long j) const
    {
        return Wide(err0) + Wide(j) * dy0 + Wide(growA / 2) * j * (j + 1) + Wide(i) * dx0 +
               Wide(growB / 2) * i * (i + 1);
    }

    // The pixel of quarter q (lower right, lower left, upper left, upper
    // right) at the walk's position (i, j).
    SurfacePoint point(int q, long long i, long long j) const
    {
        const long long x = (q == 0 || q == 3) ? right - i : left + i;
        const long long y = q <= 1 ? lower + j : upper - j;
        return {static_cast<int>(x), static_cast<int>(y)};
    }

    bool movesRightOnly(long long i, long long j) const { return 2 * err(i, j) > dy(j); }
    bool movesDownOnly(long long i, long long j) const
    {
        const Wide e2 = 2 * err(i, j);
        return e2 <= dy(j) && !(e2 >= dx(i) || 2 * err(i, j + 1) > dy(j + 1));
    }
};

// The walk's running state, advanced exactly as ellipseOutline's loop.
struct WalkState {
    long long i = 0;
    long long j = 0;
    long long err = 0;
    long long dx = 0;
    long long dy = 0;

    void step(const Midpoint& m)
    {
        const long long e2 = 2 * err;
        if (e2 <= dy) {
            ++j;
            err += dy += m.growA;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++i;
            err += dx += m.growB;
        }
    }
    void jumpTo(const Midpoint& m, long long toI, long long toJ)
    {
        i = toI;
        j = toJ;
        err = static_cast<long long>(m.err(i, j));
        dx = m.dx(i);
        dy = m.dy(j);
    }
};

// The first position after from, up to last, where holds fails, or last + 1
// when it never does; holds is true at from and, from there on, true and then
// false.
template <class Holds>
long long firstFailure(long long from, long long last, Holds holds, long long& steps)
{
    long long good = from;
    long long bad = last + 1;
    for (long long stride = 1; good + stride <= last; stride *= 2) {
        ++steps;
        if (!holds(good + stride)) {
            bad = good + stride;
            break;
        }
        good += stride;
    }
    while (bad - good > 1) {
        const long long mid = good + (bad - good) / 2;
        ++steps;
        if (holds(mid))
            good = mid;
        else
            bad = mid;
    }
    return bad;
}

struct Span {
    long long lo = 0;
    long long hi = -1;
    bool contains(long long v) const { return lo <= v && v <= hi; }
    bool isEmpty() const { return hi < lo; }
};

constexpr long long kFar = LLONG_MAX / 4;

// The midpoint rule's pixels keep within a pixel or so of the true curve; a
// window a few pixels clear of it, wholly inside or wholly outside, holds
// none of them. Very narrow shapes, whose tips are finished by hand, are
// left to the walk.
bool windowMissesCurve(const Midpoint& m, long long top, SurfaceRect window)
{
    if (m.a < 8 || m.b < 8) return false;
    constexpr double kClearance = 3.0;
    const double cx = m.left + 0.5 * m.a;
    const double cy = top + 0.5 * m.b;
    const double ax = 0.5 * m.a;
    const double ay = 0.5 * m.b;
    const double xl = window.left - kClearance;
    const double xh = window.right - 1 + kClearance;
    const double yl = window.top - kClearance;
    const double yh = window.bottom - 1 + kClearance;
    auto level = [&](double x, double y) {
        const double u = (x - cx) / ax;
        const double v = (y - cy) / ay;
        return u * u + v * v;
    };
    const bool inside = level(xl, yl) < 1 && level(xl, yh) < 1 && level(xh, yl) < 1 && level(xh, yh) < 1;
    const bool outside = level(std::clamp(cx, xl, xh), std::clamp(cy, yl, yh)) > 1;
    return inside || outside;
}

}  // namespace

ClippedOutline clippedEllipseOutline(long long x0, long long y0, long long x1, long long y1, SurfaceRect window)
{
    ClippedOutline result;
    const Midpoint m(x0, y0, x1, y1);
    result.steps = 1;
    if (window.isEmpty() || windowMissesCurve(m, std::min(y0, y1), window)) return result;

    // Where each quarter's pixels lie inside the window, in walk positions.
    std::array<Span, 4> across;
    std::array<Span, 4> down;
    const Span fromRight{m.right - (window.right - 1), m.right - window.left};
    const Span fromLeft{window.left - m.left, window.right - 1 - m.left};
    const Span belowMiddle{window.top - m.lower, window.bottom - 1 - m.lower};
    const Span aboveMiddle{m.upper - (window.bottom - 1), m.upper - window.top};
    across = {fromRight, fromLeft, fromLeft, fromRight};
    down = {belowMiddle, belowMiddle, aboveMiddle, aboveMiddle};

    // The pixels seen, by quarter, with their places along the quarter.
    std::array<std::vector<std::pair<long long, SurfacePoint>>, 4> seen;
    auto look = [&](long long k, long long i, long long j) {
        bool inside = false;
        for (int q = 0; q < 4; ++q) {
            if (across[q].contains(i) && down[q].contains(j)) {
                seen[q].push_back({k, m.point(q, i, j)});
                inside = true;
            }
        }
        return inside;
    };
    // How far a run along a row (or down a column) may go before it could
    // enter the window: the nearest window start beyond v along it, among
    // the quarters whose window holds its row (column) w.
    auto nextWindow = [](const std::array<Span, 4>& along, const std::array<Span, 4>& other, long long v,
                         long long w) {
        long long limit = kFar;
        for (int q = 0; q < 4; ++q)
            if (other[q].contains(w) && !along[q].isEmpty() && along[q].lo > v) limit = std::min(limit, along[q].lo);
        return limit;
    };
    // Along a row the error falls while dx stays negative: up to here a run
    // to the right ends at the first step that goes down.
    const long long fallingRowEnd = m.a >= 1 ? (m.a - 1) / 2 : -1;

    WalkState s{0, 0, m.err0, m.dx0, m.dy0};
    long long k = 0;
    long long lastI = 0;
    long long lastJ = 0;
    for (;;) {
        ++result.steps;
        lastI = s.i;
        lastJ = s.j;
        if (!look(k, s.i, s.j)) {
            if (m.movesRightOnly(s.i, s.j)) {
                const long long last = std::min(fallingRowEnd, nextWindow(across, down, s.i, s.j) - 1);
                if (last > s.i) {
                    const long long j = s.j;
                    const long long to = firstFailure(
                        s.i, last, [&](long long i) { return m.movesRightOnly(i, j); }, result.steps);
                    k += to - s.i;
                    lastI = to - 1;
                    s.jumpTo(m, to, j);
                    if (2 * s.i > m.a) break;
                    continue;
                }
            } else if (m.movesDownOnly(s.i, s.j)) {
                const long long last = std::min(s.j + 2 * (m.b + 2), nextWindow(down, across, s.j, s.i) - 1);
                if (last > s.j) {
                    const long long i = s.i;
                    const long long to = firstFailure(
                        s.j, last, [&](long long j) { return m.movesDownOnly(i, j); }, result.steps);
                    k += to - s.j;
                    lastJ = to - 1;
                    s.jumpTo(m, i, to);
                    continue;
                }
            }
        }
        s.step(m);
        ++k;
        if (2 * s.i > m.a) break;
    }
    const long long loopLength = k;

    // The tips of a flat ellipse: straight on from where the loop stopped.
    const long long tipRoom = m.b - m.b1 - 2 * s.j;
    const long long tipLength = tipRoom >= 0 ? tipRoom / 2 + 1 : 0;
    const long long tipI = s.i - 1;
    for (int q = 0; q < 4; ++q) {
        if (!across[q].contains(tipI)) continue;
        const long long from = std::max(s.j, down[q].lo);
        const long long to = std::min(s.j + tipLength - 1, down[q].hi);
        for (long long j = from; j <= to; ++j) seen[q].push_back({loopLength + (j - s.j), m.point(q, tipI, j)});
        result.steps += std::max(0LL, to - from + 1);
    }

    // The whole outline lists quarter 0, quarter 1 backwards, quarter 2 and
    // quarter 3 backwards, each of length n; a pixel equal to the one before
    // it is left out, and so are last pixels equal to the first.
    const long long n = loopLength + tipLength;
    std::array<std::pair<long long, long long>, 4> opening{};
    {
        WalkState p{0, 0, m.err0, m.dx0, m.dy0};
        for (long long q = 0; q < 4 && q < loopLength; ++q) {
            opening[q] = {p.i, p.j};
            p.step(m);
        }
    }
    auto pointAt = [&](long long position) -> std::optional<SurfacePoint> {
        const int q = static_cast<int>(position / n);
        const long long r = position % n;
        const long long place = (q & 1) ? n - 1 - r : r;
        if (place >= loopLength) return m.point(q, tipI, s.j + (place - loopLength));
        if (place < 4) return m.point(q, opening[place].first, opening[place].second);
        if (place == loopLength - 1) return m.point(q, lastI, lastJ);
        return std::nullopt;
    };
    auto positionOf = [&](int q, long long place) { return q * n + ((q & 1) ? n - 1 - place : place); };

    std::vector<long long> dropped;
    auto dropIfRepeated = [&](long long position) {
        if (position < 1 || position >= 4 * n) return;
        const auto here = pointAt(position);
        const auto before = pointAt(position - 1);
        if (here && before && *here == *before) dropped.push_back(position);
    };
    for (long long q = 1; q < 4; ++q) dropIfRepeated(q * n);
    if (tipLength > 0) {
        for (int q = 0; q < 4; ++q)
            dropIfRepeated(std::max(positionOf(q, loopLength), positionOf(q, loopLength - 1)));
    }
    std::sort(dropped.begin(), dropped.end());
    dropped.erase(std::unique(dropped.begin(), dropped.end()), dropped.end());
    auto isDropped = [&](long long position) { return std::binary_search(dropped.begin(), dropped.end(), position); };

    long long kept = 4 * n - static_cast<long long>(dropped.size());
    const SurfacePoint front = m.point(0, 0, 0);
    long long end = 4 * n;  // positions from here on are popped
    for (long long position = 4 * n - 1; position > 0 && kept > 1; --position) {
        if (isDropped(position)) continue;
        const auto here = pointAt(position);
        if (!here || !(*here == front)) break;
        end = position;
        --kept;
    }

    for (int q = 0; q < 4; ++q) {
        for (const auto& [place, at] : seen[q]) {
            const long long position = positionOf(q, place);
            if (position >= end || isDropped(position)) continue;
            const long long before =
                std::lower_bound(dropped.begin(), dropped.end(), position) - dropped.begin();
            result.points.push_back({at, position - before});
        }
    }
    std::sort(result.points.begin(), result.points.end(),
              [](const OutlinePoint& p, const OutlinePoint& q) { return p.index < q.index; });
    return result;
}

}  // namespace curvessa
