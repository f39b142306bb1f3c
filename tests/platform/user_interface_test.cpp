/*
 * Checks status texts and warnings through a recording interface that ScopedUserInterface
 * installs, so what a user would see is read from its lists. Warnings show at once or, with
 * ui.gathers set, are held by a WarningGathering and shown together when it is destroyed; inner
 * blocks fix that moment. The fixture resets the settings around each test because the colour
 * scheme would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/recording_user_interface.h"
#include "platform/string_table.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

class Services : public ::testing::Test {
protected:
    void SetUp() override { resetSettings(); }
    void TearDown() override { resetSettings(); }
    // Declared before scope, so it is built first and destroyed last, and scope never refers to a
    // dead object.
    RecordingUserInterface ui;
    ScopedUserInterface scope{ui};
};

TEST_F(Services, StatusTextKeepsItsColourUnlessMonochrome)
{
    SetStatusText("Graphing: y=x", 3);
    setColourScheme(kMonochrome);
    SetStatusText("Graphing: y=x", 3);
    SetStatusText("", 0);
    // In monochrome any colour asked for here becomes 7, even for an empty text; the record made
    // before the switch keeps its 3.
    const std::vector<StatusRecord> expected = {{"Graphing: y=x", 3}, {"Graphing: y=x", 7}, {"", 7}};
    EXPECT_EQ(ui.statusTexts, expected);
}

TEST_F(Services, StringsShowOnTheStatusLineInTheHintColour)
{
    ShowStatusString(7560);
    ASSERT_EQ(ui.statusTexts.size(), 1u);
    EXPECT_EQ(ui.statusTexts[0].text, "Not enough free memory to perform this operation.");
    EXPECT_EQ(ui.statusTexts[0].colourIndex, kHintColour);
}

TEST_F(Services, WarningsGoToTheWarningBox)
{
    ShowWarning("Unable to open file a.eqn--try again.");
    ShowNoMemory();
    ShowWarningString(11);
    const std::vector<std::string> expected = {"Unable to open file a.eqn--try again.",
                                               "Not enough free memory to perform this operation.",
                                               "Window creation failed!"};
    EXPECT_EQ(ui.warnings, expected);
}

TEST_F(Services, AGatheringShowsItsWarningsInOneBox)
{
    // Off unless set, as WithoutGatheringEachWarningShowsAtOnce relies on.
    ui.gathers = true;
    {
        WarningGathering outer("Outer:");
        {
            WarningGathering lines("Some lines could not be used:");
            lines.setPlace("line 2");
            ShowWarning("Syntax error");
            lines.setPlace("line 5");
            ShowWarning("two\nlines");
            EXPECT_TRUE(ui.warnings.empty());  // nothing shows while the task runs
        }
        // The inner box shows as soon as its own block ends and is not gathered again by the outer
        // object.
        ASSERT_EQ(ui.warnings.size(), 1u);
        // A place holds for the warnings after it until the next setPlace, and a line break inside
        // a warning becomes a space, so each takes one line.
        EXPECT_EQ(ui.warnings[0], "Some lines could not be used:\nline 2: Syntax error\nline 5: two lines");
        ShowWarning("alone");  // the outer one gathered it; one warning shows as it came
    }
    ASSERT_EQ(ui.warnings.size(), 2u);
    EXPECT_EQ(ui.warnings[1], "alone");
    {
        WarningGathering many("Many:");
        for (std::size_t i = 0; i < kMostListedWarnings + 3; ++i) ShowWarning("w");
    }
    // The three beyond the limit are only counted, right after the last one listed.
    EXPECT_NE(ui.warnings[2].find("\nw\n... and 3 more."), std::string::npos);
    {
        WarningGathering none("None:");
    }
    // A gathering that received nothing opens no box, so the count stays at three.
    EXPECT_EQ(ui.warnings.size(), 3u);
}

TEST_F(Services, WithoutGatheringEachWarningShowsAtOnce)
{
    WarningGathering lines("Some lines could not be used:");
    ShowWarning("first");
    ShowWarning("second");
    EXPECT_EQ(ui.warnings, (std::vector<std::string>{"first", "second"}));
}

TEST(RecordingInterface, EchoesWarningsOneLineEach)
{
    std::ostringstream echo;
    RecordingUserInterface ui(&echo);
    ScopedUserInterface scope(ui);
    ShowWarning("first");
    ShowWarning("second");
    EXPECT_EQ(echo.str(), "first\nsecond\n");
}

TEST(StringTable, LoadsByIdAndCutsLongTexts)
{
    EXPECT_EQ(loadString(10), "Error registering window class");
    EXPECT_EQ(loadString(-1), "");
    EXPECT_EQ(loadString(999999), "");
    // Strictly shorter, which leaves room for a terminating zero in a buffer of that size.
    for (int id = 0; id < 10000; ++id) EXPECT_LT(loadString(id).size(), kStringBufferSize) << id;
}

}  // namespace
}  // namespace curvessa
