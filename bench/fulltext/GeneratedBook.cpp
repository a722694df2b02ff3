/*
 * Makes a book of random pages from a word list, which wordsOf can collect from existing pages.
 * Every random choice in write, sentence and words goes through next, which advances one shared
 * state. The text therefore depends on the order of the draws: adding or moving one changes what
 * follows, and a second write continues the sequence instead of repeating it.
 */
#include "GeneratedBook.h"

#include "BookIndex.h"

#include <QDir>
#include <QFile>

GeneratedBook::GeneratedBook(const QStringList &words)
    : m_words(words)
{
}

QStringList GeneratedBook::wordsOf(const QList<BookPage> &pages)
{
    QStringList words;
    for (const BookPage &page : pages) {
        if (const std::optional<PageText> text = BookIndex::readPage(page.path))
            words += text->text.split(u' ', Qt::SkipEmptyParts);
    }
    return words;
}

// A fixed generator (xorshift64*), so the book is the same on any platform.
quint32 GeneratedBook::next()
{
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return quint32((m_state * 0x2545F4914F6CDD1Dull) >> 32);
}

// Picks by position in a list that keeps repeats, so a word listed five times is five times as
// likely as one listed once. The list must not be empty, as its size is the divisor.
QString GeneratedBook::words(int count)
{
    QStringList picked;
    for (int i = 0; i < count; ++i)
        picked.append(m_words.at(int(next() % quint32(m_words.size()))));
    return picked.join(u' ');
}

QString GeneratedBook::sentence()
{
    QString text = words(6 + int(next() % 14));
    text[0] = text[0].toUpper();
    return text + (next() % 5 == 0 ? QStringLiteral(", ") + words(3) + u'.' : QStringLiteral("."));
}

QList<BookPage> GeneratedBook::write(const QString &folder, int count, int textBytes)
{
    QDir().mkpath(folder);
    QList<BookPage> pages;
    for (int n = 0; n < count; ++n) {
        const QString title = words(2 + int(next() % 4));
        QString html = QStringLiteral("<!DOCTYPE html><html lang=\"ru\"><head><meta charset=\"utf-8\"><title>")
                       + title + QStringLiteral("</title></head><body><h1>") + title + QStringLiteral("</h1>");
        qsizetype bytes = 0;
        // Counts the UTF-8 bytes of headings and paragraphs, not the tags or the title, and stops
        // after the paragraph that reaches textBytes, so a page can run slightly over.
        for (int paragraph = 0; bytes < textBytes; ++paragraph) {
            if (paragraph % 8 == 7) {
                const QString heading = words(2 + int(next() % 3));
                html += QStringLiteral("<h2>") + heading + QStringLiteral("</h2>");
                bytes += heading.toUtf8().size();
            }
            QString text;
            // The start value is drawn once, giving 3 to 6 sentences.
            for (int s = 3 + int(next() % 4); s > 0; --s)
                text += sentence() + u' ';
            html += QStringLiteral("<p>") + text.trimmed() + QStringLiteral("</p>\n");
            bytes += text.toUtf8().size();
        }
        html += QStringLiteral("</body></html>\n");
        const QString path = QDir(folder).filePath(QStringLiteral("%1.htm").arg(n));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(html.toUtf8());
        pages.append({n, title, path});
    }
    return pages;
}
