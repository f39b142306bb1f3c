#include "shell/grapher.h"

#include <QApplication>
#include <QEvent>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "grid/grid_view.h"
#include "platform/graphing_controls.h"
#include "shell/file_dialogs.h"
#include "shell/graph_window.h"
#include "shell/main_window.h"
#include "queue/redraw_queue.h"

namespace curvessa {
namespace {

constexpr const char* kNoDisplay =
    "curvessa: there is no display to open the grapher's window on (DISPLAY is not set).\n";
constexpr const char* kOtherWays =
    "Run it on a virtual display:   xvfb-run -a -s \"-screen 0 1280x1024x24\" curvessa [LIST ...]\n"
    "or draw without a window:      curvessa --batch [--export FILE.png] [-e EQUATION ...] [LIST ...]\n";

// Qt's own -platform and -display options name a display as well as the environment does.
bool hasDisplay(int argc, char* argv[])
{
    for (int i = 1; i + 1 < argc; ++i)
        for (const char* option : {"-platform", "--platform", "-display", "--display"})
            if (std::strcmp(argv[i], option) == 0) return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string("(not set)");
}

// Qt ends the program with qFatal when it cannot start its window system (a
// display it cannot reach, a platform plugin missing or failing), whichever
// platform was asked for. While the application object is made, that ends
// the run with a word on standard error and status 1 instead of a core dump;
// Qt's other messages pass as before.
class WindowSystemFailureExits {
public:
    WindowSystemFailureExits() { previous = qInstallMessageHandler(handle); }
    ~WindowSystemFailureExits() { qInstallMessageHandler(previous); }
    WindowSystemFailureExits(const WindowSystemFailureExits&) = delete;
    WindowSystemFailureExits& operator=(const WindowSystemFailureExits&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type != QtFatalMsg) {
            if (previous)
                previous(type, context, text);
            else
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
            return;
        }
        std::fprintf(stderr, "curvessa: cannot open the grapher's window (DISPLAY=%s, QT_QPA_PLATFORM=%s).\n%s",
                     environmentValue("DISPLAY").c_str(), environmentValue("QT_QPA_PLATFORM").c_str(), kOtherWays);
        std::fflush(stderr);
        std::_Exit(1);
    }
    static inline QtMessageHandler previous = nullptr;
};

// What Qt left of the command line: each argument is the name of one list;
// "--" ends the options, so that a name may begin with '-'.
std::optional<std::vector<std::string>> listNames(int argc, char* argv[])
{
    std::vector<std::string> names;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            std::cerr << "curvessa: unknown option " << argument << " (curvessa --help lists the options)\n";
            return std::nullopt;
        } else {
            names.push_back(argument);
        }
    }
    return names;
}

// For timing the window from outside (bench/window_vs_batch.sh): with
// CURVESSA_QUIT_WHEN_DRAWN set, the grapher quits as soon as the lists it
// started with are drawn and their picture has been painted, without the
// close question, and writes the graph area's size (as the batch mode's
// --size takes it) on standard error. Without the variable nothing of
// this is made.
class QuitWhenDrawn final : public QObject {
public:
    explicit QuitWhenDrawn(GraphWindow& graph) : graph_(graph)
    {
        graph_.installEventFilter(this);
        // Posted after start-up's own commands, so it runs once they have.
        QTimer::singleShot(0, this, [this] { waitForGraphs(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (drawn_ && watched == &graph_ && event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { quit(); });
        return false;
    }

private:
    // The graphs run inside start-up's Graph All, which lets this timer
    // through while it draws: it looks again until the drawing is over.
    void waitForGraphs()
    {
        if (graphingState != kGraphingIdle) {
            QTimer::singleShot(1, this, [this] { waitForGraphs(); });
            return;
        }
        drawn_ = true;
        graph_.update();
    }

    void quit()
    {
        std::fprintf(stderr, "curvessa: drawn, graph area %dx%d\n", gridView.areaRight - gridView.areaLeft + 1,
                     gridView.areaBottom - gridView.areaTop + 1);
        QCoreApplication::quit();
    }

    GraphWindow& graph_;
    bool drawn_ = false;
};

}  // namespace

int runGrapher(int argc, char* argv[])
{
    if (!hasDisplay(argc, argv)) {
        std::cerr << kNoDisplay << kOtherWays;
        return 1;
    }
    std::optional<WindowSystemFailureExits> failureExits(std::in_place);
    // Takes Qt's standard options (-platform, -style, -display ...) out of argv.
    QApplication app(argc, argv);
    failureExits.reset();
    const std::optional<std::vector<std::string>> lists = listNames(argc, argv);
    if (!lists) return 2;
    int status = 0;
    {
        MainWindow window;
        // The desktop session ends only once the user's work is saved or given up.
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager& manager) {
            if (manager.allowsInteraction() && !SaveBeforeExit(window)) manager.cancel();
        });
        window.show();
        window.start(*lists);
        std::optional<QuitWhenDrawn> quitWhenDrawn;
        if (!qEnvironmentVariableIsEmpty("CURVESSA_QUIT_WHEN_DRAWN")) quitWhenDrawn.emplace(window.graphWindow());
        status = QApplication::exec();
    }
    resetRedrawQueue();
    return status;
}

}  // namespace curvessa
