// The help window over the guide the build made: each way in opens it at
// its page, there is one of it, and its index and search find the pages.

#include "shell_fixture.h"

#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QSignalSpy>
#include <QTabWidget>

#include "shell/desktop_shortcuts.h"
#include "shell/help_window.h"
#include "shell/main_menu.h"
#include "shell/variables_panel.h"

namespace curvessa {
namespace {

// Opens the help window through menus, keys and panels, and checks the page, history, index and
// search it then offers. The environment variable naming the help directory is set before the base
// SetUp and removed after the base TearDown, so it holds for the fixture's whole life. A test
// opens help by some route, fetches the window with openHelpWindow(), which is null when none is
// open, and reads the browser or the help engine from it.
class HelpWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        qputenv("CURVESSA_HELP_DIR", CURVESSA_BUILT_HELP_DIR);
        ShellTest::SetUp();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        qunsetenv("CURVESSA_HELP_DIR");
    }

    // Only the last part of the browser's address is compared, so a source ending in
    // guide/keys.html gives "keys.html".
    static std::string pageShown(HelpWindow& help) { return help.browser().source().fileName().toStdString(); }
};

struct WayIn {
    const char* name;
    std::function<void(MainWindow&)> open;
    const char* page;
    const char* title;       // the page's own title, as the browser shows it
    const char* holds;       // a text of the page
    HelpWindow::Tab tab;
};

TEST_F(HelpWindowTest, EachWayInOpensItsPage)
{
    const WayIn ways[] = {
        {"Help > Contents", [](MainWindow& w) { w.mainMenu().action(kHelpContentsCommand)->trigger(); },
         "index.html", "Curvessa user's guide", "A first session", HelpWindow::ContentsTab},
        {"Help > Operator Table", [](MainWindow& w) { w.mainMenu().action(kOperatorTableCommand)->trigger(); },
         "operators.html", "Operator table", "greatest integer not above the argument", HelpWindow::ContentsTab},
        {"F1", [](MainWindow& w) { QTest::keyClick(&w, Qt::Key_F1); }, "operators.html", "Operator table",
         "arc cotangent", HelpWindow::ContentsTab},
        {"Help > Search", [](MainWindow& w) { w.mainMenu().action(kHelpSearchCommand)->trigger(); }, "index.html",
         "Curvessa user's guide", "Contents", HelpWindow::SearchTab},
        {"the Options Panel's Help", [](MainWindow& w) { showHelp(w, kHelpOptionsPanel); }, "options-panel.html",
         "The Options Panel", "Fineness Factor", HelpWindow::ContentsTab},
        {"the Variables Panel's Help",
         [](MainWindow& w) {
             // The panel has to be open before its button can be found, so this relies on
             // trigger() returning while the panel stays up. The label is matched with its
             // ampersand; if no button matches, nothing is clicked, the page stays at
             // options-panel.html and the page check fails.
             w.mainMenu().action(kVariablesPanelCommand)->trigger();
             for (QPushButton* b : w.variablesPanel()->findChildren<QPushButton*>())
                 if (b->text() == QStringLiteral("&Help")) b->click();
         },
         "variables-panel.html", "The Variables Panel", "Update", HelpWindow::ContentsTab},
    };
    HelpWindow* first = nullptr;
    for (const WayIn& way : ways) {
        SCOPED_TRACE(way.name);
        way.open(window());
        QCoreApplication::processEvents();
        HelpWindow* help = openHelpWindow();
        ASSERT_NE(help, nullptr);
        if (!first) first = help;
        EXPECT_EQ(help, first);  // one help window, raised again
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(pageShown(*help), way.page);
        EXPECT_EQ(help->browser().documentTitle().toStdString(), way.title);
        EXPECT_TRUE(help->browser().toPlainText().contains(QString::fromUtf8(way.holds)));
        if (way.tab == HelpWindow::SearchTab) {
            EXPECT_EQ(help->tabs().currentIndex(), HelpWindow::SearchTab);
        }
    }
}

TEST_F(HelpWindowTest, TheIndexAndTheSearchFindThePages)
{
    showHelp(window(), kHelpContents);
    HelpWindow* help = openHelpWindow();
    ASSERT_NE(help, nullptr);
    const QList<QHelpLink> asin = help->engine().documentsForKeyword(QStringLiteral("asin"));
    ASSERT_EQ(asin.size(), 1);
    EXPECT_EQ(asin[0].url.fileName().toStdString(), "operators.html");

    QHelpSearchEngine& search = *help->engine().searchEngine();
    QSignalSpy indexed(&search, &QHelpSearchEngine::indexingFinished);
    // wait() answers only to a signal that comes after it begins, so the count is looked at first.
    // Searching has to follow the indexing, since the results come from the finished index.
    ASSERT_TRUE(indexed.count() > 0 || indexed.wait(20000));
    // The spy must be connected before search() is called, or a quick answer could be missed.
    QSignalSpy searched(&search, &QHelpSearchEngine::searchingFinished);
    search.search(QStringLiteral("lemniscate"));
    ASSERT_TRUE(searched.count() > 0 || searched.wait(20000));
    const QList<QHelpSearchResult> found = search.searchResults(0, search.searchResultCount());
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found[0].url().fileName().toStdString(), "equations.html");
}

TEST_F(HelpWindowTest, BackAndForwardRetraceThePagesAndTheContentsOpenAtTheirChapters)
{
    window().mainMenu().action(kHelpContentsCommand)->trigger();
    HelpWindow* help = openHelpWindow();
    ASSERT_NE(help, nullptr);
    // The first page must not count as a step: with no history yet, both buttons are off.
    EXPECT_FALSE(help->backButton().isEnabled());
    EXPECT_FALSE(help->forwardButton().isEnabled());

    QTest::keyClick(&window(), Qt::Key_F1);  // the operator table
    ASSERT_EQ(pageShown(*help), "operators.html");
    ASSERT_TRUE(help->backButton().isEnabled());
    QTest::mouseClick(&help->backButton(), Qt::LeftButton);
    EXPECT_EQ(pageShown(*help), "index.html");
    ASSERT_TRUE(help->forwardButton().isEnabled());
    QTest::mouseClick(&help->forwardButton(), Qt::LeftButton);
    EXPECT_EQ(pageShown(*help), "operators.html");
    EXPECT_FALSE(help->forwardButton().isEnabled());

    // Every chapter of the guide is in sight, the keys page among them.
    QHelpContentWidget& contents = *help->engine().contentWidget();
    // The help engine fills its contents model in the background, so the rows may not be there yet
    // when the window opens.
    ASSERT_TRUE(QTest::qWaitFor([&] { return contents.model()->rowCount() > 0; }, 5000));
    const QModelIndex guide = contents.model()->index(0, 0);
    EXPECT_TRUE(contents.isExpanded(guide));
    QStringList chapters;
    // Only the direct children of the guide's top entry are gathered; deeper sections do not count
    // as chapters.
    for (int row = 0; row < contents.model()->rowCount(guide); ++row)
        chapters << contents.model()->index(row, 0, guide).data().toString();
    EXPECT_TRUE(chapters.contains(QStringLiteral("Every key and mouse action"))) << chapters.join(", ").toStdString();
}

// The keys page names every desktop shortcut, every menu's letter and every
// letter of the bar's buttons.
TEST_F(HelpWindowTest, TheKeysPageListsEveryKey)
{
    showHelp(window(), kHelpContents);
    HelpWindow* help = openHelpWindow();
    ASSERT_NE(help, nullptr);
    // Reads the page's source straight from the collection, without the browser, so the words
    // below are searched in the HTML itself. An unknown page gives empty data, which the assertion
    // after it catches.
    const QString page = QString::fromUtf8(help->engine().fileData(
        QUrl(QStringLiteral("qthelp://org.curvessa.guide/guide/keys.html"))));
    ASSERT_FALSE(page.isEmpty());
    QStringList missing;
    for (const DesktopShortcut& row : desktopShortcuts()) {
        // Where a row has an alsoKey, that sequence is looked for in place of key. PortableText
        // keeps the spelling the same on every platform, as the page is written once for all of
        // them.
        const QKeySequence key = row.alsoKey.isEmpty() ? QKeySequence(row.key) : row.alsoKey;
        const QString text = key.toString(QKeySequence::PortableText);
        if (!text.isEmpty() && !page.contains(text)) missing << text;
    }
    QString letters = window().mainMenu().titleLetters();
    for (int id : {kGraphButton, kClearButton, kZoomInButton, kRangeButton, kRedrawAllButton, kDefaultGridButton,
                   kCoordCursorButton}) {
        // The letter after the ampersand is the Alt key: "&Graph" gives index 0, then 'G', kept as
        // 'g' and looked for as "Alt+G". A button listed here needs an ampersand, since indexOf
        // would otherwise give -1 and the first letter would be taken.
        const QString text = bar().button(id).text();
        letters += text.at(text.indexOf(QLatin1Char('&')) + 1).toLower();
    }
    for (const QChar letter : letters)
        if (!page.contains(QStringLiteral("Alt+") + letter.toUpper())) missing << QStringLiteral("Alt+") + letter.toUpper();
    // Keys and mouse actions looked for by fixed wording, apart from the shortcut table and the
    // letters above.
    for (const char* words : {"Tab", "Shift+Tab", "Esc", "Enter", "Ctrl+Q", "Alt+Left", "Alt+Right", "mouse wheel",
                              "middle-button drag", "left-button drag", "right button", "double click", "arrow keys"})
        if (!page.contains(QString::fromLatin1(words))) missing << QString::fromLatin1(words);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST_F(HelpWindowTest, WithoutTheCollectionTheUserIsTold)
{
    QTemporaryDir empty;
    // Replaces the directory after SetUp has run, so the test also requires that the variable is
    // read when help is opened, not when the window starts. TearDown removes this value like the
    // usual one.
    qputenv("CURVESSA_HELP_DIR", empty.path().toUtf8());
    BoxSeen box;
    // The answer is arranged before the trigger, because the box has to be shown and answered
    // before trigger() returns.
    answerNextBox(box, QMessageBox::Ok);
    window().mainMenu().action(kHelpContentsCommand)->trigger();
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.text, "The help collection curvessa.qhc was not found beside the program or in its data folder.");
    EXPECT_EQ(openHelpWindow(), nullptr);
}

}  // namespace
}  // namespace curvessa
