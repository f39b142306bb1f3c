#pragma once
// A combobox without a window: it keeps its items and its edit text the way
// the real control does, and logs every operation in order.

#include <string>
#include <vector>

#include "platform/combobox_mirror.h"
#include "platform/scoped_install.h"

namespace curvessa {

class RecordingCombobox final : public EquationCombobox {
public:
    void insertString(int index, const std::string& text) override;
    void deleteString(int index) override;
    void addString(const std::string& text) override;
    void resetContent() override;
    void setEditText(const std::string& text) override;

    std::vector<std::string> items;
    std::string editText;
    // "insert 0 y=x", "delete 25", "add y=x", "reset", "edit y=x"
    std::vector<std::string> log;
};

using ScopedEquationCombobox = ScopedInstall<EquationCombobox, installEquationCombobox>;

}  // namespace curvessa
