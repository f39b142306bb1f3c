/*
 * Carries the values of the Fineness and Options Panel dialogs into the global settings and back.
 * currentOptions and defaultOptions fill an entry for the panel, and applyOptions stores one,
 * comparing some boxes with the settings first so that pendingUpdate asks for drawing only where
 * they changed. The slider works on a logarithmic scale, with finenessPosition and finenessAt
 * converting between its positions and the fineness.
 */
#include "session/option_entries.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "expr/utf8_cut.h"
#include "grid/grid_view.h"
#include "grid/number_format.h"
#include "platform/pending_update.h"
#include "session/list_values.h"
#include "session/queue_screen.h"
#include "settings/settings.h"

namespace curvessa {

// --- Fineness ------------------------------------------------------------

int finenessPosition(double fineness)
{
    // Fineness 1 gives 50, and 2 gives 20.79 + 50, cut to 70. Position 70 reads back as about
    // 1.95, so a trip through the slider can lower the value. The clamp works on the double,
    // before the cast, so a result too large for an int never reaches it.
    const double position = std::trunc(std::log(fineness) * 30.0 + 50.0);
    return static_cast<int>(std::clamp(position, double(kFinenessLowest), double(kFinenessHighest)));
}

double finenessAt(int position)
{
    return std::exp((position - 50) / 30.0);
}

bool applyFineness(const FieldText& field)
{
    const double fineness = readField(field, kFinenessFieldLimit);
    // Beyond the usable fineness a graph would sample for ever.
    if (!isUsableFineness(fineness)) return false;
    settings.fineness = fineness;
    return true;
}

// --- Options Panel -------------------------------------------------------

namespace {

constexpr std::uint8_t kRedrawAndLayout = kRangeChanged | kLayoutChanged;

bool hasBit(std::uint8_t flags, std::uint8_t bit) { return (flags & bit) != 0; }

void setBit(std::uint8_t& flags, std::uint8_t bit, bool on)
{
    flags = static_cast<std::uint8_t>(on ? flags | bit : flags & ~bit);
}

}  // namespace

OptionsEntry currentOptions()
{
    const Settings& s = settings;
    OptionsEntry entry;
    entry.autoRedraw = s.autoRedraw;
    entry.wideLines = hasBit(s.drawingFlags, kWideLines);
    entry.dots = hasBit(s.drawingFlags, kDrawDots);
    entry.warnings = s.warnings;
    entry.hogCpu = s.hogCpu;
    entry.pointTables = s.pointTables;
    entry.legends = hasBit(s.labelFlags, kShowLegends);
    entry.showLabels = hasBit(s.labelFlags, kShowLabels);
    entry.fineness = filledField(s.fineness);
    entry.count = std::to_string(s.autoRedrawCount);
    return entry;
}

OptionsEntry defaultOptions()
{
    // Boxes not named here stay off through the initializers of OptionsEntry.
    OptionsEntry entry;
    entry.autoRedraw = true;
    entry.legends = true;
    entry.fineness = filledField(1.0);
    entry.count = std::to_string(1);
    return entry;
}

int readAutoRedrawCount(std::string_view text)
{
    const std::string_view t = trimmed(text);
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // from_chars takes a minus sign but no plus, so a plus is stepped over first: "+7" reads 7.
    if (first != last && *first == '+') ++first;
    int count = 0;
    const auto [end, error] = std::from_chars(first, last, count);
    // Text left over after the digits voids the count: "7x" becomes 0 and so ends as 25, as do an
    // empty field and a number too large for an int.
    if (error != std::errc{} || end != last) count = 0;
    return count >= 1 && count <= kCountForZero ? count : kCountForZero;
}

bool applyOptions(const OptionsEntry& entry)
{
    Settings& s = settings;
    s.autoRedraw = entry.autoRedraw;

    const std::uint8_t drawing = s.drawingFlags;
    setBit(s.drawingFlags, kWideLines, entry.wideLines);
    setBit(s.drawingFlags, kDrawDots, entry.dots);
    // The byte is compared with its value before both boxes were applied, so one test covers wide
    // lines and dots.
    if (s.drawingFlags != drawing) {
        syncDotsFlag();
        pendingUpdate |= kRepaintAll;
    }
    s.warnings = entry.warnings;
    s.hogCpu = entry.hogCpu;
    if (s.pointTables != entry.pointTables) {
        s.pointTables = entry.pointTables;
        pendingUpdate = kRedrawAndLayout;
    }
    // The bit is known to differ here, so flipping it gives the wanted state. kLegendsChanged
    // flips with it: a second change before that bit is cleared cancels the first.
    if (hasBit(s.labelFlags, kShowLegends) != entry.legends) s.labelFlags ^= kShowLegends | kLegendsChanged;
    if (hasBit(s.labelFlags, kShowLabels) != entry.showLabels) {
        s.labelFlags ^= kShowLabels;
        pendingUpdate = kRedrawAndLayout;
    }

    const double fineness = readField(entry.fineness, kFinenessFieldLimit);
    // Written as a negated range so that a value that is not a number, which fails both
    // comparisons, is refused too.
    if (!(fineness > kPanelLowestFineness && fineness <= kPanelHighestFineness)) return false;
    s.fineness = fineness;
    // The count read lies in 1..25, so it fits the byte. With AutoRedraw off the stored count
    // stays as it was.
    if (s.autoRedraw) s.autoRedrawCount = static_cast<std::uint8_t>(readAutoRedrawCount(entry.count));
    return true;
}

std::string panelThetaText()
{
    return coordFormat("%x to %x", {gridView.thetaStart, gridView.thetaStop});
}

}  // namespace curvessa
