#pragma once
// A main window started as the grapher starts it, in a folder of its own,
// with helpers that act as the user does.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "grid/colour_table.h"
#include "platform/graphing_controls.h"
#include "platform/scoped_install.h"
#include "shell/control_bar.h"
#include "shell/file_dialogs.h"
#include "shell/main_window.h"
#include "queue/redraw_queue.h"

namespace curvessa {

// Stands between the core and the window's graphing controls while it lives,
// passing everything on and counting the graphs begun and the pump calls.
class CountingGraphingControls final : public GraphingControls {
public:
    explicit CountingGraphingControls(MainWindow& window) : window_(window) { installGraphingControls(this); }
    ~CountingGraphingControls() override { installGraphingControls(&window_); }
    CountingGraphingControls(const CountingGraphingControls&) = delete;
    CountingGraphingControls& operator=(const CountingGraphingControls&) = delete;

    void beginGraphing() override
    {
        ++begins;
        window_.beginGraphing();
    }
    void endGraphing(bool aborted) override { window_.endGraphing(aborted); }
    void pumpMessage() override
    {
        ++pumps;
        if (onPump) onPump(pumps);
        window_.pumpMessage();
    }
    void waitMessage() override
    {
        ++pumps;
        window_.waitMessage();
    }
    void forgetSelection() override { window_.forgetSelection(); }
    void repaintWindow() override { window_.repaintWindow(); }

    int begins = 0;
    long pumps = 0;
    // Told the count at each sample's pump, before the window's pump runs.
    std::function<void(long)> onPump;

private:
    MainWindow& window_;
};

// Puts the given dialogs in place of the program's own while it lives.
using ScopedFileDialogs = ScopedInstall<FileDialogs, installFileDialogs>;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        // The recent lists go to a configuration folder of the test's own.
        previousConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", (folder_.path() + QStringLiteral("/config")).toLocal8Bit());
        // Someone who has used the grapher before: an empty settings file,
        // so the window starts on the classic defaults the tests were written for.
        if (!newcomer_) {
            QFile settingsFile("curvessa.ini");
            ASSERT_TRUE(settingsFile.open(QIODevice::WriteOnly));
        }
        window_ = std::make_unique<MainWindow>();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        // Some platforms never report the window active; the tests that need the focus say so.
        (void)QTest::qWaitForWindowActive(window_.get());
        window_->start({});
        if (!newcomer_) QFile::remove("curvessa.ini");  // the folder as the tests found it
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        window_.reset();
        resetRedrawQueue();
        QDir::setCurrent(previousFolder_);
        if (previousConfig_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", previousConfig_);
    }

    // Set in a fixture's constructor: the folder holds no settings file.
    bool newcomer_ = false;

    MainWindow& window() { return *window_; }
    ControlBar& bar() { return window_->controlBar(); }
    QLineEdit& editField() { return *bar().combobox().lineEdit(); }
    std::string status() { return window_->statusLine().text(); }

    // Types the text into the edit field, replacing what was there, and presses Enter.
    void typeAndGraph(const std::string& text)
    {
        editField().clear();
        QTest::keyClicks(&editField(), QString::fromStdString(text));
        QTest::keyClick(&editField(), Qt::Key_Return);
    }

    // Runs the action at the next pump of the message loop, for example
    // while a graph is drawn or a modal box is open.
    static void soon(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

    // Answers the modal message box that the next action opens with the
    // given button, and keeps its text and icon.
    // A record that is gone stops the watch for its box: a box that never
    // came does not leave the watch to answer a later one.
    struct BoxSeen {
        BoxSeen() = default;
        BoxSeen(const BoxSeen&) = delete;
        BoxSeen& operator=(const BoxSeen&) = delete;
        ~BoxSeen() { *alive = false; }
        std::string text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool shown = false;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    static void answerNextBox(BoxSeen& seen, QMessageBox::StandardButton button, int attempts = 500)
    {
        QTimer::singleShot(1, qApp, [&seen, alive = seen.alive, button, attempts] {
            if (!*alive) return;
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                // Not open yet: look again a little later, but not for ever.
                if (attempts > 0) answerNextBox(seen, button, attempts - 1);
                return;
            }
            seen.text = box->text().toStdString();
            seen.icon = box->icon();
            seen.shown = true;
            if (QAbstractButton* b = box->button(button))
                b->click();
            else
                box->accept();
        });
    }

    // Runs the action on the modal dialog of this type once it is open.
    template <typename Dialog>
    static void whenOpen(std::function<void(Dialog&)> action, int attempts = 500)
    {
        QTimer::singleShot(1, qApp, [action, attempts] {
            auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (attempts > 0) whenOpen<Dialog>(action, attempts - 1);
                return;
            }
            action(*dialog);
        });
    }

    static bool pixelIs(const QImage& image, int x, int y, Rgb colour)
    {
        return image.valid(x, y) && image.pixel(x, y) == qRgb(colour.r, colour.g, colour.b);
    }

private:
    QTemporaryDir folder_;
    QString previousFolder_;
    QByteArray previousConfig_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace curvessa
