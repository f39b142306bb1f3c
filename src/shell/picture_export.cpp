/*
 * Asks for a file and a format and writes the graphs there as a picture. exportPictureCommand is
 * the interactive way in: it gets a choice from whichever dialog is installed and passes it to
 * exportPicture, which writes the file and reports the outcome. Both refuse an empty queue. The
 * file filters are built from kPictureFormats in its order, so a filter's index is also its
 * format's row.
 */
#include "shell/picture_export.h"

#include <QDir>
#include <QFileDialog>

#include <algorithm>
#include <vector>

#include "platform/user_interface.h"
#include "queue/redraw_queue.h"
#include "surface/graphs_picture.h"

namespace curvessa {
namespace {

// "PNG picture (*.png)".
QString filterOf(const PictureFormatRow& row)
{
    const QString suffix = QString::fromLatin1(row.suffix.data(), static_cast<qsizetype>(row.suffix.size()));
    return QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size())) + QStringLiteral(" (*.") +
           suffix + QLatin1Char(')');
}

QString suffixOf(const PictureFormatRow& row)
{
    return QString::fromLatin1(row.suffix.data(), static_cast<qsizetype>(row.suffix.size()));
}

// A failed write in place that left the old contents in a backup names it.
void showCannotWrite(const std::string& path, const std::string& backup = {})
{
    // The cut to 255 comes before the backup is named, so a long path cannot push that name out of
    // the warning.
    std::string warning = std::string("Unable to write to file " + path + "--try again.").substr(0, 255);
    if (!backup.empty()) warning += " The old contents are kept in " + backup + ".";
    ShowWarning(warning);
}

bool refuseEmptyQueue()
{
    if (redrawQueue.count() != 0) return false;
    ShowWarning("There are no graphs to export: enter an equation first.");
    return true;
}

PlainPictureExportDialog plainDialog;
// Never null, because installing null selects plainDialog. An installed dialog is not owned, so
// its owner must put the plain one back before destroying it.
PictureExportDialog* installedDialog = &plainDialog;

}  // namespace

void installPictureExportDialog(PictureExportDialog* dialog) { installedDialog = dialog ? dialog : &plainDialog; }

PictureExportDialog& pictureExportDialog() { return *installedDialog; }

std::optional<PictureChoice> PlainPictureExportDialog::choosePicture(QWidget& owner)
{
    QStringList filters;
    for (const PictureFormatRow& row : kPictureFormats) filters << filterOf(row);
    QFileDialog dialog(&owner, QStringLiteral("Export Picture"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // In the current folder, as the list dialogs, not where an earlier dialog of the run was.
    dialog.setDirectory(QDir::currentPath());
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixOf(kPictureFormats.front()));
    // Qt adds the default suffix to a name typed without one, so it has to follow the filter. A
    // filter that is not found gives -1, which max turns into the first row.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
        const auto row = static_cast<std::size_t>(std::max<qsizetype>(filters.indexOf(filter), 0));
        dialog.setDefaultSuffix(suffixOf(kPictureFormats[row]));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    PictureChoice choice{dialog.selectedFiles().constFirst().toStdString(), PictureFormat::Png};
    const auto filter = static_cast<std::size_t>(std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0));
    // A name that says its format is taken at its word.
    choice.format = pictureFormatOf(choice.path).value_or(kPictureFormats[filter].format);
    return choice;
}

bool exportPicture(const PictureChoice& choice)
{
    // Checked here too, for callers that bring a choice without going through the menu command.
    if (refuseEmptyQueue()) return false;
    const PictureWritten written = writePictureFile(choice.path, choice.format);
    switch (written.failure) {
    case PictureFailure::None:
        SetStatusText("Saved " + choice.path, kHintColour);
        return true;
    case PictureFailure::NoMemory:
        return false;
    case PictureFailure::NotMade:
        showCannotWrite(choice.path);
        return false;
    case PictureFailure::NotWritten:
        showCannotWrite(choice.path, written.write.backup);
        return false;
    }
    return false;
}

void exportPictureCommand(QWidget& owner)
{
    // Refused before the dialog opens, so that nobody picks a file name in vain.
    if (refuseEmptyQueue()) return;
    if (const std::optional<PictureChoice> choice = pictureExportDialog().choosePicture(owner)) exportPicture(*choice);
}

}  // namespace curvessa
