/*
 * Paints an SVG picture with QPainter in one pass over the XML: basic shapes, paths of straight
 * lines, text, clip groups and pattern fills. Clip paths and patterns are stored by id when they
 * are met and looked up when an element names them, so a definition has to come before its use. A
 * pattern is first drawn into a small cell; if that cell consists of whole straight lines, a fill
 * strokes those lines, otherwise it repeats the cell's pixel squares. Painter state is saved and
 * restored around groups, shapes and texts. An XML error ends the pass, and what was painted
 * before it stays.
 */
#include "surface/svg_painting.h"

#include <QImage>
#include <QPainterPath>
#include <QXmlStreamReader>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace curvessa {
namespace {

// The largest pattern cell, in pixels a side; the vector surface's are 8.
constexpr int kLargestCell = 64;

// One line of a hatch: its direction and a pixel of the cell it runs through.
struct HatchLine {
    enum Direction { Across, Down, Falling, Rising } direction;  // Falling: down to the right
    // Any pixel of the line will do, since the direction fixes the rest: a Falling line through
    // (2, 5) holds the pixels with x - y = -3, repeated every cell width.
    int x = 0;
    int y = 0;
};

// A null cell marks a pattern of unusable size, which paints nothing. Lines that are present but
// empty belong to a cell without any covered pixel.
struct Pattern {
    QImage cell;  // its pixels, transparent where it leaves the shape's ground
    QColor colour;
    QPoint origin;
    std::optional<std::vector<HatchLine>> lines;  // the cell as whole lines, when it is that
};

bool covers(const QImage& cell, int x, int y)
{
    // The remainder keeps the sign of x in C++, so n is added before taking it again: with n = 8,
    // x = -1 gives -1, then 7. The width serves both axes, so the cell must be square.
    const int n = cell.width();
    return qAlpha(cell.pixel(((x % n) + n) % n, ((y % n) + n) % n)) != 0;
}

// The lines of a square cell repeated, across, down and along both
// diagonals, that together cover exactly its pixels; nothing when its
// pixels are not such lines.
std::optional<std::vector<HatchLine>> hatchLines(const QImage& cell)
{
    // A diagonal comes back to its starting pixel after n steps only when the cell is square.
    if (cell.isNull() || cell.width() != cell.height()) return std::nullopt;
    const int n = cell.width();
    constexpr std::pair<HatchLine::Direction, QPoint> kSteps[] = {
        {HatchLine::Across, {1, 0}}, {HatchLine::Down, {0, 1}}, {HatchLine::Falling, {1, 1}}, {HatchLine::Rising, {1, -1}}};
    std::vector<HatchLine> lines;
    std::vector<bool> drawn(static_cast<std::size_t>(n) * n, false);
    // The directions are tried in turn, and a pixel already on a found line starts no other. For a
    // cross of row 0 and column 0, Across takes the row; Down then skips (0, 0) and finds the
    // column from (0, 1). A fully covered cell becomes n Across lines.
    for (const auto& [direction, step] : kSteps)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                if (drawn[static_cast<std::size_t>(y) * n + x] || !covers(cell, x, y)) continue;
                bool whole = true;
                // The steps wrap round the cell's edges and visit each pixel of the line once, so
                // a single gap rules the line out.
                for (int k = 1; k < n && whole; ++k) whole = covers(cell, x + k * step.x(), y + k * step.y());
                if (!whole) continue;
                lines.push_back({direction, x, y});
                for (int k = 0; k < n; ++k) {
                    const int px = ((x + k * step.x()) % n + n) % n;
                    const int py = ((y + k * step.y()) % n + n) % n;
                    drawn[static_cast<std::size_t>(py) * n + px] = true;
                }
            }
    // A covered pixel that belongs to no whole line, such as a lone dot, would be lost when
    // stroking lines, so the whole cell is left to the pixel squares.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (covers(cell, x, y) && !drawn[static_cast<std::size_t>(y) * n + x]) return std::nullopt;
    return lines;
}

// The covered pixels of the cell as squares.
QPainterPath cellSquares(const QImage& cell)
{
    QPainterPath squares;
    squares.setFillRule(Qt::WindingFill);
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (qAlpha(cell.pixel(x, y)) != 0) squares.addRect(x, y, 1, 1);
    return squares;
}

// The numbers and command letters of a path's "d", in order.
class PathTokens {
public:
    explicit PathTokens(QStringView text) : text_(text) {}

    // The next command letter, or 0 when the next token is a number or
    // there is nothing left.
    QChar command()
    {
        skipSeparators();
        // When a number comes next the position stays put, which lets parsePath apply the previous
        // command to it.
        if (at_ < text_.size() && text_[at_].isLetter()) return text_[at_++];
        return QChar();
    }
    bool atNumber()
    {
        skipSeparators();
        return at_ < text_.size() && !text_[at_].isLetter();
    }
    std::optional<double> number()
    {
        skipSeparators();
        qsizetype end = at_;
        // A sign counts only at the front or right after an exponent letter, so the packed form
        // "10-5" reads as 10 and then -5.
        if (end < text_.size() && (text_[end] == u'-' || text_[end] == u'+')) ++end;
        while (end < text_.size() && (text_[end].isDigit() || text_[end] == u'.')) ++end;
        if (end < text_.size() && (text_[end] == u'e' || text_[end] == u'E')) {
            ++end;
            if (end < text_.size() && (text_[end] == u'-' || text_[end] == u'+')) ++end;
            while (end < text_.size() && text_[end].isDigit()) ++end;
        }
        bool ok = false;
        const double value = text_.mid(at_, end - at_).toDouble(&ok);
        // At a stray character such as '#' nothing is consumed and the conversion fails. Callers
        // must stop on an empty result, as parsePath does; trying again would meet the same
        // character for ever.
        at_ = end;
        if (!ok || !std::isfinite(value)) return std::nullopt;
        return value;
    }
    bool done()
    {
        skipSeparators();
        return at_ >= text_.size();
    }

private:
    void skipSeparators()
    {
        while (at_ < text_.size() && (text_[at_].isSpace() || text_[at_] == u',')) ++at_;
    }
    QStringView text_;
    qsizetype at_ = 0;
};

// The path of "d"; as much as was read when it breaks off.
QPainterPath parsePath(QStringView d)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    PathTokens tokens(d);
    QPointF current;
    QPointF start;
    QChar command;
    while (!tokens.done()) {
        // Numbers without a letter repeat the last command, so "h3 4" draws two lines. At the
        // start and after Z there is no command to repeat and a letter is required.
        if (const QChar next = tokens.command(); !next.isNull())
            command = next;
        else if (command.isNull())
            break;
        const bool relative = command.isLower();
        // Lower-case commands count from the current point, upper-case ones from the origin. From
        // (5, 1), "h-3" sets x to 5 - 3 = 2 and leaves y alone.
        const QPointF base = relative ? current : QPointF();
        switch (command.toUpper().unicode()) {
        case u'M':
        case u'L': {
            const std::optional<double> x = tokens.number();
            const std::optional<double> y = tokens.number();
            if (!x || !y) return path;
            current = base + QPointF(*x, *y);
            if (command.toUpper() == u'M') {
                path.moveTo(current);
                start = current;
                // Pairs after a move are lines.
                command = relative ? QChar(u'l') : QChar(u'L');
            } else {
                path.lineTo(current);
            }
            break;
        }
        case u'H': {
            const std::optional<double> x = tokens.number();
            if (!x) return path;
            current.setX(base.x() + *x);
            path.lineTo(current);
            break;
        }
        case u'V': {
            const std::optional<double> y = tokens.number();
            if (!y) return path;
            current.setY(base.y() + *y);
            path.lineTo(current);
            break;
        }
        case u'Z':
            path.closeSubpath();
            // Closing returns to the start of the subpath, and a relative move that follows counts
            // from there: after "M2 1h3v2h-3z", "m1 0" goes to (3, 1).
            current = start;
            // A number after Z starts no command of its own.
            if (tokens.atNumber()) return path;
            command = QChar();
            break;
        // Other commands, curves and arcs among them, end the path with what has been read so far.
        default:
            return path;
        }
    }
    return path;
}

QStringView attribute(const QXmlStreamAttributes& a, const char* name)
{
    return a.value(QLatin1String(name));
}

// A missing attribute reads as empty text, which fails to convert and gives the fallback; so do a
// number with a unit such as "3px" and an infinite value.
double numberAttribute(const QXmlStreamAttributes& a, const char* name, double fallback = 0.0)
{
    bool ok = false;
    const double value = attribute(a, name).toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

// "url(#id)" -> "id"; empty for anything else.
QString urlId(QStringView value)
{
    if (!value.startsWith(u"url(#") || !value.endsWith(u')')) return {};
    // "url(#clip1)" has 11 characters: five are skipped in front and the closing bracket is left
    // off, so 11 - 6 = 5 characters remain, "clip1".
    return value.mid(5, value.size() - 6).toString();
}

// The geometry of a shape element; nothing for an element that is no shape.
std::optional<QPainterPath> shapeOf(QStringView name, const QXmlStreamAttributes& a)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (name == u"rect") {
        path.addRect(QRectF(numberAttribute(a, "x"), numberAttribute(a, "y"), numberAttribute(a, "width"),
                            numberAttribute(a, "height")));
    } else if (name == u"circle" || name == u"ellipse") {
        const double r = numberAttribute(a, "r");
        const double rx = name == u"circle" ? r : numberAttribute(a, "rx");
        const double ry = name == u"circle" ? r : numberAttribute(a, "ry");
        path.addEllipse(QPointF(numberAttribute(a, "cx"), numberAttribute(a, "cy")), rx, ry);
    } else if (name == u"path") {
        path = parsePath(attribute(a, "d"));
    } else if (name == u"line") {
        path.moveTo(numberAttribute(a, "x1"), numberAttribute(a, "y1"));
        path.lineTo(numberAttribute(a, "x2"), numberAttribute(a, "y2"));
    } else if (name == u"polyline" || name == u"polygon") {
        // "x,y x,y ...": the same numbers as a path's after its move.
        path = parsePath(QString(QStringLiteral("M") + attribute(a, "points").toString()));
        // A fill closes its outline by itself; the explicit closing gives a stroke its last edge
        // and a proper join at the first point.
        if (name == u"polygon") path.closeSubpath();
    } else {
        // No result, as opposed to an empty path, tells the caller that the element is a container
        // or something else without geometry.
        return std::nullopt;
    }
    return path;
}

// Keeps references only, so the reader and the painter must outlive it.
class SvgPainter {
public:
    SvgPainter(QXmlStreamReader& xml, QPainter& painter) : xml_(xml), painter_(painter) {}

    bool run()
    {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        // For each open element, whether it saved the painter's state.
        std::vector<bool> saved;
        while (!xml_.atEnd()) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (token == QXmlStreamReader::EndElement) {
                if (!saved.empty()) {
                    if (saved.back()) painter_.restore();
                    saved.pop_back();
                }
                continue;
            }
            if (token != QXmlStreamReader::StartElement) continue;
            const QStringView name = xml_.name();
            const QXmlStreamAttributes a = xml_.attributes();
            // This branch and those for patterns, titles and texts read up to and including their
            // own end tag. They must not push onto saved: the extra entry would make later end
            // tags restore the state of the wrong element.
            if (name == u"clipPath") {
                readClipPath(attribute(a, "id").toString());
                continue;
            }
            if (name == u"pattern") {
                readPattern(a);
                continue;
            }
            if (name == u"title") {
                xml_.skipCurrentElement();
                continue;
            }
            if (name == u"text") {
                paintText(a, xml_.readElementText());
                continue;
            }
            if (name == u"g") {
                // Saved before clipping, so that the group's end tag takes the clip away again.
                painter_.save();
                clipTo(a);
                saved.push_back(true);
                continue;
            }
            // Elements that are no shape, such as the root, are entered as well: they only get
            // their entry in saved, and their children come through this same loop.
            if (const std::optional<QPainterPath> shape = shapeOf(name, a)) paintShape(*shape, a);
            saved.push_back(false);
        }
        // After an XML error the open groups never see their end tags. Restoring here hands the
        // painter back with as many restores as saves.
        while (!saved.empty()) {
            if (saved.back()) painter_.restore();
            saved.pop_back();
        }
        return !xml_.hasError();
    }

private:
    void clipTo(const QXmlStreamAttributes& a)
    {
        const QString id = urlId(attribute(a, "clip-path"));
        // Without a reference the clip stays as it is. With one it is intersected with the clip in
        // force, so a shape's own clip can only narrow that of its group.
        if (id.isEmpty()) return;
        const auto clip = clips_.find(id);
        // A clip path never defined leaves nothing to see.
        painter_.setClipPath(clip != clips_.end() ? clip->second : QPainterPath(), Qt::IntersectClip);
    }

    // The union of the clip path's shapes.
    void readClipPath(const QString& id)
    {
        QPainterPath clip;
        clip.setFillRule(Qt::WindingFill);
        // readNextStartElement() gives false once it has consumed the clip path's own end tag.
        // Skipping each child to its end keeps the loop at this one level.
        while (xml_.readNextStartElement()) {
            if (const std::optional<QPainterPath> shape = shapeOf(xml_.name(), xml_.attributes()))
                clip.addPath(*shape);
            xml_.skipCurrentElement();
        }
        clips_[id] = clip;
    }

    // A pattern of one cell in user space, filled with one colour.
    void readPattern(const QXmlStreamAttributes& a)
    {
        const QString id = attribute(a, "id").toString();
        Pattern pattern;
        pattern.origin = QPoint(static_cast<int>(numberAttribute(a, "x")), static_cast<int>(numberAttribute(a, "y")));
        const QSize size(static_cast<int>(numberAttribute(a, "width")), static_cast<int>(numberAttribute(a, "height")));
        // The limit bounds both the image and the work of hatchLines, which walks the cell pixel
        // by pixel. With any other size the cell stays null.
        if (size.width() > 0 && size.height() > 0 && size.width() <= kLargestCell && size.height() <= kLargestCell) {
            pattern.cell = QImage(size, QImage::Format_ARGB32);
            pattern.cell.fill(Qt::transparent);
        }
        while (xml_.readNextStartElement()) {
            const QXmlStreamAttributes part = xml_.attributes();
            if (const std::optional<QPainterPath> shape = shapeOf(xml_.name(), part); shape && !pattern.cell.isNull()) {
                // One colour is kept for the whole pattern, that of the last shape read; from the
                // cell, later steps use only which pixels are covered.
                pattern.colour = QColor(attribute(part, "fill").toString());
                QPainter cell(&pattern.cell);
                cell.fillPath(*shape, pattern.colour);
            }
            xml_.skipCurrentElement();
        }
        // Worked out once per definition, so that each fill merely chooses between stroking lines
        // and repeating squares.
        pattern.lines = hatchLines(pattern.cell);
        patterns_[id] = std::move(pattern);
    }

    void paintShape(const QPainterPath& shape, const QXmlStreamAttributes& a)
    {
        painter_.save();
        clipTo(a);
        // SVG fills a shape in black when it has no fill attribute but strokes nothing without a
        // stroke attribute, hence the different defaults. The fill goes first so that the stroke
        // lies on top of it.
        const QStringView fill = a.hasAttribute(QLatin1String("fill")) ? attribute(a, "fill") : QStringView(u"#000000");
        if (const QString pattern = urlId(fill); !pattern.isEmpty())
            fillWithPattern(shape, pattern);
        else if (fill != u"none")
            painter_.fillPath(shape, QColor(fill.toString()));
        const QStringView stroke = attribute(a, "stroke");
        if (!stroke.isEmpty() && stroke != u"none") strokeShape(shape, QColor(stroke.toString()), a);
        painter_.restore();
    }

    void strokeShape(const QPainterPath& shape, const QColor& colour, const QXmlStreamAttributes& a)
    {
        QPen pen(colour);
        pen.setWidthF(numberAttribute(a, "stroke-width", 1.0));
        // Flat caps and mitre joins are SVG's defaults; a QPen left alone would use square caps
        // and bevel joins.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(attribute(a, "stroke-linejoin") == u"round" ? Qt::RoundJoin : Qt::MiterJoin);
        pen.setMiterLimit(4.0);
        if (const QStringView dashes = attribute(a, "stroke-dasharray"); !dashes.isEmpty()) {
            // Qt counts dashes in pen widths, SVG in user units.
            QList<qreal> pattern;
            for (const QStringView part : dashes.split(u' ', Qt::SkipEmptyParts))
                pattern.push_back(part.toDouble() / pen.widthF());
            // With a pen width of 2, "4 2" becomes 2 and 1. Qt expects dashes and gaps in pairs,
            // so an odd list is doubled, as SVG defines it: at width 1, "3" becomes 3 and 3.
            if (pattern.size() % 2 == 1) pattern += pattern;
            if (!pattern.isEmpty()) pen.setDashPattern(pattern);
        }
        painter_.strokePath(shape, pen);
    }

    // The shape filled with the pattern's cell repeated from the cell's
    // place: as the lines the cell is made of when it is a hatch, each
    // through the centres of its pixels, otherwise as the cell's pixel
    // squares again and again.
    void fillWithPattern(const QPainterPath& shape, const QString& id)
    {
        const auto found = patterns_.find(id);
        if (found == patterns_.end() || found->second.cell.isNull()) return;
        const Pattern& pattern = found->second;
        // Limiting the area to what both the shape and the clip can show keeps the number of
        // repeated lines or cells down on a large shape.
        QRectF seen = shape.boundingRect();
        if (painter_.hasClipping()) seen &= painter_.clipBoundingRect();
        if (seen.isEmpty()) return;
        // Whole pixels, one more all round, so that no line ends inside.
        const QRect area = seen.toAlignedRect().adjusted(-1, -1, 1, 1);
        painter_.save();
        // Lines and cells are laid over the whole area and run past the outline; this clip cuts
        // them to the shape.
        painter_.setClipPath(shape, Qt::IntersectClip);
        if (pattern.lines)
            strokeHatch(pattern, *pattern.lines, area);
        else
            fillCells(pattern, area);
        painter_.restore();
    }

    void strokeHatch(const Pattern& pattern, const std::vector<HatchLine>& lines, QRect area)
    {
        QPen pen(pattern.colour, 1.0, Qt::SolidLine, Qt::FlatCap);
        painter_.setPen(pen);
        const int n = pattern.cell.width();
        // QRect's right() and bottom() are the last pixels inside, so one is added to get
        // exclusive edges.
        const int left = area.left(), right = area.right() + 1, top = area.top(), bottom = area.bottom() + 1;
        // The first value at or above from that is congruent to value modulo n.
        const auto firstFrom = [n](int from, int value) { return from + (((value - from) % n) + n) % n; };
        QPainterPath path;
        for (const HatchLine& line : lines) {
            const int x = line.x + pattern.origin.x();
            const int y = line.y + pattern.origin.y();
            switch (line.direction) {
            case HatchLine::Across:  // the rows y + k n
                // With n = 8, top = 10 and y = 3, the remainder of -7 is lifted to 1 and the first
                // row is 11, which is 3 modulo 8 like the line itself.
                for (int row = firstFrom(top, y); row < bottom; row += n) {
                    // The half puts the one-pixel pen on the centre of the row, so that it covers
                    // exactly that row.
                    path.moveTo(left, row + 0.5);
                    path.lineTo(right, row + 0.5);
                }
                break;
            case HatchLine::Down:  // the columns x + k n
                for (int column = firstFrom(left, x); column < right; column += n) {
                    path.moveTo(column + 0.5, top);
                    path.lineTo(column + 0.5, bottom);
                }
                break;
            case HatchLine::Falling:  // the pixels with column - row = x - y + k n
                // Within the area column - row lies between left - bottom and right - top, so
                // these limits reach every diagonal that touches it. On diagonal v, column left
                // meets row left - v: with left = 0 and v = -3 the line starts at (0.5, 3.5).
                for (int v = firstFrom(left - bottom, x - y); v <= right - top; v += n) {
                    path.moveTo(left + 0.5, left - v + 0.5);
                    path.lineTo(right + 0.5, right - v + 0.5);
                }
                break;
            case HatchLine::Rising:  // the pixels with column + row = x + y + k n
                // Here column + row is constant, between left + top and right + bottom, so the row
                // is v - column and shrinks towards the right.
                for (int v = firstFrom(left + top, x + y); v <= right + bottom; v += n) {
                    path.moveTo(left + 0.5, v - left + 0.5);
                    path.lineTo(right + 0.5, v - right + 0.5);
                }
                break;
            }
        }
        painter_.strokePath(path, pen);
    }

    void fillCells(const Pattern& pattern, QRect area)
    {
        const QPainterPath squares = cellSquares(pattern.cell);
        const int w = pattern.cell.width();
        const int h = pattern.cell.height();
        // The start of the cell at or before the area's edge. With w = 8, origin 0 and left = -3,
        // floor(-0.375) = -1 gives -8; integer division would round to 0 and leave the columns
        // below 0 unpainted.
        const int x0 = pattern.origin.x() + static_cast<int>(std::floor((area.left() - pattern.origin.x()) / double(w))) * w;
        const int y0 = pattern.origin.y() + static_cast<int>(std::floor((area.top() - pattern.origin.y()) / double(h))) * h;
        QPainterPath cells;
        cells.setFillRule(Qt::WindingFill);
        for (int y = y0; y <= area.bottom(); y += h)
            for (int x = x0; x <= area.right(); x += w) cells.addPath(squares.translated(x, y));
        painter_.fillPath(cells, pattern.colour);
    }

    void paintText(const QXmlStreamAttributes& a, const QString& text)
    {
        const QStringList families = attribute(a, "font-family").toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        QFont font(families.isEmpty() ? QString() : families.front().trimmed());
        // Only the first family is asked for by name. A list of several that ends in "monospace"
        // sets the hint that steers Qt's substitute when that family is missing.
        const bool fixed = families.size() > 1 && families.back().trimmed() == u"monospace";
        font.setStyleHint(fixed ? QFont::Monospace : QFont::SansSerif);
        // Qt takes only whole pixel sizes above zero, so the size is rounded and kept at 1 or
        // more.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(numberAttribute(a, "font-size", 12.0)))));
        font.setKerning(false);
        painter_.save();
        painter_.setFont(font);
        painter_.setPen(QColor(a.hasAttribute(QLatin1String("fill")) ? attribute(a, "fill").toString() : QStringLiteral("#000000")));
        // Both SVG and this form of drawText place y on the baseline, so the coordinates need no
        // adjustment.
        painter_.drawText(QPointF(numberAttribute(a, "x"), numberAttribute(a, "y")), text);
        painter_.restore();
    }

    QXmlStreamReader& xml_;
    QPainter& painter_;
    std::map<QString, QPainterPath> clips_;
    std::map<QString, Pattern> patterns_;
};

}  // namespace

// Only an XML error gives false; elements that are not understood are passed over without counting
// as a failure.
bool paintSvgPicture(const QByteArray& svg, QPainter& painter)
{
    QXmlStreamReader xml(svg);
    return SvgPainter(xml, painter).run();
}

}  // namespace curvessa
