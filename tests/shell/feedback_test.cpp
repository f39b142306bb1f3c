// What the window shows and says as the user works: the full edit field,
// the range rectangle on every paper, the status line's contrast, the axis
// numbers at the area's edges and the picture that follows a middle drag.

#include "shell_fixture.h"

#include <QLineEdit>

#include <string>

namespace curvessa {
namespace {

class FeedbackTest : public ShellTest {};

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
