#include "TermExtractor.h"

#include "HtmlPage.h"

#include <algorithm>
#include <cstring>

namespace {

bool isElement(const xmlNode *node, const char *name)
{
    return node && node->type == XML_ELEMENT_NODE
        && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar *>(name)) == 0;
}

QString folded(const QString &text)
{
    return text.simplified();
}

QString textOf(const xmlNode *node)
{
    xmlChar *content = xmlNodeGetContent(node);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(content));
    xmlFree(content);
    return text;
}

// Whether a text node holds only blanks (as QString::trimmed() takes them),
// read in place: most text starts with a letter, so this ends at once.
bool isBlankText(const xmlNode *node)
{
    const auto *at = reinterpret_cast<const char *>(node->content);
    if (!at)
        return true;
    const char *const end = at + std::strlen(at);
    while (at < end) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x80) {
            if (byte != ' ' && (byte < '\t' || byte > '\r'))
                return false;
            ++at;
            continue;
        }
        // One whole UTF-8 sequence: its lead byte tells its length.
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        const QString character = QString::fromUtf8(at, std::min<qsizetype>(length, end - at));
        if (character.isEmpty() || !character.at(0).isSpace())
            return false;
        at += length;
    }
    return true;
}

// Whether a node counts as a neighbour: an element, or text other than blanks.
bool isMeaningful(const xmlNode *node)
{
    return node->type == XML_ELEMENT_NODE || (node->type == XML_TEXT_NODE && !isBlankText(node));
}

const xmlNode *nextMeaningful(const xmlNode *node)
{
    for (node = node->next; node; node = node->next) {
        if (isMeaningful(node))
            return node;
    }
    return nullptr;
}

const xmlNode *firstMeaningful(const xmlNode *parent)
{
    const xmlNode *first = parent->children;
    if (!first)
        return nullptr;
    return isMeaningful(first) ? first : nextMeaningful(first);
}

bool isDash(QChar c)
{
    return c == QChar(0x2014) || c == QChar(0x2013) || c == u'-';
}

void addTerm(QList<GlossaryTerm> &terms, const QString &term, const QString &definition, int position)
{
    const QString cleanTerm = folded(term);
    const QString cleanDefinition = folded(definition);
    if (cleanTerm.isEmpty() || cleanDefinition.isEmpty())
        return;
    terms.append({cleanTerm, cleanDefinition, position});
}

// <dt>term</dt> followed by its <dd>.
void readListEntry(const xmlNode *dt, QList<GlossaryTerm> &terms, int position)
{
    const xmlNode *dd = nextMeaningful(dt);
    if (isElement(dd, "dd"))
        addTerm(terms, textOf(dt), textOf(dd), position);
}

// <p><b>term</b> — definition</p>: the rest of the paragraph after the dash.
void readParagraph(const xmlNode *paragraph, QList<GlossaryTerm> &terms, int position)
{
    const xmlNode *bold = firstMeaningful(paragraph);
    if (!isElement(bold, "b") && !isElement(bold, "strong"))
        return;
    const xmlNode *after = bold->next;
    if (!after || after->type != XML_TEXT_NODE)
        return;
    const QString lead = textOf(after).trimmed();
    if (lead.isEmpty() || !isDash(lead[0]))
        return;
    QString rest = lead.mid(1);
    for (const xmlNode *node = after->next; node; node = node->next)
        rest += textOf(node);
    addTerm(terms, textOf(bold), rest, position);
}

void walk(const xmlNode *node, QList<GlossaryTerm> &terms, int position)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (isElement(node, "dt")) {
            readListEntry(node, terms, position);
            continue;
        }
        if (isElement(node, "p") || isElement(node, "li"))
            readParagraph(node, terms, position);
        if (!isElement(node, "script") && !isElement(node, "style") && !isElement(node, "nav"))
            walk(node->children, terms, position);
    }
}

// Only a page with a definition list or bold text can define a term: the
// rest are passed by without parsing, which keeps the text index's pass
// nearly as fast as without the terms. Pages in UTF-16 are always parsed.
bool mayDefineTerms(const QByteArray &page)
{
    if (page.startsWith("\xFF\xFE") || page.startsWith("\xFE\xFF"))
        return true;
    // One pass from '<' to '<'; the tags are ASCII in every encoding the book uses.
    const char *at = page.constData();
    const char *const end = at + page.size();
    const auto lower = [](char c) { return char(c | 0x20); };
    while ((at = static_cast<const char *>(std::memchr(at, '<', size_t(end - at)))) != nullptr) {
        ++at;
        const qsizetype left = end - at;
        if (left >= 2 && lower(at[0]) == 'd' && lower(at[1]) == 't')
            return true;
        if (left >= 3 && at[0] == '/' && lower(at[1]) == 'b' && at[2] == '>')
            return true;
        if (left >= 8 && at[0] == '/' && qstrnicmp(at + 1, "strong>", 7) == 0)
            return true;
    }
    return false;
}

} // namespace

QList<GlossaryTerm> TermExtractor::extract(const QByteArray &page, int position)
{
    if (!mayDefineTerms(page))
        return {};
    const HtmlPage parsed(page);
    QList<GlossaryTerm> terms;
    walk(parsed.root(), terms, position);
    return terms;
}
