#pragma once
// File > "Export Picture...": the picture a colour copy of the graphs
// holds, saved as a PNG or SVG picture or a one-page PDF document, written
// whole or not at all. The file dialog is asked through an interface that
// tests replace.

#include <QByteArray>
#include <QWidget>

#include <optional>
#include <string>

namespace curvessa {

enum class PictureFormat { Png, Svg, Pdf };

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

// A QFileDialog with a filter for each format; a name without the
// format's extension gets it.
class PlainPictureExportDialog final : public PictureExportDialog {
public:
    std::optional<PictureChoice> choosePicture(QWidget& owner) override;
};

// The format a file name's extension names, if any.
std::optional<PictureFormat> pictureFormatOf(const std::string& path);

// The file's bytes: the same graphs give the same PNG and SVG bytes on
// every run. Nothing, after the memory warning, when the graph area is too
// large for a picture.
std::optional<QByteArray> exportedPicture(PictureFormat format);

// Writes the chosen picture; false after a warning when there is no graph
// to export or the picture cannot be made or written, in which case an old
// file is left as it was.
bool exportPicture(const PictureChoice& choice);

// The menu command: the dialog, then the export.
void exportPictureCommand(QWidget& owner);

}  // namespace curvessa
