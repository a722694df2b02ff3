#pragma once

#include <QByteArray>
#include <QHash>

// Word forms whose stem the stemmer cuts shorter than their family's
// (охрана, охраны → охра, but охране, охраной → охран), mended by a table
// bundled as a resource: each form with the stem its family shares.
class StemCorrections
{
public:
    // The bundled table, read once; safe to use from any thread.
    static const QHash<QByteArray, QByteArray> &bundled();
    // Parses the table's format ("form stem" a line, '#' starts a comment).
    static QHash<QByteArray, QByteArray> parse(const QByteArray &table);
};
