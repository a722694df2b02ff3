#pragma once

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

// The preview window's sheets, drawn in a scroll area of their own.
inline QAbstractScrollArea *previewSheets(QWidget *previewWindow)
{
    return previewWindow ? previewWindow->findChild<QAbstractScrollArea *>(QStringLiteral("sheets")) : nullptr;
}

inline int previewedSheetCount(QWidget *previewWindow)
{
    const QAbstractScrollArea *sheets = previewSheets(previewWindow);
    return sheets ? sheets->property("sheetCount").toInt() : 0;
}

// The preview's tool of that text, or null.
inline QAction *previewTool(QWidget *previewWindow, const QString &text)
{
    const auto *tools = previewWindow ? previewWindow->findChild<QToolBar *>() : nullptr;
    for (QAction *action : tools ? tools->actions() : QList<QAction *>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The preview shows its sheets and can print them: no sheets are being made.
inline bool previewIsReady(QWidget *previewWindow)
{
    const QAction *print = previewTool(previewWindow, QStringLiteral("Печать"));
    return print && print->isEnabled() && previewedSheetCount(previewWindow) > 0;
}

inline bool waitForPreviewedSheets(QWidget *previewWindow, int timeoutMs = 60000)
{
    return QTest::qWaitFor([previewWindow] { return previewIsReady(previewWindow); }, timeoutMs);
}

// Prints from the preview into a PDF file at path as the user does: its
// print command, then the print dialog's "print to file" with that name
// and, when from is given, the sheets from from to to (counted from 1).
inline void printFromPreviewToFile(QWidget *previewWindow, const QString &path, int from = 0, int to = 0)
{
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            file->setText(path);
        else
            qWarning("the print dialog has no file name");
        auto *range = dialog->findChild<QRadioButton *>(QStringLiteral("printRange"));
        auto *first = dialog->findChild<QSpinBox *>(QStringLiteral("from"));
        auto *last = dialog->findChild<QSpinBox *>(QStringLiteral("to"));
        if (from > 0 && range && first && last) {
            range->setChecked(true);
            first->setValue(from);
            last->setValue(to);
        } else if (from > 0) {
            qWarning("the print dialog has no choice of pages");
        }
        dialog->accept();
    });
    answer.start(20);
    if (QAction *print = previewTool(previewWindow, QStringLiteral("Печать")))
        print->trigger();
    else
        qWarning("the preview has no print command");
}

// What a print preview window shows, read from its pixels: the number of
// dark pixels on the white sheet, or -1 when it shows no page at all.
inline int darkPixelsOnThePreviewedPage(QWidget *previewWindow)
{
    if (!waitForPreviewedSheets(previewWindow))
        return -1;
    const QImage shot = previewSheets(previewWindow)->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
    if (!waitForPreviewedSheets(previewWindow))
        return -1;
    const QImage shot = previewSheets(previewWindow)->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
