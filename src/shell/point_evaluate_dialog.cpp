/*
 * Runs a modal dialog that evaluates the current equation at a typed value. runPointEvaluate first
 * makes the edit field's text the head of the queue, checks that it can be evaluated, prepares the
 * evaluation and only then opens the dialog. Each press of Calculate reads the controls afresh and
 * shows the result, and the dialog stays open for more values until it is closed.
 */
#include "shell/point_evaluate_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "expr/text_layout.h"
#include "expr/utf8_cut.h"
#include "platform/string_ids.h"
#include "platform/user_interface.h"
#include "plot/point_evaluation.h"
#include "queue/redraw_queue.h"
#include "shell/dialog_units.h"

namespace curvessa {

PointEvaluateDialog::PointEvaluateDialog(const Equation& equation, QWidget* parent)
    : QDialog(parent), equation_(equation)
{
    setWindowTitle(QStringLiteral("Point Evaluate"));
    setFont(dialogFont());
    const DialogUnits u(font());
    setFixedSize(u.size(149, 103));

    addControl<QLabel>(this, u, {6, 9, 105, 8}, QStringLiteral("Enter value of      to evaluate at:"));
    // The letter is a label of its own, laid over the gap left in the sentence before it.
    addControl<QLabel>(this, u, {54, 9, 5, 8}, QString(QChar::fromLatin1(independentLetter(equation))));
    value_ = addControl<QLineEdit>(this, u, {111, 7, 32, 12});
    value_->setMaxLength(static_cast<int>(kValueFieldLimit));
    degrees_ = addControl<QRadioButton>(this, u, {15, 22, 40, 10}, QStringLiteral("&Degrees"));
    auto* radians = addControl<QRadioButton>(this, u, {60, 22, 39, 10}, QStringLiteral("&Radians"));
    // No member keeps this button: radio buttons with one parent exclude each other, so degrees_
    // unchecked means radians.
    radians->setChecked(true);
    timesPi_ = addControl<QCheckBox>(this, u, {106, 22, 26, 10}, QStringLiteral("X &pi"));
    addControl<QGroupBox>(this, u, {8, 36, 135, 43}, QStringLiteral("Results"));
    result_ = addControl<QLabel>(this, u, {13, 50, 124, 23});
    result_->setWordWrap(true);
    result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* calculate = addControl<QPushButton>(this, u, {26, 83, 40, 14}, QStringLiteral("Calculate"));
    calculate->setDefault(true);
    auto* close = addControl<QPushButton>(this, u, {82, 83, 40, 14}, QStringLiteral("Close"));
    // Qt makes a dialog's push buttons auto-default; without this, Close would take over Return
    // whenever it has the focus.
    close->setAutoDefault(false);
    // The local button pointer hides the method of the same name, hence this->.
    connect(calculate, &QPushButton::clicked, this, [this] { this->calculate(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    value_->setFocus();
}

void PointEvaluateDialog::calculate()
{
    const PointResult r = calculatePoint(equation_, value_->text().toStdString(), degrees_->isChecked(),
                                         timesPi_->isChecked());
    // Leaves the typed text and the last result as they are, so that the value can be corrected.
    if (r.outcome == PointOutcome::NotConstant) {
        activateWindow();
        return;
    }
    result_->setText(QString::fromStdString(r.text));
    if (r.outcome == PointOutcome::Error) reportPointError(r);
    // Selected again so that the next value typed replaces this one.
    value_->selectAll();
    value_->setFocus();
}

void runPointEvaluate(const std::string& editText, QWidget& mainWindow, const QWidget& clientArea)
{
    bringTextToFront(utf8Cut(editText, kMaxEquationText));
    // Read only after bringTextToFront, which may change the head. It is null when the queue is
    // empty, and then nothing opens.
    const Equation* equation = redrawQueue.head();
    if (!equation) return;
    if (!canEvaluatePoint(*equation)) {
        ShowWarningString(kCannotEvaluatePointText);
        return;
    }
    beginPointEvaluation(*equation);
    // The dialog keeps a reference to the equation, which must therefore outlive exec.
    PointEvaluateDialog dialog(*equation, &mainWindow);
    centreOver(dialog, clientArea);
    dialog.exec();
}

}  // namespace curvessa
