// The main window's life: the start-up hint, resizing, closing, Hog CPU and
// the Printout window.

#include "shell_fixture.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QSet>
#include <QListWidget>
#include <QMenuBar>
#include <QStyle>

#include "grid/grid_view.h"
#include "platform/pending_update.h"
#include "platform/printout.h"
#include "platform/string_table.h"
#include "shell/file_dialogs.h"
#include "shell/main_menu.h"
#include "shell/printout_panel.h"
#include "session/list_file.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// Counts the exit questions and answers them as told; never opens a file dialog.
class ScriptedFileDialogs final : public FileDialogs {
public:
    std::optional<OpenChoice> chooseOpenFile(QWidget&) override { return openChoice; }
    // The return value carries only the mode, so the chosen name travels through currentListName,
    // which is set before returning. An empty saveName leaves that name alone, and with saveMode
    // unset the call answers like a cancelled dialog.
    std::optional<SaveMode> chooseSaveFile(QWidget&) override
    {
        if (!saveName.empty()) currentListName = saveName;
        return saveMode;
    }
    // Each call counts before it answers, so a test can tell "not asked" (0) from "asked and
    // refused", which leave the window equally open.
    ExitAnswer askSaveBeforeExit(QWidget&) override
    {
        ++exitQuestions;
        return exitAnswer;
    }
    int exitQuestions = 0;
    // Discard is the default, so a test that closes the window with unsaved work gets past the
    // question unless it sets another answer.
    ExitAnswer exitAnswer = ExitAnswer::Discard;
    std::optional<OpenChoice> openChoice;
    std::string saveName;
    std::optional<SaveMode> saveMode;
};

// Runs the shell fixture with the file dialogs replaced by the scripted ones. Tests set the fields
// of dialogs before they trigger a command and read the counter afterwards.
class MainWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        installFileDialogs(&dialogs);
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it is withdrawn while that
        // member still exists.
        installFileDialogs(nullptr);
        ShellTest::TearDown();
    }
    ScriptedFileDialogs dialogs;
};

TEST_F(MainWindowTest, TheTitleAndTheTypingHintAfterThreeSeconds)
{
    EXPECT_EQ(window().windowTitle().toStdString(), "Curvessa");
    // The hint must not be there yet; otherwise the wait below would end at once and prove nothing
    // about the delay.
    EXPECT_NE(status(), loadString(7510));
    // Polls in steps of 50 ms, at most 80 times, and stops as soon as the hint appears. The limit
    // of 4000 ms leaves a second to spare over the three that the hint takes.
    for (int waited = 0; waited < 4000 && status() != loadString(7510); waited += 50) QTest::qWait(50);
    EXPECT_EQ(status(), "Type an equation in the edit field and press enter to graph it.");
    EXPECT_EQ(window().statusLine().colourIndex(), kHintColour);
}

TEST_F(MainWindowTest, TheStartUpGridIsSquareAndCentred)
{
    ASSERT_TRUE(settings.autoSquare);
    EXPECT_TRUE(isSquare()) << rangeText();
    // Left and right keep their defaults even with auto-square on, so squaring may show only in
    // top and bottom, and these must stay mirrored about zero.
    EXPECT_EQ(gridView.left, kDefaultLeft);
    EXPECT_EQ(gridView.right, kDefaultRight);
    EXPECT_DOUBLE_EQ(gridView.top, -gridView.bottom);
    // A circle is as high as it is wide on the screen.
    const PixelPoint east = worldToPixel(4, 0);
    const PixelPoint west = worldToPixel(-4, 0);
    const PixelPoint north = worldToPixel(0, 4);
    const PixelPoint south = worldToPixel(0, -4);
    // All four points lie four units from the origin. Pixel y grows downwards, so the height is
    // south minus north, and one pixel of difference is allowed for rounding.
    EXPECT_NEAR(south.y - north.y, east.x - west.x, 1);
}

TEST_F(MainWindowTest, ANewSizeLaysTheWindowOutAgainAndRedrawsTheNewestGraph)
{
    typeAndGraph("y = x^2");
    // Taken before the resize: the right margin is fixed, so a window 80 pixels narrower must move
    // this edge left by exactly 80.
    const int areaRight = gridView.areaRight;
    window().resize(window().width() - 80, window().height() - 40);
    QCoreApplication::processEvents();  // the resize, then the posted AutoRedraw

    EXPECT_EQ(window().graphWindow().picture().size(), window().graphWindow().size());
    EXPECT_EQ(gridView.areaRight, areaRight - 80);
    // The flag and the trace together show that the newest graph was drawn for the new layout, not
    // merely kept in the queue.
    EXPECT_TRUE(redrawQueue.head()->flags & kOnScreen);
    EXPECT_FALSE(redrawQueue.head()->trace.empty());
    EXPECT_EQ(window().statusLine().y() + window().statusLine().height(), window().graphWindow().height() - 2);
}

TEST_F(MainWindowTest, AWindowMadeAsSmallAsItGoesShowsEveryButton)
{
    // Qt limits a resize to the window's minimum size, so asking for 100 by 100 yields the
    // smallest window the program permits.
    window().resize(100, 100);
    QCoreApplication::processEvents();
    const QRect client = window().graphWindow().rect();
    for (int id : {kGraphButton, kPauseButton, kClearButton, kZoomInButton, kZoomOutButton, kRangeButton,
                   kRedrawAllButton, kDefaultGridButton, kCoordCursorButton}) {
        // A button is checked twice: within the control bar, and within the graph window's client
        // area, since the bar itself could stick out. mapTo() requires the graph window to be an
        // ancestor of the button.
        const QPushButton& button = bar().button(id);
        EXPECT_TRUE(bar().rect().contains(button.geometry())) << button.text().toStdString();
        const QRect inClient(button.mapTo(&window().graphWindow(), QPoint(0, 0)), button.size());
        EXPECT_TRUE(client.contains(inClient)) << button.text().toStdString();
    }
    // Showing the buttons must not use up the plot: more than 40 pixels of grid have to remain
    // each way.
    EXPECT_GT(gridView.areaBottom - gridView.areaTop, 40);
    EXPECT_GT(gridView.areaRight - gridView.areaLeft, 40);
}

TEST_F(MainWindowTest, TheWindowHasItsIconAtTheUsualSizes)
{
    const QIcon icon = window().windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int side : {16, 32, 48, 256}) {
        // The exact size is looked for first, because pixmap() would also scale a larger picture
        // down and so hide a missing one.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side))) << side;
        // Paper, rules, axes and the curve: a picture, not a blank square.
        const QImage image = icon.pixmap(side).toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
        EXPECT_GE(colours.size(), 4) << side;
    }
}

TEST_F(MainWindowTest, RestoringAMinimizedWindowKeepsThePicture)
{
    typeAndGraph("y = x^2");
    // A deep copy, so that drawing into the window's own image cannot change the expected picture
    // along with it.
    const QImage picture = window().graphWindow().picture().copy();
    const std::vector<std::uint8_t> trace = redrawQueue.head()->trace;

    window().showMinimized();
    QCoreApplication::processEvents();
    if (!window().isMinimized()) GTEST_SKIP() << "this platform does not minimize windows";
    // While minimized, pendingUpdate holds kMinimizedIdle; restoring has to bring it back to 0.
    // The picture and trace must then equal those saved above.
    EXPECT_EQ(pendingUpdate, kMinimizedIdle);

    window().showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(pendingUpdate, 0);
    EXPECT_EQ(window().graphWindow().picture(), picture);
    EXPECT_EQ(redrawQueue.head()->trace, trace);
    EXPECT_TRUE(redrawQueue.head()->flags & kOnScreen);
}

TEST_F(MainWindowTest, SaveAndOpenListsThroughTheFileDialogs)
{
    typeAndGraph("y = x^2");
    typeAndGraph("y = 2x");
    // Two equations were graphed and the value is still 1: listModified is a flag, not a count of
    // changes.
    ASSERT_EQ(listModified, 1);
    dialogs.saveName = "work.eqn";
    dialogs.saveMode = SaveMode::ListOnly;
    // Runs the save command, which gets the name and mode from the scripted dialog. A successful
    // write clears listModified.
    window().mainMenu().action(1100)->trigger();
    EXPECT_TRUE(QFile::exists("work.eqn"));
    EXPECT_EQ(listModified, 0);

    window().mainMenu().action(2200)->trigger();  // Clear All
    // The queue must be empty here, so that the two entries found after opening can only have come
    // from the file.
    ASSERT_EQ(redrawQueue.count(), 0);
    dialogs.openChoice = OpenChoice{"work.eqn", true, true};
    window().mainMenu().action(1050)->trigger();
    ASSERT_EQ(redrawQueue.count(), 2);
    EXPECT_EQ(bar().combobox().count(), 2);
    // Opening has to draw both graphs, not just queue them, whereas a new window size redraws only
    // the newest.
    for (const auto& equation : redrawQueue.entries) EXPECT_TRUE(equation->flags & kOnScreen) << equation->text;
    // Equations read from a file are not unsaved work, although they enter the queue too.
    EXPECT_EQ(listModified, 0);
}

TEST_F(MainWindowTest, ASaveThatFailsStillCountsAsUnsavedWork)
{
    typeAndGraph("y = x^2");
    BoxSeen box;
    // The answer is arranged before the trigger, because the warning opens while trigger() is
    // still running.
    answerNextBox(box, QMessageBox::Ok);
    // The folder does not exist, so the file cannot be created and the save fails after the dialog
    // has been answered.
    dialogs.saveName = "no such folder/work.eqn";
    dialogs.saveMode = SaveMode::ListOnly;
    window().mainMenu().action(1100)->trigger();
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(listModified, 1);
}

TEST_F(MainWindowTest, ClosingAsksWhetherToSaveFirst)
{
    typeAndGraph("y = x^2");
    dialogs.exitAnswer = ExitAnswer::Stay;
    // Closing is tried by both routes, the window's own close() and the Exit menu item. Each must
    // ask, so the count goes from 1 to 2, and Stay must leave the window open for the second try.
    window().close();
    EXPECT_EQ(dialogs.exitQuestions, 1);
    EXPECT_TRUE(window().isVisible());

    dialogs.exitAnswer = ExitAnswer::Discard;
    window().mainMenu().action(1300)->trigger();  // E&xit
    EXPECT_EQ(dialogs.exitQuestions, 2);
    EXPECT_FALSE(window().isVisible());
}

struct SaveOnExitCase {
    const char* name;
    ExitAnswer answer;
    const char* saveName;  // empty: the save dialog is cancelled
    bool closes;
    bool written;
    bool warns = false;  // the warning that the file could not be written
};

// GoogleTest finds this overload through the parameter's namespace and prints the row's name in
// its messages instead of the bytes of the struct.
void PrintTo(const SaveOnExitCase& c, std::ostream* os) { *os << c.name; }

class SaveOnExitTest : public MainWindowTest, public ::testing::WithParamInterface<SaveOnExitCase> {};

// Unsaved work is never lost without the user saying so: a save that does
// not happen keeps the window open.
TEST_P(SaveOnExitTest, TheWindowClosesOnlyWhenTheWorkIsSavedOrGivenUp)
{
    const SaveOnExitCase c = GetParam();
    typeAndGraph("y = x^2");
    dialogs.exitAnswer = c.answer;
    dialogs.saveName = c.saveName;
    // Tests the first character: an empty name leaves saveMode unset, which the window sees as a
    // cancelled save dialog.
    if (*c.saveName) dialogs.saveMode = SaveMode::ListOnly;
    BoxSeen box;
    if (c.warns) answerNextBox(box, QMessageBox::Ok);
    window().close();

    EXPECT_EQ(dialogs.exitQuestions, 1);
    EXPECT_EQ(window().isVisible(), !c.closes);
    EXPECT_EQ(QFile::exists("work.eqn"), c.written);
    EXPECT_EQ(box.shown, c.warns);
    // Only a written file clears the flag. In NoCloses the window goes away with the work given
    // up, yet listModified stays 1.
    EXPECT_EQ(listModified, c.written ? 0 : 1);
}

// For example, YesThenFailedSaveStays answers Save with a name in a folder that does not exist:
// the question is asked once, a warning appears, no work.eqn is written, the window stays visible
// and the work still counts as unsaved. Only that row sets warns; the others take its default of
// false.
INSTANTIATE_TEST_SUITE_P(
    Shell, SaveOnExitTest,
    ::testing::Values(SaveOnExitCase{"NoCloses", ExitAnswer::Discard, "", true, false},
                      SaveOnExitCase{"CancelStays", ExitAnswer::Stay, "", false, false},
                      SaveOnExitCase{"YesSavesThenCloses", ExitAnswer::Save, "work.eqn", true, true},
                      SaveOnExitCase{"YesThenCancelledSaveStays", ExitAnswer::Save, "", false, false},
                      SaveOnExitCase{"YesThenFailedSaveStays", ExitAnswer::Save, "no such folder/work.eqn", false,
                                     false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
    const char* name;
    QMessageBox::StandardButton answer;
    bool closes;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseWhileDrawingTest : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseWhileDrawingTest, TheUserDecides)
{
    const CloseCase c = GetParam();
    settings.fineness = 6.0;
    BoxSeen box;
    // Queued before the graph is started, since typeAndGraph() would otherwise be over before the
    // close is requested. The lambda runs when events are handled during the drawing, and it uses
    // box by reference, so box must live until then.
    soon([&] {
        answerNextBox(box, c.answer);
        window().close();
    });
    typeAndGraph("y = sin(1/x)");
    QCoreApplication::processEvents();  // the close that waited for the plotter

    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.text, "Curvessa is drawing a graph right now. Are you sure you want to exit?");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(window().isVisible(), !c.closes);
    // The two questions come in order: No to this box ends the attempt before any save question,
    // so the count is 0, while Yes goes on to it, so the count is 1.
    EXPECT_EQ(dialogs.exitQuestions, c.closes ? 1 : 0);
    ASSERT_EQ(redrawQueue.count(), 1);
    // After No the drawing must run to its end, which the status line reports. In both cases the
    // equation stays in the queue.
    if (!c.closes) {
        EXPECT_EQ(status(), "ON SCREEN: y = sin(1/x)");
    }
}

INSTANTIATE_TEST_SUITE_P(Shell, CloseWhileDrawingTest,
                         ::testing::Values(CloseCase{"NoLetsTheGraphFinish", QMessageBox::No, false},
                                           CloseCase{"YesAbortsAndCloses", QMessageBox::Yes, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseAfterResizeCase {
    const char* name;
    ExitAnswer saveAnswer;
    bool closes;
};

void PrintTo(const CloseAfterResizeCase& c, std::ostream* os) { *os << c.name; }

class CloseAfterResizeTest : public MainWindowTest, public ::testing::WithParamInterface<CloseAfterResizeCase> {};

// A size given while the graph was drawn waits for the plotter; once the user
// has decided to exit, it and everything it would start are dropped. When
// the exit is called off after all, the window takes its new size.
TEST_P(CloseAfterResizeTest, NothingRunsAfterTheDecisionToClose)
{
    const CloseAfterResizeCase c = GetParam();
    settings.fineness = 6.0;
    dialogs.exitAnswer = c.saveAnswer;
    // Installed before the graph is started, so that the test's own drawing is counted as the
    // first one.
    CountingGraphingControls counting(window());
    const QSize smaller = window().size() - QSize(60, 30);
    BoxSeen box;
    // The resize comes before the close, so it is already waiting when the user answers. Yes
    // answers only the box about the drawing; the save question then gets c.saveAnswer from the
    // scripted dialogs.
    soon([&] {
        window().resize(smaller);
        answerNextBox(box, QMessageBox::Yes);
        window().close();
    });
    typeAndGraph("y = sin(1/x)");
    // Five turns of the event loop, about 100 ms in all. One turn could run the waiting resize but
    // miss a redraw that it posts.
    for (int i = 0; i < 5; ++i) QTest::qWait(20);  // what waited for the plotter, and what that queued

    EXPECT_TRUE(box.shown);
    EXPECT_EQ(dialogs.exitQuestions, 1);
    EXPECT_EQ(window().isVisible(), !c.closes);
    if (c.closes) {
        // One begin is the drawing the test started itself. A redraw set off by the dropped resize
        // would make it two.
        EXPECT_EQ(counting.begins, 1);
        EXPECT_EQ(graphingState, kGraphingIdle);
    } else {
        // The exit was called off, so the layout must have caught up: the grid ends six pixels
        // inside the graph window's new width, and the picture has the new size.
        EXPECT_EQ(gridView.areaRight, window().graphWindow().width() - 6);
        EXPECT_EQ(window().graphWindow().picture().size(), window().graphWindow().size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shell, CloseAfterResizeTest,
    ::testing::Values(CloseAfterResizeCase{"Closes", ExitAnswer::Discard, true},
                      CloseAfterResizeCase{"CancelledKeepsTheNewSize", ExitAnswer::Stay, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, HogCpuLetsOnlyTheControlBarActWhileDrawing)
{
    settings.hogCpu = true;
    settings.fineness = 6.0;
    // Both results start as the opposite of what is expected, so the test fails if the lambda
    // below never runs.
    bool menuOpened = true;
    bool paused = false;
    soon([&] {
        QMenuBar& menuBar = *window().menuBar();
        QTest::mouseClick(&menuBar, Qt::LeftButton, Qt::NoModifier,
                          menuBar.actionGeometry(window().mainMenu().action(1000)).center());
        menuOpened = QApplication::activePopupWidget() != nullptr;
        QTest::mouseClick(&bar().button(kPauseButton), Qt::LeftButton);
        // The kRepainted bit can be set along with the state, so it is masked out before
        // comparing.
        paused = (graphingState & ~kRepainted) == kGraphingPaused;
        // A second click resumes the drawing; without it the plotter would stay paused. It is
        // queued rather than made here, so that this lambda returns to the plotter first.
        soon([&] { QTest::mouseClick(&bar().button(kPauseButton), Qt::LeftButton); });
    });
    typeAndGraph("y = sin(1/x)");
    EXPECT_FALSE(menuOpened);
    EXPECT_TRUE(paused);
}

TEST_F(MainWindowTest, ThePrintoutKeepsItsLinesAndShowsTheNewest)
{
    PrintoutPanel& printout = window().printout();
    AddPrintoutLine("x\ty");
    AddPrintoutLine("1\t2");
    // lines() gives the text as it was added, tabs included, not the spaced form that the list
    // displays.
    EXPECT_EQ(printout.lines(), (std::vector<std::string>{"x\ty", "1\t2"}));
    // The newest line is the current row, index 1 of two, which keeps it in view as lines are
    // added.
    EXPECT_EQ(printout.list().currentRow(), 1);
    ClearPrintout();
    EXPECT_TRUE(printout.lines().empty());
}

// A table's columns fit the Printout: a fixed-pitch font, a stop every nine
// characters, and a size the panel's width allows (polar tables have four).
TEST_F(MainWindowTest, APolarTableFitsThePrintoutInAFixedFont)
{
    window().mainMenu().action(5250)->trigger();
    ASSERT_TRUE(settings.pointTables);
    typeAndGraph("r = 2 sin(3t)");
    QCoreApplication::processEvents();
    PrintoutPanel& printout = window().printout();
    QListWidget& list = printout.list();
    EXPECT_TRUE(QFontInfo(list.font()).fixedPitch());
    const QFontMetrics metrics(list.font());
    // Qt's item views leave the focus frame margin plus one pixel on each side of an item's text,
    // hence the doubling. What remains of the viewport is the room for a line.
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    const int room = list.viewport()->width() - margins;
    int rows = 0;
    for (int i = 0; i < list.count(); ++i) {
        const QString shown = list.item(i)->text();
        // Row i of the list belongs to line i of lines(), so the original text tells which rows
        // are tables: those with a tab or starting with a rule. Other lines, such as titles, have
        // no columns to fit and are skipped.
        const std::string added = printout.lines()[std::size_t(i)];
        if (added.find('\t') == std::string::npos && !added.starts_with("---")) continue;
        ++rows;
        EXPECT_FALSE(shown.contains(QLatin1Char('\t'))) << added;
        EXPECT_LE(metrics.horizontalAdvance(shown), room) << added;
    }
    // Guards against passing with nothing checked, as would happen if no table had been printed.
    EXPECT_GT(rows, 10);
    // A second trigger puts the option back as it was found.
    window().mainMenu().action(5250)->trigger();
}

// Needs no window: lineAsShown() is tried directly, text in and text out.
TEST(PrintoutLines, TabsMoveToTheNextStopAndRulesFollowTheColumns)
{
    struct Case {
        const char* added;
        const char* shown;
    };
    // Stops lie at columns 9, 18 and 27. "x" takes one column, so its tab becomes eight spaces;
    // "123456789" ends exactly on a stop, so its tab moves on to 18 with nine spaces. A rule keeps
    // its number of groups but each becomes eight dashes, which puts the plus just before the next
    // stop. A dash inside an equation does not make it a rule.
    const Case cases[] = {
        {"x\ty", "x        y"},
        {"-3.0\t9.0000", "-3.0     9.0000"},
        {"11/6 pi\t-2.0000\t-1.732\t1.000", "11/6 pi  -2.0000  -1.732   1.000"},
        {"theta\tr\tx\t y", "theta    r        x         y"},
        {"123456789\t1", "123456789         1"},
        {"------------+------------+-------------+-------------", "--------+--------+--------+--------"},
        {"----------+-------------", "--------+--------"},
        {"Equation: ", "Equation: "},
        {"y = x - 1", "y = x - 1"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(lineAsShown(c.added), c.shown) << c.added;
}

// A list full of bad lines opens one box that lists them, not one box a line.
TEST_F(MainWindowTest, OpeningABadListShowsOneBox)
{
    QFile list("bad.eqn");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[equations]\n");
    for (int i = 0; i < 12; ++i) list.write(")(\n");
    list.close();
    // Every box that opens is answered and counted.
    int boxes = 0;
    std::string text;
    QTimer answering;
    // An open box holds up trigger(), so a timer looks for one every 5 ms and accepts it. Only the
    // first text is kept, while the count reveals any further box.
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (++boxes == 1) text = box->text().toStdString();
            box->accept();
        }
    });
    answering.start(5);
    dialogs.openChoice = OpenChoice{"bad.eqn", true, false};
    window().mainMenu().action(1050)->trigger();
    answering.stop();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(text.find("Some lines of bad.eqn could not be used:\nline 2: "), 0u) << text;
    EXPECT_NE(text.find("\nline 11: "), std::string::npos) << text;
    EXPECT_NE(text.find("\n... and 2 more."), std::string::npos) << text;
}

}  // namespace
}  // namespace curvessa
