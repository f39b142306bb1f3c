/*
 * Passes each combobox request on to whichever combobox is installed. The pointer starts at a
 * do-nothing object and returns to it on null, so the forwarding functions call through it without
 * a check.
 */
#include "platform/combobox_mirror.h"

namespace curvessa {
namespace {

class NoCombobox final : public EquationCombobox {
public:
    void insertString(int, const std::string&) override {}
    void deleteString(int) override {}
    void addString(const std::string&) override {}
    void resetContent() override {}
    void setEditText(const std::string&) override {}
};

NoCombobox fallbackCombobox;
EquationCombobox* installed = &fallbackCombobox;

}  // namespace

void installEquationCombobox(EquationCombobox* combobox)
{
    // The object is not owned: whoever installed it must install another or null before destroying
    // it.
    installed = combobox ? combobox : &fallbackCombobox;
}

// The view is copied into a std::string because the interface takes one.
void ComboboxInsertString(int index, std::string_view text) { installed->insertString(index, std::string(text)); }
void ComboboxDeleteString(int index) { installed->deleteString(index); }
void ComboboxAddString(std::string_view text) { installed->addString(std::string(text)); }
void ComboboxResetContent() { installed->resetContent(); }
void ComboboxSetEditText(std::string_view text) { installed->setEditText(std::string(text)); }

}  // namespace curvessa
