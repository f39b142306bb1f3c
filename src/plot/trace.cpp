#include "plot/trace.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "grid/grid_view.h"
#include "plot/trace_memory.h"

namespace curvessa {

SharedTraceBuffer sharedTrace = [] {
    SharedTraceBuffer buffer;
    buffer.fill(0xFF);
    return buffer;
}();
TraceWriter traceWriter;
TraceOrigin traceOrigin;

void clearSharedTrace()
{
    sharedTrace.fill(0xFF);
}

void resetTraceState()
{
    clearSharedTrace();
    traceWriter = TraceWriter{};
    traceOrigin = TraceOrigin{};
}

namespace {

// The first coordinate of the line through (a, b) and (c, d) where the
// second coordinate is e; differences wrap as 16-bit values.
int interpolate(int a, int b, int c, int d, int e)
{
    if (a == c || b == d) return a;
    const double slope = static_cast<std::int16_t>(d - b) / static_cast<double>(static_cast<std::int16_t>(c - a));
    const double offset = std::floor(static_cast<std::int16_t>(e - b) / slope);
    return a + static_cast<int>(std::clamp(offset, -65536.0, 65536.0));
}

}  // namespace

void writeTraceEntry(std::span<std::uint8_t> trace, int index, int x, int y)
{
    const std::size_t at = static_cast<std::size_t>(index) * kTraceEntryBytes;
    if (index < 0 || at + kTraceEntryBytes > trace.size()) return;
    trace[at] = static_cast<std::uint8_t>((x >> 4) & 0xFF);
    trace[at + 1] = static_cast<std::uint8_t>(((x & 0x0F) << 4) | ((y >> 8) & 0x0F));
    trace[at + 2] = static_cast<std::uint8_t>(y & 0xFF);
}

TracePoint readTracePoint(std::span<const std::uint8_t> trace, int index)
{
    const std::size_t at = static_cast<std::size_t>(index) * kTraceEntryBytes;
    if (index < 0 || at + kTraceEntryBytes > trace.size()) return {kTraceEnd, kTraceEnd};
    TracePoint p{trace[at] * 16 + trace[at + 1] / 16, (trace[at + 1] % 16) * 256 + trace[at + 2]};
    if (!p.isMarker()) {
        p.x -= traceOrigin.x;
        p.y -= traceOrigin.y;
    }
    return p;
}

int storeTracePoint(int x, int y, std::span<std::uint8_t> trace)
{
    if (trace.empty()) return 0;
    TraceWriter& w = traceWriter;
    if (trace[0] == 0xFF) w = TraceWriter{};
    if (w.count > kMaxTraceEntries - 1) --w.count;

    if (x == kTraceBreak && w.lastX == kTraceEnd) {
        // The end marker between two pieces becomes the break; a break at
        // the very start is dropped.
        if (w.count > 0) {
            writeTraceEntry(trace, w.count - 1, kTraceBreak, kTraceBreak);
            w.lastX = w.lastY = kTraceBreak;
        }
        return w.count;
    }

    if (x < kTraceBreak) {
        const GridView& g = gridView;
        const int above = g.areaTop - 1;
        const int below = g.areaBottom + 1;
        if (y < above) {
            x = interpolate(x, y, w.lastX, w.lastY, above);
            y = above;
        } else if (y > below) {
            x = interpolate(w.lastX, w.lastY, x, y, below);
            y = below;
        }
        if (x < g.areaLeft - 1) {
            x = g.areaLeft - 1;
        } else if (x > g.areaRight + 1) {
            y = interpolate(w.lastY, w.lastX, y, x, g.areaRight + 1);
            x = g.areaRight + 1;
        }
    }

    // A curve running along outside the top or the bottom adds nothing.
    const bool same = x == w.lastX && y == w.lastY;
    const bool alongEdge = y == w.lastY && (y == gridView.areaBottom + 1 || y == gridView.areaTop - 1);
    if (same || alongEdge) return w.count;

    // Twelve bits hold neither -1 (the widened edge of an area at the
    // surface's corner) nor columns past 4093, which would read as markers.
    if (x < kTraceBreak || x > kTraceEnd)
        writeTraceEntry(trace, w.count, std::clamp(x, 0, kTraceBreak - 1), std::clamp(y, 0, 4095));
    else
        writeTraceEntry(trace, w.count, x, y);
    ++w.count;
    w.lastX = x;
    w.lastY = y;
    return w.count;
}

int traceLength(std::span<const std::uint8_t> trace)
{
    const int entries = static_cast<int>(trace.size() / kTraceEntryBytes);
    for (int i = 0; i < entries; ++i)
        if (readTracePoint(trace, i).x == kTraceEnd) return i == 0 ? 0 : i + 1;
    return entries;
}

bool mergeTraces(std::vector<std::uint8_t>& kept, std::span<const std::uint8_t> trace, int n)
{
    // The end marker is the first entry whose first and last bytes are 0xFF.
    std::size_t end = 0;
    while (end + kTraceEntryBytes <= kept.size() && !(kept[end] == 0xFF && kept[end + 2] == 0xFF))
        end += kTraceEntryBytes;
    const std::size_t bytes = std::min(static_cast<std::size_t>(std::max(n, 0)) * kTraceEntryBytes, trace.size());
    if (!allocTrace(kept, end + kTraceEntryBytes + bytes)) return false;
    writeTraceEntry(kept, static_cast<int>(end / kTraceEntryBytes), kTraceBreak, kTraceBreak);
    if (bytes > 0) std::memcpy(kept.data() + end + kTraceEntryBytes, trace.data(), bytes);
    return true;
}

}  // namespace curvessa
