#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

struct sb_stemmer;

// The book's words as the index knows them. A word is a run of letters and
// digits (a full stop or comma between two digits belongs to it: 12.1.003,
// 1,41); its term is the word in lower case with «ё» read as «е», and for a
// Russian word its stem, so that every form of a word has the same term.
// Terms are UTF-8, the index's own encoding. One analyzer is used by one
// thread at a time.
class WordAnalyzer
{
public:
    WordAnalyzer();
    ~WordAnalyzer();
    WordAnalyzer(const WordAnalyzer &) = delete;
    WordAnalyzer &operator=(const WordAnalyzer &) = delete;

    // Calls found(term, start, end) for each word of a UTF-8 text, in
    // order, while it returns true; start and end are byte offsets.
    template<typename Found>
    void analyze(const char *text, int size, Found found)
    {
        const QString decoded = QString::fromUtf8(text, size);
        qsizetype counted = 0;
        int bytes = 0;
        const auto byteOffset = [&](qsizetype at) {
            bytes += utf8Length(QStringView(decoded).mid(counted, at - counted));
            counted = at;
            return bytes;
        };
        forEachWord(decoded, [&](const QString &folded, qsizetype start, qsizetype end) {
            const int byteStart = byteOffset(start);
            return found(termOf(folded), byteStart, byteOffset(end));
        });
    }
    // Calls found(folded, start, end) for each word of the text, in order,
    // while it returns true: the words folded, not yet stemmed.
    template<typename Found>
    void forEachWord(QStringView text, Found found)
    {
        qsizetype start = 0;
        for (qsizetype end = nextWord(text, 0, &start, &m_folded); end >= 0;
             end = nextWord(text, end, &start, &m_folded)) {
            if (!found(std::as_const(m_folded), start, end))
                return;
        }
    }

    // The term of one word already folded (lower case, «е» for «ё»).
    QByteArray termOf(const QString &folded);
    // A word as the index compares it: lower case, «е» for «ё», without
    // soft hyphens and accents.
    static QString fold(const QString &word);
    // The words of a text, folded, in order.
    static QStringList words(const QString &text);

private:
    // Finds the next word at or after from: returns its end and sets *start
    // and *folded; -1 when there is none.
    static qsizetype nextWord(QStringView text, qsizetype from, qsizetype *start, QString *folded);
    // How many bytes the text takes in UTF-8.
    static int utf8Length(QStringView text);
    QByteArray stem(const QString &folded) const;

    sb_stemmer *m_stemmer = nullptr;
    QString m_folded;
    QHash<QString, QByteArray> m_terms;
};
