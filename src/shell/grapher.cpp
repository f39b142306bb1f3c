#include "shell/grapher.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "shell/file_dialogs.h"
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
        status = QApplication::exec();
    }
    resetRedrawQueue();
    return status;
}

}  // namespace curvessa
