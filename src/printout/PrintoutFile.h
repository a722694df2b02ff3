#pragma once

#include <QByteArray>
#include <QString>

// Writes a printout to the file the user chose. The data goes to a temporary
// file beside it, which takes the file's name only once it is whole: a
// destination that cannot take it (read-only, full, missing) keeps what it
// had and gets no half-written file.
class PrintoutFile
{
public:
    // An empty text when written, otherwise what went wrong, in Russian.
    static QString save(const QString &path, const QByteArray &data);
};
