/*
 * Translates between the packed flags of gridView and settings and the choices a dialog shows, and
 * applies a new choice. The applying functions compare with the earlier state and request an
 * update through the shared pendingUpdate only when something differs. afterPaperChosen reads the
 * new flags from gridView, so they must be stored there before the call, with the old ones passed
 * in.
 */
#include "grid/paper_choice.h"

#include "expr/evaluator.h"
#include "expr/utf8_cut.h"
#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/number_format.h"
#include "platform/pending_update.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// Indexed by the choice number; currentSchemeChoice returns these same positions, so the two must
// change together.
constexpr std::uint8_t kSchemeOfChoice[kSchemeChoiceCount] = {0, kWhiteScheme, kBlackScheme, kMonochrome};

bool logarithmic(std::uint8_t paperFlags) { return (paperFlags & kLogPaper) != 0; }

}  // namespace

PaperChoice paperChoiceOf(std::uint8_t paperFlags)
{
    PaperChoice choice;
    // The first matching bit wins, and rectangular is what remains, so flags without a type bit
    // also give a valid choice.
    if (paperFlags & kPolarPaper)
        choice.type = PaperType::Polar;
    else if (paperFlags & kTrigPaper)
        choice.type = PaperType::Trig;
    else if (paperFlags & kLogPaper)
        choice.type = PaperType::Logarithmic;
    else
        choice.type = PaperType::Rectangular;

    if (!(paperFlags & kPaperDrawn))
        choice.detail = PaperDetail::NoPaper;
    else if (paperFlags & kDotsDetail)
        choice.detail = PaperDetail::Dots;
    else if (paperFlags & kGridlinesDetail)
        choice.detail = PaperDetail::Gridlines;
    else
        choice.detail = PaperDetail::AxesOnly;
    return choice;
}

std::uint8_t paperFlagsOf(PaperChoice choice, bool logLog)
{
    // Each other type replaces this start value instead of adding to it, so one type bit is set,
    // joined by kLogLogPaper only for log-log.
    std::uint8_t flags = kRectangularPaper;
    switch (choice.type) {
    case PaperType::Polar: flags = kPolarPaper; break;
    case PaperType::Trig: flags = kTrigPaper; break;
    case PaperType::Logarithmic: flags = logLog ? kLogPaper | kLogLogPaper : kLogPaper; break;
    case PaperType::Rectangular: break;
    }
    if (choice.detail != PaperDetail::NoPaper) flags |= kPaperDrawn;
    if (choice.detail == PaperDetail::Dots)
        flags |= kDotsDetail;
    else if (choice.detail == PaperDetail::Gridlines)
        flags |= kGridlinesDetail;
    return flags;
}

void afterPaperChosen(std::uint8_t oldPaperFlags)
{
    const GridView& g = gridView;
    // Testing the lower edges is enough while the range is sorted; left matters only when the x
    // axis is logarithmic too.
    if ((yAxisLogarithmic() && g.bottom <= 0) || (xAxisLogarithmic() && g.left <= 0)) {
        fitRangeToLogPaper(oldPaperFlags);
    } else if (g.paperFlags != oldPaperFlags) {
        // Moving to or from log paper changes the transform of an axis, so it counts as a change
        // of range and not just a repaint.
        pendingUpdate = logarithmic(oldPaperFlags) || logarithmic(g.paperFlags) ? kRangeChanged : kRepaintAll;
    }
}

LogOptions currentLogOptions()
{
    LogOptions options;
    options.logLog = gridView.logLogChosen;
    // Exact comparison works here because applyLogOptions stores these very constants.
    if (gridView.logBase == kBaseTen) {
        options.base = LogBaseChoice::Ten;
    } else if (gridView.logBase == kNaturalLogBase) {
        options.base = LogBaseChoice::Natural;
    } else {
        options.base = LogBaseChoice::Other;
        options.otherText = coordFormat("%*", {gridView.logBase});
    }
    return options;
}

bool applyLogOptions(const LogOptions& options)
{
    double base = kBaseTen;
    if (options.base == LogBaseChoice::Natural) base = kNaturalLogBase;
    if (options.base == LogBaseChoice::Other) {
        const ConstantResult typed = evaluateConstant(utf8Cut(options.otherText, kLogBaseFieldLimit));
        // The refusal comes before the first write, so a bad base leaves base and log-log choice
        // as they were.
        if (typed.code != 0 || !isUsableLogBase(typed.value)) return false;
        base = typed.value;
    }
    if (base != gridView.logBase) {
        // updateLogScale takes no argument, so the new base has to be in gridView before it runs.
        gridView.logBase = base;
        pendingUpdate |= kRepaintAll;
        updateLogScale();
    }
    // Records the choice only; paperFlags is not touched here.
    gridView.logLogChosen = options.logLog;
    return true;
}

std::uint8_t schemeOfChoice(int choice)
{
    // A number outside the table gives 0, the same as choice 0.
    return choice >= 0 && choice < kSchemeChoiceCount ? kSchemeOfChoice[choice] : 0;
}

int currentSchemeChoice()
{
    const std::uint8_t flags = settings.drawingFlags;
    // Monochrome is tested first and so wins over a scheme bit set beside it.
    if (flags & kMonochrome) return 3;
    if (flags & kWhiteScheme) return 1;
    if (flags & kBlackScheme) return 2;
    return 0;
}

void chooseColourScheme(int choice)
{
    const std::uint8_t before = settings.drawingFlags;
    setColourScheme(schemeOfChoice(choice));
    // Choosing the current scheme again ends here, without a reload or a repaint.
    if (settings.drawingFlags == before) return;
    if (!monochrome()) reloadColourTable();
    pendingUpdate = kRepaintAll;
}

}  // namespace curvessa
