#include "shell/command_table.h"

#include <algorithm>

#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "platform/pending_update.h"
#include "shell/control_bar.h"
#include "shell/file_dialogs.h"
#include "shell/main_window.h"
#include "shell/point_evaluate_dialog.h"
#include "shell/print_dialogs.h"
#include "session/list_file.h"
#include "session/list_values.h"
#include "session/list_writer.h"
#include "session/queue_commands.h"
#include "session/queue_screen.h"
#include "queue/queue_status.h"
#include "queue/redraw_queue.h"

namespace curvessa {

bool OptionSwitch::on() const
{
    if (field) return settings.*field;
    return (settings.labelFlags & labelBit) != 0;
}

void OptionSwitch::flip() const
{
    if (field)
        settings.*field = !(settings.*field);
    else
        settings.labelFlags ^= labelBit | alsoFlipped;
    if (asks != 0) pendingUpdate = asks;
}

namespace {

constexpr std::uint8_t kRedrawAndLayout = kRangeChanged | kLayoutChanged;

// Legends are drawn or wiped by the pending-update step, without a full redraw.
constexpr OptionSwitch kLegendsOption{.labelBit = kShowLegends, .alsoFlipped = kLegendsChanged};
constexpr OptionSwitch kShowLabelsOption{.labelBit = kShowLabels, .asks = kRedrawAndLayout};
constexpr OptionSwitch kAutoRedrawOption{.field = &Settings::autoRedraw};
constexpr OptionSwitch kWarningsOption{.field = &Settings::warnings};
constexpr OptionSwitch kPointTablesOption{.field = &Settings::pointTables, .asks = kRedrawAndLayout};
constexpr OptionSwitch kHogCpuOption{.field = &Settings::hogCpu};
// The grid is made square at the next layout change, not now.
constexpr OptionSwitch kAutoSquareOption{.field = &Settings::autoSquare};

// The scale factor as typed, read as atof reads it.
double scaleFactor()
{
    const double factor = readNumber(settings.scaleText);
    return factor == kUndefined ? 0.0 : factor;
}

}  // namespace

// The handlers reach into the window, whose friend this is.
struct CommandHandlers {
    static std::span<const CommandRow> rows();
    // The zoom buttons zoom once the button's own event is done.
    static void zoomLater(MainWindow& window, int direction);
};

void CommandHandlers::zoomLater(MainWindow& window, int direction)
{
    window.runLater([&window, direction] {
        window.dispatchCommand(kScaleCommand, direction);
        window.afterEvent();
    });
}

std::span<const CommandRow> CommandHandlers::rows()
{
    // The help file, printing, the clipboard and the dialogs come later:
    // their rows have no handler yet.
    static constexpr CommandRow kRows[] = {
        {kHelpKeyCommand},
        {kOpenListCommand,
         [](MainWindow& window, int) {
             if (const std::optional<OpenChoice> choice = fileDialogs().chooseOpenFile(window))
                 openListFile(choice->path, choice->clearFirst, choice->graphAll);
         }},
        {kSaveListCommand,
         [](MainWindow& window, int) {
             if (const std::optional<SaveMode> mode = fileDialogs().chooseSaveFile(window)) {
                 // A list that could not be written still counts as unsaved work.
                 if (SaveListFile(currentListName, *mode) == 0) listModified = 0;
             }
         }},
        {kSaveSetupCommand, [](MainWindow&, int) { SaveListFile("curvessa.ini", SaveMode::SetupOnly); }},
        {kPrintCommand, [](MainWindow& window, int) { runPrintCommand(window, *window.graph_); }},
        {kPrinterSetupCommand, [](MainWindow& window, int) { runPrinterSetup(window); }},
        {kExitCommand, [](MainWindow& window, int) { window.close(); }},

        {kCopyBitmapColourCommand},
        {kCopyBitmapMonochromeCommand},
        {kCopyMetafileColourCommand},
        {kCopyMetafileMonochromeCommand},
        {kCopyTablesCommand, nullptr, [](const MainWindow&) { return settings.pointTables; }},
        {kCopyEquationsCommand},

        {kLastGraphCommand, [](MainWindow&, int) { lastGraphCommand(); }},
        {kRedrawAllCommand, [](MainWindow&, int) { redrawAllCommand(); }},
        {kDeleteCommand, [](MainWindow& window, int) { deleteCommand(window.bar_->editText()); }},
        {kDeleteAllCommand, [](MainWindow&, int) { deleteAllEquationsCommand(); }},

        {kClearScreenCommand, [](MainWindow&, int) { clearScreenCommand(); }},
        {kGraphPaperCommand},
        {kScaleCommand,
         [](MainWindow& window, int param) {
             if (param == 0) {
                 window.notAvailableYet(kScaleCommand);
                 return;
             }
             pendingUpdate = kRangeChanged;
             const double factor = scaleFactor();
             zoom(param == 2 ? -factor : factor);
         }},
        {kRangeCommand},
        {kThetaRangeCommand},
        {kColoursCommand},

        {kLegendsCommand, nullptr, nullptr, &kLegendsOption},
        {kTitleCommand},
        {kShowLabelsCommand, nullptr, nullptr, &kShowLabelsOption},
        {kAnnotateCommand},

        {kSettingsCommand},
        {kFinenessCommand},
        {kAutoRedrawOptionCommand, nullptr, nullptr, &kAutoRedrawOption},
        {kWarningsCommand, nullptr, nullptr, &kWarningsOption},
        {kPointTablesCommand, nullptr, nullptr, &kPointTablesOption},
        {kHogCpuCommand, nullptr, nullptr, &kHogCpuOption},
        {kAutoSquareCommand, nullptr, nullptr, &kAutoSquareOption},

        {kEvaluateCommand,
         [](MainWindow& window, int) { runPointEvaluate(window.bar_->editText(), window, *window.graph_); },
         [](const MainWindow&) { return redrawQueue.count() > 0; }},
        {kCoordCursorCommand, [](MainWindow& window, int) { window.bar_->command(kCoordCursorButton); }},
        // The count is read from the combobox as the Point popup opens.
        {kSetInitialValueCommand, [](MainWindow& window, int) { window.startInitialValuePick(); },
         [](const MainWindow& window) { return window.initialValueCount_ > 0; }},
        {kVariablesPanelCommand, [](MainWindow& window, int) { window.openVariablesPanel(); }},

        {kAboutCommand},
        {kHelpContentsCommand},
        {kHelpSearchCommand},
        {kOperatorTableCommand},

        {kAutoRedrawCommand, [](MainWindow&, int) { autoRedrawCommand(); }},
        {kGraphAllCommand,
         [](MainWindow& window, int) {
             window.graph_->update();
             graphAllCommand();
         }},

        // The control bar; the combobox's parameter is its selected index.
        {kGraphButton, [](MainWindow& window, int) { window.graphTyped(); }},
        {kEquationBox, [](MainWindow&, int selection) { showQueueStatus(selection); }},
        {kClearButton, [](MainWindow&, int) { clearScreen(); }},
        {kZoomInButton, [](MainWindow& window, int) { zoomLater(window, 1); }},
        {kZoomOutButton, [](MainWindow& window, int) { zoomLater(window, 2); }},
        {kRangeButton, [](MainWindow& window, int) { window.rangeSelection_.applyToGrid(); }},
        {kRedrawAllButton, [](MainWindow& window, int) { window.postCommand(kGraphAllCommand); }},
        {kDefaultGridButton, [](MainWindow& window, int) { window.resetToDefaultGrid(); }},
        {kCoordCursorButton, [](MainWindow& window, int) { window.toggleCoordCursor(); }},
    };
    return kRows;
}

std::span<const CommandRow> commandRows() { return CommandHandlers::rows(); }

const CommandRow* findCommand(int id)
{
    const std::span<const CommandRow> rows = commandRows();
    const auto it = std::ranges::find(rows, id, &CommandRow::id);
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace curvessa
