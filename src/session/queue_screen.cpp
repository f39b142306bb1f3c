/*
 * Keeps the redraw queue, the combobox and the marks of what is on screen in step. Plots go
 * through graphQueued, which may remove the equation it was given, so callers must not use that
 * equation afterwards. The on-screen state is held twice, as a flag in each equation and as
 * onScreenCount in the queue, and the operations here look after both.
 */
#include "session/queue_screen.h"

#include <algorithm>
#include <charconv>

#include "expr/text_layout.h"
#include "grid/graph_paper.h"
#include "grid/labels.h"
#include "platform/combobox_mirror.h"
#include "platform/graphing_controls.h"
#include "platform/main_window_hooks.h"
#include "platform/pending_update.h"
#include "platform/printout.h"
#include "platform/string_ids.h"
#include "platform/user_interface.h"
#include "plot/graph_dispatcher.h"
#include "plot/graphing_session.h"
#include "session/queue_commands.h"
#include "queue/queue_status.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

constexpr int kListingWidth = 70;

void keepOnScreenCountInRange()
{
    const int count = redrawQueue.count();
    // The cast loses nothing, since count is below a value that already fitted the field.
    if (redrawQueue.onScreenCount > count) redrawQueue.onScreenCount = static_cast<std::uint8_t>(count);
}

}  // namespace

void deleteSelected(const std::string& editText)
{
    // The position counts from 1, with 0 for not found, while the combobox counts from 0. A found
    // equation has been moved to the head, which is why the head is unlinked below.
    const int position = findAndPromote(editText);
    if (position == 0) {
        ShowStatusString(kNotInQueueText);
        return;
    }
    if (redrawQueue.count() == 1)
        ComboboxResetContent();
    else
        ComboboxDeleteString(position - 1);
    std::unique_ptr<Equation> deleted = unlinkEquation(redrawQueue.head());
    keepOnScreenCountInRange();
    // The text and colour are read before the equation is freed.
    SetStatusText("Deleted: " + deleted->text, deleted->color);
    freeEquation(deleted);
}

void clearQueue()
{
    redrawQueue.entries.clear();
    redrawQueue.onScreenCount = 0;
    ComboboxResetContent();
    ClearPrintout();
    clearLabelTexts();
}

void deleteAllCommand()
{
    clearQueue();
    pendingUpdate |= kRangeChanged;
    ShowStatusString(kQueueClearedText);
}

// Changes the flags only; a caller that empties the screen sets onScreenCount to 0 itself.
void markAllOffScreen()
{
    for (auto& equation : redrawQueue.entries) equation->flags &= static_cast<std::uint8_t>(~kOnScreen);
}

void forgetTraces()
{
    for (auto& equation : redrawQueue.entries) {
        // Swapping with an empty vector gives the memory back, which clear() need not do.
        std::vector<std::uint8_t>().swap(equation->trace);
        equation->flags &= static_cast<std::uint8_t>(~kOnScreen);
    }
}

void clearScreen()
{
    redrawQueue.onScreenCount = 0;
    ForgetSelection();
    markAllOffScreen();
    drawGraphPaper();
}

void clearScreenAndTraces()
{
    redrawQueue.onScreenCount = 0;
    forgetTraces();
    ForgetSelection();
    RepaintMainWindow();
    if (settings.autoRedraw) PostCommand(kAutoRedrawCommand);
}

// The plot runs first, as an argument, and its result decides what happens to the equation.
void graphQueued(Equation& equation) { settleAfterPlot(equation, graphEquation(equation)); }

void redrawNewest(int n, int justEntered)
{
    if (n <= 0) return;
    // A failed plot takes its equation out of the queue, so the equations
    // to graph are chosen before the first is graphed.
    std::vector<Equation*> newest;
    for (const auto& equation : redrawQueue.entries) {
        if (static_cast<int>(newest.size()) == n) break;
        newest.push_back(equation.get());
    }
    BeginGraphing();
    for (Equation* equation : newest) {
        // The count drops for skipped equations too, so it refers to places in the chosen list,
        // not to plots made.
        const bool firstTime = justEntered-- > 0;
        // An equation may have left the queue since the list was made; its pointer is only
        // compared here, not followed.
        if (redrawQueue.indexOf(equation) < 0) continue;
        if (firstTime) settings.drawingFlags |= kGraphingNew;
        graphQueued(*equation);
        // Cleared after each plot, so that the mark does not carry over to an older equation.
        settings.drawingFlags &= static_cast<std::uint8_t>(~kGraphingNew);
        // The repaint bit is masked out so that an abort is recognised with or without it; the
        // break still reaches EndGraphing.
        if ((graphingState & ~kRepainted) == kGraphingAbort) break;
    }
    EndGraphing();
}

void syncDotsFlag()
{
    const bool dots = (settings.drawingFlags & kDrawDots) != 0;
    for (auto& equation : redrawQueue.entries) {
        if (dots && !isRelation(*equation))
            equation->flags |= kDotsOnly;
        else
            equation->flags &= static_cast<std::uint8_t>(~kDotsOnly);
    }
}

std::vector<std::string> listOnScreen()
{
    std::vector<std::string> lines;
    int number = 0;
    for (const auto& equation : redrawQueue.entries) {
        if (!(equation->flags & kOnScreen)) continue;
        char digits[16];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, ++number);
        std::string prefix(digits, ec == std::errc() ? end : digits);
        // 7 becomes "  7. " and 12 becomes " 12. "; a number of four digits keeps them all and
        // shifts its line.
        if (prefix.size() < 3) prefix.insert(0, 3 - prefix.size(), ' ');
        prefix += ". ";

        std::string wrapped;
        wrapEquationText(wrapped, equation->text, kListingWidth);
        std::string_view rest = wrapped;
        bool first = true;
        // Splits at each line break and numbers only the first piece: "a\r\nb" as the first
        // equation gives "  1. a" and "b". An empty text still gets its numbered line.
        for (;;) {
            const std::size_t cut = rest.find("\r\n");
            lines.push_back((first ? prefix : std::string()) + std::string(rest.substr(0, cut)));
            first = false;
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 2);
        }
    }
    return lines;
}

}  // namespace curvessa
