/*
 * Checks how a brace block such as "{x: 0, 1}" is located in the text of an equation, and how its
 * comma-separated fields are turned into numbers. The first table compares the position, label and
 * closing brace that findBlock reports for a letter. The second lets readBlock write through
 * pointers into slots preset to 9, so that a slot left alone can be told from one that was
 * written.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "expr/equation_blocks.h"
#include "expr/equation_status.h"
#include "expr/variable_values.h"

namespace curvessa {
namespace {

TEST(FindBlock, TakesTheFirstBlockOfTheLetter)
{
    struct Case {
        const char* text;
        char letter;
        // Index of the '{' in text, counted from 0: in "y = a x {a: 1,3,1}" it is 8.
        int open;  // -1 when there is none
        char label;
        bool closed;
    };
    const Case cases[] = {
        {"y = a x {a: 1,3,1}", 'a', 8, 'a', true},
        {"y = a x {a: 1,3,1}", 'x', -1, 0, false},
        {"y = x {0, 1} {x: 2, 3}", 'x', 6, 0, true},  // unlabelled counts for x
        {"y = x {x: 2, 3} {0, 1}", 'x', 6, 'x', true},
        {"r = t {0, 1}", 't', 6, 0, true},
        {"y = a x {0, 1}", 'a', -1, 0, false},  // but not for a family letter
        {"y = b x {a: 1,2,3} {b: 4}", 'b', 19, 'b', true},
        {"y = x {from x2 : 0, 1}", 'x', 6, 'x', true},  // the last letter before the ':'
        {"y = x {: 0, 1}", 'x', 6, 0, true},
        {"y = x {x: 0, 1", 'x', 6, 'x', false},
        {"y = x {b: 0 {x: 1}", 'x', -1, 0, false},  // braces do not nest
        {"y = x", 'x', -1, 0, false},
        {"y = x }{x:1}", 'x', 7, 'x', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.letter);
        const BraceBlock block = findBlock(c.text, c.letter);
        // Where no block is expected, the label and closed columns of the row are not compared.
        if (c.open < 0) {
            EXPECT_FALSE(block.found());
            continue;
        }
        ASSERT_TRUE(block.found());
        EXPECT_EQ(block.open, static_cast<std::size_t>(c.open));
        EXPECT_EQ(block.label, c.label);
        // A block without its '}' is still found; what tells it apart is that close stays npos.
        EXPECT_EQ(block.close != BraceBlock::npos, c.closed);
    }
}

TEST(ReadBlock, ValuesBlanksAndFailures)
{
    // The row "{1, y}" relies on this, since a value left in y by another test would let it
    // succeed.
    resetVariables();
    struct Case {
        const char* text;
        int values;
        // How many of the fields may be left blank: with 1, "{, 2}" passes and "{ , }" fails.
        int blanks;
        CompileStatus status;
        // Values are stored as they are read, so "{1, q}" fails but has already put 1 in the first
        // slot.
        std::array<double, 3> fields;  // afterwards, from 9, 9, 9
    };
    const Case cases[] = {
        {"{1, 2}", 2, 1, 0, {1, 2, 9}},
        {"{x: -1.5, 2pi}", 2, 1, 0, {-1.5, 2 * kPi, 9}},
        {"{, 2}", 2, 1, 0, {9, 2, 9}},
        {"{1, }", 2, 1, 0, {1, 9, 9}},
        {"{ , }", 2, 1, kEmptyExpression, {9, 9, 9}},
        {"{, 2}", 2, 0, kEmptyExpression, {9, 9, 9}},
        {"{1}", 2, 1, kEmptyExpression, {9, 9, 9}},
        {"{1, 2, 3}", 2, 1, 0, {1, 9, 9}},  // the last value runs to the '}': "2, 3" is no expression
        {"{1, 2, }", 3, 2, kEmptyExpression, {1, 2, 9}},  // a blank only among the first two
        {"{1, 2", 2, 1, kBadDomain, {9, 9, 9}},
        {"{1, q}", 2, 1, kBadDomain, {1, 9, 9}},
        {"{1, 2*}", 2, 1, kBadDomain, {1, 9, 9}},
        {"{1, ln 0}", 2, 1, kBadDomain, {1, 9, 9}},
        {"{1, y}", 2, 1, kBadDomain, {1, 9, 9}},  // y has no value
        {"y = x", 2, 1, kMissingDomain, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::array<double, 3> fields{9, 9, 9};
        std::array<double*, 3> pointers{&fields[0], &fields[1], &fields[2]};
        // The span covers just the first c.values pointers, so a row with two values cannot reach
        // the third slot.
        EXPECT_EQ(readBlock(c.text, 'x', std::span(pointers.data(), c.values), c.blanks), c.status);
        EXPECT_EQ(fields, c.fields);
    }
}

}  // namespace
}  // namespace curvessa
