/*
 * Hands out the parameter texts as a copy of the kept record. An installed reader overwrites that
 * copy, so the record itself stays unchanged, and a reset also drops the reader.
 */
#include "expr/variable_texts.h"

namespace curvessa {
namespace {

VariableFieldsReader fieldsReader = nullptr;

}  // namespace

void resetVariableTexts()
{
    variableTexts = VariableTexts{};
    fieldsReader = nullptr;
}

void installVariableFieldsReader(VariableFieldsReader reader)
{
    fieldsReader = reader;
}

VariableTexts currentVariableTexts()
{
    VariableTexts texts = variableTexts;
    if (fieldsReader) fieldsReader(texts);
    return texts;
}

}  // namespace curvessa
