#pragma once
// The status line at the bottom of the main window, and the warning box:
// how the core's SetStatusText and ShowWarning reach the screen.

#include <QLabel>

#include <optional>
#include <string>

#include "grid/plot_surface.h"

#include "platform/user_interface.h"

namespace curvessa {

class StatusLine final : public QLabel {
public:
    explicit StatusLine(QWidget* parent);

    // The text on the window's gray in the colour of the colour table's
    // entry, made darker where that colour would be hard to read; then a
    // swatch of the entry's own colour stands before the text.
    void showText(const std::string& text, int colourIndex);
    int colourIndex() const { return colourIndex_; }
    std::string text() const { return QLabel::text().toStdString(); }
    // What the text is drawn in, and the swatch's colour (none: no swatch).
    Rgb textColour() const { return textColour_; }
    std::optional<Rgb> swatch() const { return swatch_; }
    // The text height of its font.
    int lineHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int colourIndex_ = kHintColour;
    Rgb textColour_{};
    std::optional<Rgb> swatch_;
};

// The status line and a warning box owned by the main window.
class ShellUserInterface final : public UserInterface {
public:
    ShellUserInterface(StatusLine& statusLine, QWidget& owner) : statusLine_(statusLine), owner_(owner) {}

    void showStatus(const std::string& text, int colourIndex) override;
    int showWarningBox(const std::string& text) override;
    bool gathersWarnings() const override { return true; }
    int showWarningList(const WarningList& list) override;

private:
    StatusLine& statusLine_;
    QWidget& owner_;
};

}  // namespace curvessa
