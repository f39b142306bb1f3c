#include "shell/graphs_picture.h"

#include "platform/user_interface.h"
#include "session/graphs_copy.h"
#include "surface/raster_surface.h"
#include "surface/svg_surface.h"

namespace curvessa {

std::optional<QImage> graphsBitmap(int argument)
{
    const SurfaceRect size = graphsCopyRect(argument);
    if (!reserveCopyMemory(pictureBytes(size))) return std::nullopt;
    RasterSurface surface(size.right, size.bottom);
    if (surface.image().isNull()) {
        ShowNoMemory();
        return std::nullopt;
    }
    drawGraphsCopy(surface, argument);
    if (argument & kCopyColour) return surface.image();
    // Drawn black on white already: a threshold keeps every pixel as it is.
    return surface.image().convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
}

std::optional<QByteArray> graphsSvg(int argument, const QString& title)
{
    const SurfaceRect size = graphsCopyRect(argument);
    // The vector picture keeps a raster of its drawing beside it.
    if (!reserveCopyMemory(pictureBytes(size))) return std::nullopt;
    SvgSurface surface(size.right, size.bottom, title);
    drawGraphsCopy(surface, argument);
    return surface.finish();
}

}  // namespace curvessa
