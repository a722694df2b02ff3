#pragma once

#include <QString>
#include <QStringList>

// Which book a notes file belongs to: its title, and a fingerprint of its
// contents (every entry's title in order), which changes when entries are
// added, removed or renamed and so their pages no longer match.
struct BookIdentity
{
    QString title;
    QString fingerprint;

    bool operator==(const BookIdentity &other) const
    {
        return title == other.title && fingerprint == other.fingerprint;
    }

    static BookIdentity of(const QString &title, const QStringList &entryTitles);
};
