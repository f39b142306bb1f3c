/*
 * Runs whole list files through saving, loading, opening and program start. A file is made with
 * write or SaveListFile in the scratch folder, then LoadListFile, openListFile or LoadStartupFiles
 * reads it into the shared globals: redrawQueue, settings, gridView and graphLabels. Equations go
 * to the front of the queue as they are read, so the last line of a file ends up first, which
 * explains the order in many expectations. The recorders ui and window show the warnings and the
 * requests to the main window.
 */
#include <algorithm>

#include "list_file_fixture.h"
#include "platform/command_ids.h"
#include "queue/enter_equation.h"
#include "session/list_writer.h"

namespace curvessa {
namespace {

class ListFiles : public ListFileTest {
protected:
    // Front of the queue first, which means the latest equation entered comes first.
    std::vector<std::string> queueTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& e : redrawQueue.entries) texts.push_back(e->text);
        return texts;
    }
};

TEST_F(ListFiles, SavingAndLoadingGivesTheQueueInReverse)
{
    const std::vector<std::string> texts{"y = x", "y = x^2", "r = 2 sin(3t)", "x^2 + y^2 = 4y", "x y + y^2 < 3"};
    for (const std::string& text : texts) enterEquation(text);
    ASSERT_EQ(SaveListFile("five.eqn", SaveMode::ListOnly), 0);
    resetRedrawQueue();
    EXPECT_EQ(LoadListFile("five.eqn", false), 5);
    // The file holds the queue from the front, newest first. Loading puts each line in front of
    // the one before, so "y = x", entered first and saved last, is now at the front.
    EXPECT_EQ(queueTexts(), texts);
    EXPECT_TRUE(ui.warnings.empty());
    // Implicit equations are stored as their text and analysed again.
    EXPECT_EQ(equationKind(*redrawQueue.entries[3]), EquationKind::Implicit);
    EXPECT_EQ(equationKind(*redrawQueue.entries[4]), EquationKind::ImplicitRelation);
}

TEST_F(ListFiles, SetupSurvivesASaveAndALoad)
{
    graphLabels.title = "Title";
    addAnnotation(2, 3, "note");
    gridView.paperFlags = kTrigPaper | kPaperDrawn | kGridlinesDetail;
    gridView.left = -4;
    gridView.right = 4;
    settings.fineness = 2;
    settings.warnings = true;
    ASSERT_EQ(SaveListFile("setup.eqn", SaveMode::ListAndSetup), 0);
    const std::string saved = read("setup.eqn");

    resetAll();
    // Neither the start value 1 nor the saved 2, so the value found after loading must come from
    // the file.
    settings.fineness = 5;
    LoadListFile("setup.eqn", false);
    EXPECT_EQ(graphLabels.title, "Title");
    ASSERT_EQ(graphLabels.annotations.size(), 1u);
    EXPECT_EQ(graphLabels.annotations[0].text, "note");
    EXPECT_EQ(gridView.paperFlags, kTrigPaper | kPaperDrawn | kGridlinesDetail);
    EXPECT_EQ(gridView.left, -4.0);
    EXPECT_EQ(gridView.right, 4.0);
    EXPECT_EQ(gridView.top + gridView.bottom, 0.0);  // worked out again from the x range
    EXPECT_NE(gridView.top, kUndefined);
    EXPECT_EQ(settings.fineness, 2.0);
    EXPECT_TRUE(settings.warnings);
    // Comparing the whole text again also covers saved settings that have no check of their own
    // above.
    EXPECT_EQ(listFileText(SaveMode::ListAndSetup), saved);
}

TEST_F(ListFiles, ReadsCarriageReturnsLongLinesAndBlankEquationLines)
{
    // 5 + 195 + 2 = 202 characters, two more than one piece of a line holds.
    const std::string longEquation = "y = 1" + std::string(195, ' ') + "+1";  // 202 characters
    write("mixed.eqn", "[options]\r\nfineness=3\r\n\r\n[equations]\r\ny = x  \r\n   \r\n\t y = 2x\r\n" + longEquation + "\n");
    // The count is of equation lines read, not of those accepted: two short lines and the two
    // pieces of the long one. The line of blanks is not counted and does not end the section.
    EXPECT_EQ(LoadListFile("mixed.eqn", false), 4);
    EXPECT_EQ(settings.fineness, 3.0);
    // The long line arrives as two pieces: "y = 1" with blanks (200) and "+1", which does not analyse.
    ASSERT_EQ(redrawQueue.count(), 3);
    EXPECT_EQ(redrawQueue.entries[0]->text, "y = 1");
    EXPECT_EQ(redrawQueue.entries[1]->text, "\t y = 2x");  // leading white space stays
    EXPECT_EQ(redrawQueue.entries[2]->text, "y = x");
    EXPECT_EQ(ui.warnings.size(), 1u);
}

TEST_F(ListFiles, ClearFirstEmptiesTheQueueAndLabels)
{
    enterEquation("y = x");
    graphLabels.title = "old";
    write("one.eqn", "[equations]\ny = 3\n");
    EXPECT_EQ(LoadListFile("one.eqn", true), 1);
    EXPECT_EQ(queueTexts(), std::vector<std::string>{"y = 3"});
    // The file has no labels of its own, so the empty title can only come from clearing first.
    EXPECT_EQ(graphLabels.title, "");
    EXPECT_EQ(pendingUpdate & kRangeChanged, kRangeChanged);
}

TEST_F(ListFiles, FilesThatCannotBeOpened)
{
    EXPECT_EQ(LoadListFile("missing.eqn", true), 0);
    EXPECT_EQ(LoadListFile("curvessa.ini", false), 0);  // silent
    std::filesystem::create_directory(folder / "folder.eqn");
    EXPECT_EQ(LoadListFile("folder.eqn", false), 0);
    EXPECT_EQ(LoadListFile("/dev/zero", false), 0);  // not a plain file: never read
    // A picture saved under a list's name is not read, and clears nothing.
    enterEquation("y = x");
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    // The 35 bytes include a proper equations section, so reading on past the picture's header
    // would add "y = 3".
    write("picture.eqn", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n[equations]\ny = 3\n", 35));
    EXPECT_EQ(LoadListFile("picture.eqn", true), 0);
    // The load asked to clear first, yet the queue is intact: the content is checked before
    // anything is cleared.
    EXPECT_EQ(queueTexts(), std::vector<std::string>{"y = x"});
    EXPECT_EQ(ui.warnings, (std::vector<std::string>{"Unable to open file missing.eqn--try again.",
                                                     "Unable to open file folder.eqn--try again.",
                                                     "Unable to open file /dev/zero--try again.",
                                                     "picture.eqn is not an equation list: it holds binary data."}));
    // One for each of the five loads above, although none of them read anything.
    EXPECT_EQ(window.optionRefreshes, 5);
}

TEST_F(ListFiles, LayoutChangeRelaysTheWindowOut)
{
    write("tables.eqn", "[options]\ntables=on\n");
    LoadListFile("tables.eqn", false);
    // The tables option changes the layout, and the load itself passes that on to the window.
    EXPECT_EQ(window.relayouts, 1);
    EXPECT_TRUE(settings.pointTables);
}

TEST_F(ListFiles, SaveFailureKeepsTheOldFileAndSaysSo)
{
    enterEquation("y = x");
    // The folder "no" does not exist, so the file cannot be created. The result is 1 for a
    // failure, where a successful save gives 0.
    EXPECT_EQ(SaveListFile((folder / "no" / "such.eqn").string(), SaveMode::ListOnly), 1);
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0], "Unable to write to file " + (folder / "no" / "such.eqn").string() + "--try again.");
}

TEST_F(ListFiles, StartupReadsTheSettingsFileAndTheNamedLists)
{
    write("curvessa.ini", "\n[grid]\nleft=-3\nright=3\ntop=auto\nbottom=auto\n\n[options]\nfineness=2\n");
    write("a.eqn", "[equations]\ny = 1\n");
    write("my b;c,d.list", "[equations]\ny = 2\n");
    // Each argument is one name, whatever it holds.
    LoadStartupFiles({"a", "my b;c,d.list", "missing"});
    EXPECT_EQ(settings.fineness, 2.0);
    EXPECT_EQ(gridView.left, -3.0);
    EXPECT_EQ(queueTexts(), (std::vector<std::string>{"y = 2", "y = 1"}));
    // The last argument gives the name, even though that file could not be opened.
    EXPECT_EQ(currentListName, "missing.eqn");
    EXPECT_EQ(ui.warnings, std::vector<std::string>{"Unable to open file missing.eqn--try again."});
    // A single command for the whole queue, not one for each list.
    EXPECT_EQ(window.postedCommands, std::vector<int>{kGraphAllCommand});
}

TEST_F(ListFiles, StartupWithoutEquationsOrAutoRedrawGraphsNothing)
{
    LoadStartupFiles({});
    EXPECT_TRUE(window.postedCommands.empty());
    // The scratch folder holds no settings file here, and its absence is not worth a warning.
    EXPECT_TRUE(ui.warnings.empty());
    write("a.eqn", "[options]\nautoredraw=off\n[equations]\ny = 1\n");
    LoadStartupFiles({"a.eqn"});
    // An equation was read this time, but the list itself turned automatic redrawing off.
    EXPECT_TRUE(window.postedCommands.empty());
}

TEST_F(ListFiles, AByteOrderMarkIsSkipped)
{
    write("marked.eqn", "\xEF\xBB\xBF[options]\r\nfineness=3\r\n[equations]\r\ny = x\r\n");
    EXPECT_EQ(LoadListFile("marked.eqn", false), 1);
    // If the mark stayed on the line, "[options]" would not be taken for a header and fineness
    // would still be 1.
    EXPECT_EQ(settings.fineness, 3.0);
    EXPECT_EQ(queueTexts(), std::vector<std::string>{"y = x"});
    EXPECT_TRUE(ui.warnings.empty());
}

// Ranges narrower than four digits tell apart, and bases with more than two, come back whole.
TEST_F(ListFiles, GridEdgesAndTheLogBaseReadBackExactly)
{
    // With auto-square on, top and bottom could be worked out from the x range instead of being
    // taken as stored.
    settings.autoSquare = false;
    // At four digits both x edges would be written as 1.414 and the range would be empty.
    gridView.left = 1.41400;
    gridView.right = 1.41440;
    gridView.bottom = 2e-120;
    // The next double above 3, so a single lost digit shows.
    gridView.top = 3.0000000000000004;
    gridView.paperFlags = kLogPaper | kPaperDrawn | kGridlinesDetail;
    gridView.logBase = kTwoPi;
    ASSERT_EQ(SaveListFile("zoomed.eqn", SaveMode::ListAndSetup), 0);
    EXPECT_NE(read("zoomed.eqn").find("left=1.414\nright=1.4144\ntop=3.0000000000000004\nbottom=2*10^-120\n"),
              std::string::npos)
        << read("zoomed.eqn");
    resetAll();
    settings.autoSquare = false;
    LoadListFile("zoomed.eqn", false);
    EXPECT_EQ(gridView.left, 1.41400);
    EXPECT_EQ(gridView.right, 1.41440);
    EXPECT_EQ(gridView.bottom, 2e-120);
    EXPECT_EQ(gridView.top, 3.0000000000000004);
    EXPECT_EQ(gridView.logBase, kTwoPi);
    EXPECT_TRUE(ui.warnings.empty());
}

// Texts are UTF-8: no cut, of a long equation or of a long line, splits a character.
TEST_F(ListFiles, LongTextsWithAccentsComeBackWhole)
{
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\u00e9";
    const std::string equation = "y = x '" + accents;  // 207 bytes
    enterEquation(equation);
    ASSERT_EQ(redrawQueue.count(), 1);
    // 7 bytes and 96 two-byte characters make 199. A 200th byte would be the first half of the
    // next character.
    EXPECT_EQ(redrawQueue.head()->text, "y = x '" + accents.substr(0, 192));  // cut to 199 bytes
    ASSERT_EQ(SaveListFile("accents.eqn", SaveMode::ListOnly), 0);
    resetRedrawQueue();
    EXPECT_EQ(LoadListFile("accents.eqn", false), 1);
    EXPECT_EQ(queueTexts(), std::vector<std::string>{"y = x '" + accents.substr(0, 192)});
    EXPECT_TRUE(ui.warnings.empty());

    // A longer line from elsewhere comes in pieces that end where a character ends.
    write("long.eqn", "[equations]\n" + equation + accents + "\n");
    resetRedrawQueue();
    LoadListFile("long.eqn", false);
    // The first piece was entered first, so it is at the back of the queue, behind whatever the
    // later pieces added.
    EXPECT_EQ(queueTexts().back(), "y = x '" + accents.substr(0, 192));
}

TEST_F(ListFiles, OneLoadShowsItsFailuresInOneBox)
{
    write("bad.eqn", "[options]\nfineness=1e12\n[grid]\nleft=1e999\n[equations]\ny = \ny = x\n)(\n");
    ui.gathers = true;
    EXPECT_EQ(LoadListFile("bad.eqn", false), 3);
    ASSERT_EQ(ui.warnings.size(), 1u);
    const std::string& box = ui.warnings[0];
    EXPECT_EQ(box.find("Some lines of bad.eqn could not be used:\nline 2: [options] fineness=1e12"), 0u) << box;
    // The range is judged when its section ends, yet the message names the line that holds the bad
    // edge.
    EXPECT_NE(box.find("\nline 4: [grid] left=1e999"), std::string::npos) << box;
    EXPECT_NE(box.find("\nline 6: "), std::string::npos) << box;
    EXPECT_NE(box.find("\nline 8: "), std::string::npos) << box;
    // One heading and four entries need four breaks, so nothing else is in the box.
    EXPECT_EQ(std::count(box.begin(), box.end(), '\n'), 4) << box;

    // Where each warning shows at once, as on standard error, there is one for each line.
    ui.warnings.clear();
    ui.gathers = false;
    LoadListFile("bad.eqn", false);
    EXPECT_EQ(ui.warnings.size(), 4u);

    // A box lists so many, and counts the rest.
    std::string garbage = "[equations]\n";
    for (int i = 0; i < 138; ++i) garbage += ")(\n";
    write("garbage.eqn", garbage);
    ui.warnings.clear();
    ui.gathers = true;
    LoadListFile("garbage.eqn", false);
    ASSERT_EQ(ui.warnings.size(), 1u);
    // 138 bad lines less the 50 listed leaves 88.
    EXPECT_NE(ui.warnings[0].find("\n... and 88 more."), std::string::npos) << ui.warnings[0];
}

TEST_F(ListFiles, EqualEdgesAtTheEndOfTheFileLeaveTheRange)
{
    write("flat.eqn", "[grid]\nleft=2\nright=2\n");
    // No header follows the section, so the load has to finish it at the end of the file for the
    // edges to be refused.
    LoadListFile("flat.eqn", false);
    EXPECT_EQ(gridView.left, -8.0);
    EXPECT_EQ(gridView.right, 8.0);
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_NE(ui.warnings[0].find("left=2 and right=2"), std::string::npos);
}

TEST_F(ListFiles, OpeningSetsTheListNameAndRestoresAutoRedraw)
{
    write("list.eqn", "[saved-setup]\n[equations]\ny = x\n");
    openListFile((folder / "list.eqn").string(), false, false);
    EXPECT_EQ(currentListName, (folder / "list.eqn").string());
    // Opening deals with the pending updates itself, whereas LoadListFile leaves them set for its
    // caller.
    EXPECT_EQ(pendingUpdate, 0);
    EXPECT_TRUE(settings.autoRedraw);

    write("empty.eqn", "[options]\n");
    // This file has no equation lines.
    openListFile("empty.eqn", false, false);
    EXPECT_EQ(currentListName, (folder / "list.eqn").string());  // nothing read: the name stays
}

}  // namespace
}  // namespace curvessa
