#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/combobox_mirror.h"
#include "platform/pending_update.h"
#include "platform/printout.h"
#include "platform/string_ids.h"
#include "platform/string_table.h"
#include "platform/user_interface.h"
#include "plot/point_marks.h"
#include "plot/redraw_from_traces.h"
#include "shell/control_bar.h"
#include "shell/desktop_shortcuts.h"
#include "shell/file_dialogs.h"
#include "shell/hog_cpu_filter.h"
#include "shell/main_menu.h"
#include "shell/printout_panel.h"
#include "shell/program_icon.h"
#include "shell/range_dialog.h"
#include "session/list_file.h"
#include "session/program_state.h"
#include "session/queue_screen.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

constexpr int kHintDelayMs = 3000;
// How often the picture reaches the screen while a graph is drawn.
constexpr int kScreenUpdateMs = 40;

}  // namespace

MainWindow::MainWindow()
    : frame_(*this, *this),
      graph_(&frame_.graph()),
      bar_(&frame_.bar()),
      statusLine_(&frame_.statusLine()),
      printout_(&frame_.printout()),
      rangeSelection_(*graph_),
      initialValue_(*graph_, *bar_, *this)
{
    // Start-up itself waits for start(), once the window has its first size.
    pendingUpdate = kStartingUp;

    updateTitle();
    setCurrentSurface(&graph_->surface());

    bar_->setCommandHandler([this](int id, int selection) { barCommand(id, selection); });
    ui_ = std::make_unique<ShellUserInterface>(*statusLine_, *this);
    hogCpuFilter_ = std::make_unique<HogCpuFilter>(*this, *bar_);
    qApp->installEventFilter(hogCpuFilter_.get());

    MainMenu::Handlers handlers;
    handlers.command = [this](int id) {
        // The hint of the item chosen has done its work: the command speaks for itself.
        if (!menuHint_.empty() && statusLine_->text() == menuHint_) SetStatusText("", kHintColour);
        menuHint_.clear();
        dispatchCommand(id);
        afterEvent();
    };
    handlers.help = [this](int stringId) {
        menuHint_ = loadString(stringId);
        SetStatusText(menuHint_, kHintColour);
    };
    handlers.popupOpening = [this](int popupId) { popupOpening(popupId); };
    menu_ = std::make_unique<MainMenu>(*menuBar(), std::move(handlers));
    bar_->giveWayToMenu(menu_->titleLetters());
    recent_ = loadRecentLists();
    refreshRecentMenu();
    setAcceptDrops(true);
    pointer_ = std::make_unique<GraphPointer>(*graph_, *menu_);

    // The accelerator F1 gives the help command; the desktop's usual keys come with it.
    installDesktopShortcuts(*this, *menu_, [this](int id, int param) {
        dispatchCommand(id, param);
        afterEvent();
    });

    installUserInterface(ui_.get());
    installPrintoutWindow(printout_);
    installEquationCombobox(bar_);
    installGraphingControls(this);
    installMainWindowHooks(this);
    rangeDialog_ = std::make_unique<ShellGridRangeDialog>(*this, *graph_);
    installGridRangeDialog(rangeDialog_.get());

    bar_->layoutButtons();
    setWindowIcon(programIcon());
    graph_->setMinimumSize(frame_.minimumClientSize());

    // A default size: most of the screen, not more than a generous desktop window.
    QSize size(1024, 768);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
    sinceScreenUpdate_.start();
}

MainWindow::~MainWindow()
{
    // The children outlive this part of the window; what they report on their way out is not handled.
    bar_->setCommandHandler({});
    qApp->removeEventFilter(hogCpuFilter_.get());
    installGridRangeDialog(nullptr);
    installMainWindowHooks(nullptr);
    installGraphingControls(nullptr);
    installEquationCombobox(nullptr);
    installPrintoutWindow(nullptr);
    installUserInterface(nullptr);
    setCurrentSurface(nullptr);
}

void MainWindow::start(const std::vector<std::string>& lists)
{
    startProgram([this] { setUpForScreen(); }, lists, FreshDefaults::Newcomer);
    updateTitle();
    pendingUpdate = 0;
    QTimer::singleShot(kHintDelayMs, this, [this] { showTypingHint(); });
    repaintClientArea();
}

// Start-up's layout: the label font measured on the screen, the window's
// own grid and paper, and the graph area fitted to the window's size.
void MainWindow::setUpForScreen()
{
    gridView.deviceAspect = 0.0;
    {
        ScopedSurface scoped(graph_->surface());
        measureLabelFont();
    }
    menu_->refreshOptionChecks();
    gridView.left = kDefaultLeft;
    gridView.right = kDefaultRight;
    defaultHeight();
    resetGraphPaper(frame_.wideScreen());
    frame_.layoutArea();
    if (settings.autoSquare) refitHeight();
}

void MainWindow::showTypingHint()
{
    if (graphingState == kGraphingIdle) ShowStatusString(kTypingHint);
}

// --- Layout ------------------------------------------------------------------

void MainWindow::relayout()
{
    frame_.layoutArea();
}

void MainWindow::refreshOptionChecks() { menu_->refreshOptionChecks(); }

void MainWindow::postCommand(int commandId)
{
    runLater([this, commandId] {
        dispatchCommand(commandId);
        afterEvent();
    });
}

void MainWindow::runLater(std::function<void()> work)
{
    QMetaObject::invokeMethod(
        this,
        [this, work = std::move(work)] {
            // Once the user has decided to close, nothing that waited runs.
            if (!closing_ && !closeAfterGraph_) work();
        },
        Qt::QueuedConnection);
}

void MainWindow::clientResized(int width, int height)
{
    // While a graph is drawn the layout stays as it was; it follows the new
    // size once the graph has ended.
    if (graphingState != kGraphingIdle) {
        resizedWhileGraphing_ = true;
        return;
    }
    lastSize_ = QSize(width, height);
    graph_->makeBackingSurface();
    setCurrentSurface(&graph_->surface());
    frame_.placeBarAndStatus(width, height);
    // Before start() the graph area waits: start-up lays it out for this size.
    if (pendingUpdate == kStartingUp) return;
    pendingUpdate = kRangeChanged | kLayoutChanged;
    afterEvent();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (isMinimized()) {
            pendingUpdate = graphingState != kGraphingIdle ? kMinimizedGraphing : kMinimizedIdle;
        } else if ((change->oldState() & Qt::WindowMinimized) &&
                   (pendingUpdate == kMinimizedIdle || pendingUpdate == kMinimizedGraphing) &&
                   graph_->size() == lastSize_) {
            // Restored to its old size: the picture is still there.
            pendingUpdate = 0;
            if (graphingState != kGraphingIdle) repaintClientArea();
        }
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized()) {
        graph_->setFocus();
        if (graphingState != kGraphingIdle) repaintClientArea();
        afterEvent();
    }
}

// --- Painting ----------------------------------------------------------------

void MainWindow::repaintClientArea()
{
    if (printing()) return;
    RasterSurface& surface = graph_->surface();
    ScopedSurface scoped(surface);
    {
        // The plotter's pen and clip are put back for it afterwards.
        SavedDrawingState saved(surface);
        rangeSelection_.forget();
        initialValue_.forgetLine();
        frame_.paintClientArea();
    }
    if (graphingState != kGraphingIdle) {
        // The plotter draws its partial graph again; the focus waits on the button that goes on.
        graphingState |= kRepainted;
        bar_->focusGraphingButton();
    }
    graph_->update();
}

// --- The pending-update step -------------------------------------------------

void MainWindow::runPendingUpdate()
{
    if (settings.labelFlags & kLegendsChanged) {
        settings.labelFlags &= static_cast<std::uint8_t>(~kLegendsChanged);
        if (pendingUpdate == 0) {
            if (settings.labelFlags & kShowLegends) {
                drawLegends();
            } else {
                drawGraphPaper();
                redrawFromTraces();
            }
        }
    }
    if (pendingUpdate & kLayoutChanged) {
        frame_.layoutArea();
        if (settings.autoSquare) refitHeight();
    }
    if (pendingUpdate & kRangeChanged) {
        if (gridView.paperFlags & kLogPaper) updateLogScale();
        pendingUpdate = 0;
        clearScreenAndTraces();
    }
    if (pendingUpdate & kRepaintAll) {
        pendingUpdate = 0;
        rangeSelection_.forget();
        repaintClientArea();
    }
    // A button the user tabbed to keeps the focus; otherwise it goes back to the edit field.
    if (graphingState == kGraphingIdle && pointer_->mode() == MouseMode::None && !bar_->buttonHasFocus())
        bar_->focusCombobox();
}

void MainWindow::afterEvent()
{
    updateTitle();
    runPendingUpdate();
    // The marked points follow the range and the graphs on screen.
    if (refreshPointMarks()) repaintClientArea();
    graph_->update();
}

// --- Graphing ----------------------------------------------------------------

void MainWindow::beginGraphing()
{
    bar_->beginGraphing();
    setCurrentSurface(&graph_->surface());
    rangeSelection_.remove();
    sinceScreenUpdate_.restart();
    pumpPacer_.restart();
}

void MainWindow::endGraphing(bool aborted)
{
    bar_->endGraphing();
    // A graph stopped without a pause (closing while drawing) still says it is drawn.
    const std::string shown = statusLine_->text();
    const std::string drawing = "Graphing: ";
    if (aborted && shown.starts_with(drawing))
        SetStatusText("ABORTED: " + shown.substr(drawing.size()), statusLine_->colourIndex());
    if (!bar_->focusCombobox() && !aborted) beep();
    graph_->update();
    // The marked points take in the graph once the plotter is idle.
    QMetaObject::invokeMethod(
        this, [this] {
            if (refreshPointMarks()) repaintClientArea();
        },
        Qt::QueuedConnection);
    if (resizedWhileGraphing_ || closeAfterGraph_) {
        QMetaObject::invokeMethod(this, [this] { afterGraphEnded(); }, Qt::QueuedConnection);
    }
}

// What waited for the plotter to stop: the close first, and only when the
// window stays open, the layout for the size it was given meanwhile.
void MainWindow::afterGraphEnded()
{
    if (graphingState != kGraphingIdle) return;
    if (closeAfterGraph_) {
        closeAfterGraph_ = false;
        if (close()) return;
    }
    if (resizedWhileGraphing_) {
        resizedWhileGraphing_ = false;
        clientResized(graph_->width(), graph_->height());
    }
}

void MainWindow::pumpMessage()
{
    screenBehind_ = true;
    // The messages every few milliseconds: a turn of the loop costs more than a sample.
    if (!pumpPacer_.due()) return;
    if (sinceScreenUpdate_.elapsed() >= kScreenUpdateMs) {
        graph_->update();
        sinceScreenUpdate_.restart();
        screenBehind_ = false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void MainWindow::waitMessage()
{
    // The graph so far reaches the screen once; then nothing runs until the user acts.
    if (screenBehind_) {
        graph_->update();
        screenBehind_ = false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void MainWindow::forgetSelection() { rangeSelection_.forget(); }

void MainWindow::repaintWindow() { repaintClientArea(); }

// --- Closing -----------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    if (graphingState != kGraphingIdle) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Exit Curvessa"),
                        QString::fromStdString(loadString(kExitWhileDrawing)), QMessageBox::Yes | QMessageBox::No,
                        this);
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::No) {
            // The window closes once the plotter has stopped.
            graphingState = kGraphingAbort;
            closeAfterGraph_ = true;
        }
        return;
    }
    if (!SaveBeforeExit(*this)) return;
    closing_ = true;
    event->accept();
}

// "Curvessa", and the file name of the list opened or saved last.
void MainWindow::updateTitle()
{
    setWindowTitle(currentListName.empty()
                       ? QStringLiteral("Curvessa")
                       : QString::fromStdString(shownListName(currentListName)) + QStringLiteral(" - Curvessa"));
}

void MainWindow::beep()
{
    ++beeps_;
    QApplication::beep();
}

}  // namespace curvessa
