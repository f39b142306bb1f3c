#pragma once
// The status line at the bottom of the main window, and the warning box:
// how the core's SetStatusText and ShowWarning reach the screen.

#include <QLabel>

#include <string>

#include "platform/user_interface.h"

namespace curvessa {

class StatusLine final : public QLabel {
public:
    explicit StatusLine(QWidget* parent);

    // The text in the colour of the colour table's entry, on the window's gray.
    void showText(const std::string& text, int colourIndex);
    int colourIndex() const { return colourIndex_; }
    std::string text() const { return QLabel::text().toStdString(); }
    // The text height of its font.
    int lineHeight() const;

private:
    int colourIndex_ = kHintColour;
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
