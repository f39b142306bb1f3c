// The Copy commands of the Edit menu, read back from the clipboard.

#include "shell_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QMimeData>
#include <QXmlStreamReader>

#include "grid/grid_view.h"
#include "grid/labels.h"
#include "session/graphs_copy.h"
#include "shell/main_menu.h"
#include "shell/printout_panel.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

const std::string kNoMemory = "Not enough free memory to perform this operation.";

class ClipboardCopy : public ShellTest {
protected:
    // The memory limit, labels and settings are globals that outlive a test, so they are put back
    // here before the base class takes down its own part.
    void TearDown() override
    {
        copyMemoryLimit = savedLimit_;
        resetGraphLabels();
        resetSettings();
        ShellTest::TearDown();
    }

    static QClipboard& clipboard() { return *QGuiApplication::clipboard(); }
    static int areaWidth() { return gridView.areaRight - gridView.areaLeft; }
    static int areaHeight() { return gridView.areaBottom - gridView.areaTop; }

    // The width, height and whether the document has a <title>, or -1 for
    // a document that does not parse.
    struct SvgFacts {
        // The -1 cannot be confused with a size that was read: toInt() gives 0 for a missing or
        // unreadable attribute.
        int width = -1;
        int height = -1;
        bool titled = false;
        bool operator==(const SvgFacts&) const = default;
    };
    // Walks the whole document, so a title counts at whatever depth it stands.
    static SvgFacts readSvg(const QByteArray& document)
    {
        SvgFacts facts;
        QXmlStreamReader xml(document);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("svg")) {
                facts.width = xml.attributes().value(QLatin1String("width")).toInt();
                facts.height = xml.attributes().value(QLatin1String("height")).toInt();
            }
            if (xml.name() == QLatin1String("title")) facts.titled = true;
        }
        // An error may come after the svg element was read. The facts gathered so far are then
        // dropped, so a broken document never compares equal to a real size.
        if (xml.hasError()) return {};
        return facts;
    }

private:
    // Read when the fixture is built, which happens anew for each test and before its body can
    // lower the limit.
    std::size_t savedLimit_ = copyMemoryLimit;
};

TEST_F(ClipboardCopy, GraphsGoOnTheClipboardAsTheCommandAsks)
{
    // Labels always drawn with a title: the bitmaps have its margin, the vector pictures not.
    graphLabels.title = "Parabola";
    settings.labelFlags |= kShowLabels;
    typeAndGraph("y = x^2");
    // The rows a bitmap gains for the title. With a line height of 15 they would be 20, and the 5
    // rows added to every copy make the bitmap 25 higher than the graph area.
    const int titleMargin = graphLabels.labelLineHeight + 5;
    // The colour is given on entry, so it is read from the newest equation instead of being
    // assumed.
    const Rgb graphColour = tableColour(redrawQueue.head()->color);

    struct Case {
        int command;
        bool bitmap;
        bool colour;
        const char* doneText;
    };
    const Case cases[] = {
        {kCopyBitmapColourCommand, true, true, "Copying bitmap...done"},
        {kCopyBitmapMonochromeCommand, true, false, "Copying bitmap...done"},
        {kCopyMetafileColourCommand, false, true, "Copying metafile...done"},
        {kCopyMetafileMonochromeCommand, false, false, "Copying metafile...done"},
    };
    for (const Case& c : cases) {
        // An empty clipboard ensures that what is read below comes from this command and not from
        // the case before.
        clipboard().clear();
        window().mainMenu().action(c.command)->trigger();
        EXPECT_EQ(status(), c.doneText) << c.command;
        const QMimeData* data = clipboard().mimeData();
        // Stops the test here, since the pointer is used in the next checks.
        ASSERT_NE(data, nullptr) << c.command;
        const int width = areaWidth() + 5;
        // Every copy pastes as an image; a vector copy as SVG too.
        EXPECT_TRUE(data->hasImage()) << c.command;
        EXPECT_EQ(data->hasFormat(QStringLiteral("image/svg+xml")), !c.bitmap) << c.command;
        if (c.bitmap) {
            const QImage image = qvariant_cast<QImage>(data->imageData());
            EXPECT_EQ(image.size(), QSize(width, areaHeight() + titleMargin + 5)) << c.command;
            bool coloured = false;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    // pixel() gives a colour for an indexed image too, so the same loop serves
                    // both the 32-bit and the 1-bit copy.
                    const QRgb p = image.pixel(x, y);
                    coloured = coloured || p == qRgb(graphColour.r, graphColour.g, graphColour.b);
                    // A monochrome copy may hold pure black and white only. The assertion ends the
                    // test at the first other pixel instead of reporting thousands.
                    if (!c.colour) {
                        ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y;
                    }
                }
            EXPECT_EQ(coloured, c.colour) << c.command;
            EXPECT_EQ(image.depth(), c.colour ? 32 : 1) << c.command;
        } else {
            const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
            EXPECT_EQ(readSvg(svg), (SvgFacts{width, areaHeight() + 5, false})) << c.command;
            // The bytes are searched as well, because the title could also be drawn as ordinary
            // text outside a title element.
            EXPECT_FALSE(svg.contains("Parabola")) << c.command;
            // Two lower-case hex digits for each part, padded with 0: red 0, green 128 and blue
            // 255 give #0080ff.
            const QString graphColourName = QStringLiteral("#%1%2%3")
                                                .arg(graphColour.r, 2, 16, QLatin1Char('0'))
                                                .arg(graphColour.g, 2, 16, QLatin1Char('0'))
                                                .arg(graphColour.b, 2, 16, QLatin1Char('0'));
            EXPECT_EQ(svg.contains(graphColourName.toLatin1()), c.colour) << c.command;
            // The image beside it is the same picture: its size, the graph's colour in a colour copy only.
            const QImage image = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(image.size(), QSize(width, areaHeight() + 5)) << c.command;
            bool coloured = false;
            for (int y = 0; y < image.height() && !coloured; ++y)
                for (int x = 0; x < image.width(); ++x)
                    coloured = coloured || image.pixel(x, y) == qRgb(graphColour.r, graphColour.g, graphColour.b);
            EXPECT_EQ(coloured, c.colour) << c.command;
        }
    }
    // Drawing a copy must not leave its mode behind: after all four commands the labels are still
    // on, and the metafile and monochrome bits are off.
    EXPECT_TRUE(settings.labelFlags & kShowLabels);
    EXPECT_FALSE(settings.drawingFlags & (kDrawingMetafile | kMonochrome));
}

TEST_F(ClipboardCopy, TextsBreakBetweenLinesOnly)
{
    typeAndGraph("y = x");
    typeAndGraph("y = 2x");
    // A known text is put there first, so the comparison fails if the command copies nothing.
    clipboard().setText(QStringLiteral("before"));
    window().dispatchCommand(kCopyEquationsCommand);
    // The newest equation comes first, and no line break follows the last.
    EXPECT_EQ(clipboard().text(), QStringLiteral("y = 2x\ny = x"));

    // An entry chosen from the list is copied alone, until the text is edited.
    bar().combobox().setFocus();
    QTest::keyClick(&bar().combobox(), Qt::Key_Down);
    // The list has the newest first, so index 1 is y = x.
    ASSERT_EQ(bar().selectedIndex(), 1);
    window().dispatchCommand(kCopyEquationsCommand);
    EXPECT_EQ(clipboard().text(), QStringLiteral("y = x"));
    // The edit ends the selection, so the whole queue is copied again. The typed +1 was not
    // entered and appears in neither line.
    QTest::keyClicks(&editField(), QStringLiteral("+1"));
    window().dispatchCommand(kCopyEquationsCommand);
    EXPECT_EQ(clipboard().text(), QStringLiteral("y = 2x\ny = x"));

    window().mainMenu().action(kPointTablesCommand)->trigger();
    // Lets pending events run before the printout's lines are read.
    QCoreApplication::processEvents();
    const std::vector<std::string> lines = window().printout().lines();
    // With three lines or more, the first and last differ in position and there are breaks between
    // them to check.
    ASSERT_GE(lines.size(), 3u);
    window().mainMenu().action(kCopyTablesCommand)->trigger();
    const QStringList copied = clipboard().text().split(QLatin1Char('\n'));
    // A break after the last line would give one empty part more than there are lines.
    ASSERT_EQ(copied.size(), static_cast<qsizetype>(lines.size()));
    EXPECT_EQ(copied.constFirst().toStdString(), lines.front());
    EXPECT_EQ(copied.constLast().toStdString(), lines.back());
}

TEST_F(ClipboardCopy, WhatDoesNotFitInMemoryLeavesTheClipboardAlone)
{
    typeAndGraph("y = x");
    struct Case {
        int command;
        std::size_t limit;  // in bytes
    };
    // Each limit is below what its copy needs: even the text y = x takes 5 bytes against a limit
    // of 3.
    const Case cases[] = {
        {kCopyBitmapColourCommand, 1000},
        {kCopyMetafileMonochromeCommand, 1000},
        {kCopyEquationsCommand, 3},
    };
    for (const auto& [command, limit] : cases) {
        copyMemoryLimit = limit;
        clipboard().setText(QStringLiteral("before"));
        BoxSeen seen;
        // The answer is arranged before the command runs, because the box opens during the
        // dispatch and seen is read right after it.
        answerNextBox(seen, QMessageBox::Ok);
        window().dispatchCommand(command);
        EXPECT_EQ(seen.text, kNoMemory) << command;
        EXPECT_EQ(clipboard().text(), QStringLiteral("before")) << command;
        // The status line must not report a finished copy either.
        EXPECT_EQ(status().find("done"), std::string::npos) << command;
    }
}

}  // namespace
}  // namespace curvessa
