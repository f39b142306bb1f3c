#include "shell/picture_export.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/user_interface.h"
#include "queue/redraw_queue.h"
#include "session/graphs_copy.h"
#include "session/safe_file.h"
#include "shell/graphs_picture.h"
#include "surface/page_device.h"
#include "surface/raster_surface.h"

namespace curvessa {
namespace {

struct FormatRow {
    PictureFormat format;
    const char* suffix;
    const char* filter;
};

constexpr std::array<FormatRow, 3> kFormats{{
    {PictureFormat::Png, "png", "PNG picture (*.png)"},
    {PictureFormat::Svg, "svg", "SVG picture (*.svg)"},
    {PictureFormat::Pdf, "pdf", "PDF document (*.pdf)"},
}};

// The screen's pixels at 96 to the inch, a PDF point being 1/72 inch.
constexpr double kPointsPerPixel = 72.0 / 96.0;

// One page the size of the picture, the picture on it pixel for pixel and
// without loss.
QByteArray pdfBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    {
        const QPageSize size(QSizeF(picture.width() * kPointsPerPixel, picture.height() * kPointsPerPixel),
                             QPageSize::Point);
        const auto writer = makePdfWriter(buffer, QPageLayout(size, QPageLayout::Portrait, QMarginsF()), 96);
        writer->setTitle(QStringLiteral("Curvessa graph"));
        QPainter painter;
        if (!painter.begin(writer.get())) return {};
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.drawImage(QRect(0, 0, picture.width(), picture.height()), picture);
        if (!painter.end()) return {};
    }
    return withoutCreationDate(bytes);
}

// A failed write in place that left the old contents in a backup names it.
void showCannotWrite(const std::string& path, const std::string& backup = {})
{
    std::string warning = std::string("Unable to write to file " + path + "--try again.").substr(0, 255);
    if (!backup.empty()) warning += " The old contents are kept in " + backup + ".";
    ShowWarning(warning);
}

PlainPictureExportDialog plainDialog;
PictureExportDialog* installedDialog = &plainDialog;

}  // namespace

void installPictureExportDialog(PictureExportDialog* dialog) { installedDialog = dialog ? dialog : &plainDialog; }

PictureExportDialog& pictureExportDialog() { return *installedDialog; }

std::optional<PictureFormat> pictureFormatOf(const std::string& path)
{
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    for (const FormatRow& row : kFormats)
        if (suffix == QLatin1String(row.suffix)) return row.format;
    return std::nullopt;
}

std::optional<PictureChoice> PlainPictureExportDialog::choosePicture(QWidget& owner)
{
    QStringList filters;
    for (const FormatRow& row : kFormats) filters << QString::fromLatin1(row.filter);
    QFileDialog dialog(&owner, QStringLiteral("Export Picture"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // In the current folder, as the list dialogs, not where an earlier dialog of the run was.
    dialog.setDirectory(QDir::currentPath());
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromLatin1(kFormats.front().suffix));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
        dialog.setDefaultSuffix(QString::fromLatin1(kFormats[static_cast<std::size_t>(filters.indexOf(filter))].suffix));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    PictureChoice choice{dialog.selectedFiles().constFirst().toStdString(), PictureFormat::Png};
    const auto filter = static_cast<std::size_t>(std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0));
    // A name that says its format is taken at its word.
    choice.format = pictureFormatOf(choice.path).value_or(kFormats[filter].format);
    return choice;
}

std::optional<QByteArray> exportedPicture(PictureFormat format)
{
    if (format == PictureFormat::Svg) return graphsSvg(kColourBitmapCopy, QStringLiteral("Curvessa graph"));
    const std::optional<QImage> picture = graphsBitmap(kColourBitmapCopy);
    if (!picture) return std::nullopt;
    return format == PictureFormat::Png ? pngBytes(*picture) : pdfBytes(*picture);
}

bool exportPicture(const PictureChoice& choice)
{
    if (redrawQueue.count() == 0) {
        ShowWarning("There are no graphs to export: enter an equation first.");
        return false;
    }
    const std::optional<QByteArray> bytes = exportedPicture(choice.format);
    if (!bytes) return false;
    if (bytes->isEmpty()) {
        showCannotWrite(choice.path);
        return false;
    }
    const std::string_view contents(bytes->constData(), static_cast<std::size_t>(bytes->size()));
    if (const WriteResult written = writeFileReplacing(choice.path, contents); !written) {
        showCannotWrite(choice.path, written.backup);
        return false;
    }
    return true;
}

void exportPictureCommand(QWidget& owner)
{
    if (const std::optional<PictureChoice> choice = pictureExportDialog().choosePicture(owner)) exportPicture(*choice);
}

}  // namespace curvessa
