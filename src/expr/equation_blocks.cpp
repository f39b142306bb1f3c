/*
 * Reads the values in braces into an equation's numeric fields. readBlocks takes the domain or
 * initial values first, then the family parameters that occur in the solved trees, so mainExpr and
 * altExpr must be in place before it runs. Each read goes through findBlock, which picks a block
 * by its label, and readBlock, which evaluates the values straight into the record. A missing
 * family block is written into the text and the edit field, then read back the same way.
 */
#include "expr/equation_blocks.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "expr/char_class.h"
#include "expr/equation.h"
#include "expr/equation_status.h"
#include "expr/evaluator.h"
#include "expr/text_layout.h"
#include "expr/variable_texts.h"
#include "platform/combobox_mirror.h"

namespace curvessa {
namespace {


// block := '{' [ prefix ':' ] values ( '}' | end ), the label the last letter of prefix
// The block that starts at the '{' at open.
BraceBlock blockAt(std::string_view text, std::size_t open)
{
    BraceBlock block;
    block.open = open;
    block.close = text.find('}', open + 1);
    const std::size_t end = block.close == BraceBlock::npos ? text.size() : block.close;
    // Cutting at end but not at open keeps colon an index into the whole text, and a ':' beyond
    // the '}' is not taken for this block's.
    const std::size_t colon = text.substr(0, end).find(':', open + 1);
    if (colon == std::string_view::npos) {
        block.valuesBegin = open + 1;
        return block;
    }
    block.valuesBegin = colon + 1;
    // Walks back from the colon and stops short of the '{', so "{for t: 0,5}" gets the label 't'.
    // With no letter there the label stays 0 and the block counts as unlabelled.
    for (std::size_t i = colon; i > open + 1; --i) {
        if (isAsciiLetter(text[i - 1])) {
            block.label = text[i - 1];
            break;
        }
    }
    return block;
}

bool containsLetter(const Equation& eq, signed char letter)
{
    std::uint8_t count = 0;
    countLetter(eq.mainExpr.get(), letter, count);
    // x(t) of a parametric pair may use a family parameter as well.
    countLetter(eq.altExpr.get(), letter, count);
    return count != 0;
}

// The domain, or a differential equation's initial values.
CompileStatus readDomain(Equation& eq, std::string_view text)
{
    CompileStatus status;
    const bool differential = (eq.flags & kDifferential) != 0;
    if (eq.flags & kPolar) {
        status = readBlock(text, 't', std::array{&eq.domainStart, &eq.domainEnd}, 1);
    } else if (eq.flags & kParametric) {
        status = readBlock(text, 't', std::array{&eq.domainStart, &eq.domainEnd}, 0);
    } else if (differential) {
        const int k = eq.order;
        // Sized before the pointers below are taken, since a later resize could move the elements.
        // Order 3 gives two entries here and four fields in all: t, x, x' and x''.
        eq.initialValues.assign(k >= 2 ? k - 1 : 0, kUndefined);
        std::array<double*, 5> fields{&eq.domainStart, &eq.domainEnd};
        for (int i = 0; i < k - 1; ++i) fields[2 + i] = &eq.initialValues[i];
        status = readBlock(text, 't', std::span(fields.data(), static_cast<std::size_t>(k + 1)), 0);
    } else {
        status = readBlock(text, 'x', std::array{&eq.domainStart, &eq.domainEnd}, 1);
    }

    switch (status) {
    case kBadDomain: return kBadDomain;
    // A list that is too short means missing initial values for a differential equation, but a bad
    // domain for the other kinds.
    case kEmptyExpression: return differential ? kTooFewInitialValues : kBadDomain;
    case kMissingDomain:
        // A first-order differential equation without initial values is a slope field.
        if (eq.flags & kParametric) return kMissingDomain;
        if (differential && eq.order >= 2) return kTooFewInitialValues;
        // Elsewhere the block is optional, and the fields keep the values they had.
        return 0;
    default: return status;
    }
}

std::string familyBlock(char letter, const VariableTexts& texts)
{
    switch (letter) {
    case 'a': return " {a: " + texts.aFromText + "," + texts.aToText + "," + texts.aStepText + "}";
    case 'b': return " {b: " + texts.bText + "}";
    default: return " {c: " + texts.cText + "}";
    }
}

std::string_view withoutComment(const std::string& text)
{
    // Without an apostrophe find gives npos, which min cuts down to the size. The view points into
    // text, so it must be taken again after text changes, as readBlocks does.
    return std::string_view(text).substr(0, std::min(text.find('\''), text.size()));
}

}  // namespace

BraceBlock findBlock(std::string_view text, char letter)
{
    const bool takesUnlabelled = letter == 'x' || letter == 't';
    for (std::size_t open = text.find('{'); open != std::string_view::npos;) {
        BraceBlock block = blockAt(text, open);
        if (block.label == letter || (takesUnlabelled && block.label == 0)) return block;
        // An unclosed block reaches to the end of the text, so no other block can follow it.
        if (block.close == BraceBlock::npos) break;
        open = text.find('{', block.close + 1);
    }
    return {};
}

// values := { value ',' } value, one value per field, the last running to the '}'
CompileStatus readBlock(std::string_view text, char letter, std::span<double* const> fields,
                        int blanksAllowed)
{
    const BraceBlock block = findBlock(text, letter);
    if (!block.found()) return kMissingDomain;
    if (block.close == BraceBlock::npos) return kBadDomain;

    std::string_view rest = text.substr(block.valuesBegin, block.close - block.valuesBegin);
    int blanks = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string_view value = rest;
        // Each value but the last needs a comma after it: with two fields "0,5" splits into "0"
        // and "5", while "5" alone fails. The last value takes all that remains, surplus commas
        // included.
        if (i + 1 < fields.size()) {
            const std::size_t comma = rest.find(',');
            if (comma == std::string_view::npos) return kEmptyExpression;
            value = rest.substr(0, comma);
            rest.remove_prefix(comma + 1);
        }
        const ConstantResult result = evaluateConstant(value);
        // With one blank allowed, ",5" keeps the first field and sets the second, while "," fails
        // at its second blank.
        if (result.code == kNotAnExpression) {
            // A blank leaves its field as it was.
            if (++blanks > blanksAllowed || i >= 2) return kEmptyExpression;
            continue;
        }
        // Values are stored as they are read, so a failure here leaves the earlier fields already
        // changed.
        if (result.code != 0) return kBadDomain;
        *fields[i] = result.value;
    }
    return 0;
}

CompileStatus readBlocks(Equation& eq)
{
    if (CompileStatus status = readDomain(eq, withoutComment(eq.text)); status != 0) return status;

    struct Family {
        signed char letter;
        std::array<double*, 3> fields;
        std::size_t count;
    };
    const Family families[] = {
        {'a', {&eq.aStart, &eq.aStop, &eq.aStep}, 3},
        {'b', {&eq.bValue}, 1},
        {'c', {&eq.cValue}, 1},
    };
    for (const Family& family : families) {
        // A parameter that the solved trees do not use needs no block, and one typed for it is not
        // read.
        if (!containsLetter(eq, family.letter)) continue;
        if (family.letter == 'a' && isRelation(eq)) return kInequalityNotSupported;
        const std::span<double* const> fields(family.fields.data(), family.count);
        CompileStatus status = readBlock(withoutComment(eq.text), family.letter, fields, 0);
        if (status == kMissingDomain) {
            // The panel's texts go through the same parsing as typed ones, so a panel text that is
            // no constant also ends in kBadDomain.
            replaceBlock(eq.text, family.letter, familyBlock(family.letter, currentVariableTexts()));
            ComboboxSetEditText(eq.text);
            status = readBlock(withoutComment(eq.text), family.letter, fields, 0);
        }
        // A family block that cannot be read whole, or that the 200-character
        // cut took away, is reported rather than drawn with missing values.
        if (status != 0) return kBadDomain;
    }
    return 0;
}

}  // namespace curvessa
