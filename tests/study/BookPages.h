#pragma once

#include "Windows1251.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QTest>

// The bundled book's pages as the tests read them.
namespace BookPages {

inline QString pagePath(int position)
{
    return QStringLiteral(TEXTBOOK_DIR "/Data/uch/%1.htm").arg(position);
}

inline QByteArray read(int position)
{
    QFile file(pagePath(position));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read page %d", position);
    return file.readAll();
}

// The test's own encoder, the code page's decoding table turned round;
// characters the code page lacks become '?'.
inline QByteArray toWindows1251(const QString &text)
{
    static const QHash<char16_t, char> bytes = [] {
        QHash<char16_t, char> table;
        for (int b = 0; b < 256; ++b) {
            const QString decoded = Windows1251::decode(QByteArray(1, char(b)));
            if (decoded.size() == 1)
                table.insert(decoded[0].unicode(), char(b));
        }
        return table;
    }();
    QByteArray out;
    for (const QChar c : text)
        out.append(bytes.value(c.unicode(), '?'));
    return out;
}

} // namespace BookPages
