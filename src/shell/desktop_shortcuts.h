#pragma once
// The keys a desktop program is expected to answer, besides F1 of the
// program's own accelerator: new, open, save, save as, undo, print, quit and
// zoom. Ctrl+Z undoes the typing in the edit field while the field has
// typing to undo, and the program's Undo otherwise. None of them
// takes a key the menus or the control bar use (those are Alt and plain
// letters).

#include <QKeySequence>

#include <functional>
#include <span>

class QWidget;

namespace curvessa {

class MainMenu;

struct DesktopShortcut {
    int command;
    int param;  // the zoom direction of the scale command, else 0
    QKeySequence::StandardKey key;
    QKeySequence alsoKey;  // a second key for the same command, or none
};

std::span<const DesktopShortcut> desktopShortcuts();

// A command with a menu item gets its key on the item, where the menu shows
// it; the others a shortcut of the window that runs the command.
void installDesktopShortcuts(QWidget& window, MainMenu& menu, std::function<void(int command, int param)> run);

}  // namespace curvessa
