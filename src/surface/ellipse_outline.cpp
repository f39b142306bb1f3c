#include "surface/ellipse_outline.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <optional>

namespace curvessa {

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

}  // namespace

std::vector<SurfacePoint> ellipseOutline(long long x0, long long y0, long long x1, long long y1)
{
    // The four quarters grow together from the middle rows to the middle
    // columns: lower right, lower left, upper left, upper right.
    const Midpoint m(x0, y0, x1, y1);
    std::vector<SurfacePoint> quarter[4];
    WalkState s{0, 0, m.err0, m.dx0, m.dy0};
    do {
        for (int q = 0; q < 4; ++q) quarter[q].push_back(m.point(q, s.i, s.j));
        s.step(m);
    } while (2 * s.i <= m.a);
    // A very flat ellipse stops early: finish its tips.
    for (long long j = s.j; m.b1 + 2 * j <= m.b; ++j)
        for (int q = 0; q < 4; ++q) quarter[q].push_back(m.point(q, s.i - 1, j));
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

// Where each quarter's pixels lie inside the window, in walk positions:
// across (i) and down (j) from the middle.
struct QuarterSpans {
    std::array<Span, 4> across;
    std::array<Span, 4> down;

    QuarterSpans(const Midpoint& m, SurfaceRect window)
    {
        const Span fromRight{m.right - (window.right - 1), m.right - window.left};
        const Span fromLeft{window.left - m.left, window.right - 1 - m.left};
        const Span belowMiddle{window.top - m.lower, window.bottom - 1 - m.lower};
        const Span aboveMiddle{m.upper - (window.bottom - 1), m.upper - window.top};
        across = {fromRight, fromLeft, fromLeft, fromRight};
        down = {belowMiddle, belowMiddle, aboveMiddle, aboveMiddle};
    }
};

// How far a run along a row (or down a column) may go before it could enter
// the window: the nearest window start beyond v along it, among the quarters
// whose window holds its row (column) w.
long long nextWindow(const std::array<Span, 4>& along, const std::array<Span, 4>& other, long long v, long long w)
{
    long long limit = kFar;
    for (int q = 0; q < 4; ++q)
        if (other[q].contains(w) && !along[q].isEmpty() && along[q].lo > v) limit = std::min(limit, along[q].lo);
    return limit;
}

// The midpoint loop walked with the window in view: pixels inside are
// recorded with their places along the quarter, runs outside are jumped.
class ClippedWalk {
public:
    ClippedWalk(const Midpoint& m, const QuarterSpans& spans) : m_(m), spans_(spans) {}

    // Walks the loop to its end, counting the work in steps.
    void run(long long& steps);
    // Adds the tips of a flat ellipse: straight on from where the loop stopped.
    void addTips(long long& steps);

    // The pixels seen, by quarter, with their places along the quarter.
    std::array<std::vector<std::pair<long long, SurfacePoint>>, 4> seen;
    WalkState end{};          // the state where the loop stopped
    long long loopLength = 0;  // the places the loop covers in each quarter
    long long lastI = 0;       // the loop's last position
    long long lastJ = 0;
    long long tipLength = 0;

private:
    // Records the pixels of position (i, j), place k; false when none is inside.
    bool look(long long k, long long i, long long j);
    // Jumps a run outside the window from the state s at place k; false when there is none to jump.
    bool jumpRun(WalkState& s, long long& k, long long& steps);

    const Midpoint& m_;
    const QuarterSpans& spans_;
};

bool ClippedWalk::look(long long k, long long i, long long j)
{
    bool inside = false;
    for (int q = 0; q < 4; ++q) {
        if (spans_.across[q].contains(i) && spans_.down[q].contains(j)) {
            seen[q].push_back({k, m_.point(q, i, j)});
            inside = true;
        }
    }
    return inside;
}

bool ClippedWalk::jumpRun(WalkState& s, long long& k, long long& steps)
{
    // Along a row the error falls while dx stays negative: up to here a run
    // to the right ends at the first step that goes down.
    const long long fallingRowEnd = m_.a >= 1 ? (m_.a - 1) / 2 : -1;
    const Midpoint& m = m_;
    if (m.movesRightOnly(s.i, s.j)) {
        const long long last = std::min(fallingRowEnd, nextWindow(spans_.across, spans_.down, s.i, s.j) - 1);
        if (last <= s.i) return false;
        const long long j = s.j;
        const long long to = firstFailure(s.i, last, [&](long long i) { return m.movesRightOnly(i, j); }, steps);
        k += to - s.i;
        lastI = to - 1;
        s.jumpTo(m, to, j);
        return true;
    }
    if (m.movesDownOnly(s.i, s.j)) {
        const long long last = std::min(s.j + 2 * (m.b + 2), nextWindow(spans_.down, spans_.across, s.j, s.i) - 1);
        if (last <= s.j) return false;
        const long long i = s.i;
        const long long to = firstFailure(s.j, last, [&](long long j) { return m.movesDownOnly(i, j); }, steps);
        k += to - s.j;
        lastJ = to - 1;
        s.jumpTo(m, i, to);
        return true;
    }
    return false;
}

void ClippedWalk::run(long long& steps)
{
    WalkState s{0, 0, m_.err0, m_.dx0, m_.dy0};
    long long k = 0;
    for (;;) {
        ++steps;
        lastI = s.i;
        lastJ = s.j;
        if (!look(k, s.i, s.j) && jumpRun(s, k, steps)) {
            if (2 * s.i > m_.a) break;
            continue;
        }
        s.step(m_);
        ++k;
        if (2 * s.i > m_.a) break;
    }
    end = s;
    loopLength = k;
}

void ClippedWalk::addTips(long long& steps)
{
    const long long tipRoom = m_.b - m_.b1 - 2 * end.j;
    tipLength = tipRoom >= 0 ? tipRoom / 2 + 1 : 0;
    const long long tipI = end.i - 1;
    for (int q = 0; q < 4; ++q) {
        if (!spans_.across[q].contains(tipI)) continue;
        const long long from = std::max(end.j, spans_.down[q].lo);
        const long long to = std::min(end.j + tipLength - 1, spans_.down[q].hi);
        for (long long j = from; j <= to; ++j) seen[q].push_back({loopLength + (j - end.j), m_.point(q, tipI, j)});
        steps += std::max(0LL, to - from + 1);
    }
}

// The places along the whole outline. It lists quarter 0, quarter 1
// backwards, quarter 2 and quarter 3 backwards, each of length n; a pixel
// equal to the one before it is left out, and so are last pixels equal to
// the first. Only the pixels where the quarters meet can repeat, and those
// are known without the walk: the first few of each quarter, its last loop
// pixel and its tip.
class OutlinePlaces {
public:
    OutlinePlaces(const Midpoint& m, const ClippedWalk& walk);

    // The place in the whole outline of the pixel at the quarter's place,
    // or -1 when the outline leaves it out.
    long long indexOf(int q, long long place) const;

private:
    std::optional<SurfacePoint> pointAt(long long position) const;
    long long positionOf(int q, long long place) const { return q * n_ + ((q & 1) ? n_ - 1 - place : place); }
    void dropIfRepeated(long long position);
    bool isDropped(long long position) const { return std::binary_search(dropped_.begin(), dropped_.end(), position); }
    void findEnd();

    const Midpoint& m_;
    const ClippedWalk& walk_;
    long long n_ = 0;
    std::array<std::pair<long long, long long>, 4> opening_{};
    std::vector<long long> dropped_;
    long long end_ = 0;  // positions from here on are popped
};

OutlinePlaces::OutlinePlaces(const Midpoint& m, const ClippedWalk& walk)
    : m_(m), walk_(walk), n_(walk.loopLength + walk.tipLength)
{
    WalkState p{0, 0, m.err0, m.dx0, m.dy0};
    for (long long q = 0; q < 4 && q < walk.loopLength; ++q) {
        opening_[q] = {p.i, p.j};
        p.step(m);
    }
    for (long long q = 1; q < 4; ++q) dropIfRepeated(q * n_);
    if (walk.tipLength > 0) {
        for (int q = 0; q < 4; ++q)
            dropIfRepeated(std::max(positionOf(q, walk.loopLength), positionOf(q, walk.loopLength - 1)));
    }
    std::sort(dropped_.begin(), dropped_.end());
    dropped_.erase(std::unique(dropped_.begin(), dropped_.end()), dropped_.end());
    findEnd();
}

std::optional<SurfacePoint> OutlinePlaces::pointAt(long long position) const
{
    const int q = static_cast<int>(position / n_);
    const long long r = position % n_;
    const long long place = (q & 1) ? n_ - 1 - r : r;
    if (place >= walk_.loopLength) return m_.point(q, walk_.end.i - 1, walk_.end.j + (place - walk_.loopLength));
    if (place < 4) return m_.point(q, opening_[place].first, opening_[place].second);
    if (place == walk_.loopLength - 1) return m_.point(q, walk_.lastI, walk_.lastJ);
    return std::nullopt;
}

void OutlinePlaces::dropIfRepeated(long long position)
{
    if (position < 1 || position >= 4 * n_) return;
    const auto here = pointAt(position);
    const auto before = pointAt(position - 1);
    if (here && before && *here == *before) dropped_.push_back(position);
}

void OutlinePlaces::findEnd()
{
    long long kept = 4 * n_ - static_cast<long long>(dropped_.size());
    const SurfacePoint front = m_.point(0, 0, 0);
    end_ = 4 * n_;
    for (long long position = 4 * n_ - 1; position > 0 && kept > 1; --position) {
        if (isDropped(position)) continue;
        const auto here = pointAt(position);
        if (!here || !(*here == front)) break;
        end_ = position;
        --kept;
    }
}

long long OutlinePlaces::indexOf(int q, long long place) const
{
    const long long position = positionOf(q, place);
    if (position >= end_ || isDropped(position)) return -1;
    return position - (std::lower_bound(dropped_.begin(), dropped_.end(), position) - dropped_.begin());
}

}  // namespace

ClippedOutline clippedEllipseOutline(long long x0, long long y0, long long x1, long long y1, SurfaceRect window)
{
    ClippedOutline result;
    const Midpoint m(x0, y0, x1, y1);
    result.steps = 1;
    if (window.isEmpty() || windowMissesCurve(m, std::min(y0, y1), window)) return result;

    const QuarterSpans spans(m, window);
    ClippedWalk walk(m, spans);
    walk.run(result.steps);
    walk.addTips(result.steps);
    const OutlinePlaces places(m, walk);
    for (int q = 0; q < 4; ++q) {
        for (const auto& [place, at] : walk.seen[q]) {
            const long long index = places.indexOf(q, place);
            if (index >= 0) result.points.push_back({at, index});
        }
    }
    std::sort(result.points.begin(), result.points.end(),
              [](const OutlinePoint& p, const OutlinePoint& q) { return p.index < q.index; });
    return result;
}

}  // namespace curvessa
