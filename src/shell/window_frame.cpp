/*
 * Builds the client area's parts, places them for the window's size and paints what lies behind
 * them. The bar, the status line and the Printout are children of the graph widget, which is the
 * window's central widget. Placing works on the widgets, while painting goes to the current
 * surface, which must therefore be the wanted one before paintClientArea is called. The status
 * line's place and its painted frame are worked out separately from the same line height and have
 * to agree.
 */
#include "shell/window_frame.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>

#include "grid/colour_table.h"
#include "grid/graph_paper.h"
#include "grid/labels.h"
#include "plot/redraw_from_traces.h"
#include "shell/control_bar.h"
#include "shell/graph_window.h"
#include "shell/printout_panel.h"
#include "shell/status_line.h"

namespace curvessa {
namespace {

constexpr Rgb kGrayPenColour{128, 128, 128};
// The least height of the graph area in a window made as small as it goes.
constexpr int kMinimumAreaHeight = 80;

// Exactly 1000 pixels, or no screen at all, counts as narrow. The constructor asks once, so the
// fonts keep their size for the life of the frame.
bool screenIsWide()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().width() > 1000;
}

QFont equationFont(bool wide)
{
    QFont font(wide ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("Courier"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(wide ? 18 : 13);
    return font;
}

// Fixed pitch, so that the tab stops line a table's columns up; the panel
// makes it smaller where its columns would not fit.
QFont printoutFont(bool wide)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(wide ? 12 : 9);
    return font;
}

}  // namespace

// Members are initialised in the order of their declaration: wideScreen_ has to come before the
// fonts that use it, and graph_ before the parts that take it as parent.
WindowFrame::WindowFrame(QMainWindow& window, ClientAreaEvents& events)
    : wideScreen_(screenIsWide()),
      graph_(new GraphWindow(&window, events)),
      bar_(new ControlBar(graph_, equationFont(wideScreen_))),
      statusLine_(new StatusLine(graph_)),
      printout_(new PrintoutPanel(graph_, printoutFont(wideScreen_)))
{
    window.setCentralWidget(graph_);
}

GraphAreaMetrics WindowFrame::areaMetrics() const
{
    GraphAreaMetrics m;
    m.clientWidth = graph_->width();
    m.clientHeight = graph_->height();
    m.comboLineHeight = bar_->equationLineHeight();
    m.buttonTextHeight = bar_->buttonHeight() - 8;
    m.statusTextHeight = statusLine_->lineHeight();
    m.labelLineHeight = graphLabels.labelLineHeight;
    m.labelCharWidth = graphLabels.labelCharWidth;
    m.wideScreen = wideScreen_;
    return m;
}

void WindowFrame::layoutArea() const
{
    layoutGraphArea(areaMetrics());
    // The ratio of vertical to horizontal pixel density, 1 for 96 by 96; a density of 0 would
    // divide by zero and also gives 1.
    updateAspect(graph_->logicalDpiX() > 0 ? double(graph_->logicalDpiY()) / graph_->logicalDpiX() : 1.0);
    printout_->place(wideScreen_);
}

QSize WindowFrame::minimumClientSize() const
{
    const int width = bar_->buttonsRight() + 8;
    // With line heights of 20 and 16 and buttons 26 high this is 20 + 26 + 13 + 80 + 16 + 9 = 164.
    const int height = bar_->equationLineHeight() + bar_->buttonHeight() + 13 + kMinimumAreaHeight +
                       statusLine_->lineHeight() + 9;
    return {width, height};
}

void WindowFrame::placeBarAndStatus(int width, int height) const
{
    bar_->place(width);
    const int h = statusLine_->lineHeight();
    // In a height of 600 with h = 16 the line covers rows 581 to 597, just inside the frame that
    // drawStatusFrame puts at 580 and 598. The width is kept at 1 or more for a very narrow
    // window.
    statusLine_->setGeometry(5, height - h - 3, std::max(width - 10, 1), h + 1);
}

void WindowFrame::drawStatusFrame() const
{
    PlotSurface& s = currentSurface();
    const int w = graph_->width();
    const int h = graph_->height();
    const int lineHeight = statusLine_->lineHeight();
    // White below and on the right, gray above and on the left, make the line look sunken. The
    // path goes on from the same corner when the pen changes.
    s.setPen({PenStyle::Solid, 1, kWhite});
    s.moveTo(4, h - 2);
    s.lineTo(w - 3, h - 2);
    s.lineTo(w - 3, h - lineHeight - 4);
    s.setPen({PenStyle::Solid, 1, kGrayPenColour});
    s.lineTo(4, h - lineHeight - 4);
    s.lineTo(4, h - 2);
}

void WindowFrame::paintClientArea() const
{
    PlotSurface& surface = currentSurface();
    // A clip left from earlier drawing would keep part of the background from being filled. The
    // fill covers the whole surface, so the frame, the paper and the graphs must come after it.
    surface.setClip(std::nullopt);
    surface.setPen({PenStyle::None, 1, kBlack});
    surface.setBrush({BrushStyle::Solid, kWindowBackground});
    surface.rectangle({0, 0, surface.width(), surface.height()});
    drawStatusFrame();
    drawGraphPaper();
    redrawFromTraces();
}

}  // namespace curvessa
