#pragma once
// The "Log Paper Options" dialog: the base of the logarithms, and semilog or
// log-log paper.


#include "grid/paper_choice.h"
#include "shell/dialog_controls.h"

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace curvessa {

class LogPaperDialog final : public SettingsDialog {
public:
    explicit LogPaperDialog(QWidget* parent);

    QRadioButton& baseRadio(LogBaseChoice base);
    QLineEdit& otherBaseField() { return *other_; }
    QRadioButton& semilogRadio() { return *semilog_; }
    QRadioButton& logLogRadio() { return *logLog_; }
    LogOptions options() const;

    // OK, unless the base is refused: then the dialog stays.
    void accept() override;

protected:
    // Whatever the other base's field does, "Other base" is the choice.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseOther();

    QButtonGroup* bases_;
    QLineEdit* other_;
    QRadioButton* semilog_;
    QRadioButton* logLog_;
};

}  // namespace curvessa
