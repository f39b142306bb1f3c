#pragma once
// The pieces the settings dialogs are built from: controls placed in dialog
// units, and number fields that remember what the dialog filled in.

#include <QDialog>
#include <QRect>
#include <QString>

#include <cstddef>
#include <string>

#include "grid/dialog_fields.h"
#include "shell/dialog_units.h"

class QLineEdit;
class QPushButton;

namespace curvessa {

// A settings dialog: its caption, its font (the dialog font unless it
// names another), and its fixed size in dialog units.
class SettingsDialog : public QDialog {
public:
    SettingsDialog(QWidget* parent, const QString& caption, int width, int height, const QFont& font = dialogFont());

    const DialogUnits& units() const { return units_; }

    // A push button; the default one answers Enter in the edit fields.
    QPushButton* addButton(QRect place, const QString& text, bool isDefault = false);
    // An edit field limited to limit bytes' worth of characters, with its
    // label (whose mnemonic moves the focus to the field).
    QLineEdit* addEdit(QRect place, std::size_t limit, QRect labelPlace = {}, const QString& label = {});

    // Runs the dialog modally, centred over the client area.
    int runOver(const QWidget& clientArea);

protected:
    // Widens the dialog where a control grew to keep its text.
    void showEvent(QShowEvent* event) override;

private:
    void widenToControls();

    DialogUnits units_;
};

// A number field: the dialog fills it with a value shown in the coordinate
// format, and the user may type over it.
class NumberField {
public:
    explicit NumberField(QLineEdit* edit = nullptr) : edit_(edit) {}

    // Shows the value, its whole text selected.
    void fill(double value);
    // The text now in the field, with the value last filled in.
    FieldText entry() const;
    // Puts the focus on the field, its whole text selected.
    void selectAgain();
    QLineEdit& edit() const { return *edit_; }

private:
    QLineEdit* edit_;
    std::string shown_;
    double shownValue_ = 0.0;
};

std::string textOf(const QLineEdit& edit);

}  // namespace curvessa
