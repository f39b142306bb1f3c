#include "shell/file_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "shell/control_bar.h"
#include "session/list_file.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

const QString kFilter = QStringLiteral("Equation Lists (*.eqn);;All files (*)");

PlainFileDialogs plainDialogs;
FileDialogs* installed = &plainDialogs;

}  // namespace

void installFileDialogs(FileDialogs* dialogs) { installed = dialogs ? dialogs : &plainDialogs; }

FileDialogs& fileDialogs() { return *installed; }

std::optional<OpenChoice> PlainFileDialogs::chooseOpenFile(QWidget& owner)
{
    const QString path = QFileDialog::getOpenFileName(&owner, QStringLiteral("Open Equation List"), QString(), kFilter);
    if (path.isEmpty()) return std::nullopt;
    return OpenChoice{path.toStdString(), false, settings.autoRedraw};
}

std::optional<SaveMode> PlainFileDialogs::chooseSaveFile(QWidget& owner)
{
    QFileDialog dialog(&owner, QStringLiteral("Save Equation List"), QString::fromStdString(currentListName), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("eqn"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    currentListName = dialog.selectedFiles().constFirst().toStdString();
    return SaveMode::ListAndSetup;
}

ExitAnswer PlainFileDialogs::askSaveBeforeExit(QWidget& owner)
{
    const auto answer = QMessageBox::warning(&owner, QStringLiteral("Exit Curvessa"),
                                             QStringLiteral("Do you want to save your work before exiting?"),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) return ExitAnswer::Save;
    if (answer == QMessageBox::No) return ExitAnswer::Discard;
    return ExitAnswer::Stay;
}

bool SaveBeforeExit(QWidget& owner)
{
    if (redrawQueue.count() == 0 || listModified == 0) return true;
    switch (fileDialogs().askSaveBeforeExit(owner)) {
    case ExitAnswer::Discard:
        return true;
    case ExitAnswer::Stay:
        return false;
    case ExitAnswer::Save:
        break;
    }
    const std::optional<SaveMode> mode = fileDialogs().chooseSaveFile(owner);
    if (!mode || SaveListFile(currentListName, *mode) != 0) return false;
    listModified = 0;
    return true;
}

}  // namespace curvessa
