#include "WordAnalyzer.h"

#include "StemCorrections.h"

#include <QChar>

#include <libstemmer.h>

namespace {

constexpr char32_t SoftHyphen = 0x00AD;
// Words longer than this are not stemmed (nothing Russian is that long).
constexpr int LongestStemmedWord = 64;
// The cache of terms is dropped when it grows past this many words.
constexpr int MostCachedWords = 200000;

// The character at text[at], a surrogate pair read as one; *next is set past it.
char32_t pointAt(QStringView text, qsizetype at, qsizetype *next)
{
    const QChar unit = text[at];
    if (unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        *next = at + 2;
        return QChar::surrogateToUcs4(unit, text[at + 1]);
    }
    *next = at + 1;
    return unit.unicode();
}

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
    // Combining marks begin at U+0300; Russian letters, the most common, are none.
    if (point < 0x0300)
        return point == SoftHyphen;
    return !isRussianLetter(point) && QChar::isMark(point);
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
    if (QChar::requiresSurrogates(lower) != QChar::requiresSurrogates(point))
        return point;
    return lower == U'ё' ? U'е' : lower;
}

// Writes the folded characters of text[from, to) that a word keeps into *word.
void foldInto(QStringView text, qsizetype from, qsizetype to, QString *word)
{
    // Folding never makes a character longer, so the word fits in the span.
    word->resize(to - from);
    QChar *out = word->data();
    for (qsizetype at = from, next = 0; at < to; at = next) {
        const char32_t point = pointAt(text, at, &next);
        if (isIgnoredInWord(point))
            continue;
        const char32_t lower = folded(point);
        if (QChar::requiresSurrogates(lower)) {
            *out++ = QChar(QChar::highSurrogate(lower));
            *out++ = QChar(QChar::lowSurrogate(lower));
        } else {
            *out++ = QChar(char16_t(lower));
        }
    }
    word->resize(out - word->constData());
}

bool isRussianWord(const QString &folded)
{
    if (folded.isEmpty())
        return false;
    for (const QChar c : folded) {
        if (c.unicode() < 0x0430 || c.unicode() > 0x044F)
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

qsizetype WordAnalyzer::nextWord(QStringView text, qsizetype from, qsizetype *start, QString *word)
{
    const qsizetype size = text.size();
    qsizetype at = from;
    qsizetype next = 0;
    // Skip to the first letter or digit.
    for (;; at = next) {
        if (at >= size)
            return -1;
        if (isWordCharacter(pointAt(text, at, &next)))
            break;
    }
    *start = at;
    qsizetype end = at;
    char32_t previous = 0;
    for (; at < size; at = next) {
        const char32_t point = pointAt(text, at, &next);
        if (isWordCharacter(point)) {
            end = next;
        } else if (isIgnoredInWord(point)) {
            continue;
        } else if ((point == '.' || point == ',') && isDigit(previous) && next < size) {
            qsizetype after = 0;
            if (!isDigit(pointAt(text, next, &after)))
                break;
        } else {
            break;
        }
        previous = point;
    }
    foldInto(text, *start, end, word);
    return end;
}

int WordAnalyzer::utf8Length(QStringView text)
{
    // A surrogate pair stands for a character of four bytes, two per half.
    int length = 0;
    for (const QChar c : text)
        length += c.unicode() < 0x80 ? 1 : (c.unicode() < 0x800 || c.isSurrogate()) ? 2 : 3;
    return length;
}

QByteArray WordAnalyzer::termOf(const QString &folded)
{
    const auto cached = m_terms.constFind(folded);
    if (cached != m_terms.constEnd())
        return cached.value();
    if (m_terms.size() >= MostCachedWords)
        m_terms.clear();
    const QByteArray term = stem(folded);
    m_terms.insert(folded, term);
    return term;
}

QByteArray WordAnalyzer::stem(const QString &folded) const
{
    const QByteArray utf8 = folded.toUtf8();
    if (!m_stemmer || folded.size() > LongestStemmedWord || !isRussianWord(folded))
        return utf8;
    const QByteArray corrected = StemCorrections::bundled().value(utf8);
    if (!corrected.isEmpty())
        return corrected;
    const sb_symbol *stemmed = sb_stemmer_stem(m_stemmer, reinterpret_cast<const sb_symbol *>(utf8.constData()),
                                               int(utf8.size()));
    if (!stemmed)
        return utf8;
    return QByteArray(reinterpret_cast<const char *>(stemmed), sb_stemmer_length(m_stemmer));
}

QString WordAnalyzer::fold(const QString &word)
{
    QString out;
    foldInto(word, 0, word.size(), &out);
    return out;
}

QStringList WordAnalyzer::words(const QString &text)
{
    QStringList found;
    QString word;
    qsizetype start = 0;
    for (qsizetype end = nextWord(text, 0, &start, &word); end >= 0; end = nextWord(text, end, &start, &word))
        found.append(word);
    return found;
}
