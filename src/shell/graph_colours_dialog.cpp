/*
 * Offers the colour schemes as one exclusive group of radio buttons. Each button's id in the group
 * is its scheme choice number, so the same number picks the text, finds the radio and is handed to
 * chooseColourScheme(). The constructor checks the scheme in force, and only accept() passes a new
 * one on, so Cancel changes nothing.
 */
#include "shell/graph_colours_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

#include "grid/paper_choice.h"
#include "shell/dialog_units.h"

namespace curvessa {
namespace {

// The radios in the order of the scheme choices.
constexpr const char* kSchemeTexts[kSchemeChoiceCount] = {
    "&Gray background, colored graphs",
    "&White background, colored graphs",
    "&Black background, colored graphs",
    "&Monochrome",
};

}  // namespace

GraphColoursDialog::GraphColoursDialog(QWidget* parent)
    : SettingsDialog(parent, QStringLiteral("Graph Colors"), 148, 98)
{
    const DialogUnits& u = units();

    addControl<QLabel>(this, u, QRect{8, 6, 134, 8}, QStringLiteral("Select color scheme for graph window:"));
    schemes_ = new QButtonGroup(this);
    const int now = currentSchemeChoice();
    for (int choice = 0; choice < kSchemeChoiceCount; ++choice) {
        // Rows are 13 units apart: choice 3 starts at 20 + 39 = 59 and ends at 69, clear of the
        // buttons at 78. A further choice would need the layout moved down.
        auto* radio = addControl<QRadioButton>(this, u, QRect{14, 20 + 13 * choice, 128, 10},
                                               QString::fromLatin1(kSchemeTexts[choice]));
        schemes_->addButton(radio, choice);
        radio->setChecked(choice == now);
    }
    addOkCancel(this, u, {20, 78, 40, 14}, {88, 78, 40, 14});
    // checkedButton() is null when no radio is checked, so currentSchemeChoice() has to return one
    // of the ids given out in the loop.
    schemes_->checkedButton()->setFocus();
}

QRadioButton& GraphColoursDialog::schemeRadio(int choice)
{
    // The cast holds because the group is filled with radio buttons only; the choice must be one
    // of their ids, as button() returns null for others.
    return *static_cast<QRadioButton*>(schemes_->button(choice));
}

void GraphColoursDialog::accept()
{
    chooseColourScheme(schemes_->checkedId());
    SettingsDialog::accept();
}

void runGraphColours(QWidget& mainWindow, const QWidget& clientArea)
{
    GraphColoursDialog dialog(&mainWindow);
    dialog.runOver(clientArea);
}

}  // namespace curvessa
