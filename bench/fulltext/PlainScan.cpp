/*
 * Answers a query by substring search over page texts folded once in the constructor. Hits keep
 * the order of the pages given, without ranking. m_positions and m_texts run in parallel, with
 * entries only for pages that could be read.
 */
#include "PlainScan.h"

#include "BookIndex.h"
#include "WordAnalyzer.h"

PlainScan::PlainScan(const QList<BookPage> &pages)
{
    for (const BookPage &page : pages) {
        const std::optional<PageText> text = BookIndex::readPage(page.path);
        if (!text)
            continue;
        m_positions.append(page.position);
        m_texts.append(WordAnalyzer::fold(text->text));
        m_bytes += text->text.toUtf8().size();
    }
}

QList<PlainScan::Hit> PlainScan::search(const QString &query, int described) const
{
    const QStringList words = WordAnalyzer::words(query);
    QList<Hit> hits;
    // With no words to look for, the loop below would accept every page.
    if (words.isEmpty())
        return hits;
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        const QString &text = m_texts[i];
        qsizetype first = -1;
        bool all = true;
        for (const QString &word : words) {
            // A plain substring test, so a word also matches inside a longer one.
            const qsizetype at = text.indexOf(word);
            if (at < 0) {
                all = false;
                break;
            }
            if (first < 0)
                first = at;
        }
        if (!all)
            continue;
        Hit hit{m_positions[i], {}};
        // A first word at offset 100 gives characters 40 to 239.
        if (hits.size() < described)
            hit.snippet = text.mid(qMax<qsizetype>(0, first - 60), 200);
        hits.append(hit);
    }
    return hits;
}
