#pragma once

#include "PageViewResult.h"
#include "SheetHeading.h"

#include <QByteArray>
#include <QObject>
#include <QPageLayout>

class PreviewChoices;
class QPrinter;
class QWebEnginePage;
class QWidget;

// Shows a print preview of the page; the user prints from it.
//
// The engine prints the page once into a PDF document for the printer's page
// layout, and every sheet gets its heading laid over it (the page's title and
// «стр. N из M» above, the book's name and the date below) unless the preview
// leaves them out. A print to a PDF file writes that document as it is, its
// text still text; the preview and a printer draw its sheets themselves: the
// preview as pictures at screen resolution (fast and small), the printer
// sharp ones. Only a changed page layout or marks choice asks the engine
// again.
// The page's marks are left out of the print unless the preview asks for them.
// Every wait for the engine is bounded: a page whose process does not answer
// gets no preview but an error. The engine cannot be shut down while it
// still owes a print (it stops the whole program), which owesPrint() tells.
class PagePrinter : public QObject
{
    Q_OBJECT
public:
    explicit PagePrinter(QWebEnginePage *page, QObject *parent = nullptr);

    PageViewResult showPreview(QWidget *parent, int answerLimitMs, const SheetHeading &heading);
    bool owesPrint() const { return m_owed > 0; }
    // Waits at most timeoutMs for the prints the engine owes.
    void settle(int timeoutMs);

    // How long the engine's printing of the page may take, in milliseconds.
    void setPrintLimit(int milliseconds) { m_printLimit = milliseconds; }
    int printLimit() const { return m_printLimit; }

    // At 100 % a preview sheet pixel is a screen pixel; a screen of more
    // pixels to the inch gets as many more in its sheets.
    static constexpr int PreviewDpi = 96;
    static constexpr int PrintDpi = 300;

signals:
    // How far the print has come, for the status bar.
    void progressText(const QString &text);

private:
    enum class Outcome { Printed, TimedOut, Interrupted, Failed };
    // What the sheets were last made for: they are made again when it changes.
    struct SheetsMadeFor
    {
        QPageLayout layout;
        bool headings = false;
        bool marks = false;
        bool matches(const SheetsMadeFor &other) const;
    };
    Outcome makeSheets(const SheetsMadeFor &wanted);
    Outcome showMarks(bool shown);
    Outcome printToPdf(const QPageLayout &layout);
    Outcome paintSheets(QPrinter *printer, int dpi);
    void printTo(QPrinter *target, const PreviewChoices &choices, int previewDpi);
    void saveSheets(QPrinter *printer);
    Outcome waitFor(const bool &done, int limitMs);

    QWebEnginePage *m_page = nullptr;
    SheetHeading m_heading;
    int m_answerLimit = 0;
    // The engine's PDF of the page, and the sheets made of it.
    QByteArray m_pagePdf;
    SheetsMadeFor m_pagePdfMadeFor;
    QByteArray m_sheets;
    SheetsMadeFor m_made;
    bool m_marksShown = true;
    bool m_pageGone = false;
    QString m_error;
    int m_owed = 0;
    int m_printLimit = 30000;
};
