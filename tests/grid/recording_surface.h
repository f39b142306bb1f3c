/*
 * Drawing calls append a record to the list for their kind, with whichever of pen, brush, font,
 * colour and clip that record has room for, copied from state() at that moment, so later changes
 * of state leave it alone. Order is kept within a list but not between lists. Flood fills,
 * inverting and whitening leave no record.
 */
#pragma once
// A surface that keeps a list of what was drawn on it, for checks of what
// the paper draws where, without pixels. Text cells are 7 x 14 pixels.

#include <string>
#include <vector>

#include "grid/plot_surface.h"

namespace curvessa {

class RecordingSurface final : public PlotSurface {
public:
    struct Line {
        SurfacePoint from, to;
        Pen pen;
        // Empty when no clip is set. The end points are kept as passed, not cut to this rectangle.
        std::optional<SurfaceRect> clip;
    };
    struct Text {
        int x, y;
        std::string text;
        SurfaceFont font;
        Rgb colour;
    };
    struct Box {
        SurfaceRect rect;
        unsigned flags;
        std::string text;
    };

    int width() const override { return 2000; }
    int height() const override { return 2000; }
    void setPixel(int x, int y, Rgb colour) override { pixels.push_back({{x, y}, colour}); }
    // Does not read back what setPixel recorded: code that looks at the surface finds it white
    // everywhere.
    Rgb pixel(int, int) const override { return kWhite; }
    void rectangle(SurfaceRect r) override { rectangles.push_back({r, state().pen, state().brush}); }
    void ellipse(SurfaceRect r) override { ellipses.push_back(r); }
    void floodFill(int, int, Rgb) override {}
    void fillColumnRuns(std::span<const ColumnRun> runs) override
    {
        // The span only refers to the caller's memory, so the runs are copied to outlive the call.
        fills.push_back({std::vector<ColumnRun>(runs.begin(), runs.end()), state().brush});
    }
    void textOut(int x, int y, std::string_view text) override
    {
        texts.push_back({x, y, std::string(text), state().font, state().textColour});
    }
    // Counts bytes, in either font face: "10^5" is 28 pixels wide.
    int textWidth(std::string_view text) override { return 7 * static_cast<int>(text.size()); }
    TextMetrics textMetrics() override
    {
        return state().font.face == FontFace::Symbol ? TextMetrics{18, 10} : TextMetrics{14, 7};
    }
    void drawText(std::string_view text, SurfaceRect r, unsigned flags) override
    {
        boxes.push_back({r, flags, std::string(text)});
    }
    void invertRect(SurfaceRect) override {}
    void whitenRect(SurfaceRect) override {}

    struct Dot {
        SurfacePoint at;
        Rgb colour;
    };
    struct Frame {
        SurfaceRect rect;
        Pen pen;
        Brush brush;
    };
    struct Fill {
        std::vector<ColumnRun> runs;
        Brush brush;
    };
    std::vector<Line> lines;
    std::vector<Fill> fills;
    std::vector<Dot> pixels;
    std::vector<Frame> rectangles;
    std::vector<SurfaceRect> ellipses;
    std::vector<Text> texts;
    std::vector<Box> boxes;

    // In the order drawn, from textOut only; what drawText wrote is in boxes.
    std::vector<std::string> textsOnly() const
    {
        std::vector<std::string> all;
        for (const Text& t : texts) all.push_back(t.text);
        return all;
    }

protected:
    void drawLine(SurfacePoint a, SurfacePoint b) override { lines.push_back({a, b, state().pen, state().clip}); }
};

}  // namespace curvessa
