/*
 * Searches the page's text and shows where the current match stands. Both search buttons and the
 * case box go through find(), whose answer comes back later to showResult(). That answer sets
 * m_matched, which clearPageMatches() reads when the dialog finishes, to decide whether a
 * selection will be left to remove. The dialog is built without a parent and takes its owner in
 * showOver(), so the same dialog can move from one window to another.
 */
#include "FindDialog.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>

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
    // Escape and the window's own close button end in reject() as well, so finished covers each of
    // these ways out.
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
    // The flags are passed along because setParent() with the parent alone drops the window type
    // and would embed the dialog in the owner. Changing the parent also hides the dialog, so
    // show() has to come after it.
    if (parentWidget() != owner)
        setParent(owner, windowFlags());
    placeBeside(owner);
    show();
    raise();
    activateWindow();
    m_text->setFocus();
    m_text->selectAll();
}

void FindDialog::find(bool backward)
{
    // A selection made from here on is the user's own.
    delete m_selectionWatch;
    if (!m_page)
        return;
    QWebEnginePage::FindFlags flags;
    if (backward)
        flags |= QWebEnginePage::FindBackward;
    if (m_matchCase->isChecked())
        flags |= QWebEnginePage::FindCaseSensitively;
    // The answer may arrive after the dialog is gone; the guarded pointer is null by then.
    QPointer<FindDialog> self(this);
    m_page->findText(m_text->text(), flags, [self](const QWebEngineFindTextResult &result) {
        if (self)
            self->showResult(result);
    });
}

void FindDialog::showResult(const QWebEngineFindTextResult &result)
{
    m_matched = result.numberOfMatches() > 0;
    if (m_text->text().isEmpty())
        m_matches->clear();
    else if (result.numberOfMatches() == 0)
        m_matches->setText(QStringLiteral("Совпадений нет"));
    else
        m_matches->setText(QStringLiteral("Совпадение %1 из %2")
                               .arg(result.activeMatch())
                               .arg(result.numberOfMatches()));
}

// Beside the owner, right of it where the screen has room, else left of it,
// else below it, so that neither window hides the other.
void FindDialog::placeBeside(QWidget *owner)
{
    if (!owner)
        return;
    adjustSize();
    const QRect ownerFrame = owner->frameGeometry();
    const QScreen *screen = owner->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QSize frame = size() + (frameGeometry().size() - geometry().size());
    constexpr int gap = 8;
    // QRect::right() is the last pixel inside, hence the 1: an owner at x 100 and 400 wide has
    // right() 499, so the dialog starts at 500 + 8 = 508.
    QPoint at(ownerFrame.right() + 1 + gap, ownerFrame.top());
    // With that owner on a screen from 0 to 999, a dialog 300 wide ends at 808 and stays on the
    // right. One 600 wide would end at 1108, so it is tried at 100 - 8 - 600 = -508, which is off
    // the screen too and sends it below.
    if (room.isValid() && at.x() + frame.width() > room.right() + 1)
        at.setX(ownerFrame.left() - gap - frame.width());
    if (room.isValid() && at.x() < room.left()) {
        at = QPoint(ownerFrame.left(), ownerFrame.bottom() + 1 + gap);
        // Keeps the lower edge on the screen, even if the dialog then covers part of the owner.
        at.setY(qMin(at.y(), room.bottom() + 1 - frame.height()));
    }
    move(at);
}

// Ending the search, the engine turns its current match into the page's
// selection, drawn grey while the page has no focus; that selection is
// removed as soon as it appears.
void FindDialog::clearPageMatches()
{
    delete m_selectionWatch;
    // The watch must be connected before the empty findText() below, since that call brings about
    // the selection change it waits for.
    if (m_page && m_matched) {
        QPointer<QWebEnginePage> page(m_page);
        m_selectionWatch = new QObject(this);
        connect(m_page, &QWebEnginePage::selectionChanged, m_selectionWatch, [this, page] {
            if (page && page->hasSelection())
                page->runJavaScript(clearSelectionScript(), QWebEngineScript::ApplicationWorld);
            // Not deleted at once: the watch is the context of this very connection, whose
            // function is still running.
            m_selectionWatch->deleteLater();
        });
    }
    m_matched = false;
    if (m_page)
        m_page->findText(QString());
    m_matches->clear();
}

QString FindDialog::clearSelectionScript()
{
    // Read once and kept for later calls; if the resource cannot be opened, the script is empty.
    static const QString script = [] {
        QFile file(QStringLiteral(":/pageview/clear-selection.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return script;
}
