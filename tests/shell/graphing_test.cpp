// Typing an equation and graphing it, pausing, restarting and aborting.

#include "shell_fixture.h"

#include <cmath>
#include <cstdint>

#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "platform/command_ids.h"
#include "platform/pump_pacer.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

using GraphingTest = ShellTest;

TEST_F(GraphingTest, EnterDrawsTheParabolaAndReportsItOnScreen)
{
    typeAndGraph("y = x^2");

    ASSERT_EQ(redrawQueue.count(), 1);
    const Equation& equation = *redrawQueue.head();
    EXPECT_EQ(equation.text, "y = x^2");
    EXPECT_TRUE(equation.flags & kOnScreen);
    EXPECT_EQ(status(), "ON SCREEN: y = x^2");
    EXPECT_EQ(window().statusLine().colourIndex(), equation.color);
    EXPECT_EQ(graphingState, kGraphingIdle);
    EXPECT_EQ(listModified, 1);

    // The curve's colour along the parabola, within a pixel of each point.
    const QImage& picture = window().graphWindow().picture();
    const Rgb colour = tableColour(equation.color);
    for (double x : {-2.0, -1.5, -0.5, 0.0, 0.75, 1.25, 2.0}) {
        ASSERT_LT(x * x, gridView.top);
        const PixelPoint p = worldToPixel(x, x * x);
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx) found = pixelIs(picture, p.x + dx, p.y + dy, colour);
        EXPECT_TRUE(found) << "no curve pixel near x = " << x;
    }
    // The combobox lists the queue and is ready for the next equation.
    ASSERT_EQ(bar().combobox().count(), 1);
    EXPECT_EQ(bar().combobox().itemText(0).toStdString(), "y = x^2");
    EXPECT_TRUE(bar().combobox().isEnabled());
    EXPECT_FALSE(bar().button(kPauseButton).isEnabled());
}

// Pixels of the colour in the 8 x 8 box around a world point: a hatch puts 8 there.
int hatchPixelsAt(const QImage& picture, double x, double y, Rgb colour)
{
    const PixelPoint c = worldToPixel(x, y);
    int count = 0;
    for (int py = c.y - 4; py < c.y + 4; ++py)
        for (int px = c.x - 4; px < c.x + 4; ++px)
            if (picture.valid(px, py) && picture.pixel(px, py) == qRgb(colour.r, colour.g, colour.b)) ++count;
    return count;
}

TEST_F(GraphingTest, ARelationStaysHatchedThroughRepaintResizeAndRedrawAll)
{
    typeAndGraph("y < x^2 - 4");
    ASSERT_EQ(redrawQueue.count(), 1);
    const Rgb colour = tableColour(redrawQueue.head()->color);
    auto expectShaded = [&](const char* after) {
        const QImage& picture = window().graphWindow().picture();
        EXPECT_EQ(hatchPixelsAt(picture, 4.5, -1.5, colour), 8) << after;
        EXPECT_EQ(hatchPixelsAt(picture, -4.5, 2.5, colour), 8) << after;
        EXPECT_EQ(hatchPixelsAt(picture, 0.5, 1.5, colour), 0) << after;
    };
    expectShaded("the first drawing");

    window().repaintWindow();
    QCoreApplication::processEvents();
    expectShaded("a repaint");

    window().resize(window().width() - 80, window().height() - 40);
    QCoreApplication::processEvents();  // the resize, then the posted AutoRedraw
    expectShaded("a resize");

    window().dispatchCommand(kRedrawAllCommand);
    QCoreApplication::processEvents();
    expectShaded("Redraw all");
}

TEST_F(GraphingTest, ASyntaxErrorShowsItsWarningAndLeavesTheQueue)
{
    typeAndGraph("y = x^2");
    BoxSeen box;
    answerNextBox(box, QMessageBox::Ok);
    typeAndGraph("y = x^");

    EXPECT_TRUE(box.shown) << bar().editText() << " / " << status();
    EXPECT_FALSE(box.text.empty());
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    ASSERT_EQ(redrawQueue.count(), 1);
    EXPECT_EQ(redrawQueue.head()->text, "y = x^2");
    EXPECT_EQ(bar().combobox().count(), 1);
}

TEST_F(GraphingTest, ATypedEquationAlreadyQueuedMovesToTheTopWithoutBeingDrawnAgain)
{
    typeAndGraph("y = x^2");
    typeAndGraph("y = 2x");
    const Equation* parabola = redrawQueue.entries[1].get();
    const std::vector<std::uint8_t> trace = parabola->trace;

    typeAndGraph("y = x^2");

    EXPECT_EQ(redrawQueue.head(), parabola);
    EXPECT_EQ(parabola->trace, trace);
    ASSERT_EQ(bar().combobox().count(), 2);
    EXPECT_EQ(bar().combobox().itemText(0).toStdString(), "y = x^2");
    EXPECT_EQ(bar().combobox().itemText(1).toStdString(), "y = 2x");
}

// How the user ends a pause: with the buttons or with the keys.
enum class Input { Button, Key };

struct PauseCase {
    const char* name;
    Input input;
    bool abort;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PauseTest : public ShellTest, public ::testing::WithParamInterface<PauseCase> {};

// A graph long enough to be paused: many samples, each through the message pump.
constexpr const char* kLongGraph = "y = sin(1/x)";

TEST_P(PauseTest, PauseThenRestartOrAbort)
{
    const PauseCase c = GetParam();
    settings.fineness = 6.0;
    bool paused = false;
    std::string pauseStatus;
    std::string leftText;
    std::string rightText;
    int defaultWhilePaused = 0;
    bool focusOnRestart = false;

    // At the first pump of the graph: Pause (Esc is button 2 while drawing).
    soon([&] {
        EXPECT_EQ(graphingState & ~kRepainted, kGraphingDrawing);
        EXPECT_FALSE(bar().combobox().isEnabled());
        EXPECT_FALSE(bar().button(kClearButton).isEnabled());
        if (c.input == Input::Button)
            QTest::mouseClick(&bar().button(kPauseButton), Qt::LeftButton);
        else
            QTest::keyClick(&bar().button(kPauseButton), Qt::Key_Escape);
        paused = (graphingState & ~kRepainted) == kGraphingPaused;
        // Inside the pause: the buttons have changed places and texts.
        soon([&] {
            pauseStatus = status();
            leftText = bar().button(kPauseButton).x() == 0 ? bar().button(kPauseButton).text().toStdString() : "";
            rightText = bar().button(kGraphButton).text().toStdString();
            defaultWhilePaused = bar().defaultButton();
            focusOnRestart = QApplication::focusWidget() == &bar().button(kGraphButton);
            QWidget* target = &bar().button(kGraphButton);
            if (c.input == Input::Button)
                QTest::mouseClick(&bar().button(c.abort ? kPauseButton : kGraphButton), Qt::LeftButton);
            else
                QTest::keyClick(target, c.abort ? Qt::Key_Escape : Qt::Key_Return);
        });
    });
    typeAndGraph(kLongGraph);

    EXPECT_TRUE(paused);
    EXPECT_EQ(pauseStatus.rfind("PAUSE at x=", 0), 0u) << pauseStatus;
    EXPECT_EQ(leftText, "ABORT");
    EXPECT_EQ(rightText, "Resume");
    EXPECT_EQ(defaultWhilePaused, kGraphButton);
    EXPECT_TRUE(focusOnRestart);

    EXPECT_EQ(graphingState, kGraphingIdle);
    EXPECT_EQ(bar().button(kGraphButton).text().toStdString(), "&Graph");
    EXPECT_EQ(bar().button(kPauseButton).text().toStdString(), "Pause");
    EXPECT_EQ(bar().button(kGraphButton).x(), 0);
    EXPECT_FALSE(bar().button(kPauseButton).isEnabled());
    EXPECT_TRUE(bar().combobox().isEnabled());
    EXPECT_TRUE(bar().button(kClearButton).isEnabled());
    EXPECT_EQ(bar().defaultButton(), kGraphButton);
    ASSERT_EQ(redrawQueue.count(), 1);
    EXPECT_EQ(status(), std::string(c.abort ? "ABORTED: " : "ON SCREEN: ") + kLongGraph);
}

INSTANTIATE_TEST_SUITE_P(Shell, PauseTest,
                         ::testing::Values(PauseCase{"ButtonsAbort", Input::Button, true},
                                           PauseCase{"ButtonsRestart", Input::Button, false},
                                           PauseCase{"EscAborts", Input::Key, true},
                                           PauseCase{"EnterRestarts", Input::Key, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphingTest, ARepaintWhilePausedDrawsThePartialGraphAgain)
{
    settings.fineness = 6.0;
    bool partialRedrawn = false;
    soon([&] {
        QTest::mouseClick(&bar().button(kPauseButton), Qt::LeftButton);
        soon([&] {
            window().repaintClientArea();  // the paper over everything, the repaint marked
            soon([&] {
                // The plotter has drawn its partial trace again and cleared the mark.
                partialRedrawn = (graphingState & kRepainted) == 0;
                QTest::mouseClick(&bar().button(kPauseButton), Qt::LeftButton);  // ABORT
            });
        });
    });
    typeAndGraph("y = x^2");
    EXPECT_TRUE(partialRedrawn);
    EXPECT_EQ(graphingState, kGraphingIdle);
}

// A paused graph sleeps until something happens: the pump runs about once
// per event that arrives, not over and over.
TEST_F(GraphingTest, APausedGraphWaitsForEventsInsteadOfPolling)
{
    settings.fineness = 6.0;
    CountingGraphingControls counting(window());
    constexpr int kEvents = 10;
    int delivered = 0;
    long pumpsWhilePaused = -1;
    soon([&] {
        QTest::mouseClick(&bar().button(kPauseButton), Qt::LeftButton);
        const long atPause = counting.pumps;
        for (int i = 1; i <= kEvents; ++i) QTimer::singleShot(5 * i, qApp, [&] { ++delivered; });
        QTimer::singleShot(5 * kEvents + 30, qApp, [&, atPause] {
            pumpsWhilePaused = counting.pumps - atPause;
            QTest::mouseClick(&bar().button(kGraphButton), Qt::LeftButton);  // restart
        });
    });
    typeAndGraph(kLongGraph);

    EXPECT_EQ(delivered, kEvents);
    ASSERT_GE(pumpsWhilePaused, 1);
    EXPECT_LE(pumpsWhilePaused, 3 * kEvents);
    EXPECT_EQ(status(), std::string("ON SCREEN: ") + kLongGraph);
}

// A clock that moves a tenth of a millisecond at each reading: quick
// samples, so the window reads it only every few samples and lets its
// messages through only every fifty readings.
std::int64_t clockReadings = 0;
std::int64_t tenthOfAMillisecondAReading() { return ++clockReadings * 100'000; }

// The window lets messages through by time, not at every sample; a click
// that arrives in between still reaches the graph within one interval of
// the pump, and the graph stops at the ABORT.
TEST_F(GraphingTest, PauseAndAbortReachAGraphThatLetsMessagesThroughByTime)
{
    settings.fineness = 60.0;  // samples enough for several intervals
    window().pumpPacer().setClock(tenthOfAMillisecondAReading);
    CountingGraphingControls counting(window());
    constexpr long kClickedAt = 100;  // the sample at which the user clicks Pause
    // The samples of one interval at the most, and those of one reading more.
    constexpr long kReadingsPerInterval = PumpPacer::kInterval / 100'000;
    constexpr long kLatest = kClickedAt + (kReadingsPerInterval + 1) * PumpPacer::kMostSamplesPerReading;
    long pausedAt = -1;
    long abortedAt = -1;
    counting.onPump = [&](long pump) {
        if (pump != kClickedAt) return;
        soon([&] {
            pausedAt = counting.pumps;
            QTest::mouseClick(&bar().button(kPauseButton), Qt::LeftButton);
            soon([&] {
                abortedAt = counting.pumps;
                QTest::keyClick(&bar().button(kPauseButton), Qt::Key_Escape);  // ABORT
            });
        });
    };
    typeAndGraph(kLongGraph);

    EXPECT_GT(pausedAt, kClickedAt);
    EXPECT_LE(pausedAt, kLatest);
    ASSERT_GE(abortedAt, pausedAt);
    EXPECT_EQ(counting.pumps, abortedAt);  // not one sample after the ABORT
    EXPECT_EQ(status(), std::string("ABORTED: ") + kLongGraph);
    EXPECT_EQ(graphingState, kGraphingIdle);
}

}  // namespace
}  // namespace curvessa
