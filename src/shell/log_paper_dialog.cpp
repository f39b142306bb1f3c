/*
 * Lets the user choose a logarithm base and a paper type, starting from the options in force. The
 * controls themselves hold the state: options() reads it back from them, and accept() hands it to
 * applyLogOptions() and closes only on success. Typing in the base field or focusing it also
 * selects the "Other" radio button.
 */
#include "shell/log_paper_dialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "shell/dialog_units.h"

namespace curvessa {

LogPaperDialog::LogPaperDialog(QWidget* parent)
    : SettingsDialog(parent, QStringLiteral("Log Paper Options"), 112, 133, msSansSerifDialogFont())
{
    const DialogUnits& u = units();

    const LogOptions now = currentLogOptions();
    addControl<QGroupBox>(this, u, QRect{6, 4, 100, 56}, QStringLiteral("Logarithm Base"));
    bases_ = new QButtonGroup(this);
    const struct {
        LogBaseChoice base;
        const char* text;
        QRect place;
    } baseRows[] = {
        {LogBaseChoice::Ten, "&Base 10", {14, 16, 84, 10}},
        {LogBaseChoice::Natural, "&Natural logarithm", {14, 29, 84, 10}},
        {LogBaseChoice::Other, "&Other base:", {14, 42, 52, 10}},
    };
    for (const auto& row : baseRows) {
        auto* radio = addControl<QRadioButton>(this, u, row.place, QString::fromLatin1(row.text));
        // The enum value doubles as the button id, so baseRadio() can look a button up and
        // options() can cast the checked id back. No value may be -1, which QButtonGroup takes as
        // a request to assign an id itself.
        bases_->addButton(radio, int(row.base));
        radio->setChecked(row.base == now.base);
    }
    other_ = addControl<QLineEdit>(this, u, QRect{67, 41, 33, 12});
    other_->setMaxLength(kLogBaseFieldLimit);
    other_->setText(QString::fromStdString(now.otherText));
    other_->selectAll();
    // Connected only after setText() above, since filling the field would otherwise switch a base
    // of 10 to "Other".
    connect(other_, &QLineEdit::textChanged, this, [this] { chooseOther(); });
    other_->installEventFilter(this);

    addControl<QGroupBox>(this, u, QRect{6, 64, 100, 42}, QStringLiteral("Graph Paper Type"));
    // A group of its own keeps the paper choice independent of the base choice.
    auto* types = new QButtonGroup(this);
    semilog_ = addControl<QRadioButton>(this, u, QRect{14, 76, 88, 10}, QStringLiteral("&Semilog (y axis only)"));
    logLog_ = addControl<QRadioButton>(this, u, QRect{14, 90, 88, 10}, QStringLiteral("&Log-Log (both axes)"));
    types->addButton(semilog_);
    types->addButton(logLog_);
    (now.logLog ? logLog_ : semilog_)->setChecked(true);

    addOkCancel(this, u, {10, 112, 40, 14}, {62, 112, 40, 14});
    // Focus starts on the chosen radio button, not on the text field, whose FocusIn event would
    // change the choice to "Other".
    bases_->checkedButton()->setFocus();
}

QRadioButton& LogPaperDialog::baseRadio(LogBaseChoice base)
{
    // Every LogBaseChoice passed in needs a row in baseRows, or button() returns null.
    return *static_cast<QRadioButton*>(bases_->button(int(base)));
}

LogOptions LogPaperDialog::options() const
{
    // The text of the other base is passed along even when another base is chosen.
    return {LogBaseChoice(bases_->checkedId()), other_->text().toStdString(), logLog_->isChecked()};
}

void LogPaperDialog::chooseOther() { baseRadio(LogBaseChoice::Other).setChecked(true); }

bool LogPaperDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == other_ && event->type() == QEvent::FocusIn) chooseOther();
    // The event is only observed and still goes on, so the field takes the focus as usual.
    return SettingsDialog::eventFilter(watched, event);
}

void LogPaperDialog::accept()
{
    if (applyLogOptions(options())) SettingsDialog::accept();
}

}  // namespace curvessa
