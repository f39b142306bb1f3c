/*
 * Runs the panel in which the parameters are typed or dragged, and applies them to the queued
 * equations. The fields hold the current texts: a slider writes its value into them, and update()
 * reads them back, so typing and dragging end on the same path. While a slider is held its value
 * is only previewed; settle() ends the preview and then applies it. The panel registers itself as
 * the source of the field texts when it is made, and on closing it withdraws and keeps the texts
 * for the next opening.
 */
#include "shell/variables_panel.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

#include "expr/evaluator.h"
#include "expr/utf8_cut.h"
#include "expr/variable_texts.h"
#include "plot/point_evaluation.h"
#include "session/parameter_preview.h"
#include "session/variables_update.h"
#include "shell/dialog_units.h"

namespace curvessa {
namespace {

// The panel that is open, whose fields the equation analysis reads.
VariablesPanel* openPanel = nullptr;

// The field's own length limit counts UTF-16 units, while the UTF-8 text can take more bytes than
// that, so reading has a limit of its own.
std::string fieldText(const QLineEdit& field) { return utf8Cut(field.text().toStdString(), kValueFieldRead); }

VariableTexts textsOf(VariablesPanel& panel)
{
    return {fieldText(panel.field(0)), fieldText(panel.field(1)), fieldText(panel.field(2)),
            fieldText(panel.field(3)), fieldText(panel.field(4))};
}

// With no panel open the caller's texts stay as they were.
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

// The extra pixel in w keeps a gap to the client area. With a panel 300 wide, w is 301: a client
// area starting at 400 puts it at x = 99. One that starts at 100 and is 800 wide, on a screen of
// 1400, has 500 free on the right, so x is 900; on a screen of 1100 only 200 are free and x is
// 1100 - 301 = 799. If the right has no more room than the left, x stays 0.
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
    // The panel's fields on the left, the sliders of a, b and c on the right.
    const QSize size = u.size(186, 145);
    setFixedSize(size.width() + 1, size.height());

    // The group boxes are siblings of the controls, not their parents. They are made first so that
    // the controls lie above them and get the mouse.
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
    // The order is fixed: texts below, textsOf and the valueField numbers of the sliders all count
    // the fields as from, to, step, b, c.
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

    // Must follow the loop above, because the sliders connect to the fields made there.
    addSliders(u);

    auto* updateButton = new QPushButton(QStringLiteral("Update"), this);
    placeControl(*updateButton, u, 2, 129, 29, 14);
    updateButton->setDefault(true);
    auto* helpButton = new QPushButton(QStringLiteral("&Help"), this);
    placeControl(*helpButton, u, 30, 129, 27, 14);
    // Otherwise Help would become the default button on getting the focus, and Enter would no
    // longer press Update.
    helpButton->setAutoDefault(false);
    connect(updateButton, &QPushButton::clicked, this, [this] { update(); });
    connect(helpButton, &QPushButton::clicked, this, [this] {
        if (hooks_.help) hooks_.help();
    });

    const QRect area(clientArea.mapToGlobal(QPoint(0, 0)), clientArea.size());
    const QScreen* screen = clientArea.screen() ? clientArea.screen() : QGuiApplication::primaryScreen();
    // variablesPanelPlace adds the extra pixel itself, so the one in the fixed size is taken off
    // here.
    move(variablesPanelPlace(area, this->size() - QSize(1, 0), screen ? screen->geometry().width() : 0));

    openPanel = this;
    installVariableFieldsReader(readOpenPanel);
}

VariablesPanel::~VariablesPanel()
{
    // Closing has already cleared this; the check is for a panel destroyed without being closed.
    // Since deletion after closing is deferred, a newer panel may be registered by now, and that
    // one must keep its place.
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
    // A negative result graphs nothing and brings the panel to the front again, so that the entry
    // can be corrected. Otherwise n is the number of newest equations to graph.
    if (n < 0) {
        activateWindow();
        return;
    }
    if (hooks_.graphNewest) hooks_.graphNewest(n);
}

void VariablesPanel::addSliders(const DialogUnits& u)
{
    auto* group = new QGroupBox(QStringLiteral("Sliders"), this);
    placeControl(*group, u, 61, 0, 123, 127);
    addText(this, u, {69, 10, 24, 8}, QStringLiteral("from"), Qt::AlignLeft);
    addText(this, u, {155, 10, 24, 8}, QStringLiteral("to"), Qt::AlignLeft);

    // Each beside its letter: a in the middle of its group, b and c on their fields' rows.
    struct Place {
        char letter;
        int valueField;
        int y;
    };
    // valueField is an index into fields_: a writes "from" (0), b and c their own fields (3 and
    // 4).
    constexpr Place kPlaces[] = {{'a', 0, 23}, {'b', 3, 61}, {'c', 4, 76}};
    const VariableTexts& kept = variableTexts;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        SliderRow& row = rows_[i];
        row.letter = kPlaces[i].letter;
        row.valueField = kPlaces[i].valueField;
        const QString letter(QChar::fromLatin1(row.letter));
        const int y = kPlaces[i].y;
        addText(this, u, {63, y + 2, 5, 8}, letter, Qt::AlignLeft);

        const SliderScale scale = defaultSliderScale(row.letter, kept.aFromText, kept.aToText);
        row.scale = scale;
        // Made in the order from, slider, to, which is also the order in which Tab visits them.
        row.from = new QLineEdit(QString::fromStdString(parameterValueText(scale.from(), 0.0)), this);
        placeControl(*row.from, u, 69, y, 24, 12);
        row.slider = new ParameterSlider(this);
        placeControl(*row.slider, u, 95, y, 58, 12);
        row.to = new QLineEdit(QString::fromStdString(parameterValueText(scale.to(), 0.0)), this);
        placeControl(*row.to, u, 155, y, 24, 12);
        for (QLineEdit* end : {row.from, row.to}) end->setMaxLength(static_cast<int>(kValueFieldLimit));

        row.slider->setAccessibleName(QStringLiteral("Slider for ") + letter);
        row.slider->setAccessibleDescription(QStringLiteral("Moves %1 between the slider's from and to values; "
                                                            "the graphs follow, and letting go applies it as Update does")
                                                 .arg(letter));
        row.from->setAccessibleName(QStringLiteral("Slider for %1 from").arg(letter));
        row.to->setAccessibleName(QStringLiteral("Slider for %1 to").arg(letter));

        // The index is captured and not the loop's reference; rows_ is a member of fixed size, so
        // rows_[i] stays valid as long as the panel.
        connect(row.slider, &QSlider::valueChanged, this, [this, i](int position) { sliderMoved(rows_[i], position); });
        connect(row.slider, &QSlider::sliderReleased, this, [this] { settle(); });
        row.slider->keysReleased = [this] { settle(); };
        for (QLineEdit* end : {row.from, row.to}) {
            // Each keystroke builds the scale anew. While the two texts give no scale, row.scale
            // is empty and refreshSliders disables the slider.
            connect(end, &QLineEdit::textEdited, this, [this, i] {
                SliderRow& edited = rows_[i];
                edited.scale = sliderScale(fieldText(*edited.from), fieldText(*edited.to));
                refreshSliders();
            });
        }
        // textEdited comes only from typing, not from setText, so a value written by the slider
        // does not come back here and move it.
        connect(fields_[static_cast<std::size_t>(row.valueField)], &QLineEdit::textEdited, this,
                [this, i] { placeSlider(rows_[i]); });
    }
}

void VariablesPanel::placeSlider(SliderRow& row)
{
    if (!row.scale) return;
    const ConstantResult value = evaluateConstant(fieldText(*fields_[static_cast<std::size_t>(row.valueField)]));
    // A text that is not a constant, such as a half-typed one, leaves the slider where it is.
    if (value.code != 0) return;
    // Without the blocker setValue would call sliderMoved, which would replace the typed text with
    // that of the nearest slider position and apply it at once.
    const QSignalBlocker quiet(row.slider);
    row.slider->setValue(row.scale->positionOf(value.value));
}

void VariablesPanel::refreshSliders()
{
    for (SliderRow& row : rows_) {
        // Only a can be locked by the graphs on screen; b and c depend on their ranges alone.
        const bool family = row.letter == 'a' && !parameterCanMove('a');
        row.slider->setEnabled(row.scale && !family);
        row.slider->setToolTip(family      ? QStringLiteral("A family of a is on screen: its members stay as they are")
                               : row.scale ? QString()
                                           : QStringLiteral("The slider's from must be a constant below its to"));
        placeSlider(row);
    }
}

void VariablesPanel::sliderMoved(SliderRow& row, int position)
{
    if (!row.scale) return;
    // The field is written before anything else, since settle() leads to update(), which reads the
    // value from the fields.
    const std::string text = row.scale->textAt(position);
    const QString shown = QString::fromStdString(text);
    fields_[static_cast<std::size_t>(row.valueField)]->setText(shown);
    // a moves as a family of one member: its first and last value.
    if (row.letter == 'a') fields_[1]->setText(shown);
    if (!row.slider->moving()) {
        // A click beside the handle moves it at once: tried and applied.
        settle();
        return;
    }
    previewing_ = true;
    if (hooks_.preview) hooks_.preview(row.letter, row.scale->valueAt(position), text);
}

void VariablesPanel::settle()
{
    previewing_ = false;
    // endPreview may run apply later, when the panel has been closed and deleted; the guarded
    // pointer is then null and nothing is applied. The wait is needed because update() does
    // nothing while a graph is being drawn.
    QPointer<VariablesPanel> self(this);
    auto apply = [self] {
        if (!self) return;
        self->update();
        self->refreshSliders();
    };
    if (hooks_.endPreview)
        hooks_.endPreview(apply);
    else
        apply();
}

void VariablesPanel::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The graphs on screen may have changed while the panel was in the background.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) refreshSliders();
}

void VariablesPanel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The constructor neither places nor disables the sliders, so the first showing does it.
    refreshSliders();
}

ParameterSlider::ParameterSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    // Positions are whole steps from 0 to kSliderPositions; the row's SliderScale turns them into
    // values and back.
    setRange(0, kSliderPositions);
    setSingleStep(1);
    setPageStep(kSliderPageStep);
    setFocusPolicy(Qt::StrongFocus);
}

void ParameterSlider::keyPressEvent(QKeyEvent* event)
{
    // stepping_ must be set before the base class handles the key: that call changes the value,
    // and sliderMoved then asks moving() whether to preview or to apply.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: stepping_ = true; break;
    default: break;
    }
    QSlider::keyPressEvent(event);
}

void ParameterSlider::keyReleaseEvent(QKeyEvent* event)
{
    QSlider::keyReleaseEvent(event);
    // A held key sends releases between its repeats. They are skipped, so the value is not applied
    // until the key is really let go.
    if (!stepping_ || event->isAutoRepeat()) return;
    stepping_ = false;
    if (keysReleased) keysReleased();
}

void ParameterSlider::wheelEvent(QWheelEvent* event) { event->ignore(); }

void VariablesPanel::closeEvent(QCloseEvent* event)
{
    // Kept even if Update was not pressed, so the next panel opens with the same texts.
    variableTexts = textsOf(*this);
    openPanel = nullptr;
    installVariableFieldsReader(nullptr);
    // Not the dialog's own closing, which would reject, and rejecting closes.
    event->accept();
}

}  // namespace curvessa
