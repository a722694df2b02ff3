/*
 * Turns UTF-8 text into the folded words and stemmed terms that indexing and searching compare.
 * nextWord decodes code points one at a time, passes over what is not a word character, and
 * gathers the next word, already folded, through a WordBuffer. Its returned end is the from of the
 * following call, which is how words and the header's forEachWord walk a text. termOf then maps a
 * folded word to its term through a cache, calling stem on a miss. The stemmer and the cache
 * belong to the analyzer, while splitting and folding keep no state.
 */
#include "WordAnalyzer.h"

#include "StemCorrections.h"

#include <QChar>

#include <libstemmer.h>

namespace {

constexpr char32_t Invalid = 0xFFFD;
constexpr char32_t SoftHyphen = 0x00AD;
// Words longer than this are not stemmed (nothing Russian is that long).
constexpr int LongestStemmedWord = 64 * 2;
// The cache of terms is dropped when it grows past this many words.
constexpr int MostCachedWords = 200000;

// The code point at text[*at], moving *at past it.
char32_t decode(const char *text, int size, int *at)
{
    const auto byte = [&](int i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(*at);
    if (lead < 0x80) {
        ++*at;
        return lead;
    }
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || *at + length > size) {
        // A stray continuation byte or a sequence cut off by the end of the text costs one byte,
        // so decoding always advances and can pick up again at the next byte.
        ++*at;
        return Invalid;
    }
    // The mask keeps the lead byte's payload bits: for D0 B0, D0 & 1F gives 10, and shifting by 6
    // and adding 30 gives U+0430.
    char32_t point = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(*at + i);
        if ((next & 0xC0) != 0x80) {
            ++*at;
            return Invalid;
        }
        point = (point << 6) | (next & 0x3F);
    }
    *at += length;
    return point;
}

// A word's bytes gathered on the stack and handed to its QByteArray in few
// calls: words are short, and this loop runs for every letter of the book.
class WordBuffer
{
public:
    explicit WordBuffer(QByteArray *word) : m_word(word) { m_word->resize(0); }
    // The word is complete only once the buffer is destroyed; until then its last bytes may be
    // missing from the QByteArray.
    ~WordBuffer() { flush(); }
    void append(char32_t point)
    {
        // Leaves room for the longest encoding, four bytes, so no character is split between
        // flushes.
        if (m_size > int(sizeof m_bytes) - 4)
            flush();
        if (point < 0x80) {
            m_bytes[m_size++] = char(point);
        } else if (point < 0x800) {
            m_bytes[m_size++] = char(0xC0 | (point >> 6));
            m_bytes[m_size++] = char(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            m_bytes[m_size++] = char(0xE0 | (point >> 12));
            m_bytes[m_size++] = char(0x80 | ((point >> 6) & 0x3F));
            m_bytes[m_size++] = char(0x80 | (point & 0x3F));
        } else {
            m_bytes[m_size++] = char(0xF0 | (point >> 18));
            m_bytes[m_size++] = char(0x80 | ((point >> 12) & 0x3F));
            m_bytes[m_size++] = char(0x80 | ((point >> 6) & 0x3F));
            m_bytes[m_size++] = char(0x80 | (point & 0x3F));
        }
    }

private:
    void flush()
    {
        m_word->append(m_bytes, m_size);
        m_size = 0;
    }

    QByteArray *m_word;
    char m_bytes[128];
    int m_size = 0;
};

bool isRussianLetter(char32_t point)
{
    // Ё (U+0401) and ё (U+0451) lie outside the alphabet's contiguous range.
    return (point >= 0x0410 && point <= 0x044F) || point == 0x0401 || point == 0x0451;
}

bool isWordCharacter(char32_t point)
{
    if (point < 0x80)
        return (point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z') || (point >= '0' && point <= '9');
    return isRussianLetter(point) || QChar::isLetterOrNumber(point);
}

bool isDigit(char32_t point)
{
    return point < 0x80 ? point >= '0' && point <= '9' : QChar::isDigit(point);
}

// Part of a word without being a letter: accents and soft hyphens are left out.
bool isIgnoredInWord(char32_t point)
{
    return point == SoftHyphen || (point >= 0x80 && QChar::isMark(point));
}

char32_t folded(char32_t point)
{
    if (point < 0x80)
        return point >= 'A' && point <= 'Z' ? point + ('a' - 'A') : point;
    // Russian letters, most of the book, without the general case tables.
    if (point >= 0x0410 && point <= 0x042F)
        return point + 0x20;
    if (point >= 0x0430 && point <= 0x044F)
        return point;
    const char32_t lower = QChar::toLower(point);
    // Both Ё and ё arrive here as ё, since neither is in the ranges above.
    return lower == U'ё' ? U'е' : lower;
}

bool isRussianWord(const QByteArray &folded)
{
    // Lower-case Russian letters are U+0430..U+044F: D0 B0..D0 BF, D1 80..D1 8F.
    if (folded.isEmpty() || folded.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < folded.size(); i += 2) {
        const auto lead = static_cast<unsigned char>(folded[i]);
        const auto next = static_cast<unsigned char>(folded[i + 1]);
        const bool russian = (lead == 0xD0 && next >= 0xB0 && next <= 0xBF) || (lead == 0xD1 && next >= 0x80 && next <= 0x8F);
        if (!russian)
            return false;
    }
    return true;
}

} // namespace

// If the stemmer cannot be created the pointer stays null, and stem then returns words unstemmed.
WordAnalyzer::WordAnalyzer()
    : m_stemmer(sb_stemmer_new("russian", "UTF_8"))
{
}

WordAnalyzer::~WordAnalyzer()
{
    if (m_stemmer)
        sb_stemmer_delete(m_stemmer);
}

int WordAnalyzer::nextWord(const char *text, int size, int from, int *start, QByteArray *word)
{
    int at = from;
    // Skip to the first letter or digit.
    for (;;) {
        if (at >= size)
            return -1;
        const int here = at;
        if (isWordCharacter(decode(text, size, &at))) {
            at = here;
            break;
        }
    }
    *start = at;
    // end moves only past word characters, so trailing accents, soft hyphens or punctuation stay
    // outside the word's range.
    int end = at;
    char32_t previous = 0;
    WordBuffer bytes(word);
    while (at < size) {
        const int here = at;
        const char32_t point = decode(text, size, &at);
        if (isWordCharacter(point)) {
            bytes.append(folded(point));
            end = at;
        } else if (isIgnoredInWord(point)) {
            // previous is left alone, so an accent or soft hyphen after a digit does not hide that
            // digit from the separator test.
            continue;
        } else if ((point == '.' || point == ',') && isDigit(previous) && at < size) {
            // Looks one character ahead without moving at: in "1,41" the comma is kept, while in
            // "12. Next" the word ends after 12.
            int after = at;
            if (!isDigit(decode(text, size, &after)))
                break;
            bytes.append(point);
        } else {
            at = here;
            break;
        }
        // After a kept separator this is no longer a digit, so a second one directly following
        // would end the word.
        previous = point;
    }
    return end;
}

QByteArray WordAnalyzer::termOf(const QByteArray &folded)
{
    const auto cached = m_terms.constFind(folded);
    if (cached != m_terms.constEnd())
        return cached.value();
    // Terms can be computed again, so emptying the whole cache costs time but changes no result.
    if (m_terms.size() >= MostCachedWords)
        m_terms.clear();
    const QByteArray term = stem(folded);
    m_terms.insert(folded, term);
    return term;
}

QByteArray WordAnalyzer::stem(const QByteArray &folded) const
{
    // The limit counts bytes, so 128 means 64 two-byte Russian letters; longer words, numbers and
    // words with other letters are their own terms.
    if (!m_stemmer || folded.size() > LongestStemmedWord || !isRussianWord(folded))
        return folded;
    // Corrections come before the stemmer and override it; an empty value means there is none for
    // this word.
    const QByteArray corrected = StemCorrections::bundled().value(folded);
    if (!corrected.isEmpty())
        return corrected;
    const sb_symbol *stemmed = sb_stemmer_stem(m_stemmer, reinterpret_cast<const sb_symbol *>(folded.constData()),
                                               int(folded.size()));
    if (!stemmed)
        return folded;
    // The stemmer owns the returned buffer and reuses it on the next call, so the bytes are copied
    // out at once.
    return QByteArray(reinterpret_cast<const char *>(stemmed), sb_stemmer_length(m_stemmer));
}

QString WordAnalyzer::fold(const QString &word)
{
    const QByteArray utf8 = word.toUtf8();
    QByteArray out;
    {
        // The inner scope destroys the buffer, flushing its bytes into out before out is read.
        WordBuffer bytes(&out);
        int at = 0;
        while (at < int(utf8.size())) {
            const char32_t point = decode(utf8.constData(), int(utf8.size()), &at);
            if (!isIgnoredInWord(point))
                bytes.append(folded(point));
        }
    }
    return QString::fromUtf8(out);
}

QStringList WordAnalyzer::words(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QStringList found;
    QByteArray word;
    int start = 0;
    for (int end = nextWord(utf8.constData(), int(utf8.size()), 0, &start, &word); end >= 0;
         end = nextWord(utf8.constData(), int(utf8.size()), end, &start, &word))
        found.append(QString::fromUtf8(word));
    return found;
}
