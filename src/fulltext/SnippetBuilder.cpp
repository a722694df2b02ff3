#include "SnippetBuilder.h"

#include "WordAnalyzer.h"

#include <QHash>
#include <QList>

namespace {

// Words shown before the first match of the snippet.
constexpr int WordsBefore = 5;
constexpr char16_t Ellipsis = 0x2026;
// How many bytes of punctuation may follow the snippet's last word.
constexpr int ClosingMarks = 6;

struct Word
{
    int start = 0;
    int end = 0;
    int term = -1; // which of the query's terms, or -1
};

struct Place
{
    int firstMatch = -1;
    int lastMatch = -1;
};

// The shortest run of at most Words words that holds the most distinct terms;
// the earliest such run wins. A run of many matches of one common term is no
// better than a short run of every term, so repeated matches do not count.
Place bestPlace(const QList<Word> &words, int termCount)
{
    const int size = int(words.size());
    QList<int> inRun(termCount, 0);
    int distinct = 0;
    int start = 0;
    Place best;
    int bestDistinct = 0;
    int bestSpan = 0;
    for (int end = 0; end < size; ++end) {
        const int term = words[end].term;
        if (term < 0)
            continue;
        if (inRun[term]++ == 0)
            ++distinct;
        // Drop from the front what the run can lose without losing a term,
        // and whatever no longer fits.
        while (start < end) {
            const int first = words[start].term;
            const bool tooLong = end - start + 1 > SnippetBuilder::Words;
            if (!tooLong && first >= 0 && inRun[first] == 1)
                break;
            if (first >= 0 && --inRun[first] == 0)
                --distinct;
            ++start;
        }
        const int span = end - start + 1;
        if (distinct > bestDistinct || (distinct == bestDistinct && span < bestSpan)) {
            best = {start, end};
            bestDistinct = distinct;
            bestSpan = span;
        }
    }
    return best;
}

} // namespace

SnippetBuilder::Result SnippetBuilder::build(const QString &text, const QSet<QByteArray> &terms, WordAnalyzer &analyzer)
{
    const QByteArray utf8 = text.toUtf8();
    QHash<QByteArray, int> termNumbers;
    for (const QByteArray &term : terms)
        termNumbers.insert(term, int(termNumbers.size()));

    Result result;
    QList<Word> words;
    words.reserve(utf8.size() / 8);
    // A stem is the beginning of its word, so only a word that begins with
    // one of the terms needs its own term.
    const QList<QByteArray> termList(terms.cbegin(), terms.cend());
    const auto mayMatch = [&termList](const QByteArray &folded) {
        for (const QByteArray &term : termList) {
            if (folded.startsWith(term))
                return true;
        }
        return false;
    };
    analyzer.forEachWord(utf8.constData(), int(utf8.size()), [&](const QByteArray &folded, int start, int end) {
        const int number = mayMatch(folded) ? termNumbers.value(analyzer.termOf(folded), -1) : -1;
        words.append({start, end, number});
        if (number >= 0)
            result.forms.insert(QString::fromUtf8(folded));
        return true;
    });
    if (words.isEmpty())
        return result;

    // The best place, with a few words before it where the snippet has
    // room to spare.
    const Place place = bestPlace(words, int(termNumbers.size()));
    int first = 0;
    if (place.firstMatch >= 0)
        first = qMax(0, place.firstMatch - qMin(WordsBefore, Words - 1 - (place.lastMatch - place.firstMatch)));
    const int last = qMin(int(words.size()), first + Words) - 1;

    Snippet &snippet = result.snippet;
    if (first > 0)
        snippet.text += QChar(Ellipsis) + QStringLiteral(" ");
    int at = words[first].start;
    for (int i = first; i <= last; ++i) {
        if (words[i].term < 0)
            continue;
        snippet.text += QString::fromUtf8(utf8.constData() + at, words[i].start - at);
        const QString word = QString::fromUtf8(utf8.constData() + words[i].start, words[i].end - words[i].start);
        snippet.bold.append({snippet.text.size(), word.size()});
        snippet.text += word;
        at = words[i].end;
    }
    // The last word keeps the punctuation that closes it.
    int end = words[last].end;
    const auto continues = [&utf8](int at) { return (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80; };
    while (end < utf8.size() && (continues(end) || (end - words[last].end < ClosingMarks && utf8[end] != ' ')))
        ++end;
    snippet.text += QString::fromUtf8(utf8.constData() + at, end - at);
    if (last + 1 < words.size())
        snippet.text += QStringLiteral(" ") + QChar(Ellipsis);
    return result;
}
