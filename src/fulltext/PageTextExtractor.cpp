#include "PageTextExtractor.h"

#include "HtmlPage.h"

#include <QByteArrayView>
#include <QSet>

namespace {

using Names = QSet<QByteArrayView>;

// Elements whose content is not shown as text.
const Names &unshownElements()
{
    static const Names names = {
        "script", "style", "title", "textarea", "template", "noscript", "iframe", "noembed",
        "noframes", "xmp", "object", "svg", "select", "datalist", "head",
    };
    return names;
}

// Elements that stand apart from the text around them: words never run
// across their edges.
const Names &blockElements()
{
    static const Names names = {
        "address", "article", "aside", "blockquote", "body", "br", "caption", "center", "dd",
        "details", "dialog", "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer",
        "form", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hr", "html", "legend", "li",
        "main", "nav", "ol", "p", "pre", "section", "summary", "table", "tbody", "td",
        "tfoot", "th", "thead", "tr", "ul",
    };
    return names;
}

QByteArrayView nameOf(const xmlNode *element)
{
    return QByteArrayView(reinterpret_cast<const char *>(element->name));
}

bool isHeading(QByteArrayView name)
{
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

QString attribute(const xmlNode *element, const char *name)
{
    xmlChar *value = xmlGetProp(element, reinterpret_cast<const xmlChar *>(name));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

// An inline style that hides the element: display none, or visibility
// hidden or collapse, blanks of any kind around the colon and the value.
bool styleHides(const QString &style)
{
    for (const QStringView declaration : QStringView(style).split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QStringView property = declaration.left(colon).trimmed();
        const QStringView value = declaration.mid(colon + 1).split(u'!').first().trimmed();
        const auto is = [](QStringView text, QLatin1StringView word) {
            return text.compare(word, Qt::CaseInsensitive) == 0;
        };
        if (is(property, QLatin1StringView("display")) && is(value, QLatin1StringView("none")))
            return true;
        if (is(property, QLatin1StringView("visibility"))
            && (is(value, QLatin1StringView("hidden")) || is(value, QLatin1StringView("collapse"))))
            return true;
    }
    return false;
}

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    if (u > u' ')
        return u == 0x00A0;
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f';
}

// The text with each run of blanks (HTML's, and the no-break space) made one
// space, none at its ends; other spaces, such as thin ones, stay as they are.
QString foldBlanks(QString text)
{
    QChar *const start = text.data();
    const QChar *const end = start + text.size();
    QChar *out = start;
    bool gap = false;
    for (const QChar *at = start; at < end; ++at) {
        if (isBlank(*at)) {
            gap = true;
            continue;
        }
        if (gap && out != start)
            *out++ = u' ';
        gap = false;
        *out++ = *at;
    }
    text.truncate(out - start);
    return text;
}

bool isHidden(const xmlNode *element)
{
    if (xmlHasProp(element, reinterpret_cast<const xmlChar *>("hidden")))
        return true;
    return xmlHasProp(element, reinterpret_cast<const xmlChar *>("style")) && styleHides(attribute(element, "style"));
}

// The page's text gathered in one walk over its tree, a blank wherever
// words must not run together; the blanks are folded at the end.
class TextCollector
{
public:
    void walk(const xmlNode *root)
    {
        for (const xmlNode *node = root; node;) {
            const bool opened = enter(node);
            if (opened && node->children) {
                node = node->children;
                continue;
            }
            if (opened)
                leave(node);
            while (node != root && !node->next) {
                node = node->parent;
                leave(node);
            }
            node = node == root ? nullptr : node->next;
        }
    }

    PageText result() const
    {
        return {foldBlanks(QString::fromUtf8(m_text)), foldBlanks(QString::fromUtf8(m_headings))};
    }

private:
    // Takes in a node; true for an element whose children are to be read.
    bool enter(const xmlNode *node)
    {
        if (node->type == XML_TEXT_NODE) {
            put(reinterpret_cast<const char *>(node->content));
            return false;
        }
        if (node->type != XML_ELEMENT_NODE)
            return false;
        const QByteArrayView name = nameOf(node);
        // Navigation (the book's trail of parent entries, its next and
        // previous links) names other pages, and is not this one's text.
        if (unshownElements().contains(name) || name == "nav" || isHidden(node)) {
            separate();
            return false;
        }
        if (blockElements().contains(name))
            separate();
        if (isHeading(name))
            ++m_headingDepth;
        return true;
    }

    void leave(const xmlNode *element)
    {
        const QByteArrayView name = nameOf(element);
        if (blockElements().contains(name))
            separate();
        if (isHeading(name))
            --m_headingDepth;
    }

    // The text stays in libxml2's UTF-8 until the end.
    void put(const char *run)
    {
        m_text += run;
        if (m_headingDepth > 0)
            m_headings += run;
    }

    void separate()
    {
        m_text += ' ';
        m_headings += ' ';
    }

    QByteArray m_text;
    QByteArray m_headings;
    int m_headingDepth = 0;
};

PageText textOf(const HtmlPage &page)
{
    TextCollector collector;
    if (page.root())
        collector.walk(page.root());
    return collector.result();
}

} // namespace

PageText PageTextExtractor::extract(const QByteArray &page)
{
    return textOf(HtmlPage(page));
}

PageText PageTextExtractor::extractText(const QString &html)
{
    return textOf(HtmlPage(html));
}
