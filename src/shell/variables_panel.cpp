#include "shell/variables_panel.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "expr/utf8_cut.h"
#include "expr/variable_texts.h"
#include "plot/point_evaluation.h"
#include "session/variables_update.h"
#include "shell/dialog_units.h"

namespace curvessa {
namespace {

// The panel that is open, whose fields the equation analysis reads.
VariablesPanel* openPanel = nullptr;

std::string fieldText(const QLineEdit& field) { return utf8Cut(field.text().toStdString(), kValueFieldRead); }

VariableTexts textsOf(VariablesPanel& panel)
{
    return {fieldText(panel.field(0)), fieldText(panel.field(1)), fieldText(panel.field(2)),
            fieldText(panel.field(3)), fieldText(panel.field(4))};
}

void readOpenPanel(VariableTexts& texts)
{
    if (openPanel) texts = textsOf(*openPanel);
}

QLabel* addText(QWidget* panel, const DialogUnits& u, QRect place, const QString& text, Qt::Alignment align)
{
    auto* label = new QLabel(text, panel);
    placeControl(*label, u, place.x(), place.y(), place.width(), place.height());
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

}  // namespace

QPoint variablesPanelPlace(const QRect& clientArea, const QSize& panel, int screenWidth)
{
    const int w = panel.width() + 1;
    const int h = panel.height();
    const QPoint left(clientArea.left(), clientArea.top() + clientArea.height() / 2);
    int x = 0;
    if (left.x() >= w) {
        x = left.x() - w;
    } else {
        const int right = clientArea.left() + clientArea.width();
        const int room = screenWidth - right;
        if (room > left.x()) x = room > w ? right : screenWidth - w;
    }
    return {x, left.y() - h / 2};
}

VariablesPanel::VariablesPanel(QWidget& owner, const QWidget& clientArea, Hooks hooks)
    : QDialog(&owner), hooks_(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Variables"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(dialogFont());
    const DialogUnits u(font());
    const QSize size = u.size(59, 145);
    setFixedSize(size.width() + 1, size.height());

    auto* aGroup = new QGroupBox(QStringLiteral("a ="), this);
    placeControl(*aGroup, u, 2, 0, 55, 53);
    auto* bcGroup = new QGroupBox(this);
    placeControl(*bcGroup, u, 2, 53, 55, 74);

    struct Field {
        const char* label;
        QRect labelPlace;
        Qt::Alignment align;
        QRect place;
    };
    const Field fields[] = {
        {"&from", {6, 10, 22, 8}, Qt::AlignRight, {30, 8, 25, 12}},
        {"&to", {15, 25, 13, 8}, Qt::AlignRight, {30, 23, 25, 12}},
        {"&step by", {1, 40, 27, 8}, Qt::AlignRight, {30, 38, 25, 12}},
        {"&b =", {10, 64, 12, 8}, Qt::AlignLeft, {23, 61, 30, 12}},
        {"&c =", {10, 79, 12, 8}, Qt::AlignLeft, {23, 76, 30, 12}},
    };
    const VariableTexts& kept = variableTexts;
    const std::string* texts[] = {&kept.aFromText, &kept.aToText, &kept.aStepText, &kept.bText, &kept.cText};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        QLabel* label = addText(this, u, fields[i].labelPlace, QString::fromUtf8(fields[i].label), fields[i].align);
        auto* edit = new QLineEdit(QString::fromStdString(*texts[i]), this);
        placeControl(*edit, u, fields[i].place.x(), fields[i].place.y(), fields[i].place.width(),
                     fields[i].place.height());
        edit->setMaxLength(static_cast<int>(kValueFieldLimit));
        label->setBuddy(edit);
        fields_[i] = edit;
    }
    // Fixed texts: the values behind them are the evaluator's presets.
    addText(this, u, {10, 93, 38, 8}, QStringLiteral("d =  pi/180"), Qt::AlignLeft);
    addText(this, u, {10, 105, 38, 8}, QStringLiteral("e =  2.7183"), Qt::AlignLeft);
    addText(this, u, {10, 116, 38, 8}, QStringLiteral("p =  3.1416"), Qt::AlignLeft);

    auto* updateButton = new QPushButton(QStringLiteral("Update"), this);
    placeControl(*updateButton, u, 2, 129, 29, 14);
    updateButton->setDefault(true);
    auto* helpButton = new QPushButton(QStringLiteral("&Help"), this);
    placeControl(*helpButton, u, 30, 129, 27, 14);
    helpButton->setAutoDefault(false);
    connect(updateButton, &QPushButton::clicked, this, [this] { update(); });
    connect(helpButton, &QPushButton::clicked, this, [this] {
        if (hooks_.help) hooks_.help();
    });

    const QRect area(clientArea.mapToGlobal(QPoint(0, 0)), clientArea.size());
    const QScreen* screen = clientArea.screen() ? clientArea.screen() : QGuiApplication::primaryScreen();
    move(variablesPanelPlace(area, this->size() - QSize(1, 0), screen ? screen->geometry().width() : 0));

    openPanel = this;
    installVariableFieldsReader(readOpenPanel);
}

VariablesPanel::~VariablesPanel()
{
    if (openPanel == this) {
        openPanel = nullptr;
        installVariableFieldsReader(nullptr);
    }
}

void VariablesPanel::update()
{
    // The queue cannot change under a graph that is being drawn.
    if (hooks_.graphing && hooks_.graphing()) return;
    const int n = updateVariables(textsOf(*this));
    if (n < 0) {
        activateWindow();
        return;
    }
    if (hooks_.graphNewest) hooks_.graphNewest(n);
}

void VariablesPanel::closeEvent(QCloseEvent* event)
{
    variableTexts = textsOf(*this);
    openPanel = nullptr;
    installVariableFieldsReader(nullptr);
    // Not the dialog's own closing, which would reject, and rejecting closes.
    event->accept();
}

}  // namespace curvessa
