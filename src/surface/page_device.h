#pragma once
// The printed page on Qt's paged devices: QPainter on a printer or a PDF
// writer, the block and its strips copied in as pictures, the banner and the
// listing as text in the page's own font. A PDF is made in memory and written
// as every file is, so that a failed print leaves no half-written file.

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cstddef>
#include <memory>
#include <string>

#include "session/print_job.h"

class QPagedPaintDevice;

namespace curvessa {

// The most bytes one bitmap of the page may take; a larger one counts as
// memory the machine does not have.
inline constexpr std::size_t kLargestPageBitmap = 512u << 20;

class PaintedPage : public PageDevice {
public:
    PaintedPage(QPagedPaintDevice& device, std::size_t largestBitmap);
    ~PaintedPage() override;

    PageMetrics metrics() const override;
    bool startDocument(const std::string& name) override;
    std::unique_ptr<PlotSurface> makeBitmap(int width, int height) override;
    bool copyBitmap(PlotSurface& bitmap, int rows, SurfaceRect target, bool monochrome) override;
    void drawText(int x, int y, const std::string& text) override;
    int endDocument() override;
    void abortDocument() override;

protected:
    // Gives the document its name before the first page is begun.
    virtual void nameDocument(const std::string& name) = 0;
    // What the device's colour mode is: 2 for black on white, 0 for colour.
    virtual int colourCount() const { return 0; }
    // After the painter has ended: a file to write, and the code of doing it.
    virtual int documentEnded() { return kPrintDone; }
    // Before the painter ends a document that is thrown away: a printer
    // drops the job so that none of it is printed.
    virtual void discardDocument() {}

private:
    QPagedPaintDevice& device_;
    std::size_t largestBitmap_;
    QPainter painter_;
    QFont font_;
};

// A PDF writer into the device with what every PDF of the program carries:
// creator "Curvessa" and XMP metadata that says nothing that changes.
std::unique_ptr<QPdfWriter> makePdfWriter(QIODevice& device, const QPageLayout& layout, int resolution);

// The PDF's bytes without the creation date Qt stamps into every PDF: the
// entry is blanked out in place, so that the file's offsets stay right and
// the same page gives the same bytes on every run.
QByteArray withoutCreationDate(QByteArray pdf);

// A PDF made in memory with fixed metadata: creator "Curvessa", the document
// name as its title, no date or id in its XMP metadata.
class PdfPage : public PaintedPage {
public:
    // The page layout and resolution (dots per inch) of the PDF.
    PdfPage(const QPageLayout& layout, int resolution, std::size_t largestBitmap = kLargestPageBitmap);
    // The whole PDF once the document has ended.
    QByteArray bytes() const { return withoutCreationDate(target_.buffer->data()); }

protected:
    void nameDocument(const std::string& name) override;

private:
    struct Target {
        std::unique_ptr<QBuffer> buffer;
        std::unique_ptr<QPdfWriter> writer;
    };
    static Target makeTarget(const QPageLayout& layout, int resolution);
    // The writer is made before the painted page that draws on it.
    PdfPage(Target target, std::size_t largestBitmap);

    Target target_;
};

// The PDF written to a file when the page is done. A file that cannot be
// written stops the job before it starts; a failed write is a failed print
// (out of disk space, or unknown), with the old file left as it was.
class PdfFilePage final : public PdfPage {
public:
    PdfFilePage(std::string path, const QPageLayout& layout, int resolution,
                std::size_t largestBitmap = kLargestPageBitmap);
    bool startDocument(const std::string& name) override;
    // The file that cannot be written and why, and what to do.
    std::string failureText() const override;
    // 0, or the errno of the check or the write that failed.
    int fileError() const { return error_; }
    // Where a failed write in place left the old contents (empty: nowhere).
    const std::string& fileBackup() const { return backup_; }

protected:
    int documentEnded() override;

private:
    std::string path_;
    int error_ = 0;
    std::string backup_;
};

// The page a batch run prints: A4 portrait, no margins beyond Qt's own.
QPageLayout batchPageLayout();

}  // namespace curvessa
