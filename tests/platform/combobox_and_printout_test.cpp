/*
 * Calls the free functions for the equation combobox and the printout while a scope object has a
 * recorder installed, and again after that scope has ended. The later calls must leave the
 * recorder as it was. Each recorder is declared outside the scope, so its contents can still be
 * read afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/printout.h"
#include "platform/recording_combobox.h"

namespace curvessa {
namespace {

TEST(EquationCombobox, ServicesReachTheInstalledComboboxOnly)
{
    RecordingCombobox combobox;
    {
        ScopedEquationCombobox scope(combobox);
        ComboboxInsertString(0, "y = 1");
        ComboboxInsertString(0, "y = 2");
        ComboboxAddString("y = 3");
        ComboboxDeleteString(1);
        ComboboxSetEditText("y = 4");
    }
    // Without one installed, nothing happens.
    ComboboxResetContent();
    ComboboxInsertString(0, "lost");
    // The second insert at 0 moves "y = 1" to index 1, so that is the item deleted.
    EXPECT_EQ(combobox.items, (std::vector<std::string>{"y = 2", "y = 3"}));
    EXPECT_EQ(combobox.editText, "y = 4");
    EXPECT_EQ(combobox.log,
              (std::vector<std::string>{"insert 0 y = 1", "insert 0 y = 2", "add y = 3", "delete 1", "edit y = 4"}));
}

TEST(EquationCombobox, IndicesOutsideTheListChangeNothing)
{
    RecordingCombobox combobox;
    combobox.insertString(0, "a");
    combobox.deleteString(5);
    combobox.deleteString(-1);
    combobox.insertString(7, "b");  // beyond the end: appended
    EXPECT_EQ(combobox.items, (std::vector<std::string>{"a", "b"}));
    combobox.resetContent();
    EXPECT_TRUE(combobox.items.empty());
}

TEST(Printout, LinesAndClearing)
{
    RecordingPrintout printout;
    {
        ScopedPrintoutWindow scope(printout);
        AddPrintoutLine("Equation: y = x");
        ClearPrintout();
        AddPrintoutLine("     x |      y");
    }
    AddPrintoutLine("lost");
    // Clearing drops the line before it, not the one added later.
    EXPECT_EQ(printout.lines, (std::vector<std::string>{"     x |      y"}));
}

}  // namespace
}  // namespace curvessa
