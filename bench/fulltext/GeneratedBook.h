#pragma once

#include "BookPage.h"

#include <QList>
#include <QString>
#include <QStringList>

// A large book made of the bundled book's own words, the same on every run:
// pages of about the given size of Russian text, each with a title, headings
// and paragraphs, written as UTF-8 pages into a folder.
class GeneratedBook
{
public:
    // The words the generator draws from, as often as the book uses them.
    explicit GeneratedBook(const QStringList &words);

    // A book's own words, as written, in the order and as often as it uses them.
    static QStringList wordsOf(const QList<BookPage> &pages);

    // Writes pages 0 .. count-1 as <folder>/<n>.htm and lists them.
    QList<BookPage> write(const QString &folder, int count, int textBytes);

private:
    quint32 next();
    QString words(int count);
    QString sentence();

    QStringList m_words;
    quint64 m_state = 0x9E3779B97F4A7C15ull;
};
