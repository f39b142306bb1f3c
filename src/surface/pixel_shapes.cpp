#include "surface/pixel_shapes.h"

#include <algorithm>
#include <cstdlib>

namespace curvessa {

std::vector<SurfacePoint> linePixels(SurfacePoint a, SurfacePoint b)
{
    std::vector<SurfacePoint> points;
    const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
    const long long dy = -std::llabs(static_cast<long long>(b.y) - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    points.reserve(static_cast<std::size_t>(std::max(dx, -dy)));
    long long err = dx + dy;
    int x = a.x;
    int y = a.y;
    while (x != b.x || y != b.y) {
        points.push_back({x, y});
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return points;
}

// The outline of the ellipse inscribed in the inclusive corners (x0, y0) and
// (x1, y1), by the midpoint rule for rectangles of any parity, in order
// around the curve so that a dotted pen keeps its rhythm.
std::vector<SurfacePoint> ellipsePixels(long long x0, long long y0, long long x1, long long y1)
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

bool hatchCovers(BrushStyle style, int x, int y)
{
    // The patterns repeat every 8 pixels from the surface's origin.
    if (style == BrushStyle::ForwardDiagonal) return ((x - y) & 7) == 0;
    if (style == BrushStyle::BackwardDiagonal) return ((x + y) & 7) == 7;
    return true;
}

std::vector<SurfacePoint> rectangleBorderPixels(SurfaceRect r)
{
    std::vector<SurfacePoint> border;
    const int right = r.right - 1;
    const int bottom = r.bottom - 1;
    for (int x = r.left; x <= right; ++x) border.push_back({x, r.top});
    for (int y = r.top + 1; y <= bottom; ++y) border.push_back({right, y});
    if (bottom > r.top)
        for (int x = right - 1; x >= r.left; --x) border.push_back({x, bottom});
    if (right > r.left)
        for (int y = bottom - 1; y > r.top; --y) border.push_back({r.left, y});
    return border;
}

bool ellipseEncloses(SurfaceRect ellipse, SurfaceRect view)
{
    const double cx = 0.5 * (ellipse.left + ellipse.right - 1);
    const double cy = 0.5 * (ellipse.top + ellipse.bottom - 1);
    const double ax = std::max(0.5, 0.5 * (ellipse.right - ellipse.left - 1));
    const double ay = std::max(0.5, 0.5 * (ellipse.bottom - ellipse.top - 1));
    for (double x : {double(view.left) - 1, double(view.right)})
        for (double y : {double(view.top) - 1, double(view.bottom)}) {
            const double u = (x - cx) / ax;
            const double v = (y - cy) / ay;
            if (u * u + v * v > 0.95) return false;
        }
    return true;
}

SurfaceRect intersectRects(SurfaceRect a, SurfaceRect b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace curvessa
