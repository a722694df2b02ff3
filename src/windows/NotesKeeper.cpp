/*
 * Ties the student's bookmarks, notes and read pages to the main window, the shown page and the
 * notes panel. Commands about the shown page find its contents entry, ask the page through a
 * script and go on in a callback when the answer comes; showChanges() then brings the panel and
 * the ticks in line with m_notes. Opening an entry takes two steps: openEntry() leaves the target
 * in m_pending, and pageLoaded() uses it up. Until attachView() is called no page counts as shown.
 * Panel rows number the bookmarks first, then the notes.
 */
#include "NotesKeeper.h"

#include "ApplicationTitle.h"
#include "CentredMessageBox.h"
#include "HandlerGuard.h"
#include "HtmlDocument.h"
#include "HtmlView.h"
#include "MessageBoxes.h"
#include "NotesFile.h"
#include "NotesPanel.h"
#include "NotesScript.h"
#include "PagePath.h"
#include "RussianFileColumns.h"
#include "TransientSettings.h"
#include "Unit1.h"
#include "UserError.h"
#include "ValueOrThrow.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QJsonArray>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidgetItem>
#include <QUrl>

static const QString BookTitle = QStringLiteral("Охрана труда и безопасность жизнедеятельности");
static const QString FileFilter = QStringLiteral("Заметки (*.html *.htm)");
static constexpr int NoticeMs = 4000;
// How long scrolling must pause before the page is asked whether its end is shown.
static constexpr int ReadCheckDelayMs = 400;
// The most characters of a passage quoted in the note's question and in a panel line, counted
// after its blanks are folded.
static constexpr int LineLength = 90;

NotesKeeper::NotesKeeper(TForm1 *window)
    : QObject(window)
    , m_window(window)
    , m_panel(new NotesPanel(window))
    , m_menu(new QMenu(QStringLiteral("Закладки"), window))
{
    m_panel->setObjectName(QStringLiteral("NotesPanel"));
    m_panel->hide();
    m_menu->setObjectName(QStringLiteral("NotesMenu"));
    m_menu->addActions({m_panel->bookmarkPageAction(), m_panel->addNoteAction(), m_panel->showNotesAction()});
    // The keys work wherever the focus is in the main window.
    window->addActions({m_panel->bookmarkPageAction(), m_panel->addNoteAction(), m_panel->showNotesAction(),
                        m_panel->saveNotesAction()});
    // One check per pause: the timer does not repeat, and a new start() while it runs begins the
    // wait again.
    m_readCheck.setSingleShot(true);
    m_readCheck.setInterval(ReadCheckDelayMs);
    connect(&m_readCheck, &QTimer::timeout, this, [this] { runGuarded([this] { checkReadToEnd(); }); });
    connectCommands();
    showChanges();
}

NotesKeeper::~NotesKeeper() = default;

void NotesKeeper::connectCommands()
{
    const std::pair<QAction *, void (NotesKeeper::*)()> commands[] = {
        {m_panel->bookmarkPageAction(), &NotesKeeper::BookmarkPageClick},
        {m_panel->addNoteAction(), &NotesKeeper::AddNoteClick},
        {m_panel->showNotesAction(), &NotesKeeper::ShowNotesClick},
        {m_panel->saveNotesAction(), &NotesKeeper::SaveNotesClick},
        {m_panel->openNotesAction(), &NotesKeeper::OpenNotesClick},
        {m_panel->removeEntryAction(), &NotesKeeper::RemoveEntryClick},
    };
    // The handlers in the table take no arguments, as connectGuarded() needs; entryOpened carries
    // a row, so it is connected separately with its own guard.
    for (const auto &[action, handler] : commands)
        connectGuarded(action, &QAction::triggered, this, handler);
    connect(m_panel, &NotesPanel::entryOpened, this, [this](int row) { runGuarded([this, row] { openEntry(row); }); });
}

QList<QAction *> NotesKeeper::fileActions() const
{
    return {m_panel->saveNotesAction(), m_panel->openNotesAction()};
}

void NotesKeeper::attachView(HtmlView *view)
{
    m_view = view;
    view->addContextMenuAction(m_panel->addNoteAction());
    // Asked by a page's load, not by the student: what goes wrong with the
    // marks is told in the status bar, not in a box to close.
    connect(view, &HtmlView::DocumentComplete, this, [this](const QString &url, bool ok) {
        reportFailure(Report::StatusBar, [&] { pageLoaded(url, ok); });
    });
    // Each scroll restarts the running timer, so the check comes only once scrolling has rested
    // for the whole delay.
    connect(view, &HtmlView::ReadingScrolled, &m_readCheck, qOverload<>(&QTimer::start));
}

QStringList NotesKeeper::entryTitles() const
{
    QStringList titles;
    // entryAt() gives null past the last entry, which ends the loop. An entry's place in this list
    // is the page number used in the notes, the ticks and m_pending.
    for (int position = 0; const QTreeWidgetItem *entry = m_window->entryAt(position); ++position)
        titles.append(entry->text(0));
    return titles;
}

BookIdentity NotesKeeper::book() const
{
    return BookIdentity::of(BookTitle, entryTitles());
}

// The contents entry whose page is shown, or -1 for any other page.
int NotesKeeper::shownPage() const
{
    if (!m_view)
        return -1;
    const QUrl shown(m_view->LocationURL());
    for (int position = 0; m_window->entryAt(position); ++position) {
        const QString path = PagePath::forPosition(position);
        if (QUrl::fromLocalFile(path) == shown)
            return PagePath::isPage(path) ? position : -1;
    }
    return -1;
}

// For commands that make sense only on a page of the book; the error thrown here ends the command
// before anything is changed.
int NotesKeeper::shownPageOrThrow() const
{
    const int page = shownPage();
    if (page < 0)
        throw UserError(QStringLiteral("Закладки и заметки ставятся на страницах учебника: откройте страницу из содержания."));
    return page;
}

// The page's answer comes from the event loop, so nothing the program does
// meanwhile (another page's load, the read check's timer) runs inside a wait.
void NotesKeeper::runNotesScriptThen(const QString &command, const QJsonValue &argument, Report report,
                                     std::function<void(const QVariant &)> then)
{
    HtmlDocument *document = m_view ? m_view->Document() : nullptr;
    if (!document)
        throw UserError(QStringLiteral("Страница не загружена"));
    // The call returns before the page answers, so report and then are captured by value;
    // references to this method's arguments would be dead by then.
    document->runScriptThen(NotesScript::call(command, argument), this,
                            [this, report, then](const PageViewResult &result) {
                                // valueOrThrow() runs inside the guarded body, so a script that
                                // failed is reported the same way as an error thrown by the
                                // callback itself.
                                reportFailure(report, [&] { then(valueOrThrow(result)); });
                            });
}

void NotesKeeper::reportFailure(Report report, const std::function<void()> &body)
{
    if (report == Report::Box) {
        runGuarded(body);
        return;
    }
    try {
        body();
    } catch (const UserError &error) {
        notice(error.description());
    }
}

void NotesKeeper::BookmarkPageClick()
{
    // The page is settled before the script is sent: by the time the answer comes another page may
    // be shown, and the bookmark belongs to the one asked.
    const int page = shownPageOrThrow();
    runNotesScriptThen(QStringLiteral("position"), QJsonValue(), Report::Box, [this, page](const QVariant &where) {
        m_notes.setBookmark({page, entryTitles().value(page), ReadingPosition::fromVariant(where)});
        showChanges();
        revealPanel();
        notice(QStringLiteral("Закладка: %1").arg(entryTitles().value(page)));
    });
}

void NotesKeeper::AddNoteClick()
{
    const int page = shownPageOrThrow();
    runNotesScriptThen(QStringLiteral("anchor"), QJsonValue(), Report::Box, [this, page](const QVariant &passage) {
        askForNote(page, PassageAnchor::fromVariant(passage));
    });
}

// The selected passage's note, typed by the student.
void NotesKeeper::askForNote(int page, const PassageAnchor &anchor)
{
    if (anchor.isEmpty())
        throw UserError(QStringLiteral("Выделите на странице место, к которому относится заметка."));
    bool ok = false;
    const QString text = QInputDialog::getMultiLineText(
        m_window, QStringLiteral("Заметка"),
        QStringLiteral("Заметка к месту «%1»:").arg(anchor.exact.simplified().left(LineLength)), QString(), &ok);
    // Only cancelling drops the note; OK passes the text on even when it is empty.
    if (!ok)
        return;
    m_notes.addNote({page, entryTitles().value(page), anchor, text});
    // The marking is answered later. If the passage is not found, takeMissing() refreshes the list
    // again by itself.
    markShownPage(Report::Box);
    showChanges();
    revealPanel();
    // Selects the last row, where the new note is expected: with 2 bookmarks and 3 notes that is 2
    // + 3 - 1 = 4.
    m_panel->setCurrentEntry(int(m_notes.bookmarks().size() + m_notes.notes().size()) - 1);
}

void NotesKeeper::ShowNotesClick()
{
    // Hides the panel only when the focus is inside it. A visible panel without the focus gets the
    // focus instead, so the key first leads to the list and then closes it.
    if (m_panel->isVisible() && m_panel->isAncestorOf(QApplication::focusWidget()))
        m_panel->hide();
    else
        m_panel->showAndFocus();
}

void NotesKeeper::SaveNotesClick()
{
    saveNotes();
}

// The file the student picks, or an empty path when they cancel.
QString NotesKeeper::pickFile(bool saving)
{
    const TransientSettings settings;
    QFileDialog dialog(m_window, saving ? QStringLiteral("Сохранить заметки") : QStringLiteral("Открыть заметки"),
                       QString(), FileFilter);
    // The dialog is the parent of the proxy model and deletes it when this method returns.
    dialog.setProxyModel(new RussianFileColumns(&dialog));
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without a suffix gets this one: «notes» is saved as «notes.html».
        dialog.setDefaultSuffix(QStringLiteral("html"));
        dialog.selectFile(QStringLiteral("заметки.html"));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// True only when the notes were written, false when the student cancels; an error in saving passes
// to the caller. mayEnd() relies on the difference to keep the program open.
bool NotesKeeper::saveNotes()
{
    const QString picked = pickFile(true);
    if (picked.isEmpty())
        return false;
    NotesFile::save(picked, m_notes, book(), entryTitles());
    // Comes after save(), so that an error thrown there leaves the notes marked as changed and the
    // question at exit is still asked.
    m_notes.setModified(false);
    notice(QStringLiteral("Заметки сохранены: %1").arg(QDir::toNativeSeparators(picked)));
    return true;
}

void NotesKeeper::OpenNotesClick()
{
    const QString picked = pickFile(false);
    if (picked.isEmpty())
        return;
    // The file is read before the merge, so an error thrown in loading leaves the present notes as
    // they were.
    const NotesFile::Loaded loaded = NotesFile::load(picked, book(), int(entryTitles().size()));
    m_notes.merge(loaded.notes);
    // The set holds indices into the list of notes, which the merge may change. It fills again as
    // pages are marked.
    m_unplaced.clear();
    // Checked first because markShownPage() throws when no page of the book is shown, and opening
    // a file is allowed then too.
    if (shownPage() >= 0)
        markShownPage(Report::Box);
    showChanges();
    revealPanel();
    m_panel->showAndFocus();
    if (!loaded.problems.isEmpty())
        MessageBoxes::showMessage(QStringLiteral("Заметки открыты, но не всё удалось поставить на место:\n")
                                  + loaded.problems.join(QLatin1Char('\n')));
}

void NotesKeeper::RemoveEntryClick()
{
    const int row = m_panel->currentEntry();
    const int bookmarks = int(m_notes.bookmarks().size());
    if (row < 0)
        return;
    if (row < bookmarks) {
        m_notes.removeBookmark(row);
    } else {
        // Rows after the bookmarks are notes: with 2 bookmarks, row 3 is note 3 - 2 = 1.
        m_notes.removeNote(row - bookmarks);
        // Removing a note shifts the indices of those after it, so the remembered ones no longer
        // fit. The marks on the page carry the same indices as ids and are therefore sent anew.
        m_unplaced.clear();
        if (shownPage() >= 0)
            markShownPage(Report::Box);
    }
    showChanges();
}

void NotesKeeper::openEntry(int row)
{
    const int bookmarks = int(m_notes.bookmarks().size());
    if (row < 0 || row >= bookmarks + m_notes.notes().size())
        return;
    // Emptied first, so that a note or position left from an earlier request cannot mix with this
    // one.
    m_pending = {};
    if (row < bookmarks) {
        m_pending.page = m_notes.bookmarks().at(row).page;
        m_pending.hasPosition = true;
        m_pending.position = m_notes.bookmarks().at(row).position;
    } else {
        m_pending.note = row - bookmarks;
        m_pending.page = m_notes.notes().at(m_pending.note).page;
    }
    // Must come last: the load it starts ends in pageLoaded(), which reads m_pending.
    m_window->openEntry(m_pending.page);
}

void NotesKeeper::pageLoaded(const QString &url, bool ok)
{
    Q_UNUSED(url);
    // Taken and emptied whatever the load's outcome. A request whose page failed to load, or was
    // overtaken by another page, is dropped and does not move some later page.
    const Pending pending = std::exchange(m_pending, {});
    const int page = ok ? shownPage() : -1;
    if (page < 0)
        return;
    // A fresh page has no marks to take away: only notes need the script.
    if (!m_notes.notesOnPage(page).isEmpty())
        markShownPage(Report::StatusBar);
    // The page runs the scripts in the order given: the passage is marked
    // by the time it is scrolled to.
    const auto ignored = [](const QVariant &) {};
    // The target applies only if the page that loaded is the one asked for. A note is scrolled to
    // by its index, the id it was marked with; a bookmark by its stored position.
    if (page == pending.page && pending.note >= 0)
        runNotesScriptThen(QStringLiteral("reveal"), pending.note, Report::StatusBar, ignored);
    else if (page == pending.page && pending.hasPosition)
        runNotesScriptThen(QStringLiteral("restore"), pending.position.toJson(), Report::StatusBar, ignored);
    // A page short enough to fit the view may never be scrolled, so the check is also started by
    // the load.
    m_readCheck.start();
}

// Marks the notes of the shown page on it; a passage no longer found is told.
void NotesKeeper::markShownPage(Report report)
{
    const int page = shownPageOrThrow();
    QJsonArray anchors;
    for (const int index : m_notes.notesOnPage(page)) {
        QJsonObject anchor = m_notes.notes().at(index).anchor.toJson();
        // The id is the note's index in m_notes; the page answers with the ids it could not place,
        // and takeMissing() reads them as indices again.
        anchor.insert(QStringLiteral("id"), index);
        anchors.append(anchor);
    }
    runNotesScriptThen(QStringLiteral("mark"), anchors, report,
                       [this](const QVariant &missing) { takeMissing(missing.toList()); });
}

// Remembers the notes whose passage was not found and tells only of new ones, so loading the same
// page again does not repeat the notice. Entries leave the set only when it is cleared, on opening
// a file or removing a note.
void NotesKeeper::takeMissing(const QVariantList &missing)
{
    bool newlyMissing = false;
    for (const QVariant &index : missing) {
        if (!m_unplaced.contains(index.toInt())) {
            m_unplaced.insert(index.toInt());
            newlyMissing = true;
        }
    }
    if (newlyMissing) {
        showChanges();
        notice(QStringLiteral("На этой странице не найдено место заметки: страница изменилась. Заметка осталась в списке."));
    }
}

// Asked by itself after scrolling, not by the student: a page that does not
// answer is not reported here.
void NotesKeeper::checkReadToEnd()
{
    const int page = shownPage();
    HtmlDocument *document = m_view ? m_view->Document() : nullptr;
    // A page already read is not asked again, which spares a script call at every pause in
    // scrolling.
    if (page < 0 || m_notes.readPages().contains(page) || !document)
        return;
    document->runScriptThen(NotesScript::call(QStringLiteral("readToEnd")), this,
                            [this, page](const PageViewResult &atEnd) {
                                if (atEnd.ok() && atEnd.value().toBool())
                                    markRead(page);
                            });
}

void NotesKeeper::markRead(int page)
{
    // Checked again because a second check may have been sent before the first was answered;
    // without this the notice would appear twice.
    if (m_notes.readPages().contains(page))
        return;
    m_notes.markRead(page);
    showChanges();
    notice(QStringLiteral("Страница прочитана: прочитано %1 из %2")
               .arg(m_notes.readPages().size())
               .arg(entryTitles().size()));
}

// The panel's lines, the ticks in the contents and the count of read entries.
void NotesKeeper::showChanges()
{
    m_panel->setEntries(entryLines());
    const QStringList titles = entryTitles();
    for (int position = 0; position < titles.size(); ++position) {
        // Ticks are only set here, not taken away. An entry not yet read keeps no check state, and
        // Qt draws no box for it.
        if (m_notes.readPages().contains(position))
            m_window->entryAt(position)->setData(0, Qt::CheckStateRole, Qt::Checked);
    }
    m_panel->setReadCount(int(m_notes.readPages().size()), int(titles.size()));
}

// The list comes into view when the student adds to it or opens a file, not
// when a page is ticked by itself: the panel takes room from the tool bar.
void NotesKeeper::revealPanel()
{
    // A child of a hidden window counts as not visible, so the window itself is checked too.
    if (!m_panel->isVisible() && m_window->isVisible())
        m_panel->show();
}

// Bookmarks first, then notes, each in stored order: openEntry(), RemoveEntryClick() and
// askForNote() work out rows from this order, so it must change together with them.
QStringList NotesKeeper::entryLines() const
{
    const QStringList titles = entryTitles();
    QStringList lines;
    for (const Bookmark &bookmark : m_notes.bookmarks())
        lines.append(QStringLiteral("Закладка: %1").arg(titles.value(bookmark.page).simplified()));
    for (int i = 0; i < m_notes.notes().size(); ++i) {
        const Note &note = m_notes.notes().at(i);
        // Both texts go in through one arg() call, so a «%2» inside the quoted passage is not
        // taken for a placeholder.
        QString line = QStringLiteral("«%1» — %2").arg(note.anchor.exact.simplified().left(LineLength),
                                                        note.text.simplified());
        line += QStringLiteral("\n%1").arg(titles.value(note.page).simplified());
        if (m_unplaced.contains(i))
            line += QStringLiteral(" (место на странице не найдено)");
        lines.append(line);
    }
    return lines;
}

void NotesKeeper::notice(const QString &text)
{
    m_window->statusBar()->showMessage(text, NoticeMs);
}

// Whether the program may close. Unchanged notes need no question, and once the student has agreed
// to end, later calls do not ask again.
bool NotesKeeper::mayEnd()
{
    if (m_endAnswered || !m_notes.isModified())
        return true;
    CentredMessageBox box(QMessageBox::Question, ApplicationTitle::current(),
                          QStringLiteral("Закладки и заметки не сохранены. Сохранить их перед выходом?"));
    box.setObjectName(QStringLiteral("SaveNotesBox"));
    QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    // «Нет» ends without saving; «Отмена» and Esc leave this false, and the program stays open.
    bool end = box.clickedButton() == no;
    // «Да» ends only if the file was written: cancelling the file dialog gives false, and an error
    // is shown in its box while end stays false.
    if (box.clickedButton() == yes)
        runGuarded([&] { end = saveNotes(); });
    m_endAnswered = end;
    return end;
}
