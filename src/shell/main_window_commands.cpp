// The command dispatch of the main window and its control bar, and the menu's
// enabling, all read from the command table.

#include "shell/main_window.h"

#include "expr/compiler.h"
#include "platform/command_ids.h"
#include "platform/graphing_controls.h"
#include "plot/point_marks.h"
#include "shell/command_table.h"
#include "shell/control_bar.h"
#include "shell/main_menu.h"

namespace curvessa {

void MainWindow::dispatchCommand(int id, int param)
{
    // While a graph is drawn only Exit acts: it asks as closing the window does.
    if (graphingState != kGraphingIdle && id != kExitCommand) return;
    const CommandRow* row = findCommand(id);
    if (!row) return;
    if (row->option) {
        row->option->flip();
        menu_->setChecked(id, row->option->on());
    } else if (row->run) {
        const std::optional<QueueSnapshot> before =
            undoable(id) ? std::optional<QueueSnapshot>(takeSnapshot()) : std::nullopt;
        row->run(*this, param);
        if (before) keepForUndo(*before);
    }
}

// The idle bar's controls: the button's command, then the focus back to the
// combobox (unless a mouse mode holds the window) and the graph area repainted.
void MainWindow::barCommand(int id, int selection)
{
    const CommandRow* row = findCommand(id);
    if (!row || !row->run) return;
    const std::optional<QueueSnapshot> before =
        undoable(id) ? std::optional<QueueSnapshot>(takeSnapshot()) : std::nullopt;
    row->run(*this, selection);
    if (before) keepForUndo(*before);
    updateTitle();
    if (id != kEquationBox && pointer_->mode() == MouseMode::None) bar_->focusCombobox();
    if (refreshPointMarks()) repaintClientArea();
    graph_->update();
}

// What may be chosen depends on the moment the popup opens.
void MainWindow::popupOpening(int popupId)
{
    if (popupId == kPointPopup) initialValueCount_ = derivativeOrder(bar_->editText());
    for (const int id : menu_->itemsOf(popupId)) {
        const CommandRow* row = findCommand(id);
        if (row && row->enabled) menu_->setEnabled(id, row->enabled(*this));
    }
}

}  // namespace curvessa
