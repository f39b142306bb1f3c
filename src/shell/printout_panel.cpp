#include "shell/printout_panel.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "grid/grid_view.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// A list this long takes no more lines; they are dropped as a full list box drops them.
constexpr int kMaxLines = 32767;

}  // namespace

PrintoutPanel::PrintoutPanel(QWidget* parent, const QFont& font)
    : QFrame(parent), caption_(new QLabel(QStringLiteral("Printout"), this)), list_(new QListWidget(this))
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setAutoFillBackground(true);
    QPalette captionColours = caption_->palette();
    captionColours.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    captionColours.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    caption_->setPalette(captionColours);
    list_->setFont(font);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(caption_);
    layout->addWidget(list_);
    setGeometry(0, 0, 0, 0);
}

void PrintoutPanel::addLine(const std::string& text)
{
    if (list_->count() >= kMaxLines) return;
    list_->addItem(QString::fromStdString(text));
    list_->setCurrentRow(list_->count() - 1);
}

void PrintoutPanel::clear() { list_->clear(); }

void PrintoutPanel::place(bool wideScreen)
{
    if (!settings.pointTables) {
        setGeometry(0, 0, 0, 0);
        hide();
        return;
    }
    const bool labels = (settings.labelFlags & kShowLabels) != 0;
    const int x = gridView.areaRight + (labels ? 19 : 4);
    const int y = gridView.areaTop - (labels ? 20 : 2);
    const int width = wideScreen ? 260 : 210;
    const int height = gridView.areaBottom - gridView.areaTop + (labels ? 22 : 4);
    setGeometry(x, y, width, height);
    show();
    raise();
}

std::vector<std::string> PrintoutPanel::lines() const
{
    std::vector<std::string> result;
    for (int i = 0; i < list_->count(); ++i) result.push_back(list_->item(i)->text().toStdString());
    return result;
}

}  // namespace curvessa
