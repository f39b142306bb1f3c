#pragma once
// A combobox without a window: it keeps its items and its edit text the way
// the real control does, and logs every operation in order.

#include <string>
#include <vector>

#include "platform/combobox_mirror.h"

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

// Installs a combobox for the lifetime of the object and puts the default back after.
class ScopedEquationCombobox {
public:
    explicit ScopedEquationCombobox(EquationCombobox& combobox) { installEquationCombobox(&combobox); }
    ~ScopedEquationCombobox() { installEquationCombobox(nullptr); }
    ScopedEquationCombobox(const ScopedEquationCombobox&) = delete;
    ScopedEquationCombobox& operator=(const ScopedEquationCombobox&) = delete;
};

}  // namespace curvessa
