/*
 * Keeps a sorted list of terms without duplicates and finds them by typed words, comparing both
 * word beginnings and stems from a WordAnalyzer. The constructor fixes the order, and matching
 * returns indexes into it. scriptData writes the same words and stems out as JSON, so that the
 * page script can search without the analyzer.
 */
#include "Glossary.h"

#include "WordAnalyzer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {

QByteArray stemOf(const QString &folded, WordAnalyzer &analyzer)
{
    return analyzer.termOf(folded);
}

bool wordMatches(const QString &typed, const QByteArray &typedStem, const QString &word, WordAnalyzer &analyzer)
{
    // The prefix serves a word still being typed, the stem another form of a finished one.
    return word.startsWith(typed) || stemOf(word, analyzer) == typedStem;
}

} // namespace

Glossary::Glossary(const QList<GlossaryTerm> &terms)
{
    QSet<QString> seen;
    for (const GlossaryTerm &term : terms) {
        // The folded key only decides equality; the term is stored as written. The first of
        // several equal terms wins, so the order of the input matters.
        const QString key = WordAnalyzer::fold(term.term);
        if (key.trimmed().isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        m_terms.append(term);
    }
    std::stable_sort(m_terms.begin(), m_terms.end(), [](const GlossaryTerm &a, const GlossaryTerm &b) {
        // Strings compare by character code, where «ё» comes after «я», so unfolded terms with it
        // would sort to the end.
        return WordAnalyzer::fold(a.term) < WordAnalyzer::fold(b.term);
    });
}

QList<int> Glossary::matching(const QString &typed, WordAnalyzer &analyzer) const
{
    const QStringList wanted = WordAnalyzer::words(typed);
    QList<QByteArray> wantedStems;
    for (const QString &word : wanted)
        wantedStems.append(stemOf(word, analyzer));
    QList<int> found;
    for (int i = 0; i < m_terms.size(); ++i) {
        const QStringList words = WordAnalyzer::words(m_terms[i].term);
        // Stays true when nothing is typed, which selects the whole list. Typed words may match in
        // any order, and two of them may match the same word.
        bool all = true;
        for (int w = 0; w < wanted.size() && all; ++w) {
            all = std::any_of(words.cbegin(), words.cend(), [&](const QString &word) {
                return wordMatches(wanted[w], wantedStems[w], word, analyzer);
            });
        }
        if (all)
            found.append(i);
    }
    return found;
}

QString Glossary::scriptData(WordAnalyzer &analyzer) const
{
    QJsonArray list;
    for (const GlossaryTerm &term : m_terms) {
        QJsonArray words;
        QJsonArray stems;
        for (const QString &word : WordAnalyzer::words(term.term)) {
            words.append(word);
            stems.append(QString::fromUtf8(stemOf(word, analyzer)));
        }
        // Skipped terms make this list shorter than terms(), so its indexes need not agree with
        // those from matching.
        if (words.isEmpty())
            continue;
        list.append(QJsonObject{{QStringLiteral("words"), words},
                                {QStringLiteral("stems"), stems},
                                {QStringLiteral("term"), term.term},
                                {QStringLiteral("definition"), term.definition},
                                {QStringLiteral("position"), term.position}});
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}
