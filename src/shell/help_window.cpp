/*
 * Shows the guide through Qt's help engine, in one window that is made on the first request and
 * reused until it is closed. Both showHelp and showHelpSearch go through helpWindowFor, which
 * finds the collection, builds the window and drops it again when the guide cannot be read. The
 * constructor copies the two help files to a temporary folder and runs the engine on that copy.
 * Links from the contents, index and search tabs all end in the browser's setSource, and the
 * browser gets its qthelp pages from the engine.
 */
#include "shell/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/user_interface.h"
#include "session/safe_file.h"

#ifndef CURVESSA_HELP_FROM_PROGRAM
// Taken relative to the program's folder; a build with another layout can define it beforehand.
#define CURVESSA_HELP_FROM_PROGRAM "../share/curvessa/help"
#endif

namespace curvessa {
namespace {

const QString kCollectionName = QStringLiteral("curvessa.qhc");
const QString kHelpFileName = QStringLiteral("curvessa.qch");
const QString kGuideRoot = QStringLiteral("qthelp://org.curvessa.guide/guide/");

// Becomes null by itself when the window is deleted, whether by closing or along with its parent,
// so the next request builds a new one.
QPointer<HelpWindow> theWindow;

// The help window lives with the window that asked for it; a modal dialog
// lets only its own children take input, so its help is a child of it.
HelpWindow* helpWindowFor(QWidget& owner)
{
    QWidget& top = *owner.window();
    if (theWindow && theWindow->parentWidget() != &top) {
        // The Qt::Window flag has to be given again, or the window would become an embedded child
        // of the new parent. Changing the parent also hides it, which the show() below makes good.
        theWindow->setParent(&top, Qt::Window);
    }
    if (!theWindow) {
        const QString collection = findHelpCollection();
        if (collection.isEmpty()) {
            ShowWarning("The help collection " + kCollectionName.toStdString() +
                        " was not found beside the program or in its data folder.");
            return nullptr;
        }
        theWindow = new HelpWindow(top, collection);
        if (!theWindow->usable()) {
            ShowWarning("The help collection " + collection.toStdString() + " could not be read.");
            // Deleting also clears the guarded pointer, so a later request tries again from the
            // start.
            delete theWindow;
            return nullptr;
        }
    }
    theWindow->show();
    theWindow->raise();
    theWindow->activateWindow();
    return theWindow;
}

// The copy is the program's own, writable whatever the installed file's
// permissions.
bool copyBeside(const QString& from, const QString& folder)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = source.readAll();
    const std::string to = QDir(folder).filePath(QFileInfo(from).fileName()).toStdString();
    // The view carries the length, so zero bytes in the binary file do not cut the copy short.
    return writeFileReplacing(to, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))).error == 0;
}

}  // namespace

// The first folder that holds both files wins, since the constructor needs the pair; a folder with
// only one of them is passed over. An empty string means none was found.
QString findHelpCollection()
{
    QStringList folders;
    const QString fromEnvironment = qEnvironmentVariable("CURVESSA_HELP_DIR");
    if (!fromEnvironment.isEmpty()) folders << fromEnvironment;
    const QDir program(QCoreApplication::applicationDirPath());
    folders << program.filePath(QStringLiteral("help")) << program.filePath(QStringLiteral(CURVESSA_HELP_FROM_PROGRAM));
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(kCollectionName);
        if (QFileInfo(path).isFile() && QFileInfo(QDir(folder).filePath(kHelpFileName)).isFile())
            return QDir::cleanPath(path);
    }
    return {};
}

// The contents context and any unknown number open index.html, the page that usable() also reads
// as its test.
QString helpPage(int context)
{
    switch (context) {
    case kHelpOptionsPanel:
        return QStringLiteral("options-panel.html");
    case kHelpOperatorTable:
        return QStringLiteral("operators.html");
    case kHelpVariablesPanel:
        return QStringLiteral("variables-panel.html");
    default:
        return QStringLiteral("index.html");
    }
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // The base class cannot read qthelp addresses, so pages and the guide's pictures in them are
    // taken from the engine.
    if (name.scheme() == QLatin1String("qthelp")) return engine_.fileData(name);
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(QWidget& owner, const QString& collection) : QWidget(&owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Curvessa Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString folder = QFileInfo(collection).absolutePath();
    QString copied;
    // If either copy fails, copied stays empty and no documentation is registered. The rest of the
    // window is still built, and helpWindowFor learns of the failure through usable().
    if (copy_.isValid() && copyBeside(collection, copy_.path()) &&
        copyBeside(QDir(folder).filePath(kHelpFileName), copy_.path()))
        copied = copy_.filePath(kCollectionName);
    // The engine is declared after copy_, so it is destroyed before the temporary folder is
    // removed.
    engine_ = std::make_unique<QHelpEngine>(copied);
    // Registers the help file only when the collection lists none, as registering the same
    // documentation twice is an error.
    if (!copied.isEmpty() && engine_->setupData() && engine_->registeredDocumentations().isEmpty())
        engine_->registerDocumentation(copy_.filePath(kHelpFileName));

    // Has to exist before the tabs and the page side are made, because they connect their signals
    // to it.
    browser_ = new HelpBrowser(*engine_, this);
    tabs_ = new QTabWidget(this);
    // The tabs are added in the order of the Tab enum, whose values showPage and showSearch use as
    // indexes.
    tabs_->addTab(engine_->contentWidget(), QStringLiteral("&Contents"));
    tabs_->addTab(makeIndexTab(), QStringLiteral("&Index"));
    tabs_->addTab(makeSearchTab(), QStringLiteral("&Search"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(makePageSide());
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(820, 600);

    connect(engine_->contentWidget(), &QHelpContentWidget::linkActivated, browser_,
            [this](const QUrl& page) { browser_->setSource(page); });
    // The guide's chapters in sight at once: the contents open at their first level.
    QHelpContentWidget* contents = engine_->contentWidget();
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, contents,
            [contents] { contents->expandToDepth(0); });
    // The contents are read in the background and may be ready before the connection above is
    // made, so they are opened here as well.
    contents->expandToDepth(0);
    if (usable()) engine_->searchEngine()->reindexDocumentation();
}

HelpWindow::~HelpWindow() = default;

bool HelpWindow::usable() const
{
    // A registered name alone does not prove that the guide can be read, so its start page has to
    // yield bytes too.
    return !engine_->registeredDocumentations().isEmpty() && !engine_->fileData(QUrl(kGuideRoot + helpPage(kHelpContents))).isEmpty();
}

// The page, with Back and Forward above it.
QWidget* HelpWindow::makePageSide()
{
    auto* side = new QWidget;
    back_ = new QPushButton(QStringLiteral("Back"), side);
    forward_ = new QPushButton(QStringLiteral("Forward"), side);
    back_->setShortcut(QKeySequence::Back);
    forward_->setShortcut(QKeySequence::Forward);
    const auto keyName = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    back_->setToolTip(QStringLiteral("The page shown before (%1)").arg(keyName(QKeySequence::Back)));
    forward_->setToolTip(QStringLiteral("The page left with Back (%1)").arg(keyName(QKeySequence::Forward)));
    // There is no history yet; from here on the browser's signals switch both buttons.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    return side;
}

QWidget* HelpWindow::makeIndexTab()
{
    auto* tab = new QWidget;
    indexFilter_ = new QLineEdit(tab);
    indexFilter_->setPlaceholderText(QStringLiteral("Look for"));
    QHelpIndexWidget* index = engine_->indexWidget();
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(indexFilter_);
    layout->addWidget(index);
    connect(indexFilter_, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });
    connect(indexFilter_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, browser_,
            [this](const QHelpLink& document, const QString&) { browser_->setSource(document.url); });
    // A keyword that stands for several pages arrives here instead, and the first page is opened
    // without asking.
    connect(index, &QHelpIndexWidget::documentsActivated, browser_,
            [this](const QList<QHelpLink>& documents, const QString&) {
                if (!documents.isEmpty()) browser_->setSource(documents.constFirst().url);
            });
    return tab;
}

QWidget* HelpWindow::makeSearchTab()
{
    auto* tab = new QWidget;
    QHelpSearchEngine* search = engine_->searchEngine();
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(search->queryWidget());
    layout->addWidget(search->resultWidget());
    // The query widget only announces that a search is wanted; the engine has to be started with
    // its text, and fills the result widget itself.
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, search,
            [search] { search->search(search->queryWidget()->searchInput()); });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, browser_,
            [this](const QUrl& page) { browser_->setSource(page); });
    return tab;
}

void HelpWindow::showPage(int context)
{
    // Other contexts leave the tab the user had in front.
    if (context == kHelpContents) tabs_->setCurrentIndex(ContentsTab);
    browser_->setSource(QUrl(kGuideRoot + helpPage(context)));
}

void HelpWindow::showSearch()
{
    tabs_->setCurrentIndex(SearchTab);
    engine_->searchEngine()->queryWidget()->setFocus();
}

HelpWindow* openHelpWindow() { return theWindow; }

void showHelp(QWidget& owner, int context)
{
    // Null means that the user has already been shown a warning.
    if (HelpWindow* window = helpWindowFor(owner)) window->showPage(context);
}

void showHelpSearch(QWidget& owner)
{
    if (HelpWindow* window = helpWindowFor(owner)) {
        // Has to come before showSearch, because showing the contents page brings the contents tab
        // to the front.
        window->showPage(kHelpContents);
        window->showSearch();
    }
}

}  // namespace curvessa
