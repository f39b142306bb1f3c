/*
 * Keeps the points of interest of the visible graphs up to date and presents them as rings,
 * labels, status text and Printout lines. A refresh builds a key from what the points depend on
 * and searches again only when that key has changed; drawing and the pointer queries then read the
 * stored result and never search themselves. The stored points also include undecided regions,
 * which are listed in the Printout but neither ringed nor offered to the pointer.
 */
#include "plot/point_marks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "expr/equation.h"
#include "expr/variable_values.h"
#include "grid/colour_table.h"
#include "grid/graph_area_clip.h"
#include "grid/grid_view.h"
#include "grid/number_format.h"
#include "grid/plot_surface.h"
#include "platform/graphing_controls.h"
#include "platform/printout.h"
#include "platform/user_interface.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// The ring's radius on a graph area up to this wide; a wider area (a print)
// scales it, so that a printed mark is as large beside the graph as on screen.
constexpr int kMarkRadius = 3;
constexpr int kScreenAreaWidth = 1280;

// What the points depend on: the range, the graphs on screen
// and the letters' values, each number exactly.
std::string marksKey()
{
    // Numbers are written in hexadecimal floating point, so two values that differ only in their
    // last bit still give different keys. The entries are added in queue order, so reordering
    // different visible graphs also causes a new search.
    std::string key;
    char number[40];
    const auto add = [&](double v) {
        std::snprintf(number, sizeof number, "%a,", v);
        key += number;
    };
    add(gridView.left);
    add(gridView.right);
    add(gridView.bottom);
    add(gridView.top);
    add(gridView.paperFlags);
    for (const auto& e : redrawQueue.entries) {
        if (!(e->flags & kOnScreen)) continue;
        key += e->text;
        add(e->color);
        add(e->flags & kTwoBranches);
    }
    // x is the search's own letter, and t has no part in a rectangular graph;
    // both are left with whatever the last plot or evaluation gave them.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        if (letter != 'x' && letter != 't') add(variableValues[letter]);
    return key;
}

// Wraps a plain number as an interval of no width, so that shown can format it like an enclosure.
Interval point(double v) { return Interval::point(v); }

// The enclosure's certain decimals, no more than the Printout reads easily:
// four, or two past the pixel's when the grid is finer.
std::string shown(Interval v, int pixelDigits) { return certainDigits(v, std::max(4, pixelDigits + 2)); }

std::string capitalised(std::string text)
{
    // Only an ASCII small letter is changed; an empty text or any other first byte is returned as
    // it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

void writeToPrintout(const QueuePoints& found)
{
    AddPrintoutLine("Points of interest for x from " + shown(point(gridView.left), xDigits) + " to " +
                    shown(point(gridView.right), xDigits) + ":");
    int marked = 0;
    for (const QueuePoint& q : found.points) {
        AddPrintoutLine(printoutLine(q));
        // The comparison adds 1 for a marked point and 0 for an undecided region, so the status
        // line counts only what can be ringed.
        marked += q.point.kind != PointKind::Undecided;
    }
    if (found.points.empty()) AddPrintoutLine("None on the graphs on screen.");
    if (!found.complete)
        AddPrintoutLine("The work budget ran out: the regions listed as not searched may hold more points.");
    char status[120];
    std::snprintf(status, sizeof status, "Points of interest: %d marked%s", marked,
                  found.complete ? "" : "; the work budget ran out (see the Printout)");
    SetStatusText(status, kHintColour);
}

bool anyGraphOnScreen()
{
    return std::ranges::any_of(redrawQueue.entries, [](const auto& e) { return (e->flags & kOnScreen) != 0; });
}

// Drawing and the pointer test both take the pixel from here, from the middle of each enclosure,
// so a ring and its sensitive spot agree.
PixelPoint markPixel(const QueuePoint& q) { return worldToPixel(q.point.x.mid(), q.point.y.mid()); }

bool insideArea(PixelPoint p)
{
    return p.x >= gridView.areaLeft && p.x <= gridView.areaRight && p.y >= gridView.areaTop &&
           p.y <= gridView.areaBottom;
}

}  // namespace

void showPointMarks(bool shown)
{
    pointMarks.shown = shown;
    // An empty key never matches a built one, which always holds the range, so turning the marks
    // on always asks for a fresh search.
    pointMarks.foundFor.clear();
    pointMarks.found = {};
    if (shown) refreshPointMarks();
}

bool refreshPointMarks()
{
    if (!pointMarks.shown || printing() || graphingState != kGraphingIdle) return false;
    std::string key = marksKey();
    if (key == pointMarks.foundFor) return false;
    // The key is stored only after the search has returned: if the search throws, the old key
    // stays and the next call tries again.
    pointMarks.found = findQueuePoints(QueueSelection::OnScreen);
    pointMarks.foundFor = std::move(key);
    // A screen between a clearing and the graphs drawn again has nothing to say.
    if (anyGraphOnScreen()) writeToPrintout(pointMarks.found);
    return true;
}

void drawPointMarks()
{
    if (!pointMarks.shown) return;
    PlotSurface& surface = currentSurface();
    const int areaWidth = gridView.areaRight - gridView.areaLeft;
    // The division is of whole numbers: widths up to 2559 keep radius 3, and 2560 gives 6. Below
    // 1280 the quotient is 0 and is raised to 1, so that the ring does not vanish.
    const int radius = kMarkRadius * std::max(1, areaWidth / kScreenAreaWidth);
    surface.saveState();
    ClipToGraphArea();
    surface.setBrush({BrushStyle::Hollow, kBlack});
    for (const QueuePoint& q : pointMarks.found.points) {
        if (q.point.kind == PointKind::Undecided) continue;
        const PixelPoint p = markPixel(q);
        // The centre decides: a point just outside gets no ring even if part of it would reach in,
        // while a ring centred near the edge is cut by the clip.
        if (!insideArea(p)) continue;
        surface.setPen({PenStyle::Solid, 1, tableColour(q.color)});
        // With radius 3 around x = 100 the box runs from 97 to 104; the extra pixel centres the
        // ring when the far edge is left out.
        surface.ellipse({p.x - radius, p.y - radius, p.x + radius + 1, p.y + radius + 1});
    }
    UnclipGraphArea();
    surface.restoreState();
}

const QueuePoint* markNear(int px, int py)
{
    if (!pointMarks.shown) return nullptr;
    const QueuePoint* nearest = nullptr;
    // Starting one past the limit lets a distance of 4 pass and 5 fail. The distance is the larger
    // of the two offsets, so a mark 4 across and 4 down is still near.
    int best = kMarkSnapPixels + 1;
    for (const QueuePoint& q : pointMarks.found.points) {
        if (q.point.kind == PointKind::Undecided) continue;
        const PixelPoint p = markPixel(q);
        const int distance = std::max(std::abs(p.x - px), std::abs(p.y - py));
        if (distance < best) {
            best = distance;
            nearest = &q;
        }
    }
    // The pointer leads into the stored points, so it must not be kept past the next refresh or
    // switch of the marks.
    return nearest;
}

std::string cursorPointText(int px, int py)
{
    const QueuePoint* q = markNear(px, py);
    if (!q) return coordFormat("At point (%X, %Y)", {pixelToWorldX(px), pixelToWorldY(py)});
    return "At point (" + shown(q->point.x, xDigits) + ", " + shown(q->point.y, yDigits) + "): " +
           pointKindName(q->point) + " of " + q->of;
}

std::string markLabel(const QueuePoint& q)
{
    return capitalised(pointKindName(q.point)) + " (" + shown(q.point.x, xDigits) + ", " +
           shown(q.point.y, yDigits) + ")";
}

std::string printoutLine(const QueuePoint& q)
{
    const PointOfInterest& p = q.point;
    const std::string x = shown(p.x, xDigits);
    const std::string y = shown(p.y, yDigits);
    std::string line = capitalised(pointKindName(p));
    switch (p.kind) {
    case PointKind::Root: return line + " of " + q.of + " at x = " + x;
    case PointKind::YIntercept: return line + " of " + q.of + " at y = " + y;
    case PointKind::Minimum:
    case PointKind::Maximum:
    case PointKind::Intersection: return line + " of " + q.of + " at x = " + x + ", y = " + y;
    // Leaves the switch for the line below, which gives both ends of the x enclosure, since an
    // undecided region has no single place to name.
    case PointKind::Undecided: break;
    }
    return line + " (" + undecidedReasonName(p.why) + ") of " + q.of + " for x from " + shown(point(p.x.lo), xDigits) +
           " to " + shown(point(p.x.hi), xDigits);
}

}  // namespace curvessa
