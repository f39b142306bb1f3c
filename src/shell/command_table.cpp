/*
 * Maps command ids to actions through one constant table that serves the menus and the control bar
 * alike. A row holds either a handler, sometimes with a test of whether the command can be used
 * now, or an OptionSwitch that is read and flipped in place. findCommand looks a row up by its id,
 * and the handlers pass the work on to the window, a dialog or a session command. Several of them
 * leave repainting to pendingUpdate instead of drawing at once.
 */
#include "shell/command_table.h"

#include <algorithm>

#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/pending_update.h"
#include "plot/point_marks.h"
#include "queue/queue_status.h"
#include "queue/redraw_queue.h"
#include "session/graphs_copy.h"
#include "session/list_file.h"
#include "session/list_values.h"
#include "session/list_writer.h"
#include "session/queue_commands.h"
#include "session/queue_screen.h"
#include "shell/about_dialog.h"
#include "shell/annotate_dialog.h"
#include "shell/clipboard_copy.h"
#include "shell/control_bar.h"
#include "shell/file_dialogs.h"
#include "shell/fineness_dialog.h"
#include "shell/graph_colours_dialog.h"
#include "shell/graph_labels_dialog.h"
#include "shell/graph_paper_dialog.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/options_panel.h"
#include "shell/picture_export.h"
#include "shell/point_evaluate_dialog.h"
#include "shell/print_dialogs.h"
#include "shell/printout_panel.h"
#include "shell/range_dialog.h"
#include "shell/scale_dialog.h"
#include "shell/theta_dialog.h"

namespace curvessa {

// A switch keeps its value in one of three places, tried in this order: a bool of Settings, a
// state function, or a bit of labelFlags.
bool OptionSwitch::on() const
{
    if (field) return settings.*field;
    if (state) return state();
    return (settings.labelFlags & labelBit) != 0;
}

// Follows the same order as on(), so both reach the same value as long as a switch with a state
// function also has a toggle.
void OptionSwitch::flip() const
{
    if (field)
        settings.*field = !(settings.*field);
    else if (toggle)
        toggle();
    else
        settings.labelFlags ^= labelBit | alsoFlipped;
    // An asks of 0 leaves whatever is pending as it was; any other value replaces it.
    if (asks != 0) pendingUpdate = asks;
}

namespace {

// For options that change how much room the graph has as well as what is drawn.
constexpr std::uint8_t kRedrawAndLayout = kRangeChanged | kLayoutChanged;

// Legends are drawn or wiped by the pending-update step, without a full redraw.
constexpr OptionSwitch kLegendsOption{.labelBit = kShowLegends, .alsoFlipped = kLegendsChanged};
// Flips only kShowLabels. Compare kLegendsOption, which flips two bits: 0x01 becomes 0x08, legends
// off and marked as changed, and a second flip before the mark is cleared gives 0x01 again, with
// nothing left to do.
constexpr OptionSwitch kShowLabelsOption{.labelBit = kShowLabels, .asks = kRedrawAndLayout};
// With no asks, flipping this requests no redraw; the new value counts when the setting is next
// read. The same holds for kWarningsOption and kHogCpuOption.
constexpr OptionSwitch kAutoRedrawOption{.field = &Settings::autoRedraw};
constexpr OptionSwitch kWarningsOption{.field = &Settings::warnings};
// Turning tables on asks for a redraw, because graphs already on screen were drawn without them.
constexpr OptionSwitch kPointTablesOption{.field = &Settings::pointTables, .asks = kRedrawAndLayout};
constexpr OptionSwitch kHogCpuOption{.field = &Settings::hogCpu};
// The grid is made square at the next layout change, not now.
constexpr OptionSwitch kAutoSquareOption{.field = &Settings::autoSquare};
// The marks go on or off with the screen painted again.
constexpr OptionSwitch kPointsOfInterestOption{.asks = kRepaintAll,
                                               .state = [] { return pointMarks.shown; },
                                               .toggle = [] { showPointMarks(!pointMarks.shown); }};

}  // namespace

// The setting is kept as typed and read anew at each call: the default "2" gives 2.0. A text that
// is no number gives 0.0, so the kUndefined marker never gets into the zoom arithmetic.
double scaleFactor()
{
    const double factor = readNumber(settings.scaleText);
    return factor == kUndefined ? 0.0 : factor;
}

// The handlers reach into the window, whose friend this is.
struct CommandHandlers {
    // A static member, so that the lambdas written inside it share this struct's access to the
    // window's private members.
    static std::span<const CommandRow> rows();
    // The zoom buttons zoom once the button's own event is done.
    static void zoomLater(MainWindow& window, int direction);
    // A row's handler is given only the window and the command's parameter, so the place in the
    // recent list has to be built into the function: one instance for each entry, with the
    // parameter ignored.
    template <int Index>
    static void openRecent(MainWindow& window, int)
    {
        window.openRecentList(Index);
    }
};

// The direction becomes kScaleCommand's parameter, 1 for in and 2 for out. It must not be 0, which
// would open the scale dialog instead.
void CommandHandlers::zoomLater(MainWindow& window, int direction)
{
    // The window is captured by reference and must still exist when the call runs; the direction
    // is copied because this function has returned by then.
    window.runLater([&window, direction] {
        window.dispatchCommand(kScaleCommand, direction);
        // The postponed zoom runs outside the button's own event, so the work that follows an
        // event is called for here.
        window.afterEvent();
    });
}

std::span<const CommandRow> CommandHandlers::rows()
{
    // The columns are the id, the handler, the test for being available and the option switch. A
    // row with a switch has nullptr as its handler, so a caller must look at the switch before
    // calling. The table is static, which keeps the returned span valid after the function ends.
    static constexpr CommandRow kRows[] = {
        {kHelpKeyCommand, [](MainWindow& window, int) { showHelp(window, kHelpOperatorTable); }},
        {kNewListCommand, [](MainWindow& window, int) { window.newList(); }},
        {kOpenListCommand,
         [](MainWindow& window, int) {
             // A cancelled dialog gives no choice, and nothing is opened.
             if (const std::optional<OpenChoice> choice = fileDialogs().chooseOpenFile(window)) {
                 openListFile(choice->path, choice->clearFirst, choice->graphAll);
                 // The path joins the recent lists only when it has become the current list's
                 // name, so a file that did not get that far is not offered again.
                 if (currentListName == choice->path) window.noteRecent(choice->path);
             }
         }},
        {kRecentListCommand + 0, openRecent<0>},
        {kRecentListCommand + 1, openRecent<1>},
        {kRecentListCommand + 2, openRecent<2>},
        {kRecentListCommand + 3, openRecent<3>},
        {kRecentListCommand + 4, openRecent<4>},
        {kRecentListCommand + 5, openRecent<5>},
        {kRecentListCommand + 6, openRecent<6>},
        {kRecentListCommand + 7, openRecent<7>},
        {kSaveListCommand, [](MainWindow& window, int) { window.saveList(); }},
        {kSaveAsCommand, [](MainWindow& window, int) { window.saveListAs(); }},
        {kSaveSetupCommand, [](MainWindow&, int) { SaveListFile("curvessa.ini", SaveMode::SetupOnly); }},
        {kExportPictureCommand, [](MainWindow& window, int) { exportPictureCommand(window); }},
        {kPrintCommand, [](MainWindow& window, int) { runPrintCommand(window, *window.graph_); }},
        {kPrinterSetupCommand, [](MainWindow& window, int) { runPrinterSetup(window); }},
        {kExitCommand, [](MainWindow& window, int) { window.close(); }},

        {kUndoCommand, [](MainWindow& window, int) { window.undo(); },
         [](const MainWindow& window) { return window.canUndo(); }},
        {kCopyBitmapColourCommand, [](MainWindow&, int) { copyGraphs(kColourBitmapCopy); }},
        {kCopyBitmapMonochromeCommand, [](MainWindow&, int) { copyGraphs(kMonochromeBitmapCopy); }},
        {kCopyMetafileColourCommand, [](MainWindow&, int) { copyGraphs(kColourVectorCopy); }},
        {kCopyMetafileMonochromeCommand, [](MainWindow&, int) { copyGraphs(kMonochromeVectorCopy); }},
        {kCopyTablesCommand, [](MainWindow& window, int) { copyTables(window.printout_->lines()); },
         [](const MainWindow&) { return settings.pointTables; }},
        {kCopyEquationsCommand, [](MainWindow& window, int) { copyEquations(window.bar_->selectedIndex()); }},

        {kLastGraphCommand, [](MainWindow&, int) { lastGraphCommand(); }},
        {kRedrawAllCommand, [](MainWindow&, int) { redrawAllCommand(); }},
        {kDeleteCommand, [](MainWindow& window, int) { deleteCommand(window.bar_->editText()); }},
        {kDeleteAllCommand, [](MainWindow&, int) { deleteAllEquationsCommand(); }},

        {kClearScreenCommand, [](MainWindow&, int) { clearScreenCommand(); }},
        {kGraphPaperCommand, [](MainWindow& window, int) { runGraphPaper(window, *window.graph_); }},
        {kScaleCommand,
         [](MainWindow& window, int param) {
             // The menu sends 0 and gets the dialog; the zoom buttons send 1 or 2 through
             // zoomLater.
             if (param == 0) {
                 runScaleDialog(window, *window.graph_);
                 return;
             }
             pendingUpdate = kRangeChanged;
             const double factor = scaleFactor();
             // The sign carries the direction: with a scale text of "2", parameter 1 calls
             // zoom(2.0) and parameter 2 calls zoom(-2.0).
             zoom(param == 2 ? -factor : factor);
         }},
        {kRangeCommand, [](MainWindow& window, int) { runRangeDialog(window, *window.graph_); }},
        {kThetaRangeCommand, [](MainWindow& window, int) { runThetaDialog(window, *window.graph_); }},
        {kColoursCommand, [](MainWindow& window, int) { runGraphColours(window, *window.graph_); }},

        {kLegendsCommand, nullptr, nullptr, &kLegendsOption},
        {kTitleCommand,
         [](MainWindow& window, int) {
             // Redrawn only when the dialog reports a change and labels are showing; otherwise the
             // new texts wait until they are switched on.
             if (runGraphLabels(window, *window.graph_) && (settings.labelFlags & kShowLabels)) {
                 // Cleared first, or the new labels would be drawn over the old ones.
                 clearLabelMargins();
                 drawLabels();
             }
         }},
        {kShowLabelsCommand, nullptr, nullptr, &kShowLabelsOption},
        {kAnnotateCommand, [](MainWindow& window, int) { runAnnotate(window, *window.graph_, -1); }},

        // The check marks follow the panel even when it is cancelled after a
        // refused fineness: the boxes were applied by then.
        {kSettingsCommand,
         [](MainWindow& window, int) {
             runOptionsPanel(window, *window.graph_);
             window.refreshOptionChecks();
         }},
        {kFinenessCommand, [](MainWindow& window, int) { runFinenessDialog(window, *window.graph_); }},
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
        {kPointsOfInterestCommand, nullptr, nullptr, &kPointsOfInterestOption},

        {kAboutCommand, [](MainWindow& window, int) { runAbout(window, *window.graph_); }},
        {kHelpContentsCommand, [](MainWindow& window, int) { showHelp(window, kHelpContents); }},
        {kHelpSearchCommand, [](MainWindow& window, int) { showHelpSearch(window); }},
        {kOperatorTableCommand, [](MainWindow& window, int) { showHelp(window, kHelpOperatorTable); }},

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

// The way in for code outside CommandHandlers, for instance to go through all the rows at once.
std::span<const CommandRow> commandRows() { return CommandHandlers::rows(); }

// Returns nullptr for an id without a row, which callers must check. The search runs from the top,
// so if two rows had the same id the first would win. The pointer leads into the static table and
// stays valid for the whole run.
const CommandRow* findCommand(int id)
{
    const std::span<const CommandRow> rows = commandRows();
    const auto it = std::ranges::find(rows, id, &CommandRow::id);
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace curvessa
