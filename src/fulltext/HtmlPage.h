#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <libxml/tree.h>

#include <memory>

// A page file as the view reads it: in the encoding the page declares (a
// byte-order mark, or a meta element's charset in its first kilobyte), else
// in windows-1251; parsed by libxml2's HTML parser, which mends the markup
// the way browsers do and knows HTML's character references.
class HtmlPage
{
public:
    explicit HtmlPage(const QByteArray &page);
    // A page already decoded.
    explicit HtmlPage(const QString &html);

    // The root element; null when the parser made no document.
    const xmlNode *root() const;

    static QString decode(const QByteArray &page);
    // The encoding a page declares, in lower case; empty when none.
    static QByteArray declaredEncoding(const QByteArray &page);

private:
    void parse(QByteArrayView utf8);

    struct DocumentFree
    {
        void operator()(xmlDoc *document) const { xmlFreeDoc(document); }
    };
    std::unique_ptr<xmlDoc, DocumentFree> m_document;
};
