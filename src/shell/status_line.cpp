/*
 * Puts messages on the screen, either in the status line or in a modal warning box. showText
 * settles the text colour, the swatch and the indent together, and paintEvent later draws the
 * swatch from that stored state, so the three must change in one place. ShellUserInterface passes
 * status texts on to the line and runs its boxes over the owner window until they are closed.
 */
#include "shell/status_line.h"

#include <QMessageBox>
#include <QPainter>

#include <algorithm>

#include "grid/colour_contrast.h"
#include "grid/colour_table.h"
#include "plot/graph_dispatcher.h"

namespace curvessa {
namespace {

QColor qtColour(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

// The product banner shows from creation until the first status text.
StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    // Plain text, so that a "<" in a message is shown as it is and not read as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    showText(std::string(kProductBanner), kHintColour);
}

void StatusLine::showText(const std::string& text, int colourIndex)
{
    colourIndex_ = colourIndex;
    const Rgb own = tableColour(colourIndex);
    textColour_ = readableOn(own, kWindowBackground);
    swatch_.reset();
    if (textColour_ != own && !text.empty()) swatch_ = own;
    QPalette p = palette();
    p.setColor(QPalette::Window, qtColour(kWindowBackground));
    p.setColor(QPalette::WindowText, qtColour(textColour_));
    setPalette(p);
    // The text starts after the swatch and a gap of half its width.
    const int side = fontMetrics().height() * 3 / 4;
    // With a font height of 16 the side is 12 and the indent 20: the swatch covers pixels 2 to 13
    // and the rest is gap. Without a swatch, -1 gives back QLabel's own indent.
    setIndent(swatch_ ? side + side / 2 + 2 : -1);
    setText(QString::fromStdString(text));
}

void StatusLine::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!swatch_) return;
    const int side = fontMetrics().height() * 3 / 4;
    QPainter painter(this);
    const QRect square(2, (height() - side) / 2, side, side);
    painter.fillRect(square, qtColour(*swatch_));
    // A dark edge keeps a light swatch apart from the gray.
    painter.setPen(qtColour(textColour_));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is shrunk
    // to stay on the swatch.
    painter.drawRect(square.adjusted(0, 0, -1, -1));
}

int StatusLine::lineHeight() const { return fontMetrics().height(); }

void ShellUserInterface::showStatus(const std::string& text, int colourIndex)
{
    statusLine_.showText(text, colourIndex);
}

int ShellUserInterface::showWarningBox(const std::string& text)
{
    QMessageBox box(QMessageBox::Warning, QString(), QString::fromStdString(text), QMessageBox::Ok, &owner_);
    return box.exec();
}

// The first entries in the box, every entry kept under "Show Details...".
int ShellUserInterface::showWarningList(const WarningList& list)
{
    constexpr std::size_t kShownEntries = 10;
    std::string text = list.heading;
    std::string details;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        if (i < kShownEntries) text += "\n" + list.entries[i];
        details += list.entries[i] + "\n";
    }
    // With 12 entries and more = 3, ten are shown and hidden is 12 + 3 - 10 = 5. The details then
    // list all 12 and count only the 3 that have no text here.
    const std::size_t hidden = list.entries.size() + list.more - std::min(list.entries.size(), kShownEntries);
    if (hidden > 0) text += "\n... and " + std::to_string(hidden) + " more.";
    if (list.more > 0) details += "... and " + std::to_string(list.more) + " more.\n";
    QMessageBox box(QMessageBox::Warning, QString(), QString::fromStdString(text), QMessageBox::Ok, &owner_);
    if (hidden > 0) box.setDetailedText(QString::fromStdString(details));
    return box.exec();
}

}  // namespace curvessa
