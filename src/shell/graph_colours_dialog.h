#pragma once
// The "Graph Colors" dialog: the colour scheme of the graph window.


class QButtonGroup;
class QRadioButton;

#include "shell/dialog_controls.h"

namespace curvessa {

class GraphColoursDialog final : public SettingsDialog {
public:
    explicit GraphColoursDialog(QWidget* parent);

    // In the order of the scheme choices: gray, white, black, monochrome.
    QRadioButton& schemeRadio(int choice);

    // OK: the scheme chosen, the colours reloaded and the window repainted
    // when it changed.
    void accept() override;

private:
    QButtonGroup* schemes_;
};

void runGraphColours(QWidget& mainWindow, const QWidget& clientArea);

}  // namespace curvessa
