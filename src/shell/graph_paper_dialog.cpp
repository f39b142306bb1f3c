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

struct RadioRow {
    int id;  // the PaperType or PaperDetail
    const char* text;
    PaperIcon icon;
};

// In the order the dialog shows them, top to bottom.
constexpr RadioRow kTypeRows[] = {
    {int(PaperType::Rectangular), "&Rectangular", PaperIcon::Rect},
    {int(PaperType::Trig), "&Trig", PaperIcon::Trig},
    {int(PaperType::Polar), "&Polar", PaperIcon::Polar},
    {int(PaperType::Logarithmic), "&Logarithmic", PaperIcon::Log},
};
constexpr RadioRow kDetailRows[] = {
    {int(PaperDetail::NoPaper), "&No paper", PaperIcon::None},
    {int(PaperDetail::AxesOnly), "&Axes only", PaperIcon::Axes},
    {int(PaperDetail::Dots), "&Dots", PaperIcon::Dots},
    {int(PaperDetail::Gridlines), "&Gridlines", PaperIcon::Rect},
};

constexpr int kRowHeight = 23;

QButtonGroup* addRadioGroup(QDialog* dialog, const DialogUnits& u, int x, const QString& title,
                            std::span<const RadioRow> rows, int checked)
{
    addControl<QGroupBox>(dialog, u, QRect{x, 4, 96, 104}, title);
    auto* group = new QButtonGroup(dialog);
    int y = 16;
    for (const RadioRow& row : rows) {
        auto* radio = addControl<QRadioButton>(dialog, u, QRect{x + 8, y + 5, 56, 10}, QString::fromLatin1(row.text));
        group->addButton(radio, row.id);
        radio->setChecked(row.id == checked);
        auto* icon = addControl<QLabel>(dialog, u, QRect{x + 66, y, 24, 21});
        icon->setPixmap(paperIcon(row.icon));
        icon->setAlignment(Qt::AlignCenter);
        y += kRowHeight;
    }
    return group;
}

}  // namespace

GraphPaperDialog::GraphPaperDialog(const QWidget& clientArea, QWidget* parent)
    : QDialog(parent), clientArea_(clientArea)
{
    setWindowTitle(QStringLiteral("Graph Paper"));
    setFont(dialogFont());
    const DialogUnits u(font());
    setFixedSize(u.size(208, 134));

    const PaperChoice now = paperChoiceOf(gridView.paperFlags);
    types_ = addRadioGroup(this, u, 6, QStringLiteral("Select background graph paper type:"), kTypeRows,
                           int(now.type));
    details_ = addRadioGroup(this, u, 106, QStringLiteral("Select detail level:"), kDetailRows, int(now.detail));
    addOkCancel(this, u, {12, 114, 50, 14}, {72, 114, 50, 14});
    logOptions_ = addControl<QPushButton>(this, u, QRect{132, 114, 64, 14}, QStringLiteral("Log &Options..."));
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
    typeRadio(PaperType::Logarithmic).setChecked(true);
    LogPaperDialog options(this);
    centreOver(options, clientArea_);
    options.exec();
}

void GraphPaperDialog::accept()
{
    gridView.paperFlags = paperFlagsOf(choice(), gridView.logLogChosen);
    QDialog::accept();
}

void runGraphPaper(QWidget& mainWindow, const QWidget& clientArea)
{
    const std::uint8_t oldPaperFlags = gridView.paperFlags;
    GraphPaperDialog dialog(clientArea, &mainWindow);
    centreOver(dialog, clientArea);
    dialog.exec();
    afterPaperChosen(oldPaperFlags);
}

}  // namespace curvessa
