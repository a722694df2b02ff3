#pragma once

#include "Snippet.h"

#include <QByteArray>
#include <QSet>
#include <QString>

class WordAnalyzer;

// Finds where a page's text holds most of a query's terms close together and
// cuts the snippet there; also gathers every form of those words the page uses.
class SnippetBuilder
{
public:
    // How many words a snippet shows.
    static constexpr int Words = 24;

    struct Result
    {
        Snippet snippet;
        // The page's words whose term is one of the query's, folded.
        QSet<QString> forms;
    };

    static Result build(const QString &text, const QSet<QByteArray> &terms, WordAnalyzer &analyzer);
};
