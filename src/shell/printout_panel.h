#pragma once
// The "Printout" window: a captioned list to the right of the graph area
// that point tables and listings are added to, visible while point tables
// are on.

#include <QFrame>

#include <string>
#include <vector>

#include "platform/printout.h"

class QLabel;
class QListWidget;

namespace curvessa {

class PrintoutPanel final : public QFrame, public PrintoutWindow {
public:
    PrintoutPanel(QWidget* parent, const QFont& font);

    // The new line is selected, which scrolls it into view.
    void addLine(const std::string& text) override;
    void clear() override;

    // Beside the graph area while point tables are on, else of no size.
    void place(bool wideScreen);

    std::vector<std::string> lines() const;
    QListWidget& list() { return *list_; }

private:
    QLabel* caption_;
    QListWidget* list_;
};

}  // namespace curvessa
