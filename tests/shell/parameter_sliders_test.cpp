// The sliders of the variables panel: the typed value and the slider in
// step, the preview while one moves (the queue, the traces and the list
// untouched), and letting go, which is Update.

#include <QSlider>

#include <fstream>
#include <sstream>

#include "expr/variable_texts.h"
#include "grid/grid_view.h"
#include "session/list_writer.h"
#include "session/slider_scale.h"
#include "shell_fixture.h"

namespace curvessa {
namespace {

class SlidersTest : public ShellTest {
protected:
    VariablesPanel& openPanel()
    {
        window().dispatchCommand(kVariablesPanelCommand);
        VariablesPanel* panel = window().variablesPanel();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    static std::vector<std::string> queueTexts()
    {
        std::vector<std::string> texts;
        for (const auto& e : redrawQueue.entries) texts.push_back(e->text);
        return texts;
    }

    static std::vector<std::vector<std::uint8_t>> traces()
    {
        std::vector<std::vector<std::uint8_t>> all;
        for (const auto& e : redrawQueue.entries) all.push_back(e->trace);
        return all;
    }

    // The slider held by the mouse, moved to the position, and let go.
    static void drag(QSlider& slider, std::initializer_list<int> positions)
    {
        slider.setSliderDown(true);
        for (int p : positions) slider.setValue(p);
        slider.setSliderDown(false);
    }

    std::string savedList(const char* name)
    {
        EXPECT_EQ(SaveListFile(name, SaveMode::ListAndSetup), 0);
        std::ifstream in(name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Whether the pixel of the world point shows the colour of the equation.
    static bool drawnAt(const QImage& picture, double x, double y, const Equation& e)
    {
        const PixelPoint p = worldToPixel(x, y);
        const Rgb colour = tableColour(e.color);
        // The picture holds device pixels, scale to a pixel of the program.
        const int scale = std::max(1, qRound(picture.devicePixelRatio()));
        for (int dx = -scale; dx <= scale; ++dx)
            for (int dy = -scale; dy <= scale; ++dy)
                if (pixelIs(picture, p.x * scale + dx, p.y * scale + dy, colour)) return true;
        return false;
    }
};

TEST_F(SlidersTest, TypedValueAndSliderKeepInStep)
{
    VariablesPanel& panel = openPanel();
    // a's range is the family's (1 to 3), b's and c's -10 to 10; each slider at its field's value.
    struct Case {
        int row;
        const char* from;
        const char* to;
        int position;  // where the field's value puts the slider
    };
    const Case defaults[] = {{0, "1", "3", 0}, {1, "-10", "10", 110}, {2, "-10", "10", 110}};
    for (const Case& c : defaults) {
        EXPECT_EQ(panel.sliderFrom(c.row).text().toStdString(), c.from) << c.row;
        EXPECT_EQ(panel.sliderTo(c.row).text().toStdString(), c.to) << c.row;
        EXPECT_EQ(panel.slider(c.row).value(), c.position) << c.row;
        EXPECT_EQ(panel.slider(c.row).accessibleName().toStdString(),
                  std::string("Slider for ") + "abc"[c.row]);
    }

    // Typed values move the slider, clamped to its ends; a text that is no constant leaves it.
    struct Typed {
        const char* text;
        int position;
    };
    const Typed typed[] = {{"2.5", 125}, {"-10", 0}, {"99", 200}, {"pi", 131}, {"((", 131}, {"-0.04", 100}};
    for (const Typed& t : typed) {
        panel.field(3).clear();
        QTest::keyClicks(&panel.field(3), QString::fromLatin1(t.text));
        EXPECT_EQ(panel.slider(1).value(), t.position) << t.text;
    }

    // Keys step the slider, and its field follows; the queue is empty, so the steps only apply b.
    panel.slider(1).setFocus();
    panel.slider(1).setValue(100);
    struct Key {
        Qt::Key key;
        const char* field;
    };
    const Key keys[] = {{Qt::Key_Right, "0.1"}, {Qt::Key_PageUp, "1.1"}, {Qt::Key_PageDown, "0.1"},
                        {Qt::Key_Left, "0"},    {Qt::Key_End, "10"},     {Qt::Key_Home, "-10"}};
    for (const Key& k : keys) {
        QTest::keyClick(&panel.slider(1), k.key);
        EXPECT_EQ(panel.field(3).text().toStdString(), k.field) << k.key;
    }
    EXPECT_EQ(variableTexts.bText, "-10");

    // A range that is no range disables the slider until it is one again.
    panel.sliderTo(1).clear();
    QTest::keyClicks(&panel.sliderTo(1), "-20");
    EXPECT_FALSE(panel.slider(1).isEnabled());
    panel.sliderTo(1).clear();
    QTest::keyClicks(&panel.sliderTo(1), "0");
    EXPECT_TRUE(panel.slider(1).isEnabled());
    EXPECT_EQ(panel.slider(1).value(), 0);
}

TEST_F(SlidersTest, DraggingPreviewsOnlyAndLettingGoIsUpdate)
{
    typeAndGraph("y = b x");
    typeAndGraph("y = x^2 + c");
    VariablesPanel& panel = openPanel();
    const std::vector<std::string> texts = queueTexts();
    const auto keptTraces = traces();
    const QImage screen = window().graphWindow().picture().copy();
    const std::uint8_t modified = listModified;
    const Equation& line = *redrawQueue.entries[1];

    ParameterSlider& b = panel.slider(1);
    b.setSliderDown(true);
    b.setValue(135);  // b = 3.5
    EXPECT_EQ(panel.field(3).text().toStdString(), "3.5");
    EXPECT_EQ(queueTexts(), texts);
    EXPECT_EQ(traces(), keptTraces);
    EXPECT_EQ(listModified, modified);
    EXPECT_EQ(window().graphWindow().picture(), screen);
    ASSERT_TRUE(window().graphWindow().hasOverlay());
    const QImage& preview = window().graphWindow().shownPicture();
    EXPECT_TRUE(drawnAt(preview, 1, 3.5, line));
    EXPECT_FALSE(drawnAt(preview, 1, 1, line));
    EXPECT_TRUE(drawnAt(screen, 1, 1, line));
    EXPECT_EQ(status(), "b = 3.5");

    b.setSliderDown(false);
    EXPECT_FALSE(window().graphWindow().hasOverlay());
    // The analysis added the blocks of the typed equations after two spaces.
    EXPECT_EQ(queueTexts(),
              (std::vector<std::string>{"y = b x {b: 3.5}", "y = x^2 + c  {c: 1}", "y = b x  {b: 1}"}));
    EXPECT_TRUE(redrawQueue.head()->flags & kOnScreen);
    EXPECT_TRUE(drawnAt(window().graphWindow().picture(), 1, 3.5, *redrawQueue.head()));
    const std::string released = savedList("released.eqn");

    // The same value typed and applied with Update, from the same start, saves the same list.
    BoxSeen discard;
    answerNextBox(discard, QMessageBox::No);
    window().dispatchCommand(kNewListCommand);
    QCoreApplication::processEvents();
    ASSERT_EQ(redrawQueue.count(), 0);
    VariablesPanel& again = openPanel();
    again.field(3).setText(QStringLiteral("1"));
    typeAndGraph("y = b x");
    typeAndGraph("y = x^2 + c");
    again.field(3).setText(QStringLiteral("3.5"));
    again.update();
    EXPECT_EQ(savedList("updated.eqn"), released);
}

TEST_F(SlidersTest, AFamilyOnScreenHoldsTheSliderOfA)
{
    typeAndGraph("y = a x {a: 1,3,1}");
    VariablesPanel& panel = openPanel();
    EXPECT_FALSE(panel.slider(0).isEnabled());
    EXPECT_TRUE(panel.slider(1).isEnabled());

    // A single member may move; letting go writes it as a family of one.
    typeAndGraph("y = a x^2 {a: 2,2,1}");
    window().dispatchCommand(kClearScreenCommand);
    redrawQueue.head()->flags |= kOnScreen;
    panel.refreshSliders();
    ASSERT_TRUE(panel.slider(0).isEnabled());
    drag(panel.slider(0), {100});  // the family's range 1 to 3: a = 2
    EXPECT_EQ(panel.field(0).text().toStdString(), "2");
    EXPECT_EQ(panel.field(1).text().toStdString(), "2");
    // Update: the one up to date moves to the front, the family is written anew before it.
    EXPECT_EQ(queueTexts(),
              (std::vector<std::string>{"y = a x {a: 2,2,1}", "y = a x^2 {a: 2,2,1}", "y = a x {a: 1,3,1}"}));
}

}  // namespace
}  // namespace curvessa
