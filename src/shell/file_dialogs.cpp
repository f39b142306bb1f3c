#include "shell/file_dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>

#include "session/list_file.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// A name without a '.' is a list on every system, so the second pattern
// is "*" where the old one was "*.*".
const QStringList kFilters = {QStringLiteral("Equation Lists (*.eqn)"), QStringLiteral("All files (*)")};
const QString kSaveTitle = QStringLiteral("Save Equation List");

ListFileDialogs programDialogs;
FileDialogs* installed = &programDialogs;

}  // namespace

void installFileDialogs(FileDialogs* dialogs) { installed = dialogs ? dialogs : &programDialogs; }

FileDialogs& fileDialogs() { return *installed; }

std::string AddDefaultExtension(std::string path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (nameStart < path.size() && path.find('.', nameStart) == std::string::npos) path += ".eqn";
    return path;
}

bool ConfirmReplace(QWidget& dialog, const std::string& path)
{
    if (path.empty()) return false;
    const QFileInfo file(QString::fromStdString(AddDefaultExtension(path)));
    if (!file.exists()) return true;
    QMessageBox box(QMessageBox::Critical, kSaveTitle, QStringLiteral("Replace existing %1?").arg(file.fileName()),
                    QMessageBox::Ok | QMessageBox::Cancel, &dialog);
    return box.exec() == QMessageBox::Ok;
}

ListFileDialog::ListFileDialog(QWidget& owner, Kind kind)
    : QFileDialog(&owner, kind == Kind::Open ? QStringLiteral("Open Equation List") : kSaveTitle), kind_(kind)
{
    setOption(QFileDialog::DontUseNativeDialog);
    // The working folder, where the settings file and the lists named at
    // start-up are, not the folder some earlier dialog showed.
    setDirectory(QDir::currentPath());
    setNameFilters(kFilters);
    setDefaultSuffix(QStringLiteral("eqn"));
    if (kind == Kind::Open) {
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::ExistingFile);
        clear_ = addCheckBox(QStringLiteral("&Clear redraw queue before loading"), false);
        graphAll_ = addCheckBox(QStringLiteral("&Graph all equations after load"), settings.autoRedraw);
    } else {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        // The program asks its own question before a file is replaced.
        setOption(QFileDialog::DontConfirmOverwrite);
        setup_ = addCheckBox(QStringLiteral("Save &setup information too"), true);
    }
}

QCheckBox* ListFileDialog::addCheckBox(const QString& text, bool checked)
{
    auto* box = new QCheckBox(text, this);
    box->setChecked(checked);
    // Qt's own dialog is laid out on a grid; the boxes go in rows below it.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

void ListFileDialog::accept()
{
    const QStringList files = selectedFiles();
    if (kind_ == Kind::Save && files.size() == 1) {
        const QFileInfo file(files.constFirst());
        // A folder is opened by the dialog itself; a file is only replaced when the user agrees.
        if (!file.isDir() && !ConfirmReplace(*this, files.constFirst().toStdString())) return;
    }
    QFileDialog::accept();
}

std::optional<OpenChoice> ListFileDialogs::chooseOpenFile(QWidget& owner)
{
    ListFileDialog dialog(owner, ListFileDialog::Kind::Open);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return OpenChoice{AddDefaultExtension(dialog.selectedFiles().constFirst().toStdString()),
                      dialog.clearBox()->isChecked(), dialog.graphAllBox()->isChecked()};
}

std::optional<SaveMode> ListFileDialogs::chooseSaveFile(QWidget& owner)
{
    ListFileDialog dialog(owner, ListFileDialog::Kind::Save);
    if (!currentListName.empty()) dialog.selectFile(QString::fromStdString(currentListName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The whole path: the program's working folder, where its settings file
    // lives, stays where it was.
    currentListName = AddDefaultExtension(dialog.selectedFiles().constFirst().toStdString());
    return dialog.setupBox()->isChecked() ? SaveMode::ListAndSetup : SaveMode::ListOnly;
}

ExitAnswer ListFileDialogs::askSaveBeforeExit(QWidget& owner)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Exit Curvessa"),
                    QStringLiteral("Do you want to save your work before exiting?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &owner);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return ExitAnswer::Save;
    case QMessageBox::No:
        return ExitAnswer::Discard;
    default:
        return ExitAnswer::Stay;
    }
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
