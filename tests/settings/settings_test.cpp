/*
 * Checks the start values and the choice of a colour scheme on one settings object shared by the
 * tests, which is why each test resets it itself.
 */
#include <gtest/gtest.h>

#include "settings/settings.h"

namespace curvessa {
namespace {

TEST(Settings, FreshStartDefaults)
{
    // Values unlike the defaults, so that a reset that did nothing would fail.
    settings.fineness = 3;
    settings.drawingFlags = 0xFF;
    resetSettings();
    EXPECT_TRUE(settings.autoRedraw);
    EXPECT_EQ(settings.autoRedrawCount, 1);
    EXPECT_EQ(settings.labelFlags, kShowLegends);
    EXPECT_FALSE(settings.pointTables);
    EXPECT_FALSE(settings.warnings);
    EXPECT_FALSE(settings.hogCpu);
    EXPECT_TRUE(settings.autoSquare);
    EXPECT_EQ(settings.fineness, 1.0);
    EXPECT_EQ(settings.scaleText, "2");
    EXPECT_EQ(settings.drawingFlags & kSchemeBits, 0);
}

TEST(Settings, ChoosingASchemeClearsTheOthers)
{
    resetSettings();
    // Two scheme bits are set at once: both must go, while the two line bits stay.
    settings.drawingFlags = kMonochrome | kBlackScheme | kWideLines | kDrawDots;
    setColourScheme(kWhiteScheme);
    EXPECT_EQ(settings.drawingFlags, kWhiteScheme | kWideLines | kDrawDots);
    setColourScheme(0);
    EXPECT_EQ(settings.drawingFlags, kWideLines | kDrawDots);
    resetSettings();
}

}  // namespace
}  // namespace curvessa
