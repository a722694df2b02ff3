#include "FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

FindDialog::FindDialog(QWebEnginePage *page)
    : m_page(page)
    , m_text(new QLineEdit(this))
    , m_matchCase(new QCheckBox(QStringLiteral("С учетом регистра"), this))
    , m_matches(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Найти"));
    setObjectName(QStringLiteral("FindDialog"));
    m_text->setObjectName(QStringLiteral("FindText"));
    m_text->setAccessibleName(QStringLiteral("Искать текст"));
    m_matches->setObjectName(QStringLiteral("FindMatches"));

    auto *next = new QPushButton(QStringLiteral("Найти далее"), this);
    auto *previous = new QPushButton(QStringLiteral("Найти назад"), this);
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    next->setObjectName(QStringLiteral("FindNext"));
    previous->setObjectName(QStringLiteral("FindPrevious"));
    next->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Что:"), this), 0, 0);
    layout->addWidget(m_text, 0, 1);
    layout->addWidget(next, 0, 2);
    layout->addWidget(m_matchCase, 1, 1);
    layout->addWidget(previous, 1, 2);
    layout->addWidget(m_matches, 2, 1);
    layout->addWidget(close, 2, 2);

    connect(next, &QPushButton::clicked, this, [this] { find(false); });
    connect(previous, &QPushButton::clicked, this, [this] { find(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, &FindDialog::clearPageMatches);
    // The engine would take the same text again as "find next" and keep the
    // old case rule, so a changed rule starts a new search.
    connect(m_matchCase, &QCheckBox::toggled, this, [this] {
        if (m_page)
            m_page->findText(QString());
        find(false);
    });
}

void FindDialog::showOver(QWidget *owner)
{
    if (parentWidget() != owner)
        setParent(owner, windowFlags());
    show();
    raise();
    activateWindow();
    m_text->setFocus();
    m_text->selectAll();
}

void FindDialog::find(bool backward)
{
    if (!m_page)
        return;
    QWebEnginePage::FindFlags flags;
    if (backward)
        flags |= QWebEnginePage::FindBackward;
    if (m_matchCase->isChecked())
        flags |= QWebEnginePage::FindCaseSensitively;
    QPointer<FindDialog> self(this);
    m_page->findText(m_text->text(), flags, [self](const QWebEngineFindTextResult &result) {
        if (self)
            self->showResult(result);
    });
}

void FindDialog::showResult(const QWebEngineFindTextResult &result)
{
    if (m_text->text().isEmpty())
        m_matches->clear();
    else if (result.numberOfMatches() == 0)
        m_matches->setText(QStringLiteral("Совпадений нет"));
    else
        m_matches->setText(QStringLiteral("Совпадение %1 из %2")
                               .arg(result.activeMatch())
                               .arg(result.numberOfMatches()));
}

void FindDialog::clearPageMatches()
{
    if (m_page)
        m_page->findText(QString());
    m_matches->clear();
}
