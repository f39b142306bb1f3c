#pragma once
// The writing side of the vector surface: an SVG document built element by
// element with QXmlStreamWriter. Elements are grouped under the clip rectangle
// in force; clip paths and hatch patterns are defined where first needed and
// named by counters, so the same drawing always gives the same bytes.

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "grid/plot_surface.h"

namespace curvessa {

// A horizontal run of pixels [x0, x1) on row y.
struct PixelRun {
    int y = 0;
    int x0 = 0;
    int x1 = 0;
};

// An SVG path covering exactly the runs, which come row by row from the top
// and left to right; runs repeated on the rows below merge into rectangles.
QString runsPath(const std::vector<PixelRun>& runs);

// An SVG path covering exactly the column runs, which come column by column
// from the left and each column's from the top; runs repeated in the
// columns to the right merge into rectangles.
QString columnRunsPath(const std::vector<ColumnRun>& runs);

// The runs of the pixels in bounds for which covered(x, y) holds.
template <typename Covered>
std::vector<PixelRun> runsWhere(SurfaceRect bounds, Covered covered)
{
    std::vector<PixelRun> runs;
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right;) {
            if (!covered(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < bounds.right && covered(x, y)) ++x;
            runs.push_back({y, start, x});
        }
    return runs;
}

// "#rrggbb".
QString colourName(Rgb colour);
// Shortest fixed-point form with at most four decimals, independent of the
// locale: 3, 2.5, 0.3333.
QString svgNumber(double value);

class SvgDocument {
public:
    // An empty title writes no <title> element.
    SvgDocument(int width, int height, const QString& title);

    // Starts the elements that follow under the clip rectangle (none: the
    // whole picture), ending the previous clip group when it differs.
    void setClip(std::optional<SurfaceRect> clip);
    // The id of the pattern that paints the 8x8 hatch in the colour.
    QString hatchPattern(BrushStyle style, Rgb colour);
    // Defines a clip path of the given SVG path and gives its id.
    QString pathClip(const QString& path);

    QXmlStreamWriter& xml() { return xml_; }
    // Closes the document and gives it; later calls give it again.
    QByteArray finish();
    bool finished() const { return finished_; }

private:
    using RectKey = std::tuple<int, int, int, int>;
    using PatternKey = std::tuple<int, std::uint8_t, std::uint8_t, std::uint8_t>;

    QString nextId(const char* prefix);

    QByteArray document_;
    QXmlStreamWriter xml_;
    std::optional<SurfaceRect> groupClip_;
    std::map<RectKey, QString> clipIds_;
    std::map<PatternKey, QString> patternIds_;
    int idCount_ = 0;
    bool finished_ = false;
};

}  // namespace curvessa
