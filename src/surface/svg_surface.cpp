#include "surface/svg_surface.h"

#include <QFontMetrics>

#include <algorithm>

#include "surface/surface_fonts.h"

namespace curvessa {
namespace {

QColor toQColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

QRect toQRect(SurfaceRect r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A width-1 pen runs through pixel centres; a wide pen covers the pixel and
// the ones left of and above it, so it runs along their common corner.
double penOffset(const Pen& pen)
{
    return pen.width >= 2 ? 0.0 : 0.5;
}

}  // namespace

SvgSurface::SvgSurface(int width, int height) : shadow_(width, height), buffer_(&document_)
{
    buffer_.open(QIODevice::WriteOnly);
    generator_.setOutputDevice(&buffer_);
    generator_.setSize(QSize(shadow_.width(), shadow_.height()));
    generator_.setViewBox(QRect(0, 0, shadow_.width(), shadow_.height()));
    generator_.setResolution(96);
    generator_.setTitle(QStringLiteral("Curvessa graph"));
    painter_ = std::make_unique<QPainter>(&generator_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->fillRect(QRect(0, 0, shadow_.width(), shadow_.height()), Qt::white);
}

SvgSurface::~SvgSurface()
{
    if (painter_) painter_->end();
}

QByteArray SvgSurface::finish()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
        buffer_.close();
    }
    return document_;
}

bool SvgSurface::prepare()
{
    const DrawingState& s = state();
    shadow_.setPen(s.pen);
    shadow_.setBrush(s.brush);
    shadow_.setFont(s.font);
    shadow_.setBackgroundMode(s.backgroundMode);
    shadow_.setBackgroundColour(s.backgroundColour);
    shadow_.setTextColour(s.textColour);
    shadow_.setLineMode(s.lineMode);
    shadow_.setClip(s.clip);
    if (!painter_) return false;
    if (s.clip)
        painter_->setClipRect(toQRect(*s.clip));
    else
        painter_->setClipping(false);
    painter_->setBackgroundMode(s.backgroundMode == BackgroundMode::Opaque ? Qt::OpaqueMode
                                                                            : Qt::TransparentMode);
    painter_->setBackground(toQColor(s.backgroundColour));
    return true;
}

void SvgSurface::applyPen()
{
    const Pen& pen = state().pen;
    if (pen.style == PenStyle::None) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    QPen qpen(toQColor(pen.colour));
    qpen.setWidth(std::max(1, pen.width));
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    if (pen.style == PenStyle::Dotted && pen.width < 2) qpen.setDashPattern({1.0, 1.0});
    painter_->setPen(qpen);
}

void SvgSurface::applyBrush()
{
    const Brush& brush = state().brush;
    switch (brush.style) {
    case BrushStyle::Solid: painter_->setBrush(toQColor(brush.colour)); break;
    case BrushStyle::ForwardDiagonal: painter_->setBrush(QBrush(toQColor(brush.colour), Qt::FDiagPattern)); break;
    case BrushStyle::BackwardDiagonal: painter_->setBrush(QBrush(toQColor(brush.colour), Qt::BDiagPattern)); break;
    case BrushStyle::Hollow: painter_->setBrush(Qt::NoBrush); break;
    }
}

void SvgSurface::drawLine(SurfacePoint a, SurfacePoint b)
{
    if (!prepare()) return;
    shadow_.moveTo(a.x, a.y);
    shadow_.lineTo(b.x, b.y);
    if (a == b || state().pen.style == PenStyle::None) return;
    applyPen();
    const double o = penOffset(state().pen);
    painter_->drawLine(QPointF(a.x + o, a.y + o), QPointF(b.x + o, b.y + o));
}

void SvgSurface::setPixel(int x, int y, Rgb colour)
{
    if (!prepare()) return;
    shadow_.setPixel(x, y, colour);
    painter_->fillRect(QRect(x, y, 1, 1), toQColor(colour));
}

void SvgSurface::rectangle(SurfaceRect r)
{
    if (!prepare()) return;
    shadow_.rectangle(r);
    if (r.isEmpty()) return;
    if (state().brush.style != BrushStyle::Hollow) {
        painter_->setPen(Qt::NoPen);
        applyBrush();
        painter_->drawRect(toQRect(r));
    }
    if (state().pen.style == PenStyle::None) return;
    applyPen();
    painter_->setBrush(Qt::NoBrush);
    const double o = penOffset(state().pen);
    painter_->drawRect(QRectF(r.left + o, r.top + o, r.right - r.left - 1, r.bottom - r.top - 1));
}

void SvgSurface::ellipse(SurfaceRect r)
{
    if (!prepare()) return;
    shadow_.ellipse(r);
    if (r.isEmpty()) return;
    applyPen();
    applyBrush();
    const double o = penOffset(state().pen);
    painter_->drawEllipse(QRectF(r.left + o, r.top + o, r.right - r.left - 1, r.bottom - r.top - 1));
}

void SvgSurface::floodFill(int x, int y, Rgb border)
{
    if (!prepare()) return;
    const RasterSurface::FillRegion region = shadow_.fillRegion(x, y, border);
    if (region.mask.empty()) return;
    shadow_.floodFill(x, y, border);
    // Only the pixels the brush actually painted belong to the picture.
    std::vector<std::uint8_t> painted = region.mask;
    const int w = shadow_.width();
    for (int py = region.bounds.top; py < region.bounds.bottom; ++py)
        for (int px = region.bounds.left; px < region.bounds.right; ++px) {
            auto& m = painted[static_cast<std::size_t>(py) * w + px];
            if (m && !shadow_.brushColourAt(px, py)) m = 0;
        }
    embedShadow(region.bounds, &painted);
}

void SvgSurface::embedShadow(SurfaceRect r, const std::vector<std::uint8_t>* keep)
{
    r = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width()), std::min(r.bottom, height())};
    if (r.isEmpty()) return;
    QImage piece(r.right - r.left, r.bottom - r.top, QImage::Format_ARGB32);
    piece.fill(Qt::transparent);
    const QImage& source = shadow_.image();
    for (int py = r.top; py < r.bottom; ++py)
        for (int px = r.left; px < r.right; ++px)
            if (!keep || (*keep)[static_cast<std::size_t>(py) * width() + px])
                piece.setPixel(px - r.left, py - r.top, source.pixel(px, py) | 0xFF000000u);
    painter_->drawImage(QPoint(r.left, r.top), piece);
}

TextMetrics SvgSurface::textMetrics()
{
    prepare();
    return shadow_.textMetrics();
}

int SvgSurface::textWidth(std::string_view text)
{
    prepare();
    return shadow_.textWidth(text);
}

void SvgSurface::textLine(int x, int y, std::string_view text, const SurfaceRect* box)
{
    if (text.empty()) return;
    const QFont font = qtFont(state().font);
    const QFontMetrics metrics(font, &shadow_.image());
    const QString shown = QString::fromStdString(shownText(text, state().font.face));
    painter_->save();
    if (box) {
        if (state().clip)
            painter_->setClipRect(toQRect(*box), Qt::IntersectClip);
        else
            painter_->setClipRect(toQRect(*box));
    }
    if (state().backgroundMode == BackgroundMode::Opaque)
        painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(shown), metrics.height()),
                           toQColor(state().backgroundColour));
    painter_->setFont(font);
    painter_->setPen(toQColor(state().textColour));
    painter_->setBackgroundMode(Qt::TransparentMode);
    painter_->drawText(QPointF(x, y + metrics.ascent()), shown);
    painter_->restore();
}

void SvgSurface::textOut(int x, int y, std::string_view text)
{
    if (!prepare()) return;
    shadow_.textOut(x, y, text);
    textLine(x, y, text, nullptr);
}

void SvgSurface::drawText(std::string_view text, SurfaceRect r, unsigned flags)
{
    if (!prepare()) return;
    shadow_.drawText(text, r, flags);
    // The same placement as the shadow's.
    const int lineHeight = shadow_.textMetrics().height;
    const std::vector<std::string_view> lines = textLines(text, flags);
    int y = r.top;
    if ((flags & kTextSingleLine) && (flags & kTextVCentre)) y = r.top + (r.bottom - r.top - lineHeight) / 2;
    for (std::string_view line : lines) {
        int x = r.left;
        if (flags & kTextCentre) x = r.left + (r.right - r.left - shadow_.textWidth(line)) / 2;
        textLine(x, y, line, &r);
        y += lineHeight;
        if (y >= r.bottom) break;
    }
}

void SvgSurface::invertRect(SurfaceRect r)
{
    if (!prepare()) return;
    shadow_.invertRect(r);
    embedShadow(r, nullptr);
}

void SvgSurface::whitenRect(SurfaceRect r)
{
    if (!prepare()) return;
    shadow_.whitenRect(r);
    painter_->fillRect(toQRect(r), Qt::white);
}

}  // namespace curvessa
