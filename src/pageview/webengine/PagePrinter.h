#pragma once

#include "PageViewResult.h"

#include <QByteArray>
#include <QObject>
#include <QPageLayout>

class QPrinter;
class QWebEnginePage;
class QWidget;

// Shows a print preview of the page; the user prints from it.
//
// The engine prints the page once into a PDF document for the printer's page
// layout; the preview and the printer then draw that document's pages
// themselves: the preview as pictures at screen resolution (fast and small),
// the printer sharp ones. Only a changed page layout asks the engine again.
// Every wait for the engine is bounded: a page whose process does not answer
// gets no preview but an error. The engine cannot be shut down while it
// still owes a print (it stops the whole program), which owesPrint() tells.
class PagePrinter : public QObject
{
    Q_OBJECT
public:
    explicit PagePrinter(QWebEnginePage *page, QObject *parent = nullptr);

    PageViewResult showPreview(QWidget *parent, int answerLimitMs);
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

private:
    enum class Outcome { Printed, TimedOut, Interrupted };
    Outcome printToPdf(const QPageLayout &layout);
    void paintPages(QPrinter *printer, int dpi) const;

    QWebEnginePage *m_page = nullptr;
    QByteArray m_pdf;
    QPageLayout m_pdfLayout;
    int m_owed = 0;
    int m_printLimit = 30000;
};
