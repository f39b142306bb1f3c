/*
 * Builds the text of a list or settings file in one string, then hands it whole to
 * writeFileReplacing, so the text is complete before the file is touched. listFileText picks the
 * sections by mode: labels and equations for the two list modes, grid and options for the two
 * modes with a setup. The helpers append to the same string, so the order of the calls is the
 * order in the file. They read the global labels, grid, settings and queue and change none of
 * them.
 */
#include "session/list_writer.h"

#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/user_interface.h"
#include "session/list_values.h"
#include "queue/redraw_queue.h"
#include "session/safe_file.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// An empty label gets no line, and without annotations their heading is left out too. Annotation
// keys are numbered by position from 0, so the first one gives x0, y0 and text0.
void writeLabels(std::string& out)
{
    const GraphLabels& l = graphLabels;
    out += "[labels]\n";
    if (!l.title.empty()) out += "title=" + l.title + "\n";
    if (!l.leftLabel.empty()) out += "left=" + l.leftLabel + "\n";
    if (!l.rightLabel.empty()) out += "right=" + l.rightLabel + "\n";
    if (l.annotations.empty()) return;
    out += "[annotations]\n";
    for (std::size_t i = 0; i < l.annotations.size(); ++i) {
        const Annotation& a = l.annotations[i];
        const std::string n = std::to_string(i);
        // Positions keep four significant digits: 12.3456 is written as 12.35.
        out += "x" + n + " = " + formatG(a.x, 4) + "\n";
        out += "y" + n + " = " + formatG(a.y, 4) + "\n";
        out += "text" + n + " = " + a.text + "\n";
    }
}

void writeGrid(std::string& out)
{
    const GridView& g = gridView;
    out += "\n[grid]\n";
    // The edges and the log base read back exactly: a zoomed range may be
    // narrower than any fixed number of digits tells apart.
    out += "left=" + formatExact(g.left) + "\n";
    out += "right=" + formatExact(g.right) + "\n";
    // "auto" makes the reader work the edges out again from the x range.
    if (settings.autoSquare && g.top + g.bottom == 0.0) {
        // Reached only when the edges lie evenly about zero, such as top 3 and bottom -3. Both
        // lines are then written, so the rest is skipped.
        out += "top=auto\nbottom=auto\n";
        return;
    }
    out += "top=" + formatExact(g.top) + "\n";
    // An uneven range keeps its top and leaves only the bottom to the reader: top 5 and bottom -3
    // give "top=5" and "bottom=auto". Log paper is the exception and gets both edges as numbers.
    if (settings.autoSquare && !(g.paperFlags & kLogPaper))
        out += "bottom=auto\n";
    else
        out += "bottom=" + formatExact(g.bottom) + "\n";
}

void writePaperLines(std::string& out)
{
    const GridView& g = gridView;
    // The first matching flag wins, in the order polar, trig, log; with none of them set no paper
    // line is written.
    if (g.paperFlags & kPolarPaper) {
        out += "paper=polar\n";
    } else if (g.paperFlags & kTrigPaper) {
        out += "paper=trig\n";
    } else if (g.paperFlags & kLogPaper) {
        out += "paper=";
        // The letter joins the "log" that follows: base 10 gives "paper=slog 10", or "paper=llog
        // 10" with the log-log flag. A base exactly equal to kE is written as the letter e.
        out += (g.paperFlags & kLogLogPaper) ? 'l' : 's';
        out += g.logBase == kE ? "log e\n" : "log " + formatExact(g.logBase) + "\n";
    }
    // Gridlines are the default detail and get no line. Otherwise dots are tested before axes, so
    // with both flags set "dots" is written.
    if (!(g.paperFlags & kGridlinesDetail))
        out += (g.paperFlags & kDotsDetail)   ? "detail=dots\n"
               : (g.paperFlags & kPaperDrawn) ? "detail=axes\n"
                                              : "detail=none\n";
}

// Only values that differ from their defaults are written.
void writeOptions(std::string& out, SaveMode mode)
{
    const Settings& s = settings;
    // Drawdots, color, hogCPU and widelines go only into the settings file; a list saved with its
    // setup leaves them out.
    const bool screen = mode == SaveMode::SetupOnly;
    out += "\n[options]\n";
    writePaperLines(out);
    if (!s.autoRedraw) out += "autoredraw=off\n";
    if (s.autoRedrawCount != 1) out += "autonum=" + std::to_string(s.autoRedrawCount) + "\n";
    if (!(s.labelFlags & kShowLegends)) out += "legends=off\n";
    if (s.pointTables) out += "tables=on\n";
    if (s.warnings) out += "warnings=on\n";
    if (s.fineness != 1.0) out += "fineness=" + formatG(s.fineness, 4) + "\n";
    if (s.scaleText != "2") out += "defscale=" + s.scaleText + "\n";
    if (gridView.thetaStart != 0.0) out += "tstart=" + formatG(gridView.thetaStart, 4) + "\n";
    if (gridView.thetaStop != kTwoPi) out += "tstop=" + formatG(gridView.thetaStop, 4) + "\n";
    if (screen && (s.drawingFlags & kDrawDots)) out += "drawdots=on\n";
    // With no scheme bit set there is no color line. Otherwise monochrome is tested first, then
    // the white scheme, and what remains is 3.
    if (screen && (s.drawingFlags & kSchemeBits))
        out += (s.drawingFlags & kMonochrome)    ? "color=mono\n"
               : (s.drawingFlags & kWhiteScheme) ? "color=2\n"
                                                 : "color=3\n";
    if (screen && s.hogCpu) out += "hogCPU=on\n";
    if (s.labelFlags & kShowLabels) out += "labels=on\n";
    if (screen && (s.drawingFlags & kWideLines)) out += "widelines=on\n";
}

}  // namespace

std::string listFileText(SaveMode mode)
{
    std::string out;
    const bool list = mode != SaveMode::SetupOnly;
    if (mode == SaveMode::ListAndSetup) out += "[saved-setup]\n";
    if (list) writeLabels(out);
    if (mode != SaveMode::ListOnly) {
        writeGrid(out);
        writeOptions(out, mode);
    }
    // An empty queue leaves out the heading as well.
    if (list && redrawQueue.count() > 0) {
        out += "\n[equations]\n";
        for (const auto& equation : redrawQueue.entries) out += equation->text + "\n";
    }
    return out;
}

int SaveListFile(const std::string& path, SaveMode mode)
{
    const WriteResult result = writeFileReplacing(path, listFileText(mode));
    if (result) return 0;
    // The cut to 255 bytes comes before the backup's name is added, so a long path cannot push
    // that name out of the warning.
    std::string warning = std::string("Unable to write to file " + path + "--try again.").substr(0, 255);
    if (!result.backup.empty()) warning += " The old contents are kept in " + result.backup + ".";
    ShowWarning(warning);
    return 1;
}

}  // namespace curvessa
