/*
 * Lists the glossary's terms that match the filter text and sends the chosen one out through
 * termChosen. Typing and a new glossary both lead to refilter(), which rebuilds the rows, each
 * carrying its term's index in m_glossary. Enter in the filter or activating a row leads to
 * chooseCurrent(), which turns that index back into a term. eventFilter() lets the list be moved
 * through while the focus stays in the filter.
 */
#include "TermsPanel.h"

#include "ui_TermsPanel.h"

#include <QApplication>
#include <QKeyEvent>

TermsPanel::TermsPanel(QWidget *parent)
    : QDockWidget(parent)
    , ui(std::make_unique<Ui::TermsPanel>())
{
    ui->setupUi(this);
    ui->TermStatus->setText(QStringLiteral("Термины книги читаются…"));
    connect(ui->TermFilter, &QLineEdit::textChanged, this, &TermsPanel::refilter);
    connect(ui->TermFilter, &QLineEdit::returnPressed, this, &TermsPanel::chooseCurrent);
    connect(ui->TermList, &QListWidget::itemActivated, this, &TermsPanel::chooseCurrent);
    ui->TermFilter->installEventFilter(this);
}

TermsPanel::~TermsPanel() = default;

void TermsPanel::setGlossary(const Glossary &glossary)
{
    // The rows' indexes hold only for the glossary they were made from, so the list is rebuilt
    // along with it.
    m_glossary = glossary;
    refilter();
}

void TermsPanel::toggle()
{
    // Hides the panel only when the focus is inside it. An open panel without the focus gets it
    // instead, so it takes a second call to close it.
    if (isVisible() && isAncestorOf(QApplication::focusWidget())) {
        hide();
        return;
    }
    show();
    raise();
    ui->TermFilter->setFocus();
    ui->TermFilter->selectAll();
}

void TermsPanel::refilter()
{
    ui->TermList->clear();
    const QList<int> found = m_glossary.matching(ui->TermFilter->text(), m_analyzer);
    for (int index : found) {
        const GlossaryTerm &term = m_glossary.terms()[index];
        auto *item = new QListWidgetItem(term.term, ui->TermList);
        // The index is into all the terms, not the row number: if the filter leaves terms 4 and 9,
        // row 1 carries 9.
        item->setData(Qt::UserRole, index);
        // A tip guesses rich text; the definition is the page's text, escaped
        // here, and a paragraph wraps a long one.
        item->setToolTip(QStringLiteral("<p>%1</p>").arg(term.definition.toHtmlEscaped()));
    }
    // With a current row set, Enter in the filter chooses the first match at once.
    if (!found.isEmpty())
        ui->TermList->setCurrentRow(0);
    if (m_glossary.isEmpty()) {
        ui->TermStatus->setText(QStringLiteral("В книге не найдено определений терминов"));
        return;
    }
    ui->TermStatus->setText(found.isEmpty() ? QStringLiteral("Таких терминов в книге нет")
                                            : QStringLiteral("Терминов: %1 из %2").arg(found.size()).arg(m_glossary.terms().size()));
}

void TermsPanel::chooseCurrent()
{
    const QListWidgetItem *item = ui->TermList->currentItem();
    // An empty list has no current item, so Enter then does nothing.
    if (!item)
        return;
    emit termChosen(m_glossary.terms().at(item->data(Qt::UserRole).toInt()));
}

bool TermsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Up and down in the filter box move through the list, as in a search box.
    if (watched == ui->TermFilter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            QApplication::sendEvent(ui->TermList, event);
            // Stops the event here, so the filter box does not act on the same key as well.
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}
