#include "shell/status_line.h"

#include <QMessageBox>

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
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    showText(std::string(kProductBanner), kHintColour);
}

void StatusLine::showText(const std::string& text, int colourIndex)
{
    colourIndex_ = colourIndex;
    QPalette p = palette();
    p.setColor(QPalette::Window, qtColour(kWindowBackground));
    p.setColor(QPalette::WindowText, qtColour(tableColour(colourIndex)));
    setPalette(p);
    setText(QString::fromStdString(text));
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

}  // namespace curvessa
