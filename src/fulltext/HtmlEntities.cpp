/*
 * Decodes one HTML character reference, named or numeric, starting at an ampersand. decodeAt()
 * finds the closing semicolon, then looks the name up in a fixed table or hands the digits to
 * numeric(). Whatever it cannot recognise as a reference comes back as a plain "&" with *end just
 * past it, so the characters after it remain ordinary text for the caller.
 */
#include "HtmlEntities.h"

#include <QHash>

namespace {

// The longest name looked for, and the longest numeric reference.
constexpr qsizetype LongestReference = 12;

// Keys carry neither the ampersand nor the semicolon, and case matters: "omega" and "Omega" are
// different letters. The table is built on the first call and shared afterwards.
const QHash<QString, char16_t> &namedReferences()
{
    static const QHash<QString, char16_t> names = {
        {QStringLiteral("amp"), u'&'}, {QStringLiteral("lt"), u'<'}, {QStringLiteral("gt"), u'>'},
        {QStringLiteral("quot"), u'"'}, {QStringLiteral("apos"), u'\''}, {QStringLiteral("nbsp"), 0x00A0},
        {QStringLiteral("shy"), 0x00AD}, {QStringLiteral("laquo"), 0x00AB}, {QStringLiteral("raquo"), 0x00BB},
        {QStringLiteral("ndash"), 0x2013}, {QStringLiteral("mdash"), 0x2014}, {QStringLiteral("hellip"), 0x2026},
        {QStringLiteral("bdquo"), 0x201E}, {QStringLiteral("ldquo"), 0x201C}, {QStringLiteral("rdquo"), 0x201D},
        {QStringLiteral("lsquo"), 0x2018}, {QStringLiteral("rsquo"), 0x2019}, {QStringLiteral("copy"), 0x00A9},
        {QStringLiteral("reg"), 0x00AE}, {QStringLiteral("deg"), 0x00B0}, {QStringLiteral("plusmn"), 0x00B1},
        {QStringLiteral("times"), 0x00D7}, {QStringLiteral("divide"), 0x00F7}, {QStringLiteral("middot"), 0x00B7},
        {QStringLiteral("sect"), 0x00A7}, {QStringLiteral("para"), 0x00B6}, {QStringLiteral("minus"), 0x2212},
        {QStringLiteral("le"), 0x2264}, {QStringLiteral("ge"), 0x2265}, {QStringLiteral("ne"), 0x2260},
        {QStringLiteral("asymp"), 0x2248}, {QStringLiteral("micro"), 0x00B5}, {QStringLiteral("sup2"), 0x00B2},
        {QStringLiteral("sup3"), 0x00B3}, {QStringLiteral("frac12"), 0x00BD}, {QStringLiteral("frac14"), 0x00BC},
        {QStringLiteral("bull"), 0x2022}, {QStringLiteral("numero"), 0x2116}, {QStringLiteral("thinsp"), 0x2009},
        {QStringLiteral("ensp"), 0x2002}, {QStringLiteral("emsp"), 0x2003}, {QStringLiteral("zwj"), 0x200D},
        {QStringLiteral("zwnj"), 0x200C}, {QStringLiteral("larr"), 0x2190}, {QStringLiteral("rarr"), 0x2192},
        {QStringLiteral("alpha"), 0x03B1}, {QStringLiteral("beta"), 0x03B2}, {QStringLiteral("gamma"), 0x03B3},
        {QStringLiteral("delta"), 0x03B4}, {QStringLiteral("lambda"), 0x03BB}, {QStringLiteral("mu"), 0x03BC},
        {QStringLiteral("pi"), 0x03C0}, {QStringLiteral("sigma"), 0x03C3}, {QStringLiteral("omega"), 0x03C9},
        {QStringLiteral("Omega"), 0x03A9}, {QStringLiteral("Delta"), 0x0394},
    };
    return names;
}

// Digits that form no valid number, or one that is no character, give the replacement character
// U+FFFD rather than an error.
QString numeric(QStringView digits, int base)
{
    bool ok = false;
    const uint code = digits.toString().toUInt(&ok, base);
    // Zero, values beyond Unicode's last code point and the surrogate range are refused; a lone
    // surrogate would make the UTF-16 string malformed.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QString(QChar(0xFFFD));
    const char32_t point = code;
    // A code above 0xFFFF does not fit one QChar: 0x1F600 becomes the pair D83D DE00.
    return QString::fromUcs4(&point, 1);
}

} // namespace

// The caller passes the index of the ampersand and goes on from *end. For "&amp;lt;" the result is
// "&" and *end points at "lt;", so the decoded ampersand does not start a second reference.
QString HtmlEntities::decodeAt(QStringView html, qsizetype at, qsizetype *end)
{
    *end = at + 1;
    const qsizetype semicolon = html.indexOf(u';', at + 1);
    // The distance counts the ampersand, so a name of up to 11 characters passes. The limit keeps
    // a bare ampersand from pairing with a semicolon far on in the text.
    if (semicolon < 0 || semicolon - at > LongestReference)
        return QStringLiteral("&");
    const QStringView name = html.mid(at + 1, semicolon - at - 1);
    QString decoded;
    // The size test sends "&#;" to the name lookup, where it is not found and stays as typed.
    if (name.size() > 1 && name[0] == u'#') {
        const bool hex = name[1] == u'x' || name[1] == u'X';
        // Skips "#x" or "#" alone: "#x41" leaves "41" in base 16 and "#65" leaves "65" in base 10,
        // both the letter A.
        const QStringView digits = name.mid(hex ? 2 : 1);
        // "&#x;" has no digits and stays text, unlike "&#0;", which is consumed whole and gives
        // U+FFFD.
        if (digits.isEmpty())
            return QStringLiteral("&");
        decoded = numeric(digits, hex ? 16 : 10);
    } else {
        const auto found = namedReferences().constFind(name.toString());
        if (found == namedReferences().constEnd())
            return QStringLiteral("&");
        decoded = QString(QChar(found.value()));
    }
    *end = semicolon + 1;
    return decoded;
}
