#pragma once
// "Scale Graph": a factor to zoom the grid in or out by.

#include "shell/dialog_controls.h"

class QRadioButton;

namespace curvessa {

class ScaleDialog final : public SettingsDialog {
public:
    explicit ScaleDialog(QWidget* parent);

    QLineEdit& factorField() { return *factor_; }
    QRadioButton& zoomOut() { return *zoomOut_; }
    // OK: zooms and closes with 1, or selects the factor again.
    void confirm();

private:
    QLineEdit* factor_;
    QRadioButton* zoomOut_;
};

// The dialog over the client area; 1 when the grid was zoomed.
int runScaleDialog(QWidget& owner, const QWidget& clientArea);

}  // namespace curvessa
