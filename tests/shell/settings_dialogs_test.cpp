// The Scale, Grid Range, Theta Range, Fineness and Options Panel dialogs,
// driven as the user drives them: what each accepts, what it refuses, and
// that a refusal changes nothing.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cmath>
#include <string>
#include <vector>

#include "expr/variable_values.h"
#include "grid/dialog_fields.h"
#include "grid/grid_view.h"
#include "grid/number_format.h"
#include "platform/pending_update.h"
#include "platform/recording_user_interface.h"
#include "queue/enter_equation.h"
#include "session/program_state.h"
#include "settings/settings.h"
#include "shell/fineness_dialog.h"
#include "shell/main_menu.h"
#include "shell/options_panel.h"
#include "shell/range_dialog.h"
#include "shell/scale_dialog.h"
#include "shell/theta_dialog.h"
#include "shell_fixture.h"

namespace curvessa {
namespace {

// The tests compare this whole text with what the dialogs hand to the user interface, so a change
// of wording has to be made in both places.
constexpr char kLogRangeWarning[] =
    "You cannot display values less than or equal to zero on a logarithmic scale. "
    "Press OK to modify the range of the grid.";

// Texts no field can read, each within every field's limit.
const char* const kHostileTexts[] = {"", "  ", "\x01\x7f\xc3\xa9", "1e999", "((2", "2)", "{", "x+", "1/0", "abc"};

// The defaulted comparison is exact, with no tolerance, so a test that uses it demands that the
// edges come back bit for bit. The order here is left, right, bottom, top, which is not the order
// of the fields in the Grid Range dialog.
struct Range {
    double left, right, bottom, top;
    bool operator==(const Range&) const = default;
};

// Returns a copy, so a range taken before a dialog runs does not follow later changes to gridView.
Range currentRange() { return {gridView.left, gridView.right, gridView.bottom, gridView.top}; }

// Writes straight to the global grid, past the sorting and range checks of the dialog, so a test
// can start from a state of its own choosing.
void setRange(const Range& r)
{
    gridView.left = r.left;
    gridView.right = r.right;
    gridView.bottom = r.bottom;
    gridView.top = r.top;
    // The log scale depends on the grid, so it is brought up to date after all four edges are in
    // place and not between them.
    updateLogScale();
}

// Replaces all the paper flags at once, so callers pass the complete set. The edges stay as they
// are; a test that wants positive edges for log paper calls setRange as well.
void setPaper(std::uint8_t paperFlags)
{
    gridView.paperFlags = paperFlags;
    updateLogScale();
}

// The dialogs on their own, over a plain client area, with the warning box
// recorded and a fresh grid and setup.
class DialogTest : public ::testing::Test {
protected:
    // The dialogs read and write global state (grid, settings, pending update, queue), so each
    // test starts from a reset one. The tests count on the values this gives: a range of -8..8 by
    // -6..6, theta from 0 to 2 pi, fineness 1 and scale text "2".
    DialogTest()
    {
        resetProgramState();
        clientArea.resize(640, 480);
    }
    // Resets again so that nothing a test left in the globals, such as an equation in the queue,
    // reaches tests of other fixtures. The body runs before the members are destroyed, so the
    // recording interface is still installed at this point.
    ~DialogTest() override { resetProgramState(); }

    // Parent of the dialogs. They are locals of the test bodies and so are destroyed before it,
    // which keeps Qt's parent from deleting them a second time.
    QWidget clientArea;
    RecordingUserInterface ui;
    // Has to be declared after ui: it holds on to that recorder, and members are destroyed in
    // reverse order, so the recorder outlives its installation.
    ScopedUserInterface scopedUi{ui};
};

// --- Sizes -----------------------------------------------------------------

TEST_F(DialogTest, EachDialogHasItsCaptionAndSizeInDialogUnits)
{
    // Holds each dialog through the common base class, so one loop can check all five. Width and
    // height are in dialog units, not pixels.
    struct Case {
        std::unique_ptr<SettingsDialog> dialog;
        const char* caption;
        int width, height;
    };
    Case cases[] = {
        {std::make_unique<ScaleDialog>(&clientArea), "Scale Graph", 115, 76},
        {std::make_unique<RangeDialog>(&clientArea), "Grid Range", 148, 94},
        {std::make_unique<ThetaDialog>(&clientArea), "Theta Range", 132, 88},
        {std::make_unique<FinenessDialog>(&clientArea), "Fineness Control", 106, 87},
        {std::make_unique<OptionsPanel>(&clientArea, clientArea), "Options Panel", 231, 169},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.dialog->windowTitle().toStdString(), c.caption);
        // The expected pixels are worked out from the dialog font at run time, so the test does
        // not depend on the font of the machine.
        EXPECT_EQ(c.dialog->size(), DialogUnits(dialogFont()).size(c.width, c.height)) << c.caption;
        // Every control lies inside the dialog.
        for (const QWidget* child : c.dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(c.dialog->rect().contains(child->geometry())) << c.caption << " " << child->metaObject()->className();
    }
}

// --- Scale -----------------------------------------------------------------

TEST_F(DialogTest, ScaleZoomsByAFactorAboveOneAndRemembersIt)
{
    // Zooming in divides each edge by the factor and zooming out multiplies it: with 4, the left
    // edge goes from -8 to -2 and the top from 6 to 1.5; with 2 and zoom out they become -16 and
    // 12.
    struct Case {
        const char* text;
        bool zoomOut;
        bool accepted;
        Range range;             // after OK, from -8..8 x -6..6
        // The factor is remembered as rounded text, although the zoom uses the full value:
        // 12345678 comes back as 1e+07 and 1.000001 as 1. After a refusal the old "2" stays.
        const char* remembered;  // scaleText afterwards
    };
    const Case cases[] = {
        {"4", false, true, {-2, 2, -1.5, 1.5}, "4"},
        {"2", true, true, {-16, 16, -12, 12}, "2"},
        {"2*2", false, true, {-2, 2, -1.5, 1.5}, "4"},  // the zoom buttons read a plain number
        {"12345678", true, true, {-8 * 12345678.0, 8 * 12345678.0, -6 * 12345678.0, 6 * 12345678.0}, "1e+07"},
        {"1.000001", false, true, {-8 / 1.000001, 8 / 1.000001, -6 / 1.000001, 6 / 1.000001}, "1"},
        {"1", false, false, {-8, 8, -6, 6}, "2"},
        {"0.5", false, false, {-8, 8, -6, 6}, "2"},
        {"-4", false, false, {-8, 8, -6, 6}, "2"},
    };
    for (const Case& c : cases) {
        // An accepted case changes the range, the remembered factor and the pending update, and
        // the next row expects the defaults for all three, so they are reset before the dialog is
        // built and reads them.
        resetGridView();
        resetSettings();
        resetPendingUpdate();
        ScaleDialog dialog(&clientArea);
        EXPECT_EQ(dialog.factorField().text().toStdString(), "2");
        dialog.factorField().setText(QString::fromUtf8(c.text));
        dialog.zoomOut().setChecked(c.zoomOut);
        dialog.confirm();
        // 1 and 0 are QDialog's Accepted and Rejected. A new dialog also has the result 0, so a
        // refusal shows as a result that confirm left alone.
        EXPECT_EQ(dialog.result(), c.accepted ? 1 : 0) << c.text;
        EXPECT_EQ(pendingUpdate, c.accepted ? kRangeChanged : 0) << c.text;
        // The tolerance is relative to the edge because the ranges run from about 1.5 to almost
        // 1e8, where one absolute tolerance would be too loose for one or too tight for the other.
        EXPECT_NEAR(gridView.left, c.range.left, 1e-9 * std::fabs(c.range.left)) << c.text;
        EXPECT_NEAR(gridView.top, c.range.top, 1e-9 * std::fabs(c.range.top)) << c.text;
        EXPECT_EQ(settings.scaleText, c.remembered) << c.text;
        if (!c.accepted) {
            // A refused factor is selected as a whole, so that the next key typed replaces it.
            EXPECT_EQ(dialog.factorField().selectedText(), dialog.factorField().text()) << c.text;
        }
    }
}

// One range check at the defaults serves for all the texts: since each is refused, the grid is
// never changed and needs no reset inside the loop.
TEST_F(DialogTest, ScaleRefusesEveryUnreadableFactorWithoutAWord)
{
    for (const char* text : kHostileTexts) {
        ScaleDialog dialog(&clientArea);
        dialog.factorField().setText(QString::fromUtf8(text));
        dialog.confirm();
        EXPECT_EQ(dialog.result(), 0) << text;
        EXPECT_EQ(currentRange(), (Range{-8, 8, -6, 6})) << text;
        EXPECT_EQ(settings.scaleText, "2");
        EXPECT_EQ(pendingUpdate, 0);
    }
    // The recorder gathers warnings over the whole loop, so one check at the end covers every
    // text.
    EXPECT_TRUE(ui.warnings.empty());
}

// Only the factor is kept in the settings. The direction belongs to the dialog object, so a second
// dialog opens zooming in even while the first stands at zoom out.
TEST_F(DialogTest, ScaleOpensZoomingInWithTheRememberedFactor)
{
    settings.scaleText = "3";
    ScaleDialog dialog(&clientArea);
    dialog.zoomOut().setChecked(true);
    ScaleDialog again(&clientArea);
    EXPECT_FALSE(again.zoomOut().isChecked());
    EXPECT_EQ(again.factorField().text().toStdString(), "3");
    // QLineEdit cuts longer text to this length, also in setText. The longest factors tried above,
    // such as 12345678 and 1.000001, are just eight characters and so pass uncut.
    EXPECT_EQ(again.factorField().maxLength(), 8);
}

// --- Grid Range ------------------------------------------------------------

struct RangeCase {
    const char* name;
    std::uint8_t paper;
    // The position in this array is the RangeField value of the field, and selectedField uses the
    // same numbers: 0 is Top and 3 is Right.
    const char* fields[4];  // Top, Left, Bottom, Right
    // Lets one empty field be computed from the other three. With top 6, bottom -6 and left -8 the
    // height is 12, the width 12 / 0.75 = 16 and so right is 8; with left 0, right 4 and bottom 0,
    // top is 4 x 0.75 = 3. When off, an empty field is refused.
    bool autoscale;
    bool accepted;
    Range range;          // afterwards
    bool logWarning;
    // With -1 the selection is not checked at all, which is also the value for the refusals of two
    // equal edges.
    int selectedField;    // the field selected again after a refusal, or -1
};

// Takes the array by reference to its full size, so a list with other than four texts does not
// compile.
void fillRange(RangeDialog& dialog, const char* const (&fields)[4])
{
    for (int i = 0; i < 4; ++i) dialog.field(RangeField(i)).setText(QString::fromUtf8(fields[i]));
}

// Edges given the wrong way round are sorted, equal ones are refused, and zero or less is refused
// only on an axis that is logarithmic. Each refusal has to leave the range exactly as it was.
TEST_F(DialogTest, GridRangeStoresFourEdgesOrComputesTheEmptyOne)
{
    constexpr std::uint8_t kRect = kDefaultPaperFlags;
    // On this paper only the vertical axis is logarithmic: a bottom of 0 is refused with the
    // warning, while a left edge of -5 is accepted.
    constexpr std::uint8_t kSemilog = kLogPaper | kPaperDrawn | kGridlinesDetail;
    // Here the horizontal axis is logarithmic too, so a left edge of -5 now brings the warning.
    // Text that cannot be read is refused without one.
    constexpr std::uint8_t kLogLog = kLogPaper | kLogLogPaper | kPaperDrawn | kGridlinesDetail;
    const Range start{-8, 8, -6, 6};
    // All four edges are above zero, so the grid itself is valid on either log paper before the
    // dialog opens.
    const Range logStart{1, 100, 1, 1000};
    // squareRatio 0.75: a width of 16 goes with a height of 12.
    const RangeCase cases[] = {
        {"four edges, sorted", kRect, {"-1", "3", "1", "-3"}, false, true, {-3, 3, -1, 1}, false, -1},
        {"expressions", kRect, {"p", "-2*2", "-p", "2^2"}, false, true, {-4, 4, -kPi, kPi}, false, -1},
        {"right autoscaled", kRect, {"6", "-8", "-6", ""}, true, true, {-8, 8, -6, 6}, false, -1},
        {"top autoscaled", kRect, {" ", "0", "0", "4"}, true, true, {0, 4, 0, 3}, false, -1},
        {"right empty without autoscale", kRect, {"6", "-8", "-6", ""}, false, false, start, false, 3},
        {"two empty", kRect, {"", "-8", "-6", ""}, true, false, start, false, 3},
        {"left equal to right", kRect, {"5", "2", "-5", "2"}, false, false, start, false, -1},
        {"top equal to bottom", kRect, {"1", "-2", "1", "2"}, false, false, start, false, -1},
        {"beyond 9.9e99", kRect, {"1e100", "-1", "-1", "1"}, false, false, start, false, 0},
        {"semilog bottom 0", kSemilog, {"1000", "1", "0", "100"}, false, false, logStart, true, 2},
        {"semilog left -5", kSemilog, {"1000", "-5", "1", "100"}, false, true, {-5, 100, 1, 1000}, false, -1},
        {"semilog bottom 0.5", kSemilog, {"1", "1", "0.5", "100"}, false, true, {1, 100, 0.5, 1}, false, -1},
        {"log-log left -5", kLogLog, {"1000", "-5", "1", "100"}, false, false, logStart, true, 1},
        {"log-log unreadable left", kLogLog, {"1000", "abc", "1", "100"}, false, false, logStart, false, 1},
    };
    for (const RangeCase& c : cases) {
        // Both the pending update and the recorded warnings pile up from case to case, and each
        // row states what its own OK adds to nothing.
        resetPendingUpdate();
        ui.warnings.clear();
        // Paper and range come before the dialog is built, since it takes its field texts from the
        // grid when it is constructed.
        setPaper(c.paper);
        setRange(c.paper == kRect ? start : logStart);
        RangeDialog dialog(&clientArea);
        fillRange(dialog, c.fields);
        // Set in every row, also to false, so that no case depends on how the dialog opens.
        dialog.autoscale().setChecked(c.autoscale);
        dialog.confirm();
        EXPECT_EQ(dialog.result(), c.accepted ? 1 : 0) << c.name;
        EXPECT_EQ(pendingUpdate, c.accepted ? kRangeChanged : 0) << c.name;
        EXPECT_EQ(currentRange(), c.range) << c.name;
        EXPECT_EQ(ui.warnings, c.logWarning ? std::vector<std::string>{kLogRangeWarning} : std::vector<std::string>{})
            << c.name;
        if (c.selectedField >= 0) {
            QLineEdit& refused = dialog.field(RangeField(c.selectedField));
            EXPECT_EQ(refused.selectedText(), refused.text()) << c.name;
            // A widget can hold the focus only in a window on the screen. These dialogs are not
            // shown, so the second half of the condition lets them through.
            EXPECT_TRUE(refused.hasFocus() || !dialog.isVisible()) << c.name;
        }
    }
}

// Only one field is spoiled at a time; the other three keep the valid texts loaded from the grid,
// so the refusal is due to that field. The empty and blank texts are refused because autoscale is
// left off, as the dialog opens.
TEST_F(DialogTest, GridRangeRefusesUnreadableTextInEveryFieldWithoutAWord)
{
    for (int field = 0; field < 4; ++field) {
        for (const char* text : kHostileTexts) {
            RangeDialog dialog(&clientArea);
            dialog.field(RangeField(field)).setText(QString::fromUtf8(text));
            dialog.confirm();
            EXPECT_EQ(dialog.result(), 0) << field << " " << text;
            EXPECT_EQ(currentRange(), (Range{-8, 8, -6, 6})) << text;
            EXPECT_EQ(pendingUpdate, 0);
        }
    }
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(DialogTest, GridRangeConfirmedUnchangedKeepsTheExactRange)
{
    // The fields show these rounded; OK must not round the range.
    const Range exact{-1.0 / 3, 2.0 / 3, -kPi, kTwoPi};
    // Thirds and multiples of pi have no short decimal form, so reading the shown text back would
    // give other numbers and the exact comparison below would fail.
    setRange(exact);
    RangeDialog dialog(&clientArea);
    EXPECT_EQ(dialog.field(kLeftField).text().toStdString(), fieldText(exact.left));
    dialog.confirm();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(currentRange(), exact);
}

TEST_F(DialogTest, GridRangeDefaultsFillTheFieldsButNotTheGrid)
{
    // Differs from the defaults in every edge, so the test can tell whether the defaults have
    // reached the grid or only the fields.
    setRange({1, 2, 3, 4});
    RangeDialog dialog(&clientArea);
    dialog.fillDefaults();
    EXPECT_EQ(dialog.field(kLeftField).text().toStdString(), "-8");
    EXPECT_EQ(dialog.field(kRightField).text().toStdString(), "8");
    EXPECT_EQ(dialog.field(kTopField).text().toStdString(), "6");
    EXPECT_EQ(dialog.field(kBottomField).text().toStdString(), "-6");
    // The left field is selected after the defaults are filled in, ready to be typed over.
    EXPECT_EQ(dialog.field(kLeftField).selectedText().toStdString(), "-8");
    EXPECT_EQ(currentRange(), (Range{1, 2, 3, 4}));
    // Only this OK carries the defaults from the fields to the grid.
    dialog.confirm();
    EXPECT_EQ(currentRange(), (Range{-8, 8, -6, 6}));
}

TEST_F(DialogTest, GridRangeDefaultsOnLogLogPaperAreRefusedUntilLeftIsEdited)
{
    setPaper(0xD8);
    const Range logRange{10, 1000, 10, 1000};
    setRange(logRange);
    RangeDialog dialog(&clientArea);
    // The defaults are filled in without regard to the log paper for the left edge: it gets -8,
    // which OK then refuses.
    dialog.fillDefaults();
    EXPECT_EQ(dialog.field(kLeftField).text().toStdString(), "-8");
    dialog.confirm();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(ui.warnings, std::vector<std::string>{kLogRangeWarning});
    EXPECT_EQ(currentRange(), logRange);
    EXPECT_EQ(dialog.field(kLeftField).selectedText().toStdString(), "-8");
    // The same dialog is used again after its refusal. Editing the left field alone is enough for
    // OK to go through; the other three keep what the defaults put there.
    dialog.field(kLeftField).setText(QStringLiteral("0.5"));
    dialog.confirm();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(gridView.left, 0.5);
    EXPECT_EQ(gridView.right, 8);
}

// --- Theta Range -----------------------------------------------------------

TEST_F(DialogTest, ThetaRangeReadsEachEndInItsUnitAndSortsThem)
{
    // The two switches combine: the number is first multiplied by pi if timesPi is set, then
    // turned from degrees to radians if degrees is set. So "1" with both is pi degrees, about
    // 0.055 radians, and "180" with degrees alone is pi.
    struct End {
        const char* text;
        bool degrees, timesPi;
    };
    struct Case {
        End start, end;
        bool accepted;
        // The expected ends in radians after sorting: a start of 6 and an end of 1 are stored as 1
        // and 6. A refused row lists the defaults, 0 and 2 pi.
        double thetaStart, thetaStop;
    };
    const Case cases[] = {
        {{"1", true, true}, {"2", false, false}, true, 1 * kPi * kDegree, 2},
        {{"180", true, false}, {"2", false, true}, true, 180 * kDegree, 2 * kPi},
        {{"6", false, false}, {"1", false, false}, true, 1, 6},
        {{"-p", false, false}, {"p", false, false}, true, -kPi, kPi},
        // A huge end times pi is no number any more.
        {{"0", false, false}, {"1e308", false, true}, false, 0, kTwoPi},
        {{"1", false, false}, {"", false, false}, false, 0, kTwoPi},
    };
    for (const Case& c : cases) {
        // Accepted rows store their own theta range, while the refused ones expect the defaults,
        // so the grid is reset for each row.
        resetGridView();
        ThetaDialog dialog(&clientArea);
        int i = 0;
        for (const End& e : {c.start, c.end}) {
            // The first pass of the loop fills the start and the second the end, following the
            // order of the braced list.
            ThetaDialog::End& controls = i++ == 0 ? dialog.start() : dialog.end();
            controls.field.edit().setText(QString::fromUtf8(e.text));
            controls.degrees->setChecked(e.degrees);
            // Both buttons are set because a checked radio button in an exclusive group ignores
            // setChecked(false); it is cleared by checking its partner.
            controls.radians->setChecked(!e.degrees);
            controls.timesPi->setChecked(e.timesPi);
        }
        dialog.confirm();
        EXPECT_EQ(dialog.result(), c.accepted ? 1 : 0) << c.start.text << " " << c.end.text;
        EXPECT_DOUBLE_EQ(gridView.thetaStart, c.thetaStart) << c.start.text;
        EXPECT_DOUBLE_EQ(gridView.thetaStop, c.thetaStop) << c.end.text;
    }
}

TEST_F(DialogTest, ThetaRangeRefusesUnreadableEndsWithoutAWord)
{
    // One end is spoiled while the other keeps its valid text, so each end is shown to be able to
    // refuse the dialog by itself.
    for (const bool startField : {true, false}) {
        for (const char* text : kHostileTexts) {
            ThetaDialog dialog(&clientArea);
            (startField ? dialog.start() : dialog.end()).field.edit().setText(QString::fromUtf8(text));
            dialog.confirm();
            EXPECT_EQ(dialog.result(), 0) << text;
            EXPECT_EQ(gridView.thetaStart, 0.0);
            EXPECT_EQ(gridView.thetaStop, kTwoPi);
        }
    }
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(DialogTest, ThetaRangeDefaultsAndAnUnchangedOkKeepTheExactValues)
{
    // The start, about 1.047, is put above the stop, about 0.143, on purpose: an OK without edits
    // has to swap them and still keep both values exact, not as the fields round them.
    gridView.thetaStart = kPi / 3;
    gridView.thetaStop = 1.0 / 7;
    ThetaDialog opened(&clientArea);
    EXPECT_TRUE(opened.start().radians->isChecked());
    EXPECT_EQ(opened.start().field.edit().maxLength(), 8);
    opened.confirm();
    EXPECT_EQ(gridView.thetaStart, 1.0 / 7);
    EXPECT_EQ(gridView.thetaStop, kPi / 3);

    ThetaDialog dialog(&clientArea);
    // Units other than the opening ones are chosen first, so that the defaults have to clear them
    // too. If "times pi" stayed set, the end would be stored as 2 pi times pi.
    dialog.start().degrees->setChecked(true);
    dialog.end().timesPi->setChecked(true);
    dialog.fillDefaults();
    EXPECT_EQ(dialog.start().field.edit().text().toStdString(), "0");
    EXPECT_EQ(dialog.end().field.edit().text().toStdString(), fieldText(kTwoPi));
    EXPECT_EQ(gridView.thetaStop, kPi / 3) << "Defaults leave the grid alone";
    dialog.confirm();
    EXPECT_EQ(gridView.thetaStart, 0.0);
    // Exact, although the field shows 2 pi rounded: the defaults keep the full value behind the
    // text.
    EXPECT_EQ(gridView.thetaStop, kTwoPi);
}

// --- Fineness --------------------------------------------------------------

TEST_F(DialogTest, FinenessSliderAndFieldFollowEachOther)
{
    settings.fineness = 2.0;
    FinenessDialog dialog(&clientArea);
    QScrollBar& slider = dialog.slider();
    EXPECT_EQ(slider.value(), 70);  // trunc(ln 2 x 30 + 50)
    EXPECT_EQ(slider.minimum(), 1);
    EXPECT_EQ(slider.maximum(), 100);

    // One action on the slider and the position it should end at. The rows build on each other: a
    // single step is 1 and a page 10, so from 70 come 71, 81 and 91, and the next page stops at
    // the maximum of 100. The jumps to either end leave the slider where it is.
    struct Move {
        QAbstractSlider::SliderAction action;
        int position;
    };
    const Move moves[] = {
        {QAbstractSlider::SliderSingleStepAdd, 71}, {QAbstractSlider::SliderPageStepAdd, 81},
        {QAbstractSlider::SliderPageStepAdd, 91},   {QAbstractSlider::SliderPageStepAdd, 100},
        {QAbstractSlider::SliderSingleStepAdd, 100}, {QAbstractSlider::SliderToMinimum, 100},
        {QAbstractSlider::SliderPageStepSub, 90},    {QAbstractSlider::SliderToMaximum, 90},
        {QAbstractSlider::SliderSingleStepSub, 89},
    };
    for (const Move& m : moves) {
        slider.triggerAction(m.action);
        EXPECT_EQ(slider.value(), m.position);
        // The field follows by the inverse of the opening formula, exp((position - 50) / 30):
        // position 71 gives exp(0.7), about 2.01.
        EXPECT_EQ(dialog.finenessField().text().toStdString(), fieldText(std::exp((m.position - 50) / 30.0)));
    }
    // The thumb: nothing while it is dragged, the position where it is let go.
    slider.setSliderDown(true);
    // Moves the thumb while the button is held, so the field must still show the value for 89, the
    // last position of the list above.
    slider.setSliderPosition(1);
    EXPECT_EQ(dialog.finenessField().text().toStdString(), fieldText(std::exp(39 / 30.0)));
    // Letting go takes over the position of the thumb, 1, and the field changes to exp(-49 / 30),
    // about 0.195.
    slider.setSliderDown(false);
    EXPECT_EQ(slider.value(), 1);
    EXPECT_EQ(dialog.finenessField().text().toStdString(), fieldText(std::exp(-49 / 30.0)));
    // Page steps below the minimum have to stop at 1 and not wrap round or leave the range.
    for (int i = 0; i < 3; ++i) slider.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(slider.value(), 1);

    // Typing moves the slider only for a value above 0.
    struct Typed {
        const char* text;
        int position;
    };
    // e is the preset 2.718281828, just below the true e: position 79.
    const Typed typed[] = {{"1", 50}, {"0", 50}, {"-3", 50}, {"e", 79}, {"", 79}, {"1e999", 79}, {"1000", 100}};
    // The order of the rows matters, since a text that gives no value above 0 leaves the slider
    // where the row before put it: "0" and "-3" stay at 50 from "1". For "1000" the formula gives
    // about 257, which is held at 100.
    for (const Typed& t : typed) {
        dialog.finenessField().setText(QString::fromUtf8(t.text));
        EXPECT_EQ(slider.value(), t.position) << t.text;
        // The slider moves because of the typing, and that move must not write its own rounded
        // value back over the text, or "e" would turn into a number under the user's hands.
        EXPECT_EQ(dialog.finenessField().text().toStdString(), t.text) << "the slider leaves typing alone";
    }
    EXPECT_EQ(settings.fineness, 2.0) << "nothing stored before OK";
}

TEST_F(DialogTest, FinenessStoresAUsableValueAboveZero)
{
    // The value has to be above 0 and also has an upper limit, which 999999 exceeds. Expressions
    // such as 1/3 are read.
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {{"0.5", true}, {"1/3", true}, {"0", false}, {"-1", false}, {"999999", false}};
    for (const Case& c : cases) {
        resetSettings();
        FinenessDialog dialog(&clientArea);
        dialog.finenessField().setText(QString::fromUtf8(c.text));
        dialog.confirm();
        EXPECT_EQ(dialog.result(), c.accepted ? 1 : 0) << c.text;
        if (c.accepted) {
            EXPECT_GT(settings.fineness, 0.0);
        } else {
            EXPECT_EQ(settings.fineness, 1.0) << c.text;
        }
    }
    // No reset is needed here: the last case above was refused after a reset, so the fineness is
    // still 1, and each of these refusals leaves it so.
    for (const char* text : kHostileTexts) {
        FinenessDialog dialog(&clientArea);
        dialog.finenessField().setText(QString::fromUtf8(text));
        dialog.confirm();
        EXPECT_EQ(dialog.result(), 0) << text;
        EXPECT_EQ(settings.fineness, 1.0) << text;
    }
}

TEST_F(DialogTest, FinenessFromTheSliderIsStoredAsTheSliderGivesIt)
{
    FinenessDialog dialog(&clientArea);
    dialog.slider().setValue(1);
    dialog.confirm();
    // Exact equality shows that the value comes from the slider's formula and not from the shorter
    // text that the field shows for it.
    EXPECT_EQ(settings.fineness, std::exp(-49 / 30.0));
}

// --- Options Panel ---------------------------------------------------------

TEST_F(DialogTest, OptionsPanelBoundsTheFinenessAndTheCount)
{
    // The panel's limits are narrower than those of the Fineness dialog: above 0.1, so 0.1 is
    // refused and 0.1001 accepted, and up to 6 inclusive. A count that is not a number above 0 is
    // no refusal but becomes 25. A refused fineness leaves the count at 1 as well, so neither is
    // stored.
    struct Case {
        const char* fineness;
        const char* count;
        bool accepted;
        double storedFineness;
        int storedCount;
    };
    const Case cases[] = {
        {"6", "0", true, 6.0, 25},     {"0.1", "3", false, 1.0, 1},  {"0.1001", "3", true, 0.1001, 3},
        {"6.001", "3", false, 1.0, 1}, {"2", "-1", true, 2.0, 25},   {"2", "ab", true, 2.0, 25},
        {"2", "", true, 2.0, 25},      {"2", "25", true, 2.0, 25},   {"2", " 7", true, 2.0, 7},
        {"2", "\x01", true, 2.0, 25},
    };
    for (const Case& c : cases) {
        resetSettings();
        OptionsPanel panel(&clientArea, clientArea);
        panel.finenessField().setText(QString::fromUtf8(c.fineness));
        panel.countField().setText(QString::fromUtf8(c.count));
        panel.confirm();
        EXPECT_EQ(panel.result(), c.accepted ? 1 : 0) << c.fineness << " " << c.count;
        EXPECT_EQ(settings.fineness, c.storedFineness) << c.fineness;
        EXPECT_EQ(settings.autoRedrawCount, c.storedCount) << c.fineness << " " << c.count;
    }
    // The count field is left as the panel fills it, so these refusals come from the fineness
    // alone.
    for (const char* text : kHostileTexts) {
        resetSettings();
        OptionsPanel panel(&clientArea, clientArea);
        panel.finenessField().setText(QString::fromUtf8(text));
        panel.confirm();
        EXPECT_EQ(panel.result(), 0) << text;
        EXPECT_EQ(settings.fineness, 1.0) << text;
    }
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(DialogTest, OptionsPanelAppliesTheBoxesInOrderAndAsksForTheirRedraw)
{
    struct Case {
        const char* name;
        // A pointer to a member of Boxes, so that a row can name a check box before any panel
        // exists; the loop applies it to each new panel.
        QCheckBox* OptionsPanel::Boxes::*box;
        // Reads the live setting each time it is called, once before the panel opens and once
        // after OK.
        std::function<bool()> setting;
        // The update the change asks for, the same whether or not the fineness is refused. The
        // legends have 0 here because they put their request in settings.labelFlags instead.
        std::uint8_t pending;
    };
    const Case cases[] = {
        {"legends", &OptionsPanel::Boxes::legends, [] { return (settings.labelFlags & kShowLegends) != 0; }, 0},
        {"labels", &OptionsPanel::Boxes::showLabels, [] { return (settings.labelFlags & kShowLabels) != 0; }, 3},
        {"wide lines", &OptionsPanel::Boxes::wideLines, [] { return (settings.drawingFlags & kWideLines) != 0; },
         kRepaintAll},
        {"dots", &OptionsPanel::Boxes::dots, [] { return (settings.drawingFlags & kDrawDots) != 0; }, kRepaintAll},
        {"warnings", &OptionsPanel::Boxes::warnings, [] { return settings.warnings; }, 0},
        {"point tables", &OptionsPanel::Boxes::pointTables, [] { return settings.pointTables; }, 3},
        {"autoredraw", &OptionsPanel::Boxes::autoRedraw, [] { return settings.autoRedraw; }, 0},
        {"hog cpu", &OptionsPanel::Boxes::hogCpu, [] { return settings.hogCpu; }, 0},
    };
    for (const Case& c : cases) {
        for (const bool refusedFineness : {false, true}) {
            resetSettings();
            resetPendingUpdate();
            // The test flips whatever value the reset gives, so it does not depend on which boxes
            // are on by default.
            const bool before = c.setting();
            OptionsPanel panel(&clientArea, clientArea);
            QCheckBox* box = panel.boxes().*c.box;
            EXPECT_EQ(box->isChecked(), before) << c.name;
            box->setChecked(!before);
            // 0.1 is the lower limit itself, which is refused, so OK fails after the boxes have
            // been dealt with.
            if (refusedFineness) panel.finenessField().setText(QStringLiteral("0.1"));
            panel.confirm();
            EXPECT_EQ(panel.result(), refusedFineness ? 0 : 1) << c.name;
            // The boxes come before the fineness: a refused fineness finds them applied.
            EXPECT_EQ(c.setting(), !before) << c.name;
            EXPECT_EQ(pendingUpdate, c.pending) << c.name;
        }
    }
}

TEST_F(DialogTest, OptionsPanelLegendsAskTheLegendStripAndDotsReachTheQueue)
{
    // Has to succeed before going on, because the queue's head is dereferenced below and an empty
    // queue has none to look at.
    ASSERT_EQ(enterEquation("y = x^2"), 0);
    OptionsPanel panel(&clientArea, clientArea);
    panel.boxes().legends->setChecked(false);
    panel.boxes().dots->setChecked(true);
    panel.confirm();
    // Compares the whole flag set: the legends bit is gone and the request to the legend strip is
    // the only bit left.
    EXPECT_EQ(settings.labelFlags, kLegendsChanged);
    // The equation was entered before the dots were switched on, so the change has to reach
    // entries already in the queue.
    EXPECT_NE(redrawQueue.head()->flags & kDotsOnly, 0);

    // A second panel loads the settings as the first left them. Its OK changes nothing, so the
    // flags must come out the same.
    OptionsPanel unchanged(&clientArea, clientArea);
    unchanged.confirm();
    EXPECT_EQ(settings.labelFlags, kLegendsChanged) << "only a change flips the legends";
}

TEST_F(DialogTest, OptionsPanelDefaultsSetTheBoxesOnly)
{
    // These settings are chosen to differ from the defaults, so that each check below shows a real
    // change in the panel or a setting that was left alone.
    settings.autoRedraw = false;
    settings.warnings = true;
    settings.labelFlags = kShowLabels;
    settings.fineness = 3;
    OptionsPanel panel(&clientArea, clientArea);
    EXPECT_FALSE(panel.countField().isEnabled());
    // 411 is the control number of the button that fills in the defaults.
    panel.button(411).click();
    const OptionsPanel::Boxes& b = panel.boxes();
    EXPECT_TRUE(b.autoRedraw->isChecked());
    EXPECT_TRUE(b.legends->isChecked());
    for (QCheckBox* off : {b.showLabels, b.wideLines, b.dots, b.warnings, b.pointTables, b.hogCpu})
        EXPECT_FALSE(off->isChecked()) << off->text().toStdString();
    EXPECT_EQ(panel.countField().text().toStdString(), "1");
    EXPECT_TRUE(panel.countField().isEnabled());
    EXPECT_EQ(panel.finenessField().text().toStdString(), "1");
    // The panel now shows the defaults, but without an OK the settings still hold the values from
    // the top of the test.
    EXPECT_FALSE(settings.autoRedraw);
    EXPECT_EQ(settings.fineness, 3);
    // The count is used only with automatic redraw, so its field follows the box at once, without
    // waiting for OK.
    b.autoRedraw->setChecked(false);
    EXPECT_FALSE(panel.countField().isEnabled());
}

TEST_F(DialogTest, OptionsPanelShowsTheRanges)
{
    // Set before the panel is built, which is when it composes its range texts.
    gridView.thetaStart = 0;
    gridView.thetaStop = kPi;
    OptionsPanel panel(&clientArea, clientArea);
    EXPECT_EQ(panel.rangeText().text().toStdString(), rangeText());
    EXPECT_EQ(panel.thetaText().text().toStdString(), coordFormat("%x to %x", {0.0, kPi}));
}

// --- In the window ---------------------------------------------------------

class WindowDialogTest : public ShellTest {
protected:
    // Dereferences what the menu returns, so the id has to be one that the menu contains.
    QAction& menuItem(int id) { return *window().mainMenu().action(id); }
};

TEST_F(WindowDialogTest, MenuCommandsOpenTheDialogsAndTheRedrawFollowsThem)
{
    // Each row pairs a menu command with the answer to its dialog and with a check of the value
    // that the answer should have stored.
    struct Case {
        int command;
        std::function<void()> answer;  // arranges the answer before the dialog opens
        std::function<bool()> changed;
    };
    const Case cases[] = {
        {kScaleCommand, [] { whenOpen<ScaleDialog>([](ScaleDialog& d) { d.confirm(); }); },
         [] { return gridView.right == 4; }},
        {kRangeCommand,
         [] {
             whenOpen<RangeDialog>([](RangeDialog& d) {
                 d.field(kRightField).setText(QStringLiteral("9"));
                 d.confirm();
             });
         },
         [] { return gridView.right == 9; }},
        {kThetaRangeCommand,
         [] {
             whenOpen<ThetaDialog>([](ThetaDialog& d) {
                 d.end().field.edit().setText(QStringLiteral("3"));
                 d.confirm();
             });
         },
         [] { return gridView.thetaStop == 3; }},
        {kFinenessCommand,
         [] {
             whenOpen<FinenessDialog>([](FinenessDialog& d) {
                 d.finenessField().setText(QStringLiteral("3"));
                 d.confirm();
             });
         },
         [] { return settings.fineness == 3; }},
        {kSettingsCommand,
         [] {
             whenOpen<OptionsPanel>([](OptionsPanel& d) {
                 d.finenessField().setText(QStringLiteral("4"));
                 d.confirm();
             });
         },
         [] { return settings.fineness == 4; }},
    };
    for (const Case& c : cases) {
        // The scale and range rows move these edges, and the scale row expects 8 / 2 = 4 on the
        // right, so both are put back before each command.
        gridView.left = -8;
        gridView.right = 8;
        // Comes before the trigger because the dialog is modal: trigger returns only once the
        // dialog has closed, so its answer has to be waiting already.
        c.answer();
        menuItem(c.command).trigger();
        EXPECT_TRUE(c.changed()) << c.command;
        EXPECT_EQ(pendingUpdate, 0) << "the pending update ran after " << c.command;
    }
}

TEST_F(WindowDialogTest, TheOptionsPanelsCheckMarksFollowEvenACancelAfterARefusal)
{
    // The mark has to be off at the start, or its being on at the end would prove nothing.
    ASSERT_FALSE(menuItem(kWarningsCommand).isChecked());
    whenOpen<OptionsPanel>([](OptionsPanel& d) {
        d.boxes().warnings->setChecked(true);
        // 7 is above the panel's limit of 6, so OK is refused after the warnings box has been
        // applied.
        d.finenessField().setText(QStringLiteral("7"));
        d.confirm();
        EXPECT_TRUE(d.isVisible());
        // The refusal leaves the panel open, so it has to be closed here or the menu command would
        // not return.
        d.reject();
    });
    menuItem(kSettingsCommand).trigger();
    EXPECT_TRUE(settings.warnings);
    // The panel ended in a cancel, yet the menu has to be refreshed from the settings, because the
    // refused OK had already changed one.
    EXPECT_TRUE(menuItem(kWarningsCommand).isChecked());
}

TEST_F(WindowDialogTest, TheOptionsPanelOpensTheRangeDialogsAndShowsWhatTheyChanged)
{
    std::string rangeShown;
    std::string thetaShown;
    // The dialogs are nested: each inner answer is set up just before the click that opens its
    // dialog, since the click returns only when that dialog has closed.
    whenOpen<OptionsPanel>([&](OptionsPanel& panel) {
        whenOpen<RangeDialog>([&panel](RangeDialog& d) {
            EXPECT_EQ(d.parentWidget(), &panel) << "a child of the panel";
            d.field(kLeftField).setText(QStringLiteral("-1"));
            d.confirm();
        });
        panel.button(401).click();
        // Read while the panel is still open, to show that it renews its text as soon as the range
        // dialog has closed.
        rangeShown = panel.rangeText().text().toStdString();
        whenOpen<ThetaDialog>([](ThetaDialog& d) {
            d.end().field.edit().setText(QStringLiteral("1"));
            d.confirm();
        });
        panel.button(404).click();
        thetaShown = panel.thetaText().text().toStdString();
        // Cancelled, so the range stays as the range dialog set it and the text taken earlier
        // still matches at the end.
        whenOpen<ScaleDialog>([](ScaleDialog& d) { d.reject(); });
        panel.button(402).click();
        panel.reject();
    });
    menuItem(kSettingsCommand).trigger();
    // The range dialog stored this itself at its own OK; cancelling the panel afterwards does not
    // take it back.
    EXPECT_EQ(gridView.left, -1);
    EXPECT_EQ(rangeShown, rangeText());
    EXPECT_EQ(thetaShown, coordFormat("%x to %x", {0.0, 1.0}));
}

TEST_F(WindowDialogTest, ARangeTheLogPaperCannotShowOpensTheGridRangeDialog)
{
    gridView.paperFlags = kLogPaper | kPaperDrawn | kGridlinesDetail;
    // Written directly, without updating the log scale, so that the check below is what finds a
    // bottom that log paper cannot show.
    gridView.bottom = -1;
    BoxSeen warning;
    // Both answers are arranged before the check starts: first the warning box is answered with
    // OK, then the range dialog that follows from it.
    answerNextBox(warning, QMessageBox::Ok);
    bool opened = false;
    whenOpen<RangeDialog>([&opened](RangeDialog& d) {
        opened = true;
        // Only the bottom needs to change, because on this paper the horizontal axis is not
        // logarithmic and a negative left edge is allowed.
        d.field(kBottomField).setText(QStringLiteral("0.5"));
        d.confirm();
    });
    checkLogRange();
    EXPECT_TRUE(warning.shown);
    EXPECT_TRUE(opened);
    EXPECT_EQ(gridView.bottom, 0.5);
    EXPECT_EQ(gridView.paperFlags, kLogPaper | kPaperDrawn | kGridlinesDetail) << "the paper stays logarithmic";
}

}  // namespace
}  // namespace curvessa
