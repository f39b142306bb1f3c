#include "surface/graphs_picture.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>

#include <string_view>

#include "platform/user_interface.h"
#include "session/graphs_copy.h"
#include "surface/page_device.h"
#include "surface/raster_surface.h"
#include "surface/svg_painting.h"
#include "surface/svg_surface.h"

namespace curvessa {
namespace {

// The screen's pixels at 96 to the inch, a PDF point being 1/72 inch.
constexpr int kPictureResolution = 96;
constexpr double kPointsPerPixel = 72.0 / kPictureResolution;

// A saved picture is drawn by the rules of a colour bitmap copy, which
// keep the labels and their margins and clip as the screen does, whatever
// the surface.
constexpr int kPictureFileCopy = kColourBitmapCopy;

}  // namespace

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

QByteArray vectorPdf(const QByteArray& svg, int width, int height, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (width <= 0 || height <= 0 || !buffer.open(QIODevice::WriteOnly)) return {};
    {
        const QPageSize size(QSizeF(width * kPointsPerPixel, height * kPointsPerPixel), QPageSize::Point);
        const auto writer =
            makePdfWriter(buffer, QPageLayout(size, QPageLayout::Portrait, QMarginsF()), kPictureResolution);
        writer->setTitle(title);
        QPainter painter;
        if (!painter.begin(writer.get())) return {};
        painter.setClipRect(QRect(0, 0, width, height));
        const bool painted = paintSvgPicture(svg, painter);
        if (!painter.end() || !painted) return {};
    }
    return withoutCreationDate(bytes);
}

std::optional<QByteArray> pictureFileBytes(PictureFormat format)
{
    if (format == PictureFormat::Png) {
        const std::optional<QImage> picture = graphsBitmap(kPictureFileCopy);
        if (!picture) return std::nullopt;
        return pngBytes(*picture);
    }
    const QString title = QString::fromLatin1(kPictureTitle);
    std::optional<QByteArray> svg = graphsSvg(kPictureFileCopy, title);
    if (!svg || format == PictureFormat::Svg) return svg;
    const SurfaceRect size = graphsCopyRect(kPictureFileCopy);
    return vectorPdf(*svg, size.right, size.bottom, title);
}

PictureWritten writePictureFile(const std::string& path, PictureFormat format)
{
    const std::optional<QByteArray> bytes = pictureFileBytes(format);
    if (!bytes) return {PictureFailure::NoMemory, {}};
    if (bytes->isEmpty()) return {PictureFailure::NotMade, {}};
    const std::string_view contents(bytes->constData(), static_cast<std::size_t>(bytes->size()));
    if (WriteResult written = writeFileReplacing(path, contents); !written)
        return {PictureFailure::NotWritten, std::move(written)};
    return {};
}

}  // namespace curvessa
