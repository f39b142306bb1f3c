#pragma once
// The control bar's equation combobox as the core sees it: a list that mirrors
// the redraw queue, newest first, and the edit field above it. The shell
// installs the window system's combobox; tests install a recording one.

#include <string>
#include <string_view>

namespace curvessa {

class EquationCombobox {
public:
    virtual ~EquationCombobox() = default;
    virtual void insertString(int index, const std::string& text) = 0;
    virtual void deleteString(int index) = 0;
    virtual void addString(const std::string& text) = 0;  // at the end of the list
    virtual void resetContent() = 0;                       // empties the list
    virtual void setEditText(const std::string& text) = 0;
};

// Installs the combobox the services below talk to (not owned); null puts
// back the default, which does nothing.
void installEquationCombobox(EquationCombobox* combobox);

void ComboboxInsertString(int index, std::string_view text);
void ComboboxDeleteString(int index);
void ComboboxAddString(std::string_view text);
void ComboboxResetContent();
void ComboboxSetEditText(std::string_view text);

}  // namespace curvessa
