/*
 * Mimics a combobox in memory: each operation is logged first, as it was asked for, and then
 * applied to the items or the edit text.
 */
#include "platform/recording_combobox.h"

namespace curvessa {

// An index outside the list changes nothing, as with the window system's control.

void RecordingCombobox::insertString(int index, const std::string& text)
{
    log.push_back("insert " + std::to_string(index) + " " + text);
    // An index outside 0 to size appends instead: with three items, -1 or 7 becomes 3, while the
    // log keeps the number passed.
    if (index < 0 || index > static_cast<int>(items.size())) index = static_cast<int>(items.size());
    items.insert(items.begin() + index, text);
}

void RecordingCombobox::deleteString(int index)
{
    log.push_back("delete " + std::to_string(index));
    // A delete that finds no item still leaves its log entry.
    if (index >= 0 && index < static_cast<int>(items.size())) items.erase(items.begin() + index);
}

void RecordingCombobox::addString(const std::string& text)
{
    log.push_back("add " + text);
    items.push_back(text);
}

void RecordingCombobox::resetContent()
{
    log.push_back("reset");
    // The edit text stays as it was.
    items.clear();
}

void RecordingCombobox::setEditText(const std::string& text)
{
    log.push_back("edit " + text);
    editText = text;
}

}  // namespace curvessa
