#pragma once
// The pixel trace: what every plot records of the pixels it reached, so that
// the screen can be rebuilt without evaluating again. Entries are 4 bytes,
// two 16-bit coordinates, each stored as its value plus 32768, high byte
// first. An x of kTraceBreak breaks the stroke, an x of kTraceEnd ends the
// trace; the bytes FF FF FF FF read as the end, so a block of 0xFF is an
// empty trace, and so does reading past a trace's last entry.

#include <cstdint>
#include <span>
#include <vector>

#include "grid/drawing_context.h"

namespace curvessa {

inline constexpr int kTraceBreak = 32766;
inline constexpr int kTraceEnd = 32767;
inline constexpr int kTraceEntryBytes = 4;

// A trace's bytes; it grows as its plot stores points.
using TraceBytes = std::vector<std::uint8_t>;

// The trace every plot records into; its entries are copied into the
// equation when the plot is kept. It holds exactly the entries written and
// grows while memory allows; when it cannot, each new entry overwrites the
// last one.
extern TraceBytes sharedTrace;
// Set when the shared trace could not grow for an entry since it was last
// cleared: it then no longer holds the whole graph.
extern bool sharedTraceCut;
// Empties it (keeping its memory for the next plot).
void clearSharedTrace();

// The shared trace emptied and its memory given back, the current drawing
// context's trace origin (grid/drawing_context.h) 0.
void resetTraceState();

struct TracePoint {
    int x = 0;
    int y = 0;
    bool operator==(const TracePoint&) const = default;
    bool isMarker() const { return x >= kTraceBreak; }
};

// Stores a pixel (clipped to the graph area widened by one pixel) or a
// marker (x = y = kTraceBreak or kTraceEnd) at the end of the trace;
// returns the entry count.
int storeTracePoint(int x, int y, TraceBytes& trace);

// Past the end of the bytes an entry reads as the end marker.
TracePoint readTracePoint(std::span<const std::uint8_t> trace, int index);
// Encodes an entry in place; nothing outside the bytes is written.
void writeTraceEntry(std::span<std::uint8_t> trace, int index, int x, int y);

// The number of entries up to and including the end marker; 0 for an empty trace.
int traceLength(std::span<const std::uint8_t> trace);

// Appends n entries of trace after the kept block's end marker, which becomes
// a stroke break. The block keeps room to spare, so that appending member
// after member of a family costs time in proportion to what is appended.
// False, with the kept block as it was, when no memory can be found.
bool mergeTraces(TraceBytes& kept, std::span<const std::uint8_t> trace, int n);

}  // namespace curvessa
