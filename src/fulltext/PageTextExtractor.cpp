/*
 * Turns a page's bytes into the text a reader sees. Decoding comes first: a byte-order mark wins,
 * then a charset named in a meta element, then windows-1251. The decoded markup is then walked
 * once from left to right, and its text and character references go to two sinks, one for the
 * whole page and one for headings. The helpers return the position past a tag, comment or skipped
 * element, and the walk resumes there. No element tree is built: between steps the walk keeps its
 * position, the heading depth and what the sinks hold.
 */
#include "PageTextExtractor.h"

#include "HtmlEntities.h"
#include "Windows1251.h"

#include <QSet>
#include <cctype>
#include <QStringDecoder>

namespace {

// How much of a page is searched for its declared encoding, as browsers do.
constexpr qsizetype PrescanLength = 1024;

// Elements whose content is not shown as text: read past up to their end tag.
const QSet<QString> &unshownElements()
{
    // The content is dropped up to the first end tag of the same name, so something that looks
    // like another tag inside a script's string is not read as one.
    static const QSet<QString> names = {
        QStringLiteral("script"), QStringLiteral("style"), QStringLiteral("title"),
        QStringLiteral("textarea"), QStringLiteral("template"), QStringLiteral("noscript"),
        QStringLiteral("iframe"), QStringLiteral("noembed"), QStringLiteral("noframes"),
        QStringLiteral("xmp"), QStringLiteral("object"), QStringLiteral("svg"),
        QStringLiteral("select"), QStringLiteral("datalist"), QStringLiteral("head"),
    };
    return names;
}

// Elements that have no end tag. The walk leaves them before it looks at hiding: a hidden input
// would otherwise start a search for an end tag that never comes, and the rest of the page would
// be lost.
const QSet<QString> &voidElements()
{
    static const QSet<QString> names = {
        QStringLiteral("area"), QStringLiteral("base"), QStringLiteral("br"), QStringLiteral("col"),
        QStringLiteral("embed"), QStringLiteral("hr"), QStringLiteral("img"), QStringLiteral("input"),
        QStringLiteral("link"), QStringLiteral("meta"), QStringLiteral("param"), QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr"),
    };
    return names;
}

// Elements that stand apart from the text around them: words never run
// across their edges.
const QSet<QString> &blockElements()
{
    static const QSet<QString> names = {
        QStringLiteral("address"), QStringLiteral("article"), QStringLiteral("aside"),
        QStringLiteral("blockquote"), QStringLiteral("body"), QStringLiteral("br"),
        QStringLiteral("caption"), QStringLiteral("center"), QStringLiteral("dd"),
        QStringLiteral("details"), QStringLiteral("dialog"), QStringLiteral("div"),
        QStringLiteral("dl"), QStringLiteral("dt"), QStringLiteral("fieldset"),
        QStringLiteral("figcaption"), QStringLiteral("figure"), QStringLiteral("footer"),
        QStringLiteral("form"), QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),
        QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"), QStringLiteral("header"),
        QStringLiteral("hr"), QStringLiteral("html"), QStringLiteral("legend"), QStringLiteral("li"),
        QStringLiteral("main"), QStringLiteral("nav"), QStringLiteral("ol"), QStringLiteral("p"),
        QStringLiteral("pre"), QStringLiteral("section"), QStringLiteral("summary"),
        QStringLiteral("table"), QStringLiteral("tbody"), QStringLiteral("td"),
        QStringLiteral("tfoot"), QStringLiteral("th"), QStringLiteral("thead"),
        QStringLiteral("tr"), QStringLiteral("ul"),
    };
    return names;
}

// Expects the name in lower case, as readTag gives it. The length is tested first so that name[1]
// is not read on a one-letter name such as p; hr and h7 fail the digit range.
bool isHeading(const QString &name)
{
    return name.size() == 2 && name[0] == u'h' && name[1] >= u'1' && name[1] <= u'6';
}

// The no-break space counts as a blank, so one written as a character reference folds together
// with ordinary spaces.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == QChar(0x00A0);
}

// Text collected with its blanks folded.
struct TextSink
{
    QString out;
    // A blank was seen but is not written yet. It outlives a call to put, so a word split over two
    // runs stays whole, while a blank that ends one run still parts it from the next.
    bool gap = false;

    void put(QStringView run)
    {
        const qsizetype size = run.size();
        for (qsizetype at = 0; at < size;) {
            if (isBlank(run[at])) {
                gap = true;
                ++at;
                continue;
            }
            // Words with single spaces between them stay as they are.
            qsizetype end = at + 1;
            // A single space is stepped over together with the first character of the next word.
            // Two spaces, a tab or a space at the run's end stop the copy, and the outer loop
            // turns them into a gap.
            while (end < size) {
                if (!isBlank(run[end]))
                    ++end;
                else if (run[end] == u' ' && end + 1 < size && !isBlank(run[end + 1]))
                    end += 2;
                else
                    break;
            }
            // The space is written only when a word follows and another came before, so out
            // neither starts nor ends with one. Two spaces, "a", two spaces, "b" and a space give
            // "a b", with gap left true.
            if (gap && !out.isEmpty())
                out.append(u' ');
            gap = false;
            out.append(run.mid(at, end - at));
            at = end;
        }
    }
};

// One tag as written: its name in lower case, whether it ends the element,
// whether it hides its content, and where it ends in the page.
struct Tag
{
    QString name;
    bool closing = false;
    bool selfClosing = false;
    bool hides = false;
    // Stays 0 when the name is empty, so callers must test the name before they use it.
    qsizetype end = 0;
};

// Expects the attribute's name in lower case. The hidden attribute counts whatever its value; a
// style is compared without case or spaces, so "Display: None" matches as "display:none".
bool hidesContent(const QString &attribute, const QString &value)
{
    if (attribute == u"hidden")
        return true;
    if (attribute != u"style")
        return false;
    QString style = value.toLower();
    style.remove(u' ');
    return style.contains(u"display:none") || style.contains(u"visibility:hidden");
}

// Reads the tag starting at html[at] == '<'; the name is empty for what is no tag.
Tag readTag(QStringView html, qsizetype at)
{
    Tag tag;
    const qsizetype size = html.size();
    qsizetype i = at + 1;
    if (i < size && html[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < size && (html[i].isLetterOrNumber() || html[i] == u'-' || html[i] == u':'))
        ++i;
    // A name must begin with a letter, so the '<' in "1 < 2" makes no tag and can be kept as text.
    if (i == nameStart || !html[nameStart].isLetter())
        return tag;
    tag.name = html.mid(nameStart, i - nameStart).toString().toLower();
    // Attributes up to the closing '>', values quoted or not.
    while (i < size && html[i] != u'>') {
        // A slash marks the tag as self-closing only when it comes right before the '>': a blank
        // or an attribute after it clears the flag again.
        if (isBlank(html[i]) || html[i] == u'/') {
            tag.selfClosing = html[i] == u'/';
            ++i;
            continue;
        }
        tag.selfClosing = false;
        const qsizetype attributeStart = i;
        while (i < size && !isBlank(html[i]) && html[i] != u'=' && html[i] != u'>' && html[i] != u'/')
            ++i;
        const QString attribute = html.mid(attributeStart, i - attributeStart).toString().toLower();
        QString value;
        while (i < size && isBlank(html[i]))
            ++i;
        if (i < size && html[i] == u'=') {
            ++i;
            while (i < size && isBlank(html[i]))
                ++i;
            // A quoted value may hold blanks and '>' without ending the tag. With no closing quote
            // it runs to the page's end.
            if (i < size && (html[i] == u'"' || html[i] == u'\'')) {
                const QChar quote = html[i];
                const qsizetype close = html.indexOf(quote, i + 1);
                const qsizetype valueEnd = close < 0 ? size : close;
                value = html.mid(i + 1, valueEnd - i - 1).toString();
                i = close < 0 ? size : close + 1;
            } else {
                // An unquoted value keeps its slashes, so href=a/ right before the '>' does not
                // make the tag self-closing.
                const qsizetype valueStart = i;
                while (i < size && !isBlank(html[i]) && html[i] != u'>')
                    ++i;
                value = html.mid(valueStart, i - valueStart).toString();
            }
        }
        if (!tag.closing && hidesContent(attribute, value))
            tag.hides = true;
    }
    tag.end = i < size ? i + 1 : size;
    return tag;
}

// Where the element ends that starts before from: past its end tag, or the
// page's end when it has none.
qsizetype pastEndTag(QStringView html, const QString &name, qsizetype from)
{
    const QString endTag = QStringLiteral("</") + name;
    for (qsizetype at = html.indexOf(endTag, from, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(endTag, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + endTag.size();
        // The name must end here. In a search for the end of head, the end tag of header begins
        // with the same letters and is passed over.
        if (after >= html.size() || !html[after].isLetterOrNumber()) {
            const qsizetype close = html.indexOf(u'>', after);
            return close < 0 ? html.size() : close + 1;
        }
    }
    // A head left open ends where the body begins.
    if (name == u"head") {
        // The position is that of the body tag itself, not past it, so the walk still reads that
        // tag in the usual way.
        const qsizetype body = html.indexOf(QStringLiteral("<body"), from, Qt::CaseInsensitive);
        if (body >= 0)
            return body;
    }
    return html.size();
}

// Where a hidden element ends, counting elements of its name nested in it.
qsizetype pastHiddenElement(QStringView html, const QString &name, qsizetype from)
{
    // Starts at 1 for the element whose start tag was already read. A hidden div with one div
    // inside counts 1, 2, 1, 0 and ends at the second end tag, not at the first.
    int open = 1;
    for (qsizetype at = html.indexOf(u'<', from); at >= 0; at = html.indexOf(u'<', at + 1)) {
        const Tag tag = readTag(html, at);
        if (tag.name != name)
            continue;
        if (!tag.closing && !tag.selfClosing)
            ++open;
        else if (tag.closing && --open == 0)
            return tag.end;
    }
    return html.size();
}

// A comment ends only at its "-->", so a '>' within it does not cut it short. Doctypes and
// processing instructions come here too and end at the first '>'. Whatever is left open runs to
// the page's end.
qsizetype pastComment(QStringView html, qsizetype at)
{
    const bool comment = html.mid(at, 4) == u"<!--";
    const qsizetype close = comment ? html.indexOf(u"-->", at + 4) : html.indexOf(u'>', at);
    if (close < 0)
        return html.size();
    return close + (comment ? 3 : 1);
}

// Expects the encoding's name in lower case. A declared utf-16 is read as UTF-8, because a meta
// element that could be found byte by byte cannot stand in UTF-16 text. No name, or one Qt does
// not know, means windows-1251.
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

QByteArray PageTextExtractor::declaredEncoding(const QByteArray &page)
{
    // Lower case finds the element however it is written, and gives the name in the form that
    // decodeDeclared compares.
    const QByteArray head = page.left(PrescanLength).toLower();
    for (qsizetype meta = head.indexOf("<meta"); meta >= 0; meta = head.indexOf("<meta", meta + 5)) {
        const qsizetype close = head.indexOf('>', meta);
        // Cutting at the '>' keeps a charset in a later element from being taken for this one's. A
        // length of -1 takes all that is left when the tag does not close within the prescan.
        const QByteArray tag = head.mid(meta, close < 0 ? -1 : close - meta);
        qsizetype at = tag.indexOf("charset");
        if (at < 0)
            continue;
        // Steps past the 7 letters of "charset". For charset="utf-8" the '=' and the quote are
        // skipped next, and the name ends at the closing quote. The word is sought anywhere in the
        // tag, so the older form inside a content attribute works as well.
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

QString PageTextExtractor::decode(const QByteArray &page)
{
    // The mark overrides what a meta element says, and its bytes are cut off so that they do not
    // reach the text.
    if (page.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(page.mid(3));
    if (page.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE).decode(page.mid(2));
    if (page.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE).decode(page.mid(2));
    return decodeDeclared(page, declaredEncoding(page));
}

PageText PageTextExtractor::extract(const QByteArray &page)
{
    return extractText(decode(page));
}

PageText PageTextExtractor::extractText(const QString &source)
{
    const QStringView html(source);
    const qsizetype size = html.size();
    TextSink text;
    TextSink headings;
    int headingDepth = 0;
    const auto putRun = [&](QStringView run) {
        text.put(run);
        if (headingDepth > 0)
            headings.put(run);
    };
    // No space is written here, so several block edges in a row still give a single space.
    const auto separate = [&] {
        text.gap = true;
        headings.gap = true;
    };

    for (qsizetype i = 0; i < size;) {
        const QChar c = html[i];
        if (c == u'&') {
            qsizetype end = i;
            // Decoded text goes straight to the sinks, so a reference that stands for '<' is not
            // read as the start of a tag.
            putRun(HtmlEntities::decodeAt(html, i, &end));
            i = end;
            continue;
        }
        if (c != u'<') {
            // Text up to the next tag or character reference.
            qsizetype end = i + 1;
            while (end < size && html[end] != u'<' && html[end] != u'&')
                ++end;
            putRun(html.mid(i, end - i));
            i = end;
            continue;
        }
        const QChar next = i + 1 < size ? html[i + 1] : QChar();
        if (next == u'!' || next == u'?') {
            i = pastComment(html, i);
            continue;
        }
        const Tag tag = readTag(html, i);
        if (tag.name.isEmpty()) {
            putRun(html.mid(i, 1));
            ++i;
            continue;
        }
        i = tag.end;
        // Done before the test for an end tag, so both edges of a block part words. Inline tags
        // such as b do not, and a word partly in bold stays whole.
        if (blockElements().contains(tag.name))
            separate();
        if (tag.closing) {
            // A stray end tag must not take the depth below 0, or the next heading's text would be
            // missed.
            if (isHeading(tag.name) && headingDepth > 0)
                --headingDepth;
            continue;
        }
        if (voidElements().contains(tag.name) || tag.selfClosing)
            continue;
        if (unshownElements().contains(tag.name)) {
            i = pastEndTag(html, tag.name, i);
            // Text on either side of a skipped script must not join into one word.
            separate();
        } else if (tag.hides || tag.name == u"nav") {
            // Navigation (the book's trail of parent entries, its next and
            // previous links) names other pages, and is not this one's text.
            i = pastHiddenElement(html, tag.name, i);
            separate();
        } else if (isHeading(tag.name)) {
            ++headingDepth;
        }
    }
    return {text.out, headings.out};
}
