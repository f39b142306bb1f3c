#pragma once
// The "Printout" window: a captioned list to the right of the graph area
// that point tables and listings are added to, visible while point tables
// are on.

#include <QFont>
#include <QFrame>

#include <string>
#include <string_view>
#include <vector>

#include "platform/printout.h"

class QLabel;
class QListWidget;

namespace curvessa {

// The Printout's tab stops, in characters of its fixed-pitch font: a stop
// every kTabColumns characters, and room for kTableColumns columns.
inline constexpr int kTabColumns = 9;
inline constexpr int kTableColumns = 4;  // a polar table's theta, r, x and y

// A line as the Printout shows it: each tab moves on to the next stop, and
// a table's rule ("-----+-----") is drawn again with one stretch of dashes
// a column, so that it lines up with the columns and fits as they do.
std::string lineAsShown(std::string_view line);

class PrintoutPanel final : public QFrame, public PrintoutWindow {
public:
    // font: the fixed-pitch font at its largest size; place() makes it
    // smaller where the panel is too narrow for a table's columns.
    PrintoutPanel(QWidget* parent, const QFont& font);

    // The new line is selected, which scrolls it into view.
    void addLine(const std::string& text) override;
    void clear() override;

    // Beside the graph area while point tables are on, else of no size.
    void place(bool wideScreen);

    // The lines as they were added, tabs and all.
    std::vector<std::string> lines() const;
    QListWidget& list() { return *list_; }
    // The width the list gives the text of a line, the scroll bar shown.
    int textWidth() const;

private:
    void fitFont();

    QLabel* caption_;
    QListWidget* list_;
    QFont font_;
};

}  // namespace curvessa
