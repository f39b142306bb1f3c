#pragma once
// The "Point Evaluate" dialog: a value typed for the current equation's
// independent letter, in radians, degrees or times pi, and the exact point
// of the graph there.

#include <QDialog>

#include "expr/equation.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace curvessa {

class PointEvaluateDialog final : public QDialog {
public:
    PointEvaluateDialog(const Equation& equation, QWidget* parent);

    QLineEdit& valueField() { return *value_; }
    QRadioButton& degrees() { return *degrees_; }
    QCheckBox& timesPi() { return *timesPi_; }
    QLabel& result() { return *result_; }

    // Calculate: the result for the value typed, or a warning.
    void calculate();

private:
    const Equation& equation_;
    QLineEdit* value_;
    QRadioButton* degrees_;
    QCheckBox* timesPi_;
    QLabel* result_;
};

// The Point menu's Evaluate: the equation in the edit field becomes the
// current one, then the dialog opens on it, centred over the client area,
// unless the current equation has no point to evaluate.
void runPointEvaluate(const std::string& editText, QWidget& mainWindow, const QWidget& clientArea);

}  // namespace curvessa
