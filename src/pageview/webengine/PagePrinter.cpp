#include "PagePrinter.h"

#include "PrintPreviewWindow.h"
#include "PrintoutFile.h"
#include "PrintoutPdf.h"
#include "RendererProbe.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineScript>

static const QString NotAnswering = QStringLiteral("Страница не отвечает");
// The page answered before the print began: a very large page takes this
// long as well as one whose script took over meanwhile.
static const QString PrintNotFinished =
    QStringLiteral("Печать страницы не закончилась вовремя: страница слишком велика или не отвечает");

static const QString PrintFailed = QStringLiteral("Печать страницы не удалась: страница закрылась во время печати");

static const QString Preparing = QStringLiteral("Печать: страница готовится к печати…");

// A print to a printer, one sheet at a time from the event loop, so that
// the program can be left meanwhile.
struct PagePrinter::SheetPainting
{
    QPrinter *printer = nullptr;
    QByteArray pdf;
    QBuffer source;
    QPdfDocument document;
    QList<int> numbers;
    QPainter painter;
    QRect sheet;
    qsizetype painted = 0;
};

PagePrinter::PagePrinter(QWebEnginePage *page, QObject *parent)
    : QObject(parent)
    , m_page(page)
{
    // The engine never answers a print whose page's process has died.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, [this] {
        m_pageGone = true;
        if (m_waiting)
            endPreview(PrintFailed);
    });
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, [this] { endPreview(PrintNotFinished); });
    connect(&m_paintStep, &QTimer::timeout, this, &PagePrinter::paintNextSheet);
}

PagePrinter::~PagePrinter() = default;

static QString pageScript(const QString &resource)
{
    QFile file(resource);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("0");
}

// A print to a file the user named: it gets the sheets' PDF as it is.
static bool isPdfFile(const QPrinter *printer)
{
    return printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty();
}

// The call that shows or hides the page's marks for the print.
static QString marksCall(bool shown)
{
    static const QString marks = pageScript(QStringLiteral(":/pageview/print-marks.js"));
    return QStringLiteral(";\n(%1)(%2);").arg(marks, shown ? QStringLiteral("true") : QStringLiteral("false"));
}

// The numbers (from 1) of the sheets the printer asks for, all when it names none.
static QList<int> chosenSheets(const QPrinter *printer, int count)
{
    const QPageRanges ranges = printer->pageRanges();
    QList<int> numbers;
    for (int number = 1; number <= count; ++number) {
        if (ranges.isEmpty() || ranges.contains(number))
            numbers.append(number);
    }
    return numbers;
}

static int sheetCount(QByteArray pdf)
{
    QBuffer source(&pdf);
    source.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&source);
    return document.pageCount();
}

bool PagePrinter::SheetsMadeFor::matches(const SheetsMadeFor &other) const
{
    return layout.isEquivalentTo(other.layout) && headings == other.headings && marks == other.marks;
}

PageViewResult PagePrinter::showPreview(QWidget *parent, int answerLimitMs, const SheetHeading &heading)
{
    // A page busy in its script would keep the engine's print waiting for
    // as long as the script runs. The probe also gives the page its print
    // style, which the preview and every print from it use.
    // The marks are left out from the start, in the same call.
    static const QString addPrintStyle = pageScript(QStringLiteral(":/pageview/print-style-add.js"))
                                         + marksCall(false);
    static const QString removePrintStyle = pageScript(QStringLiteral(":/pageview/print-style-remove.js"));
    bool interrupted = false;
    if (RendererProbe::staysSilentFor(m_page, answerLimitMs, &interrupted, addPrintStyle))
        return PageViewResult::failure(NotAnswering);
    // The program is ending: no preview to show.
    if (interrupted)
        return PageViewResult::success();

    m_heading = heading;
    m_answerLimit = answerLimitMs;
    m_pagePdf.clear();
    m_sheets.clear();
    m_marksShown = false;
    m_printWhenMade = false;
    m_error.clear();
    PrintPreviewWindow window(parent);
    m_window = &window;
    connect(&window, &PrintPreviewWindow::choicesChanged, this, &PagePrinter::makeSheets);
    connect(&window, &PrintPreviewWindow::printRequested, this, &PagePrinter::print);
    makeSheets();
    window.exec();
    m_window = nullptr;
    // Whatever is still owed is of no use now.
    stopWaiting();
    ++m_request;
    if (m_painting) {
        m_paintStep.stop();
        m_painting->printer->abort();
        m_painting.reset();
    }
    m_page->runJavaScript(removePrintStyle, QWebEngineScript::ApplicationWorld);
    m_pagePdf.clear();
    m_sheets.clear();
    return m_error.isEmpty() ? PageViewResult::success() : PageViewResult::failure(m_error);
}

PagePrinter::SheetsMadeFor PagePrinter::wanted() const
{
    return {m_window->pageLayout(), m_window->headings(), m_window->marks()};
}

// Makes the sheets the preview's choices ask for, or asks the page and the
// engine for what they need; each answer comes back here.
void PagePrinter::makeSheets()
{
    if (!m_window || m_waiting || !m_error.isEmpty())
        return;
    // The engine makes one print at a time: one that a closed preview
    // still waits for comes first.
    if (owesPrint()) {
        startWaiting(m_printLimit);
        m_waitingForOwed = true;
        return;
    }
    const SheetsMadeFor want = wanted();
    if (!m_sheets.isEmpty() && m_made.matches(want)) {
        sheetsMade();
        return;
    }
    // The headings alone do not change what the engine prints.
    SheetsMadeFor engineWant = want;
    engineWant.headings = false;
    if (m_pagePdf.isEmpty() || !m_pagePdfMadeFor.matches(engineWant))
        showMarks(engineWant);
    else
        stampSheets();
}

void PagePrinter::showMarks(const SheetsMadeFor &engineWant)
{
    if (engineWant.marks == m_marksShown) {
        askEngine(engineWant);
        return;
    }
    startWaiting(m_answerLimit);
    const int request = m_request;
    const bool shown = engineWant.marks;
    RendererProbe::ask(
        m_page, this,
        [this, request, shown] {
            if (request != m_request)
                return;
            stopWaiting();
            m_marksShown = shown;
            makeSheets();
        },
        marksCall(shown));
}

void PagePrinter::askEngine(const SheetsMadeFor &engineWant)
{
    startWaiting(m_printLimit);
    // A large page takes its time: the pointer shows that the program is
    // busy, not frozen.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
    ++m_owed;
    m_pageGone = false;
    // The engine's answer may come after the preview has given up on it.
    QPointer<PagePrinter> self(this);
    const int request = m_request;
    m_page->printToPdf(
        [self, request, engineWant](const QByteArray &pdf) {
            if (!self)
                return;
            --self->m_owed;
            if (request == self->m_request)
                self->engineAnswered(pdf, engineWant);
            else if (self->m_waitingForOwed && !self->owesPrint())
                self->owedPrintCame();
        },
        engineWant.layout);
    emit progressText(Preparing);
}

void PagePrinter::engineAnswered(const QByteArray &pdf, const SheetsMadeFor &madeFor)
{
    stopWaiting();
    // The page's process ended while it printed.
    if (pdf.isEmpty()) {
        endPreview(PrintFailed);
        return;
    }
    m_pagePdf = pdf;
    m_pagePdfMadeFor = madeFor;
    // The choices may have changed meanwhile.
    makeSheets();
}

void PagePrinter::owedPrintCame()
{
    stopWaiting();
    makeSheets();
}

void PagePrinter::stampSheets()
{
    const SheetsMadeFor want = wanted();
    m_sheets = want.headings ? PrintoutPdf::withHeadings(m_pagePdf, want.layout, m_heading, &m_error) : m_pagePdf;
    if (m_sheets.isEmpty()) {
        endPreview(m_error);
        return;
    }
    m_made = want;
    m_window->showSheets(m_sheets);
    sheetsMade();
}

void PagePrinter::sheetsMade()
{
    if (!m_printWhenMade)
        return;
    m_printWhenMade = false;
    QPrinter *printer = m_window->printer();
    if (isPdfFile(printer))
        saveSheets(printer);
    else
        startPainting(printer);
}

void PagePrinter::startWaiting(int limitMs)
{
    m_waiting = true;
    ++m_request;
    m_limit.start(limitMs);
    m_window->showBusy(Preparing);
}

void PagePrinter::stopWaiting()
{
    m_waiting = false;
    m_waitingForOwed = false;
    m_limit.stop();
    if (m_waitCursor) {
        m_waitCursor = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

// Ends the preview from its own event loop, which may not run yet.
void PagePrinter::endPreview(const QString &error)
{
    m_error = error;
    stopWaiting();
    ++m_request;
    if (m_window)
        QMetaObject::invokeMethod(m_window, error.isEmpty() ? &QDialog::accept : &QDialog::reject, Qt::QueuedConnection);
}

// From the preview's print command: the sheets for the printer's layout
// (the print dialog may have changed it), then to the printer.
void PagePrinter::print()
{
    m_printWhenMade = true;
    makeSheets();
}

void PagePrinter::saveSheets(QPrinter *printer)
{
    QByteArray pdf = m_sheets;
    QString error;
    const int count = sheetCount(m_sheets);
    const QList<int> numbers = chosenSheets(printer, count);
    if (numbers.size() != count)
        pdf = PrintoutPdf::sheets(m_sheets, numbers, &error);
    if (error.isEmpty())
        error = PrintoutFile::save(printer->outputFileName(), pdf);
    if (error.isEmpty())
        emit progressText(QStringLiteral("Печать: сохранено в файл %1").arg(printer->outputFileName()));
    endPreview(error);
}

void PagePrinter::startPainting(QPrinter *printer)
{
    m_painting = std::make_unique<SheetPainting>();
    SheetPainting &job = *m_painting;
    job.printer = printer;
    job.pdf = m_sheets;
    job.source.setBuffer(&job.pdf);
    job.source.open(QIODevice::ReadOnly);
    job.document.load(&job.source);
    job.numbers = chosenSheets(printer, job.document.pageCount());
    // Each sheet of the document fills a sheet of the printer, margins and all.
    printer->setFullPage(true);
    job.painter.begin(printer);
    const QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
    job.sheet = paper.translated(-paper.topLeft());
    m_window->showBusy(QStringLiteral("Печать…"));
    m_paintStep.start(0);
}

void PagePrinter::paintNextSheet()
{
    SheetPainting &job = *m_painting;
    if (job.painted < job.numbers.size()) {
        const int index = job.numbers.at(job.painted) - 1;
        if (job.painted > 0)
            job.printer->newPage();
        const QSize pixels = (job.document.pagePointSize(index) * PrintDpi / 72.0).toSize();
        job.painter.drawImage(job.sheet, job.document.render(index, pixels));
        ++job.painted;
        if (job.painted % 10 == 0 || job.painted == job.numbers.size())
            emit progressText(QStringLiteral("Печать: лист %1 из %2").arg(job.painted).arg(job.numbers.size()));
    }
    if (job.painted < job.numbers.size())
        return;
    m_paintStep.stop();
    job.painter.end();
    m_painting.reset();
    endPreview(QString());
}

void PagePrinter::settle(int timeoutMs)
{
    // A page process that has died never answers.
    if (!owesPrint() || m_pageGone)
        return;
    // Only when the view goes: the engine must have answered before it can.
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
