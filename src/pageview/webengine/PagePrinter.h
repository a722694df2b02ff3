#pragma once

#include "PageViewResult.h"

#include <QObject>

class QPrinter;
class QWebEngineView;
class QWidget;

// Shows a print preview of the view's page; the user prints from it.
//
// The engine renders each printed page as a picture at the printer's
// resolution: the preview gets pictures at screen resolution (fast and
// small), the printer sharp ones. Every wait for the engine is bounded: a
// page whose process does not answer gets no preview but an error. The engine
// cannot be shut down while it still owes a print (it stops the whole
// program), which owesPrint() tells.
class PagePrinter : public QObject
{
    Q_OBJECT
public:
    explicit PagePrinter(QWebEngineView *view, QObject *parent = nullptr);

    PageViewResult showPreview(QWidget *parent, int answerLimitMs);
    bool owesPrint() const { return m_owed > 0; }
    // Waits at most timeoutMs for the prints the engine owes.
    void settle(int timeoutMs);

    // How long one printing of the page may take, in milliseconds.
    void setPrintLimit(int milliseconds) { m_printLimit = milliseconds; }
    int printLimit() const { return m_printLimit; }

    static constexpr int PreviewDpi = 96;
    static constexpr int PrintDpi = 300;

private:
    enum class Outcome { Printed, TimedOut, Interrupted };
    Outcome printAndWait(QPrinter *printer);

    QWebEngineView *m_view = nullptr;
    int m_owed = 0;
    int m_printLimit = 30000;
};
