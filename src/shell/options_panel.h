#pragma once
// "Options Panel": the drawing and output options in one place, the
// fineness and AutoRedraw count, and the way into the range dialogs.

#include <map>

#include "session/option_entries.h"
#include "shell/dialog_controls.h"

class QCheckBox;
class QLabel;

namespace curvessa {

class OptionsPanel final : public SettingsDialog {
public:
    OptionsPanel(QWidget* parent, const QWidget& clientArea);

    struct Boxes {
        QCheckBox* legends = nullptr;
        QCheckBox* showLabels = nullptr;
        QCheckBox* wideLines = nullptr;
        QCheckBox* dots = nullptr;
        QCheckBox* warnings = nullptr;
        QCheckBox* pointTables = nullptr;
        QCheckBox* autoRedraw = nullptr;
        QCheckBox* hogCpu = nullptr;
    };
    const Boxes& boxes() const { return boxes_; }
    QLineEdit& finenessField() { return fineness_.edit(); }
    QLineEdit& countField() { return *count_; }
    QLabel& rangeText() { return *range_; }
    QLabel& thetaText() { return *theta_; }
    // The buttons by their ids: 1 OK, 2 Cancel, 10 Help, 401 Change Range,
    // 402 Scale Grid, 404 Change Theta, 411 Defaults.
    QPushButton& button(int id) { return *buttons_.at(id); }

    // OK: the options in their order; 1, or the dialog stays when the
    // fineness is refused (with the boxes already applied).
    void confirm();
    // The Defaults button: the boxes and fields only.
    void fillDefaults();

private:
    void fill(const OptionsEntry& entry);
    OptionsEntry entry() const;
    void addBoxes();
    void addButtons();
    void showRanges();

    const QWidget& clientArea_;
    Boxes boxes_;
    NumberField fineness_;
    QLineEdit* count_ = nullptr;
    QLabel* range_ = nullptr;
    QLabel* theta_ = nullptr;
    std::map<int, QPushButton*> buttons_;
};

// The panel over the client area; 1 when its options were stored.
int runOptionsPanel(QWidget& owner, const QWidget& clientArea);

}  // namespace curvessa
