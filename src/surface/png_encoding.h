#pragma once
// A PNG encoder for the program's own pictures (32-bit RGB, every pixel
// opaque): 8-bit RGB rows, each with a filter chosen cheaply, deflated by
// zlib in one pass. The same pixels give the same bytes.

#include <QByteArray>
#include <QImage>

namespace curvessa {

// The PNG of a Format_RGB32 picture, with its resolution (pHYs) when it has
// one; empty when the picture has another format or cannot be encoded.
QByteArray encodeRgb32Png(const QImage& image);

}  // namespace curvessa
