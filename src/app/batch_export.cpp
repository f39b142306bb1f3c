#include "app/batch_export.h"

#include <QFileInfo>

#include <cstring>
#include <iostream>
#include <string_view>

#include "app/batch_interrupt.h"
#include "app/headless_services.h"
#include "session/print_job.h"
#include "session/safe_file.h"
#include "surface/page_device.h"
#include "surface/raster_surface.h"
#include "surface/svg_surface.h"

namespace curvessa {
namespace {

// The printed page of a .pdf export: a laser printer's dots per inch.
constexpr int kBatchPageResolution = 600;

enum class PictureFormat { Unknown, Png, Svg, Pdf };

PictureFormat formatOf(const std::string& path)
{
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (suffix == QLatin1String("png")) return PictureFormat::Png;
    if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf")) return PictureFormat::Pdf;
    return PictureFormat::Unknown;
}

// A proof graphs everything again at the printer's resolution, which an
// interrupted run does not: its page is printed in draft quality, from the
// graphs drawn before the interrupt.
int pageQuality(int qualityBits)
{
    if (qualityBits != kPrintProof || batchInterruptSignal() == 0) return qualityBits;
    std::cerr << "curvessa: the page is printed in draft quality, from the graphs drawn so far\n";
    return kPrintDraft;
}

}  // namespace

bool exportPrintedPage(const std::string& path, int qualityBits, std::string& error)
{
    PdfFilePage page(path, batchPageLayout(), kBatchPageResolution);
    BatchPrintWindow window;
    if (printGraphs(qualityBits, page, window) == kPrintDone) return true;
    error = page.fileError() != 0
                ? "cannot write " + path + ": " + writeFailureText({page.fileError(), page.fileBackup()})
                : "cannot print the page into " + path;
    return false;
}

bool exportGraphPicture(const std::string& path, std::string& error)
{
    const PictureFormat format = formatOf(path);
    if (format == PictureFormat::Unknown) {
        error = "cannot tell the picture format of " + path + ": the name must end in .png, .svg or .pdf";
        return false;
    }
    if (format == PictureFormat::Pdf) return exportPrintedPage(path, kPrintProof, error);
    // The whole picture is made in memory, then written as every file is.
    const SurfaceRect size = copyPictureRect();
    QByteArray bytes;
    if (format == PictureFormat::Png) {
        RasterSurface surface(size.right, size.bottom);
        drawCopyPicture(surface);
        bytes = pngBytes(surface.image());
    } else {
        SvgSurface surface(size.right, size.bottom);
        drawCopyPicture(surface);
        bytes = surface.finish();
    }
    if (bytes.isEmpty()) {
        error = "cannot make the picture for " + path;
        return false;
    }
    const std::string_view contents(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (const WriteResult written = writeFileReplacing(path, contents); !written) {
        error = "cannot write " + path + ": " + writeFailureText(written);
        return false;
    }
    return true;
}

bool writeRequestedFiles(const BatchOptions& options, const BatchPrintout& printout)
{
    bool written = true;
    if (!options.tablesPath.empty() && options.tablesPath != "-") {
        if (const WriteResult result = writeFileReplacing(options.tablesPath, printout.lines); !result) {
            std::cerr << "curvessa: cannot write the point tables to " << options.tablesPath << ": "
                      << writeFailureText(result) << '\n';
            written = false;
        }
    }
    if (options.exportPath.empty()) return written;
    std::string error;
    const bool exported = formatOf(options.exportPath) == PictureFormat::Pdf
                              ? exportPrintedPage(options.exportPath, pageQuality(options.printQuality), error)
                              : exportGraphPicture(options.exportPath, error);
    if (!exported) std::cerr << "curvessa: " << error << '\n';
    return written && exported;
}

}  // namespace curvessa
