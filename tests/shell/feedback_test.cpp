// What the window shows and says as the user works: the full edit field,
// the range rectangle on every paper, the status line's contrast, the axis
// numbers at the area's edges and the picture that follows a middle drag.

#include "shell_fixture.h"

#include <QLineEdit>

#include <string>

#include "grid/colour_contrast.h"
#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "shell/selection_rect.h"
#include "shell/status_line.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

class FeedbackTest : public ShellTest {
protected:
    GraphWindow& area() { return window().graphWindow(); }
    QPoint areaPoint(double fx, double fy)
    {
        return {gridView.areaLeft + int(fx * (gridView.areaRight - gridView.areaLeft)),
                gridView.areaTop + int(fy * (gridView.areaBottom - gridView.areaTop))};
    }
    static Rgb rgbOf(QRgb p) { return {std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))}; }
};

// On each scheme's paper the outline has a dash that reads against it, and
// taking it away (a new drag) puts back every pixel it covered.
TEST_F(FeedbackTest, TheRangeRectangleShowsOnEveryPaperAndLeavesNoTrace)
{
    settings.autoSquare = false;
    for (const std::uint8_t scheme : {std::uint8_t(0), kWhiteScheme, kBlackScheme, kMonochrome}) {
        setColourScheme(scheme);
        reloadColourTable();
        QTest::mouseClick(&bar().button(kDefaultGridButton), Qt::LeftButton);
        QCoreApplication::processEvents();
        const QImage before = area().picture().copy();
        const Rgb paper = paperColours().background;
        const QPoint from = areaPoint(0.3, 0.3);
        const QPoint to = areaPoint(0.6, 0.7);
        QTest::mousePress(&area(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&area(), to);
        QTest::mouseRelease(&area(), Qt::LeftButton, Qt::NoModifier, to);
        double best = 1.0;
        const int row = from.y();
        for (int x = from.x(); x < to.x(); ++x)
            best = std::max(best, contrastRatio(rgbOf(area().picture().pixel(x, row)), paper));
        EXPECT_GE(best, kReadableContrast) << int(scheme);

        QTest::mousePress(&area(), Qt::LeftButton, Qt::NoModifier, from);  // takes the old one away
        EXPECT_EQ(area().picture(), before) << int(scheme);
        QTest::mouseRelease(&area(), Qt::LeftButton, Qt::NoModifier, from);
    }
    setColourScheme(0);
    reloadColourTable();
}

// Every colour of every scheme is drawn readably on the status line (4.5 at
// least), and one that had to be darkened stands beside a swatch of itself.
TEST_F(FeedbackTest, TheStatusLineTextReadsInEveryColourWithASwatchOfTheGraphs)
{
    StatusLine& line = window().statusLine();
    for (const std::uint8_t scheme : {std::uint8_t(0), kWhiteScheme, kBlackScheme, kMonochrome}) {
        setColourScheme(scheme);
        reloadColourTable();
        for (int index = 0; index < kColourCount; ++index) {
            line.showText("Graphing: y = x", index);
            const Rgb own = tableColour(index);
            EXPECT_GE(contrastRatio(line.textColour(), kWindowBackground), kReadableContrast)
                << int(scheme) << " " << index;
            if (line.textColour() == own) {
                EXPECT_FALSE(line.swatch()) << index;
            } else {
                ASSERT_TRUE(line.swatch()) << index;
                EXPECT_EQ(*line.swatch(), own);
            }
        }
    }
    // The swatch is on the screen, left of the text.
    setColourScheme(0);
    reloadColourTable();
    int lime = -1;
    for (int index = 0; index < kColourCount; ++index)
        if (contrastRatio(tableColour(index), kWindowBackground) < 2) lime = index;
    ASSERT_GE(lime, 0);
    line.showText("Graphing: y = x", lime);
    const QImage shown = line.grab().toImage();
    const int side = line.fontMetrics().height() * 3 / 4;
    const qreal scale = shown.devicePixelRatio();
    const QPoint centre(int((2 + side / 2) * scale), shown.height() / 2);
    EXPECT_EQ(rgbOf(shown.pixel(centre)), tableColour(lime));
    line.showText("Deleted: y = x", kHintColour);
    EXPECT_FALSE(line.swatch());  // black reads as it is
}

// While the middle button is down the area's picture moves with the pointer;
// the release pans the range and ends the shift.
TEST_F(FeedbackTest, ThePictureFollowsAMiddleDrag)
{
    typeAndGraph("y = x");
    const QPoint from = areaPoint(0.5, 0.5);
    const QPoint shift(40, -25);
    const GridView before = gridView;
    QTest::mousePress(&area(), Qt::MiddleButton, Qt::NoModifier, from);
    QTest::mouseMove(&area(), from + shift);
    EXPECT_EQ(area().shift(), shift);
    const QImage shown = area().grab().toImage();
    const QPoint probe = areaPoint(0.4, 0.55);
    EXPECT_EQ(shown.pixel(probe + shift), area().picture().pixel(probe));
    EXPECT_EQ(gridView.left, before.left);  // the range moves only at the release

    QTest::mouseRelease(&area(), Qt::MiddleButton, Qt::NoModifier, from + shift);
    EXPECT_TRUE(area().shift().isNull());
    EXPECT_LT(gridView.left, before.left);
    EXPECT_LT(gridView.top, before.top);
}

TEST_F(FeedbackTest, TheFullEditFieldSaysSoInsteadOfCuttingSilently)
{
    editField().setFocus();
    const std::string full = "y = " + std::string(kEquationTextLimit - 4, '1');
    QTest::keyClicks(&editField(), QString::fromStdString(full));
    EXPECT_EQ(status(), kEquationFieldFull);  // reaching the limit already says so
    window().statusLine().showText("", kHintColour);
    QTest::keyClick(&editField(), Qt::Key_2);
    EXPECT_EQ(editField().text().toStdString(), full);
    EXPECT_EQ(status(), kEquationFieldFull);

    // A paste longer than the field is cut, and said to be.
    window().statusLine().showText("", kHintColour);
    editField().clear();
    editField().insert(QString(kEquationTextLimit + 20, QLatin1Char('x')));
    emit editField().textEdited(editField().text());
    EXPECT_EQ(editField().text().size(), kEquationTextLimit);
    EXPECT_EQ(status(), kEquationFieldFull);
}

TEST_F(FeedbackTest, AShortTextSaysNothingOfTheLimit)
{
    editField().setFocus();
    QTest::keyClicks(&editField(), QStringLiteral("y = x"));
    EXPECT_NE(status(), kEquationFieldFull);
}

}  // namespace
}  // namespace curvessa
