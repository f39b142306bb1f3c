#pragma once
// The main window "Curvessa for Windows": the control bar, the client area
// with the graph, the Printout window and the status line; the menu and its
// commands; the mouse modes of the graph area; the pending-update step that
// every handled event ends with; and the window's part in graphing.

#include <QElapsedTimer>
#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_ids.h"
#include "platform/graphing_controls.h"
#include "platform/main_window_hooks.h"
#include "shell/graph_window.h"
#include "shell/menu_table.h"
#include "shell/selection_rect.h"
#include "shell/status_line.h"

namespace curvessa {

class ControlBar;
class MainMenu;
class PrintoutPanel;
class HogCpuFilter;
struct CommandHandlers;

enum class MouseMode : std::uint8_t {
    None = 0,
    RangeSelection = 1,
    CoordCursor = 2,
    InitialValue = 4,
    InitialSlope = 8,
    Annotation = 16,
};

// Pending-update values of a minimized window: idle, or graphing.
inline constexpr std::uint8_t kMinimizedIdle = 4;
inline constexpr std::uint8_t kMinimizedGraphing = 8;
inline constexpr std::uint8_t kStartingUp = 0x10;

class MainWindow final : public QMainWindow,
                         private ClientAreaEvents,
                         public MainWindowHooks,
                         public GraphingControls {
public:
    MainWindow();
    ~MainWindow() override;

    // Once the window is shown: the settings file and the lists of the command
    // line, then the typing hint after three seconds.
    void start(const std::vector<std::string>& lists);

    // A menu command or an internal one; ignored while a graph is drawn.
    void dispatchCommand(int id, int param = 0);
    // What the handled event asked for: layout, redraw, repaint, then the focus.
    void runPendingUpdate();
    // The paper and every graph on screen drawn again into the picture.
    void repaintClientArea();

    ControlBar& controlBar() { return *bar_; }
    StatusLine& statusLine() { return *statusLine_; }
    PrintoutPanel& printout() { return *printout_; }
    GraphWindow& graphWindow() { return *graph_; }
    MainMenu& mainMenu() { return *menu_; }
    MouseMode mouseMode() const { return mouseMode_; }
    const SelectionRect& selection() const { return selection_; }
    // How often the program beeped (clicks outside the graph area, a graph
    // finished while the focus was elsewhere).
    int beepCount() const { return beeps_; }
    bool wideScreen() const { return wideScreen_; }

    // MainWindowHooks
    void relayout() override;
    void refreshOptionChecks() override;
    void postCommand(int commandId) override;

    // GraphingControls
    void beginGraphing() override;
    void endGraphing(bool aborted) override;
    void pumpMessage() override;
    void waitMessage() override;
    void forgetSelection() override;
    void repaintWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The command table's handlers run the window's own parts.
    friend struct CommandHandlers;

    // ClientAreaEvents
    void clientResized(int width, int height) override;
    void mousePressed(Qt::MouseButton button, int x, int y) override;
    void mouseMoved(int x, int y) override;
    void mouseReleased(Qt::MouseButton button, int x, int y) override;
    void mouseDoubleClicked(Qt::MouseButton button, int x, int y) override;
    void keyPressed(KeyStroke stroke) override;
    void keyReleased(KeyStroke stroke) override;

    void placeBarAndStatus(int width, int height);
    QSize minimumClientSize() const;
    GraphAreaMetrics areaMetrics() const;
    void layoutArea();
    void drawStatusFrame();
    void showTypingHint();
    void popupOpening(int popupId);
    void notAvailableYet(int id);
    void beep();
    void afterEvent();
    // Runs the work from the event loop, unless the window is closing by then.
    void runLater(std::function<void()> work);
    void afterGraphEnded();

    // The control bar's commands while idle.
    void barCommand(int id, int selection);
    void graphTyped();
    void applySelectedRange();
    void resetToDefaultGrid();
    void toggleCoordCursor();

    // Mouse modes.
    bool inGraphArea(int x, int y) const;
    void startMouseMode(MouseMode mode, std::optional<MessageMenuId> message, const QCursor& cursor);
    void endMouseMode();
    void captureGraphArea();
    void releaseGraphArea();
    QCursor crossCursor() const;
    void showCursorPoint(int x, int y);
    void showSelectedArea();
    QPoint clampToGraphArea(int x, int y) const;
    void moveCursorByKey(int key);

    GraphWindow* graph_;
    ControlBar* bar_;
    StatusLine* statusLine_;
    PrintoutPanel* printout_;
    std::unique_ptr<MainMenu> menu_;
    std::unique_ptr<ShellUserInterface> ui_;
    std::unique_ptr<HogCpuFilter> hogCpuFilter_;

    bool wideScreen_ = true;
    QSize lastSize_;
    bool resizedWhileGraphing_ = false;
    bool closeAfterGraph_ = false;  // the user chose to exit while a graph was drawn
    bool closing_ = false;          // the close went ahead
    MouseMode mouseMode_ = MouseMode::None;
    bool capturing_ = false;
    QCursor keptCursor_;
    bool cursorKept_ = false;
    QPoint mousePoint_;  // where the mouse was last seen, in client pixels
    SelectionRect selection_;
    int keyStep_ = 1;
    // The last release of a key: the step starts again at 1 with the next
    // press, unless that press has the same key and time stamp, which makes
    // the pair one auto-repeat of a key that was held down all along.
    std::optional<KeyStroke> lastRelease_;
    int initialValueCount_ = 0;
    int beeps_ = 0;
    QElapsedTimer sinceScreenUpdate_;
    bool screenBehind_ = false;  // the plotter drew since the picture last reached the screen
};

}  // namespace curvessa
