/*
 * Writes the results of a batch run once its graphs are drawn. writeRequestedFiles takes the point
 * tables, the picture and the page in that order and goes on after a failure, so one bad path does
 * not cost the other files. The two export functions hand their failure back as text, which
 * writeRequestedFiles prints.
 */
#include "app/batch_export.h"

#include <iostream>
#include <optional>

#include "app/batch_interrupt.h"
#include "app/headless_services.h"
#include "session/print_job.h"
#include "session/safe_file.h"
#include "surface/graphs_picture.h"
#include "surface/page_device.h"

namespace curvessa {
namespace {

// The printed page: a laser printer's dots per inch.
constexpr int kBatchPageResolution = 600;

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
    // A file error means the page could not be stored and has a cause to report; without one, it
    // was the printing itself that did not finish.
    error = page.fileError() != 0
                ? "cannot write " + path + ": " + writeFailureText({page.fileError(), page.fileBackup()})
                : "cannot print the page into " + path;
    return false;
}

bool exportGraphPicture(const std::string& path, std::string& error)
{
    // The format is settled from the name first, so a name with an unknown ending fails before
    // anything is drawn.
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    if (!format) {
        error = "cannot tell the picture format of " + path + ": the name must end in " + pictureSuffixList();
        return false;
    }
    const PictureWritten written = writePictureFile(path, *format);
    switch (written.failure) {
    case PictureFailure::None:
        return true;
    case PictureFailure::NoMemory:
    case PictureFailure::NotMade:
        error = "cannot make the picture for " + path;
        return false;
    case PictureFailure::NotWritten:
        error = "cannot write " + path + ": " + writeFailureText(written.write);
        return false;
    }
    // Reached only by a value outside the enumerators above; with no default in the switch, a
    // compiler can warn when a new failure is not handled.
    return false;
}

bool writeRequestedFiles(const BatchOptions& options, const BatchPrintout& printout)
{
    bool written = true;
    if (!options.tablesPath.empty() && options.tablesPath != "-") {
        // The result tests as true when the write succeeded, so this branch is the failure, and
        // result still holds the cause for the message.
        if (const WriteResult result = writeFileReplacing(options.tablesPath, printout.lines); !result) {
            std::cerr << "curvessa: cannot write the point tables to " << options.tablesPath << ": "
                      << writeFailureText(result) << '\n';
            written = false;
        }
    }
    std::string error;
    if (!options.exportPath.empty() && !exportGraphPicture(options.exportPath, error)) {
        std::cerr << "curvessa: " << error << '\n';
        written = false;
    }
    // The quality is worked out only when the page's turn comes, so a signal that arrived while
    // the picture was being written still turns a proof into a draft.
    if (!options.printPath.empty() &&
        !exportPrintedPage(options.printPath, pageQuality(options.printQuality), error)) {
        std::cerr << "curvessa: " << error << '\n';
        written = false;
    }
    return written;
}

}  // namespace curvessa
