#include "app/batch.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#include "grid/grid_view.h"
#include "grid/labels.h"
#include "grid/number_format.h"
#include "expr/text_layout.h"
#include "expr/utf8_cut.h"
#include "expr/variable_values.h"
#include "platform/graphing_controls.h"
#include "platform/main_window_hooks.h"
#include "platform/printout.h"
#include "platform/recording_user_interface.h"
#include "plot/point_evaluation.h"
#include "queue/enter_equation.h"
#include "session/list_file.h"
#include "session/list_writer.h"
#include "session/program_state.h"
#include "session/queue_commands.h"
#include "session/queue_screen.h"
#include "queue/redraw_queue.h"
#include "session/safe_file.h"
#include "session/variables_update.h"
#include "settings/scoped_change.h"
#include "settings/settings.h"
#include "session/print_job.h"
#include "surface/page_device.h"
#include "surface/raster_surface.h"
#include "surface/svg_surface.h"

namespace curvessa {
namespace {

constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 8192;
// The printed page of a .pdf export: a laser printer's dots per inch.
constexpr int kBatchPageResolution = 600;

constexpr char kBatchUsage[] =
    "Usage: curvessa --batch [--size WxH] [--export FILE] [--save FILE] [--tables FILE]\n"
    "                        [--print-quality super|draft|proof]\n"
    "                        [--fineness F] [--variables A_FROM,A_TO,A_STEP,B,C]\n"
    "                        [-e TEXT ...] [--update] [--evaluate VALUE ...] [LIST ...]\n"
    "       starts as the grapher does (curvessa.ini, then each LIST), enters each\n"
    "       equation TEXT, graphs every equation, writing point tables to FILE or -\n"
    "       for standard output (--tables), saves the equations and setup to a list\n"
    "       (--save), and draws the picture into a .png or .svg FILE (--export), or\n"
    "       prints the page into a .pdf FILE in the --print-quality chosen (proof\n"
    "       unless told);\n"
    "       WxH is the graph area in pixels (default 640x480);\n"
    "       --variables sets the variables panel's five texts before the equations\n"
    "       are entered, --update runs the panel's Update after them, and each\n"
    "       --evaluate prints the newest equation's value at VALUE (in radians)\n";

}  // namespace

const char* batchUsage() { return kBatchUsage; }

namespace {

bool parseSize(const std::string& text, int& width, int& height)
{
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [p1, e1] = std::from_chars(begin, begin + cross, width);
    auto [p2, e2] = std::from_chars(begin + cross + 1, end, height);
    return e1 == std::errc() && p1 == begin + cross && e2 == std::errc() && p2 == end &&
           width >= kSmallestSide && width <= kLargestSide && height >= kSmallestSide &&
           height <= kLargestSide;
}

enum class PictureFormat { Unknown, Png, Svg, Pdf };

PictureFormat formatOf(const std::string& path)
{
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (suffix == QLatin1String("png")) return PictureFormat::Png;
    if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf")) return PictureFormat::Pdf;
    return PictureFormat::Unknown;
}

// Warning boxes become lines on standard error, and the run's status.
class BatchUserInterface final : public UserInterface {
public:
    void showStatus(const std::string& text, int) override
    {
        if (statusToStderr) std::cerr << text << '\n';
    }
    int showWarningBox(const std::string& text) override
    {
        std::string line = text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::cerr << line << '\n';
        warned = true;
        return 1;
    }
    bool warned = false;
    bool statusToStderr = false;  // while a failed point evaluation says why
};

// The Printout window of a batch run keeps every table: the grapher shows
// the tables of the latest graphing only, a batch run writes them all.
class BatchPrintout final : public PrintoutWindow {
public:
    explicit BatchPrintout(bool toStandardOutput) : stream_(toStandardOutput) {}
    void addLine(const std::string& text) override
    {
        if (stream_)
            std::cout << text << '\n';
        else
            lines += text + '\n';
    }
    void clear() override {}
    std::string lines;

private:
    bool stream_;
};

// There is no window to lay out or to post commands to: the batch run
// graphs and draws in its own order.
class BatchWindow final : public MainWindowHooks {
public:
    void relayout() override {}
    void refreshOptionChecks() override {}
    void postCommand(int) override {}
};

// SIGINT and SIGTERM act as the ABORT button: the handler only notes the
// signal, and the batch run's message pump turns it into an abort of the
// graph in progress and of those still to come. The files asked for are
// still written. A second signal ends the run at once.
volatile std::sig_atomic_t interruptedBy = 0;

void noteInterrupt(int signal) { interruptedBy = signal; }

class InterruptAsAbort {
public:
    InterruptAsAbort()
    {
        interruptedBy = 0;
        struct sigaction action{};
        action.sa_handler = noteInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        ::sigaction(SIGINT, &action, &oldInt_);
        ::sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~InterruptAsAbort()
    {
        ::sigaction(SIGINT, &oldInt_, nullptr);
        ::sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    InterruptAsAbort(const InterruptAsAbort&) = delete;
    InterruptAsAbort& operator=(const InterruptAsAbort&) = delete;

private:
    struct sigaction oldInt_{};
    struct sigaction oldTerm_{};
};

// No control bar, and the one message is an interrupt.
class BatchControls final : public GraphingControls {
public:
    void beginGraphing() override {}
    void endGraphing(bool) override {}
    void pumpMessage() override
    {
        if (interruptedBy != 0)
            graphingState = static_cast<std::uint8_t>(kGraphingAbort | (graphingState & kRepainted));
    }
    void forgetSelection() override {}
    void repaintWindow() override {}
};

// An equation is one line of a list: a line break would make two, and a
// text longer than the edit field takes is cut as the field cuts it.
bool addEquationText(const std::string& text, BatchOptions& options, std::string& error)
{
    if (text.find_first_of("\r\n") != std::string::npos) {
        error = "-e wants an equation on one line; this one holds a line break";
        return false;
    }
    std::string equation = utf8Cut(text, kMaxEquationText);
    if (equation.size() < text.size())
        options.notices.push_back("-e equation cut to " + std::to_string(kMaxEquationText) +
                                  " characters: " + equation);
    options.equations.push_back(std::move(equation));
    return true;
}

bool readSize(const std::string& value, BatchOptions& options, std::string&)
{
    return parseSize(value, options.width, options.height);
}

// A file name: any text but the empty one.
bool readPath(const std::string& value, std::string& path)
{
    if (value.empty()) return false;
    path = value;
    return true;
}

bool readFineness(const std::string& value, BatchOptions& options, std::string&)
{
    double f = 0.0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
    if (ec != std::errc() || end != value.data() + value.size() || !isUsableFineness(f)) return false;
    options.fineness = f;
    return true;
}

// The quality of the printed page a .pdf export holds.
bool readPrintQuality(const std::string& value, BatchOptions& options, std::string&)
{
    constexpr std::pair<std::string_view, int> kQualities[] = {
        {"super", kPrintSuperDraft}, {"draft", kPrintDraft}, {"proof", kPrintProof}};
    for (const auto& [name, bits] : kQualities) {
        if (value != name) continue;
        options.printQuality = bits;
        return true;
    }
    return false;
}

// A value as the Point Evaluate field hands it on: its first 10 characters.
bool addEvaluateValue(const std::string& value, BatchOptions& options, std::string&)
{
    std::string kept = utf8Cut(value, kValueFieldRead);
    if (kept.size() < value.size())
        options.notices.push_back("--evaluate value cut to " + std::to_string(kValueFieldRead) +
                                  " characters: " + kept);
    options.evaluateAt.push_back(std::move(kept));
    return true;
}

// Five texts separated by commas, each as the panel's fields take it: at
// most 11 characters typed, of which the first 10 are kept.
bool readVariables(const std::string& value, BatchOptions& options, std::string&)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t comma = value.find(',', begin);
        parts.push_back(value.substr(begin, comma - begin));
        if (comma == std::string::npos) break;
        begin = comma + 1;
    }
    if (parts.size() != 5) return false;
    for (std::string& part : parts) {
        if (part.size() > kValueFieldLimit || part.find_first_of("\r\n") != std::string::npos) return false;
        part = utf8Cut(part, kValueFieldRead);
    }
    options.variables = VariableTexts{parts[0], parts[1], parts[2], parts[3], parts[4]};
    return true;
}

// One option of the batch command line. A handler that fails without a
// word of its own fails with the option's error text.
struct BatchOption {
    std::string_view name;
    bool takesValue;
    std::string_view error;  // also the answer when the value is missing
    bool (*read)(const std::string& value, BatchOptions& options, std::string& error);
};

constexpr BatchOption kBatchOptions[] = {
    {"--size", true, "--size wants WIDTHxHEIGHT, each from 16 to 8192 pixels, such as 640x480", readSize},
    {"--export", true, "--export wants the name of a .png, .svg or .pdf file",
     [](const std::string& value, BatchOptions& options, std::string&) { return readPath(value, options.exportPath); }},
    {"--save", true, "--save wants the name of the list file to write",
     [](const std::string& value, BatchOptions& options, std::string&) { return readPath(value, options.savePath); }},
    {"--tables", true, "--tables wants a file name, or - for standard output",
     [](const std::string& value, BatchOptions& options, std::string&) { return readPath(value, options.tablesPath); }},
    {"--print-quality", true, "--print-quality wants super, draft or proof", readPrintQuality},
    {"--fineness", true, "--fineness wants a number above 0 and at most 1000, such as 2.5", readFineness},
    {"-e", true, "-e wants an equation, such as \"y = x^2\"", addEquationText},
    {"--evaluate", true, "--evaluate wants the value to evaluate the newest equation at, such as 2", addEvaluateValue},
    {"--variables", true,
     "--variables wants five values of at most 11 characters separated by commas: A_FROM,A_TO,A_STEP,B,C, "
     "such as 1,3,1,1,1",
     readVariables},
    {"--update", false, "",
     [](const std::string&, BatchOptions& options, std::string&) {
         options.update = true;
         return true;
     }},
};

const BatchOption* findBatchOption(std::string_view arg)
{
    for (const BatchOption& option : kBatchOptions)
        if (option.name == arg) return &option;
    return nullptr;
}

}  // namespace

std::optional<BatchOptions> parseBatchOptions(const std::vector<std::string>& args, std::string& error)
{
    BatchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const BatchOption* option = findBatchOption(arg);
        if (!option) {
            if (!arg.empty() && arg[0] == '-') {
                error = "unknown batch argument " + arg;
                return std::nullopt;
            }
            options.lists.push_back(arg);
            continue;
        }
        const bool hasValue = i + 1 < args.size();
        if (option->takesValue && !hasValue) {
            error = option->error;
            return std::nullopt;
        }
        const std::string value = option->takesValue ? args[++i] : std::string();
        std::string why;
        if (!option->read(value, options, why)) {
            error = why.empty() ? std::string(option->error) : why;
            return std::nullopt;
        }
    }
    return options;
}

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

constexpr int kCannotEvaluatePoint = 7551;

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
        ShowWarningString(kCannotEvaluatePoint);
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

}  // namespace

namespace {

// A print has no window to disable and no abort dialog to answer.
class BatchPrintWindow final : public PrintWindow {
public:
    void printingStarts(const std::string&) override {}
    void printingEnds() override {}
    void pumpMessages() override {}
};

}  // namespace

bool exportPrintedPage(const std::string& path, int qualityBits, std::string& error)
{
    PdfFilePage page(path, batchPageLayout(), kBatchPageResolution);
    BatchPrintWindow window;
    if (printGraphs(qualityBits, page, window) == kPrintDone) return true;
    error = page.fileError() != 0 ? "cannot write " + path + ": " + std::strerror(page.fileError())
                                  : "cannot print the page into " + path;
    return false;
}

bool exportGraphPicture(const std::string& path, std::string& error)
{
    const PictureFormat format = formatOf(path);
    if (format == PictureFormat::Unknown) {
        error = "cannot tell the picture format of " + path + ": the name must end in .png, .svg or .pdf";
        return false;
    }
    if (format == PictureFormat::Pdf) return exportPrintedPage(path, kPrintProof, error);
    // The whole picture is made in memory, then written as every file is.
    const SurfaceRect size = copyPictureRect();
    QByteArray bytes;
    if (format == PictureFormat::Png) {
        RasterSurface surface(size.right, size.bottom);
        drawCopyPicture(surface);
        bytes = pngBytes(surface.image());
    } else {
        SvgSurface surface(size.right, size.bottom);
        drawCopyPicture(surface);
        bytes = surface.finish();
    }
    if (bytes.isEmpty()) {
        error = "cannot make the picture for " + path;
        return false;
    }
    const std::string_view contents(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (const WriteResult written = writeFileReplacing(path, contents); !written) {
        error = "cannot write " + path + ": " + std::strerror(written.error);
        return false;
    }
    return true;
}

namespace {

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

// The point tables (unless on standard output) and the picture or printed
// page; false, with a message, for each that could not be written.
bool writeRequestedFiles(const BatchOptions& options, const BatchPrintout& printout)
{
    bool written = true;
    if (!options.tablesPath.empty() && options.tablesPath != "-") {
        if (const WriteResult result = writeFileReplacing(options.tablesPath, printout.lines); !result) {
            std::cerr << "curvessa: cannot write the point tables to " << options.tablesPath << ": "
                      << std::strerror(result.error) << '\n';
            written = false;
        }
    }
    if (options.exportPath.empty()) return written;
    std::string error;
    const bool exported = formatOf(options.exportPath) == PictureFormat::Pdf
                              ? exportPrintedPage(options.exportPath, options.printQuality, error)
                              : exportGraphPicture(options.exportPath, error);
    if (!exported) std::cerr << "curvessa: " << error << '\n';
    return written && exported;
}

}  // namespace

int runBatch(int argc, char* argv[])
{
    std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
    std::string error;
    const std::optional<BatchOptions> options = parseBatchOptions(args, error);
    if (!options) {
        std::cerr << "curvessa: " << error << '\n' << kBatchUsage;
        return 2;
    }
    InterruptAsAbort interrupts;

    // Without a display the picture is drawn on Qt's offscreen platform.
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (noDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::optional<QGuiApplication> app;
    if (!QGuiApplication::instance()) app.emplace(argc, argv);
    BatchUserInterface ui;
    ScopedUserInterface scopedUi(ui);
    BatchWindow window;
    ScopedMainWindowHooks scopedWindow(window);
    BatchControls controls;
    ScopedGraphingControls scopedControls(controls);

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

    bool failed = !evaluateNewest(options->evaluateAt, ui);
    if (interruptedBy != 0) {
        std::cerr << "curvessa: interrupted (signal " << interruptedBy << "): graphing stopped early\n";
        failed = true;
    }
    if (!writeRequestedFiles(*options, printout)) failed = true;
    return failed || ui.warned ? 1 : 0;
}

}  // namespace curvessa
