#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/pump_pacer.h"

namespace curvessa {
namespace {

// A clock that moves only as samples are taken, each the same time.
std::int64_t samplesTaken = 0;
std::int64_t sampleNanoseconds = 0;
std::int64_t sampleClock() { return samplesTaken * sampleNanoseconds; }

// The samples, counted from 0, at which the pacer let the messages through.
std::vector<std::int64_t> dueSamples(PumpPacer& pacer, std::int64_t samples)
{
    std::vector<std::int64_t> due;
    for (std::int64_t end = samplesTaken + samples; samplesTaken < end; ++samplesTaken)
        if (pacer.due()) due.push_back(samplesTaken);
    return due;
}

struct PaceCase {
    const char* name;
    std::int64_t sampleNanoseconds;
};

class PumpPacerTest : public ::testing::TestWithParam<PaceCase> {
protected:
    void SetUp() override
    {
        samplesTaken = 0;
        sampleNanoseconds = GetParam().sampleNanoseconds;
    }
};

// Whatever a sample takes: the first sample of a graph lets the messages
// through, then they come no sooner than the interval apart, and late by
// no more than an eighth of it or one sample, whichever is longer.
TEST_P(PumpPacerTest, MessagesComeAtTheFirstSampleThenEveryInterval)
{
    PumpPacer pacer(sampleClock);
    pacer.restart();
    const std::int64_t samples = 200'000'000 / sampleNanoseconds + 3;  // a fifth of a second of drawing
    const std::vector<std::int64_t> due = dueSamples(pacer, samples);

    ASSERT_FALSE(due.empty());
    EXPECT_EQ(due.front(), 0);
    const std::int64_t latest = PumpPacer::kInterval + std::max(PumpPacer::kInterval / 8, sampleNanoseconds);
    for (std::size_t i = 1; i < due.size(); ++i) {
        const std::int64_t apart = (due[i] - due[i - 1]) * sampleNanoseconds;
        EXPECT_GE(apart, PumpPacer::kInterval) << "at sample " << due[i];
        EXPECT_LE(apart, latest) << "at sample " << due[i];
    }
    // The last messages are no longer ago than that either.
    EXPECT_LE((samples - due.back()) * sampleNanoseconds, latest);
}

INSTANTIATE_TEST_SUITE_P(Platform, PumpPacerTest,
                         ::testing::Values(PaceCase{"TenthOfAMicrosecond", 100}, PaceCase{"TenMicroseconds", 10'000},
                                           PaceCase{"AMillisecond", 1'000'000},
                                           PaceCase{"ASixteenthOfTheInterval", PumpPacer::kInterval / 16},
                                           PaceCase{"LongerThanTheInterval", 3 * PumpPacer::kInterval}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PumpPacer, ANewGraphLetsTheMessagesThroughAtItsFirstSample)
{
    samplesTaken = 0;
    sampleNanoseconds = 0;  // a clock that stands still: only restarts make them due
    PumpPacer pacer(sampleClock);
    pacer.restart();
    EXPECT_EQ(dueSamples(pacer, 1000), std::vector<std::int64_t>{0});
    pacer.restart();
    EXPECT_EQ(dueSamples(pacer, 1000), std::vector<std::int64_t>{1000});
}

}  // namespace
}  // namespace curvessa
