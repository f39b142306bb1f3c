#pragma once
// The "Variables" panel beside the main window: the family parameter a
// (from, to, step), the values of b and c, the preset constants, and
// Update, which rewrites the queued equations that use a, b or c.

#include <QDialog>

#include <array>
#include <functional>

class QLineEdit;

namespace curvessa {

// Where the panel of this size goes (screen coordinates): just left of the
// client area when it fits there, else right of it when that side has more
// room, else at the screen's edge; centred vertically on the client area.
QPoint variablesPanelPlace(const QRect& clientArea, const QSize& panel, int screenWidth);

class VariablesPanel final : public QDialog {
public:
    struct Hooks {
        std::function<void(int n)> graphNewest;  // graphs the n newest equations
        std::function<void()> help;
        std::function<bool()> graphing;  // a graph is being drawn
    };

    VariablesPanel(QWidget& owner, const QWidget& clientArea, Hooks hooks);
    ~VariablesPanel() override;

    // The fields in the order from, to, step, b, c.
    QLineEdit& field(int i) { return *fields_[static_cast<std::size_t>(i)]; }

    void update();
    // Escape closes the panel as its Close does.
    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Hooks hooks_;
    std::array<QLineEdit*, 5> fields_{};
};

}  // namespace curvessa
