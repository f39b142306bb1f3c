// The Open List and Save dialogs with their check boxes, the replace
// question and the question before exiting, driven as the user drives them.

#include "shell_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "session/list_file.h"
#include "shell/file_dialogs.h"
#include "shell/main_menu.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// Reads the file byte for byte, without changing line ends. A file that can't be opened gives an
// empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the whole text is in the
// file before the next step reads it.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Lists the queue from its head, which is the newest equation, so a list read from a file appears
// here in reverse.
std::vector<std::string> queueTexts()
{
    std::vector<std::string> texts;
    for (const auto& equation : redrawQueue.entries) texts.push_back(equation->text);
    return texts;
}

class FileDialogsTest : public ShellTest {
protected:
    // Acts on the list dialog that the next command opens, once it is up.
    static void onListDialog(std::function<void(ListFileDialog&)> act, int attempts = 500)
    {
        // The dialog runs its own event loop inside the command, so the action has to be scheduled
        // before the command starts. The timer then fires within that loop. While another widget
        // or none is modal, it tries again a millisecond later, until the attempts run out.
        QTimer::singleShot(1, qApp, [act = std::move(act), attempts]() mutable {
            auto* dialog = dynamic_cast<ListFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (attempts > 0) onListDialog(std::move(act), attempts - 1);
                return;
            }
            act(*dialog);
            // A test that forgot to end the dialog must not hang.
            if (dialog->isVisible()) dialog->reject();
        });
    }

    static void typeName(ListFileDialog& dialog, const QString& name)
    {
        // This is the name Qt gives the line edit in its own, non-native file dialog.
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
    }

    // Returns once the command is done, including a dialog it opened, so what a dialog should do
    // must be set up beforehand.
    void command(int id) { window().mainMenu().action(id)->trigger(); }
};

// The open dialog as if the user had chosen this file with both boxes.
class ChosenFile final : public FileDialogs {
public:
    // Hands the choice to the command without showing a dialog, which lets a test pass on a path
    // that the dialog itself might not let through.
    explicit ChosenFile(OpenChoice choice) : choice_(std::move(choice)) {}
    std::optional<OpenChoice> chooseOpenFile(QWidget&) override { return choice_; }
    std::optional<SaveMode> chooseSaveFile(QWidget&) override { return std::nullopt; }
    ExitAnswer askSaveBeforeExit(QWidget&) override { return ExitAnswer::Stay; }

private:
    OpenChoice choice_;
};

// autoRedraw sets how the graph-all box should start, while clearFirst and graphAll are what the
// user then leaves ticked. The first case has AutoRedraw on and the box off, so it shows that the
// box decides and not the setting.
struct OpenCase {
    const char* name;
    bool autoRedraw;
    bool clearFirst;
    bool graphAll;
};

TEST_F(FileDialogsTest, OpenTakesTheListWithWhatItsCheckBoxesAsk)
{
    const OpenCase cases[] = {
        {"join, do not graph", true, false, false},
        {"clear first", false, true, false},
        {"graph all", false, false, true},
        {"clear first and graph all", true, true, true},
    };
    writeFile("two.eqn", "[equations]\ny = 1\ny = 2\n");
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetRedrawQueue();
        typeAndGraph("y = x");
        // Set after the graphing, so that it bears on the dialog and the load alone.
        settings.autoRedraw = c.autoRedraw;
        // The checks on the dialog run inside the callback. Without this flag, a dialog that never
        // came up would pass unnoticed.
        bool seen = false;
        onListDialog([&](ListFileDialog& dialog) {
            seen = true;
            EXPECT_EQ(dialog.windowTitle().toStdString(), "Open Equation List");
            EXPECT_EQ(dialog.nameFilters(), QStringList({"Equation Lists (*.eqn)", "All files (*)"}));
            // The boxes are null in a dialog that doesn't offer them, so they are tested before
            // they are used.
            ASSERT_NE(dialog.clearBox(), nullptr);
            ASSERT_NE(dialog.graphAllBox(), nullptr);
            EXPECT_EQ(dialog.setupBox(), nullptr);
            EXPECT_EQ(dialog.clearBox()->text().toStdString(), "&Clear redraw queue before loading");
            EXPECT_EQ(dialog.graphAllBox()->text().toStdString(), "&Graph all equations after load");
            EXPECT_TRUE(dialog.clearBox()->isVisible());
            // Graph all starts as AutoRedraw is; the queue is kept unless asked.
            EXPECT_FALSE(dialog.clearBox()->isChecked());
            EXPECT_EQ(dialog.graphAllBox()->isChecked(), c.autoRedraw);
            dialog.clearBox()->setChecked(c.clearFirst);
            dialog.graphAllBox()->setChecked(c.graphAll);
            typeName(dialog, QStringLiteral("two"));  // the extension is added
            dialog.accept();
        });
        command(kOpenListCommand);
        QCoreApplication::processEvents();

        ASSERT_TRUE(seen);
        // The file's y = 1 goes in first and y = 2 on top of it, so y = 2 is at the head. The old
        // y = x stays behind both unless the queue was cleared.
        std::vector<std::string> expected{"y = 2", "y = 1"};
        if (!c.clearFirst) expected.push_back("y = x");
        EXPECT_EQ(queueTexts(), expected);
        EXPECT_EQ(bool(redrawQueue.entries[0]->flags & kOnScreen), c.graphAll);
        EXPECT_EQ(bool(redrawQueue.entries[1]->flags & kOnScreen), c.graphAll);
        // The list name may carry a folder, so the file name alone is compared.
        EXPECT_EQ(QFileInfo(QString::fromStdString(currentListName)).fileName().toStdString(), "two.eqn");
    }
}

TEST_F(FileDialogsTest, CancellingOpenChangesNothing)
{
    writeFile("two.eqn", "[equations]\ny = 1\n");
    typeAndGraph("y = x");
    onListDialog([](ListFileDialog& dialog) {
        // The box is ticked and a valid name typed before the cancel, so the queue survives
        // because of the cancel and not for want of a choice.
        dialog.clearBox()->setChecked(true);
        typeName(dialog, QStringLiteral("two.eqn"));
        dialog.reject();
    });
    command(kOpenListCommand);
    EXPECT_EQ(queueTexts(), std::vector<std::string>{"y = x"});
    EXPECT_EQ(currentListName, "");
}

// What the dialog let through can still be gone, or no list at all, when
// it is read: the user is told, and the queue (which was to be cleared),
// the title and the list name stay.
TEST_F(FileDialogsTest, OpenOnAFileThatIsNoListSaysSoAndChangesNothing)
{
    struct Case {
        const char* name;
        std::string path;
        const char* message;
    };
    // A folder with a list's extension passes for a list by its name, so the error has to come
    // from opening it.
    QDir().mkdir("folder.eqn");
    const char picture[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR[equations]\ny = 3\n";
    // The literal holds zero bytes, so its length is given; the minus 1 leaves out the terminator.
    // Readable list text follows the binary bytes, so a reader that skipped them would load y = 3.
    writeFile("picture.eqn", std::string(picture, sizeof picture - 1));
    writeFile("locked.eqn", "[equations]\ny = 4\n");
    // The owner may write but not read, so opening the file for reading fails.
    QFile::setPermissions("locked.eqn", QFile::WriteOwner);
    std::vector<Case> cases = {
        {"missing", "missing.eqn", "Unable to open file missing.eqn--try again."},
        {"folder", "folder.eqn", "Unable to open file folder.eqn--try again."},
        {"binary", "picture.eqn", "picture.eqn is not an equation list: it holds binary data."},
    };
    // The superuser reads whatever the permissions say.
    if (::geteuid() != 0) cases.push_back({"unreadable", "locked.eqn", "Unable to open file locked.eqn--try again."});

    typeAndGraph("y = x");
    currentListName = "work.eqn";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both boxes are asked for, so a load that cleared the queue before it had read the file
        // would lose y = x and be caught below.
        ChosenFile chosen(OpenChoice{c.path, true, true});
        ScopedFileDialogs scoped(chosen);
        BoxSeen box;
        // The message box blocks the command until it is answered, so the answer is arranged
        // first.
        answerNextBox(box, QMessageBox::Ok);
        command(kOpenListCommand);
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(queueTexts(), std::vector<std::string>{"y = x"});
        EXPECT_TRUE(redrawQueue.head()->flags & kOnScreen);
        EXPECT_EQ(currentListName, "work.eqn");
    }
}

TEST_F(FileDialogsTest, SaveWritesTheListWithOrWithoutTheSetup)
{
    typeAndGraph("y = x^2");
    onListDialog([](ListFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Save Equation List");
        // The save dialog has the setup box and no clear box, the reverse of the open dialog.
        EXPECT_EQ(dialog.clearBox(), nullptr);
        ASSERT_NE(dialog.setupBox(), nullptr);
        EXPECT_EQ(dialog.setupBox()->text().toStdString(), "Save &setup information too");
        EXPECT_TRUE(dialog.setupBox()->isChecked());
        typeName(dialog, QStringLiteral("work"));
        dialog.accept();  // a new file: no question
    });
    command(kSaveListCommand);
    EXPECT_EQ(QFileInfo(QString::fromStdString(currentListName)).fileName().toStdString(), "work.eqn");
    // The [grid] section is the sign that the setup was written along with the equations.
    EXPECT_NE(readFile("work.eqn").find("[grid]"), std::string::npos);
    EXPECT_NE(readFile("work.eqn").find("y = x^2"), std::string::npos);
    EXPECT_EQ(listModified, 0);

    // The next Save offers the same file.
    typeAndGraph("y = 2x");
    onListDialog([](ListFileDialog& dialog) {
        EXPECT_EQ(dialog.selectedFiles().value(0).toStdString(), QDir::current().filePath("work.eqn").toStdString());
        dialog.setupBox()->setChecked(false);
        BoxSeen box;
        // The replace question comes up inside accept(), so its answer has to be waiting before
        // that call. By the time accept() returns, the box has been answered and the local record
        // of it can be read.
        answerNextBox(box, QMessageBox::Ok);
        dialog.accept();
        EXPECT_TRUE(box.shown);
    });
    command(kSaveListCommand);
    // The first save left a [grid] section in this file. That it is gone shows that the file was
    // replaced as a whole and not added to.
    EXPECT_EQ(readFile("work.eqn").find("[grid]"), std::string::npos);
    EXPECT_NE(readFile("work.eqn").find("y = 2x"), std::string::npos);
}

TEST_F(FileDialogsTest, SavingOverAFileAsksFirstAndCancelKeepsTheDialogOpen)
{
    writeFile("old.eqn", "keep me\n");
    typeAndGraph("y = x");
    BoxSeen first;
    BoxSeen second;
    bool stayedOpen = false;
    onListDialog([&](ListFileDialog& dialog) {
        typeName(dialog, QStringLiteral("old"));
        answerNextBox(first, QMessageBox::Cancel);
        dialog.accept();
        // Noted between the two answers: after Cancel the dialog must still be up and the old file
        // untouched. The second accept() then replaces it.
        stayedOpen = dialog.isVisible() && readFile("old.eqn") == "keep me\n";
        answerNextBox(second, QMessageBox::Ok);
        dialog.accept();
    });
    command(kSaveListCommand);

    EXPECT_TRUE(first.shown);
    EXPECT_EQ(first.text, "Replace existing old.eqn?");
    EXPECT_EQ(first.icon, QMessageBox::Critical);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(second.shown);
    EXPECT_NE(readFile("old.eqn").find("y = x"), std::string::npos);
    EXPECT_EQ(listModified, 0);
}

TEST_F(FileDialogsTest, TheDefaultExtensionGoesOnANameWithoutADot)
{
    // Only the part after the last slash counts. "my.lists/work" gets the extension although its
    // folder has a dot, "work." keeps its bare dot, and a path without a file name stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"work", "work.eqn"},
        {"work.txt", "work.txt"},
        {"work.", "work."},
        {"my.lists/work", "my.lists/work.eqn"},
        {"/tmp/a.b/c.d", "/tmp/a.b/c.d"},
        {"folder/", "folder/"},
        {"", ""},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(AddDefaultExtension(name), expected) << name;
}

struct ExitCase {
    const char* name;
    QMessageBox::StandardButton answer;
    bool closes;
    bool saved;
};

// GoogleTest finds this by argument lookup and prints the case's name; otherwise it would show the
// struct as raw bytes.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class SaveBeforeExitTest : public FileDialogsTest, public ::testing::WithParamInterface<ExitCase> {};

// The exit question as the program asks it, with each of its answers.
TEST_P(SaveBeforeExitTest, TheAnswerDecides)
{
    const ExitCase c = GetParam();
    typeAndGraph("y = x^3");
    ASSERT_EQ(listModified, 1);
    BoxSeen box;
    answerNextBox(box, c.answer);
    // Yes leads on to the Save dialog, so its action is scheduled before close() as well. While
    // the exit question is up, the modal widget is no ListFileDialog, so the timer keeps trying
    // until the Save dialog follows.
    if (c.answer == QMessageBox::Yes) {
        onListDialog([](ListFileDialog& dialog) {
            typeName(dialog, QStringLiteral("work"));
            dialog.accept();
        });
    }
    window().close();

    EXPECT_EQ(box.text, "Do you want to save your work before exiting?");
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    // Cancel is the one answer that leaves the window open.
    EXPECT_EQ(window().isVisible(), !c.closes);
    EXPECT_EQ(QFile::exists("work.eqn"), c.saved);
    // Leaving without saving doesn't clear the mark: after No the window is closed and
    // listModified is still 1.
    EXPECT_EQ(listModified, c.saved ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Shell, SaveBeforeExitTest,
                         ::testing::Values(ExitCase{"Yes", QMessageBox::Yes, true, true},
                                           ExitCase{"No", QMessageBox::No, true, false},
                                           ExitCase{"Cancel", QMessageBox::Cancel, false, false}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace curvessa
