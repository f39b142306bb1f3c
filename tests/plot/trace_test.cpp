/*
 * Stores points in the shared trace buffer, then reads them back through points(), strokes() or a
 * replay on a recording surface and compares the results. Together the tests pin down the byte
 * format, the rules for breaks, ends and duplicates, clipping to the graph area, behaviour at the
 * memory limit, merging and drawing. A trace is one run of fixed-size entries in which special
 * coordinate pairs mark breaks and the end. Storing depends on what the buffer already holds, so
 * the order of the store calls is part of each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plot/trace.h"
#include "plot/trace_replay.h"
#include "plot_test_fixture.h"

namespace curvessa {
namespace {

class Trace : public PlotTest {
protected:
    // The result is the number of entries the trace then holds, which the growth and memory tests
    // check. It stops rising once the memory limit is reached.
    int store(int x, int y) { return storeTracePoint(x, y, sharedTrace); }
    int storeBreak() { return store(kTraceBreak, kTraceBreak); }
    int storeEnd() { return store(kTraceEnd, kTraceEnd); }
};

constexpr TracePoint kBreak{kTraceBreak, kTraceBreak};
constexpr TracePoint kEnd{kTraceEnd, kTraceEnd};

TEST_F(Trace, EntriesHoldSixteenBitsOfEachCoordinate)
{
    std::vector<std::uint8_t> bytes(4);
    // Each coordinate takes two bytes, high byte first, with the sign bit flipped. 0x123 becomes
    // 0x8123, and -0x456, which is 0xFBAA in two's complement, becomes 0x7BAA.
    writeTraceEntry(bytes, 0, 0x123, -0x456);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x81, 0x23, 0x7B, 0xAA}));

    const TracePoint cases[] = {{0, 0},          {639, 479},     {-1, -1},  {4094, 4095},         {7000, 12000},
                                {-32768, 32767}, {32765, -32768}, kBreak,   kEnd};
    for (const TracePoint& p : cases) {
        writeTraceEntry(bytes, 0, p.x, p.y);
        EXPECT_EQ(readTracePoint(bytes, 0), p) << p.x << "," << p.y;
    }
}

TEST_F(Trace, EmptyFilledWithFFOrReadPastItsEndATraceIsEmpty)
{
    EXPECT_EQ(readTracePoint(sharedTrace, 0), kEnd);
    EXPECT_EQ(traceLength(sharedTrace), 0);
    const std::vector<std::uint8_t> filled(12, 0xFF);
    // Twelve bytes make three entries, so entry 1 lies inside the block. It still reads as the end
    // because its bytes are all 0xFF, whereas the reads of short_ below give the end because the
    // index is outside its single entry.
    EXPECT_EQ(readTracePoint(filled, 1), kEnd);
    EXPECT_EQ(traceLength(filled), 0);
    const std::vector<std::uint8_t> short_{0x81, 0x02, 0x83, 0x04};
    EXPECT_EQ(readTracePoint(short_, 0), (TracePoint{0x102, 0x304}));
    EXPECT_EQ(readTracePoint(short_, 1), kEnd);
    EXPECT_EQ(readTracePoint(short_, -1), kEnd);
}

TEST_F(Trace, TheOriginIsSubtractedFromRealPointsOnly)
{
    store(100, 50);
    storeEnd();
    storeBreak();
    store(200, 60);
    DrawingContext shifted;
    shifted.traceOrigin = {10, 20};
    ScopedDrawingContext scoped(shifted);
    // Only the reading side applies the origin: 100 - 10 = 90 and 50 - 20 = 30. Shifting the
    // markers as well would turn them into ordinary points. The closing end appears although the
    // last call stored a real point.
    EXPECT_EQ(points(sharedTrace), (std::vector<TracePoint>{{90, 30}, kBreak, {190, 40}, kEnd}));
}

TEST_F(Trace, StoringFollowsTheBreakAndDuplicateRules)
{
    // The stored points go in one by one, and expected is the whole trace after a final end.
    // Points outside the 640 by 480 area land one pixel beyond its edge, on column -1 or 640 or on
    // row -1 or 480. From (600, 100) towards (700, 200) the line meets column 640 after 40 steps,
    // hence row 140.
    struct Case {
        const char* what;
        std::vector<TracePoint> stored;
        std::vector<TracePoint> expected;
    };
    const Case cases[] = {
        {"a break at the very start is dropped", {kBreak, {10, 10}}, {{10, 10}, kEnd}},
        {"the end between two pieces becomes a break",
         {{10, 10}, {11, 10}, kEnd, kBreak, {20, 20}},
         {{10, 10}, {11, 10}, kBreak, {20, 20}, kEnd}},
        {"a point equal to the last is not stored", {{10, 10}, {10, 10}, {11, 10}}, {{10, 10}, {11, 10}, kEnd}},
        {"nor a second break", {{1, 1}, kBreak, kBreak, {2, 2}}, {{1, 1}, kBreak, {2, 2}, kEnd}},
        {"nor a second end", {{1, 1}, kEnd, kEnd}, {{1, 1}, kEnd}},
        {"running along below the area adds nothing",
         {{100, 470}, {100, 480}, {150, 480}, {160, 470}},
         {{100, 470}, {100, 480}, {160, 470}, kEnd}},
        // The area lies at the surface's corner: its widened edges are -1.
        {"nor along above it", {{100, 5}, {100, -1}, {150, -1}}, {{100, 5}, {100, -1}, kEnd}},
        {"above the area the point slides along the line to the row above",
         {{100, 10}, {110, -100}},
         {{100, 10}, {101, -1}, kEnd}},
        {"below it to the row below", {{100, 470}, {110, 1000}}, {{100, 470}, {100, 480}, kEnd}},
        {"left of it the column moves in", {{5, 100}, {-50, 100}}, {{5, 100}, {-1, 100}, kEnd}},
        {"right of it the row follows the line", {{600, 100}, {700, 200}}, {{600, 100}, {640, 140}, kEnd}},
        {"after a break there is no line: straight up to the row above",
         {{100, 10}, kBreak, {120, -50}},
         {{100, 10}, kBreak, {120, -1}, kEnd}},
        {"and straight in from the right", {kBreak, {900, 30}}, {{640, 30}, kEnd}},
    };
    for (const Case& c : cases) {
        clearSharedTrace();
        for (const TracePoint& p : c.stored) store(p.x, p.y);
        storeEnd();
        EXPECT_EQ(points(sharedTrace), c.expected) << c.what;
    }
}

TEST_F(Trace, ATraceGrowsAsLongAsItsPlotAndPastColumn4093)
{
    setGraphArea(0, 0, 9999, 7999);
    const int entries = 100'000;
    // The row alternates so that no two neighbouring points are equal, since a repeated point
    // would be skipped and the count would fall short.
    for (int i = 0; i < entries; ++i) store(i % 10000, i % 2 == 0 ? 7000 : 7999);
    EXPECT_EQ(storeEnd(), entries + 1);
    const std::vector<TracePoint> all = points(sharedTrace);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(entries + 1));
    EXPECT_EQ(all[4095], (TracePoint{4095, 7999}));
    EXPECT_EQ(all[entries - 1], (TracePoint{9999, 7999}));
}

TEST_F(Trace, OutOfMemoryATraceKeepsItsFirstEntriesAndTheMostRecent)
{
    const int room = 3000;
    traceMemoryLimit = room * kTraceEntryBytes;
    for (int i = 0; i < 3100; ++i) store(i % 600, i % 2 == 0 ? 10 : 20);
    // The buffer has been full since the 3000th point, so each new point overwrites the last entry
    // and the count stays at 3000. The end marker then replaces (599, 30) in the same way, while
    // entry 2998 keeps its early point (598, 10).
    EXPECT_EQ(store(599, 30), room);
    EXPECT_EQ(points(sharedTrace)[room - 1], (TracePoint{599, 30}));
    EXPECT_EQ(storeEnd(), room);
    const std::vector<TracePoint> all = points(sharedTrace);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(room));
    EXPECT_EQ(all[room - 2], (TracePoint{(room - 2) % 600, 10}));
    EXPECT_EQ(all[room - 1], kEnd);
}

TEST_F(Trace, MergingAppendsAfterABreakOrLeavesTheBlockAlone)
{
    std::vector<std::uint8_t> kept(12);
    writeTraceEntry(kept, 0, 1, 1);
    writeTraceEntry(kept, 1, 2, 2);
    writeTraceEntry(kept, 2, kTraceEnd, kTraceEnd);
    store(5, 5);
    store(6, 6);
    const int n = storeEnd();

    const std::vector<std::uint8_t> before = kept;
    // The end of the kept block turns into the break, so 3 and 3 entries give 6, or 24 bytes, with
    // no extra entry for the join.
    ASSERT_TRUE(mergeTraces(kept, sharedTrace, n));
    EXPECT_EQ(kept.size(), 24u);
    EXPECT_EQ(points(kept), (std::vector<TracePoint>{{1, 1}, {2, 2}, kBreak, {5, 5}, {6, 6}, kEnd}));

    std::vector<std::uint8_t> tight = before;
    // The limit equals the present 12 bytes, so the merge cannot grow the block. It must report
    // failure before changing anything, including the old end marker.
    traceMemoryLimit = tight.size();
    EXPECT_FALSE(mergeTraces(tight, sharedTrace, n));
    EXPECT_EQ(tight, before);
}

TEST_F(Trace, AppendingMemberAfterMemberMovesTheKeptBlockOnlyNowAndThen)
{
    for (int x = 0; x < 50; ++x) store(x, 100 + x % 3);
    const int n = storeEnd();
    std::vector<std::uint8_t> kept(sharedTrace.begin(), sharedTrace.end());
    int moves = 0;
    const int members = 5000;
    for (int i = 1; i < members; ++i) {
        const std::uint8_t* data = kept.data();
        ASSERT_TRUE(mergeTraces(kept, sharedTrace, n));
        // A changed data address means that the block was reallocated and copied. Growing from 204
        // to 1,020,000 bytes takes 13 moves if the capacity doubles each time, while growing by
        // the exact need could copy the block at every merge.
        moves += kept.data() != data;
    }
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(members * n * kTraceEntryBytes));
    EXPECT_LE(moves, 20);
    EXPECT_EQ(strokes(kept).size(), static_cast<std::size_t>(members));
}

TEST_F(Trace, ReplayDrawsEveryStrokeWithItsLastPixel)
{
    store(10, 10);
    store(20, 10);
    storeEnd();
    storeBreak();
    store(30, 30);
    store(40, 40);
    storeEnd();
    const Rgb colour = tableColour(6);

    // The end and break stored between the two pieces collapse into one break, so two strokes come
    // out. Each gives one line and one extra pixel on its last point.
    replayTrace(sharedTrace, 0, 6);
    ASSERT_EQ(surface.lines.size(), 2u);
    EXPECT_EQ(surface.lines[0].from, (SurfacePoint{10, 10}));
    EXPECT_EQ(surface.lines[0].to, (SurfacePoint{20, 10}));
    EXPECT_EQ(surface.lines[0].pen, graphPen(6));
    EXPECT_EQ(surface.lines[1].from, (SurfacePoint{30, 30}));
    ASSERT_EQ(surface.pixels.size(), 2u);
    EXPECT_EQ(surface.pixels[0].at, (SurfacePoint{20, 10}));
    EXPECT_EQ(surface.pixels[1].at, (SurfacePoint{40, 40}));
    EXPECT_EQ(surface.pixels[1].colour, colour);
    // Idle, the resting pen is back afterwards.
    EXPECT_EQ(surface.state().pen, restingPen());

    surface.lines.clear();
    surface.pixels.clear();
    // With dots only, each of the four stored points becomes a pixel and no line is drawn. The
    // recorder accumulates, so it is cleared before each new pass.
    replayTrace(sharedTrace, kDotsOnly, 6);
    EXPECT_TRUE(surface.lines.empty());
    EXPECT_EQ(surface.pixels.size(), 4u);

    surface.pixels.clear();
    markStrokeEnds(sharedTrace, 6);
    ASSERT_EQ(surface.pixels.size(), 2u);
    EXPECT_EQ(surface.pixels[0].at, (SurfacePoint{20, 10}));
    EXPECT_EQ(surface.pixels[1].at, (SurfacePoint{40, 40}));
}

}  // namespace
}  // namespace curvessa
