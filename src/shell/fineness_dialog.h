#pragma once
// "Fineness Control": how finely graphs are sampled, on a slider from Low to
// High or typed in; the two follow each other.

#include "shell/dialog_controls.h"

class QScrollBar;

namespace curvessa {

class FinenessDialog final : public SettingsDialog {
public:
    explicit FinenessDialog(QWidget* parent);

    QScrollBar& slider() { return *slider_; }
    QLineEdit& finenessField() { return field_.edit(); }
    // OK: the new fineness and 1, or the dialog stays.
    void confirm();

private:
    void sliderMoved(int position);
    void textChanged();

    QScrollBar* slider_;
    NumberField field_;
    bool fromSlider_ = false;  // the field's text came from the slider
    bool fromField_ = false;   // the slider's position came from the field
};

// The dialog over the client area; 1 when the fineness was stored.
int runFinenessDialog(QWidget& owner, const QWidget& clientArea);

}  // namespace curvessa
