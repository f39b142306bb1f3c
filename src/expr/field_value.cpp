/*
 * Folds each failure code of evaluateConstant into the single value kInvalidField, dropping which
 * one it was.
 */
#include "expr/field_value.h"

#include "expr/evaluator.h"
#include "expr/utf8_cut.h"

namespace curvessa {

double readFieldValue(std::string_view text, std::size_t limit)
{
    const ConstantResult r = evaluateConstant(utf8Cut(text, limit));
    return r.code == 0 ? r.value : kInvalidField;
}

}  // namespace curvessa
