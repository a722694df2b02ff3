#pragma once

#include "SheetHeading.h"

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QString>

// Works on the engine's PDF of a page without redrawing it: what the engine
// wrote (text as text, its fonts embedded) stays as it is, and the headings
// are laid over each sheet as text of their own.
class PrintoutPdf
{
public:
    // The PDF with each sheet's heading in the layout's top and bottom
    // margins: the title and «стр. N из M» above, the book's name and the
    // date below. An empty result (with error set) when the PDF cannot be read.
    static QByteArray withHeadings(const QByteArray &pdf, const QPageLayout &layout,
                                   const SheetHeading &heading, QString *error);
    // The given sheets (numbered from 1, in the order given) of the PDF.
    static QByteArray sheets(const QByteArray &pdf, const QList<int> &numbers, QString *error);
    // The number of the sheet's heading: «стр. N из M».
    static QString sheetNumber(int number, int count);
};
