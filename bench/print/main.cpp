// Opens the print preview of a page through the page view module, as the
// program's Print command does, and prints one table:
//   floor     the engine's own printing of the same page to PDF
//             (QWebEnginePage::printToPdf, A4), the least any preview costs,
//   preview   from the command to the preview window showing its pages,
//   pages     how many sheets the preview shows,
//   peak MB   the program's peak memory during the preview above its memory
//             before it (Linux: VmHWM after resetting it, against VmRSS),
// for the largest bundled pages and a generated page of about 20 sheets.
// Each time is the median (and p90) of several runs.
//
// Usage: bench_print [--quick] [--high-resolution]
//   --quick            three runs each instead of seven
//   --high-resolution  also one preview at the printer's full resolution,
//                      as the preview was first made (slow and large)

#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "Samples.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>

namespace {

struct PreviewRun
{
    double ms = 0;
    int pages = 0;
    double peakMiB = 0;
};

qint64 statusKiB(const char *field)
{
#ifdef Q_OS_LINUX
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
#else
    Q_UNUSED(field);
#endif
    return 0;
}

void resetPeakMemory()
{
#ifdef Q_OS_LINUX
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
#endif
}

bool waitForLoad(HtmlView *view, const QString &path)
{
    QSignalSpy done(view, &HtmlView::DocumentComplete);
    return view->Navigate(path).ok() && (done.wait(60000) || !done.isEmpty());
}

// Times the view's print preview until it shows its sheets, then closes it.
PreviewRun previewOnce(HtmlView *view)
{
    PreviewRun run;
    resetPeakMemory();
    const qint64 before = statusKiB("VmRSS:");
    const qint64 start = Samples::now();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        auto *sheets = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
        if (!sheets || sheets->pageCount() == 0)
            return;
        watch.stop();
        run.ms = double(Samples::now() - start) / 1e6;
        run.pages = sheets->pageCount();
        dialog->reject();
    });
    watch.start(1);
    const PageViewResult result = view->ExecPrintPreview();
    if (!result.ok())
        std::fprintf(stderr, "preview failed: %s\n", qPrintable(result.error()));
    run.peakMiB = double(statusKiB("VmHWM:") - before) / 1024.0;
    return run;
}

double pdfOnce(QWebEnginePage *page)
{
    QEventLoop loop;
    const qint64 start = Samples::now();
    double ms = 0;
    page->printToPdf(
        [&](const QByteArray &) {
            ms = double(Samples::now() - start) / 1e6;
            loop.quit();
        },
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
    loop.exec();
    return ms;
}

bool loadBare(QWebEngineView *view, const QString &path)
{
    QSignalSpy done(view, &QWebEngineView::loadFinished);
    view->load(QUrl::fromLocalFile(path));
    return done.wait(60000) || !done.isEmpty();
}

// The preview as it was first made: the printer at its full resolution.
double highResolutionPreview(QWebEngineView *view, int *pages, double *peakMiB)
{
    resetPeakMemory();
    const qint64 before = statusKiB("VmRSS:");
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [view](QPrinter *target) {
        QEventLoop loop;
        QObject::connect(view, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
        view->print(target);
        loop.exec();
    });
    const qint64 start = Samples::now();
    preview.updatePreview();
    const double ms = double(Samples::now() - start) / 1e6;
    *pages = preview.pageCount();
    *peakMiB = double(statusKiB("VmHWM:") - before) / 1024.0;
    return ms;
}

QString writeLongPage(const QTemporaryDir &dir)
{
    QString body;
    for (int i = 1; i <= 250; ++i)
        body += QStringLiteral("<h2>Раздел %1</h2><p>Охрана труда и безопасность жизнедеятельности: "
                               "требования, средства защиты, порядок действий при опасных и вредных "
                               "производственных факторах, строка %1.</p>").arg(i);
    const QString path = dir.filePath(QStringLiteral("long.htm"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write((QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>") + body
                + QStringLiteral("</body></html>")).toUtf8());
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.contains(QStringLiteral("--quick")) ? 3 : 7;

    HtmlViewFactory *factory = HtmlViewLoader::factory();
    if (!factory) {
        std::fprintf(stderr, "%s\n", qPrintable(HtmlViewLoader::errorString()));
        return 1;
    }
    HtmlView *view = factory->createHtmlView(nullptr);
    view->resize(1000, 800);
    view->show();
    QWebEngineView bare;
    bare.resize(1000, 800);
    bare.show();

    QTemporaryDir dir;
    const QDir book(QStringLiteral(BOOK_PAGES));
    QList<QPair<QString, QString>> pages;
    for (const char *name : {"0.htm", "28.htm", "26.htm", "56.htm"})
        pages << qMakePair(QString::fromLatin1(name), book.filePath(QString::fromLatin1(name)));
    pages << qMakePair(QStringLiteral("generated, long"), writeLongPage(dir));

    std::printf("%-16s %6s %11s %11s %13s %13s %8s %8s\n", "page", "sheets", "floor ms", "floor p90",
                "preview ms", "preview p90", "ratio", "peak MB");
    int status = 0;
    for (const auto &[name, path] : pages) {
        if (!waitForLoad(view, path) || !loadBare(&bare, path)) {
            std::fprintf(stderr, "cannot load %s\n", qPrintable(path));
            return 1;
        }
        Samples floor, preview;
        int sheets = 0;
        double peak = 0;
        pdfOnce(bare.page()); // the engine's first printing sets itself up
        previewOnce(view);
        for (int i = 0; i < runs; ++i) {
            floor.add(pdfOnce(bare.page()));
            const PreviewRun run = previewOnce(view);
            if (run.pages == 0)
                status = 1;
            preview.add(run.ms);
            sheets = run.pages;
            peak = std::max(peak, run.peakMiB);
        }
        std::printf("%-16s %6d %11.1f %11.1f %13.1f %13.1f %7.2fx %8.1f\n", qPrintable(name), sheets,
                    floor.median(), floor.p90(), preview.median(), preview.p90(),
                    preview.median() / floor.median(), peak);
        std::fflush(stdout);
    }

    if (args.contains(QStringLiteral("--high-resolution"))) {
        const QString path = book.filePath(QStringLiteral("28.htm"));
        loadBare(&bare, path);
        int sheets = 0;
        double peak = 0;
        const double ms = highResolutionPreview(&bare, &sheets, &peak);
        std::printf("\nfull printer resolution, 28.htm: %d sheets, %.0f ms, peak %.0f MB above before\n",
                    sheets, ms, peak);
    }
    delete view;
    return status;
}
