#pragma once

#include "ContentsEntry.h"

#include <QList>
#include <QString>

// The fixed table of contents, read from its JSON data file. Entries come in
// depth-first order, each with its depth, so a tree can be built in one pass.
class ContentsTable
{
public:
    static constexpr int MaxTitleLength = 255;

    // Loads the table bundled with the program (a Qt resource).
    static ContentsTable bundled();
    static QString bundledFile();
    // Loads the table from a file; throws UserError when it cannot be read.
    static ContentsTable fromFile(const QString &path);
    // Parses the data format; throws UserError on malformed data.
    static ContentsTable fromJson(const QByteArray &json);

    // A copy (implicitly shared, so cheap), safe to loop over even when the
    // table itself is a temporary.
    QList<ContentsEntry> entries() const { return m_entries; }

private:
    QList<ContentsEntry> m_entries;
};
