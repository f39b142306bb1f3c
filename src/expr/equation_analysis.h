#pragma once
// Turning an equation text into a solved, classified Equation record.

#include <span>

#include "expr/equation.h"
#include "expr/equation_status.h"

namespace curvessa {

// Fills in a new record whose text is set: trims and lower-cases the text,
// sets the comment after an apostrophe aside, analyses one relation or the
// two parts of a parametric pair, and reads the blocks. Family blocks it adds
// go into the text and into the control bar's edit field.
CompileStatus compileEquation(Equation& equation);

// One relation: the text is lower-cased in place, split at its one '=', '<'
// or '>', both sides compiled, the dependent letter chosen and solved for.
// A rectangular equation that cannot be solved for y only because y occurs
// more than once or sits inside a function without an inverse becomes
// implicit: kImplicit set and mainExpr F = left - right, drawn where F = 0
// (a relation keeps its sides and is shaded where it holds).
CompileStatus analyseRelation(Equation& equation, std::span<char> text);

// Undoes the operations around the letter, which must occur once in the two
// sides together. On success left is the lone letter and right the solved
// expression; an even whole root sets kTwoBranches in flags and marks its
// power node.
CompileStatus solveFor(signed char letter, ExprTree& left, ExprTree& right, std::uint8_t& flags);

// A copy of the solved expression with every marked root negated: the
// second branch of a two-branch equation.
ExprTree negatedBranch(const ExprNode* solved);

}  // namespace curvessa
