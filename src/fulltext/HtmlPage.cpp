#include "HtmlPage.h"

#include "Windows1251.h"

#include <QStringDecoder>

#include <libxml/HTMLparser.h>

#include <cctype>

namespace {

// How much of a page is searched for its declared encoding, as browsers do.
constexpr qsizetype PrescanLength = 1024;

constexpr char Utf8Mark[] = "\xEF\xBB\xBF";

// A page without a byte-order mark that names UTF-16 can only be UTF-8 (or
// ASCII), since its declaration was readable byte by byte.
bool isUtf8Name(const QByteArray &encoding)
{
    return encoding == "utf-8" || encoding == "utf8" || encoding.startsWith("utf-16") || encoding == "unicode-1-1-utf-8";
}

QString decodeDeclared(const QByteArray &page, const QByteArray &encoding)
{
    if (isUtf8Name(encoding))
        return QString::fromUtf8(page);
    if (encoding.isEmpty() || encoding == "windows-1251" || encoding == "cp1251" || encoding == "x-cp1251")
        return Windows1251::decode(page);
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return Windows1251::decode(page);
    return decoder.decode(page);
}

// The page's own bytes when they are the UTF-8 text decode() would give, so
// that the parser can read them as they are; null otherwise.
QByteArrayView validUtf8(const QByteArray &page)
{
    QByteArrayView text;
    if (page.startsWith(Utf8Mark))
        text = QByteArrayView(page).sliced(3);
    else if (!page.startsWith("\xFF\xFE") && !page.startsWith("\xFE\xFF")
             && isUtf8Name(HtmlPage::declaredEncoding(page)))
        text = QByteArrayView(page);
    return text.isValidUtf8() ? text : QByteArrayView();
}

} // namespace

HtmlPage::HtmlPage(const QByteArray &page)
{
    const QByteArrayView utf8 = validUtf8(page);
    if (utf8.isNull())
        parse(decode(page).toUtf8());
    else
        parse(utf8);
}

HtmlPage::HtmlPage(const QString &html)
{
    parse(html.toUtf8());
}

void HtmlPage::parse(QByteArrayView utf8)
{
    // The text's encoding is decided by the rules here, so the parser is
    // told it is UTF-8 and to leave the page's own declaration alone.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET
        | HTML_PARSE_IGNORE_ENC;
    m_document.reset(htmlReadMemory(utf8.data(), int(utf8.size()), nullptr, "UTF-8", options));
}

const xmlNode *HtmlPage::root() const
{
    return m_document ? xmlDocGetRootElement(m_document.get()) : nullptr;
}

QByteArray HtmlPage::declaredEncoding(const QByteArray &page)
{
    const QByteArray head = page.left(PrescanLength).toLower();
    for (qsizetype meta = head.indexOf("<meta"); meta >= 0; meta = head.indexOf("<meta", meta + 5)) {
        const qsizetype close = head.indexOf('>', meta);
        const QByteArray tag = head.mid(meta, close < 0 ? -1 : close - meta);
        qsizetype at = tag.indexOf("charset");
        if (at < 0)
            continue;
        at += 7;
        while (at < tag.size() && (tag[at] == ' ' || tag[at] == '='))
            ++at;
        while (at < tag.size() && (tag[at] == '"' || tag[at] == '\''))
            ++at;
        qsizetype end = at;
        while (end < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[end])) || tag[end] == '-'
                                    || tag[end] == '_' || tag[end] == '.' || tag[end] == ':'))
            ++end;
        if (end > at)
            return tag.mid(at, end - at);
    }
    return {};
}

QString HtmlPage::decode(const QByteArray &page)
{
    if (page.startsWith(Utf8Mark))
        return QString::fromUtf8(page.mid(3));
    if (page.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE).decode(page.mid(2));
    if (page.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE).decode(page.mid(2));
    return decodeDeclared(page, declaredEncoding(page));
}
