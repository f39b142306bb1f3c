#pragma once
// The menu bar built from the menu table: every item sends its command id,
// every item and popup shows its help on the status line while it is
// highlighted, the option items carry check marks, and during a mouse mode
// a message menu takes the bar's place.

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "shell/menu_table.h"

class QAction;
class QMenu;
class QMenuBar;

namespace curvessa {

// The letter after the single "&" of a menu or button text, in lower case;
// null when there is none ("&&" is an ampersand).
QChar mnemonicLetter(const QString& text);

class MainMenu {
public:
    struct Handlers {
        std::function<void(int id)> command;
        std::function<void(int stringId)> help;
        // A popup is about to open; its status-help id tells which.
        std::function<void(int popupId)> popupOpening;
    };

    MainMenu(QMenuBar& bar, Handlers handlers);

    // The item with this command id, or the title action of the popup with
    // this help id; null for neither.
    QAction* action(int id) const;
    QMenu* popup(int popupId) const;
    QMenuBar& helpBar() const { return *helpBar_; }
    // The underlined letters of the popup titles on the bar, in lower case.
    QString titleLetters() const;

    // The check marks from the option record, as the command table's option
    // rows read it.
    void refreshOptionChecks();
    // The command ids of the items directly in this popup, in menu order.
    std::vector<int> itemsOf(int popupId) const;
    void setChecked(int id, bool on);
    void setEnabled(int id, bool on);

    void showMessageMenu(MessageMenuId which);
    void showMainMenu();
    std::optional<MessageMenuId> messageMenuShown() const { return messageShown_; }
    QAction* messageAction(MessageMenuId which) const;

private:
    QMenuBar& bar_;
    QMenuBar* helpBar_ = nullptr;
    Handlers handlers_;
    std::map<int, QAction*> actions_;
    std::map<int, QMenu*> popups_;
    std::vector<QAction*> titles_;   // the popups of the bar itself, in order
    std::vector<QAction*> messages_; // one per message menu
    std::optional<MessageMenuId> messageShown_;
    // The receiver of the menus' signals: declared last, gone first, so that
    // no signal reaches a menu object that is being taken apart.
    QObject context_;
};

}  // namespace curvessa
