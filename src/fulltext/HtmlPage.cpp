#include "HtmlPage.h"

#include "Windows1251.h"

#include <QStringDecoder>

#include <libxml/HTMLparser.h>

#include <cctype>

namespace {

// How much of a page is searched for its declared encoding, as browsers do.
constexpr qsizetype PrescanLength = 1024;

QString decodeDeclared(const QByteArray &page, const QByteArray &encoding)
{
    if (encoding == "utf-8" || encoding == "utf8" || encoding.startsWith("utf-16") || encoding == "unicode-1-1-utf-8")
        return QString::fromUtf8(page);
    if (encoding.isEmpty() || encoding == "windows-1251" || encoding == "cp1251" || encoding == "x-cp1251")
        return Windows1251::decode(page);
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return Windows1251::decode(page);
    return decoder.decode(page);
}

} // namespace

HtmlPage::HtmlPage(const QByteArray &page)
    : HtmlPage(decode(page))
{
}

HtmlPage::HtmlPage(const QString &html)
{
    // The text is decoded by the rules above, so the parser is told it is
    // UTF-8 and to leave the page's own declaration alone.
    const QByteArray utf8 = html.toUtf8();
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET
        | HTML_PARSE_IGNORE_ENC;
    m_document.reset(htmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8", options));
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
    if (page.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(page.mid(3));
    if (page.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE).decode(page.mid(2));
    if (page.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE).decode(page.mid(2));
    return decodeDeclared(page, declaredEncoding(page));
}
