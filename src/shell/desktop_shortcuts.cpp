/*
 * Binds a table of standard keys to command ids. A row's keys are the platform's own bindings plus
 * the row's extra key; they go on the command's menu item or, without one, on window shortcuts
 * that call run. The menu must have its items by then.
 */
#include "shell/desktop_shortcuts.h"

#include <QAction>
#include <QShortcut>
#include <QWidget>

#include "platform/command_ids.h"
#include "shell/main_menu.h"

namespace curvessa {

std::span<const DesktopShortcut> desktopShortcuts()
{
    // Static, because the returned span only points at the rows.
    static const DesktopShortcut kShortcuts[] = {
        {kHelpKeyCommand, 0, QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)},
        {kNewListCommand, 0, QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {kOpenListCommand, 0, QKeySequence::Open, {}},
        {kSaveListCommand, 0, QKeySequence::Save, {}},
        {kSaveAsCommand, 0, QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {kUndoCommand, 0, QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {kPrintCommand, 0, QKeySequence::Print, {}},
        {kExitCommand, 0, QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        // Ctrl with the key that bears '+' or '='.
        {kScaleCommand, 1, QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        {kScaleCommand, 2, QKeySequence::ZoomOut, {}},
    };
    return kShortcuts;
}

void installDesktopShortcuts(QWidget& window, MainMenu& menu, std::function<void(int, int)> run)
{
    for (const DesktopShortcut& row : desktopShortcuts()) {
        QList<QKeySequence> keys = QKeySequence::keyBindings(row.key);
        // Windows, for one, has no standard Quit key, so Ctrl+Q comes from the row. A key listed
        // twice would make two shortcuts, which Qt treats as ambiguous and does not activate.
        if (!row.alsoKey.isEmpty() && !keys.contains(row.alsoKey)) keys.append(row.alsoKey);
        // A menu item carries no parameter, so the two zoom directions need shortcuts of their
        // own.
        if (QAction* item = menu.action(row.command); item && row.param == 0) {
            item->setShortcuts(keys);
            continue;
        }
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, &window);
            // run and row are copied, as the connection outlives this call.
            QObject::connect(shortcut, &QShortcut::activated, &window,
                             [run, row] { run(row.command, row.param); });
        }
    }
}

}  // namespace curvessa
