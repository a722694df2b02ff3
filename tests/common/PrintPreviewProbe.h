#pragma once

#include <QImage>
#include <QPrintPreviewWidget>
#include <QWidget>

// What a print preview window shows, read from its pixels: the number of
// dark pixels on the white sheet, or -1 when it shows no page at all.
inline int darkPixelsOnThePreviewedPage(QWidget *previewWindow)
{
    auto *preview = previewWindow->findChild<QPrintPreviewWidget *>();
    if (!preview || preview->pageCount() == 0)
        return -1;
    const QImage shot = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The sheet is the white area; its shadow and the backdrop lie around it.
    QRect sheet;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) == qRgb(255, 255, 255))
                sheet |= QRect(x, y, 1, 1);
        }
    }
    int dark = 0;
    for (int y = sheet.top(); y <= sheet.bottom(); ++y) {
        for (int x = sheet.left(); x <= sheet.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 128;
    }
    return dark;
}

// Into how many pieces the previewed sheet's longest red line falls (a row
// of red pixels broken by others), or -1 when it shows no page or no red.
inline int piecesOfTheRedLineOnThePreviewedPage(QWidget *previewWindow)
{
    auto *preview = previewWindow->findChild<QPrintPreviewWidget *>();
    if (!preview || preview->pageCount() == 0)
        return -1;
    const QImage shot = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto red = [&](int x, int y) {
        const QRgb pixel = shot.pixel(x, y);
        return qRed(pixel) > 180 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
    };
    int line = -1;
    int mostRed = 0;
    for (int y = 0; y < shot.height(); ++y) {
        int count = 0;
        for (int x = 0; x < shot.width(); ++x)
            count += red(x, y);
        if (count > mostRed) {
            mostRed = count;
            line = y;
        }
    }
    if (line < 0)
        return -1;
    int pieces = 0;
    for (int x = 0; x < shot.width(); ++x)
        pieces += red(x, line) && (x == 0 || !red(x - 1, line));
    return pieces;
}
