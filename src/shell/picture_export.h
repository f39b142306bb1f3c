#pragma once
// File > "Export Picture...": the picture of what the window shows, saved
// as a PNG picture or as an SVG or PDF vector picture (surface/graphs_picture.h),
// written whole or not at all. The file dialog is asked through an interface
// that tests replace.

#include <QWidget>

#include <optional>
#include <string>

#include "session/picture_formats.h"

namespace curvessa {

struct PictureChoice {
    std::string path;
    PictureFormat format = PictureFormat::Png;
};

class PictureExportDialog {
public:
    virtual ~PictureExportDialog() = default;
    // The file and its format; nothing when cancelled.
    virtual std::optional<PictureChoice> choosePicture(QWidget& owner) = 0;
};

// Installs the dialog (not owned); null puts back the plain one.
void installPictureExportDialog(PictureExportDialog* dialog);
PictureExportDialog& pictureExportDialog();

// A QFileDialog with a filter for each format, named by its extension; a
// name without the format's extension gets it.
class PlainPictureExportDialog final : public PictureExportDialog {
public:
    std::optional<PictureChoice> choosePicture(QWidget& owner) override;
};

// Writes the chosen picture and says "Saved FILE" on the status line;
// false after a warning when there is no graph to export or the picture
// cannot be made or written, in which case an old file is left as it was.
bool exportPicture(const PictureChoice& choice);

// The menu command: an empty queue is refused at once; otherwise the
// dialog, then the export.
void exportPictureCommand(QWidget& owner);

}  // namespace curvessa
