#pragma once
// Graphing controls that act out a user: at a given call of the message pump
// (counted from 1) they press Pause, restart or ABORT, or repaint the window,
// and they count what the core asked of the bar.

#include <cstdint>
#include <vector>

#include "platform/graphing_controls.h"

namespace curvessa {

enum class ScriptedAction : std::uint8_t { Pause, Restart, Abort, Repaint };

class ScriptedGraphingControls final : public GraphingControls {
public:
    // Adds an action at the n-th pump call; several may share one call and
    // run in the order added.
    ScriptedGraphingControls& at(long pumpCall, ScriptedAction action);

    void beginGraphing() override { ++begins; }
    void endGraphing(bool aborted) override { endings.push_back(aborted); }
    void pumpMessage() override;
    void forgetSelection() override { ++selectionsForgotten; }
    void repaintWindow() override { ++repaints; }

    long pumps = 0;
    int begins = 0;
    std::vector<bool> endings;  // the aborted flag of each endGraphing
    int selectionsForgotten = 0;
    int repaints = 0;

private:
    struct Step {
        long pumpCall;
        ScriptedAction action;
    };
    std::vector<Step> steps_;
};

}  // namespace curvessa
