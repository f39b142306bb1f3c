// File > New, Save As, Recent Lists, lists dropped on the window, and
// Edit > Undo after the commands that empty the queue or move the range.

#include "shell_fixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

#include "grid/grid_view.h"
#include "session/list_file.h"
#include "session/recent_lists.h"
#include "shell/main_menu.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// Answers the file dialogs from its fields, which a test sets before it runs a command.
class ScriptedDialogs final : public FileDialogs {
public:
    std::optional<OpenChoice> chooseOpenFile(QWidget&) override { return openChoice; }
    std::optional<SaveMode> chooseSaveFile(QWidget&) override
    {
        ++saveDialogs;
        // The chosen name travels through the global currentListName; the return value says just
        // how much to write. A fake that left the name alone would give Save no file to write to.
        currentListName = saveName;
        return SaveMode::ListOnly;
    }
    ExitAnswer askSaveBeforeExit(QWidget&) override { return ExitAnswer::Discard; }

    // Empty until a test fills it, and Open then gets no choice.
    std::optional<OpenChoice> openChoice;
    std::string saveName = "work.eqn";
    int saveDialogs = 0;
};

class FilesAndUndoTest : public ShellTest {
protected:
    void run(int id) { window().mainMenu().action(id)->trigger(); }
    // The queue from its head, so the newest equation comes first.
    static std::vector<std::string> texts()
    {
        std::vector<std::string> result;
        for (const auto& e : redrawQueue.entries) result.push_back(e->text);
        return result;
    }
    struct Range {
        double left, right, bottom, top;
        bool operator==(const Range&) const = default;
    };
    static Range range() { return {gridView.left, gridView.right, gridView.bottom, gridView.top}; }

    ScriptedDialogs dialogs;
    // Must follow the dialogs it refers to, so that it is destroyed before them.
    ScopedFileDialogs scoped{dialogs};
};

// Each command that empties the queue or moves the range is taken back by
// Undo: the queue, the combobox and the range as they were, the graphs drawn.
TEST_F(FilesAndUndoTest, UndoTakesBackClearDeleteLoadNewAndZoom)
{
    // One command under test; act runs it with the queue and range that the loop below has
    // prepared.
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Clear All", [this] { run(kDeleteAllCommand); }},
        {"Delete",
         [this] {
             // Delete goes by the text in the edit field, so that names the equation to remove.
             editField().setText(QStringLiteral("y = x^2"));
             run(kDeleteCommand);
         }},
        {"New", [this] { run(kNewListCommand); }},
        {"a load that clears",
         [this] {
             QFile file(QStringLiteral("other.eqn"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("[equations]\ny = 5\n");
             // Closing writes out the buffer, so the list is complete when the command opens it.
             file.close();
             // Clears the queue before the load and doesn't graph the new equations.
             dialogs.openChoice = OpenChoice{"other.eqn", true, false};
             run(kOpenListCommand);
         }},
        {"Zoom in", [this] { QTest::mouseClick(&bar().button(kZoomInButton), Qt::LeftButton); }},
        {"Default grid after a zoom",
         [this] { QTest::mouseClick(&bar().button(kDefaultGridButton), Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the queue left by the previous case, so that each one starts with the same two
        // graphs.
        window().mainMenu().action(kNewListCommand)->trigger();
        typeAndGraph("y = x");
        typeAndGraph("y = x^2");
        // Written straight into the grid and not through a command. Undo must therefore return to
        // the range as it stood when the command began, here -5 to 7, and not to the default.
        gridView.left = -5;  // a range of the user's own
        gridView.right = 7;
        const std::vector<std::string> before = texts();
        const Range rangeBefore = range();
        c.act();
        QCoreApplication::processEvents();
        // Makes sure the command changed something; otherwise the comparisons after Undo would
        // hold even if Undo did nothing.
        ASSERT_TRUE(texts() != before || !(range() == rangeBefore));
        if (std::string(c.name) == "a load that clears") {
            EXPECT_EQ(texts(), std::vector<std::string>{"y = 5"});
        }

        ASSERT_TRUE(window().canUndo());
        run(kUndoCommand);
        QCoreApplication::processEvents();
        EXPECT_EQ(texts(), before);
        // The combobox lists the queue's equations, so both must be back there too.
        EXPECT_EQ(bar().combobox().count(), 2);
        EXPECT_EQ(range(), rangeBefore);
        for (const auto& e : redrawQueue.entries) EXPECT_TRUE(e->flags & kOnScreen) << e->text;
    }
}

TEST_F(FilesAndUndoTest, UndoIsOfferedOnlyWithSomethingToUndo)
{
    QMenu* edit = window().mainMenu().popup(kEditPopup);
    ASSERT_NE(edit, nullptr);
    // The item's state is brought up to date as the menu opens. Emitting the signal stands for the
    // user opening it, and without that the state checked next could be an old one.
    emit edit->aboutToShow();
    EXPECT_FALSE(window().mainMenu().action(kUndoCommand)->isEnabled());
    typeAndGraph("y = x");
    run(kDeleteAllCommand);
    emit edit->aboutToShow();
    EXPECT_TRUE(window().mainMenu().action(kUndoCommand)->isEnabled());
    run(kUndoCommand);
    emit edit->aboutToShow();
    // One Undo used up the Clear All, and nothing is left although y = x was graphed before it:
    // graphing alone offers no Undo.
    EXPECT_FALSE(window().mainMenu().action(kUndoCommand)->isEnabled());
}

// Save As asks for the name as Save does. Both, and Open, put the list at the front of the recent lists, which live
// in the configuration folder and reopen the list from the File menu.
TEST_F(FilesAndUndoTest, SaveAsAndTheRecentLists)
{
    typeAndGraph("y = x");
    typeAndGraph("y = 2x");
    run(kSaveListCommand);
    EXPECT_EQ(dialogs.saveDialogs, 1);
    EXPECT_EQ(listModified, 0);
    dialogs.saveName = "second.eqn";
    run(kSaveAsCommand);
    EXPECT_EQ(dialogs.saveDialogs, 2);
    ASSERT_TRUE(QFile::exists(QStringLiteral("second.eqn")));

    const std::string here = QDir::currentPath().toStdString();
    // The dialogs gave bare names, but the recent lists hold full paths, with the latest first.
    // That way an entry still finds its file from another working folder.
    EXPECT_EQ(window().recentLists().paths(), (std::vector<std::string>{here + "/second.eqn", here + "/work.eqn"}));
    // Reads the stored copy again, which shows that the entries were saved and are not just held
    // by the window.
    EXPECT_EQ(loadRecentLists().paths(), window().recentLists().paths());
    EXPECT_FALSE(QFile::exists(QStringLiteral("recent-lists")));  // not in the working folder

    QMenu* recent = window().mainMenu().popup(kRecentPopup);
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->actions().size(), 2);
    // The digit is the entry's place and the ampersand makes it the key to press; the folder is
    // left out.
    EXPECT_EQ(recent->actions()[1]->text().toStdString(), "&2 work.eqn");
    // Empties the queue first, so the texts checked below can come from the reopened file alone.
    run(kDeleteAllCommand);
    recent->actions()[1]->trigger();
    // The order is turned round: y = 2x was at the head when the list was saved, and after the
    // load y = x is.
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = x", "y = 2x"}));  // as Open reads a list
    // Reopening moves the entry from second place to the front.
    EXPECT_EQ(window().recentLists().paths().front(), here + "/work.eqn");
}

TEST_F(FilesAndUndoTest, AListDroppedOnTheWindowLoadsAsOpenDoes)
{
    QFile file(QStringLiteral("dropped.eqn"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[equations]\ny = 3\ny = 4\n");
    file.close();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath())});

    const QPoint at = window().rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // In a real drag, Qt delivers the drop only if the enter was accepted, so both events are sent
    // in that order.
    QApplication::sendEvent(&window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window(), &drop);
    // Newest first again: y = 4 is read last and lands at the head.
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = 4", "y = 3"}));
    EXPECT_EQ(currentListName, QFileInfo(file).absoluteFilePath().toStdString());

    // Anything but a list is not taken.
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/picture.png"))});
    QDragEnterEvent refused(at, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    // Undo takes the load back.
    run(kUndoCommand);
    // The queue was empty before the drop, so it must be empty again.
    EXPECT_TRUE(texts().empty());
}

}  // namespace
}  // namespace curvessa
