// The command dispatch of the main window and the menu's enabling, both read
// from the command table.

#include "shell/main_window.h"

#include "expr/compiler.h"
#include "platform/graphing_controls.h"
#include "shell/command_table.h"
#include "shell/control_bar.h"
#include "shell/main_menu.h"

namespace curvessa {

void MainWindow::dispatchCommand(int id, int param)
{
    if (graphingState != kGraphingIdle) return;
    const CommandRow* row = findCommand(id);
    if (!row) return;
    if (row->option) {
        row->option->flip();
        menu_->setChecked(id, row->option->on());
    } else if (row->run) {
        row->run(*this, param);
    } else {
        notAvailableYet(id);
    }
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
