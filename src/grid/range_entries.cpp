/*
 * Checks what was entered for a zoom factor, a grid range or a theta range and writes accepted
 * values into the shared gridView. The text is read into local values first, so unreadable input
 * is refused before the grid is touched. Grid range values travel as an array in RangeField order,
 * with one blank edge left for autoscaling to compute. Entered ends may come in either order,
 * since sortRanges runs after they are stored.
 */
#include "grid/range_entries.h"

#include <charconv>
#include <cmath>

#include "expr/utf8_cut.h"
#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "platform/pending_update.h"
#include "settings/settings.h"

namespace curvessa {

// --- Scale ---------------------------------------------------------------

std::string rememberedScaleText(std::string_view typed, double factor)
{
    double plain = 0.0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), plain);
    // The typed text is kept only when from_chars consumes all of it and gives the same factor; a
    // leading blank or plus sign therefore falls through to the digits below.
    if (typed.size() <= kScaleTextLimit && error == std::errc{} && end == typed.data() + typed.size() &&
        plain == factor)
        return std::string(typed);
    char buffer[32];
    // Starts with the most digits and takes the first result that fits: 1.23456789 gives "1.23457"
    // with six digits, which is seven characters, then "1.2346" with five, which fits.
    for (int digits = static_cast<int>(kScaleTextLimit); digits > 1; --digits) {
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, factor, std::chars_format::general, digits);
        if (static_cast<std::size_t>(written.ptr - buffer) <= kScaleTextLimit) return {buffer, written.ptr};
    }
    // One digit always fits a factor within the doubles: "2e+308" at most.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, factor, std::chars_format::general, 1);
    return {buffer, written.ptr};
}

bool applyScale(std::string_view text, bool zoomOut)
{
    const double factor = readField(text, kScaleFieldLimit);
    // Written as a negated comparison so that a NaN is refused as well.
    if (!(factor > kSmallestScaleFactor)) return false;
    pendingUpdate = kRangeChanged;
    // The sign carries the direction: a factor of 2 zooms in by 2, and -2 zooms out by 2.
    zoom(zoomOut ? -factor : factor);
    settings.scaleText = rememberedScaleText(utf8Cut(text, kScaleFieldLimit), factor);
    return true;
}

// --- Grid Range ----------------------------------------------------------

namespace {

using RangeValues = std::array<double, 4>;  // by RangeField

RangeValues rangeValues()
{
    // The order must match RangeField, because fields, values and edge codes share the same index.
    return {gridView.top, gridView.left, gridView.bottom, gridView.right};
}

void storeRange(const RangeValues& v)
{
    gridView.top = v[kTopField];
    gridView.left = v[kLeftField];
    gridView.bottom = v[kBottomField];
    gridView.right = v[kRightField];
}

RangeEntry filledEntry(const RangeValues& v)
{
    RangeEntry entry;
    for (std::size_t i = 0; i < v.size(); ++i) entry.fields[i] = filledField(v[i]);
    return entry;
}

// Whether the field's value must be shown on a logarithmic axis.
bool onLogAxis(int field)
{
    // The x axis is logarithmic only together with the y axis here: semi-log paper restricts Top
    // and Bottom, log-log paper all four fields.
    if (!yAxisLogarithmic()) return false;
    return field == kTopField || field == kBottomField || xAxisLogarithmic();
}

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

RangeEntry currentRangeEntry()
{
    return filledEntry(rangeValues());
}

RangeEntry defaultRangeEntry()
{
    // defaultHeight works on the live grid, so the whole view is saved first, and the entry is
    // filled before the view is put back.
    const GridView kept = gridView;
    gridView.left = kDefaultLeft;
    gridView.right = kDefaultRight;
    defaultHeight();
    RangeEntry entry = filledEntry(rangeValues());
    gridView = kept;
    return entry;
}

RangeOutcome applyGridRange(const RangeEntry& entry)
{
    // Starting from the current range gives a blank field its old edge until autoscaling replaces
    // it.
    RangeValues values = rangeValues();
    int emptyField = -1;
    for (int i = 0; i < 4; ++i) {
        const FieldText& field = entry.fields[i];
        if (isBlank(utf8Cut(field.text, kRangeFieldLimit))) {
            if (emptyField >= 0) return {RangeVerdict::Refused, i, RangeRefusal::TwoBlank};
            emptyField = i;
            continue;
        }
        const double v = readField(field, kRangeFieldLimit);
        // What cannot be read, or lies beyond any range, is refused before the
        // logarithmic axis would call it a value at or below zero.
        if (!isUsableEdge(v)) return {RangeVerdict::Refused, i, RangeRefusal::Unreadable};
        if (onLogAxis(i) && v < kSmallestLogValue) {
            showLogRangeWarning();
            // The reason stays None, so rangeRefusalText returns an empty text for this outcome;
            // the warning has already told the user.
            return {RangeVerdict::RefusedLogScale, i};
        }
        values[i] = v;
    }
    if (emptyField >= 0 && !entry.autoscaleFourth)
        return {RangeVerdict::Refused, emptyField, RangeRefusal::BlankWithoutAutoscale};

    const RangeValues previous = rangeValues();
    storeRange(values);
    // The empty edge still holds its old value until it is computed.
    if (emptyField >= 0) autoscaleEdge(emptyField + 1);
    // Tested after autoscaling, so that a computed edge equal to its opposite is caught too. Only
    // equality is refused; Left 8 with Right -8 goes on to sortRanges.
    if (gridView.left == gridView.right || gridView.top == gridView.bottom) {
        storeRange(previous);
        return {RangeVerdict::Refused, -1, RangeRefusal::NoWidthOrHeight};
    }
    pendingUpdate = kRangeChanged;
    sortRanges();
    return {RangeVerdict::Applied, -1};
}

std::string rangeRefusalText(const RangeOutcome& outcome)
{
    static constexpr const char* kNames[] = {"Top", "Left", "Bottom", "Right"};
    // The name stays empty for field -1, which NoWidthOrHeight uses because no single field is to
    // blame.
    const std::string name = outcome.field >= 0 && outcome.field < 4 ? kNames[outcome.field] : "";
    switch (outcome.reason) {
    case RangeRefusal::None: return {};
    case RangeRefusal::Unreadable: return "Grid Range: " + name + " is not a number the grid can show.";
    case RangeRefusal::TwoBlank: return "Grid Range: only one field may be left empty; " + name + " is empty too.";
    case RangeRefusal::BlankWithoutAutoscale:
        return "Grid Range: " + name + " is empty; fill it in or tick Autoscale fourth coordinate.";
    case RangeRefusal::NoWidthOrHeight:
        return "Grid Range: Left and Right, and Top and Bottom, must differ.";
    }
    return {};
}

// --- Theta Range ---------------------------------------------------------

namespace {

double thetaValue(const ThetaEnd& end)
{
    double v = readField(end.field, kThetaFieldLimit);
    // Must come before the scaling, since a scaled marker would no longer compare equal to
    // kInvalidField.
    if (v == kInvalidField) return v;
    // With timesPi, an entry of 2 becomes about 6.283; with both flags set, both factors apply.
    if (end.timesPi) v *= kPi;
    if (end.degrees) v *= kDegree;
    // A huge value times pi leaves the doubles: no interval to walk.
    return std::isfinite(v) ? v : kInvalidField;
}

}  // namespace

bool applyThetaRange(const ThetaEnd& start, const ThetaEnd& end)
{
    const double from = thetaValue(start);
    const double to = thetaValue(end);
    // Both ends are read before either is stored, so one bad end leaves the old theta range whole.
    if (from == kInvalidField || to == kInvalidField) return false;
    gridView.thetaStart = from;
    gridView.thetaStop = to;
    sortRanges();
    return true;
}

}  // namespace curvessa
