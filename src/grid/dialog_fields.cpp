/*
 * Converts between numbers and the text of dialog fields, remembering the filled-in text so that
 * an untouched field returns its exact value.
 */
#include "grid/dialog_fields.h"

#include <cmath>

#include "expr/evaluator.h"
#include "expr/utf8_cut.h"
#include "grid/number_format.h"

namespace curvessa {

double readField(std::string_view text, std::size_t limit)
{
    const ConstantResult result = evaluateConstant(text.substr(0, utf8CutLength(text, limit)));
    if (result.code != 0 || !std::isfinite(result.value)) return kInvalidField;
    return result.value;
}

double readField(const FieldText& field, std::size_t limit)
{
    // Without the empty check, a cleared field that was never filled in would match shown and give
    // 0 instead of kInvalidField.
    if (!field.shown.empty() && field.text == field.shown) return field.shownValue;
    return readField(field.text, limit);
}

std::string fieldText(double value)
{
    return coordFormat("%*", {value});
}

FieldText filledField(double value)
{
    std::string text = fieldText(value);
    // Equal texts mark the field as untouched until the user edits it.
    return {text, text, value};
}

}  // namespace curvessa
