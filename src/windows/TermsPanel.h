#pragma once

#include "Glossary.h"
#include "WordAnalyzer.h"

#include <QDockWidget>

#include <memory>

namespace Ui {
class TermsPanel;
}

// The «Термины» panel beside the contents: the book's terms in alphabetical
// order with a filter box that finds a term in any word form. Enter or a
// double click on a term asks for its definition to be opened.
class TermsPanel : public QDockWidget
{
    Q_OBJECT
public:
    explicit TermsPanel(QWidget *parent = nullptr);
    ~TermsPanel() override;

    void setGlossary(const Glossary &glossary);
    const Glossary &glossary() const { return m_glossary; }
    // Shows the panel with the keyboard in its filter box, or hides it.
    void toggle();

signals:
    void termChosen(const GlossaryTerm &term);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refilter();
    void chooseCurrent();

    std::unique_ptr<Ui::TermsPanel> ui;
    Glossary m_glossary;
    WordAnalyzer m_analyzer;
};
