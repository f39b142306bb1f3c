/*
 * Computes where things go on a printed page, from the arguments and from the shared graphLabels
 * and gridView, without touching a printer. graphBlockSize measures the block as it stands on
 * screen, and pageMapping scales such a block onto a page. For a proof, proofGraphArea instead
 * lays out a new area in printer pixels and proofBlockSize wraps the block around it. Both block
 * sizes take their margins from blockMargins, which reads the label metrics in graphLabels, so a
 * proof's block matches its area only while graphLabels holds the metrics that were passed to
 * proofGraphArea.
 */
#include "session/print_layout.h"

#include <algorithm>
#include <cmath>

#include "expr/utf8_cut.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/string_ids.h"
#include "plot/graph_dispatcher.h"
#include "session/list_file.h"
#include "session/queue_screen.h"

namespace curvessa {
namespace {

constexpr std::size_t kDocumentNameLength = 31;
constexpr int kTextLeft = 10;
constexpr double kScreenDpi = 96.0;

bool squarePixels(double deviceAspect) { return deviceAspect >= 0.999 && deviceAspect <= 1.001; }

}  // namespace

// The proof bit is not tested: a result with only kPrintWideLines set runs as a proof too.
PrintQuality qualityToRun(int qualityBits)
{
    if (qualityBits & kPrintDraft) return PrintQuality::Draft;
    if (qualityBits & kPrintSuperDraft) return PrintQuality::SuperDraft;
    return PrintQuality::Proof;
}

int screenPixelOnPage(int printerDpi)
{
    // At 600 dpi this is 6.25, rounded to 6; at 40 dpi it would round to 0, and a line would have
    // no thickness.
    return std::max(1, static_cast<int>(std::lround(printerDpi / kScreenDpi)));
}

std::string documentName(const std::string& listName)
{
    // The fixed part takes 11 of the 31 bytes, which leaves 20 for the list name.
    return utf8Cut("Curvessa - " + shownListName(listName), kDocumentNameLength);
}

BlockMargins blockMargins()
{
    BlockMargins m;
    const int side = graphLabels.labelCharWidth + 7;
    if (!graphLabels.leftLabel.empty()) m.left = side;
    if (!graphLabels.rightLabel.empty()) m.right = side;
    if (!graphLabels.title.empty()) m.title = graphLabels.labelLineHeight + 5;
    return m;
}

BlockSize graphBlockSize()
{
    const BlockMargins m = blockMargins();
    return {gridView.areaRight - gridView.areaLeft + m.left + m.right + 5,
            gridView.areaBottom - gridView.areaTop + m.title};
}

PageScale pageMapping(int windowWidth, int windowHeight, int viewportWidth, int viewportHeight, double deviceAspect)
{
    const auto isotropic = [](double ww, double wh, double vw, double vh) {
        // The smaller ratio makes the whole window fit both ways; the floor of 1 keeps an empty
        // window from dividing by zero.
        return std::min(vw / std::max(ww, 1.0), vh / std::max(wh, 1.0));
    };
    if (squarePixels(deviceAspect)) {
        const double s = isotropic(windowWidth, windowHeight, viewportWidth, viewportHeight);
        return {s, s};
    }
    // The viewport the isotropic mapping settles on for the stretched
    // window, then the true window mapped onto it.
    const double stretched = std::trunc(windowHeight * deviceAspect);
    // A 400 x 300 window with aspect 1.25 on an 800 x 800 viewport is stretched to 375 rows; the
    // scale is min(2, 2.13) = 2, the adjusted height 750, and the result x = 2, y = 750 / 300 =
    // 2.5.
    const double s = isotropic(windowWidth, stretched, viewportWidth, viewportHeight);
    const double adjustedHeight = std::trunc(stretched * s);
    return {s, adjustedHeight / std::max(windowHeight, 1)};
}

ProofArea proofGraphArea(const PageMetrics& page, int roomBelowHeader, int labelLineHeight, int labelCharWidth)
{
    ProofArea a;
    a.top = graphLabels.title.empty() ? 2 : labelLineHeight + 10;
    a.left = graphLabels.leftLabel.empty() ? 2 : labelCharWidth + 14;
    const double screenAspect = gridView.deviceAspect > 0.0 ? gridView.deviceAspect : 1.0;
    const double pixelRatio = gridView.squareRatio / screenAspect;
    a.deviceAspect = static_cast<double>(page.dpiY) / std::max(page.dpiX, 1);
    a.squareRatio = a.deviceAspect * pixelRatio;
    // If the full page width would make the area too tall, the height is fixed first and the width
    // follows; otherwise the other way round. With no labels, ratio 1 and a width of 2400, a room
    // of 2000 gives bottom 1997 and right 1998, and a room of 3000 gives right 2397 and bottom
    // 2398.
    if (a.squareRatio * page.width > roomBelowHeader) {
        a.bottom = roomBelowHeader - 3;
        a.right = static_cast<int>(std::trunc((a.bottom - a.top + 1) / a.squareRatio)) + a.left;
    } else {
        a.right = page.width - (graphLabels.rightLabel.empty() ? 3 : labelCharWidth + 15);
        a.bottom = static_cast<int>(std::trunc((a.right - a.left + 1) * a.squareRatio)) + a.top;
    }
    return a;
}

BlockSize proofBlockSize(const ProofArea& area)
{
    const BlockMargins m = blockMargins();
    return {area.right - area.left + m.left + m.right + 5, m.title + (area.bottom - area.top) + 7};
}

std::vector<std::pair<int, int>> stripsOf(int first, int end, int rows)
{
    std::vector<std::pair<int, int>> strips;
    // chooseStripRows returns 0 when no strip can be made; with that step the loop below would
    // never advance.
    if (rows <= 0) return strips;
    for (int top = first; top < end; top += rows) strips.emplace_back(top, std::min(rows, end - top));
    return strips;
}

PageLine headerLine(int lineHeight)
{
    return {kTextLeft, lineHeight / 2, std::string(kProductBanner)};
}

std::vector<PageLine> listingLines(int blockEnd, int lineHeight)
{
    std::vector<PageLine> lines;
    int y = blockEnd + lineHeight / 2;
    lines.push_back({kTextLeft, y, "Equations on screen:"});
    // The loop keeps the returned vector alive, so its strings can be moved out.
    for (std::string& text : listOnScreen()) {
        y += lineHeight;
        lines.push_back({kTextLeft, y, std::move(text)});
    }
    return lines;
}

int printResultMessage(int code)
{
    switch (code) {
    case kPrintDone:
    case kPrintAppAbort:
    case kPrintUserAbort:
        return 0;
    case kPrintNotStarted:
        return kPrintCannotStartText;
    case kPrintOutOfDisk:
        return kPrintOutOfDiskText;
    case kPrintOutOfMemory:
        return kNoMemoryText;
    case kPrintBitmapIncompatible:
        return kPrintIncompatibleText;
    // kPrintFailed and kPrintCopyFailed have no text of their own and end here.
    default:
        return kPrintUnknownErrorText;
    }
}

}  // namespace curvessa
