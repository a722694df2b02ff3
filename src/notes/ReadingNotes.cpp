#include "ReadingNotes.h"

void ReadingNotes::setBookmark(const Bookmark &bookmark)
{
    for (Bookmark &existing : m_bookmarks) {
        if (existing.page == bookmark.page) {
            if (existing == bookmark)
                return;
            existing = bookmark;
            m_modified = true;
            return;
        }
    }
    m_bookmarks.append(bookmark);
    m_modified = true;
}

void ReadingNotes::addNote(const Note &note)
{
    m_notes.append(note);
    m_modified = true;
}

void ReadingNotes::removeBookmark(int index)
{
    if (index < 0 || index >= m_bookmarks.size())
        return;
    m_bookmarks.removeAt(index);
    m_modified = true;
}

void ReadingNotes::removeNote(int index)
{
    if (index < 0 || index >= m_notes.size())
        return;
    m_notes.removeAt(index);
    m_modified = true;
}

bool ReadingNotes::markRead(int page)
{
    if (m_readPages.contains(page))
        return false;
    m_readPages.insert(page);
    // A page read is marked by itself, not made by the student: it is saved
    // with the notes, but alone it is no reason to hold up leaving with a
    // question, which every lesson's end would otherwise ask.
    return true;
}

QList<int> ReadingNotes::notesOnPage(int page) const
{
    QList<int> indexes;
    for (int i = 0; i < m_notes.size(); ++i) {
        if (m_notes.at(i).page == page)
            indexes.append(i);
    }
    return indexes;
}

void ReadingNotes::merge(const ReadingNotes &other)
{
    const bool modified = m_modified;
    for (const Bookmark &bookmark : other.m_bookmarks)
        setBookmark(bookmark);
    for (const Note &note : other.m_notes) {
        if (!m_notes.contains(note))
            m_notes.append(note);
    }
    m_readPages.unite(other.m_readPages);
    // What came from a file is saved there already.
    m_modified = modified;
}
