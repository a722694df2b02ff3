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
    // Parses the data format; throws std::runtime_error on malformed data.
    static ContentsTable fromJson(const QByteArray &json);

    // A copy (implicitly shared, so cheap), safe to loop over even when the
    // table itself is a temporary.
    QList<ContentsEntry> entries() const { return m_entries; }

private:
    QList<ContentsEntry> m_entries;
};
