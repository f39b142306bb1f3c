// The menu commands and the internal commands of the main window.

#include "shell/main_window.h"

#include <QAction>
#include <QMetaObject>

#include "expr/compiler.h"
#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "platform/graphing_controls.h"
#include "platform/pending_update.h"
#include "shell/control_bar.h"
#include "shell/file_dialogs.h"
#include "shell/main_menu.h"
#include "store/list_file.h"
#include "store/list_values.h"
#include "store/list_writer.h"
#include "store/queue_commands.h"
#include "store/redraw_queue.h"
#include "store/settings.h"

namespace curvessa {
namespace {

constexpr int kEditPopup = 1500;
constexpr int kPointPopup = 5500;

// The scale factor as typed, read as atof reads it.
double scaleFactor()
{
    const double factor = readNumber(settings.scaleText);
    return factor == kUndefined ? 0.0 : factor;
}

}  // namespace

void MainWindow::dispatchCommand(int id, int param)
{
    if (graphingState != kGraphingIdle) return;
    switch (id) {
    case 1050:
        if (const std::optional<OpenChoice> choice = fileDialogs().chooseOpenFile(*this))
            openListFile(choice->path, choice->clearFirst, choice->graphAll);
        break;
    case 1100:
        if (const std::optional<SaveMode> mode = fileDialogs().chooseSaveFile(*this)) {
            // A list that could not be written still counts as unsaved work.
            if (SaveListFile(currentListName, *mode) == 0) listModified = 0;
        }
        break;
    case 1150:
        SaveListFile("curvessa.ini", SaveMode::SetupOnly);
        break;
    case 1300:
        close();
        break;
    case kLastGraphCommand:
        lastGraphCommand();
        break;
    case kRedrawAllCommand:
        redrawAllCommand();
        break;
    case kDeleteCommand:
        deleteCommand(bar_->editText());
        break;
    case kDeleteAllCommand:
        deleteAllEquationsCommand();
        break;
    case kClearScreenCommand:
        clearScreenCommand();
        break;
    case 3150:
        if (param == 0) {
            notAvailableYet(id);
        } else {
            pendingUpdate = kRangeChanged;
            const double factor = scaleFactor();
            zoom(param == 2 ? -factor : factor);
        }
        break;
    case 4050:
        settings.labelFlags ^= kShowLegends | kLegendsChanged;
        menu_->setChecked(4050, (settings.labelFlags & kShowLegends) != 0);
        break;
    case 4150:
        settings.labelFlags ^= kShowLabels;
        menu_->setChecked(4150, (settings.labelFlags & kShowLabels) != 0);
        pendingUpdate = kRangeChanged | kLayoutChanged;
        break;
    case 5150:
        settings.autoRedraw = !settings.autoRedraw;
        menu_->setChecked(5150, settings.autoRedraw);
        break;
    case 5200:
        settings.warnings = !settings.warnings;
        menu_->setChecked(5200, settings.warnings);
        break;
    case 5250:
        settings.pointTables = !settings.pointTables;
        menu_->setChecked(5250, settings.pointTables);
        pendingUpdate = kRangeChanged | kLayoutChanged;
        break;
    case 5300:
        settings.hogCpu = !settings.hogCpu;
        menu_->setChecked(5300, settings.hogCpu);
        break;
    case 5350:
        // The grid is made square at the next layout change, not now.
        settings.autoSquare = !settings.autoSquare;
        menu_->setChecked(5350, settings.autoSquare);
        break;
    case 5600:
        bar_->command(kCoordCursorButton);
        break;
    case kAutoRedrawCommand:
        autoRedrawCommand();
        break;
    case kGraphAllCommand:
        graph_->update();
        graphAllCommand();
        break;
    // The help file, printing, the clipboard and the dialogs come later.
    case 10:
    case 1200:
    case 1250:
    case 1600:
    case 1650:
    case 1750:
    case 1800:
    case 1850:
    case 1900:
    case 3100:
    case 3200:
    case 3250:
    case 3300:
    case 4100:
    case 4200:
    case 5050:
    case 5100:
    case 5550:
    case 5650:
    case 5700:
    case 6050:
    case 6100:
    case 6150:
    case 6200:
        notAvailableYet(id);
        break;
    default:
        break;
    }
}

// What may be chosen depends on the moment the popup opens.
void MainWindow::popupOpening(int popupId)
{
    if (popupId == kEditPopup) {
        menu_->setEnabled(1850, settings.pointTables);
    } else if (popupId == kPointPopup) {
        initialValueCount_ = derivativeOrder(bar_->editText());
        menu_->setEnabled(5650, initialValueCount_ > 0);
        menu_->setEnabled(5550, redrawQueue.count() > 0);
    }
}

}  // namespace curvessa
