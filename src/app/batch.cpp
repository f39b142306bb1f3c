#include "app/batch.h"

#include <QGuiApplication>

#include <algorithm>
#include <iostream>

#include "app/batch_animate.h"
#include "app/batch_interrupt.h"
#include "app/headless_services.h"
#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "grid/number_format.h"
#include "platform/recording_user_interface.h"
#include "platform/string_ids.h"
#include "plot/point_evaluation.h"
#include "plot/queue_points.h"
#include "queue/enter_equation.h"
#include "queue/redraw_queue.h"
#include "session/list_file.h"
#include "session/list_writer.h"
#include "session/program_state.h"
#include "session/queue_commands.h"
#include "session/queue_screen.h"
#include "session/variables_update.h"
#include "settings/scoped_change.h"
#include "settings/settings.h"
#include "surface/raster_surface.h"

namespace curvessa {

void layoutBatchArea(int width, int height)
{
    // The label font measured on a surface like the screen's.
    RasterSurface screen(1, 1);
    ScopedSurface scoped(screen);
    layoutPictureArea(width, height);
}

void graphQueuedEquations(int justEntered)
{
    RasterSurface screen(gridView.areaRight + 2, gridView.areaBottom + 2);
    ScopedSurface scoped(screen);
    // The window draws its paper first, which sets the precision of the
    // coordinates in the point tables; here the range is final already.
    updateCoordPrecision();
    redrawNewest(redrawQueue.count(), justEntered);
}

namespace {

// The list is saved with the point tables and fineness the lists set, not
// those the command line chose for this run.
void saveListAsRead(const std::string& path, bool pointTables, double fineness)
{
    const ScopedChange tables(settings.pointTables, pointTables);
    const ScopedChange sampling(settings.fineness, fineness);
    SaveListFile(path, SaveMode::ListAndSetup);
}

// Each value as Point Evaluate's Calculate takes it, in radians: the result
// on standard output, or "Error" and why on standard error. The results are
// not added to the point tables. False when any value failed.
bool evaluateNewest(const std::vector<std::string>& values, BatchUserInterface& ui)
{
    if (values.empty()) return true;
    const Equation* equation = redrawQueue.head();
    if (!equation) {
        std::cerr << "curvessa: --evaluate: there is no equation to evaluate\n";
        return false;
    }
    if (!canEvaluatePoint(*equation)) {
        ShowWarningString(kCannotEvaluatePointText);
        return false;
    }
    const ScopedChange noTables(settings.pointTables, false);
    bool evaluated = true;
    for (const std::string& value : values) {
        const PointResult result = calculatePoint(*equation, value, false, false);
        if (result.outcome == PointOutcome::Done) {
            std::cout << result.text << '\n';
            continue;
        }
        evaluated = false;
        if (result.outcome == PointOutcome::Error) {
            std::cerr << result.text << '\n';
            ui.statusToStderr = true;
            reportPointError(result);
            ui.statusToStderr = false;
        }
    }
    return evaluated;
}

// Each -e equation is graphed as one typed into the control bar: one that
// cannot be drawn on this grid is not kept. The equations Update enters or
// brings forward go in front of those typed, which are then graphed as
// queued ones. How many of the newest to graph as typed.
int enterCommandLineEquations(const BatchOptions& options)
{
    int justEntered = 0;
    for (const std::string& text : options.equations)
        if (enterEquation(text) == 0) ++justEntered;
    if (!options.update) return justEntered;
    updateVariables(currentVariableTexts());
    return 0;
}

}  // namespace

int runBatch(int argc, char* argv[])
{
    std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
    std::string error;
    const std::optional<BatchOptions> options = parseBatchOptions(args, error);
    if (!options) {
        std::cerr << "curvessa: " << error << '\n' << batchUsage();
        return 2;
    }
    InterruptAsAbort interrupts;

    // Everything is drawn in memory on Qt's offscreen platform: the run never
    // opens a display, whatever DISPLAY or QT_QPA_PLATFORM name.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::optional<QGuiApplication> app;
    if (!QGuiApplication::instance()) app.emplace(argc, argv);
    BatchUserInterface ui;
    ScopedUserInterface scopedUi(ui);
    BatchWindow window;
    ScopedMainWindowHooks scopedWindow(window);
    BatchControls controls;
    ScopedGraphingControls scopedControls(controls);

    if (!options->animate) return runBatchJob(*options, ui);
    if (const std::string conflict = animationConflict(*options); !conflict.empty()) {
        std::cerr << "curvessa: " << conflict << '\n' << batchUsage();
        return 2;
    }
    return runAnimation(*options, [&ui](const BatchOptions& frame) { return runBatchJob(frame, ui); });
}

int runBatchJob(const BatchOptions& job, BatchUserInterface& ui)
{
    // The job's options, named as the command line's are above.
    const BatchOptions* const options = &job;
    // Started as the grapher starts: the defaults, the graph area, then the settings file and the lists.
    for (const std::string& notice : options->notices) std::cerr << "curvessa: " << notice << '\n';
    startProgram(
        [&] {
            layoutBatchArea(options->width, options->height);
            if (options->variables) variableTexts = *options->variables;
        },
        options->lists);
    const int justEntered = enterCommandLineEquations(*options);

    // The command line has the last word over the lists' setup, except in
    // the list saved after graphing, which keeps the setup as read.
    const bool listedTables = settings.pointTables;
    const double listedFineness = settings.fineness;
    if (!options->tablesPath.empty()) settings.pointTables = true;
    if (options->fineness > 0.0) settings.fineness = options->fineness;
    BatchPrintout printout(options->tablesPath == "-");
    ScopedPrintoutWindow scopedPrintout(printout);
    graphQueuedEquations(std::min(justEntered, redrawQueue.count()));

    if (!options->savePath.empty()) saveListAsRead(options->savePath, listedTables, listedFineness);

    if (const std::size_t more = ui.mathWarningsNotShown(); more > 0)
        std::cerr << "curvessa: ... and " << more << " more math warnings\n";

    bool failed = !evaluateNewest(options->evaluateAt, ui);
    if (options->points && !writeQueuePointsOfInterest(std::cout)) failed = true;
    const int graphingStoppedBy = batchInterruptSignal();
    if (graphingStoppedBy != 0)
        std::cerr << "curvessa: interrupted (signal " << graphingStoppedBy << "): graphing stopped early\n";
    if (!writeRequestedFiles(*options, printout)) failed = true;
    if (graphingStoppedBy == 0 && batchInterruptSignal() != 0)
        std::cerr << "curvessa: interrupted (signal " << batchInterruptSignal()
                  << "): the files hold what was drawn so far\n";
    return failed || ui.warned || batchInterruptSignal() != 0 ? 1 : 0;
}

}  // namespace curvessa
