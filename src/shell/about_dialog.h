#pragma once
// The "About Curvessa" box: the program's icon, its name and version.

#include <QDialog>

namespace curvessa {

class AboutDialog final : public QDialog {
public:
    explicit AboutDialog(QWidget* parent);
};

// The version line, as the box shows it.
QString versionLine();

void runAbout(QWidget& mainWindow, const QWidget& clientArea);

}  // namespace curvessa
