#pragma once
// The pixel trace: what every plot records of the pixels it reached, so that
// the screen can be rebuilt without evaluating again. Entries are 3 bytes,
// two 12-bit coordinates; x 4094 breaks the stroke, x 4095 ends the trace, and
// the bytes FF FF FF read as the end, so a buffer of 0xFF is an empty trace.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace curvessa {

inline constexpr int kTraceBreak = 4094;
inline constexpr int kTraceEnd = 4095;
inline constexpr int kTraceEntryBytes = 3;
// Entries 0 to 2997; past that, each new entry overwrites the last.
inline constexpr int kMaxTraceEntries = 2998;
inline constexpr std::size_t kSharedTraceBytes = 9000;

// The buffer every plot records into; its entries are copied into the
// equation when the plot is kept.
using SharedTraceBuffer = std::array<std::uint8_t, kSharedTraceBytes>;
extern SharedTraceBuffer sharedTrace;
// Fills it with 0xFF: an empty trace, and the writer starts again.
void clearSharedTrace();

// One writer for the whole program, since one trace is written at a time.
struct TraceWriter {
    int count = 0;
    int lastX = kTraceEnd;
    int lastY = kTraceEnd;
};
extern TraceWriter traceWriter;

// Subtracted from real points as they are read: printing and copying replay
// screen traces onto other surfaces.
struct TraceOrigin {
    std::int16_t x = 0;
    std::int16_t y = 0;
};
extern TraceOrigin traceOrigin;

void resetTraceState();

struct TracePoint {
    int x = 0;
    int y = 0;
    bool operator==(const TracePoint&) const = default;
    bool isMarker() const { return x >= kTraceBreak; }
};

// Stores a pixel (clipped to the graph area widened by one pixel) or a
// marker (x = y = kTraceBreak or kTraceEnd); returns the entry count.
int storeTracePoint(int x, int y, std::span<std::uint8_t> trace);

// Past the end of the bytes an entry reads as the end marker.
TracePoint readTracePoint(std::span<const std::uint8_t> trace, int index);
void writeTraceEntry(std::span<std::uint8_t> trace, int index, int x, int y);

// The number of entries up to and including the end marker; 0 for an empty trace.
int traceLength(std::span<const std::uint8_t> trace);

// Appends n entries of trace after the kept block's end marker, which becomes
// a stroke break. False, with the kept block as it was, when no memory can
// be found.
bool mergeTraces(std::vector<std::uint8_t>& kept, std::span<const std::uint8_t> trace, int n);

}  // namespace curvessa
