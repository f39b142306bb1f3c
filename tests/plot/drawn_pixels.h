/*
 * Turns strokes into the set of pixels they cover, stepping each segment in whole pixels and
 * testing every pixel against gridView's area at the moment of the call. The area must therefore
 * still be the one the strokes were traced for.
 */
#pragma once
// The pixels a trace's strokes cover when drawn as lines, inside the graph
// area: what the tests compare with the true curve.

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "grid/grid_view.h"
#include "plot/trace.h"

namespace curvessa {

inline std::set<std::pair<int, int>> drawnPixels(const std::vector<std::vector<TracePoint>>& strokes)
{
    const GridView& g = gridView;
    std::set<std::pair<int, int>> drawn;
    auto set = [&](int x, int y) {
        if (x >= g.areaLeft && x <= g.areaRight && y >= g.areaTop && y <= g.areaBottom) drawn.insert({x, y});
    };
    for (const auto& stroke : strokes) {
        if (stroke.size() == 1) set(stroke[0].x, stroke[0].y);
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            int x0 = stroke[i - 1].x, y0 = stroke[i - 1].y;
            const int x1 = stroke[i].x, y1 = stroke[i].y;
            const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
            const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
            int err = dx + dy;
            for (;;) {
                set(x0, y0);
                if (x0 == x1 && y0 == y1) break;
                // The doubled error decides both moves, so one turn can step x, y or both. From
                // (0,0) to (2,1) err starts at 1: the first turn moves both, the second only x,
                // giving (0,0), (1,1), (2,1).
                const int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x0 += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y0 += sy;
                }
            }
        }
    }
    return drawn;
}

}  // namespace curvessa
