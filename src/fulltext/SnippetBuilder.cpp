#include "SnippetBuilder.h"

#include "WordAnalyzer.h"

#include <QHash>
#include <QList>

namespace {

// Words shown before the first match of the snippet.
constexpr int WordsBefore = 5;
constexpr char16_t Ellipsis = 0x2026;
// How many bytes of punctuation (in UTF-8) may follow the snippet's last word.
constexpr int ClosingMarks = 6;

struct Word
{
    qsizetype start = 0;
    qsizetype end = 0;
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
    QHash<QByteArray, int> termNumbers;
    QStringList termTexts;
    for (const QByteArray &term : terms) {
        termNumbers.insert(term, int(termNumbers.size()));
        termTexts.append(QString::fromUtf8(term));
    }

    Result result;
    QList<Word> words;
    words.reserve(text.size() / 6);
    // A stem is the beginning of its word, so only a word that begins with
    // one of the terms needs its own term.
    const auto mayMatch = [&termTexts](const QString &folded) {
        for (const QString &term : termTexts) {
            if (folded.startsWith(term))
                return true;
        }
        return false;
    };
    analyzer.forEachWord(text, [&](const QString &folded, qsizetype start, qsizetype end) {
        const int number = mayMatch(folded) ? termNumbers.value(analyzer.termOf(folded), -1) : -1;
        words.append({start, end, number});
        if (number >= 0)
            result.forms.insert(folded);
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

    const QStringView shown(text);
    Snippet &snippet = result.snippet;
    if (first > 0)
        snippet.text += QChar(Ellipsis) + QStringLiteral(" ");
    qsizetype at = words[first].start;
    for (int i = first; i <= last; ++i) {
        if (words[i].term < 0)
            continue;
        snippet.text += shown.mid(at, words[i].start - at);
        const QStringView word = shown.mid(words[i].start, words[i].end - words[i].start);
        snippet.bold.append({snippet.text.size(), word.size()});
        snippet.text += word;
        at = words[i].end;
    }
    // The last word keeps the punctuation that closes it.
    qsizetype end = words[last].end;
    const auto closingBytes = [&] { return shown.mid(words[last].end, end - words[last].end).toUtf8().size(); };
    while (end < shown.size()
           && (shown[end].isLowSurrogate() || (closingBytes() < ClosingMarks && shown[end] != u' ')))
        ++end;
    snippet.text += shown.mid(at, end - at);
    if (last + 1 < words.size())
        snippet.text += QStringLiteral(" ") + QChar(Ellipsis);
    return result;
}
