#pragma once
// "Set Initial Values": the second and, for a fourth-order equation, the
// third derivative of an initial-value pick, typed as constants.

#include <QDialog>

#include <optional>

class QLineEdit;

namespace curvessa {

struct HigherDerivatives {
    double second = 0.0;
    double third = 0.0;
};

class InitialValuesDialog final : public QDialog {
public:
    // count: the order of the equation, 3 or 4.
    InitialValuesDialog(int count, QWidget* parent);

    QLineEdit& secondField() { return *second_; }
    QLineEdit& thirdField() { return *third_; }
    const HigherDerivatives& values() const { return values_; }

    // OK: ends the dialog only when every field in use holds a constant.
    void accept() override;

private:
    int count_;
    QLineEdit* second_;
    QLineEdit* third_;
    HigherDerivatives values_;
};

// Runs the dialog centred over the client area; nothing when cancelled.
std::optional<HigherDerivatives> askHigherDerivatives(int count, QWidget& owner, const QWidget& clientArea);

}  // namespace curvessa
