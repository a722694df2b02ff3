#pragma once

#include <QByteArray>
#include <QString>

// The Windows Cyrillic code page, which the book's older pages are written
// in. A table of its own, so reading it needs no conversion library.
class Windows1251
{
public:
    static QString decode(const QByteArray &bytes);
};
