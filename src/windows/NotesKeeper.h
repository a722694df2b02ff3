#pragma once

#include "BookIdentity.h"
#include "ReadingNotes.h"

#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>

class HtmlView;
class QAction;
class NotesPanel;
class QMenu;
class TForm1;

// The student's bookmarks, notes and read pages for the run, and their
// commands: bookmarking the shown page, a note on the selected passage,
// saving them into a file the student picks and opening such a file again.
// It marks the notes' passages on each textbook page shown, ticks the
// contents entries read to the end, and before the program ends asks to save
// what is not saved. Handlers throw UserError; the connections made here
// catch it.
class NotesKeeper : public QObject
{
    Q_OBJECT
public:
    explicit NotesKeeper(TForm1 *window);
    ~NotesKeeper() override;

    NotesPanel *panel() const { return m_panel; }
    // The «Закладки» menu: bookmark, note, the panel.
    QMenu *menu() const { return m_menu; }
    // Saving and opening, for the «Файл» menu.
    QList<QAction *> fileActions() const;

    // Once the page view exists: «Заметка…» in its context menu, and the
    // marks and reading checks on every page it shows.
    void attachView(HtmlView *view);

    // Before the program ends: true to go on ending, false to stay (the
    // student cancelled, or saving failed). Asks once per ending.
    bool mayEnd();

    const ReadingNotes &notes() const { return m_notes; }

    void BookmarkPageClick();
    void AddNoteClick();
    void ShowNotesClick();
    void SaveNotesClick();
    void OpenNotesClick();
    void RemoveEntryClick();
    // Opens a line of the panel: the bookmark's page at its place, or the
    // note's page at its passage.
    void openEntry(int row);

private:
    TForm1 *m_window;
    NotesPanel *m_panel;
    QMenu *m_menu;
    HtmlView *m_view = nullptr;
    ReadingNotes m_notes;
    // Notes whose passage was not found where it was on their page.
    QSet<int> m_unplaced;
    QTimer m_readCheck;
    bool m_endAnswered = false;

    // What to show once the page being opened has loaded.
    struct Pending
    {
        int page = -1;
        int note = -1;
        bool hasPosition = false;
        ReadingPosition position;
    } m_pending;

    void connectCommands();
    QStringList entryTitles() const;
    BookIdentity book() const;
    int shownPage() const;
    int shownPageOrThrow() const;
    // Where a failure of a script started without waiting is told: in the
    // error box for the student's commands, in the status bar for what a
    // page's load or scrolling started.
    enum class Report { Box, StatusBar };
    void runNotesScriptThen(const QString &command, const QJsonValue &argument, Report report,
                            std::function<void(const QVariant &)> then);
    void reportFailure(Report report, const std::function<void()> &body);
    void askForNote(int page, const PassageAnchor &anchor);
    void pageLoaded(const QString &url, bool ok);
    void markShownPage(Report report);
    void takeMissing(const QVariantList &missing);
    void checkReadToEnd();
    void markRead(int page);
    QString pickFile(bool saving);
    bool saveNotes();
    void showChanges();
    void revealPanel();
    QStringList entryLines() const;
    void notice(const QString &text);
};
