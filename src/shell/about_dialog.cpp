/*
 * Builds a fixed box of icon, name, version and a single OK button, and runs it over the client
 * area until it is dismissed. The dialog lives on runAbout's stack, so nothing of it is kept
 * between calls.
 */
#include "shell/about_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "shell/dialog_units.h"
#include "shell/program_icon.h"

namespace curvessa {

// CURVESSA_VERSION has to be a string literal, as it is joined to the text at compile time.
QString versionLine() { return QStringLiteral("Version " CURVESSA_VERSION); }

AboutDialog::AboutDialog(QWidget* parent) : SettingsDialog(parent, QStringLiteral("About Curvessa"), 162, 73)
{
    const DialogUnits& u = units();

    auto* icon = addControl<QLabel>(this, u, QRect{10, 10, 24, 24});
    icon->setPixmap(programIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignCenter);
    addControl<QLabel>(this, u, QRect{42, 10, 112, 8}, QStringLiteral("Curvessa"));
    addControl<QLabel>(this, u, QRect{42, 20, 112, 8}, versionLine());
    addControl<QLabel>(this, u, QRect{42, 30, 112, 8}, QStringLiteral("An interactive equation grapher"));
    auto* ok = addControl<QPushButton>(this, u, QRect{61, 52, 40, 14}, QStringLiteral("OK"));
    // Enter presses OK too.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void runAbout(QWidget& mainWindow, const QWidget& clientArea)
{
    AboutDialog dialog(&mainWindow);
    dialog.runOver(clientArea);
}

}  // namespace curvessa
