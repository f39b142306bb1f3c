#pragma once
// The vector surface's SVG painted with a QPainter, so that a PDF (or any
// paint device) holds the same drawing as vectors: rectangles, paths,
// circles and ellipses as paths, text as text, clip groups and clip paths as
// clips, and the 8x8 hatch patterns as their pixel squares repeated from the
// picture's origin inside the shape they fill.
//
// It reads what SvgSurface writes (svg_document.h), not SVG at large: rect,
// circle, ellipse, line, polyline, polygon and paths of the commands M, L,
// H, V and Z (and their relative forms), fills and strokes of "#rrggbb"
// colours, patterns and clip paths named by url(#id), text; no transforms.

#include <QByteArray>
#include <QPainter>

namespace curvessa {

// Paints the document in its own pixels (one user unit a painter unit);
// false, after painting what came before it, when the XML is not well
// formed.
bool paintSvgPicture(const QByteArray& svg, QPainter& painter);

}  // namespace curvessa
