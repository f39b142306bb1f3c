#pragma once
// The brace blocks of an equation text: the domain, the initial values of a
// differential equation and the values of the family parameters a, b and c.
// A block runs from '{' to the next '}' (they do not nest) or, unclosed, to
// the end of the text; its label is the last letter before a ':' inside it.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "expr/compile_status.h"

namespace curvessa {

struct Equation;

struct BraceBlock {
    static constexpr std::size_t npos = std::string_view::npos;
    std::size_t open = npos;         // the '{'; npos when there is no such block
    std::size_t close = npos;        // the '}'; npos when the block is not closed
    std::size_t valuesBegin = npos;  // just after the ':' or, without one, after the '{'
    char label = 0;                  // 0 for an unlabelled block
    bool found() const { return open != npos; }
};

// The first block labelled with the letter; for x and t also the first
// unlabelled one, whichever comes first.
BraceBlock findBlock(std::string_view text, char letter);

// Reads the letter's block into the fields, one comma-separated value each,
// the last value running to the '}'. Up to blanksAllowed of the values may
// be blank (only among the first two), leaving their fields unchanged.
// Returns 0, kMissingDomain (no block), kBadDomain (not closed, or a value
// that is no constant) or kEmptyExpression (a value missing).
CompileStatus readBlock(std::string_view text, char letter, std::span<double* const> fields,
                        int blanksAllowed);

// Reads the domain or initial values the equation's kind asks for, then the
// blocks of the family parameters its solved expressions use, adding a
// block from the variables panel's texts where one is missing.
CompileStatus readBlocks(Equation& equation);

}  // namespace curvessa
