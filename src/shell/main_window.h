#pragma once
// The main window "Curvessa" puts its parts together and routes
// what happens to them: the frame (window_frame.h) is laid out and painted,
// menu commands run through the command table (command_table.h), the graph
// area's mouse goes to the mouse mode in force (graph_pointer.h and one class
// per mode), and every handled event ends with the pending-update step. It
// is also the window's side of graphing: the message pump and the buttons.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_ids.h"
#include "platform/graphing_controls.h"
#include "platform/main_window_hooks.h"
#include "platform/pump_pacer.h"
#include "session/list_writer.h"
#include "session/recent_lists.h"
#include "session/undo_stack.h"
#include "shell/annotation_mode.h"
#include "shell/coord_cursor_mode.h"
#include "shell/graph_pointer.h"
#include "shell/graph_window.h"
#include "shell/initial_value_mode.h"
#include "shell/parameter_preview_view.h"
#include "shell/menu_table.h"
#include "shell/range_selection_mode.h"
#include "shell/status_line.h"
#include "shell/variables_panel.h"
#include "shell/window_frame.h"

namespace curvessa {

class ControlBar;
class MainMenu;
class PrintoutPanel;
class HogCpuFilter;
class ShellGridRangeDialog;
struct CommandHandlers;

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
    MouseMode mouseMode() const { return pointer_->mode(); }
    const SelectionRect& selection() const { return rangeSelection_.selection(); }
    // How often the program beeped (clicks outside the graph area, a graph
    // finished while the focus was elsewhere).
    int beepCount() const { return beeps_; }
    bool wideScreen() const { return frame_.wideScreen(); }
    // The variables panel while it is open; null otherwise.
    VariablesPanel* variablesPanel() const { return panel_; }
    // The preview of a parameter's slider; null until the panel first opened.
    ParameterPreviewView* parameterPreview() const { return preview_.get(); }

    // The Annotate dialog's Place: the annotation of this index follows the
    // next click into the graph area (added: it is new and not yet drawn).
    void startAnnotationPlacement(int index, bool added);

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
    // When pumpMessage lets the messages through while a graph is drawn.
    PumpPacer& pumpPacer() { return pumpPacer_; }

    // Edit > Undo: whether there is a state to go back to.
    bool canUndo() const { return !undo_.empty(); }
    const RecentLists& recentLists() const { return recent_; }
    // A list the user dropped on the window, loaded as Open loads it.
    void openDroppedList(const std::string& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The command table's handlers run the window's own parts.
    friend struct CommandHandlers;

    // ClientAreaEvents
    void clientResized(int width, int height) override;
    void mousePressed(Qt::MouseButton button, int x, int y) override;
    void mouseMoved(int x, int y) override;
    void mouseReleased(Qt::MouseButton button, int x, int y) override;
    void mouseDoubleClicked(Qt::MouseButton button, int x, int y) override;
    void wheelTurned(int angle, int x, int y) override;
    void keyPressed(KeyStroke stroke) override;
    void keyReleased(KeyStroke stroke) override;

    void setUpForScreen();
    void showTypingHint();
    void popupOpening(int popupId);
    void beep();
    void afterEvent();
    void updateTitle();
    // Runs the work from the event loop, unless the window is closing by then.
    void runLater(std::function<void()> work);
    void afterGraphEnded();

    // The control bar's commands while idle.
    void barCommand(int id, int selection);
    void graphTyped();
    void resetToDefaultGrid();
    void toggleCoordCursor();
    // The Point menu.
    void startInitialValuePick();
    void openVariablesPanel();
    void showMarkLabel(int x, int y);

    // Files and undo (main_window_files.cpp).
    void newList();
    void openRecentList(int index);
    // A list opened or saved goes to the front of the recent lists.
    void noteRecent(const std::string& path);
    void refreshRecentMenu();
    // Keeps the state before a command for Undo, when the command changed it.
    void keepForUndo(const QueueSnapshot& before);
    // Save As and Save: the dialog, then the list written and made recent.
    void saveListAs();
    void saveList();
    void undo();
    // Whether the command can change the queue or the range in a way Undo takes back.
    static bool undoable(int id);

    bool inGraphArea(int x, int y) const;
    // The wheel and the middle button move the range while nothing else holds the mouse.
    bool pointerMayMoveRange(int x, int y) const;
    void rangeMovedByPointer(bool kept);

    // The status help of the menu item or popup last pointed at.
    std::string menuHint_;
    WindowFrame frame_;
    // The frame's parts, as the window's handlers use them.
    GraphWindow* graph_;
    ControlBar* bar_;
    StatusLine* statusLine_;
    PrintoutPanel* printout_;
    std::unique_ptr<MainMenu> menu_;
    std::unique_ptr<ShellUserInterface> ui_;
    std::unique_ptr<HogCpuFilter> hogCpuFilter_;
    std::unique_ptr<ShellGridRangeDialog> rangeDialog_;
    std::unique_ptr<GraphPointer> pointer_;
    RangeSelectionMode rangeSelection_;
    CoordCursorMode coordCursor_;
    InitialValueMode initialValue_;
    AnnotationMode annotation_;
    QPointer<VariablesPanel> panel_;
    std::unique_ptr<ParameterPreviewView> preview_;

    QSize lastSize_;
    bool resizedWhileGraphing_ = false;
    bool closeAfterGraph_ = false;  // the user chose to exit while a graph was drawn
    bool closing_ = false;          // the close went ahead
    int initialValueCount_ = 0;
    int beeps_ = 0;
    int wheelAngle_ = 0;                // turned since the last notch
    std::optional<QPoint> panFrom_;     // where a middle-button drag began
    bool markLabelShown_ = false;       // a point of interest's coordinates beside the pointer
    QElapsedTimer sinceScreenUpdate_;
    UndoStack undo_;
    RecentLists recent_;
    bool screenBehind_ = false;  // the plotter drew since the picture last reached the screen
    PumpPacer pumpPacer_;
};

}  // namespace curvessa
