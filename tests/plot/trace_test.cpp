#include <gtest/gtest.h>

#include <vector>

#include "plot/trace.h"
#include "plot/trace_replay.h"
#include "plot_test_fixture.h"

namespace curvessa {
namespace {

class Trace : public PlotTest {
protected:
    int store(int x, int y) { return storeTracePoint(x, y, sharedTrace); }
    int storeBreak() { return store(kTraceBreak, kTraceBreak); }
    int storeEnd() { return store(kTraceEnd, kTraceEnd); }
};

constexpr TracePoint kBreak{kTraceBreak, kTraceBreak};
constexpr TracePoint kEnd{kTraceEnd, kTraceEnd};

TEST_F(Trace, EntriesHoldTwelveBitsOfEachCoordinate)
{
    std::vector<std::uint8_t> bytes(3);
    writeTraceEntry(bytes, 0, 0x123, 0x456);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x12, 0x34, 0x56}));

    const TracePoint cases[] = {{0, 0}, {639, 479}, {4093, 4095}, kBreak, kEnd, {7, 4000}};
    for (const TracePoint& p : cases) {
        writeTraceEntry(bytes, 0, p.x, p.y);
        EXPECT_EQ(readTracePoint(bytes, 0), p) << p.x << "," << p.y;
    }
}

TEST_F(Trace, FilledWithFFOrReadPastItsEndATraceIsEmpty)
{
    EXPECT_EQ(readTracePoint(sharedTrace, 0), kEnd);
    EXPECT_EQ(traceLength(sharedTrace), 0);
    const std::vector<std::uint8_t> short_{0x01, 0x02, 0x03};
    EXPECT_EQ(readTracePoint(short_, 1), kEnd);
    EXPECT_EQ(readTracePoint(short_, -1), kEnd);
}

TEST_F(Trace, TheOriginIsSubtractedFromRealPointsOnly)
{
    store(100, 50);
    storeEnd();
    storeBreak();
    store(200, 60);
    traceOrigin = {10, 20};
    EXPECT_EQ(points(sharedTrace), (std::vector<TracePoint>{{90, 30}, kBreak, {190, 40}, kEnd}));
}

TEST_F(Trace, StoringFollowsTheBreakAndDuplicateRules)
{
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
        {"nor along above it", {{100, 5}, {100, -1}, {150, -1}}, {{100, 5}, {100, 0}, kEnd}},
        {"above the area the point slides along the line to the row above",
         {{100, 10}, {110, -100}},
         {{100, 10}, {101, 0}, kEnd}},
        {"below it to the row below", {{100, 470}, {110, 1000}}, {{100, 470}, {100, 480}, kEnd}},
        // The area lies at the surface's corner: its widened edges -1 are stored as 0.
        {"left of it the column moves in", {{5, 100}, {-50, 100}}, {{5, 100}, {0, 100}, kEnd}},
        {"right of it the row follows the line", {{600, 100}, {700, 200}}, {{600, 100}, {640, 140}, kEnd}},
    };
    for (const Case& c : cases) {
        clearSharedTrace();
        for (const TracePoint& p : c.stored) store(p.x, p.y);
        storeEnd();
        EXPECT_EQ(points(sharedTrace), c.expected) << c.what;
    }
}

TEST_F(Trace, ALongTraceKeepsItsFirstEntriesAndTheMostRecent)
{
    for (int i = 0; i < 3100; ++i) store(i % 600, i % 2 == 0 ? 10 : 20);
    EXPECT_EQ(traceWriter.count, kMaxTraceEntries);
    EXPECT_EQ(storeEnd(), kMaxTraceEntries);
    const std::vector<TracePoint> all = points(sharedTrace);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kMaxTraceEntries));
    EXPECT_EQ(all[2996], (TracePoint{2996 % 600, 10}));
    EXPECT_EQ(all[2997], kEnd);
    // The buffer's last two entries are never written.
    EXPECT_EQ(readTracePoint(sharedTrace, 2998), kEnd);
    EXPECT_EQ(sharedTrace[kSharedTraceBytes - 1], 0xFF);
}

TEST_F(Trace, MergingAppendsAfterABreakOrLeavesTheBlockAlone)
{
    std::vector<std::uint8_t> kept(9);
    writeTraceEntry(kept, 0, 1, 1);
    writeTraceEntry(kept, 1, 2, 2);
    writeTraceEntry(kept, 2, kTraceEnd, kTraceEnd);
    store(5, 5);
    store(6, 6);
    const int n = storeEnd();

    ASSERT_TRUE(mergeTraces(kept, sharedTrace, n));
    EXPECT_EQ(kept.size(), 18u);
    EXPECT_EQ(points(kept), (std::vector<TracePoint>{{1, 1}, {2, 2}, kBreak, {5, 5}, {6, 6}, kEnd}));

    const std::vector<std::uint8_t> before = kept;
    traceMemoryLimit = kept.size();
    EXPECT_FALSE(mergeTraces(kept, sharedTrace, n));
    EXPECT_EQ(kept, before);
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
