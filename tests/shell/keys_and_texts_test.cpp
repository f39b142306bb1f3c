// The keyboard as a user reaches for it (Ctrl+Q while drawing, Tab through
// the bar, menu letters that do not collide) and the texts the window shows.

#include "shell_fixture.h"

#include <QFile>
#include <QLabel>
#include <QMenu>

#include <set>

#include "platform/command_ids.h"
#include "platform/string_table.h"
#include "session/list_file.h"
#include "settings/settings.h"
#include "shell/main_menu.h"
#include "shell/options_panel.h"

namespace curvessa {
namespace {

using KeysTest = ShellTest;

// Many samples, each through the message pump: long enough to act while it is drawn.
constexpr const char* kLongGraph = "y = sin(1/x)";

// Ctrl+Q while drawing asks what closing asks. "No" lets the graph go on to
// its end; "Yes" stops it, and when the user then keeps the window after all
// the status line says the graph was aborted, not that it is being drawn.
TEST_F(KeysTest, CtrlQWhileDrawingAsksAsClosingDoes)
{
    settings.fineness = 6.0;
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "Yes" : "No");
        window().activateWindow();  // again after the box of the round before
        if (!QTest::qWaitForWindowActive(&window())) GTEST_SKIP() << "this platform does not activate windows";
        BoxSeen asked;
        BoxSeen save;
        int stateAfterAnswer = -1;
        soon([&] {
            answerNextBox(asked, stop ? QMessageBox::Yes : QMessageBox::No);
            if (stop) answerNextBox(save, QMessageBox::Cancel, 2000);  // the save question of the close that follows
            QTest::keyClick(&bar().button(kPauseButton), Qt::Key_Q, Qt::ControlModifier);
            stateAfterAnswer = graphingState & ~kRepainted;
        });
        typeAndGraph(kLongGraph);
        (void)QTest::qWaitFor([&] { return !stop || save.shown; }, 2000);

        EXPECT_TRUE(asked.shown);
        EXPECT_EQ(asked.text, loadString(7530));
        EXPECT_EQ(stateAfterAnswer, stop ? kGraphingAbort : kGraphingDrawing);
        EXPECT_EQ(graphingState, kGraphingIdle);
        EXPECT_TRUE(window().isVisible());
        EXPECT_EQ(status(), std::string(stop ? "ABORTED: " : "ON SCREEN: ") + kLongGraph);
        window().dispatchCommand(kDeleteAllCommand);
    }
}

// Tab and Shift+Tab go round the edit field and every usable button of the bar.
TEST_F(KeysTest, TabWalksTheEditFieldAndTheButtons)
{
    if (!QTest::qWaitForWindowActive(&window())) GTEST_SKIP() << "this platform does not activate windows";
    editField().setFocus();
    const std::vector<QWidget*> ring = {
        &bar().button(kGraphButton),      &bar().button(kClearButton),      &bar().button(kZoomInButton),
        &bar().button(kZoomOutButton),    &bar().button(kRangeButton),      &bar().button(kRedrawAllButton),
        &bar().button(kDefaultGridButton), &bar().button(kCoordCursorButton), &bar().combobox(),
    };
    ASSERT_FALSE(bar().button(kPauseButton).isEnabled());  // passed over while nothing is drawn
    for (QWidget* expected : ring) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << QApplication::focusWidget()->metaObject()->className();
    }
    for (auto it = ring.rbegin() + 1; it != ring.rend(); ++it) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), *it);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &bar().combobox());

    // A button reached with Tab is pressed with Space.
    QTest::keyClicks(&editField(), "y = x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &bar().button(kGraphButton));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(redrawQueue.count(), 1);
}

QChar mnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// Within a menu every item has a letter of its own; a button the status line
// tells the user to press has a letter no menu title takes.
TEST_F(KeysTest, NoMenuLetterIsTakenTwice)
{
    std::set<QChar> titles;
    for (const QChar letter : window().mainMenu().titleLetters()) titles.insert(letter);
    for (QMenu* menu : window().findChildren<QMenu*>()) {
        std::set<QChar> seen;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator()) continue;
            const QChar letter = mnemonic(item->text());
            EXPECT_FALSE(letter.isNull()) << item->text().toStdString();
            EXPECT_TRUE(seen.insert(letter).second) << menu->title().toStdString() << ": " << item->text().toStdString();
        }
    }
    struct Named {
        int stringId;
        int button;
    };
    for (const Named n : {Named{7500, kRangeButton}, Named{7501, kRangeButton}}) {
        const QString name = bar().button(n.button).text().remove(QLatin1Char('&'));
        EXPECT_NE(loadString(n.stringId).find("the " + name.toStdString() + " button"), std::string::npos);
        EXPECT_EQ(titles.count(mnemonic(bar().button(n.button).text())), 0u) << name.toStdString();
    }
}

using TextsTest = ShellTest;

TEST_F(TextsTest, TheTitleNamesTheList)
{
    EXPECT_EQ(window().windowTitle().toStdString(), "Curvessa");
    QFile list("work.eqn");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[equations]\ny = x\n");
    list.close();
    window().start({"work"});
    EXPECT_EQ(window().windowTitle().toStdString(), "work.eqn - Curvessa");
    window().dispatchCommand(kDeleteAllCommand);
}

// A menu item's hint stands while it is pointed at; choosing it clears it.
TEST_F(TextsTest, AMenuHintGoesWhenItsCommandRuns)
{
    QAction* item = window().mainMenu().action(kClearScreenCommand);
    item->hover();
    ASSERT_EQ(status(), loadString(kClearScreenCommand));
    item->trigger();
    EXPECT_EQ(status(), "");

    // A command that speaks keeps its own words.
    typeAndGraph("y = x");
    window().mainMenu().action(kDeleteAllCommand)->hover();
    window().mainMenu().action(kDeleteAllCommand)->trigger();
    EXPECT_EQ(status(), loadString(7600));
}

// The numbers of the Options Panel stand under words that say what they are.
TEST_F(TextsTest, TheOptionsPanelCaptionsItsNumbers)
{
    struct Seen {
        std::string caption;
        bool above = false;
    };
    std::vector<Seen> seen;
    whenOpen<OptionsPanel>([&](OptionsPanel& panel) {
        for (const QLabel* number : {&panel.rangeText(), &panel.thetaText()}) {
            // The nearest label above the number, in its column.
            const QLabel* caption = nullptr;
            for (const QLabel* label : panel.findChildren<QLabel*>())
                if (label != number && label->x() == number->x() && label->y() < number->y() &&
                    (!caption || label->y() > caption->y()))
                    caption = label;
            const bool above = caption && number->y() - caption->y() <= caption->height() + 2;
            seen.push_back({caption ? caption->text().toStdString() : "", above});
        }
        panel.reject();
    });
    window().mainMenu().action(kSettingsCommand)->trigger();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Range (left, bottom) - (right, top):");
    EXPECT_EQ(seen[1].caption, "Theta range of polar graphs:");
    EXPECT_TRUE(seen[0].above && seen[1].above);
}

// The texts a user reads carry no misspelt word and no other system's name.
TEST_F(TextsTest, StatusHintsReadCorrectly)
{
    EXPECT_EQ(loadString(5050), "Options master control panel: view and/or change any option");
    EXPECT_EQ(loadString(5650), "Use the mouse to select the initial value for an o.d.e. approximation");
    EXPECT_EQ(loadString(1300), "Exit Curvessa");
    EXPECT_EQ(loadString(6050), "About Curvessa");
}

}  // namespace
}  // namespace curvessa
