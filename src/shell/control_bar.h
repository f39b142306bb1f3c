#pragma once
// The control bar along the top of the main window: the equation combobox,
// which mirrors the redraw queue, and the nine buttons. While a graph is
// drawn it carries the pause, restart and abort protocol itself; everything
// else it hands to the main window as a command id.

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/combobox_mirror.h"
#include "session/list_file.h"

class QComboBox;
class QPushButton;

namespace curvessa {

// Ids of the bar's controls.
inline constexpr int kGraphButton = 1;  // "&Graph", "Resume" while paused
inline constexpr int kPauseButton = 2;  // "Pause", "ABORT" while paused
inline constexpr int kEquationBox = 802;
inline constexpr int kClearButton = 804;
inline constexpr int kZoomInButton = 805;
inline constexpr int kZoomOutButton = 806;
inline constexpr int kRangeButton = 807;
inline constexpr int kRedrawAllButton = 808;
inline constexpr int kDefaultGridButton = 809;
inline constexpr int kCoordCursorButton = 810;

inline constexpr int kEquationTextLimit = 200;

class ControlBar final : public QWidget, public EquationCombobox {
public:
    // Commands of the idle bar: a button's id, or 802 with the combobox
    // notification (the selected index, or -1 while the text is edited).
    using CommandHandler = std::function<void(int id, int selection)>;

    ControlBar(QWidget* parent, const QFont& equationFont);

    void setCommandHandler(CommandHandler handler) { handler_ = std::move(handler); }

    // Sizes the buttons for the font of button 2; the button height is its
    // text height + 8.
    void layoutButtons();
    int buttonHeight() const { return buttonHeight_; }
    // Where the row of buttons ends, in the bar's pixels.
    int buttonsRight() const;
    int equationLineHeight() const;
    // The bar and its combobox for a client area of width W.
    void place(int clientWidth);

    // What the dialog manager did for the bar: Esc is button 2, Enter the default button.
    void command(int id);

    // Alt with a letter of a menu title opens that menu; a button with the
    // same letter gives way and answers its letter alone while the focus is
    // on one of the bar's buttons, as every button does.
    void giveWayToMenu(const QString& menuLetters);

    void beginGraphing();
    void endGraphing();
    // The focus goes to the combobox unless the user put it in another window;
    // whether it is on the combobox now.
    bool focusCombobox();
    // "Resume" while paused, else "Pause": where the focus goes after the
    // partial graph was drawn again.
    void focusGraphingButton();
    // Whether one of the bar's buttons has the focus (the user tabbed to it).
    bool buttonHasFocus() const;
    void enableBarButtons(bool on);
    void setDefaultButton(int id);
    int defaultButton() const { return defaultButton_; }

    std::string editText() const;
    // The queue entry the user chose from the list, while its text stands
    // unedited in the field and the list is unchanged; -1 otherwise.
    int selectedIndex() const { return chosen_; }
    QComboBox& combobox() { return *combobox_; }
    QPushButton& button(int id);

    // The combobox as the redraw queue's mirror.
    void insertString(int index, const std::string& text) override;
    void deleteString(int index) override;
    void addString(const std::string& text) override;
    void resetContent() override;
    void setEditText(const std::string& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void graphingCommand(int id);
    void placePair(bool paused);
    void setButtonText(QPushButton& button, const QString& text);
    bool pressButtonByLetter(QChar letter);
    // Tab and Shift+Tab: the next usable control of the bar.
    void walkFocus(bool forward);

    QComboBox* combobox_;
    QPushButton* graphButton_;
    QPushButton* pauseButton_;
    std::array<QPushButton*, 7> barButtons_{};  // 804 to 810
    CommandHandler handler_;
    int buttonHeight_ = 0;
    int graphWidth_ = 0;
    int pauseWidth_ = 0;
    int defaultButton_ = kGraphButton;
    int chosen_ = -1;
    QString menuLetters_;
};

}  // namespace curvessa
