#pragma once
// The "About Curvessa" box: the program's icon, its name and version.


#include "shell/dialog_controls.h"

namespace curvessa {

class AboutDialog final : public SettingsDialog {
public:
    explicit AboutDialog(QWidget* parent);
};

// The version line, as the box shows it.
QString versionLine();

void runAbout(QWidget& mainWindow, const QWidget& clientArea);

}  // namespace curvessa
