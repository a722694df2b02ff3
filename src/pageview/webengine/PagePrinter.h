#pragma once

#include "PageViewResult.h"
#include "SheetHeading.h"

#include <QByteArray>
#include <QObject>
#include <QPageLayout>
#include <QTimer>

#include <memory>

class PrintPreviewWindow;
class QPrinter;
class QWebEnginePage;
class QWidget;

// Shows a print preview of the page; the user prints from it.
//
// The engine prints the page into a PDF document for the preview's page
// layout, and every sheet gets its heading laid over it (the page's title
// and «стр. N из M» above, the book's name and the date below) unless the
// preview leaves them out. A print to a PDF file writes that document as it
// is, its text still text; the preview draws the sheets in view from it, a
// printer sharp pictures of them. Only a changed page layout or marks choice
// asks the engine again. The page's marks are left out of the print unless
// the preview asks for them.
//
// Nothing waits here but the preview window itself: the engine's answers
// come to callbacks, and the preview shows its progress meanwhile. Every
// wait for the engine is bounded: a page whose process does not answer gets
// no preview but an error, a print that does not come in time closes the
// preview with one. The engine cannot be shut down while it still owes a
// print (it stops the whole program), which owesPrint() tells.
class PagePrinter : public QObject
{
    Q_OBJECT
public:
    explicit PagePrinter(QWebEnginePage *page, QObject *parent = nullptr);
    ~PagePrinter() override;

    PageViewResult showPreview(QWidget *parent, int answerLimitMs, const SheetHeading &heading);
    bool owesPrint() const { return m_owed > 0; }
    // Waits at most timeoutMs for the prints the engine owes.
    void settle(int timeoutMs);

    // How long the engine's printing of the page may take, in milliseconds.
    void setPrintLimit(int milliseconds) { m_printLimit = milliseconds; }
    int printLimit() const { return m_printLimit; }

    static constexpr int PrintDpi = 300;

signals:
    // How far the print has come, for the status bar.
    void progressText(const QString &text);

private:
    // What the sheets were made for: they are made again when it changes.
    struct SheetsMadeFor
    {
        QPageLayout layout;
        bool headings = false;
        bool marks = false;
        bool matches(const SheetsMadeFor &other) const;
    };
    struct SheetPainting;

    SheetsMadeFor wanted() const;
    void makeSheets();
    void showMarks(const SheetsMadeFor &wanted);
    void askEngine(const SheetsMadeFor &wanted);
    void engineAnswered(const QByteArray &pdf, const SheetsMadeFor &madeFor);
    void owedPrintCame();
    void stampSheets();
    void sheetsMade();
    void startWaiting(int limitMs);
    void stopWaiting();
    // Closes the preview: accepted when error is empty.
    void endPreview(const QString &error);
    void print();
    void saveSheets(QPrinter *printer);
    void startPainting(QPrinter *printer);
    void paintNextSheet();

    QWebEnginePage *m_page = nullptr;
    PrintPreviewWindow *m_window = nullptr;
    SheetHeading m_heading;
    int m_answerLimit = 0;
    // The engine's PDF of the page, and the sheets made of it.
    QByteArray m_pagePdf;
    SheetsMadeFor m_pagePdfMadeFor;
    QByteArray m_sheets;
    SheetsMadeFor m_made;
    bool m_marksShown = true;
    // An answer of the page or the engine is awaited; which one it is.
    bool m_waiting = false;
    int m_request = 0;
    bool m_waitCursor = false;
    // The wait is for a print that a closed preview asked for.
    bool m_waitingForOwed = false;
    bool m_printWhenMade = false;
    QTimer m_limit;
    std::unique_ptr<SheetPainting> m_painting;
    QTimer m_paintStep;
    bool m_pageGone = false;
    QString m_error;
    int m_owed = 0;
    int m_printLimit = 30000;
};
