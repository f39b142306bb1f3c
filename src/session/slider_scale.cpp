/*
 * Turns slider positions into parameter values and back. textAt makes the text of a position, and
 * valueAt reads that same text, so the number in use is the one shown, rounding included.
 * sliderScale checks the range first, which keeps resolution above zero for the division in
 * positionOf.
 */
#include "session/slider_scale.h"

#include <algorithm>
#include <cmath>

#include "expr/evaluator.h"
#include "session/variables_update.h"

namespace curvessa {
namespace {

std::optional<double> constantOf(std::string_view text)
{
    const ConstantResult result = evaluateConstant(text);
    if (result.code != 0 || !std::isfinite(result.value) || std::fabs(result.value) > kLargestParameterValue)
        return std::nullopt;
    return result.value;
}

}  // namespace

std::string SliderScale::textAt(int position) const
{
    // With -10 to 10 one position is 20 / 200 = 0.1, so position 50 gives -5.
    position = std::clamp(position, 0, kSliderPositions);
    // The ends exactly, the others worked out from the nearer end.
    const double value = position == kSliderPositions ? to_ : from_ + position * resolution();
    return parameterValueText(value, resolution());
}

double SliderScale::valueAt(int position) const
{
    const ConstantResult read = evaluateConstant(textAt(position));
    return read.code == 0 ? read.value : from_;
}

int SliderScale::positionOf(double value) const
{
    // Written as negations so that a value that is not a number gives position 0 and never reaches
    // lround. From -10 to 10, 0.26 lies at 102.6 and gives 103.
    if (!(value > from_)) return 0;
    if (!(value < to_)) return kSliderPositions;
    return std::clamp(static_cast<int>(std::lround((value - from_) / resolution())), 0, kSliderPositions);
}

std::optional<SliderScale> sliderScale(std::string_view fromText, std::string_view toText)
{
    const std::optional<double> from = constantOf(fromText);
    const std::optional<double> to = constantOf(toText);
    if (!from || !to || !(*from < *to)) return std::nullopt;
    return SliderScale(*from, *to);
}

SliderScale defaultSliderScale(char letter, std::string_view aFromText, std::string_view aToText)
{
    if (letter == 'a')
        if (const std::optional<SliderScale> family = sliderScale(aFromText, aToText)) return *family;
    return SliderScale(kDefaultSliderFrom, kDefaultSliderTo);
}

}  // namespace curvessa
