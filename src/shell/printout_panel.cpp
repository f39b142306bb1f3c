/*
 * Keeps a list of lines in two forms: the text drawn, with tabs spread to fixed stops, and the
 * text as it came in, held in the item's data. addLine() stores both, and lines() reads back only
 * the second. place() works out the panel's rectangle from the grid view and the settings, and
 * fits the font after that, because the fit is measured against the panel's current width.
 */
#include "shell/printout_panel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "grid/grid_view.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// A list this long takes no more lines; they are dropped as a full list box drops them.
constexpr int kMaxLines = 32767;

// The smallest font the panel makes to fit its columns: smaller is unreadable.
constexpr int kSmallestPixelSize = 7;

// The item's role that keeps the line as it was added.
constexpr int kAddedTextRole = Qt::UserRole;

// At least one plus is required, so a plain run of dashes is no rule and is shown as it came.
bool isRule(std::string_view line)
{
    return line.find('+') != std::string_view::npos && line.find_first_not_of("-+") == std::string_view::npos;
}

}  // namespace

std::string lineAsShown(std::string_view line)
{
    std::string shown;
    if (isRule(line)) {
        // Each plus closes a column of eight dashes, and the return adds the last column, which
        // has no plus. "--+--" becomes eight dashes, a plus and eight dashes; the lengths of the
        // original runs do not count.
        for (char c : line)
            if (c == '+') shown += std::string(kTabColumns - 1, '-') + '+';
        return shown + std::string(kTabColumns - 1, '-');
    }
    for (char c : line) {
        if (c != '\t') {
            shown += c;
            continue;
        }
        // The first space comes before the test, so a tab already at a stop still moves on: after
        // 2 characters it adds 7 spaces, after 9 it adds 9.
        do shown += ' ';
        while (shown.size() % kTabColumns != 0);
    }
    return shown;
}

PrintoutPanel::PrintoutPanel(QWidget* parent, const QFont& font)
    : QFrame(parent),
      caption_(new QLabel(QStringLiteral("Printout"), this)),
      list_(new QListWidget(this)),
      font_(font)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    caption_->setAlignment(Qt::AlignCenter);
    // A label leaves its background unpainted by default; without this the highlight colour set
    // below would not show.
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
    // Made without a parent: addItem() hands the item to the list, which deletes it when cleared.
    auto* item = new QListWidgetItem(QString::fromStdString(lineAsShown(text)));
    item->setData(kAddedTextRole, QString::fromStdString(text));
    list_->addItem(item);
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
    // Labels push the panel right and raise its top, but the bottom edge stays put. With areaTop
    // 30 and areaBottom 330, y and height are 10 and 322 with labels, 28 and 304 without; both end
    // at 332.
    const int x = gridView.areaRight + (labels ? 19 : 4);
    const int y = gridView.areaTop - (labels ? 20 : 2);
    const int width = wideScreen ? 260 : 210;
    const int height = gridView.areaBottom - gridView.areaTop + (labels ? 22 : 4);
    setGeometry(x, y, width, height);
    fitFont();
    show();
    raise();
}

std::vector<std::string> PrintoutPanel::lines() const
{
    std::vector<std::string> result;
    for (int i = 0; i < list_->count(); ++i)
        result.push_back(list_->item(i)->data(kAddedTextRole).toString().toStdString());
    return result;
}

int PrintoutPanel::textWidth() const
{
    const QStyle* style = list_->style();
    // The left margin serves for both sides, which holds while the constructor sets all margins
    // alike.
    const int margin = layout() ? layout()->contentsMargins().left() : 0;
    const int frames = 2 * (frameWidth() + margin + list_->frameWidth());
    // Taken off even while no scroll bar is shown, so a font fitted to a short list still fits
    // once the list overflows.
    const int scrollBar = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_->verticalScrollBar());
    const int itemMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1);
    return width() - frames - scrollBar - itemMargins;
}

// The largest size up to the given one at which a table's columns fit.
void PrintoutPanel::fitFont()
{
    // Starts from the full-size font, not the list's present one, so that a panel made wider gets
    // its larger text back.
    QFont font = font_;
    const QString widestRow(kTabColumns * kTableColumns, QLatin1Char('0'));
    const int available = textWidth();
    // This is -1 for a font sized in points; the loop then does not run and the font stays as
    // given.
    int size = font_.pixelSize();
    while (size > kSmallestPixelSize && QFontMetrics(font).horizontalAdvance(widestRow) > available)
        font.setPixelSize(--size);
    if (list_->font() != font) list_->setFont(font);
}

}  // namespace curvessa
