#include "shell/grapher.h"

#include <QApplication>
#include <QSessionManager>

#include <iostream>
#include <string>
#include <vector>

#include "shell/file_dialogs.h"
#include "shell/main_window.h"
#include "store/redraw_queue.h"

namespace curvessa {
namespace {

constexpr const char* kNoDisplay =
    "curvessa: there is no display to open the grapher's window on (DISPLAY is not set).\n"
    "Run it on a virtual display:   xvfb-run -a -s \"-screen 0 1280x1024x24\" curvessa [LIST ...]\n"
    "or draw without a window:      curvessa --batch [--export FILE.png] [-e EQUATION ...] [LIST ...]\n";

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int runGrapher(int argc, char* argv[])
{
    if (!hasDisplay()) {
        std::cerr << kNoDisplay;
        return 1;
    }
    QApplication app(argc, argv);
    std::vector<std::string> lists(argv + 1, argv + argc);
    int status = 0;
    {
        MainWindow window;
        // The desktop session ends only once the user's work is saved or given up.
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager& manager) {
            if (manager.allowsInteraction() && !SaveBeforeExit(window)) manager.cancel();
        });
        window.show();
        window.start(lists);
        status = QApplication::exec();
    }
    resetRedrawQueue();
    return status;
}

}  // namespace curvessa
