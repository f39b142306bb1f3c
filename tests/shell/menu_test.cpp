// The menu bar: its help texts, check marks, enabling rules and commands.

#include "shell_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <set>

#include "grid/grid_view.h"
#include "platform/pending_update.h"
#include "platform/string_table.h"
#include "plot/point_marks.h"
#include "shell/command_table.h"
#include "shell/main_menu.h"
#include "shell/menu_table.h"
#include "shell/printout_panel.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

using MenuTest = ShellTest;

TEST_F(MenuTest, EveryItemAndPopupShowsItsHelpWhileHighlighted)
{
    for (const MenuRow& row : menuRows()) {
        // Separators and the end marks of popups carry no action and no help text.
        if (row.kind == MenuRowKind::Separator || row.kind == MenuRowKind::End) continue;
        QAction* action = window().mainMenu().action(row.id);
        ASSERT_NE(action, nullptr) << row.text;
        // Cleared first, so that help left over from the previous item cannot pass for this one's.
        window().statusLine().showText("", 0);
        action->hover();
        // One id serves both as the action's key and as the number of its help string. A string
        // that is missing and loads as empty would match an empty status line, so the next check
        // also demands some text.
        EXPECT_EQ(status(), loadString(row.id)) << row.text;
        EXPECT_FALSE(status().empty()) << row.text;
        EXPECT_EQ(window().statusLine().colourIndex(), kHintColour);
    }
}

TEST_F(MenuTest, TheHelpTitleSitsAtTheRightAndShowsItsHelp)
{
    // Help sits in a menu bar of its own with a single title. Its position is mapped to window
    // coordinates, as x within its parent would say nothing about the window's right half.
    QMenuBar& helpBar = window().mainMenu().helpBar();
    ASSERT_EQ(helpBar.actions().size(), 1);
    QAction* help = helpBar.actions().front();
    EXPECT_EQ(help->text().toStdString(), "&Help");
    EXPECT_GT(helpBar.mapTo(&window(), QPoint(0, 0)).x(), window().width() / 2);

    help->hover();
    EXPECT_EQ(status(), "Help on using Curvessa");
    // Hovering over a title of the main bar must replace the Help text, which shows that both bars
    // write to the same status line.
    window().mainMenu().action(1500)->hover();
    EXPECT_EQ(status(), loadString(1500));
}

TEST_F(MenuTest, OptionItemsToggleTheirSettingAndCheckMark)
{
    struct Toggle {
        int id;
        // A function rather than a stored value, because the setting is read again after the
        // trigger. It also lets single bits of labelFlags be tested like the plain booleans.
        std::function<bool()> setting;
    };
    const Toggle toggles[] = {
        {5150, [] { return settings.autoRedraw; }},
        {5200, [] { return settings.warnings; }},
        {5300, [] { return settings.hogCpu; }},
        {5350, [] { return settings.autoSquare; }},
        {4050, [] { return (settings.labelFlags & kShowLegends) != 0; }},
        {4150, [] { return (settings.labelFlags & kShowLabels) != 0; }},
        {5750, [] { return pointMarks.shown; }},
    };
    for (const Toggle& t : toggles) {
        QAction* action = window().mainMenu().action(t.id);
        ASSERT_TRUE(action->isCheckable());
        // The start value is taken as found, so a changed default does not break the test. The
        // mark must agree with the setting before the trigger as well as after it.
        const bool before = t.setting();
        EXPECT_EQ(action->isChecked(), before) << t.id;
        action->trigger();
        EXPECT_EQ(t.setting(), !before) << t.id;
        EXPECT_EQ(action->isChecked(), !before) << t.id;
    }
}

// A menu item without a row would do nothing, a check item without an option
// would never show its mark, and a row without an item is reached only
// through the ids the program sends itself and the control bar's.
TEST_F(MenuTest, EveryMenuItemHasOneCommandRowAndCheckItemsHaveTheirOption)
{
    std::set<int> menuItems;
    for (const MenuRow& row : menuRows()) {
        // Popup titles and separators start no command, so only items and check items need a row.
        if (row.kind != MenuRowKind::Item && row.kind != MenuRowKind::CheckItem) continue;
        menuItems.insert(row.id);
        const CommandRow* command = findCommand(row.id);
        ASSERT_NE(command, nullptr) << row.text;
        // Works in both directions: a check item without an option fails, and so does a plain item
        // that has one.
        EXPECT_EQ(command->option != nullptr, row.kind == MenuRowKind::CheckItem) << row.text;
    }
    // The ids that may have a command row without being in the menu. A new command of that kind
    // must be added here, or the last check of this test fails for it.
    const std::set<int> notInTheMenu = {
        kHelpKeyCommand, kAutoRedrawCommand, kGraphAllCommand,   kGraphButton,
        kEquationBox,    kClearButton,       kZoomInButton,      kZoomOutButton,
        kRangeButton,    kRedrawAllButton,   kDefaultGridButton, kCoordCursorButton,
        // The Recent Lists entries, made as the lists are opened.
        kRecentListCommand + 0, kRecentListCommand + 1, kRecentListCommand + 2, kRecentListCommand + 3,
        kRecentListCommand + 4, kRecentListCommand + 5, kRecentListCommand + 6, kRecentListCommand + 7,
    };
    std::set<int> rowIds;
    for (const CommandRow& command : commandRows()) {
        // insert() reports false in second when the id is already in the set, which exposes a
        // duplicate row.
        EXPECT_TRUE(rowIds.insert(command.id).second) << "two rows for " << command.id;
        // Unequal means exactly one of the two holds: a row's id is either in the menu or in the
        // list above. It fails for an id in both as well as for one in neither.
        EXPECT_NE(menuItems.contains(command.id), notInTheMenu.contains(command.id)) << command.id;
    }
}

TEST_F(MenuTest, TheCheckMarksFollowTheOptionsWhenRefreshed)
{
    for (const bool on : {true, false}) {
        // The options are written directly, past their commands, so the marks can follow only
        // through refreshOptionChecks(). Both values are tried, which catches a mark that never
        // moves. A check item whose option is not set here would fail in one of the two rounds.
        settings.autoRedraw = settings.warnings = settings.pointTables = on;
        settings.hogCpu = settings.autoSquare = on;
        settings.labelFlags = on ? (kShowLegends | kShowLabels) : 0;
        pointMarks.shown = on;
        window().refreshOptionChecks();
        for (const MenuRow& row : menuRows()) {
            if (row.kind != MenuRowKind::CheckItem) continue;
            EXPECT_EQ(window().mainMenu().action(row.id)->isChecked(), on) << row.text;
        }
    }
}

TEST_F(MenuTest, LegendsAreRedrawnWithoutForgettingTheGraphs)
{
    typeAndGraph("y = x^2");
    QAction* legends = window().mainMenu().action(4050);
    // Legends start switched on, so the first trigger turns them off and the second on again.
    for (bool on : {false, true}) {
        legends->trigger();
        EXPECT_EQ((settings.labelFlags & kShowLegends) != 0, on);
        // kLegendsChanged marks work still to be done and must be cleared again by the time the
        // trigger returns.
        EXPECT_EQ(settings.labelFlags & kLegendsChanged, 0);
        EXPECT_EQ(legends->isChecked(), on);
        // The graph stays on screen with its trace, unlike after a change of layout, where the
        // traces are forgotten.
        EXPECT_TRUE(redrawQueue.head()->flags & kOnScreen);
        EXPECT_FALSE(redrawQueue.head()->trace.empty());
    }
}

TEST_F(MenuTest, AutoSquareWaitsForTheNextLayoutChange)
{
    // A copy of the whole view, since gridView itself may change under the triggers. Switching the
    // option back on must not square the grid at once, so top and bottom stay exactly as they
    // were.
    const GridView before = gridView;
    window().mainMenu().action(5350)->trigger();  // off
    window().mainMenu().action(5350)->trigger();  // on again
    EXPECT_EQ(gridView.top, before.top);
    EXPECT_EQ(gridView.bottom, before.bottom);
}

TEST_F(MenuTest, PointTablesSwitchedOnRelayTheWindowAndRedrawTheGraphs)
{
    typeAndGraph("y = x^2");
    const int areaRightBefore = gridView.areaRight;
    QMenu* edit = window().mainMenu().popup(1500);
    // The popup's items are enabled or disabled as it is about to open. Sending the signal does
    // that without showing a popup.
    emit edit->aboutToShow();
    EXPECT_FALSE(window().mainMenu().action(1850)->isEnabled());

    window().mainMenu().action(5250)->trigger();

    EXPECT_TRUE(settings.pointTables);
    EXPECT_TRUE(window().mainMenu().action(5250)->isChecked());
    // The new layout must be finished when trigger() returns; only the redraw is left for the
    // event loop.
    EXPECT_EQ(pendingUpdate, 0);
    EXPECT_LT(gridView.areaRight, areaRightBefore);
    PrintoutPanel& printout = window().printout();
    EXPECT_TRUE(printout.isVisible());
    // The panel stands four pixels right of the grid and reaches two pixels beyond it above and
    // below. With an area from 50 to 350 it would start at 48 and be 304 high, ending at 352.
    EXPECT_EQ(printout.x(), gridView.areaRight + 4);
    EXPECT_EQ(printout.y(), gridView.areaTop - 2);
    EXPECT_EQ(printout.width(), window().wideScreen() ? 260 : 210);
    EXPECT_EQ(printout.height(), gridView.areaBottom - gridView.areaTop + 4);
    // The traces no longer fit: they were forgotten, and AutoRedraw draws the newest again.
    EXPECT_FALSE(redrawQueue.head()->flags & kOnScreen);
    QCoreApplication::processEvents();
    EXPECT_TRUE(redrawQueue.head()->flags & kOnScreen);
    EXPECT_FALSE(printout.lines().empty());
    emit edit->aboutToShow();
    EXPECT_TRUE(window().mainMenu().action(1850)->isEnabled());

    window().mainMenu().action(5250)->trigger();
    EXPECT_FALSE(printout.isVisible());
    // Switched off, the panel gives up all its width, so the grid's right edge returns to exactly
    // where it was.
    EXPECT_EQ(printout.width(), 0);
    EXPECT_EQ(gridView.areaRight, areaRightBefore);
}

TEST_F(MenuTest, ThePointMenuEnablesWhatTheTypedEquationAllows)
{
    QMenu* point = window().mainMenu().popup(5500);
    struct Case {
        const char* typed;
        bool queued;
        bool initialValue;
        bool evaluate;
    };
    // The order of the rows matters: nothing is taken out of the queue between them, so the rows
    // that want it empty come before the one that wants a graph in it.
    const Case cases[] = {
        {"y = x^2", false, false, false},
        {"dy = -y", false, true, false},
        {"d2y = -y", true, true, true},
    };
    for (const Case& c : cases) {
        if (c.queued && redrawQueue.count() == 0) typeAndGraph("y = x");
        // The equation is only typed, not graphed; the menu has to judge the text in the edit
        // field when the popup is about to open.
        editField().setText(QString::fromLatin1(c.typed));
        emit point->aboutToShow();
        EXPECT_EQ(window().mainMenu().action(5650)->isEnabled(), c.initialValue) << c.typed;
        EXPECT_EQ(window().mainMenu().action(5550)->isEnabled(), c.evaluate) << c.typed;
    }
}

TEST_F(MenuTest, QueueCommandsReachTheRedrawQueue)
{
    typeAndGraph("y = x^2");
    typeAndGraph("y = 2x");

    // The delete command finds its equation by the text in the edit field. The queue and the
    // combobox must lose the entry together.
    editField().setText("y = 2x");
    window().mainMenu().action(2150)->trigger();
    EXPECT_EQ(status(), "Deleted: y = 2x");
    ASSERT_EQ(redrawQueue.count(), 1);
    EXPECT_EQ(bar().combobox().count(), 1);

    window().mainMenu().action(2200)->trigger();
    EXPECT_EQ(redrawQueue.count(), 0);
    EXPECT_EQ(bar().combobox().count(), 0);
    EXPECT_EQ(status(), "Redraw queue cleared.");
}

TEST_F(MenuTest, MenuCommandsAreIgnoredWhileAGraphIsDrawn)
{
    settings.fineness = 6.0;
    bool autoRedrawDuring = true;
    soon([&] {
        // Calls the command path directly, so what is tested is the window's own refusal and not a
        // greyed menu item. Had the command been accepted, it would have toggled autoRedraw to
        // false.
        window().dispatchCommand(5150);
        autoRedrawDuring = settings.autoRedraw;
        QTest::mouseClick(&bar().button(kPauseButton), Qt::LeftButton);
        // The first click pauses the drawing and this queued one resumes it, so that
        // typeAndGraph() can finish.
        soon([&] { QTest::mouseClick(&bar().button(kPauseButton), Qt::LeftButton); });
    });
    typeAndGraph("y = sin(1/x)");
    EXPECT_TRUE(autoRedrawDuring);
}

// Alt with a letter acts at the first press. The menu titles keep their
// letters; a button whose letter a title has answers that letter alone while
// the focus is on one of the bar's buttons, as every button does there.
struct MnemonicCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool focusOnButton;  // else in the edit field
    int popup;           // the popup that opens (its help id), or 0
    int button;          // the button pressed, or 0
};

void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.name; }

class MnemonicTest : public MenuTest, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(MnemonicTest, OnePressActs)
{
    const MnemonicCase c = GetParam();
    // Qt delivers shortcuts and keyboard focus only to an active window, so without one the cases
    // below would mean nothing.
    if (!QTest::qWaitForWindowActive(&window())) GTEST_SKIP() << "this platform does not activate windows";
    int pressed = 0;
    // Each button reports its own id, so a wrong button shows up by number and not merely as a
    // missing click.
    for (int id : {kGraphButton, kClearButton, kZoomInButton, kZoomOutButton, kRangeButton, kRedrawAllButton,
                   kDefaultGridButton, kCoordCursorButton})
        QObject::connect(&bar().button(id), &QPushButton::clicked, &window(), [&pressed, id] { pressed = id; });
    // The cast gives both branches the same pointer type, which the conditional operator needs.
    QWidget* focus = c.focusOnButton ? static_cast<QWidget*>(&bar().button(kClearButton)) : &editField();
    focus->setFocus();
    ASSERT_TRUE(focus->hasFocus());

    // The wait after the key ends early at a click. Where no button should answer it lasts the
    // full 300 ms, which also gives a wrong click time to arrive.
    QTest::keyClick(focus, c.key, c.modifiers);
    (void)QTest::qWaitFor([&] { return pressed != 0; }, 300);  // a shortcut's click comes a moment later

    QWidget* popup = QApplication::activePopupWidget();
    // Checks both outcomes in every case: a popup must not open when a button is meant, and no
    // button may be pressed when a popup is.
    EXPECT_EQ(popup, c.popup ? window().mainMenu().popup(c.popup) : nullptr);
    EXPECT_EQ(pressed, c.button);
    if (popup) popup->close();
    // A pressed button can leave the window in a mouse mode, so the coordinate cursor's command is
    // sent when one is still on.
    if (window().mouseMode() != MouseMode::None) bar().command(kCoordCursorButton);
}

// The same letter depends on modifier and focus. Alt+O opens popup 5000, but O alone on a button
// presses Zoom Out. R presses Range with Alt, or alone on a button, while in the edit field it is
// plain text, so popup and button are both 0.
INSTANTIATE_TEST_SUITE_P(
    Shell, MnemonicTest,
    ::testing::Values(MnemonicCase{"AltWOpensRedraw", Qt::Key_W, Qt::AltModifier, false, 2000, 0},
                      MnemonicCase{"AltRPressesRange", Qt::Key_R, Qt::AltModifier, false, 0, kRangeButton},
                      MnemonicCase{"AltOOpensOptions", Qt::Key_O, Qt::AltModifier, false, 5000, 0},
                      MnemonicCase{"AltWFromAButtonOpensRedraw", Qt::Key_W, Qt::AltModifier, true, 2000, 0},
                      MnemonicCase{"AltFOpensFile", Qt::Key_F, Qt::AltModifier, false, 1000, 0},
                      MnemonicCase{"AltDPressesDefaultGrid", Qt::Key_D, Qt::AltModifier, false, 0, kDefaultGridButton},
                      MnemonicCase{"AltIPressesZoomIn", Qt::Key_I, Qt::AltModifier, false, 0, kZoomInButton},
                      MnemonicCase{"AltUPressesCoordCursor", Qt::Key_U, Qt::AltModifier, false, 0, kCoordCursorButton},
                      MnemonicCase{"RonAButtonPressesRange", Qt::Key_R, Qt::NoModifier, true, 0, kRangeButton},
                      MnemonicCase{"OOnAButtonPressesZoomOut", Qt::Key_O, Qt::NoModifier, true, 0, kZoomOutButton},
                      MnemonicCase{"AOnAButtonPressesRedrawAll", Qt::Key_A, Qt::NoModifier, true, 0, kRedrawAllButton},
                      MnemonicCase{"RInTheEditFieldIsText", Qt::Key_R, Qt::NoModifier, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace curvessa
