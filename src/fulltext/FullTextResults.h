#pragma once

#include "SearchQuery.h"
#include "Snippet.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QStringList>

// One page found: its entry, and once described, its snippet and the forms
// of the query's words it uses (folded), which mark it when it is shown.
struct FullTextHit
{
    int position = 0;
    QString title;
    bool described = false;
    Snippet snippet;
    QStringList forms;
};

// The pages a query found, best first.
struct FullTextResults
{
    SearchQuery query;
    QSet<QByteArray> terms;
    QList<FullTextHit> hits;
};
