#pragma once
// "Theta Range": the interval polar equations are drawn over, each end in
// radians or degrees and optionally times pi.

#include "grid/range_entries.h"
#include "shell/dialog_controls.h"

class QCheckBox;
class QRadioButton;

namespace curvessa {

class ThetaDialog final : public SettingsDialog {
public:
    explicit ThetaDialog(QWidget* parent);

    // One end's controls: its field, the Degrees/Radians pair and "X pi".
    struct End {
        NumberField field;
        QRadioButton* degrees = nullptr;
        QRadioButton* radians = nullptr;
        QCheckBox* timesPi = nullptr;
        ThetaEnd entry() const;
    };
    End& start() { return start_; }
    End& end() { return end_; }
    // OK: the new theta range and 1, or the dialog stays.
    void confirm();
    // The fields as at opening, with 0 and 2 pi; the grid keeps its range.
    void fillDefaults();

private:
    void fill(double startValue, double endValue);

    End start_;
    End end_;
};

// The dialog over the client area; 1 when a new theta range was stored.
int runThetaDialog(QWidget& owner, const QWidget& clientArea);

}  // namespace curvessa
