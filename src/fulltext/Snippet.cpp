/*
 * Renders a snippet as escaped rich text and lists its matched words, both by walking the bold
 * spans.
 */
#include "Snippet.h"

#include <QStringList>

QString Snippet::toHtml() const
{
    QString html;
    // The end of the last span written; spans must be in order and must not overlap.
    qsizetype at = 0;
    for (const Span &span : bold) {
        html += text.mid(at, span.start - at).toHtmlEscaped();
        html += QStringLiteral("<b>") + text.mid(span.start, span.length).toHtmlEscaped() + QStringLiteral("</b>");
        at = span.start + span.length;
    }
    return html + text.mid(at).toHtmlEscaped();
}

QStringList Snippet::boldWords() const
{
    QStringList words;
    for (const Span &span : bold)
        words.append(text.mid(span.start, span.length));
    return words;
}
