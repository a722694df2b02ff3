#pragma once

#include "GlossaryTerm.h"
#include "WordAnalyzer.h"

#include <QObject>
#include <QString>

#include <memory>

class BookIndexer;
class HtmlDocument;
class QAction;
class QMenu;
class TForm1;
class TermCollector;
class TermsPanel;

// Studying with the book in the main window: the «Термины» panel, the
// terms underlined on every page with their definitions in tips, and the
// «Проверь себя» self-check. The terms come with the text index's pass over
// the book, on its worker.
class StudyTools : public QObject
{
    Q_OBJECT
public:
    StudyTools(TForm1 *window, QMenu *menu);
    ~StudyTools() override;

    // The indexer whose passes read the terms too; call before it starts.
    void watchIndexer(BookIndexer *indexer);
    // A page has loaded in the main window's view.
    void pageLoaded(HtmlDocument *document, const QString &url, bool ok);

    TermsPanel *termsPanel() const { return m_panel; }
    QAction *termsAction() const { return m_termsAction; }
    QAction *selfCheckAction() const { return m_selfCheckAction; }

private:
    void takeTerms();
    void openTerm(const GlossaryTerm &term);
    void openSelfCheck();

    TForm1 *m_window;
    TermsPanel *m_panel;
    QAction *m_termsAction;
    QAction *m_selfCheckAction;
    std::shared_ptr<TermCollector> m_collector;
    WordAnalyzer m_analyzer;
    QString m_scriptData;
    QString m_definedTerm;
    QString m_definedPage;
};
