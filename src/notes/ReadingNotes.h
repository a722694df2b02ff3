#pragma once

#include "PassageAnchor.h"

#include <QList>
#include <QSet>
#include <QString>

// A bookmark: a textbook page (its contents entry's position) and where on
// it the student was reading.
struct Bookmark
{
    int page = 0;
    QString title;
    ReadingPosition position;

    bool operator==(const Bookmark &other) const { return page == other.page && position == other.position; }
};

// A note on a passage of a textbook page.
struct Note
{
    int page = 0;
    QString title;
    PassageAnchor anchor;
    QString text;

    bool operator==(const Note &other) const
    {
        return page == other.page && anchor == other.anchor && text == other.text;
    }
};

// What the student has marked during the run: bookmarks, notes and the pages
// read to the end. It remembers whether a bookmark or a note changed since it
// was last saved, so closing can ask before it is lost.
class ReadingNotes
{
public:
    const QList<Bookmark> &bookmarks() const { return m_bookmarks; }
    const QList<Note> &notes() const { return m_notes; }
    const QSet<int> &readPages() const { return m_readPages; }
    bool isEmpty() const { return m_bookmarks.isEmpty() && m_notes.isEmpty() && m_readPages.isEmpty(); }

    // A bookmark on a page that has one already moves it.
    void setBookmark(const Bookmark &bookmark);
    void addNote(const Note &note);
    void removeBookmark(int index);
    void removeNote(int index);
    // True when the page was not marked read before.
    bool markRead(int page);

    // The notes of one page, with their indexes in notes().
    QList<int> notesOnPage(int page) const;

    // Adds what another set holds and this one does not.
    void merge(const ReadingNotes &other);

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

private:
    QList<Bookmark> m_bookmarks;
    QList<Note> m_notes;
    QSet<int> m_readPages;
    bool m_modified = false;
};
