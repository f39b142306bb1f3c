/*
 * Lays out a settings dialog whose boxes and buttons come from tables, and copies option values
 * between an entry and the controls. The constructor makes the controls first, then fills them
 * from the current options. fill and entry are the two directions of that copy and walk the same
 * box table. Only confirm applies what entry gathers; Defaults just refills the controls, while
 * the range, theta and scale buttons run dialogs of their own and then refresh the two labels.
 */
#include "shell/options_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "grid/grid_view.h"
#include "shell/help_window.h"
#include "shell/range_dialog.h"
#include "shell/scale_dialog.h"
#include "shell/theta_dialog.h"

namespace curvessa {
namespace {

// The boxes down the left side, every 12 dialog units.
using Boxes = OptionsPanel::Boxes;
// A row ties a box to its option through two pointers to members, so making, filling and reading
// the boxes all go by one table. A new option needs a member in Boxes, one in OptionsEntry and a
// row here.
struct BoxRow {
    QCheckBox* Boxes::*box;
    bool OptionsEntry::*option;
    const char* text;
};
constexpr BoxRow kBoxRows[] = {
    {&Boxes::legends, &OptionsEntry::legends, "Draw &Legends along Axes"},
    {&Boxes::showLabels, &OptionsEntry::showLabels, "Always Draw La&bels"},
    {&Boxes::wideLines, &OptionsEntry::wideLines, "Draw &graphs with wide lines"},
    {&Boxes::dots, &OptionsEntry::dots, "Draw graphs with dots, &no lines"},
    {&Boxes::warnings, &OptionsEntry::warnings, "Print &warning error messages"},
    {&Boxes::pointTables, &OptionsEntry::pointTables, "Print &point tables"},
    {&Boxes::autoRedraw, &OptionsEntry::autoRedraw, "&AutoRedraw On--Draw Last"},
    {&Boxes::hogCpu, &OptionsEntry::hogCpu, "Hog &CPU while graphing"},
};
// Row i lies at 58 + 12 * i: AutoRedraw, the seventh row, is at 130, and the last is at 142 and
// ends at 152 of the panel's 169 units.
constexpr int kFirstBoxY = 58;
constexpr int kBoxStep = 12;

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kHelp = 10;
constexpr int kChangeRange = 401;
constexpr int kScaleGrid = 402;
constexpr int kChangeTheta = 404;
constexpr int kDefaults = 411;

struct ButtonRow {
    int id;
    const char* text;
    int y;
};
// The rows run from top to bottom because Qt's default tab order is the order in which the widgets
// are made.
constexpr ButtonRow kButtonRows[] = {
    {kChangeRange, "Change &Range", 5},  {kChangeTheta, "Change &Theta", 22}, {kScaleGrid, "&Scale Grid", 39},
    {kDefaults, "&Defaults", 92},        {kHelp, "&Help", 109},              {kOk, "OK", 132},
    {kCancel, "Cancel", 149},
};

}  // namespace

OptionsPanel::OptionsPanel(QWidget* parent, const QWidget& clientArea)
    : SettingsDialog(parent, QStringLiteral("Options Panel"), 231, 169), clientArea_(clientArea)
{
    // Each number under the words that say what it is.
    addControl<QLabel>(this, units(), {6, 1, 152, 8}, QStringLiteral("Range (left, bottom) - (right, top):"));
    range_ = addControl<QLabel>(this, units(), {6, 9, 152, 8});
    addControl<QLabel>(this, units(), {6, 19, 152, 8}, QStringLiteral("Theta range of polar graphs:"));
    theta_ = addControl<QLabel>(this, units(), {6, 27, 152, 8});
    fineness_ = NumberField(addEdit({72, 40, 36, 12}, kFinenessFieldLimit, {6, 42, 64, 8},
                                    QStringLiteral("&Fineness Factor:")));
    addBoxes();
    addButtons();
    showRanges();
    // This has to follow addBoxes, since fill writes through the box pointers and count_, which
    // are null until then.
    fill(currentOptions());
    fineness_.selectAgain();
}

void OptionsPanel::addBoxes()
{
    int y = kFirstBoxY;
    for (const BoxRow& row : kBoxRows) {
        // The AutoRedraw box ends at 6 + 100 = 106, clear of the count field at 108; the others
        // may run to 156, short of the buttons at 162.
        const int width = row.box == &Boxes::autoRedraw ? 100 : 150;
        boxes_.*row.box = addControl<QCheckBox>(this, units(), {6, y, width, 10}, QString::fromLatin1(row.text));
        if (row.box == &Boxes::autoRedraw) {
            count_ = addEdit({108, y - 1, 16, 12}, kCountFieldLimit);
            addControl<QLabel>(this, units(), {128, y + 1, 40, 8}, QStringLiteral("equations."));
        }
        y += kBoxStep;
    }
    connect(boxes_.autoRedraw, &QCheckBox::toggled, count_, &QLineEdit::setEnabled);
}

void OptionsPanel::addButtons()
{
    for (const ButtonRow& row : kButtonRows)
        buttons_[row.id] = addButton({162, row.y, 62, 14}, QString::fromLatin1(row.text), row.id == kOk);
    connect(buttons_[kOk], &QPushButton::clicked, this, [this] { confirm(); });
    connect(buttons_[kCancel], &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_[kDefaults], &QPushButton::clicked, this, [this] { fillDefaults(); });
    connect(buttons_[kHelp], &QPushButton::clicked, this, [this] { showHelp(*this, kHelpOptionsPanel); });
    connect(buttons_[kChangeRange], &QPushButton::clicked, this, [this] {
        if (runRangeDialog(*this, clientArea_) == 1) showRanges();
    });
    connect(buttons_[kScaleGrid], &QPushButton::clicked, this, [this] {
        if (runScaleDialog(*this, clientArea_) == 1) showRanges();
    });
    connect(buttons_[kChangeTheta], &QPushButton::clicked, this, [this] {
        if (runThetaDialog(*this, clientArea_) == 1) showRanges();
    });
}

void OptionsPanel::showRanges()
{
    // The qualifier is needed: inside the class, plain rangeText would find the member that
    // returns the label.
    range_->setText(QString::fromStdString(curvessa::rangeText()));
    theta_->setText(QString::fromStdString(panelThetaText()));
}

void OptionsPanel::fill(const OptionsEntry& entry)
{
    for (const BoxRow& row : kBoxRows) (boxes_.*row.box)->setChecked(entry.*row.option);
    count_->setText(QString::fromStdString(entry.count));
    // Set here as well as by the toggled signal, which Qt sends only on a change: a new box is
    // already unchecked, so an option that is off would leave the count field enabled.
    count_->setEnabled(entry.autoRedraw);
    fineness_.fill(entry.fineness.shownValue);
}

OptionsEntry OptionsPanel::entry() const
{
    OptionsEntry e;
    for (const BoxRow& row : kBoxRows) e.*row.option = (boxes_.*row.box)->isChecked();
    e.fineness = fineness_.entry();
    e.count = textOf(*count_);
    return e;
}

void OptionsPanel::fillDefaults()
{
    // The defaults reach only the controls; they take effect through confirm, and Cancel drops
    // them.
    fill(defaultOptions());
}

void OptionsPanel::confirm()
{
    // A refusal keeps the panel open and puts the user back at the fineness, the field that can be
    // refused.
    if (applyOptions(entry())) {
        done(1);
        return;
    }
    fineness_.selectAgain();
}

int runOptionsPanel(QWidget& owner, const QWidget& clientArea)
{
    OptionsPanel panel(&owner, clientArea);
    return panel.runOver(clientArea);
}

}  // namespace curvessa
