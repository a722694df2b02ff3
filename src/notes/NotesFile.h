#pragma once

#include "BookIdentity.h"
#include "ReadingNotes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file the student saves bookmarks, notes and read pages in: an XHTML
// page that any browser shows (the book, each bookmark's page, each passage
// with its note, the pages read), whose elements carry the same data in
// data-* attributes for the program to read back. The head names the book
// (<meta name="textbook-title"> and "textbook-fingerprint") and marks the
// file as the program's (<meta name="textbook-notes" content="1">).
//
//   <li class="bookmark" data-page="27" data-offset="120" data-fraction="0.4">
//   <div class="note" data-page="27" data-prefix="…" data-suffix="…" data-position="311">
//       <blockquote class="passage">exact text</blockquote><p class="note-text">…</p>
//   <li class="read-page" data-page="3">
//
// Every failure is a UserError with a Russian text.
class NotesFile
{
public:
    struct Loaded
    {
        ReadingNotes notes;
        // What could not be loaded, one Russian sentence each.
        QStringList problems;
    };

    static QByteArray toHtml(const ReadingNotes &notes, const BookIdentity &book,
                             const QStringList &entryTitles);
    // Reads what it can; throws when the data is not a notes file at all or
    // belongs to another book. Pages at or beyond pageCount are not placed.
    static Loaded fromHtml(const QByteArray &data, const BookIdentity &book, int pageCount,
                           const QString &fileName);

    // Writes through a temporary file renamed over the old one, so a failed
    // save leaves the old file whole.
    static void save(const QString &path, const ReadingNotes &notes, const BookIdentity &book,
                     const QStringList &entryTitles);
    static Loaded load(const QString &path, const BookIdentity &book, int pageCount);
};
