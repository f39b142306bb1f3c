#pragma once
// The help window over the user's guide. Every Help button, the Help menu
// and F1 open it through showHelp, at the page of the context they name.
// The guide is a help collection (contents, index and full-text search)
// made from the pages of resources/help when the program is built.

#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWidget>

#include <memory>

class QHelpEngine;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace curvessa {

enum HelpContext {
    kHelpContents = 0,
    kHelpOptionsPanel = 1,
    kHelpOperatorTable = 2,
    kHelpVariablesPanel = 3,
};

// Opens (or raises) the help window at the context's page.
void showHelp(QWidget& owner, int context);
// Opens it at the contents with the full-text search in front.
void showHelpSearch(QWidget& owner);

// Where the collection is looked for: $CURVESSA_HELP_DIR, then help/ beside
// the program (the build tree), then the installed data folder.
QString findHelpCollection();

// The page a context opens, inside the guide.
QString helpPage(int context);

// Shows the guide's pages, which it reads from the help collection.
class HelpBrowser final : public QTextBrowser {
public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHelpEngine& engine_;
};

class HelpWindow final : public QWidget {
public:
    // The collection is read from a private copy, where the search index
    // may be written whatever the installed one's permissions.
    HelpWindow(QWidget& owner, const QString& collection);
    ~HelpWindow() override;

    // False when the collection could not be read.
    bool usable() const;
    void showPage(int context);
    void showSearch();

    enum Tab { ContentsTab = 0, IndexTab = 1, SearchTab = 2 };
    QTabWidget& tabs() { return *tabs_; }
    HelpBrowser& browser() { return *browser_; }
    QPushButton& backButton() { return *back_; }
    QPushButton& forwardButton() { return *forward_; }
    QHelpEngine& engine() { return *engine_; }

private:
    QWidget* makePageSide();
    QWidget* makeIndexTab();
    QWidget* makeSearchTab();

    QTemporaryDir copy_;
    std::unique_ptr<QHelpEngine> engine_;
    QTabWidget* tabs_ = nullptr;
    HelpBrowser* browser_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QLineEdit* indexFilter_ = nullptr;
};

// The open help window, or null.
HelpWindow* openHelpWindow();

}  // namespace curvessa
