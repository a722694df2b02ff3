/*
 * Connects the book's terms and the self-check to the main window. The indexer's pass fills the
 * collector, and when the indexer is ready takeTerms() builds a glossary, keeps it as script data
 * for the pages and gives it to the panel. A term chosen in the panel is remembered by openTerm()
 * until the next pageLoaded(), which runs the marking script with or without it. The self-check
 * lives in its own dialog, whose page requests go back to the window.
 */
#include "StudyTools.h"

#include "BookIndexer.h"
#include "ContentsTable.h"
#include "HandlerGuard.h"
#include "HtmlDocument.h"
#include "PagePath.h"
#include "QuizDialog.h"
#include "QuizLibrary.h"
#include "TermCollector.h"
#include "TermMarkScript.h"
#include "TermsPanel.h"
#include "Unit1.h"
#include "ValueOrThrow.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QUrl>

#include <utility>

StudyTools::StudyTools(TForm1 *window, QMenu *menu)
    : QObject(window)
    , m_window(window)
    , m_panel(new TermsPanel(window))
    , m_termsAction(new QAction(QIcon(QStringLiteral(":/images/menu-terms.svg")), QStringLiteral("Термины"), window))
    , m_selfCheckAction(new QAction(QIcon(QStringLiteral(":/images/menu-selfcheck.svg")), QStringLiteral("Проверь себя…"), window))
    , m_collector(std::make_shared<TermCollector>())
{
    m_panel->setObjectName(QStringLiteral("TermsPanel"));
    window->addDockWidget(Qt::LeftDockWidgetArea, m_panel);
    m_panel->hide();
    m_termsAction->setObjectName(QStringLiteral("TermsAction"));
    m_termsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_selfCheckAction->setObjectName(QStringLiteral("SelfCheckAction"));
    m_selfCheckAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    menu->addAction(m_termsAction);
    menu->addAction(m_selfCheckAction);
    // Added to the window as well as the menu, so that the shortcuts do not depend on the menu.
    window->addAction(m_termsAction);
    window->addAction(m_selfCheckAction);
    connect(m_termsAction, &QAction::triggered, m_panel, &TermsPanel::toggle);
    connectGuarded(m_selfCheckAction, &QAction::triggered, this, &StudyTools::openSelfCheck);
    connect(m_panel, &TermsPanel::termChosen, this, [this](const GlossaryTerm &term) {
        runGuarded([this, &term] { openTerm(term); });
    });
}

StudyTools::~StudyTools() = default;

void StudyTools::watchIndexer(BookIndexer *indexer)
{
    indexer->setPageVisitor(m_collector);
    connect(indexer, &BookIndexer::ready, this, &StudyTools::takeTerms);
}

void StudyTools::takeTerms()
{
    const Glossary glossary(m_collector->terms());
    // While this is empty pageLoaded() marks nothing. A page already shown is not marked from
    // here; it gets its underlines when it is next loaded.
    m_scriptData = glossary.scriptData(m_analyzer);
    m_panel->setGlossary(glossary);
}

void StudyTools::openTerm(const GlossaryTerm &term)
{
    const QString path = PagePath::forPosition(term.position);
    // Both are set before the page is opened, so they are in place when pageLoaded() is called for
    // it.
    m_definedTerm = term.term;
    m_definedPage = QUrl::fromLocalFile(path).toString();
    m_window->openEntry(term.position);
}

void StudyTools::pageLoaded(HtmlDocument *document, const QString &url, bool ok)
{
    // Taken and cleared on every load, even a failed one, so a term asked for once is not marked
    // on some later page.
    const QString defined = std::exchange(m_definedTerm, {});
    // If a different page loaded than the one asked for, the term is dropped and the page gets the
    // ordinary underlines.
    const bool definedHere = !defined.isEmpty() && QUrl(url) == QUrl(m_definedPage);
    if (!ok || !document || m_scriptData.isEmpty() || !QUrl(url).isLocalFile())
        return;
    // Underlines that did not come are no error of the user's, and the page
    // is shown without waiting for them (on a long page they take a while);
    // a definition asked for and not marked is said.
    if (!definedHere) {
        document->runScriptUnwaited(TermMarkScript::forPageJustLoaded(m_scriptData));
        return;
    }
    document->runScriptThen(TermMarkScript::forData(m_scriptData, defined), this, showScriptFailure);
}

void StudyTools::openSelfCheck()
{
    // The book is found through the process's current directory, so this relies on that being the
    // book's folder.
    const QString book = QDir::currentPath();
    const QList<ContentsEntry> entries = ContentsTable::bundled().entries();
    const QuizLibrary library = QuizLibrary::load(QuizLibrary::quizDirectoryOf(book), entries, book);
    // The self-check of the section being read comes first.
    auto *dialog = new QuizDialog(library, library.sectionIndexFor(m_window->currentEntryPosition(), entries), m_window);
    // show() returns at once, so the dialog outlives this call and deletes itself when closed. It
    // has a QuizLibrary member of its own and does not depend on the local one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QuizDialog::pageRequested, this, [this](int position) {
        runGuarded([this, position] { m_window->openEntry(position); });
    });
    dialog->show();
}
