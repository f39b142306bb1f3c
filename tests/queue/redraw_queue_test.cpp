/*
 * Exercises the redraw queue directly, without compiling any equation: the records carry only a
 * text or flags set by hand. Adding puts a record in front and mirrors it in the combobox, while
 * promoting leaves the combobox to the caller. The last tests check how the flags of a record
 * decide its kind and its two letters. The queue is global, so it is emptied around each test that
 * uses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_combobox.h"
#include "queue/redraw_queue.h"

namespace curvessa {
namespace {

class Queue : public ::testing::Test {
protected:
    void SetUp() override { resetRedrawQueue(); }
    void TearDown() override { resetRedrawQueue(); }

    Equation* add(const std::string& text)
    {
        std::unique_ptr<Equation> equation = newEquation();
        equation->text = text;
        // The pointer is taken before the move hands ownership to the queue. It stays valid only
        // as long as the queue, or whoever unlinks the record, keeps it alive.
        Equation* raw = equation.get();
        addEquation(std::move(equation));
        return raw;
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const auto& e : redrawQueue.entries) result.push_back(e->text);
        return result;
    }

    RecordingCombobox combobox;
    ScopedEquationCombobox scope{combobox};
};

TEST_F(Queue, NewestFirstInQueueAndCombobox)
{
    add("y = 1");
    add("y = 2");
    add("y = 3");
    const std::vector<std::string> expected = {"y = 3", "y = 2", "y = 1"};
    EXPECT_EQ(texts(), expected);
    EXPECT_EQ(combobox.items, expected);
    EXPECT_EQ(redrawQueue.count(), 3);
    EXPECT_EQ(redrawQueue.head()->text, "y = 3");
}

TEST_F(Queue, TheTwentySixthPushesTheFirstOut)
{
    for (int i = 1; i <= 25; ++i) add("y = " + std::to_string(i));
    EXPECT_EQ(redrawQueue.count(), 25);
    combobox.log.clear();

    add("y = 26");
    EXPECT_EQ(redrawQueue.count(), 25);
    EXPECT_EQ(redrawQueue.head()->text, "y = 26");
    EXPECT_EQ(redrawQueue.entries.back()->text, "y = 2");
    EXPECT_EQ(redrawQueue.indexOf(nullptr), -1);
    // The new item goes in before the old one is removed. The list briefly holds 26 items, so the
    // oldest is at index 25, not 24.
    EXPECT_EQ(combobox.log, (std::vector<std::string>{"insert 0 y = 26", "delete 25"}));
    EXPECT_EQ(combobox.items, texts());
}

TEST_F(Queue, FindAndPromoteMovesTheExactTextToTheFront)
{
    add("y = 1");
    add("y = 2");
    add("y = 3");
    combobox.log.clear();

    // The result is the position before the move, counted from 1, which leaves 0 free to mean that
    // the text was not found.
    EXPECT_EQ(findAndPromote("y = 1"), 3);
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = 1", "y = 3", "y = 2"}));
    EXPECT_EQ(findAndPromote("y = 1"), 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = 1", "y = 3", "y = 2"}));
    // Case and blanks count.
    EXPECT_EQ(findAndPromote("Y = 2"), 0);
    EXPECT_EQ(findAndPromote("y = 2 "), 0);
    EXPECT_EQ(findAndPromote("y=2"), 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = 1", "y = 3", "y = 2"}));
    // The combobox is the caller's.
    EXPECT_TRUE(combobox.log.empty());
}

TEST_F(Queue, UnlinkHandsTheEquationOver)
{
    Equation* first = add("y = 1");
    add("y = 2");
    std::unique_ptr<Equation> taken = unlinkEquation(first);
    ASSERT_EQ(taken.get(), first);
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = 2"}));
    // The record is still alive in taken, so the pointer may be passed again. It is no longer in
    // the queue, and the second call returns null and changes nothing.
    EXPECT_EQ(unlinkEquation(first), nullptr);
    EXPECT_EQ(redrawQueue.count(), 1);
}

TEST_F(Queue, MoveToOldest)
{
    Equation* first = add("y = 1");
    add("y = 2");
    Equation* third = add("y = 3");
    // The others keep their order: 3, 2, 1 becomes 2, 1, 3. Moving the first equation later takes
    // it from the middle, giving 2, 3, 1.
    moveToOldest(third);
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = 2", "y = 1", "y = 3"}));
    moveToOldest(third);  // already the oldest
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = 2", "y = 1", "y = 3"}));
    moveToOldest(first);
    EXPECT_EQ(texts(), (std::vector<std::string>{"y = 2", "y = 3", "y = 1"}));
    EXPECT_EQ(redrawQueue.count(), 3);
}

TEST_F(Queue, LettersOfTheNewestEquation)
{
    // With an empty queue there is no newest equation, and the letters fall back to y and x.
    EXPECT_EQ(dependentLetter(), 'y');
    EXPECT_EQ(independentLetter(), 'x');
    // The flags are set after the equation was queued, so the letters have to be worked out from
    // the head at each call.
    add("r = t")->flags = kPolar;
    EXPECT_EQ(dependentLetter(), 'r');
    EXPECT_EQ(independentLetter(), 't');
}

TEST(EquationLetters, FollowTheKind)
{
    struct Case {
        std::uint8_t flags;
        std::uint8_t flags2;
        EquationKind kind;
        char dependent;
        char independent;
    };
    // Two branches, dots and the integral flag do not change the kind, while a comparison in
    // flags2 makes an otherwise plain equation a relation. For differential equations kXYForm
    // alone switches the letters from x and t to y and x.
    const Case cases[] = {
        {0, 0, EquationKind::Rectangular, 'y', 'x'},
        {kTwoBranches | kDotsOnly, kUsesInt, EquationKind::Rectangular, 'y', 'x'},
        {0, kLessThan, EquationKind::Relation, 'y', 'x'},
        {kTwoBranches, kGreaterThan, EquationKind::Relation, 'y', 'x'},
        {kPolar | kTwoBranches, 0, EquationKind::Polar, 'r', 't'},
        {kParametric | kDefinesX, 0, EquationKind::Parametric, 'x', 't'},
        {kDifferential, 0, EquationKind::DifferentialTX, 'x', 't'},
        {kDifferential, kXYForm, EquationKind::DifferentialXY, 'y', 'x'},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps flags from carrying over. These functions take the
        // equation itself, so no queue fixture is needed.
        Equation e;
        e.flags = c.flags;
        e.flags2 = c.flags2;
        EXPECT_EQ(equationKind(e), c.kind);
        EXPECT_EQ(dependentLetter(e), c.dependent);
        EXPECT_EQ(independentLetter(e), c.independent);
    }
}

}  // namespace
}  // namespace curvessa
