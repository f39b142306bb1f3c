/*
 * Turns the flat menu table into nested Qt menus and keeps maps from ids to their actions and
 * popups for later lookups. Choosing, highlighting and opening are passed to the caller's
 * handlers, each of which may be empty. The message menus are created hidden on the same bar;
 * showMessageMenu() and showMainMenu() swap them with the normal titles by visibility alone, so no
 * menu is rebuilt.
 */
#include "shell/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "shell/command_table.h"

namespace curvessa {

QChar mnemonicLetter(const QString& text)
{
    // Stopping one short of the end leaves a trailing "&" without effect and makes empty text
    // return null.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
        // Steps over the second half of "&&", which would otherwise count as a marker: "A && &B"
        // gives 'b', not a space.
        ++i;
    }
    return {};
}

MainMenu::MainMenu(QMenuBar& bar, Handlers handlers) : bar_(bar), handlers_(std::move(handlers))
{
    bar_.setNativeMenuBar(false);
    // The popup marked for the right edge lives in a bar of its own in the corner.
    helpBar_ = new QMenuBar(&bar_);
    helpBar_->setNativeMenuBar(false);
    bar_.setCornerWidget(helpBar_, Qt::TopRightCorner);

    auto hovered = [this](QAction* action) {
        // An action without data yields 0, so separators and message entries ask for no help.
        const int id = action->data().toInt();
        if (id != 0 && handlers_.help) handlers_.help(id);
    };
    QObject::connect(&bar_, &QMenuBar::hovered, &context_, hovered);
    QObject::connect(helpBar_, &QMenuBar::hovered, &context_, hovered);

    // Works as a stack: a Popup row pushes its menu, items go into the last one, and End pops it.
    // The rows Popup A, Item, Popup B, Item, End, End put B inside A and leave the stack empty.
    // Items, separators and End rows need an open popup, since back() and pop_back() on an empty
    // vector are undefined.
    std::vector<QMenu*> open;  // the popups being filled, innermost last
    for (const MenuRow& row : menuRows()) {
        QString text = QString::fromUtf8(row.text);
        switch (row.kind) {
        case MenuRowKind::Popup: {
            // A leading backspace character marks a right-edge popup. It is stripped at any depth
            // but chooses the bar only for a top-level popup.
            const bool right = text.startsWith(QLatin1Char('\b'));
            if (right) text.remove(0, 1);
            QMenu* menu = nullptr;
            if (!open.empty())
                menu = open.back()->addMenu(text);
            else
                menu = (right ? helpBar_ : &bar_)->addMenu(text);
            menu->menuAction()->setData(row.id);
            // Titles from both bars are collected here, so the right-edge popup also counts in
            // titleLetters() and is hidden with the others.
            if (open.empty()) titles_.push_back(menu->menuAction());
            QObject::connect(menu, &QMenu::hovered, &context_, hovered);
            const int popupId = row.id;
            QObject::connect(menu, &QMenu::aboutToShow, &context_, [this, popupId] {
                if (handlers_.help) handlers_.help(popupId);
                if (handlers_.popupOpening) handlers_.popupOpening(popupId);
            });
            popups_[row.id] = menu;
            // Popups and items share this map, so their ids must not overlap: a later row with the
            // same id would replace the earlier entry.
            actions_[row.id] = menu->menuAction();
            open.push_back(menu);
            break;
        }
        case MenuRowKind::Item:
        case MenuRowKind::CheckItem: {
            QAction* action = open.back()->addAction(text);
            action->setData(row.id);
            action->setCheckable(row.kind == MenuRowKind::CheckItem);
            const int id = row.id;
            // For a checkable item Qt flips the check mark before it emits triggered, so the
            // command runs with the mark already changed.
            QObject::connect(action, &QAction::triggered, &context_, [this, id] {
                if (handlers_.command) handlers_.command(id);
            });
            actions_[row.id] = action;
            break;
        }
        case MenuRowKind::Separator:
            open.back()->addSeparator();
            break;
        case MenuRowKind::End:
            open.pop_back();
            break;
        }
    }

    // The order must match MessageMenuId, because messageAction() uses the enum value as an index.
    for (const MessageMenu& message : messageMenus()) {
        QAction* action = bar_.addAction(QString::fromUtf8(message.text));
        action->setVisible(false);
        messages_.push_back(action);
    }
}

QAction* MainMenu::action(int id) const
{
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QString MainMenu::titleLetters() const
{
    QString letters;
    for (const QAction* title : titles_) {
        const QChar letter = mnemonicLetter(title->text());
        if (!letter.isNull()) letters += letter;
    }
    return letters;
}

QMenu* MainMenu::popup(int popupId) const
{
    const auto it = popups_.find(popupId);
    return it == popups_.end() ? nullptr : it->second;
}

QAction* MainMenu::messageAction(MessageMenuId which) const { return messages_.at(static_cast<std::size_t>(which)); }

void MainMenu::setChecked(int id, bool on)
{
    // setChecked() does not emit triggered, so updating a mark never runs the item's command. Ids
    // without an action are ignored.
    if (QAction* a = action(id)) a->setChecked(on);
}

void MainMenu::setEnabled(int id, bool on)
{
    if (QAction* a = action(id)) a->setEnabled(on);
}

void MainMenu::refreshOptionChecks()
{
    for (const CommandRow& row : commandRows())
        if (row.option) setChecked(row.id, row.option->on());
}

std::vector<int> MainMenu::itemsOf(int popupId) const
{
    std::vector<int> ids;
    const QMenu* menu = popup(popupId);
    if (!menu) return ids;
    // Submenus appear in the list as actions with a menu; they are skipped, and their own items
    // are not collected.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator() && !action->menu()) ids.push_back(action->data().toInt());
    return ids;
}

void MainMenu::showMessageMenu(MessageMenuId which)
{
    for (QAction* title : titles_) title->setVisible(false);
    helpBar_->hide();
    // Sets every message entry, not just the chosen one, so one message menu can directly replace
    // another.
    for (QAction* message : messages_) message->setVisible(message == messageAction(which));
    messageShown_ = which;
}

void MainMenu::showMainMenu()
{
    for (QAction* message : messages_) message->setVisible(false);
    for (QAction* title : titles_) title->setVisible(true);
    helpBar_->show();
    messageShown_.reset();
}

}  // namespace curvessa
