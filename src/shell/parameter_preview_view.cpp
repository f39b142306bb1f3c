#include "shell/parameter_preview_view.h"

#include <QCoreApplication>

#include <utility>

#include "platform/graphing_controls.h"
#include "platform/installed_user_interface.h"
#include "platform/pump_pacer.h"
#include "platform/user_interface.h"
#include "session/parameter_preview.h"
#include "shell/graph_window.h"

namespace curvessa {
namespace {

// The controls while a frame is drawn, with the messages let through by
// time as the window's graphing does: often enough for a drag to feel at
// once, seldom enough that a plot spends its time plotting. Those that were
// installed before come back at the end.
class FrameControls final : public GraphingControls {
public:
    FrameControls() : screen_(installedGraphingControls()) { installGraphingControls(this); }
    ~FrameControls() override { installGraphingControls(&screen_); }
    FrameControls(const FrameControls&) = delete;
    FrameControls& operator=(const FrameControls&) = delete;

    void beginGraphing() override {}
    void endGraphing(bool) override {}
    void pumpMessage() override
    {
        if (pacer_.due()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    void forgetSelection() override { screen_.forgetSelection(); }
    void repaintWindow() override {}

private:
    GraphingControls& screen_;
    PumpPacer pacer_;
};

// The user interface while a frame is drawn: the status line keeps the
// value shown, not the texts of the plots that draw the frame; a warning
// box still shows.
class FrameUserInterface final : public UserInterface {
public:
    FrameUserInterface() : screen_(installedUserInterface()) { installUserInterface(this); }
    ~FrameUserInterface() override { installUserInterface(&screen_); }
    FrameUserInterface(const FrameUserInterface&) = delete;
    FrameUserInterface& operator=(const FrameUserInterface&) = delete;

    void showStatus(const std::string&, int) override {}
    void showMathWarning(const std::string&, int) override {}
    int showWarningBox(const std::string& text) override { return screen_.showWarningBox(text); }
    bool gathersWarnings() const override { return screen_.gathersWarnings(); }
    int showWarningList(const WarningList& list) override { return screen_.showWarningList(list); }

private:
    UserInterface& screen_;
};

}  // namespace

ParameterPreviewView::ParameterPreviewView(GraphWindow& window) : window_(window) {}

bool ParameterPreviewView::show(char letter, double value, const std::string& text)
{
    if (drawing_) {
        // The frame being drawn stops; the newest value is drawn next.
        pending_ = Pending{value, text};
        letter_ = letter;
        graphingState = static_cast<std::uint8_t>(kGraphingAbort | (graphingState & kRepainted));
        return true;
    }
    if (graphingState != kGraphingIdle) return false;
    letter_ = letter;
    pending_ = Pending{value, text};
    drawFrames();
    return true;
}

void ParameterPreviewView::drawFrames()
{
    drawing_ = true;
    ending_ = false;
    const RasterSurface& screen = window_.surface();
    if (paper_ && (paper_->width() != screen.width() || paper_->height() != screen.height())) paper_.reset();
    if (!paper_) {
        paper_.emplace(screen);
        drawPreviewPaper(*paper_);
    }
    while (pending_ && !ending_) {
        const Pending next = std::move(*pending_);
        pending_.reset();
        frame_.emplace(*paper_);
        PreviewEnding ending = PreviewEnding::Aborted;
        {
            FrameControls controls;
            FrameUserInterface quiet;
            ending = drawPreviewGraphs(*frame_, letter_, next.value);
        }
        if (ending != PreviewEnding::Drawn) continue;
        window_.showOverlay(frame_->image());
        window_.repaint();
        ++framesShown_;
        SetStatusText(std::string(1, letter_) + " = " + next.text, kHintColour);
    }
    drawing_ = false;
    if (!ending_) return;
    ending_ = false;
    window_.endOverlay();
    paper_.reset();
    frame_.reset();
    if (auto then = std::exchange(afterEnd_, nullptr)) then();
}

void ParameterPreviewView::end(std::function<void()> then)
{
    pending_.reset();
    if (drawing_) {
        ending_ = true;
        afterEnd_ = std::move(then);
        graphingState = static_cast<std::uint8_t>(kGraphingAbort | (graphingState & kRepainted));
        return;
    }
    window_.endOverlay();
    paper_.reset();
    frame_.reset();
    if (then) then();
}

}  // namespace curvessa
