/*
 * Builds the bar's combobox and buttons, sizes them from font metrics and turns clicks, keys and
 * list choices into command ids. Button clicks, Esc and Enter meet in command(), which looks at
 * the shared graphingState: on an idle bar the id goes to the handler, otherwise graphingCommand()
 * answers it by changing graphingState. layoutButtons() has to run before place(), which uses the
 * button height it stores. The methods that change the list block the combobox's signals and
 * forget the chosen index, so that a change by the program is not taken for a choice of the
 * user's.
 */
#include "shell/control_bar.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cassert>
#include <vector>

#include "expr/utf8_cut.h"
#include "platform/graphing_controls.h"
#include "shell/main_menu.h"

namespace curvessa {

namespace {

// The combobox says when its list drops down, so that the status line can
// show the selected equation's place on the screen.
class EquationComboBox final : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> droppedDown;

    // The callback runs before the list opens, so it sees the entry that was selected before the
    // user picks another.
    void showPopup() override
    {
        if (droppedDown) droppedDown();
        QComboBox::showPopup();
    }
};

struct ButtonText {
    int id;
    const char* text;
};

// The rows match barButtons_ by position, so there must be seven of them, in the order in which
// layoutButtons() places the buttons from left to right.
constexpr ButtonText kBarButtons[] = {
    {kClearButton, "&Clear"},       {kZoomInButton, "Zoom &in"},         {kZoomOutButton, "Zoom &out"},
    {kRangeButton, "&Range"},       {kRedrawAllButton, "Redraw &all"},   {kDefaultGridButton, "&Default grid"},
    {kCoordCursorButton, "Coord c&ursor"},
};

constexpr QRgb kBarColour = qRgb(192, 192, 192);

}  // namespace

// The widgets are children of the bar, so Qt deletes them with it. They have no useful geometry
// until layoutButtons() and place() have run. The handler may be set later, since it is tested at
// each call.
ControlBar::ControlBar(QWidget* parent, const QFont& equationFont)
    : QWidget(parent),
      graphButton_(new QPushButton(QStringLiteral("&Graph"), this)),
      pauseButton_(new QPushButton(QStringLiteral("Pause"), this))
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(kBarColour));
    setPalette(p);

    auto* combobox = new EquationComboBox(this);
    combobox_ = combobox;
    combobox_->setEditable(true);
    // Otherwise Enter could add the typed text as an item, and the list would no longer mirror the
    // redraw queue.
    combobox_->setInsertPolicy(QComboBox::NoInsert);
    // The text is what the user typed: no completion from the queued equations.
    combobox_->setCompleter(nullptr);
    combobox_->setFont(equationFont);
    combobox_->setMaxVisibleItems(8);
    combobox_->lineEdit()->setMaxLength(kEquationTextLimit);
    // The filter sits on the combobox and on its inner line edit, so that it sees a key whichever
    // of the two receives it.
    combobox_->installEventFilter(this);
    combobox_->lineEdit()->installEventFilter(this);
    combobox->droppedDown = [this] {
        if (handler_ && graphingState == kGraphingIdle) handler_(kEquationBox, combobox_->currentIndex());
    };
    // A choice from the list or with the arrow keys; the combobox also
    // reports a typed text that matches an item as chosen when it loses the
    // focus, which is no choice of the user's.
    connect(combobox_, &QComboBox::activated, this, [this](int index) {
        // The index is stored before the handler runs, so a handler that asks selectedIndex() gets
        // the new entry. It is stored while a graph is drawn too, when the handler is not called.
        if (combobox_->hasFocus()) chosen_ = index;
        if (handler_ && graphingState == kGraphingIdle && combobox_->hasFocus()) handler_(kEquationBox, index);
    });
    // textEdited comes from the user's edits and not from setEditText(), so text the program puts
    // in the field leaves chosen_ as it is.
    connect(combobox_->lineEdit(), &QLineEdit::textEdited, this, [this] {
        chosen_ = -1;
        if (handler_ && graphingState == kGraphingIdle) handler_(kEquationBox, -1);
    });

    for (std::size_t i = 0; i < barButtons_.size(); ++i) {
        barButtons_[i] = new QPushButton(QString::fromLatin1(kBarButtons[i].text), this);
        const int id = kBarButtons[i].id;
        connect(barButtons_[i], &QPushButton::clicked, this, [this, id] { command(id); });
    }
    connect(graphButton_, &QPushButton::clicked, this, [this] { command(kGraphButton); });
    connect(pauseButton_, &QPushButton::clicked, this, [this] { command(kPauseButton); });
    for (QPushButton* b : {graphButton_, pauseButton_}) b->installEventFilter(this);
    for (QPushButton* b : barButtons_) {
        b->installEventFilter(this);
        b->setAutoDefault(false);
    }
    graphButton_->setAutoDefault(false);
    pauseButton_->setAutoDefault(false);
    setDefaultButton(kGraphButton);
}

// An unknown id stops a debug build at the assert; with NDEBUG the caller gets the Graph button,
// as a reference cannot be null.
QPushButton& ControlBar::button(int id)
{
    if (id == kGraphButton) return *graphButton_;
    if (id == kPauseButton) return *pauseButton_;
    for (std::size_t i = 0; i < barButtons_.size(); ++i)
        if (kBarButtons[i].id == id) return *barButtons_[i];
    assert(!"ControlBar::button: no button has this id");
    return *graphButton_;
}

// Besides measuring, this puts Graph and Pause back in their idle places and disables Pause, so it
// is meant for a time when no graph is drawn.
void ControlBar::layoutButtons()
{
    const QFontMetrics fm = pauseButton_->fontMetrics();
    // The widths count the terminating zero as one more character, measured as a blank.
    const int zero = fm.horizontalAdvance(QLatin1Char(' '));
    buttonHeight_ = fm.height() + 8;
    // The two widths belong to the left and right places, not to the buttons: the left one shows
    // "Graph" or "ABORT", the right one "Pause" or "Resume", and neither changes size when the
    // pair swaps.
    graphWidth_ = fm.horizontalAdvance(QStringLiteral("ABORT")) + zero + 7;
    pauseWidth_ = fm.horizontalAdvance(QStringLiteral("Resume")) + zero + 7;
    placePair(false);
    int x = graphWidth_ + 2 + pauseWidth_ + 2;
    const int ampersand = fm.horizontalAdvance(QLatin1Char('&'));
    for (QPushButton* b : barButtons_) {
        // The '&' only marks the letter and is not drawn, so its width comes off. A text measuring
        // 60 with an '&' of 8 gives 60 - 8 + 10 = 62 pixels, and the next button starts 64 further
        // on.
        const int width = fm.horizontalAdvance(b->text().left(kEquationTextLimit)) - ampersand + 10;
        b->setGeometry(x, 0, width, buttonHeight_);
        x += width + 2;
    }
    pauseButton_->setEnabled(false);
}

int ControlBar::buttonsRight() const
{
    // QRect::right() is the last pixel inside: a button at 300 with width 50 has right() 349, and
    // the row ends at 350.
    return barButtons_.back()->geometry().right() + 1;
}

int ControlBar::equationLineHeight() const { return QFontMetrics(combobox_->font()).height(); }

// The bar keeps 4 pixels free on either side: a client width of 640 gives 632 at x = 4. A client
// area of 8 pixels or less still gives width 1. The bar's height is the combobox's top,
// buttonHeight_ + 1, plus its greatest height, lineHeight + 9.
void ControlBar::place(int clientWidth)
{
    const int lineHeight = equationLineHeight();
    const int width = std::max(clientWidth - 8, 1);
    combobox_->setGeometry(0, buttonHeight_ + 1, width, std::min(combobox_->sizeHint().height(), lineHeight + 9));
    setGeometry(4, 1, width, lineHeight + buttonHeight_ + 10);
}

// While paused the two buttons change places and texts but keep their ids: kPauseButton, now
// "ABORT", stands on the left, and kGraphButton, now "Resume", on the right.
void ControlBar::placePair(bool paused)
{
    QPushButton* left = paused ? pauseButton_ : graphButton_;
    QPushButton* right = paused ? graphButton_ : pauseButton_;
    left->setGeometry(0, 0, graphWidth_, buttonHeight_);
    right->setGeometry(graphWidth_ + 2, 0, pauseWidth_, buttonHeight_);
    setButtonText(*graphButton_, paused ? QStringLiteral("Resume") : QStringLiteral("&Graph"));
    setButtonText(*pauseButton_, paused ? QStringLiteral("ABORT") : QStringLiteral("Pause"));
}

// The letters are stored first because setButtonText() tests against them, and they stay for the
// texts placePair() sets later. The test is case sensitive, so they must come in the case
// mnemonicLetter() returns.
void ControlBar::giveWayToMenu(const QString& menuLetters)
{
    menuLetters_ = menuLetters;
    for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) setButtonText(*b, b->text());
}

// A text sets the button's Alt+letter too; a letter that a menu title has stays the menu's.
void ControlBar::setButtonText(QPushButton& button, const QString& text)
{
    // setText() derives the shortcut from the '&' letter, so the shortcut can be cleared only
    // afterwards.
    button.setText(text);
    const QChar letter = mnemonicLetter(text);
    if (!letter.isNull() && menuLetters_.contains(letter)) button.setShortcut(QKeySequence());
}

// A disabled button is passed over, and false tells eventFilter() to go on with the key. click()
// sends the clicked signal, so the letter takes the same path through command() as the mouse.
bool ControlBar::pressButtonByLetter(QChar letter)
{
    for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (mnemonicLetter(b->text()) != letter || !b->isEnabled()) continue;
        b->click();
        return true;
    }
    return false;
}

// Esc arrives here as kPauseButton even while the Pause button is disabled, so the handler gets
// that id from an idle bar too.
void ControlBar::command(int id)
{
    if (graphingState != kGraphingIdle) {
        graphingCommand(id);
        return;
    }
    if (handler_) handler_(id, 0);
}

// Pause, restart and ABORT; every other control is disabled or ignored while a graph is drawn.
void ControlBar::graphingCommand(int id)
{
    // A repaint mark stays: the plotter still has to draw its partial graph again.
    const std::uint8_t repainted = graphingState & kRepainted;
    // With the mark left in, the state would match neither comparison below and the buttons would
    // not answer.
    const std::uint8_t state = graphingState & static_cast<std::uint8_t>(~kRepainted);
    // Pause turns drawing into paused; from there Graph goes back to drawing and Pause goes to
    // abort. Any other pair, such as Graph while drawing, changes nothing. The default button
    // moves along, so Enter pauses a drawing and then resumes it.
    if (state == kGraphingDrawing && id == kPauseButton) {
        graphingState = kGraphingPaused | repainted;
        placePair(true);
        setDefaultButton(kGraphButton);
        graphButton_->setFocus();
    } else if (state == kGraphingPaused && (id == kPauseButton || id == kGraphButton)) {
        const bool restart = id == kGraphButton;
        graphingState = (restart ? kGraphingDrawing : kGraphingAbort) | repainted;
        placePair(false);
        if (restart) {
            setDefaultButton(kPauseButton);
            pauseButton_->setFocus();
        }
    }
}

// Pause is enabled first because a disabled widget cannot take the focus, and gets the focus last
// because Qt moves it on when the focused combobox is disabled.
void ControlBar::beginGraphing()
{
    pauseButton_->setEnabled(true);
    combobox_->setEnabled(false);
    enableBarButtons(false);
    setDefaultButton(kPauseButton);
    pauseButton_->setFocus();
}

// The pair is put back here too, for a graph that ends while paused. No focus is set;
// focusCombobox() does that.
void ControlBar::endGraphing()
{
    placePair(false);
    combobox_->setEnabled(true);
    pauseButton_->setEnabled(false);
    enableBarButtons(true);
    setDefaultButton(kGraphButton);
}

bool ControlBar::focusCombobox()
{
    QWidget* focus = QApplication::focusWidget();
    // An editable combobox has an inner line edit, and a focus on that counts as well.
    if (focus && (focus == combobox_ || combobox_->isAncestorOf(focus))) return true;
    // Another program, or another window of ours such as a panel: the focus stays there.
    if (!QApplication::activeWindow() || (focus && focus->window() != window())) return false;
    combobox_->setFocus();
    return true;
}

void ControlBar::focusGraphingButton()
{
    if ((graphingState & static_cast<std::uint8_t>(~kRepainted)) == kGraphingPaused)
        graphButton_->setFocus();
    else
        pauseButton_->setFocus();
}

// The edit field, Graph, Pause and the bar's buttons in a ring, each usable
// one in turn; the focus stays where it is when no other can take it.
void ControlBar::walkFocus(bool forward)
{
    // While a graph is drawn only Graph and Pause are enabled, so Tab goes back and forth between
    // them.
    std::vector<QWidget*> ring{combobox_, graphButton_, pauseButton_};
    ring.insert(ring.end(), barButtons_.begin(), barButtons_.end());
    const QWidget* focus = QApplication::focusWidget();
    const auto holds = [focus](const QWidget* w) { return w == focus || w->isAncestorOf(focus); };
    const auto at = std::find_if(ring.begin(), ring.end(), holds);
    const int n = static_cast<int>(ring.size());
    // A focus outside the ring, or none, counts as being on the combobox.
    const int from = at == ring.end() ? 0 : static_cast<int>(at - ring.begin());
    for (int step = 1; step < n; ++step) {
        // Going back adds n - step so that the index never turns negative: from 0 in the ring of
        // 10 the first try is (0 + 9) % 10 = 9, the last button.
        QWidget* next = ring[static_cast<std::size_t>((from + (forward ? step : n - step)) % n)];
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool ControlBar::buttonHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    if (focus == graphButton_ || focus == pauseButton_) return true;
    return std::find(barButtons_.begin(), barButtons_.end(), focus) != barButtons_.end();
}

void ControlBar::enableBarButtons(bool on)
{
    for (QPushButton* b : barButtons_) b->setEnabled(on);
}

void ControlBar::setDefaultButton(int id)
{
    // eventFilter() sends this id for Enter, and the setDefault() calls keep the look in step. An
    // id other than these two would be sent with neither button marked.
    defaultButton_ = id;
    graphButton_->setDefault(id == kGraphButton);
    pauseButton_->setDefault(id == kPauseButton);
}

std::string ControlBar::editText() const
{
    // The limit is in bytes of UTF-8, as everywhere; the field itself counts UTF-16 units.
    return utf8Cut(combobox_->currentText().toStdString(), kEquationTextLimit);
}

void ControlBar::insertString(int index, const std::string& text)
{
    // An insertion shifts the entries behind it: with one at 1, entry 3 becomes 4, and a kept
    // index would name the wrong equation.
    chosen_ = -1;
    const QSignalBlocker blocker(combobox_);
    // The first item put into an empty combobox becomes current and overwrites the field, so the
    // user's text is saved and put back.
    const QString edit = combobox_->currentText();
    combobox_->insertItem(index, QString::fromStdString(text));
    combobox_->setEditText(edit);
}

void ControlBar::deleteString(int index)
{
    chosen_ = -1;
    const QSignalBlocker blocker(combobox_);
    // Removing the current item changes the field's text as well, hence the same saving and
    // restoring.
    const QString edit = combobox_->currentText();
    combobox_->removeItem(index);
    combobox_->setEditText(edit);
}

void ControlBar::addString(const std::string& text)
{
    // Appending shifts no index, but selectedIndex() promises an entry only while the list is
    // unchanged.
    chosen_ = -1;
    const QSignalBlocker blocker(combobox_);
    const QString edit = combobox_->currentText();
    combobox_->addItem(QString::fromStdString(text));
    combobox_->setEditText(edit);
}

// Unlike the other list changes, this one drops the text in the field too.
void ControlBar::resetContent()
{
    chosen_ = -1;
    const QSignalBlocker blocker(combobox_);
    combobox_->clear();
    combobox_->setEditText(QString());
}

// chosen_ stays as it is, so the text of a chosen entry can be written into the field without
// losing the choice.
void ControlBar::setEditText(const std::string& text)
{
    const QSignalBlocker blocker(combobox_);
    combobox_->setEditText(QString::fromStdString(text));
}

// The keys the dialog manager gives the bar: Esc is button 2, Enter the
// default button, Tab and Shift+Tab the next or previous control, and on a
// button a button's letter presses it.
bool ControlBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        const bool onButton = qobject_cast<QPushButton*>(watched) != nullptr;
        // Shift is allowed for Shift+Tab and capital letters, the keypad flag for keys of the
        // number pad. With Ctrl or Alt, Tab and letters go on to Qt.
        const bool plain = (keyEvent->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
        if (plain && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
            walkFocus(key == Qt::Key_Tab && !(keyEvent->modifiers() & Qt::ShiftModifier));
            return true;
        }
        // Only on a button: in the edit field a letter has to be typed.
        if (onButton && plain && keyEvent->text().size() == 1 &&
            pressButtonByLetter(keyEvent->text().front().toLower()))
            return true;
        if (key == Qt::Key_Escape) {
            command(kPauseButton);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter runs the default button even when another button has the focus. Returning true
            // keeps the key from the watched widget, which would otherwise act on it as well.
            command(defaultButton_);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace curvessa
