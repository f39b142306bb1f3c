#pragma once
// A fresh grid, queue, trace state and settings for every test, drawing on a
// recording surface, with the status line, warning box, Printout window,
// combobox and graphing controls all recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../grid/recording_surface.h"
#include "expr/equation.h"
#include "expr/variable_texts.h"
#include "expr/variable_values.h"
#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "grid/number_format.h"
#include "platform/graphing_controls.h"
#include "platform/main_window_hooks.h"
#include "platform/pending_update.h"
#include "platform/printout.h"
#include "platform/recording_combobox.h"
#include "platform/recording_user_interface.h"
#include "platform/scripted_graphing_controls.h"
#include "plot/graph_dispatcher.h"
#include "plot/graphing_session.h"
#include "plot/plot_primitives.h"
#include "plot/relation_shading.h"
#include "plot/trace.h"
#include "plot/trace_memory.h"
#include "queue/enter_equation.h"
#include "queue/queue_status.h"
#include "queue/redraw_queue.h"
#include "session/program_state.h"
#include "settings/settings.h"

namespace curvessa {

class PlotTest : public ::testing::Test {
protected:
    PlotTest()
    {
        resetProgramState();
        updateCoordPrecision();
    }
    ~PlotTest() override { resetProgramState(); }

    // Enters the text; the new equation is the newest of the queue.
    Equation& enter(const std::string& text)
    {
        EXPECT_EQ(enterEquation(text), 0) << text;
        return *redrawQueue.head();
    }

    static void setWorld(double left, double right, double bottom, double top)
    {
        gridView.left = left;
        gridView.right = right;
        gridView.bottom = bottom;
        gridView.top = top;
    }

    // One plotter on its own, drawing into the shared trace, which is ended.
    static PlotResult plotAlone(PlotResult (*plotter)(Equation&), Equation& e)
    {
        graphingState = kGraphingDrawing;
        clearSharedTrace();
        const PlotResult result = plotter(e);
        storeTracePoint(kTraceEnd, kTraceEnd, sharedTrace);
        return result;
    }

    // Graphed as a graphing command does: the bracket, the dispatcher and
    // what the queue makes of the ending.
    static void graph(Equation& e)
    {
        BeginGraphing();
        settleAfterPlot(e, graphEquation(e));
        EndGraphing();
    }

    // The points of a trace in order, markers included.
    static std::vector<TracePoint> points(std::span<const std::uint8_t> trace)
    {
        std::vector<TracePoint> all;
        for (int i = 0;; ++i) {
            const TracePoint p = readTracePoint(trace, i);
            all.push_back(p);
            if (p.x == kTraceEnd) break;
        }
        return all;
    }

    // The strokes of a trace: runs of real points between markers.
    static std::vector<std::vector<TracePoint>> strokes(std::span<const std::uint8_t> trace)
    {
        std::vector<std::vector<TracePoint>> all(1);
        for (const TracePoint& p : points(trace)) {
            if (!p.isMarker())
                all.back().push_back(p);
            else if (!all.back().empty())
                all.emplace_back();
        }
        if (all.back().empty()) all.pop_back();
        return all;
    }

    std::vector<std::string> statusTexts() const
    {
        std::vector<std::string> texts;
        for (const StatusRecord& r : ui.statusTexts) texts.push_back(r.text);
        return texts;
    }

    RecordingSurface surface;
    ScopedSurface surfaceScope{surface};
    RecordingUserInterface ui;
    ScopedUserInterface uiScope{ui};
    RecordingPrintout printout;
    ScopedPrintoutWindow printoutScope{printout};
    RecordingCombobox combobox;
    ScopedEquationCombobox comboScope{combobox};
    ScriptedGraphingControls controls;
    ScopedGraphingControls controlsScope{controls};
    RecordingMainWindowHooks window;
    ScopedMainWindowHooks windowScope{window};
};

}  // namespace curvessa
