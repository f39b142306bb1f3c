#include "session/graphs_copy.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

#include "grid/colour_table.h"
#include "grid/drawing_context.h"
#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/user_interface.h"
#include "plot/redraw_from_traces.h"
#include "plot/relation_shading.h"
#include "plot/trace.h"
#include "plot/untraced_graphs.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {

std::size_t copyMemoryLimit = std::size_t{1} << 30;

namespace {

struct Margins {
    int left = 0;
    int right = 0;
    int title = 0;
};

// Room for the labels that are drawn: only while they are always drawn,
// and only for the texts that are not empty.
Margins labelMargins()
{
    Margins m;
    if (!(settings.labelFlags & kShowLabels)) return m;
    const int side = graphLabels.labelCharWidth + 7;
    if (!graphLabels.leftLabel.empty()) m.left = side;
    if (!graphLabels.rightLabel.empty()) m.right = side;
    if (!graphLabels.title.empty()) m.title = graphLabels.labelLineHeight + 5;
    return m;
}

SurfaceRect pictureRect(const Margins& m)
{
    return {0, 0, gridView.areaRight - gridView.areaLeft + m.left + m.right + 5,
            gridView.areaBottom - gridView.areaTop + m.title + 5};
}

// The setup a copy is drawn under, held while it lives: a vector picture is
// recorded without labels and clip regions, and colour or black on white
// is the copy's choice, not the screen's.
class CopyDrawingRules {
public:
    explicit CopyDrawingRules(int argument)
        : drawingFlags_(settings.drawingFlags), labelFlags_(settings.labelFlags)
    {
        if (!(argument & kCopyBitmap)) {
            settings.drawingFlags |= kDrawingMetafile;
            settings.labelFlags &= static_cast<std::uint8_t>(~kShowLabels);
        }
        if (argument & kCopyColour)
            settings.drawingFlags &= static_cast<std::uint8_t>(~kMonochrome);
        else
            settings.drawingFlags |= kMonochrome;
    }
    ~CopyDrawingRules()
    {
        settings.drawingFlags = drawingFlags_;
        settings.labelFlags = labelFlags_;
    }
    CopyDrawingRules(const CopyDrawingRules&) = delete;
    CopyDrawingRules& operator=(const CopyDrawingRules&) = delete;

private:
    std::uint8_t drawingFlags_;
    std::uint8_t labelFlags_;
};

// The graphs on screen, moved with the graph area from where they were
// traced; the relations' hatches alternate from the start, as on screen.
void replayGraphsOnScreen(const GridView& screenArea)
{
    shadeRelation(nullptr);
    drawingContext().traceOrigin = {static_cast<std::int16_t>(screenArea.areaLeft - gridView.areaLeft),
                                    static_cast<std::int16_t>(screenArea.areaTop - gridView.areaTop)};
    redrawFromTraces();
    // What is drawn afresh afterwards lands where it is computed.
    drawingContext().traceOrigin = {};
}

// A text block of the size asked for, or nothing after the memory warning.
std::optional<std::string> allocClipText(std::size_t size)
{
    if (!reserveCopyMemory(size)) return std::nullopt;
    std::string text;
    try {
        text.reserve(size);
    } catch (const std::bad_alloc&) {
        ShowNoMemory();
        return std::nullopt;
    }
    return text;
}

// The texts joined by line breaks, none after the last.
template <typename Texts, typename TextOf>
std::optional<std::string> joinedLines(const Texts& texts, TextOf textOf)
{
    std::size_t size = 0;
    for (const auto& item : texts) size += textOf(item).size() + sizeof kClipLineBreak - 1;
    std::optional<std::string> text = allocClipText(size);
    if (!text) return std::nullopt;
    bool first = true;
    for (const auto& item : texts) {
        if (!first) text->append(kClipLineBreak);
        text->append(textOf(item));
        first = false;
    }
    return text;
}

}  // namespace

SurfaceRect graphsCopyRect(int argument)
{
    const CopyDrawingRules rules(argument);
    return pictureRect(labelMargins());
}

void drawGraphsCopy(PlotSurface& surface, int argument)
{
    const CopyDrawingRules rules(argument);
    const GridView screenArea = gridView;
    const Margins m = labelMargins();
    DrawingContext copy;
    copy.surface = &surface;
    ScopedDrawingContext scoped(copy);

    surface.whitenRect(pictureRect(m));
    const int left = m.left + 2;
    const int top = m.title + 2;
    setGraphArea(left, top, left + (screenArea.areaRight - screenArea.areaLeft),
                 top + (screenArea.areaBottom - screenArea.areaTop));
    drawGraphPaper();
    replayGraphsOnScreen(screenArea);
    plotUntracedGraphs();
    if (argument & kCopyFrameAgain) drawFrame(kFrameColour);

    setGraphArea(screenArea.areaLeft, screenArea.areaTop, screenArea.areaRight, screenArea.areaBottom);
}

std::size_t pictureBytes(SurfaceRect picture)
{
    const auto width = static_cast<std::size_t>(std::max(picture.right - picture.left, 0));
    const auto height = static_cast<std::size_t>(std::max(picture.bottom - picture.top, 0));
    if (height != 0 && width > std::numeric_limits<std::size_t>::max() / 4 / height)
        return std::numeric_limits<std::size_t>::max();
    return width * height * 4;
}

bool reserveCopyMemory(std::size_t bytes)
{
    if (bytes <= copyMemoryLimit) return true;
    ShowNoMemory();
    return false;
}

std::optional<std::string> printoutText(const std::vector<std::string>& lines)
{
    if (lines.empty()) return std::nullopt;
    return joinedLines(lines, [](const std::string& line) -> const std::string& { return line; });
}

std::optional<std::string> equationsText(int selection)
{
    const auto& entries = redrawQueue.entries;
    if (entries.empty()) return std::nullopt;
    auto textOf = [](const std::unique_ptr<Equation>& e) -> const std::string& { return e->text; };
    if (selection >= 0 && selection < redrawQueue.count()) {
        const std::string& chosen = entries[static_cast<std::size_t>(selection)]->text;
        std::optional<std::string> text = allocClipText(chosen.size());
        if (text) text->append(chosen);
        return text;
    }
    return joinedLines(entries, textOf);
}

}  // namespace curvessa
