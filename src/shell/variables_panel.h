#pragma once
// The "Variables" panel beside the main window: the family parameter a
// (from, to, step), the values of b and c, the preset constants, and
// Update, which rewrites the queued equations that use a, b or c.

#include <QDialog>
#include <QSlider>

#include <array>
#include <functional>
#include <optional>

#include "session/slider_scale.h"

class QLineEdit;

namespace curvessa {

class DialogUnits;

// Where the panel of this size goes (screen coordinates): just left of the
// client area when it fits there, else right of it when that side has more
// room, else at the screen's edge; centred vertically on the client area.
QPoint variablesPanelPlace(const QRect& clientArea, const QSize& panel, int screenWidth);

// A parameter's slider: the arrow keys step it by one position, Page Up
// and Page Down by a page, and letting go of the last key settles it, as
// letting go of the mouse does. The wheel is left to the panel, so that no
// turn of it changes an equation by accident.
class ParameterSlider final : public QSlider {
public:
    explicit ParameterSlider(QWidget* parent);
    // While a key steps it, or the mouse holds it: the value is only tried out.
    bool moving() const { return isSliderDown() || stepping_; }
    std::function<void()> keysReleased;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool stepping_ = false;
};

class VariablesPanel final : public QDialog {
public:
    struct Hooks {
        std::function<void(int n)> graphNewest;  // graphs the n newest equations
        std::function<void()> help;
        std::function<bool()> graphing;  // a graph is being drawn
        // The letter tried out with the value (its field text for the status
        // line) while its slider moves; false when nothing could be drawn.
        std::function<bool(char letter, double value, const std::string& text)> preview;
        // The screen's picture again; `then` runs once nothing is drawn for
        // the preview any more.
        std::function<void(std::function<void()> then)> endPreview;
    };

    VariablesPanel(QWidget& owner, const QWidget& clientArea, Hooks hooks);
    ~VariablesPanel() override;

    // The fields in the order from, to, step, b, c.
    QLineEdit& field(int i) { return *fields_[static_cast<std::size_t>(i)]; }

    // The slider of a (0), b (1) or c (2) and the fields of its range.
    ParameterSlider& slider(int i) { return *rows_[static_cast<std::size_t>(i)].slider; }
    QLineEdit& sliderFrom(int i) { return *rows_[static_cast<std::size_t>(i)].from; }
    QLineEdit& sliderTo(int i) { return *rows_[static_cast<std::size_t>(i)].to; }

    void update();
    // The sliders enabled as their ranges and the graphs on screen allow,
    // each at the place of its field's value.
    void refreshSliders();
    // Escape closes the panel as its Close does.
    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct SliderRow {
        char letter = 0;
        int valueField = 0;  // the field the slider writes (for a also the next, "to")
        ParameterSlider* slider = nullptr;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        std::optional<SliderScale> scale;
    };

    void addSliders(const DialogUnits& u);
    void placeSlider(SliderRow& row);
    void sliderMoved(SliderRow& row, int position);
    void settle();

    Hooks hooks_;
    std::array<QLineEdit*, 5> fields_{};
    std::array<SliderRow, 3> rows_{};
    bool previewing_ = false;
};

}  // namespace curvessa
