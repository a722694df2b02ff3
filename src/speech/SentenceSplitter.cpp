/*
 * Scans a text for runs of stop marks and decides at each run whether a sentence ends there. split
 * finds the run and what follows it, endsSentence weighs the neighbouring word and character
 * against the abbreviation table, and addSpan trims the piece, cuts it to length and drops it if
 * it has no letter or digit. The spans are offsets into the text given, in rising order and
 * without overlap.
 */
#include "SentenceSplitter.h"

#include "SpeechResources.h"

namespace {

bool isTerminal(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'…';
}

// Closing quotes and brackets that belong to the sentence before them.
bool isClosing(QChar c)
{
    return c == u'»' || c == u')' || c == u'"' || c == u'\'' || c == u'”' || c == u'’' || c == u']';
}

} // namespace

SentenceSplitter::SentenceSplitter()
    : SentenceSplitter(SpeechResources::text(QStringLiteral(":/speech/sentence-abbreviations.txt")))
{
}

SentenceSplitter::SentenceSplitter(const QString &table)
{
    readTable(table);
}

void SentenceSplitter::readTable(const QString &table)
{
    for (const QStringList &fields : SpeechResources::tableRows(table)) {
        if (fields.size() != 2)
            continue;
        // Entries are compared with a lower-cased run of letters, so one written with a capital or
        // a full stop would match nothing. Rows of another kind are passed over.
        if (fields[0] == QLatin1String("always"))
            m_always.insert(fields[1]);
        else if (fields[0] == QLatin1String("before-number"))
            m_beforeNumber.insert(fields[1]);
    }
}

QString SentenceSplitter::wordBefore(const QString &text, int stop)
{
    // Gives an empty word when a digit or bracket stands before the stop; no table entry matches
    // that.
    int start = stop;
    while (start > 0 && text[start - 1].isLetter())
        --start;
    return text.mid(start, stop - start);
}

// stop: the last terminal mark of a run; next: the first character after the
// blanks that follow it (text.size() at the end).
bool SentenceSplitter::endsSentence(const QString &text, int stop, int next) const
{
    if (next >= text.size())
        return true;
    const QChar following = text[next];
    // Holds after «!», «?» and «…» as well: a small letter continues the sentence.
    if (following.isLower())
        return false;
    // Only a lone full stop can belong to an abbreviation; runs such as «...» or «?!» end the
    // sentence without a look at the table.
    const bool singleStop = text[stop] == u'.' && (stop == 0 || !isTerminal(text[stop - 1]));
    if (!singleStop)
        return true;
    const QString word = wordBefore(text, stop);
    if (word.size() == 1 && word[0].isUpper() && following.isUpper())
        return false;
    const QString folded = word.toLower();
    if (m_always.contains(folded))
        return false;
    // With «рис» in this set, «рис. 5» goes on, while «рис. Далее» is split.
    if (m_beforeNumber.contains(folded) && following.isDigit())
        return false;
    return true;
}

void SentenceSplitter::addSpan(QList<Span> &spans, const QString &text, int start, int end)
{
    while (start < end && text[start].isSpace())
        ++start;
    while (end > start && text[end - 1].isSpace())
        --end;
    // Long runs without a full stop are cut at the last blank before the
    // limit, or at the limit itself when there is none.
    while (end - start > MaxLength) {
        // A run of 1000 characters without blanks becomes pieces of 400, 400 and 200.
        int cut = start + MaxLength;
        while (cut > start && !text[cut].isSpace())
            --cut;
        if (cut == start)
            cut = start + MaxLength;
        // The piece is at most MaxLength long, so this call goes no deeper; it trims the piece and
        // checks it for a word.
        addSpan(spans, text, start, cut);
        start = cut;
        while (start < end && text[start].isSpace())
            ++start;
    }
    bool hasWord = false;
    for (int i = start; i < end && !hasWord; ++i)
        hasWord = text[i].isLetterOrNumber();
    if (hasWord)
        spans.append({start, end});
}

QList<SentenceSplitter::Span> SentenceSplitter::split(const QString &text) const
{
    QList<Span> spans;
    int start = 0;
    int i = 0;
    while (i < text.size()) {
        if (!isTerminal(text[i])) {
            ++i;
            continue;
        }
        int stop = i;
        while (stop + 1 < text.size() && isTerminal(text[stop + 1]))
            ++stop;
        int end = stop + 1;
        while (end < text.size() && isClosing(text[end]))
            ++end;
        if (end < text.size() && !text[end].isSpace()) {
            i = end; // «12.1.003», «т.е.»: a stop inside a word or number
            continue;
        }
        int next = end;
        while (next < text.size() && text[next].isSpace())
            ++next;
        // When the stop ends nothing, start stays where it is and the text so far joins the next
        // piece.
        if (endsSentence(text, stop, next)) {
            addSpan(spans, text, start, end);
            start = end;
        }
        i = next;
    }
    // Takes the rest when the text has no final stop, as in a heading; an empty or blank rest adds
    // no span.
    addSpan(spans, text, start, text.size());
    return spans;
}
