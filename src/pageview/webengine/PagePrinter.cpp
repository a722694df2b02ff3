#include "PagePrinter.h"

#include "RendererProbe.h"

#include <QEventLoop>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineView>

static const QString NotAnswering = QStringLiteral("Страница не отвечает");

PagePrinter::PagePrinter(QWebEngineView *view, QObject *parent)
    : QObject(parent)
    , m_view(view)
{
    connect(m_view, &QWebEngineView::printFinished, this, [this] {
        if (m_owed > 0)
            --m_owed;
    });
}

// The preview paints into pictures of its own; a printer paints with its own engine.
static bool isPreview(QPrinter *printer)
{
    return printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Picture;
}

PageViewResult PagePrinter::showPreview(QWidget *parent, int answerLimitMs)
{
    // A page busy in its script would keep the engine's print waiting for
    // as long as the script runs.
    bool interrupted = false;
    if (RendererProbe::staysSilentFor(m_view->page(), answerLimitMs, &interrupted))
        return PageViewResult::failure(NotAnswering);
    // The program is ending: no preview to show.
    if (interrupted)
        return PageViewResult::success();

    QPrinter printer(QPrinter::ScreenResolution);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    bool timedOut = false;
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *target) {
        if (timedOut)
            return;
        target->setResolution(isPreview(target) ? PreviewDpi : PrintDpi);
        if (printAndWait(target) == Outcome::TimedOut) {
            timedOut = true;
            // Closed once its own event loop runs; closing it from inside
            // its first painting would leave that loop waiting.
            QTimer::singleShot(0, &preview, &QDialog::reject);
        }
    });
    preview.exec();
    return timedOut ? PageViewResult::failure(NotAnswering) : PageViewResult::success();
}

PagePrinter::Outcome PagePrinter::printAndWait(QPrinter *printer)
{
    // The engine prints asynchronously, but the preview and the printer take
    // the pages only while this call lasts.
    QEventLoop loop;
    Outcome outcome = Outcome::Interrupted;
    connect(m_view, &QWebEngineView::printFinished, &loop, [&] {
        outcome = Outcome::Printed;
        loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, [&] {
        outcome = Outcome::TimedOut;
        loop.quit();
    });
    ++m_owed;
    m_view->print(printer);
    limit.start(m_printLimit);
    // Left early when the program ends: then it is neither printed nor late.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome;
}

void PagePrinter::settle(int timeoutMs)
{
    if (!owesPrint())
        return;
    QEventLoop loop;
    connect(m_view, &QWebEngineView::printFinished, &loop, [&] {
        if (!owesPrint())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
