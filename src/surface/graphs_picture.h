#pragma once
// The picture of the graph area made for the clipboard and for picture
// files, in the window and in the batch mode alike: a bitmap or a vector
// picture of a graphs copy (session/graphs_copy.h), or nothing after the
// memory warning when it would not fit; and the picture files of every
// format (session/picture_formats.h), written as every file is.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "session/picture_formats.h"
#include "session/safe_file.h"

namespace curvessa {

// A colour copy as a 32-bit picture; a monochrome one with 1 bit a pixel.
std::optional<QImage> graphsBitmap(int argument);

// A vector copy as an SVG document with the given <title> (none when empty).
std::optional<QByteArray> graphsSvg(int argument, const QString& title);

// The title a picture file carries.
inline constexpr char kPictureTitle[] = "Curvessa graph";

// The SVG painted as vectors on one PDF page of its size (96 pixels to the
// inch): text as text, shapes and fills as paths; the same bytes for the
// same picture on every run. Empty when it could not be made.
QByteArray vectorPdf(const QByteArray& svg, int width, int height, const QString& title);

// What a picture file holds: what the window shows (the paper, the graphs,
// annotations and, while they are shown, the title and side labels in their
// margins), in colour. PNG as pixels; SVG and PDF as the same vector
// drawing. The same graphs give the same bytes on every run. Nothing, after
// the memory warning, when the graph area is too large for a picture; empty
// when the picture could not be encoded.
std::optional<QByteArray> pictureFileBytes(PictureFormat format);

enum class PictureFailure : std::uint8_t {
    None,
    NoMemory,    // the memory warning has been shown
    NotMade,     // the picture could not be encoded
    NotWritten,  // the write failed: see write
};

struct PictureWritten {
    PictureFailure failure = PictureFailure::None;
    WriteResult write;
    explicit operator bool() const { return failure == PictureFailure::None; }
};

// Makes the picture and writes it through writeFileReplacing; an old file is
// left as it was on any failure.
PictureWritten writePictureFile(const std::string& path, PictureFormat format);

}  // namespace curvessa
