#include "PagePrinter.h"

#include "RendererProbe.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QtMath>
#include <QWebEnginePage>
#include <QWebEngineScript>

static const QString NotAnswering = QStringLiteral("Страница не отвечает");
// The page answered before the print began: a very large page takes this
// long as well as one whose script took over meanwhile.
static const QString PrintNotFinished =
    QStringLiteral("Печать страницы не закончилась вовремя: страница слишком велика или не отвечает");

PagePrinter::PagePrinter(QWebEnginePage *page, QObject *parent)
    : QObject(parent)
    , m_page(page)
{
}

static QString pageScript(const QString &resource)
{
    QFile file(resource);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("0");
}

// Qt opens a dialog at most two thirds of the screen wide and high: on a
// small screen the preview's tool bar then hides its print button behind the
// bar's extension arrow, and the sheet is shown small. The preview takes most
// of the screen instead.
static void fitToScreen(QWidget *preview, const QWidget *parent)
{
    const QScreen *screen = parent ? parent->screen() : preview->screen();
    if (screen)
        preview->resize(screen->availableGeometry().size() * 0.85);
}

// Qt's preview reaches its print command only from a tool button, which
// takes no keyboard focus: the usual print key gives it to the keyboard.
static void givePrintKey(QPrintPreviewDialog *preview)
{
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction *action : preview->findChildren<QAction *>()) {
        if (action->text() == print)
            action->setShortcut(QKeySequence::Print);
    }
}

// The preview paints into pictures of its own; a printer paints with its own engine.
static bool isPreview(QPrinter *printer)
{
    return printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Picture;
}

PageViewResult PagePrinter::showPreview(QWidget *parent, int answerLimitMs)
{
    // A page busy in its script would keep the engine's print waiting for
    // as long as the script runs. The probe also gives the page its print
    // style, which the preview and every print from it use.
    static const QString addPrintStyle = pageScript(QStringLiteral(":/pageview/print-style-add.js"));
    static const QString removePrintStyle = pageScript(QStringLiteral(":/pageview/print-style-remove.js"));
    bool interrupted = false;
    if (RendererProbe::staysSilentFor(m_page, answerLimitMs, &interrupted, addPrintStyle))
        return PageViewResult::failure(NotAnswering);
    // The program is ending: no preview to show.
    if (interrupted)
        return PageViewResult::success();

    m_pdf.clear();
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    fitToScreen(&preview, parent);
    givePrintKey(&preview);
    bool timedOut = false;
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *target) {
        if (timedOut)
            return;
        const Outcome outcome = printToPdf(target->pageLayout());
        if (outcome == Outcome::Printed) {
            paintPages(target, isPreview(target) ? qCeil(PreviewDpi * preview.devicePixelRatioF()) : PrintDpi);
        } else if (outcome == Outcome::TimedOut) {
            timedOut = true;
            // Closed once its own event loop runs; closing it from inside
            // its first painting would leave that loop waiting.
            QTimer::singleShot(0, &preview, &QDialog::reject);
        }
    });
    preview.exec();
    m_page->runJavaScript(removePrintStyle, QWebEngineScript::ApplicationWorld);
    m_pdf.clear();
    return timedOut ? PageViewResult::failure(PrintNotFinished) : PageViewResult::success();
}

PagePrinter::Outcome PagePrinter::printToPdf(const QPageLayout &layout)
{
    if (!m_pdf.isEmpty() && m_pdfLayout.isEquivalentTo(layout))
        return Outcome::Printed;

    // The engine's answer may come after the wait has given up on it.
    struct Reply
    {
        bool done = false;
        QByteArray pdf;
        QPointer<QEventLoop> loop;
    };
    auto reply = std::make_shared<Reply>();
    QPointer<PagePrinter> self(this);
    ++m_owed;
    m_page->printToPdf(
        [reply, self](const QByteArray &pdf) {
            if (self)
                --self->m_owed;
            reply->done = true;
            reply->pdf = pdf;
            if (reply->loop)
                reply->loop->quit();
        },
        layout);

    QEventLoop loop;
    reply->loop = &loop;
    bool late = false;
    QTimer::singleShot(m_printLimit, &loop, [&] {
        late = true;
        loop.quit();
    });
    // Left early when the program ends: then it is neither printed nor late.
    // A large page takes its time, while the windows take no input: the
    // pointer shows that the program is busy, not frozen.
    if (!reply->done) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        QGuiApplication::restoreOverrideCursor();
    }
    if (!reply->done)
        return late ? Outcome::TimedOut : Outcome::Interrupted;
    m_pdf = reply->pdf;
    m_pdfLayout = layout;
    return Outcome::Printed;
}

void PagePrinter::paintPages(QPrinter *printer, int dpi) const
{
    QByteArray pdf = m_pdf;
    QBuffer source(&pdf);
    source.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&source);
    // Each sheet of the document fills a sheet of the printer, margins and all.
    printer->setFullPage(true);
    QPainter painter(printer);
    const QRect sheet = printer->paperRect(QPrinter::DevicePixel).toRect().translated(
        -printer->paperRect(QPrinter::DevicePixel).toRect().topLeft());
    const QPageRanges ranges = printer->pageRanges();
    bool first = true;
    for (int index = 0; index < document.pageCount(); ++index) {
        if (!ranges.isEmpty() && !ranges.contains(index + 1))
            continue;
        if (!first)
            printer->newPage();
        first = false;
        const QSizeF points = document.pagePointSize(index);
        const QSize pixels = (points * dpi / 72.0).toSize();
        painter.drawImage(sheet, document.render(index, pixels));
    }
}

void PagePrinter::settle(int timeoutMs)
{
    if (!owesPrint())
        return;
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!owesPrint())
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
