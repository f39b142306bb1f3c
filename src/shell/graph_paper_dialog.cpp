/*
 * Chooses the graph paper from two independent radio groups, one for the type and one for the
 * detail level. The paper flags are split into a PaperChoice to check the starting radios, and
 * accept() joins the checked ids back into flags. The radios' group ids are the enum values
 * themselves, so no lookup table is needed in either direction. The log options open on top of
 * this dialog and act on their own, which is why runGraphPaper() does its follow-up work however
 * the dialog ends.
 */
#include "shell/graph_paper_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <span>

#include "grid/grid_view.h"
#include "shell/dialog_units.h"
#include "shell/log_paper_dialog.h"
#include "shell/paper_icons.h"

namespace curvessa {
namespace {

// One radio button of either group. The two enums share this row type by being cast to int, and
// choice() casts the checked id back, so a row must sit in the table of its own enum.
struct RadioRow {
    int id;  // the PaperType or PaperDetail
    const char* text;
    PaperIcon icon;
};

// In the order the dialog shows them, by rows.
constexpr RadioRow kTypeRows[] = {
    {int(PaperType::Rectangular), "&Rectangular", PaperIcon::Rect},
    {int(PaperType::Trig), "&Trig", PaperIcon::Trig},
    {int(PaperType::Polar), "&Polar", PaperIcon::Polar},
    {int(PaperType::Logarithmic), "&Logarithmic", PaperIcon::Log},
};
// The gridlines level shows the same picture as rectangular paper.
constexpr RadioRow kDetailRows[] = {
    {int(PaperDetail::NoPaper), "&No paper", PaperIcon::None},
    {int(PaperDetail::AxesOnly), "&Axes only", PaperIcon::Axes},
    {int(PaperDetail::Dots), "&Dots", PaperIcon::Dots},
    {int(PaperDetail::Gridlines), "&Gridlines", PaperIcon::Rect},
};

// Each group holds its four radios two by two, each with its picture.
QButtonGroup* addRadioGroup(QDialog* dialog, const DialogUnits& u, int y, const QString& title,
                            std::span<const RadioRow> rows, int checked)
{
    addControl<QGroupBox>(dialog, u, QRect{6, y, 196, 54}, title);
    auto* group = new QButtonGroup(dialog);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RadioRow& row = rows[i];
        // Even indexes go in the left column, and the first two rows of the table on the upper
        // line. With y = 2, index 3 gets x = 108 and top = 34; its radio starts at 39, centred
        // against the picture, which is 20 units high to the radio's 10.
        const int x = i % 2 == 0 ? 14 : 108;
        const int top = y + (i < 2 ? 11 : 32);
        auto* radio =
            addControl<QRadioButton>(dialog, u, QRect{x, top + 5, 58, 10}, QString::fromLatin1(row.text));
        group->addButton(radio, row.id);
        // A checked value that matches no row would leave the group without a checked button, and
        // choice() would then read the id -1.
        radio->setChecked(row.id == checked);
        auto* icon = addControl<QLabel>(dialog, u, QRect{x + 60, top, 24, 20});
        icon->setPixmap(paperIcon(row.icon));
        icon->setAlignment(Qt::AlignCenter);
    }
    return group;
}

}  // namespace

// The client area is kept by reference for openLogOptions(), so it must outlive the dialog.
GraphPaperDialog::GraphPaperDialog(const QWidget& clientArea, QWidget* parent)
    : SettingsDialog(parent, QStringLiteral("Graph Paper"), 208, 134), clientArea_(clientArea)
{
    const DialogUnits& u = units();

    const PaperChoice now = paperChoiceOf(gridView.paperFlags);
    types_ = addRadioGroup(this, u, 2, QStringLiteral("Select background graph paper type:"), kTypeRows,
                           int(now.type));
    details_ = addRadioGroup(this, u, 58, QStringLiteral("Select detail level:"), kDetailRows, int(now.detail));
    addOkCancel(this, u, {12, 116, 50, 14}, {72, 116, 50, 14});
    logOptions_ = addControl<QPushButton>(this, u, QRect{132, 116, 64, 14}, QStringLiteral("Log &Options..."));
    logOptions_->setAutoDefault(false);
    connect(logOptions_, &QPushButton::clicked, this, [this] { openLogOptions(); });
}

QRadioButton& GraphPaperDialog::typeRadio(PaperType type)
{
    return *static_cast<QRadioButton*>(types_->button(int(type)));
}

QRadioButton& GraphPaperDialog::detailRadio(PaperDetail detail)
{
    return *static_cast<QRadioButton*>(details_->button(int(detail)));
}

PaperChoice GraphPaperDialog::choice() const
{
    return {PaperType(types_->checkedId()), PaperDetail(details_->checkedId())};
}

void GraphPaperDialog::openLogOptions()
{
    // The group is exclusive, so this also unchecks the type chosen before. It stays on
    // logarithmic paper even if the options are cancelled.
    typeRadio(PaperType::Logarithmic).setChecked(true);
    LogPaperDialog options(this);
    options.runOver(clientArea_);
}

void GraphPaperDialog::accept()
{
    // logLogChosen is read only now, so a change made to it while the dialog was open counts in
    // the new flags.
    gridView.paperFlags = paperFlagsOf(choice(), gridView.logLogChosen);
    SettingsDialog::accept();
}

void runGraphPaper(QWidget& mainWindow, const QWidget& clientArea)
{
    // The flags are saved before the dialog runs because accept() overwrites them;
    // afterPaperChosen() needs the old ones.
    const std::uint8_t oldPaperFlags = gridView.paperFlags;
    GraphPaperDialog dialog(clientArea, &mainWindow);
    dialog.runOver(clientArea);
    afterPaperChosen(oldPaperFlags);
}

}  // namespace curvessa
