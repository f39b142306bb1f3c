/*
 * Merges pixel runs into compact path data and writes the frame of an SVG document, into which
 * callers add their shapes through xml(). Both run functions share one merging step, the column
 * version by swapping the axes before and after it. The constructor leaves the root element open;
 * from then on clip groups, clip paths and hatch patterns go into the stream at the moment of the
 * call, numbered by one shared counter. finish() closes what is still open and has to come last.
 */
#include "surface/svg_document.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "surface/pixel_shapes.h"

namespace curvessa {
namespace {

struct Box {
    int x0, x1, top, bottom;
};

// The runs merged downwards: a run that repeats the one right above it
// makes that rectangle one row taller.
std::vector<Box> runBoxes(const std::vector<PixelRun>& runs)
{
    std::vector<Box> boxes;
    // The keys are exact [x0, x1) pairs. The values are indexes into boxes, not pointers, because
    // push_back may move the boxes.
    std::map<std::pair<int, int>, std::size_t> open;  // runs of the row above
    std::map<std::pair<int, int>, std::size_t> current;
    int row = 0;
    for (const PixelRun& run : runs) {
        if (current.empty() || run.y != row) {
            // A new row begins, so the row just collected becomes the one to compare with. A
            // moved-from map has no specified content, hence the clear() after it.
            open = std::move(current);
            current.clear();
            row = run.y;
        }
        const std::pair<int, int> key{run.x0, run.x1};
        const auto above = open.find(key);
        // The row in open is the last one that had runs, not always the adjacent one. The same run
        // on rows 3 and 5 finds a box whose bottom is 4, so row 5 starts a new box and row 4 stays
        // uncovered.
        if (above != open.end() && boxes[above->second].bottom == run.y) {
            boxes[above->second].bottom = run.y + 1;
            current[key] = above->second;
        } else {
            current[key] = boxes.size();
            boxes.push_back({run.x0, run.x1, run.y, run.y + 1});
        }
    }
    return boxes;
}

}  // namespace

// Runs [2, 5) on rows 1 and 2 become one box and give "M2 1h3v2h-3z", where z draws the left edge.
// No runs give an empty string.
QString runsPath(const std::vector<PixelRun>& runs)
{
    QString path;
    for (const Box& b : runBoxes(runs)) {
        if (!path.isEmpty()) path += QLatin1Char(' ');
        path += QStringLiteral("M%1 %2h%3v%4h%5z")
                    .arg(b.x0)
                    .arg(b.top)
                    .arg(b.x1 - b.x0)
                    .arg(b.bottom - b.top)
                    .arg(b.x0 - b.x1);
    }
    return path;
}

QString columnRunsPath(const std::vector<ColumnRun>& runs)
{
    // The columns as rows of the picture turned over its diagonal.
    std::vector<PixelRun> turned;
    turned.reserve(runs.size());
    // Columns 4 and 5, each covering rows [2, 9), merge into a box with x0 = 2, x1 = 9, top = 4
    // and bottom = 6. Swapping the axes back below gives "M4 2h2v7h-2z".
    for (const ColumnRun& run : runs) turned.push_back({run.x, run.top, run.bottom});
    QString path;
    for (const Box& b : runBoxes(turned)) {
        if (!path.isEmpty()) path += QLatin1Char(' ');
        path += QStringLiteral("M%1 %2h%3v%4h%5z")
                    .arg(b.top)
                    .arg(b.x0)
                    .arg(b.bottom - b.top)
                    .arg(b.x1 - b.x0)
                    .arg(b.top - b.bottom);
    }
    return path;
}

QString colourName(Rgb colour)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    char name[8] = {'#'};
    const std::uint8_t parts[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i) {
        name[1 + 2 * i] = kDigits[parts[i] >> 4];
        name[2 + 2 * i] = kDigits[parts[i] & 15];
    }
    return QString::fromLatin1(name, 7);
}

QString svgNumber(double value)
{
    if (!std::isfinite(value)) value = 0.0;
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, 4);
    // A value too long for the buffer, such as 1e100 with its 101 digits, is written as 0.
    if (ec != std::errc()) return QStringLiteral("0");
    // Four decimals always carry a point: drop its trailing zeros, then the
    // point itself when nothing is left after it.
    std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    while (text.back() == '0') text.remove_suffix(1);
    // 2.5 arrives as "2.5000" and is cut to "2.5". 100 arrives as "100.0000"; the point stops the
    // loop before the zeros of the whole part, and only then is it dropped.
    if (text.back() == '.') text.remove_suffix(1);
    // A tiny negative value such as -0.00001 rounds to "-0.0000" and is trimmed to "-0".
    if (text == "-0") return QStringLiteral("0");
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The writer appends to document_, so that member has to stay declared ahead of xml_. Attributes
// can only be written before an element's content, which is why the title comes last.
SvgDocument::SvgDocument(int width, int height, const QString& title) : xml_(&document_)
{
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(0);
    xml_.writeStartDocument();
    xml_.writeStartElement(QStringLiteral("svg"));
    xml_.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml_.writeAttribute(QStringLiteral("width"), QString::number(width));
    xml_.writeAttribute(QStringLiteral("height"), QString::number(height));
    xml_.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(width).arg(height));
    // Every edge lies on the pixel grid; smoothing would only blur it.
    xml_.writeAttribute(QStringLiteral("shape-rendering"), QStringLiteral("crispEdges"));
    if (!title.isEmpty()) xml_.writeTextElement(QStringLiteral("title"), title);
}

QString SvgDocument::nextId(const char* prefix)
{
    return QString::fromLatin1(prefix) + QString::number(++idCount_);
}

void SvgDocument::setClip(std::optional<SurfaceRect> clip)
{
    if (finished_ || clip == groupClip_) return;
    if (groupClip_) xml_.writeEndElement();
    groupClip_ = clip;
    if (!clip) return;

    // The previous group is closed by now, so groups never nest and the definition stands outside
    // any clip group, where later groups can refer to it too.
    const RectKey key{clip->left, clip->top, clip->right, clip->bottom};
    auto known = clipIds_.find(key);
    if (known == clipIds_.end()) {
        known = clipIds_.emplace(key, nextId("clip")).first;
        xml_.writeStartElement(QStringLiteral("clipPath"));
        xml_.writeAttribute(QStringLiteral("id"), known->second);
        xml_.writeEmptyElement(QStringLiteral("rect"));
        xml_.writeAttribute(QStringLiteral("x"), QString::number(clip->left));
        xml_.writeAttribute(QStringLiteral("y"), QString::number(clip->top));
        // A rectangle whose edges are crossed gets size 0 and hides everything under it.
        xml_.writeAttribute(QStringLiteral("width"), QString::number(std::max(0, clip->right - clip->left)));
        xml_.writeAttribute(QStringLiteral("height"), QString::number(std::max(0, clip->bottom - clip->top)));
        xml_.writeEndElement();
    }
    xml_.writeStartElement(QStringLiteral("g"));
    xml_.writeAttribute(QStringLiteral("clip-path"), QStringLiteral("url(#%1)").arg(known->second));
}

// On first use the definition is written at the current place in the stream, so get the id before
// starting the element that refers to it. The tile holds only the lines; the gaps between them
// stay transparent.
QString SvgDocument::hatchPattern(BrushStyle style, Rgb colour)
{
    const PatternKey key{static_cast<int>(style), colour.r, colour.g, colour.b};
    auto known = patternIds_.find(key);
    if (known != patternIds_.end()) return known->second;
    known = patternIds_.emplace(key, nextId("hatch")).first;

    // One tile of the hatch, anchored at the picture's origin as the
    // raster's is.
    const QString tile = runsPath(runsWhere(SurfaceRect{0, 0, 8, 8},
                                            [style](int x, int y) { return hatchCovers(style, x, y); }));
    xml_.writeStartElement(QStringLiteral("pattern"));
    xml_.writeAttribute(QStringLiteral("id"), known->second);
    xml_.writeAttribute(QStringLiteral("patternUnits"), QStringLiteral("userSpaceOnUse"));
    xml_.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    xml_.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    xml_.writeAttribute(QStringLiteral("width"), QStringLiteral("8"));
    xml_.writeAttribute(QStringLiteral("height"), QStringLiteral("8"));
    xml_.writeEmptyElement(QStringLiteral("path"));
    xml_.writeAttribute(QStringLiteral("d"), tile);
    xml_.writeAttribute(QStringLiteral("fill"), colourName(colour));
    xml_.writeEndElement();
    return known->second;
}

// Unlike the clip rectangles, paths are not remembered: each call writes a new definition with a
// new id, and it too must come before the element using it.
QString SvgDocument::pathClip(const QString& path)
{
    const QString id = nextId("region");
    xml_.writeStartElement(QStringLiteral("clipPath"));
    xml_.writeAttribute(QStringLiteral("id"), id);
    xml_.writeEmptyElement(QStringLiteral("path"));
    xml_.writeAttribute(QStringLiteral("d"), path);
    xml_.writeEndElement();
    return id;
}

QByteArray SvgDocument::finish()
{
    if (!finished_) {
        // This has to run while finished_ is still false, since setClip() does nothing afterwards.
        // writeEndDocument() then closes the root element.
        setClip(std::nullopt);
        xml_.writeEndDocument();
        finished_ = true;
    }
    return document_;
}

}  // namespace curvessa
