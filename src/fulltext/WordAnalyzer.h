#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

struct sb_stemmer;

// The book's words as the index knows them. A word is a run of letters and
// digits (a full stop or comma between two digits belongs to it: 12.1.003,
// 1,41); its term is the word in lower case with «ё» read as «е», and for a
// Russian word its stem, so that every form of a word has the same term.
// Works on UTF-8, the index's own encoding; offsets are byte offsets.
// One analyzer is used by one thread at a time.
class WordAnalyzer
{
public:
    WordAnalyzer();
    ~WordAnalyzer();
    WordAnalyzer(const WordAnalyzer &) = delete;
    WordAnalyzer &operator=(const WordAnalyzer &) = delete;

    // Calls found(term, start, end) for each word of the text, in order,
    // while it returns true.
    template<typename Found>
    void analyze(const char *text, int size, Found found)
    {
        forEachWord(text, size, [&](const QByteArray &folded, int start, int end) {
            return found(termOf(folded), start, end);
        });
    }
    // Calls found(folded, start, end) for each word of the text, in order,
    // while it returns true: the words folded, not yet stemmed.
    template<typename Found>
    void forEachWord(const char *text, int size, Found found)
    {
        int start = 0;
        for (int end = nextWord(text, size, 0, &start, &m_folded); end >= 0;
             end = nextWord(text, size, end, &start, &m_folded)) {
            if (!found(m_folded, start, end))
                return;
        }
    }

    // The term of one word already folded (lower case, «е» for «ё»).
    QByteArray termOf(const QByteArray &folded);
    // A word as the index compares it: lower case, «е» for «ё», without
    // soft hyphens and accents.
    static QString fold(const QString &word);
    // The words of a text, folded, in order.
    static QStringList words(const QString &text);

private:
    // Finds the next word at or after from: returns its end and sets *start
    // and *folded; -1 when there is none.
    static int nextWord(const char *text, int size, int from, int *start, QByteArray *folded);
    QByteArray stem(const QByteArray &folded) const;

    sb_stemmer *m_stemmer = nullptr;
    QByteArray m_folded;
    QHash<QByteArray, QByteArray> m_terms;
};
