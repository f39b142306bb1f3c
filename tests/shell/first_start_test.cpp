// What the window starts with: the newcomer defaults without a settings file,
// and a settings file or list read as it was meant when it was written.

#include "shell_fixture.h"

#include <QFile>

#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "platform/command_ids.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// Checks which settings a window ends up with after starting with nothing saved, with a settings
// file, or with a list. The constructor sets newcomer_, and gtest runs it ahead of SetUp, so the
// flag is in place when the base fixture does its work. Results are read from the global settings,
// the redraw queue and the painted picture. Files go by relative name, so the helpers and the
// program must share one working directory.
class FirstStart : public ShellTest {
protected:
    FirstStart() { newcomer_ = true; }

    // An empty text still creates a file, which the program must tell apart from no file at all.
    // The QFile closes as it leaves scope, so the text is written out before the caller goes on. A
    // failed ASSERT_TRUE leaves only this helper, not the calling test.
    static void write(const char* name, const char* text)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    static QByteArray contents(const char* name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::uint8_t scheme() { return settings.drawingFlags & kSchemeBits; }
};

TEST_F(FirstStart, ANewcomerKeepsEveryGraphThroughAResizeOnWhitePaper)
{
    EXPECT_EQ(settings.autoRedrawCount, 25);
    EXPECT_EQ(scheme(), kWhiteScheme);
    typeAndGraph("y = 1");
    typeAndGraph("y = 2");
    typeAndGraph("y = 3");

    window().resize(window().width() - 80, window().height() - 40);
    QCoreApplication::processEvents();  // the resize, then the posted AutoRedraw

    const QImage& picture = window().graphWindow().picture();
    ASSERT_EQ(redrawQueue.count(), 3);
    for (const auto& e : redrawQueue.entries) {
        SCOPED_TRACE(e->text);
        EXPECT_TRUE(e->flags & kOnScreen);
        // The last character gives the height, so "y = 3" is looked for at 3.0; this works for
        // one-digit constants only.
        const double y = e->text.back() - '0';
        const PixelPoint p = worldToPixel(0.5, y);
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy) found = pixelIs(picture, p.x, p.y + dy, tableColour(e->color));
        EXPECT_TRUE(found);
    }
    const PixelPoint paper = worldToPixel(0.25, 0.25);
    EXPECT_TRUE(pixelIs(picture, paper.x, paper.y, kWhite));
}

TEST_F(FirstStart, SaveSetupWritesTheNewcomerValuesForEveryBuildToRead)
{
    window().dispatchCommand(kSaveSetupCommand);
    const QByteArray text = contents("curvessa.ini");
    // The newline ends the number: without it autonum=250 would match too.
    EXPECT_TRUE(text.contains("autonum=25\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("color=2\n")) << text.toStdString();
}

// A settings file or a list with a saved setup is read on the old defaults:
// a missing autonum line means 1, a missing colour line the gray paper.
TEST_F(FirstStart, FilesKeepTheMeaningTheyWereWrittenWith)
{
    struct Case {
        const char* what;
        const char* settingsFile;  // nullptr: none
        const char* list;          // nullptr: none
        int count;
        std::uint8_t scheme;
    };
    // In the two lists with a saved setup only the count departs from the newcomer values: without
    // an autonum line it is 1, yet the paper stays white. A settings file without a colour line
    // gives scheme 0 instead.
    const Case cases[] = {
        {"no settings file", nullptr, nullptr, 25, kWhiteScheme},
        {"an empty settings file", "", nullptr, 1, 0},
        {"options naming nothing", "[options]\nwarnings=on\n", nullptr, 1, 0},
        {"a count", "[options]\nautonum=7\n", nullptr, 7, 0},
        {"a scheme", "[options]\ncolor=3\n", nullptr, 1, kBlackScheme},
        {"both", "[options]\nautonum=0\ncolor=2\n", nullptr, 0, kWhiteScheme},
        {"an old list with its setup", nullptr, "[saved-setup]\n[options]\nlegends=off\n[equations]\ny = x\n", 1,
         kWhiteScheme},
        {"a list with a count", nullptr, "[saved-setup]\n[options]\nautonum=4\n[equations]\ny = x\n", 4,
         kWhiteScheme},
        {"a plain list", nullptr, "[equations]\ny = x\n", 25, kWhiteScheme},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows start the same window again and again, so the file of the row before must go or
        // it would decide this one.
        QFile::remove("curvessa.ini");
        if (c.settingsFile) write("curvessa.ini", c.settingsFile);
        std::vector<std::string> lists;
        if (c.list) {
            write("old.eqn", c.list);
            lists.push_back("old.eqn");
        }
        window().start(lists);
        QCoreApplication::processEvents();
        EXPECT_EQ(settings.autoRedrawCount, c.count);
        EXPECT_EQ(scheme(), c.scheme);
        EXPECT_EQ(paperColours().background, c.scheme == kWhiteScheme ? kWhite
                                             : c.scheme == 0           ? kGrayBackground
                                                                       : kBlack);
    }
}

}  // namespace
}  // namespace curvessa
