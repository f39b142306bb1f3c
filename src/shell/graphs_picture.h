#pragma once
// The picture of the graph area made for the clipboard and for the exported
// files: a bitmap or a vector picture of a graphs copy (session/graphs_copy.h),
// or nothing after the memory warning when it would not fit.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace curvessa {

// A colour copy as a 32-bit picture; a monochrome one with 1 bit a pixel.
std::optional<QImage> graphsBitmap(int argument);

// A vector copy as an SVG document with the given <title> (none when empty).
std::optional<QByteArray> graphsSvg(int argument, const QString& title);

}  // namespace curvessa
