#include "plot/trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "grid/grid_view.h"
#include "plot/trace_memory.h"

namespace curvessa {

TraceBytes sharedTrace;
bool sharedTraceCut = false;

void clearSharedTrace()
{
    sharedTrace.clear();
    sharedTraceCut = false;
}

void resetTraceState()
{
    TraceBytes().swap(sharedTrace);
    sharedTraceCut = false;
    drawingContext().traceOrigin = TraceOrigin{};
}

namespace {

constexpr int kBias = 32768;
constexpr int kSmallest = std::numeric_limits<std::int16_t>::min();
constexpr int kLargest = std::numeric_limits<std::int16_t>::max();
constexpr TracePoint kEndPoint{kTraceEnd, kTraceEnd};

int entryCount(std::span<const std::uint8_t> trace)
{
    return static_cast<int>(trace.size() / kTraceEntryBytes);
}

int decode(std::uint8_t high, std::uint8_t low)
{
    return high * 256 + low - kBias;
}

// The entry as stored: without the origin, markers and real points alike.
inline TracePoint storedEntry(std::span<const std::uint8_t> trace, int index)
{
    const std::size_t at = static_cast<std::size_t>(index) * kTraceEntryBytes;
    if (index < 0 || at + kTraceEntryBytes > trace.size()) return kEndPoint;
    return {decode(trace[at], trace[at + 1]), decode(trace[at + 2], trace[at + 3])};
}

// The first coordinate of the line through (a, b) and (c, d) where the
// second coordinate is e; differences wrap as 16-bit values.
int interpolate(int a, int b, int c, int d, int e)
{
    if (a == c || b == d) return a;
    const double slope = static_cast<std::int16_t>(d - b) / static_cast<double>(static_cast<std::int16_t>(c - a));
    const double offset = std::floor(static_cast<std::int16_t>(e - b) / slope);
    return a + static_cast<int>(std::clamp(offset, -65536.0, 65536.0));
}

// Clips a real point against the graph area widened by one pixel, sliding
// it along the line from the last stored point. After a marker there is no
// line: the point moves straight onto the edge.
TracePoint clipToArea(TracePoint p, TracePoint last)
{
    const GridView& g = gridView;
    const int above = g.areaTop - 1;
    const int below = g.areaBottom + 1;
    const bool fromPoint = !last.isMarker();
    if (p.y < above) {
        if (fromPoint) p.x = interpolate(p.x, p.y, last.x, last.y, above);
        p.y = above;
    } else if (p.y > below) {
        if (fromPoint) p.x = interpolate(last.x, last.y, p.x, p.y, below);
        p.y = below;
    }
    if (p.x < g.areaLeft - 1) {
        p.x = g.areaLeft - 1;
    } else if (p.x > g.areaRight + 1) {
        if (fromPoint) p.y = interpolate(last.y, last.x, p.y, p.x, g.areaRight + 1);
        p.x = g.areaRight + 1;
    }
    // Real points stay clear of the marker values.
    return {std::clamp(p.x, kSmallest, kTraceBreak - 1), std::clamp(p.y, kSmallest, kLargest)};
}

using TraceEntry = std::array<std::uint8_t, kTraceEntryBytes>;

TraceEntry encode(int x, int y)
{
    const unsigned ux = static_cast<unsigned>(x + kBias);
    const unsigned uy = static_cast<unsigned>(y + kBias);
    return {static_cast<std::uint8_t>(ux >> 8), static_cast<std::uint8_t>(ux), static_cast<std::uint8_t>(uy >> 8),
            static_cast<std::uint8_t>(uy)};
}

// One more entry at the end; false when memory ran out.
bool appendEntry(TraceBytes& trace, int x, int y)
{
    const TraceEntry entry = encode(x, y);
    const std::size_t at = trace.size();
    if (at + kTraceEntryBytes <= trace.capacity())
        trace.insert(trace.end(), entry.begin(), entry.end());
    else if (growTrace(trace, at + kTraceEntryBytes))
        std::copy(entry.begin(), entry.end(), trace.begin() + static_cast<std::ptrdiff_t>(at));
    else
        return false;
    return true;
}

}  // namespace

void writeTraceEntry(std::span<std::uint8_t> trace, int index, int x, int y)
{
    const std::size_t at = static_cast<std::size_t>(index) * kTraceEntryBytes;
    if (index < 0 || at + kTraceEntryBytes > trace.size()) return;
    const TraceEntry entry = encode(x, y);
    std::copy(entry.begin(), entry.end(), trace.begin() + static_cast<std::ptrdiff_t>(at));
}

TracePoint readTracePoint(std::span<const std::uint8_t> trace, int index)
{
    TracePoint p = storedEntry(trace, index);
    if (!p.isMarker()) {
        const TraceOrigin origin = drawingContext().traceOrigin;
        p.x = std::min(p.x - origin.x, kTraceBreak - 1);
        p.y -= origin.y;
    }
    return p;
}

int storeTracePoint(int x, int y, TraceBytes& trace)
{
    const int count = entryCount(trace);
    const TracePoint last = count > 0 ? storedEntry(trace, count - 1) : kEndPoint;

    if (x == kTraceBreak && last.x == kTraceEnd) {
        // The end marker between two pieces becomes the break; a break at
        // the very start is dropped.
        if (count > 0) writeTraceEntry(trace, count - 1, kTraceBreak, kTraceBreak);
        return count;
    }

    TracePoint p{x, y};
    if (!p.isMarker()) p = clipToArea(p, last);

    // A curve running along outside the top or the bottom adds nothing.
    const bool same = p == last;
    const bool alongEdge = p.y == last.y && (p.y == gridView.areaBottom + 1 || p.y == gridView.areaTop - 1);
    if (same || alongEdge) return count;

    if (appendEntry(trace, p.x, p.y)) return count + 1;
    // Out of memory: the newest entry takes the last one's place.
    if (&trace == &sharedTrace) sharedTraceCut = true;
    writeTraceEntry(trace, count - 1, p.x, p.y);
    return count;
}

int traceLength(std::span<const std::uint8_t> trace)
{
    const int entries = entryCount(trace);
    for (int i = 0; i < entries; ++i)
        if (storedEntry(trace, i).x == kTraceEnd) return i == 0 ? 0 : i + 1;
    return entries;
}

bool mergeTraces(TraceBytes& kept, std::span<const std::uint8_t> trace, int n)
{
    // Every kept block ends with its end marker; a block without one is
    // appended to after its last entry.
    const int keptEntries = entryCount(kept);
    const bool endsWithMarker = keptEntries > 0 && storedEntry(kept, keptEntries - 1).x == kTraceEnd;
    const int end = endsWithMarker ? keptEntries - 1 : keptEntries;
    const std::size_t at = static_cast<std::size_t>(end) * kTraceEntryBytes;
    const std::size_t bytes = std::min(static_cast<std::size_t>(std::max(n, 0)) * kTraceEntryBytes, trace.size());
    if (!growTrace(kept, at + kTraceEntryBytes + bytes)) return false;
    writeTraceEntry(kept, end, kTraceBreak, kTraceBreak);
    if (bytes > 0) std::memcpy(kept.data() + at + kTraceEntryBytes, trace.data(), bytes);
    return true;
}

}  // namespace curvessa
