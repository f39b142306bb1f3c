/*
 * Stores the texts of a graph in graphLabels, draws them on the current surface and finds the
 * annotation under a pixel. Drawing, clearing and the hit test work from the font metrics that
 * measureLabelFont stores, so it has to run first and again when the surface changes. Annotations
 * keep world positions and pass through worldToPixel at each use, so they move with the range,
 * while title and side labels hang on the edges of the graph area.
 */
#include "grid/labels.h"

#include <algorithm>

#include "expr/utf8_cut.h"
#include "grid/colour_table.h"
#include "grid/graph_area_clip.h"
#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/plot_surface.h"

namespace curvessa {

namespace {

// verticalText works in a buffer of this many characters, terminator included.
constexpr std::size_t kWorkBufferSize = 256;

}  // namespace

void resetGraphLabels()
{
    graphLabels = GraphLabels{};
}

void clearLabelTexts()
{
    graphLabels.title.clear();
    graphLabels.leftLabel.clear();
    graphLabels.rightLabel.clear();
    graphLabels.annotations.clear();
}

bool addAnnotation(double x, double y, std::string_view text)
{
    if (graphLabels.annotations.size() >= kMaxAnnotations) return false;
    // The cut is made here as well, so the length limit holds for callers that pass uncut text.
    graphLabels.annotations.push_back({x, y, utf8Cut(text, kMaxAnnotationLength)});
    return true;
}

void deleteAnnotation(int index)
{
    auto& table = graphLabels.annotations;
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return;
    table.erase(table.begin() + index);
}

void measureLabelFont()
{
    PlotSurface& surface = currentSurface();
    SavedDrawingState saved(surface);
    surface.setFont(graphPaper.fixedFont);
    const TextMetrics m = surface.textMetrics();
    // The clamp comes before the narrowing cast: a height of 130 would turn negative in an int8_t,
    // but is stored as 127.
    graphLabels.labelLineHeight = static_cast<std::int8_t>(std::clamp(m.height, 0, 127));
    graphLabels.labelCharWidth = static_cast<std::int8_t>(std::clamp(m.averageCharWidth, 0, 127));
}

std::string verticalText(std::string_view text, int availableHeight)
{
    const int fh = graphLabels.labelLineHeight;
    const std::size_t room = kWorkBufferSize - 1;
    std::string out;
    // Each break added before the column stands for a line above it and,
    // by symmetry, one below: n counts the lines of the centred column.
    // Unmeasured metrics give no leading breaks.
    int n = utf8CharacterCount(text);
    // Example: three characters, a line height of 10 and 80 pixels. 40 and 60 are below 80, so two
    // breaks are added and n goes 3, 5, 7; then 80 is not below 80 and the loop ends.
    while (fh > 0 && fh * (n + 1) < availableHeight && out.size() < room) {
        out += '\n';
        n += 2;
    }
    // Whole characters, never a part of one.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8CharacterLength(text, i);
        // The + 1 is for the line break that follows, so a character and its break go in together
        // or not at all, and the result stays within 255 bytes.
        if (out.size() + length + 1 > room) break;
        out.append(text.substr(i, length));
        out += '\n';
        i += length;
    }
    return out;
}

void drawLabels()
{
    const GridView& g = gridView;
    const int fh = graphLabels.labelLineHeight;
    const int cw = graphLabels.labelCharWidth;
    PlotSurface& surface = currentSurface();
    {
        // The inner block ends the life of saved before the last setBackgroundMode, so restoring
        // the old state cannot undo the opaque mode set there.
        SavedDrawingState saved(surface);
        surface.setFont(graphPaper.fixedFont);
        surface.setTextColour(kBlack);
        surface.setBackgroundMode(BackgroundMode::Transparent);
        const int height = g.areaBottom - g.areaTop;
        if (!graphLabels.leftLabel.empty())
            surface.drawText(verticalText(graphLabels.leftLabel, height),
                             {g.areaLeft - cw - 9, g.areaTop, g.areaLeft - 5, g.areaBottom}, kTextCentre);
        if (!graphLabels.rightLabel.empty())
            surface.drawText(verticalText(graphLabels.rightLabel, height),
                             {g.areaRight + 4, g.areaTop, g.areaRight + cw + 9, g.areaBottom}, kTextCentre);
        if (!graphLabels.title.empty())
            surface.drawText(graphLabels.title,
                             {g.areaLeft - 2, g.areaTop - fh - 7, g.areaRight + 3, g.areaTop - 3},
                             kTextSingleLine | kTextVCentre | kTextCentre);
    }
    surface.setBackgroundMode(BackgroundMode::Opaque);
}

void clearLabelMargins()
{
    const GridView& g = gridView;
    const int fh = graphLabels.labelLineHeight;
    const int cw = graphLabels.labelCharWidth;
    PlotSurface& surface = currentSurface();
    SavedDrawingState saved(surface);
    surface.setPen({PenStyle::None, 1, kWindowBackground});
    surface.setBrush({BrushStyle::Solid, kWindowBackground});
    // These offsets repeat the outer edges of the text boxes in drawLabels (areaLeft - cw - 9,
    // areaRight + cw + 9, areaTop - fh - 7). Change both together, or remains of old labels stay
    // on the window. The side strips start at the title's height and so cover the upper corners
    // too.
    surface.rectangle({g.areaLeft - cw - 9, g.areaTop - fh - 7, g.areaLeft - 2, g.areaBottom});
    surface.rectangle({g.areaRight + 2, g.areaTop - fh - 7, g.areaRight + cw + 9, g.areaBottom});
    surface.rectangle({g.areaLeft - 2, g.areaTop - fh - 7, g.areaRight + 3, g.areaTop - 2});
}

void drawAnnotations()
{
    PlotSurface& surface = currentSurface();
    {
        SavedDrawingState saved(surface);
        const PaperColours colours = paperColours();
        surface.setFont(graphPaper.fixedFont);
        surface.setTextColour(colours.ink);
        surface.setBackgroundColour(colours.inkBackground);
        // Clipping keeps a text that runs past the edge of the graph area out of the margins.
        ClipToGraphArea();
        for (const Annotation& a : graphLabels.annotations) {
            const PixelPoint p = worldToPixel(a.x, a.y);
            surface.textOut(p.x, p.y, a.text);
        }
        UnclipGraphArea();
    }
    surface.setBackgroundMode(BackgroundMode::Opaque);
}

int annotationAt(int px, int py)
{
    const int fh = graphLabels.labelLineHeight;
    const int cw = graphLabels.labelCharWidth;
    const auto& table = graphLabels.annotations;
    // Runs backwards because drawAnnotations paints later entries over earlier ones: where two
    // overlap, the one on top is found.
    for (int i = static_cast<int>(table.size()) - 1; i >= 0; --i) {
        const Annotation& a = table[static_cast<std::size_t>(i)];
        const PixelPoint p = worldToPixel(a.x, a.y);
        const int len = utf8CharacterCount(a.text);
        // The borders count as inside. With a character width of 8, five characters placed at x =
        // 100 are hit from 100 to 140.
        if (p.x <= px && px <= p.x + cw * len && p.y <= py && py <= p.y + fh) return i;
    }
    return -1;
}

}  // namespace curvessa
