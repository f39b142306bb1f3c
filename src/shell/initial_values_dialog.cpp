/*
 * Builds and runs a small modal dialog that reads the second and, for order 4, the third
 * derivative as constant expressions. askHigherDerivatives() creates the dialog, centres it and
 * blocks until it closes. OK goes through accept(), which evaluates the fields with readConstant()
 * and stores the results, so the caller gets either a complete set of values or nothing.
 */
#include "shell/initial_values_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "expr/evaluator.h"
#include "expr/utf8_cut.h"
#include "plot/point_evaluation.h"
#include "shell/dialog_units.h"

namespace curvessa {
namespace {

// A small static text with its upper-left corner at (x, y) in dialog units.
QLabel* addText(QWidget* dialog, const DialogUnits& units, int x, int y, const QString& text, bool small = false)
{
    auto* label = new QLabel(text, dialog);
    if (small) {
        QFont font = label->font();
        font.setPointSize(6);
        label->setFont(font);
    }
    label->move(units.rect(x, y, 0, 0).topLeft());
    // The rectangle above has no size and serves only for its corner. The label takes its size
    // here, after the font is set, because the small font needs less room.
    label->adjustSize();
    return label;
}

// The fraction d^n x / dt^n = drawn with small texts, as the dialog shows it.
std::vector<QLabel*> addFraction(QWidget* dialog, const DialogUnits& u, int left, char power)
{
    const QString n(QChar::fromLatin1(power));
    // Each exponent sits a little right of its "d" and two units higher: with left = 7 the upper
    // "d" starts at (8, 11) and its exponent at (13, 9).
    return {addText(dialog, u, left + 1, 11, QStringLiteral("d   x")), addText(dialog, u, left + 6, 9, n, true),
            addText(dialog, u, left + 3, 22, QStringLiteral("dt")), addText(dialog, u, left + 10, 20, n, true),
            addText(dialog, u, left, 15, QStringLiteral("-------  ="))};
}

bool readConstant(const QLineEdit& field, double& value)
{
    // Leaves value untouched when the evaluator returns a non-zero code.
    const ConstantResult r = evaluateConstant(utf8Cut(field.text().toStdString(), kValueFieldRead));
    if (r.code != 0) return false;
    value = r.value;
    return true;
}

}  // namespace

InitialValuesDialog::InitialValuesDialog(int count, QWidget* parent) : QDialog(parent), count_(count)
{
    setWindowTitle(QStringLiteral("Set Initial Values"));
    setFont(dialogFont());
    const DialogUnits u(font());
    setFixedSize(u.size(153, 66));

    addFraction(this, u, 7, '2');
    second_ = new QLineEdit(this);
    placeControl(*second_, u, 37, 14, 32, 12);
    second_->setMaxLength(static_cast<int>(kValueFieldLimit));
    const std::vector<QLabel*> thirdTexts = addFraction(this, u, 81, '3');
    third_ = new QLineEdit(this);
    placeControl(*third_, u, 111, 14, 32, 12);
    third_->setMaxLength(static_cast<int>(kValueFieldLimit));
    // For order 3 the field is greyed together with its fraction. accept() then skips it, and the
    // third derivative stays 0.0.
    if (count <= 3) {
        third_->setEnabled(false);
        for (QLabel* text : thirdTexts) text->setEnabled(false);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    placeControl(*ok, u, 28, 46, 40, 14);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    placeControl(*cancel, u, 84, 46, 40, 14);
    // Without this, Enter would press Cancel while it has the focus; now Enter goes to the default
    // button, OK.
    cancel->setAutoDefault(false);
    // accept is virtual, so the click reaches the override below with its checks.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    second_->selectAll();
    second_->setFocus();
}

void InitialValuesDialog::accept()
{
    // Both fields are read into a local first: if the third fails after the second was read,
    // values_ keeps its old contents and the dialog stays open.
    HigherDerivatives read;
    if (!readConstant(*second_, read.second)) return;
    if (count_ > 3 && !readConstant(*third_, read.third)) return;
    values_ = read;
    QDialog::accept();
}

std::optional<HigherDerivatives> askHigherDerivatives(int count, QWidget& owner, const QWidget& clientArea)
{
    InitialValuesDialog dialog(count, &owner);
    centreOver(dialog, clientArea);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.values();
}

}  // namespace curvessa
