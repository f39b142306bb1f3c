/*
 * Paints a printed page through one QPainter, which startDocument opens on a paged device and
 * endDocument or abortDocument closes; pictures and text that arrive while it is not active are
 * refused or dropped. A PDF page points that painter at a writer over a memory buffer, so its
 * bytes are complete once the painter has ended. The file variant tests its path before the
 * painter begins and writes the buffer out from the documentEnded hook, which endDocument calls
 * last. The error and backup path left by that check and write feed the failure text.
 */
#include "surface/page_device.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageSize>

#include <cerrno>

#include "session/safe_file.h"
#include "surface/raster_surface.h"

namespace curvessa {
namespace {

constexpr int kPageFontPoints = 10;
constexpr int kBytesPerPixel = 4;

// XMP metadata that says nothing that changes from one run to the next.
constexpr char kFixedXmp[] =
    "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
    "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
    "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
    "<xmp:CreatorTool>Curvessa</xmp:CreatorTool>\n"
    "</rdf:Description>\n"
    "</rdf:RDF>\n"
    "</x:xmpmeta>\n"
    "<?xpacket end='w'?>\n";

}  // namespace

std::unique_ptr<QPdfWriter> makePdfWriter(QIODevice& device, const QPageLayout& layout, int resolution)
{
    auto writer = std::make_unique<QPdfWriter>(&device);
    writer->setResolution(resolution);
    writer->setPageLayout(layout);
    writer->setCreator(QStringLiteral("Curvessa"));
    writer->setDocumentXmpMetadata(QByteArray(kFixedXmp));
    return writer;
}

// Takes the bytes by value, so the caller's array stays as it is. The first entry found is
// blanked; without the key, or without a closing parenthesis after it, the bytes come back
// unchanged.
QByteArray withoutCreationDate(QByteArray pdf)
{
    static const QByteArray kKey = QByteArrayLiteral("/CreationDate (");
    const qsizetype start = pdf.indexOf(kKey);
    if (start < 0) return pdf;
    const qsizetype end = pdf.indexOf(')', start + kKey.size());
    if (end < 0) return pdf;
    for (qsizetype i = start; i <= end; ++i) pdf[i] = ' ';
    return pdf;
}

PaintedPage::PaintedPage(QPagedPaintDevice& device, std::size_t largestBitmap)
    : device_(device), largestBitmap_(largestBitmap), font_(QStringLiteral("DejaVu Sans"), kPageFontPoints)
{
}

PaintedPage::~PaintedPage()
{
    if (painter_.isActive()) painter_.end();
}

// Measures with font_ and the device, not with the painter, so it gives the same line height
// before startDocument as after it.
PageMetrics PaintedPage::metrics() const
{
    const QFontMetrics text(font_, &device_);
    return {device_.width(), device_.height(), device_.logicalDpiX(), device_.logicalDpiY(), colourCount(),
            text.height() + text.leading()};
}

bool PaintedPage::startDocument(const std::string& name)
{
    nameDocument(name);
    // On failure the painter stays inactive: copyBitmap then returns false, drawText does nothing
    // and endDocument reports kPrintFailed.
    if (!painter_.begin(&device_)) return false;
    // Beginning resets the painter's font and pen, so both have to be set after it.
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    // A PDF would keep the pictures as JPEG otherwise, smearing every line.
    painter_.setRenderHint(QPainter::LosslessImageRendering);
    return true;
}

std::unique_ptr<PlotSurface> PaintedPage::makeBitmap(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    // Widened before multiplying, since the product can pass the range of int: 20000 by 10000
    // pixels take 800000000 bytes, more than the default limit of 536870912, and give null.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel;
    if (bytes > largestBitmap_) return nullptr;
    auto bitmap = std::make_unique<RasterSurface>(width, height);
    // QImage reports a failed allocation by being null instead of throwing.
    if (bitmap->image().isNull()) return nullptr;
    return bitmap;
}

bool PaintedPage::copyBitmap(PlotSurface& bitmap, int rows, SurfaceRect target, bool monochrome)
{
    const auto* raster = dynamic_cast<RasterSurface*>(&bitmap);
    if (!raster || !painter_.isActive() || target.isEmpty()) return false;
    // Takes the top rows of the bitmap and stretches them over the target, so one bitmap can serve
    // a strip shorter than itself.
    QImage part = raster->image().copy(0, 0, raster->width(), rows);
    // A plain threshold turns each pixel black or white; dithering would break thin coloured lines
    // into dots.
    if (monochrome) part = part.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
    if (part.isNull()) return false;
    painter_.drawImage(QRect(target.left, target.top, target.right - target.left, target.bottom - target.top), part);
    return painter_.isActive();
}

void PaintedPage::drawText(int x, int y, const std::string& text)
{
    if (!painter_.isActive()) return;
    const QFontMetrics metrics(painter_.font(), &device_);
    // The caller's y is the top of the line, while QPainter wants the baseline, which lies one
    // ascent lower.
    painter_.drawText(QPoint(x, y + metrics.ascent()), QString::fromStdString(text));
}

int PaintedPage::endDocument()
{
    // The order matters: documentEnded may read the finished output, so it runs after the painter
    // has ended without error.
    if (!painter_.isActive() || !painter_.end()) return kPrintFailed;
    return documentEnded();
}

// Does not call documentEnded, so an aborted file page leaves its path unwritten.
void PaintedPage::abortDocument()
{
    if (!painter_.isActive()) return;
    discardDocument();
    painter_.end();
}

// The writer keeps the buffer's address. Both objects live on the heap, so moving a Target does
// not change where they are.
PdfPage::Target PdfPage::makeTarget(const QPageLayout& layout, int resolution)
{
    Target target{std::make_unique<QBuffer>(), nullptr};
    target.buffer->open(QIODevice::WriteOnly);
    target.writer = makePdfWriter(*target.buffer, layout, resolution);
    return target;
}

PdfPage::PdfPage(const QPageLayout& layout, int resolution, std::size_t largestBitmap)
    : PdfPage(makeTarget(layout, resolution), largestBitmap)
{
}

// The base binds its reference to the writer before target_ takes over the pointer; the move hands
// on ownership and leaves the writer in place.
PdfPage::PdfPage(Target target, std::size_t largestBitmap)
    : PaintedPage(*target.writer, largestBitmap), target_(std::move(target))
{
}

void PdfPage::nameDocument(const std::string& name)
{
    target_.writer->setTitle(QString::fromStdString(name));
}

PdfFilePage::PdfFilePage(std::string path, const QPageLayout& layout, int resolution, std::size_t largestBitmap)
    : PdfPage(layout, resolution, largestBitmap), path_(std::move(path))
{
}

bool PdfFilePage::startDocument(const std::string& name)
{
    // Kept in error_ so that failureText can name the reason; with an error here the painter does
    // not begin.
    error_ = checkFileWritable(path_).error;
    return error_ == 0 && PdfPage::startDocument(name);
}

std::string PdfFilePage::failureText() const
{
    if (error_ == 0) return {};
    return "Cannot print to " + path_ + ": " + writeFailureText({error_, backup_}) +
           ". Choose another file, or a printer, and print again.";
}

int PdfFilePage::documentEnded()
{
    const QByteArray pdf = bytes();
    const WriteResult written =
        writeFileReplacing(path_, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    error_ = written.error;
    backup_ = written.backup;
    if (error_ == 0) return kPrintDone;
    // A used-up disk quota is reported the same way as a full disk.
    return error_ == ENOSPC || error_ == EDQUOT ? kPrintOutOfDisk : kPrintFailed;
}

QPageLayout batchPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

}  // namespace curvessa
