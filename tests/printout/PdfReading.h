#pragma once

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>

// A PDF read with Qt PDF, as a reader or a screen reader gets it: its text
// sheet by sheet, and its sheets as pictures.
struct PdfReading
{
    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument document;

    explicit PdfReading(const QByteArray &pdf)
        : bytes(pdf)
    {
        buffer.setBuffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        document.load(&buffer);
    }
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    int sheets() const { return document.pageCount(); }
    QString text(int index) { return document.getAllText(index).text().simplified(); }
    QString allText()
    {
        QString all;
        for (int index = 0; index < sheets(); ++index)
            all += text(index) + QLatin1Char(' ');
        return all;
    }
    // At 36 dots to the inch: enough to tell colours apart.
    QImage picture(int index) { return document.render(index, (document.pagePointSize(index) / 2).toSize()); }
};
