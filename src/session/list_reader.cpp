#include "session/list_reader.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "expr/evaluator.h"
#include "expr/utf8_cut.h"
#include "expr/variable_values.h"
#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/pending_update.h"
#include "platform/user_interface.h"
#include "session/list_values.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// The paper type bits, log-log included; the rest of paperFlags is the detail.
constexpr std::uint8_t kTypeBits = kPaperTypeBits | kLogLogPaper;

// The annotation slots a list fills by number; the slots given a text are
// shown, in the order of their numbers, whichever numbers the list skips.
struct AnnotationSlots {
    std::array<Annotation, kMaxAnnotations> slot;
    std::array<bool, kMaxAnnotations> hasText{};

    void publish() const
    {
        graphLabels.annotations.clear();
        for (std::size_t i = 0; i < slot.size(); ++i)
            if (hasText[i]) graphLabels.annotations.push_back(slot[i]);
    }
};
AnnotationSlots annotationSlots;

// The range a [grid] section replaces, put back when the section holds a
// range the Grid Range dialog would refuse.
struct GridEntry {
    bool open = false;
    bool refused = false;  // the rest of the section is not used
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
};
GridEntry gridEntry;

void openGridEntry()
{
    const GridView& g = gridView;
    gridEntry = {true, false, g.left, g.right, g.bottom, g.top};
}

void refuseGridEntry(const std::string& what)
{
    GridView& g = gridView;
    g.left = gridEntry.left;
    g.right = gridEntry.right;
    g.bottom = gridEntry.bottom;
    g.top = gridEntry.top;
    gridEntry.refused = true;
    ShowWarning("[grid] " + what + " The grid range stays as it was.");
}

void openSavedSetup()
{
    pendingUpdate |= kRangeChanged;
    if (settings.labelFlags & kShowLabels) pendingUpdate |= kLayoutChanged;
    ResetSetup();
}

void openGridSection()
{
    pendingUpdate |= kRangeChanged;
    openGridEntry();
}

void openAnnotations()
{
    annotationSlots = {};
    annotationSlots.publish();
}

// One section header: the section it opens and what opening it does.
struct SectionHeader {
    std::string_view name;
    ListSection section;
    void (*open)();
};

constexpr SectionHeader kSectionHeaders[] = {
    {"[saved-setup]", ListSection::None, openSavedSetup},
    {"[labels]", ListSection::Labels, nullptr},
    {"[grid]", ListSection::Grid, openGridSection},
    {"[options]", ListSection::Options, nullptr},
    {"[annotations]", ListSection::Annotations, openAnnotations},
    {"[equations]", ListSection::Equations, nullptr},
};

// header := '[' ( 'saved-setup' | 'labels' | 'grid' | 'options' | 'annotations' | 'equations' ) ']'
// after trimming and lower-casing; any other line opens no section.
ListSection readHeader(std::string& line)
{
    line = lowerCased(trimmed(line));
    for (const SectionHeader& header : kSectionHeaders) {
        if (header.name != line) continue;
        if (header.open) header.open();
        return header.section;
    }
    return ListSection::None;
}

// The value cut to the label's length on a character boundary. A cut that ends in white space drops
// it, as the next reading of the saved label would.
std::string cutLabel(std::string_view value, std::size_t length)
{
    return std::string(trimmed(value.substr(0, utf8CutLength(value, length))));
}

// One key of the [labels] section: the label it sets and the label's length.
struct LabelKey {
    std::string_view key;
    std::string GraphLabels::*label;
    std::size_t length;
};

constexpr LabelKey kLabelKeys[] = {
    {"title", &GraphLabels::title, kMaxTitleLength},
    {"left", &GraphLabels::leftLabel, kMaxSideLabelLength},
    {"right", &GraphLabels::rightLabel, kMaxSideLabelLength},
};

// label := ('title' | 'left' | 'right') '=' text; any other key changes nothing.
void readLabel(const std::string& key, std::string_view value)
{
    for (const LabelKey& label : kLabelKeys)
        if (label.key == key) graphLabels.*label.label = cutLabel(value, label.length);
}

// annotation := ( 'x'... | 'y'... | 'text'... ) digit '=' value; only the first letters and the
// last digit of the key count.
void readAnnotation(const std::string& key, std::string_view value)
{
    if (key.empty() || key.back() < '0' || key.back() > '9') return;
    Annotation& slot = annotationSlots.slot[std::size_t(key.back() - '0')];
    if (key.front() == 'x') slot.x = readNumber(value);
    if (key.front() == 'y') slot.y = readNumber(value);
    if (key.starts_with("text")) {
        // As long as an annotation may be: a longer text would lose a little
        // more to the list's line limit every time it was saved and read.
        slot.text = cutLabel(value, kMaxAnnotationLength);
        annotationSlots.hasText[std::size_t(key.back() - '0')] = true;
    }
    annotationSlots.publish();
}

// One key of the [grid] section: the edge of the range it sets.
struct GridKey {
    std::string_view key;
    double GridView::*edge;
};

constexpr GridKey kGridKeys[] = {
    {"left", &GridView::left},
    {"right", &GridView::right},
    {"top", &GridView::top},
    {"bottom", &GridView::bottom},
};

double* gridEdge(const std::string& key)
{
    for (const GridKey& grid : kGridKeys)
        if (grid.key == key) return &(gridView.*grid.edge);
    return nullptr;
}

// grid := ( 'left' | 'right' | 'top' | 'bottom' ) '=' ( number | 'auto' )
// "auto", or any value that is no number, is the edge to work out after the load.
void readGrid(const std::string& key, std::string_view value)
{
    double* edge = gridEdge(key);
    if (!edge) return;
    if (!gridEntry.open) openGridEntry();
    if (gridEntry.refused) return;
    const double number = readNumber(value);
    if (number != kUndefined && !isUsableEdge(number)) {
        refuseGridEntry(key + "=" + std::string(value) +
                        " is refused: an edge lies between -9.9*10^99 and 9.9*10^99.");
        return;
    }
    *edge = number;
}

void setFlag(std::uint8_t& flags, std::uint8_t bit, bool on)
{
    flags = static_cast<std::uint8_t>(on ? flags | bit : flags & ~bit);
}

void setPaperType(std::uint8_t type)
{
    gridView.paperFlags = static_cast<std::uint8_t>((gridView.paperFlags & ~kTypeBits) | type);
}

// logpaper := ( 's' | other ) 'log' base: "slog B" or "llog B", semilog or
// log-log paper with base B, an expression.
void readLogPaper(std::string_view value)
{
    GridView& g = gridView;
    const bool semilog = value.front() == 's';
    setPaperType(semilog ? kLogPaper : kLogPaper | kLogLogPaper);
    g.logLogChosen = !semilog;
    // A plain decimal is read exactly, as the writer wrote it; anything else
    // ("e", "2pi") is a constant expression.
    const std::string_view text = trimmed(value.substr(4));
    ConstantResult base{};
    if (const std::optional<double> decimal = readDecimal(text))
        base.value = *decimal;
    else
        base = evaluateConstant(text);
    const bool usable = base.code == 0 && isUsableLogBase(base.value);
    g.logBase = usable ? base.value : 10.0;
    g.lnLogBase = std::log(g.logBase);
}

// paper := 'polar' | 'trig' | logpaper; any other value keeps the paper type.
void readPaper(std::string_view value)
{
    if (value == "polar")
        setPaperType(kPolarPaper);
    else if (value == "trig")
        setPaperType(kTrigPaper);
    else if (value.size() >= 4 && value.substr(1, 3) == "log")
        readLogPaper(value);
    pendingUpdate |= kRangeChanged;
}

// detail := 'none' | 'axes' | 'dots' | 'grid'; any other value keeps the detail.
void readDetail(std::string_view value)
{
    struct Detail {
        std::string_view name;
        std::uint8_t bits;
    };
    static constexpr Detail kDetails[] = {
        {"none", 0}, {"axes", kPaperDrawn}, {"dots", kPaperDrawn | kDotsDetail}, {"grid", kPaperDrawn | kGridlinesDetail}};
    for (const Detail& d : kDetails)
        if (value == d.name) gridView.paperFlags = static_cast<std::uint8_t>((gridView.paperFlags & kTypeBits) | d.bits);
    pendingUpdate |= kRangeChanged;
}

// colour := '2' | '3' | 'mono'; any other value keeps the scheme.
void readColour(std::string_view value)
{
    struct Scheme {
        std::string_view name;
        std::uint8_t scheme;
    };
    static constexpr Scheme kSchemes[] = {{"2", kWhiteScheme}, {"3", kBlackScheme}, {"mono", kMonochrome}};
    for (const Scheme& c : kSchemes)
        if (value == c.name) setColourScheme(c.scheme);
    pendingUpdate |= kRangeChanged;
    reloadColourTable();
}

void readAutoRedrawCount(std::string_view value)
{
    const auto count = static_cast<std::uint8_t>(readInteger(value));
    settings.autoRedrawCount = count > 25 ? 25 : count;
}

// The scale field holds six characters; a longer number is not cut into another one.
void readDefaultScale(std::string_view value)
{
    if (isNumberValue(value) && value.size() <= 6) settings.scaleText = std::string(value);
}

// A value that is no number is ignored; a number the Fineness dialog and
// the command line would refuse is refused with a word.
void readFineness(std::string_view value)
{
    const double f = readNumber(value);
    if (isUsableFineness(f))
        settings.fineness = f;
    else if (f != kUndefined)
        ShowWarning("[options] fineness=" + std::string(value) +
                    " is refused: the fineness lies above 0 and at most 1000. It stays as it was.");
}

// A value that is no number leaves the angle as it was.
void readAngle(std::string_view value, double& angle)
{
    // An end beyond every number (1e999, an overflowing expression) is no
    // angle: it could be neither drawn nor saved and read back.
    const double t = readNumber(value);
    if (t != kUndefined && std::isfinite(t)) angle = t;
}

// One key of the [options] section and what its value sets.
struct OptionKey {
    std::string_view key;
    void (*read)(std::string_view value);
};

constexpr OptionKey kOptionKeys[] = {
    {"paper", readPaper},
    {"detail", readDetail},
    {"autonum", readAutoRedrawCount},
    {"autoredraw", [](std::string_view v) { settings.autoRedraw = readFlag(v); }},
    {"legends", [](std::string_view v) { setFlag(settings.labelFlags, kShowLegends, readFlag(v)); }},
    {"color", readColour},
    {"hogcpu", [](std::string_view v) { settings.hogCpu = readFlag(v); }},
    {"mono", [](std::string_view v) { setFlag(settings.drawingFlags, kMonochrome, readFlag(v)); }},
    {"widelines", [](std::string_view v) { setFlag(settings.drawingFlags, kWideLines, readFlag(v)); }},
    {"labels",
     [](std::string_view v) {
         setFlag(settings.labelFlags, kShowLabels, readFlag(v));
         pendingUpdate |= kLayoutChanged;
     }},
    {"drawdots", [](std::string_view v) { setFlag(settings.drawingFlags, kDrawDots, readFlag(v)); }},
    {"autosquare", [](std::string_view v) { settings.autoSquare = readFlag(v); }},
    {"tables",
     [](std::string_view v) {
         settings.pointTables = readFlag(v);
         pendingUpdate |= kLayoutChanged;
     }},
    {"warnings", [](std::string_view v) { settings.warnings = readFlag(v); }},
    {"defscale", readDefaultScale},
    {"fineness", readFineness},
    {"tstart", [](std::string_view v) { readAngle(v, gridView.thetaStart); }},
    {"tstop", [](std::string_view v) { readAngle(v, gridView.thetaStop); }},
};

// option := key '=' value, for a key of the table; any other key changes nothing.
void readOption(const std::string& key, std::string_view value)
{
    for (const OptionKey& option : kOptionKeys)
        if (option.key == key) return option.read(value);
}

}  // namespace

// line := key '=' value | header, the key and value trimmed and the key lower-cased.
ListSection ReadListLine(std::string& line, ListSection section)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
        if (section == ListSection::Grid) finishGridSection();
        return readHeader(line);
    }

    const std::string key = lowerCased(trimmed(std::string_view(line).substr(0, equals)));
    const std::string value(trimmed(std::string_view(line).substr(equals + 1)));
    line = key + "=" + value;
    switch (section) {
    case ListSection::Labels: readLabel(key, value); break;
    case ListSection::Annotations: readAnnotation(key, value); break;
    case ListSection::Grid: readGrid(key, value); break;
    case ListSection::Options: readOption(key, value); break;
    case ListSection::None:
    case ListSection::Equations: break;
    }
    return section;
}

void finishGridSection()
{
    if (!gridEntry.open) return;
    gridEntry.open = false;
    if (gridEntry.refused) return;
    const GridView& g = gridView;
    const auto same = [](double a, double b) { return a == b && a != kUndefined; };
    if (same(g.left, g.right))
        refuseGridEntry("left=" + formatExact(g.left) + " and right=" + formatExact(g.right) +
                        " are refused: the two edges of a range differ.");
    else if (same(g.top, g.bottom))
        refuseGridEntry("top=" + formatExact(g.top) + " and bottom=" + formatExact(g.bottom) +
                        " are refused: the two edges of a range differ.");
}

void resetListReader()
{
    annotationSlots = {};
    gridEntry = {};
}

void ResetSetup()
{
    Settings& s = settings;
    s.autoRedrawCount = 1;
    s.autoRedraw = true;
    annotationSlots = {};
    annotationSlots.publish();
    s.scaleText = Settings{}.scaleText;
    s.labelFlags = kShowLegends;
    s.pointTables = false;
    s.warnings = false;
    s.autoSquare = true;
    gridView.paperFlags = kDefaultPaperFlags;
    s.fineness = 1.0;
    gridView.logBase = 10.0;
    gridView.lnLogBase = std::log(10.0);
    gridView.thetaStart = 0.0;
    gridView.thetaStop = kTwoPi;
    s.hogCpu = false;
    gridView.logLogChosen = false;
    graphLabels.rightLabel.clear();
    graphLabels.leftLabel.clear();
    graphLabels.title.clear();
}

}  // namespace curvessa
