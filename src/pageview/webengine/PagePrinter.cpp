#include "PagePrinter.h"

#include "InputHold.h"
#include "PreviewChoices.h"
#include "PrintoutFile.h"
#include "PrintoutPdf.h"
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

#include <memory>

static const QString NotAnswering = QStringLiteral("Страница не отвечает");
// The page answered before the print began: a very large page takes this
// long as well as one whose script took over meanwhile.
static const QString PrintNotFinished =
    QStringLiteral("Печать страницы не закончилась вовремя: страница слишком велика или не отвечает");

static const QString PrintFailed = QStringLiteral("Печать страницы не удалась: страница закрылась во время печати");

PagePrinter::PagePrinter(QWebEnginePage *page, QObject *parent)
    : QObject(parent)
    , m_page(page)
{
    // The engine never answers a print whose page's process has died.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, [this] { m_pageGone = true; });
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

// A print to a file the user named: it gets the sheets' PDF as it is.
static bool isPdfFile(QPrinter *printer)
{
    return !isPreview(printer) && printer->outputFormat() == QPrinter::PdfFormat
           && !printer->outputFileName().isEmpty();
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
    m_error.clear();
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    const PreviewChoices choices(&preview);
    fitToScreen(&preview, parent);
    givePrintKey(&preview);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *target) {
        if (!m_error.isEmpty())
            return;
        printTo(target, choices, qCeil(PreviewDpi * preview.devicePixelRatioF()));
        if (!m_error.isEmpty()) {
            // Closed once its own event loop runs; closing it from inside
            // its first painting would leave that loop waiting.
            QTimer::singleShot(0, &preview, &QDialog::reject);
        }
    });
    preview.exec();
    m_page->runJavaScript(removePrintStyle, QWebEngineScript::ApplicationWorld);
    m_pagePdf.clear();
    m_sheets.clear();
    return m_error.isEmpty() ? PageViewResult::success() : PageViewResult::failure(m_error);
}

void PagePrinter::printTo(QPrinter *target, const PreviewChoices &choices, int previewDpi)
{
    const Outcome made = makeSheets({target->pageLayout(), choices.headings(), choices.marks()});
    if (made == Outcome::Printed) {
        if (isPdfFile(target))
            saveSheets(target);
        else
            paintSheets(target, isPreview(target) ? previewDpi : PrintDpi);
    } else if (made == Outcome::TimedOut) {
        m_error = PrintNotFinished;
    }
}

PagePrinter::Outcome PagePrinter::makeSheets(const SheetsMadeFor &wanted)
{
    if (!m_sheets.isEmpty() && m_made.matches(wanted))
        return Outcome::Printed;
    m_sheets.clear();
    // The headings alone do not change what the engine prints.
    SheetsMadeFor engineWanted = wanted;
    engineWanted.headings = false;
    if (m_pagePdf.isEmpty() || !m_pagePdfMadeFor.matches(engineWanted)) {
        m_pagePdf.clear();
        Outcome outcome = showMarks(wanted.marks);
        if (outcome == Outcome::Printed)
            outcome = printToPdf(wanted.layout);
        if (outcome != Outcome::Printed)
            return outcome;
        m_pagePdfMadeFor = engineWanted;
    }
    m_sheets = wanted.headings ? PrintoutPdf::withHeadings(m_pagePdf, wanted.layout, m_heading, &m_error)
                               : m_pagePdf;
    if (m_sheets.isEmpty())
        return Outcome::Failed;
    m_made = wanted;
    return Outcome::Printed;
}

PagePrinter::Outcome PagePrinter::showMarks(bool shown)
{
    if (shown == m_marksShown)
        return Outcome::Printed;
    bool interrupted = false;
    if (RendererProbe::staysSilentFor(m_page, m_answerLimit, &interrupted, marksCall(shown)))
        return Outcome::TimedOut;
    if (interrupted)
        return Outcome::Interrupted;
    m_marksShown = shown;
    return Outcome::Printed;
}

PagePrinter::Outcome PagePrinter::printToPdf(const QPageLayout &layout)
{
    // The engine's answer may come after the wait has given up on it.
    struct Reply
    {
        bool done = false;
        QByteArray pdf;
    };
    auto reply = std::make_shared<Reply>();
    QPointer<PagePrinter> self(this);
    ++m_owed;
    m_pageGone = false;
    m_page->printToPdf(
        [reply, self](const QByteArray &pdf) {
            if (self)
                --self->m_owed;
            reply->done = true;
            reply->pdf = pdf;
        },
        layout);
    emit progressText(QStringLiteral("Печать: страница готовится к печати…"));
    // A large page takes its time, while the windows take no input: the
    // pointer shows that the program is busy, not frozen.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome outcome = waitFor(reply->done, m_printLimit);
    QGuiApplication::restoreOverrideCursor();
    if (outcome != Outcome::Printed)
        return outcome;
    // The page's process ended while it printed.
    if (!reply->done || reply->pdf.isEmpty()) {
        m_error = PrintFailed;
        return Outcome::Failed;
    }
    m_pagePdf = reply->pdf;
    return outcome;
}

// Ends with the answer, or without one when the page's process has died
// (the caller then finds none); left early when the program ends: then it is
// neither printed nor late.
// Of the user's input only a request to leave the program comes through.
PagePrinter::Outcome PagePrinter::waitFor(const bool &done, int limitMs)
{
    if (done)
        return Outcome::Printed;
    QEventLoop loop;
    bool late = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done || m_pageGone)
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(limitMs, &loop, [&] {
        late = true;
        loop.quit();
    });
    const InputHold hold;
    loop.exec();
    if (done || m_pageGone)
        return Outcome::Printed;
    return late ? Outcome::TimedOut : Outcome::Interrupted;
}

void PagePrinter::saveSheets(QPrinter *printer)
{
    QByteArray pdf = m_sheets;
    QPdfDocument document;
    {
        QBuffer source(&pdf);
        source.open(QIODevice::ReadOnly);
        document.load(&source);
        const QList<int> numbers = chosenSheets(printer, document.pageCount());
        if (numbers.size() != document.pageCount())
            pdf = PrintoutPdf::sheets(m_sheets, numbers, &m_error);
    }
    if (m_error.isEmpty())
        m_error = PrintoutFile::save(printer->outputFileName(), pdf);
    if (m_error.isEmpty())
        emit progressText(QStringLiteral("Печать: сохранено в файл %1").arg(printer->outputFileName()));
}

// One sheet at a time from the event loop, so that the program can be left
// meanwhile; the status bar counts the sheets.
PagePrinter::Outcome PagePrinter::paintSheets(QPrinter *printer, int dpi)
{
    QByteArray pdf = m_sheets;
    QBuffer source(&pdf);
    source.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&source);
    const QList<int> numbers = chosenSheets(printer, document.pageCount());
    // Each sheet of the document fills a sheet of the printer, margins and all.
    printer->setFullPage(true);
    QPainter painter(printer);
    const QRect sheet = printer->paperRect(QPrinter::DevicePixel).toRect().translated(
        -printer->paperRect(QPrinter::DevicePixel).toRect().topLeft());
    qsizetype painted = 0;
    bool finished = numbers.isEmpty();
    QEventLoop loop;
    QTimer step;
    connect(&step, &QTimer::timeout, &loop, [&] {
        const int index = numbers.at(painted) - 1;
        if (painted > 0)
            printer->newPage();
        const QSize pixels = (document.pagePointSize(index) * dpi / 72.0).toSize();
        painter.drawImage(sheet, document.render(index, pixels));
        ++painted;
        if (painted % 10 == 0 || painted == numbers.size())
            emit progressText(QStringLiteral("Печать: лист %1 из %2").arg(painted).arg(numbers.size()));
        finished = painted == numbers.size();
        if (finished)
            loop.quit();
    });
    if (!finished) {
        step.start(0);
        const InputHold hold;
        loop.exec();
    }
    return finished ? Outcome::Printed : Outcome::Interrupted;
}

void PagePrinter::settle(int timeoutMs)
{
    // A page process that has died never answers.
    if (!owesPrint() || m_pageGone)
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
