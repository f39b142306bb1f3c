/*
 * Keeps track of where drawing goes: one pointer selects the current drawing context, and that
 * context holds a surface pointer, with a do-nothing surface standing in for null. The scoped
 * classes each swap one of these pointers and put the old one back, so they must end in the
 * reverse order of their creation. Two text helpers split a string into lines and replace letters
 * for the symbol face.
 */
#include "grid/plot_surface.h"

#include <algorithm>

namespace curvessa {
namespace {

// Where drawing goes while no real surface is installed: it keeps nothing
// and measures text with the stock font's nominal cell.
class EmptySurface final : public PlotSurface {
public:
    int width() const override { return 0; }
    int height() const override { return 0; }
    void setPixel(int, int, Rgb) override {}
    Rgb pixel(int, int) const override { return kBlack; }
    void rectangle(SurfaceRect) override {}
    void ellipse(SurfaceRect) override {}
    void floodFill(int, int, Rgb) override {}
    void fillColumnRuns(std::span<const ColumnRun>) override {}
    void textOut(int, int, std::string_view) override {}
    // Counts bytes, not characters: "abc" measures 24, and a two-byte UTF-8 character measures 16.
    int textWidth(std::string_view text) override { return static_cast<int>(text.size()) * 8; }
    TextMetrics textMetrics() override { return {12, 8}; }
    void drawText(std::string_view, SurfaceRect, unsigned) override {}
    void invertRect(SurfaceRect) override {}
    void whitenRect(SurfaceRect) override {}

protected:
    void drawLine(SurfacePoint, SurfacePoint) override {}
};

EmptySurface emptySurface;
DrawingContext screenContext;
DrawingContext* currentContext = &screenContext;

}  // namespace

DrawingContext& drawingContext()
{
    return *currentContext;
}

ScopedDrawingContext::ScopedDrawingContext(DrawingContext& context) : previous_(currentContext)
{
    currentContext = &context;
}

ScopedDrawingContext::~ScopedDrawingContext()
{
    currentContext = previous_;
}

PlotSurface& currentSurface()
{
    PlotSurface* surface = currentContext->surface;
    return surface ? *surface : emptySurface;
}

void setCurrentSurface(PlotSurface* surface)
{
    currentContext->surface = surface;
}

ScopedSurface::ScopedSurface(PlotSurface& surface) : previous_(currentContext->surface)
{
    setCurrentSurface(&surface);
}

ScopedSurface::~ScopedSurface()
{
    // Writes to the context current at this moment, so a drawing context scope opened after this
    // object must already have ended.
    setCurrentSurface(previous_);
}

// The views point into text, which must outlive them.
std::vector<std::string_view> textLines(std::string_view text, unsigned flags)
{
    if (flags & kTextSingleLine) return {text};
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further '\n' the end is clamped to the size, start moves past it and the loop
        // ends. So "a\n" gives "a" and an empty line, and an empty text gives one empty line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string shownText(std::string_view text, FontFace face)
{
    if (face != FontFace::Symbol) return std::string(text);
    std::string shown;
    shown.reserve(text.size() + 4);
    for (char c : text) {
        if (c == 'p')
            shown += "\xCF\x80";  // U+03C0, the letter pi
        else
            shown += c;
    }
    return shown;
}

}  // namespace curvessa
