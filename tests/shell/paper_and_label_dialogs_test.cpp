// The label, annotation, paper, log-paper, colour and About dialogs, opened
// from their menu commands and driven as the user drives them.

#include "shell_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/pending_update.h"
#include "shell/about_dialog.h"
#include "shell/annotate_dialog.h"
#include "shell/graph_colours_dialog.h"
#include "shell/graph_labels_dialog.h"
#include "shell/graph_paper_dialog.h"
#include "shell/log_paper_dialog.h"
#include "shell/main_menu.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// Texts a user may type or paste into any field: nothing, control and high
// bytes, a number too large for a double, unbalanced parentheses, blanks,
// and more than any field holds.
const std::vector<QString> kHostileTexts = {
    QString(),
    QString::fromLatin1("\x01\x02\x7f\xff", 4),
    QStringLiteral("1e999"),
    QStringLiteral("((2"),
    QStringLiteral("2)"),
    QStringLiteral("   "),
    QString(90, QChar('W')),
    QStringLiteral("line\nbreak\r"),
    QString::fromLatin1("nul\0after", 9),
    QStringLiteral("\u00e9\u4e2d\U0001F600"),
};

// Opens each dialog through its command and works it from a callback handed to whenOpen(). The
// callback has to be registered before the command is dispatched, because the dispatch returns
// only when the dialog has closed; results are therefore checked after it. Dialogs write to
// globals such as graphLabels, gridView, settings and colourTable, and note the redraw they need
// in pendingUpdate, so the fixture resets these between tests.
class PaperAndLabelDialogsTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base comes first, so that whatever its set-up leaves in the labels or in
        // pendingUpdate is cleared before the test body runs.
        ShellTest::SetUp();
        clearLabelTexts();
        resetPendingUpdate();
    }
    void TearDown() override
    {
        // These globals outlive the test; without the resets, a changed paper, scheme or label
        // would carry over into the next one.
        clearLabelTexts();
        resetGridView();
        resetSettings();
        resetColourTable();
        ShellTest::TearDown();
    }

    // Matches the caption exactly. If there is no such button, the failure is recorded and a
    // button outside the dialog is returned, so the caller's click() is harmless and the test goes
    // on.
    static QPushButton& button(QDialog& dialog, const QString& text)
    {
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text() == text) return *b;
        ADD_FAILURE() << "no button " << text.toStdString();
        static QPushButton none;
        return none;
    }
    // A range logarithmic paper can show on both axes.
    static void setRangeForLog()
    {
        // Both axes run from 1 to 100, because a logarithm needs positive limits. updateLogScale()
        // comes last, since it has to see the new limits.
        gridView.left = 1;
        gridView.right = 100;
        gridView.bottom = 1;
        gridView.top = 100;
        updateLogScale();
    }
    // Keeps the order of the annotations, so a test can compare contents and order in one step.
    static std::vector<std::string> annotationTexts()
    {
        std::vector<std::string> texts;
        for (const Annotation& a : graphLabels.annotations) texts.push_back(a.text);
        return texts;
    }
    // Entry i has the text "a" plus i and sits at (i, i), so entry 1 is "a1" at (1, 1).
    static void fillAnnotations(int count)
    {
        for (int i = 0; i < count; ++i) addAnnotation(i, i, "a" + std::to_string(i));
    }
};

// --- Graph Labels ---------------------------------------------------------------

TEST_F(PaperAndLabelDialogsTest, GraphLabelsKeepWhatIsTypedWithinTheLimits)
{
    for (const QString& typed : kHostileTexts) {
        clearLabelTexts();
        // What each field really holds after setText(), which may be less than was typed because a
        // line edit cuts text to its maximum length. The stored labels are compared with this and
        // not with the original.
        std::string shown[3];
        whenOpen<GraphLabelsDialog>([&](GraphLabelsDialog& d) {
            QLineEdit* fields[] = {&d.titleField(), &d.leftField(), &d.rightField()};
            for (int i = 0; i < 3; ++i) {
                fields[i]->setText(typed);
                shown[i] = fields[i]->text().toStdString();
            }
            button(d, "OK").click();
        });
        window().dispatchCommand(kTitleCommand);
        // The length 3 is needed to make the NUL part of the set; without it the string would end
        // before the NUL.
        const std::size_t firstLine = shown[0].find_first_of(std::string("\n\r\0", 3));
        // The title ends at the first line break or NUL and after 75 bytes at the latest. Of 90
        // W's the field keeps 76 and the title 75. If there is no break, find_first_of() gives
        // npos and the minimum is 75.
        EXPECT_EQ(graphLabels.title, shown[0].substr(0, std::min<std::size_t>(firstLine, 75))) << shown[0];
        EXPECT_LE(graphLabels.leftLabel.size(), 38u);
        EXPECT_EQ(graphLabels.leftLabel, graphLabels.rightLabel);
        // Side labels lose their trailing blanks; a cut never splits a character.
        if (!graphLabels.leftLabel.empty()) {
            EXPECT_NE(graphLabels.leftLabel.back(), ' ');
        }
        // A label cut in the middle of a UTF-8 sequence would come back from QString with a
        // replacement character and so differ from itself.
        EXPECT_EQ(QString::fromStdString(graphLabels.leftLabel).toStdString(), graphLabels.leftLabel);
        for (const std::string* label : {&graphLabels.title, &graphLabels.leftLabel, &graphLabels.rightLabel})
            EXPECT_EQ(label->find_first_of(std::string("\n\r\0", 3)), std::string::npos) << "a list line each";
        EXPECT_EQ(pendingUpdate, 0);
    }
    // Relies on the accented text being the last entry of kHostileTexts: its 2 + 3 + 4 = 9 bytes
    // fit, so it is kept whole. An entry added after it would break this check.
    EXPECT_EQ(graphLabels.title, "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

TEST_F(PaperAndLabelDialogsTest, GraphLabelsCancelAndClearAll)
{
    graphLabels.title = "Old title";
    graphLabels.leftLabel = "left";
    whenOpen<GraphLabelsDialog>([](GraphLabelsDialog& d) {
        EXPECT_EQ(d.titleField().text(), QStringLiteral("Old title"));
        EXPECT_EQ(d.titleField().maxLength(), 76);
        EXPECT_EQ(d.leftField().maxLength(), 40);
        d.titleField().setText(QStringLiteral("New"));
        d.reject();
    });
    window().dispatchCommand(kTitleCommand);
    EXPECT_EQ(graphLabels.title, "Old title") << "Cancel changes nothing";

    whenOpen<GraphLabelsDialog>([](GraphLabelsDialog& d) {
        d.clearAllButton().click();
        EXPECT_TRUE(d.titleField().text().isEmpty());
        EXPECT_TRUE(d.leftField().text().isEmpty());
        // The title should have the focus after Clear All. Where the application has no focus
        // widget at all, as when its window isn't active, the check passes too.
        EXPECT_TRUE(d.titleField().hasFocus() || !QApplication::focusWidget());
        d.accept();
    });
    window().dispatchCommand(kTitleCommand);
    EXPECT_EQ(graphLabels.title, "");
    EXPECT_EQ(graphLabels.leftLabel, "");
}

TEST_F(PaperAndLabelDialogsTest, ConfirmedLabelsAreDrawnAtOnceWhenLabelsAreShown)
{
    ASSERT_FALSE(settings.labelFlags & kShowLabels);
    window().mainMenu().action(kShowLabelsCommand)->trigger();  // the margins are laid out
    ASSERT_TRUE(settings.labelFlags & kShowLabels);
    // Taken after the labels are switched on. Otherwise the new margins alone would make the
    // pictures differ, and the test would pass without a title being drawn.
    const QImage before = window().graphWindow().picture().copy();
    whenOpen<GraphLabelsDialog>([](GraphLabelsDialog& d) {
        d.titleField().setText(QStringLiteral("WWWWWWWW"));
        d.accept();
    });
    window().dispatchCommand(kTitleCommand);
    EXPECT_NE(window().graphWindow().picture(), before);
}

// --- Annotate -------------------------------------------------------------------

TEST_F(PaperAndLabelDialogsTest, AnnotatePlaceAndItsRefusals)
{
    // One press of Place: the state before it, what is picked and typed, and what must hold
    // afterwards.
    struct Case {
        const char* what;
        int entries;
        int select;  // row picked in the list, or -1
        QString typed;
        bool staysOpen;
        const char* message;  // "" for none
        MouseMode modeAfter;
        int entriesAfter;
    };
    // A new phrase joins the list as soon as Place is pressed, before it has a position, so 2
    // entries become 3. A picked entry is placed again and the count stays. That is why a full
    // list of 10 refuses a new phrase but accepts a picked one.
    const Case cases[] = {
        {"empty edit, no selection", 2, -1, "", false, "", MouseMode::None, 2},
        {"a new phrase", 2, -1, "Peak", false, "", MouseMode::Annotation, 3},
        {"a picked entry", 2, 1, "", false, "", MouseMode::Annotation, 2},
        {"ten entries and a new phrase", 10, -1, "eleventh", true,
         "Sorry, only 10 annotations are supported at a time.", MouseMode::None, 10},
        {"ten entries, a picked one", 10, 9, "", false, "", MouseMode::Annotation, 10},
    };
    for (const Case& c : cases) {
        clearLabelTexts();
        fillAnnotations(c.entries);
        BoxSeen seen;
        bool openAfterPlace = false;
        whenOpen<AnnotateDialog>([&](AnnotateDialog& d) {
            if (c.select >= 0) d.list().setCurrentRow(c.select);
            // Picking a row fills the phrase field, so an empty typed text must not be set after a
            // pick: it would wipe out the phrase that was just fetched.
            if (c.select < 0 || !c.typed.isEmpty()) d.phraseField().setText(c.typed);
            // Has to be arranged before the click, because the message box is modal and would hold
            // up the click until it is answered.
            if (*c.message) answerNextBox(seen, QMessageBox::Ok);
            d.placeButton().click();
            openAfterPlace = d.isVisible();
            // A refused phrase leaves the dialog open, and the command wouldn't return until it is
            // closed.
            if (openAfterPlace) d.closeButton().click();
        });
        window().dispatchCommand(kAnnotateCommand);
        EXPECT_EQ(openAfterPlace, c.staysOpen) << c.what;
        EXPECT_EQ(seen.text, c.message) << c.what;
        EXPECT_EQ(window().mouseMode(), c.modeAfter) << c.what;
        EXPECT_EQ(static_cast<int>(graphLabels.annotations.size()), c.entriesAfter) << c.what;
        EXPECT_EQ(pendingUpdate, 0) << c.what;
        // Sent after the checks, so that a placement still under way doesn't reach into the next
        // case.
        QTest::keyClick(&window().graphWindow(), Qt::Key_Escape);  // ends any placement
    }
}

TEST_F(PaperAndLabelDialogsTest, APlacedPhraseGoesWhereTheUserClicks)
{
    GraphWindow& area = window().graphWindow();
    whenOpen<AnnotateDialog>([](AnnotateDialog& d) {
        // The two trailing blanks are there to be dropped: the stored annotation is "Peak".
        QTest::keyClicks(&d.phraseField(), QStringLiteral("Peak  "));
        QTest::keyClick(&d.phraseField(), Qt::Key_Return);  // Place is the default button
    });
    window().dispatchCommand(kAnnotateCommand);
    ASSERT_EQ(window().mouseMode(), MouseMode::Annotation);
    const QPoint at(gridView.areaLeft + 40, gridView.areaTop + 30);
    QTest::mouseMove(&area, at);
    QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(window().mouseMode(), MouseMode::None);
    ASSERT_EQ(annotationTexts(), std::vector<std::string>{"Peak"});
    // The annotation is anchored at the clicked pixel in world coordinates. Nothing changes the
    // range in between, so converting the pixel here gives the same values.
    EXPECT_DOUBLE_EQ(graphLabels.annotations[0].x, pixelToWorldX(at.x()));
    EXPECT_DOUBLE_EQ(graphLabels.annotations[0].y, pixelToWorldY(at.y()));

    // A double click on it opens the dialog with it picked.
    QString picked;
    // Neither a row nor the -1 of an empty selection, so a dialog that never opened can't pass for
    // one with nothing picked.
    int row = -2;
    whenOpen<AnnotateDialog>([&](AnnotateDialog& d) {
        picked = d.phraseField().text();
        row = d.list().currentRow();
        d.closeButton().click();
    });
    // Two pixels right of and below the anchor, so the hit test must accept a point on the text
    // and not just the anchor itself.
    QTest::mouseDClick(&area, Qt::LeftButton, Qt::NoModifier, at + QPoint(2, 2));
    EXPECT_EQ(picked, QStringLiteral("Peak"));
    EXPECT_EQ(row, 0);
}

TEST_F(PaperAndLabelDialogsTest, AnnotateChangeAndDeleteStayWhenTheDialogIsClosed)
{
    fillAnnotations(3);
    BoxSeen seen;
    whenOpen<AnnotateDialog>([&](AnnotateDialog& d) {
        d.phraseField().setText(QStringLiteral("changed"));
        // Nothing is selected yet, so Change has to answer with a message box; the reply is
        // arranged before the click.
        answerNextBox(seen, QMessageBox::Ok);
        d.changeButton().click();
        EXPECT_TRUE(d.isVisible());
        d.list().setCurrentRow(1);
        EXPECT_EQ(d.phraseField().text(), QStringLiteral("a1"));
        // The phrase is fully selected after a pick, so that typing replaces it.
        EXPECT_EQ(d.phraseField().selectedText(), QStringLiteral("a1"));
        d.phraseField().setText(QStringLiteral("b1"));
        d.changeButton().click();
        EXPECT_EQ(d.list().item(1)->text(), QStringLiteral("b1"));
        EXPECT_EQ(d.list().currentRow(), 1);
        d.list().setCurrentRow(0);
        d.deleteButton().click();
        EXPECT_EQ(d.list().count(), 2);
        // Deleting moves the selection to no other row, so pressing Delete again can't remove a
        // second entry by accident.
        EXPECT_EQ(d.list().currentRow(), -1);
        d.deleteButton().click();  // nothing selected: nothing happens
        d.close();                 // the window's close is Close
    });
    window().dispatchCommand(kAnnotateCommand);
    EXPECT_EQ(seen.text, "Please select an annotation to change, edit the text, and then click Change");
    // From a0, a1, a2 the change makes a0, b1, a2, and deleting row 0 leaves b1, a2. Closing the
    // dialog doesn't take these edits back.
    EXPECT_EQ(annotationTexts(), (std::vector<std::string>{"b1", "a2"}));
    EXPECT_EQ(window().mouseMode(), MouseMode::None);
    // dispatchCommand() leaves the redraw pending, so it can be checked here; a command triggered
    // through the menu carries it out and ends with 0.
    EXPECT_EQ(pendingUpdate, kRangeChanged) << "what changed is redrawn";
}

TEST_F(PaperAndLabelDialogsTest, APhraseFieldTakesAnyText)
{
    for (const QString& typed : kHostileTexts) {
        clearLabelTexts();
        std::string shown;
        whenOpen<AnnotateDialog>([&](AnnotateDialog& d) {
            d.phraseField().setText(typed);
            shown = d.phraseField().text().toStdString();
            d.placeButton().click();
        });
        window().dispatchCommand(kAnnotateCommand);
        // Ends the placement but keeps the new entry, which the checks below count.
        QTest::keyClick(&window().graphWindow(), Qt::Key_Escape);
        // Empty text counts as blank too, since find_first_not_of() then gives npos.
        const bool blank = shown.find_first_not_of(' ') == std::string::npos;
        ASSERT_EQ(graphLabels.annotations.size(), blank ? 0u : 1u) << shown;
        if (blank) continue;
        const std::string& kept = graphLabels.annotations[0].text;
        EXPECT_LE(kept.size(), 39u);
        // The stored phrase must be the beginning of what the field showed: it may be shorter, at
        // most 39 bytes, but not altered.
        EXPECT_EQ(shown.compare(0, kept.size(), kept), 0) << shown;
        EXPECT_EQ(QString::fromStdString(kept).toStdString(), kept) << "no character split";
    }
}

// --- Graph Paper and Log Paper Options -----------------------------------------

TEST_F(PaperAndLabelDialogsTest, GraphPaperOpensOnThePaperAndGivesTheChoice)
{
    struct Case {
        std::uint8_t flags;
        PaperType type;
        PaperDetail detail;
        PaperType chosenType;
        PaperDetail chosenDetail;
        std::uint8_t flagsAfter;
        std::uint8_t pending;
    };
    // No detail bit beside kPaperDrawn means axes only, and without kPaperDrawn there is no paper
    // at all. The third row confirms the paper as it is and asks for no redraw. The last one
    // leaves logarithmic paper, which counts as a change of range and not just a repaint.
    const Case cases[] = {
        {kDefaultPaperFlags, PaperType::Rectangular, PaperDetail::Gridlines, PaperType::Polar, PaperDetail::Dots,
         kPolarPaper | kPaperDrawn | kDotsDetail, kRepaintAll},
        {kTrigPaper | kPaperDrawn, PaperType::Trig, PaperDetail::AxesOnly, PaperType::Trig, PaperDetail::NoPaper,
         kTrigPaper, kRepaintAll},
        {kPolarPaper, PaperType::Polar, PaperDetail::NoPaper, PaperType::Polar, PaperDetail::NoPaper, kPolarPaper, 0},
        {kLogPaper | kPaperDrawn | kGridlinesDetail, PaperType::Logarithmic, PaperDetail::Gridlines,
         PaperType::Rectangular, PaperDetail::Gridlines, kDefaultPaperFlags, kRangeChanged},
    };
    for (const Case& c : cases) {
        gridView.paperFlags = c.flags;
        // The row with logarithmic paper needs positive limits, and giving the same range to all
        // the rows keeps them comparable.
        setRangeForLog();
        resetPendingUpdate();
        PaperChoice opened;
        whenOpen<GraphPaperDialog>([&](GraphPaperDialog& d) {
            // Read before any radio is clicked, so it holds what the dialog took from the flags.
            opened = d.choice();
            EXPECT_TRUE(d.typeRadio(c.type).isChecked());
            d.typeRadio(c.chosenType).click();
            d.detailRadio(c.chosenDetail).click();
            button(d, "OK").click();
        });
        window().dispatchCommand(kGraphPaperCommand);
        EXPECT_EQ(opened, (PaperChoice{c.type, c.detail})) << int(c.flags);
        EXPECT_EQ(gridView.paperFlags, c.flagsAfter) << int(c.flags);
        EXPECT_EQ(pendingUpdate, c.pending) << int(c.flags);
    }
}

TEST_F(PaperAndLabelDialogsTest, LogOptionsApplyAtOnceEvenWhenGraphPaperIsCancelled)
{
    gridView.paperFlags = kDefaultPaperFlags;
    bool logarithmicChecked = false;
    whenOpen<GraphPaperDialog>([&](GraphPaperDialog& paper) {
        // Registered inside the outer callback, before Options is pressed: the inner dialog opens
        // and closes while the outer one is still up.
        whenOpen<LogPaperDialog>([&](LogPaperDialog& log) {
            // Pressing the options button has already chosen Logarithmic in the dialog behind.
            // Cancel drops that choice, but not the options confirmed in the inner dialog.
            logarithmicChecked = paper.typeRadio(PaperType::Logarithmic).isChecked();
            EXPECT_TRUE(log.baseRadio(LogBaseChoice::Ten).isChecked());
            EXPECT_TRUE(log.semilogRadio().isChecked());
            QTest::keyClicks(&log.otherBaseField(), QStringLiteral("2"));
            EXPECT_TRUE(log.baseRadio(LogBaseChoice::Other).isChecked()) << "typing chooses Other";
            log.logLogRadio().click();
            button(log, "OK").click();
        });
        paper.logOptionsButton().click();
        button(paper, "Cancel").click();
    });
    window().dispatchCommand(kGraphPaperCommand);
    EXPECT_TRUE(logarithmicChecked);
    EXPECT_EQ(gridView.logBase, 2.0);
    EXPECT_DOUBLE_EQ(gridView.lnLogBase, std::log(2.0));
    EXPECT_TRUE(gridView.logLogChosen);
    EXPECT_EQ(gridView.paperFlags, kDefaultPaperFlags) << "the paper itself is not changed";
    // Confirmed options ask for a repaint even though the paper in use is still rectangular.
    EXPECT_EQ(pendingUpdate, kRepaintAll);

    // Logarithmic paper chosen later is log-log, in the new base.
    setRangeForLog();
    resetPendingUpdate();
    // Base and form aren't set again here; the choice of paper has to pick them up from gridView.
    whenOpen<GraphPaperDialog>([&](GraphPaperDialog& paper) {
        paper.typeRadio(PaperType::Logarithmic).click();
        paper.accept();
    });
    window().dispatchCommand(kGraphPaperCommand);
    EXPECT_EQ(gridView.paperFlags, kLogPaper | kLogLogPaper | kPaperDrawn | kGridlinesDetail);
    EXPECT_EQ(pendingUpdate, kRangeChanged);
}

TEST_F(PaperAndLabelDialogsTest, LogOptionsReopenAsTheyWereLeft)
{
    struct Case {
        LogBaseChoice radio;
        QString typed;  // into "Other base", when that is the radio
        LogBaseChoice reopened;
        QString field;
    };
    // Typing "e" or "10" reopens on the base's own radio with an empty field. The digits of
    // 2.718281828 reopen as Other, and the field shows them rounded to 2.72.
    const Case cases[] = {
        {LogBaseChoice::Other, QStringLiteral("e"), LogBaseChoice::Natural, QString()},
        {LogBaseChoice::Other, QStringLiteral("10"), LogBaseChoice::Ten, QString()},
        {LogBaseChoice::Other, QStringLiteral("2.718281828"), LogBaseChoice::Other, QStringLiteral("2.72")},
        {LogBaseChoice::Other, QStringLiteral("3"), LogBaseChoice::Other, QStringLiteral("3")},
        {LogBaseChoice::Natural, QString(), LogBaseChoice::Natural, QString()},
    };
    for (const Case& c : cases) {
        // Each row starts from a base that none of them chooses, so a dialog that stored nothing
        // would reopen as Other with a 7.
        gridView.logBase = 7.0;
        QString typedShown;
        whenOpen<GraphPaperDialog>([&](GraphPaperDialog& paper) {
            whenOpen<LogPaperDialog>([&](LogPaperDialog& log) {
                log.baseRadio(c.radio).click();
                if (c.radio == LogBaseChoice::Other) log.otherBaseField().setText(c.typed);
                // Read back because the field may hold fewer characters than were set; the failure
                // messages then show what was really evaluated.
                typedShown = log.otherBaseField().text();
                log.accept();
            });
            paper.logOptionsButton().click();
            paper.reject();
        });
        window().dispatchCommand(kGraphPaperCommand);

        // The second visit only looks: it notes the checked radio and the field, then rejects both
        // dialogs so that nothing is stored.
        LogBaseChoice reopened = LogBaseChoice::Ten;
        QString field;
        whenOpen<GraphPaperDialog>([&](GraphPaperDialog& paper) {
            whenOpen<LogPaperDialog>([&](LogPaperDialog& log) {
                for (LogBaseChoice b : {LogBaseChoice::Ten, LogBaseChoice::Natural, LogBaseChoice::Other})
                    if (log.baseRadio(b).isChecked()) reopened = b;
                field = log.otherBaseField().text();
                log.reject();
            });
            paper.logOptionsButton().click();
            paper.reject();
        });
        window().dispatchCommand(kGraphPaperCommand);
        EXPECT_EQ(reopened, c.reopened) << typedShown.toStdString();
        EXPECT_EQ(field, c.field) << typedShown.toStdString();
    }
    // Left by the last row, which chooses Natural, so this is the exact value stored for that
    // radio.
    EXPECT_EQ(gridView.logBase, 2.718281828);
}

TEST_F(PaperAndLabelDialogsTest, ARefusedBaseKeepsTheDialogOpenAndChangesNothing)
{
    std::vector<QString> texts = kHostileTexts;
    // Numbers that can't serve as a base join the unreadable texts. 1 is refused because its
    // logarithm is 0 and scaling divides by that; 0.5 shows that bases between 0 and 1 are refused
    // as well.
    for (const char* more : {"0", "-2", "1", "0.5", "x", "1/0"}) texts.push_back(QString::fromLatin1(more));
    for (const QString& typed : texts) {
        // Known values that the dialog would replace if it stored anything, so a half-applied
        // refusal shows up.
        gridView.logBase = 3.0;
        gridView.logLogChosen = false;
        resetPendingUpdate();
        bool openAfterOk = false;
        whenOpen<GraphPaperDialog>([&](GraphPaperDialog& paper) {
            whenOpen<LogPaperDialog>([&](LogPaperDialog& log) {
                log.otherBaseField().setText(typed);
                log.baseRadio(LogBaseChoice::Other).click();
                // The other option is changed too, because a refused base must hold back the whole
                // dialog and not just the base.
                log.logLogRadio().click();
                button(log, "OK").click();
                openAfterOk = log.isVisible();
                // Closes the dialog whether or not OK did, so the paper dialog behind it can be
                // left.
                log.reject();
            });
            paper.logOptionsButton().click();
            paper.reject();
        });
        window().dispatchCommand(kGraphPaperCommand);
        EXPECT_TRUE(openAfterOk) << typed.toStdString();
        EXPECT_EQ(gridView.logBase, 3.0) << typed.toStdString();
        EXPECT_FALSE(gridView.logLogChosen) << typed.toStdString();
        EXPECT_EQ(pendingUpdate, 0) << typed.toStdString();
        EXPECT_EQ(gridView.paperFlags, kDefaultPaperFlags) << typed.toStdString();
    }
}

// --- Graph Colors -----------------------------------------------------------------

TEST_F(PaperAndLabelDialogsTest, GraphColorsChangeTheSchemeOnlyWhenConfirmed)
{
    struct Case {
        std::uint8_t flags;
        int opened;
        int chosen;
        bool confirmed;
        std::uint8_t flagsAfter;
        std::uint8_t pending;
    };
    // The choices 0, 1, 2 and 3 stand for the bits 0x00, 0x08, 0x10 and 0x04, and other bits must
    // survive: 0x0A with choice 3 loses 0x08, gains 0x04 and keeps 0x02, which gives 0x06.
    // Confirming the scheme already in use asks for no repaint.
    const Case cases[] = {
        {0x00, 0, 1, true, 0x08, kRepaintAll},
        {0x08, 1, 2, false, 0x08, 0},
        {0x0A, 1, 3, true, 0x06, kRepaintAll},
        {0x10, 2, 2, true, 0x10, 0},
        {0x04, 3, 0, true, 0x00, kRepaintAll},
    };
    for (const Case& c : cases) {
        settings.drawingFlags = c.flags;
        resetPendingUpdate();
        // Stays -1 if no radio is checked, which matches none of the expected choices.
        int opened = -1;
        whenOpen<GraphColoursDialog>([&](GraphColoursDialog& d) {
            for (int i = 0; i < kSchemeChoiceCount; ++i)
                if (d.schemeRadio(i).isChecked()) opened = i;
            d.schemeRadio(c.chosen).click();
            button(d, c.confirmed ? "OK" : "Cancel").click();
        });
        window().dispatchCommand(kColoursCommand);
        EXPECT_EQ(opened, c.opened) << int(c.flags);
        EXPECT_EQ(settings.drawingFlags, c.flagsAfter) << int(c.flags);
        EXPECT_EQ(pendingUpdate, c.pending) << int(c.flags);
    }
    // The white scheme's colours are loaded.
    settings.drawingFlags = 0;
    whenOpen<GraphColoursDialog>([](GraphColoursDialog& d) {
        d.schemeRadio(1).click();
        d.accept();
    });
    window().dispatchCommand(kColoursCommand);
    // Copied by value before the reload below overwrites the global table. The two are then
    // compared to show that confirming the dialog loaded other colours than scheme 0 has.
    const ColourTable white = colourTable;
    settings.drawingFlags = 0;
    reloadColourTable();
    EXPECT_NE(white.entry, colourTable.entry);
}

// Through the menu, the window is drawn again once the dialog has closed.
TEST_F(PaperAndLabelDialogsTest, ThePictureFollowsTheChoiceAfterTheDialogCloses)
{
    // A few pixels in from the corner, to read the background. The last check needs it to be clear
    // of the gridlines, as the colour there must stay the same when they go.
    const QPoint inside(gridView.areaLeft + 3, gridView.areaTop + 3);
    // Fetches the picture anew at each call, so it sees what has been redrawn since.
    const auto pixel = [&] { return window().graphWindow().picture().pixel(inside); };
    const QRgb gray = pixel();

    whenOpen<GraphColoursDialog>([](GraphColoursDialog& d) {
        d.schemeRadio(2).click();
        d.accept();
    });
    // Triggered through the menu and not dispatched directly, because this path also carries out
    // the pending redraw; pendingUpdate is therefore 0 afterwards.
    window().mainMenu().action(kColoursCommand)->trigger();
    EXPECT_EQ(pendingUpdate, 0);
    const QRgb black = pixel();
    EXPECT_NE(black, gray);

    const QImage withPaper = window().graphWindow().picture().copy();
    whenOpen<GraphPaperDialog>([](GraphPaperDialog& d) {
        d.detailRadio(PaperDetail::NoPaper).click();
        d.accept();
    });
    window().mainMenu().action(kGraphPaperCommand)->trigger();
    EXPECT_EQ(pendingUpdate, 0);
    // With no paper chosen, the drawn bit and the detail bits are gone and just the type is left.
    EXPECT_EQ(gridView.paperFlags, kRectangularPaper);
    EXPECT_NE(window().graphWindow().picture(), withPaper) << "the gridlines are gone";
    EXPECT_EQ(pixel(), black);
}

// --- About ------------------------------------------------------------------------

TEST_F(PaperAndLabelDialogsTest, AboutShowsTheIconNameAndVersion)
{
    QStringList texts;
    bool icon = false;
    whenOpen<AboutDialog>([&](AboutDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("About Curvessa"));
        for (QLabel* label : d.findChildren<QLabel*>()) {
            texts << label->text();
            // The icon is recognised by its pixmap, since a label that shows text has a null one.
            if (!label->pixmap().isNull()) icon = true;
        }
        button(d, "OK").click();
    });
    window().dispatchCommand(kAboutCommand);
    EXPECT_TRUE(icon);
    EXPECT_TRUE(texts.contains(QStringLiteral("Curvessa")));
    EXPECT_TRUE(texts.contains(versionLine()));
    EXPECT_TRUE(versionLine().startsWith(QStringLiteral("Version ")));
    // OK must really have closed the dialog: a modal window left open would block the tests that
    // follow.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace curvessa
