#pragma once
// When a graph being drawn lets the window's messages through: by time,
// not by sample. A sample takes from a tenth of a microsecond up, while one
// turn of the window's message loop takes microseconds even with nothing
// waiting; so the window asks here at every sample and lets its messages
// through every few milliseconds, which Pause, ABORT, a repaint and the
// close question still reach well within a tenth of a second.
//
// The question stays cheap: while samples are quick the clock is read only
// every few of them, and every one again once they are slow.

#include <algorithm>
#include <cstdint>

namespace curvessa {

class PumpPacer {
public:
    // Nanoseconds of a clock that never goes back.
    using Clock = std::int64_t (*)();

    // Between two turns of the message loop while drawing.
    static constexpr std::int64_t kInterval = 5'000'000;
    // The most samples between two readings of the clock.
    static constexpr int kMostSamplesPerReading = 32;

    explicit PumpPacer(Clock clock = steadyNanoseconds) : clock_(clock) {}

    // A graph begins: its first sample lets the messages through, so that
    // what waited for it is seen at once.
    void restart()
    {
        untilReading_ = 1;
        fresh_ = true;
    }

    // Asked at every sample: true when the messages are due now.
    bool due()
    {
        if (--untilReading_ > 0) return false;
        const std::int64_t now = clock_();
        if (fresh_) {
            fresh_ = false;
            samplesPerReading_ = 1;
            dueAt_ = now;
        } else {
            paceReadings(now - lastReading_);
        }
        lastReading_ = now;
        untilReading_ = samplesPerReading_;
        if (now < dueAt_) return false;
        dueAt_ = now + kInterval;
        return true;
    }

    // Tests give a clock of their own.
    void setClock(Clock clock) { clock_ = clock; }

    static std::int64_t steadyNanoseconds();

private:
    // The readings about a 32nd to an 8th of the interval apart: twice as
    // many samples between them while they come closer, one a sample as
    // soon as they come further.
    void paceReadings(std::int64_t sinceReading)
    {
        if (sinceReading > kInterval / 8)
            samplesPerReading_ = 1;
        else if (sinceReading < kInterval / 32)
            samplesPerReading_ = std::min(2 * samplesPerReading_, kMostSamplesPerReading);
    }

    Clock clock_;
    int untilReading_ = 1;
    int samplesPerReading_ = 1;
    bool fresh_ = true;
    std::int64_t lastReading_ = 0;
    std::int64_t dueAt_ = 0;
};

}  // namespace curvessa
