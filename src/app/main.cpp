// Curvessa: the grapher, the calculator and the headless batch mode.

#include <QCoreApplication>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/batch.h"
#include "app/calculator.h"
#include "app/runtime_folder.h"
#include "app/standard_streams.h"
#include "shell/grapher.h"

namespace {

constexpr const char* kUsage =
    "Usage: curvessa [QT-OPTION ...] [--] [LIST ...]\n"
    "                                    the grapher; each LIST is one file name, and Qt's\n"
    "                                    options such as -platform, -style, -display apply\n"
    "       curvessa --eval TEXT         evaluate a constant expression, such as 2pi or sqrt(2)\n"
    "       curvessa --batch ...         without a window (below)\n"
    "       curvessa --help              this text\n\n";

int run(int argc, char* argv[])
{
    // Qt takes the C library's locale from the environment; every number the
    // program reads or writes is locale-independent, so that is harmless.
    // The batch mode makes its own, graphical, application object.
    if (argc >= 2 && std::strcmp(argv[1], "--batch") == 0) return curvessa::runBatch(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << kUsage << curvessa::batchUsage();
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--eval") == 0) {
        QCoreApplication app(argc, argv);
        if (argc != 3) {
            std::cerr << kUsage << curvessa::batchUsage();
            return 2;
        }
        return curvessa::evaluateCommand(argv[2], std::cout, std::cerr);
    }
    // Everything else is the grapher: Qt's own options, then the lists.
    return curvessa::runGrapher(argc, argv);
}

}  // namespace

int main(int argc, char* argv[])
{
    curvessa::occupyClosedStandardStreams();
    // Past a file-size limit a write fails (and is reported) instead of
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    curvessa::provideRuntimeFolder();
    const int status = run(argc, argv);
    return curvessa::closeStandardOutput() ? status : std::max(status, 1);
}
