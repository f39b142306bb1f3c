// The main window's File > New, Save As, Recent Lists and dropped lists, and
// Edit > Undo.

#include "shell/main_window.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <filesystem>

#include "grid/grid_view.h"
#include "platform/user_interface.h"
#include "session/list_file.h"
#include "session/queue_screen.h"
#include "settings/settings.h"
#include "shell/control_bar.h"
#include "shell/file_dialogs.h"
#include "shell/main_menu.h"

namespace curvessa {
namespace {

// A local file whose name ends in .eqn, from what is dragged; empty otherwise.
std::string droppedList(const QMimeData* data)
{
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        // The first match wins, so of several dragged lists one is taken, and PLOT.EQN counts as
        // well as plot.eqn.
        if (path.endsWith(QStringLiteral(".eqn"), Qt::CaseInsensitive)) return path.toStdString();
    }
    return {};
}

std::string absolutePath(const std::string& path)
{
    // This overload reports failure through the error code instead of throwing; the path is then
    // empty and the caller's own text is returned. Normalising works on the text alone, so
    // a/../b.eqn ends in b.eqn whether or not a exists.
    std::error_code ignored;
    const std::filesystem::path whole = std::filesystem::absolute(path, ignored);
    return whole.empty() ? path : whole.lexically_normal().string();
}

}  // namespace

// Names the commands around which dispatchCommand and barCommand take a snapshot; a command that
// changes the queue or the range but is left out here cannot be undone.
bool MainWindow::undoable(int id)
{
    switch (id) {
    case kNewListCommand:
    case kOpenListCommand:
    case kDeleteCommand:
    case kDeleteAllCommand:
    case kScaleCommand:
    case kRangeCommand:
    case kRangeButton:
    case kDefaultGridButton:
        return true;
    default:
        // The recent lists own a run of consecutive ids, one per slot, handed out in
        // refreshRecentMenu; the upper bound is excluded.
        return id >= kRecentListCommand && id < kRecentListCommand + int(RecentLists::kMostKept);
    }
}

// Call this after the change: the second snapshot is taken here and must show the new state.
void MainWindow::keepForUndo(const QueueSnapshot& before) { undo_.keepIfChanged(before, takeSnapshot()); }

void MainWindow::undo()
{
    const std::optional<QueueSnapshot> state = undo_.take();
    if (!state) {
        SetStatusText("Nothing to undo.", kHintColour);
        return;
    }
    restoreSnapshot(*state);
    SetStatusText("Undone: the queue and the range are as they were.", kHintColour);
    postCommand(kGraphAllCommand);
}

void MainWindow::newList()
{
    clearQueue();
    resetToDefault();
    // Comes after the reset so that the log scale is worked out against the new range.
    if (gridView.paperFlags & kLogPaper) updateLogScale();
    currentListName.clear();
    listModified = 0;
    // The promise rests on the snapshot dispatchCommand took beforehand; newList itself keeps
    // nothing for undo.
    SetStatusText("New list. Edit > Undo brings back the equations.", kHintColour);
    clearScreenAndTraces();
}

void MainWindow::openRecentList(int index)
{
    if (index < 0 || index >= static_cast<int>(recent_.paths().size())) return;
    // A copy, because noteRecent changes the list this element lives in.
    const std::string path = recent_.paths()[static_cast<std::size_t>(index)];
    openListFile(path, false, settings.autoRedraw);
    // The name is compared so that a path which did not become the current list is not moved up
    // the menu.
    if (currentListName == path) noteRecent(path);
}

void MainWindow::openDroppedList(const std::string& path)
{
    // A drop does not pass through dispatchCommand, so the idle check, the snapshot pair and
    // afterEvent are all repeated here.
    if (graphingState != kGraphingIdle) return;
    const QueueSnapshot before = takeSnapshot();
    openListFile(path, false, settings.autoRedraw);
    if (currentListName == path) noteRecent(path);
    keepForUndo(before);
    afterEvent();
}

void MainWindow::noteRecent(const std::string& path)
{
    // Stored as an absolute path so that the entry still leads to the list when the working
    // directory differs.
    recent_.add(absolutePath(path));
    saveRecentLists(recent_);
    refreshRecentMenu();
}

void MainWindow::refreshRecentMenu()
{
    QMenu* menu = menu_->popup(kRecentPopup);
    if (!menu) return;
    menu->clear();
    const std::vector<std::string>& paths = recent_.paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const QString name = QString::fromStdString(std::filesystem::path(paths[i]).filename().string());
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        item->setToolTip(QString::fromStdString(paths[i]));
        const int id = kRecentListCommand + static_cast<int>(i);
        item->setData(id);
        // The id is captured by value, since the action outlives the loop that made it.
        connect(item, &QAction::triggered, this, [this, id] {
            dispatchCommand(id);
            afterEvent();
        });
    }
    if (paths.empty()) menu->addAction(QStringLiteral("(none yet)"))->setEnabled(false);
}

void MainWindow::saveListAs()
{
    const std::optional<SaveMode> mode = fileDialogs().chooseSaveFile(*this);
    if (!mode) return;
    // A list that could not be written still counts as unsaved work.
    if (SaveListFile(currentListName, *mode) != 0) return;
    listModified = 0;
    noteRecent(currentListName);
}

// Save keeps asking for the name, with the current one offered.
void MainWindow::saveList() { saveListAs(); }

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers no drop for a drag that was not accepted here.
    if (graphingState == kGraphingIdle && !droppedList(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const std::string path = droppedList(event->mimeData());
    if (path.empty()) return;
    event->acceptProposedAction();
    openDroppedList(path);
}

}  // namespace curvessa
