// Opens the print preview of a page through the page view module, as the
// program's Print command does, and compares it with the engine's own
// printing of the same page to PDF (QWebEnginePage::printToPdf, A4), the
// least any preview costs. The two are run in turn on each page, so that
// the machine's load meets both alike. One table:
//   floor     the engine's printToPdf of the page,
//   preview   from the command to the preview window showing its first
//             sheets, ready to print,
//   sheets    how many sheets the preview shows,
//   memory    peak growth of the process tree's PSS (the program and the
//             engine's processes) during each, above the tree before it,
//             each measured in a fresh process of its own (bench_print
//             --memory floor|preview PAGE), the first print of the page
//             there, as a student's is,
// for the largest bundled pages, a generated page of 25 sheets and a
// generated page of about 400 sheets (2.1 MB, 20,000 elements). Times and
// memory are medians with p10–p90 of several runs.
//
// Usage: bench_print [--quick] [--no-huge]
//   --quick    three runs a page instead of seven (the huge page: three)
//   --no-huge  leaves out the page of about 400 sheets

#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "ProcessTreeMemory.h"
#include "Samples.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>

namespace {

struct Run
{
    double ms = 0;
    int sheets = 0;
    double memoryMiB = 0;
};

bool waitForLoad(HtmlView *view, const QString &path)
{
    QSignalSpy done(view, &HtmlView::DocumentComplete);
    return view->Navigate(path).ok() && (done.wait(120000) || !done.isEmpty());
}

// The preview shows sheets and its print command waits for nothing.
int readySheets(QWidget *preview)
{
    const auto *sheets = preview ? preview->findChild<QAbstractScrollArea *>(QStringLiteral("sheets")) : nullptr;
    const auto *tools = preview ? preview->findChild<QToolBar *>() : nullptr;
    if (!sheets || !tools || tools->actions().isEmpty() || !tools->actions().first()->isEnabled())
        return 0;
    return sheets->property("sheetCount").toInt();
}

// Times the view's print preview until it has drawn its first sheets, then closes it.
Run previewOnce(HtmlView *view)
{
    Run run;
    PeakTreeMemory memory;
    const qint64 start = Samples::now();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *preview = QApplication::activeModalWidget();
        const int sheets = readySheets(preview);
        if (sheets == 0)
            return;
        watch.stop();
        preview->findChild<QAbstractScrollArea *>(QStringLiteral("sheets"))->viewport()->repaint();
        run.ms = double(Samples::now() - start) / 1e6;
        run.sheets = sheets;
        preview->close();
    });
    watch.start(1);
    const PageViewResult result = view->ExecPrintPreview();
    if (!result.ok())
        std::fprintf(stderr, "preview failed: %s\n", qPrintable(result.error()));
    run.memoryMiB = memory.growthMiB();
    return run;
}

Run pdfOnce(QWebEnginePage *page)
{
    Run run;
    PeakTreeMemory memory;
    QEventLoop loop;
    const qint64 start = Samples::now();
    page->printToPdf(
        [&](const QByteArray &pdf) {
            run.ms = double(Samples::now() - start) / 1e6;
            run.sheets = int(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
            loop.quit();
        },
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
    loop.exec();
    run.memoryMiB = memory.growthMiB();
    return run;
}

bool loadBare(QWebEngineView *view, const QString &path)
{
    QSignalSpy done(view, &QWebEngineView::loadFinished);
    view->load(QUrl::fromLocalFile(path));
    return done.wait(120000) || !done.isEmpty();
}

QString writePage(const QTemporaryDir &dir, const QString &name, const QString &body)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write((QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>") + body
                + QStringLiteral("</body></html>")).toUtf8());
    return path;
}

// 250 sections: 25 sheets.
QString writeLongPage(const QTemporaryDir &dir)
{
    QString body;
    for (int i = 1; i <= 250; ++i)
        body += QStringLiteral("<h2>Раздел %1</h2><p>Охрана труда и безопасность жизнедеятельности: "
                               "требования, средства защиты, порядок действий при опасных и вредных "
                               "производственных факторах, строка %1.</p>").arg(i);
    return writePage(dir, QStringLiteral("long.htm"), body);
}

// 10,000 paragraphs with a bold word each: 20,000 elements, 2.1 MB.
QString writeHugePage(const QTemporaryDir &dir)
{
    QString body;
    for (int i = 1; i <= 10000; ++i)
        body += QStringLiteral("<p><b>Пункт %1.</b> Работник обязан применять средства индивидуальной "
                               "защиты и соблюдать требования охраны труда.</p>").arg(i);
    return writePage(dir, QStringLiteral("huge.htm"), body);
}

// In a process of its own: the page loaded, then one print of it; writes
// the process tree's peak memory growth in MiB.
int measureMemory(const QString &mode, const QString &path)
{
    double growth = -1;
    HtmlViewFactory *factory = HtmlViewLoader::factory();
    if (!factory)
        return 1;
    // It sets the engine up (its flags) for the bare view too.
    HtmlView *view = factory->createHtmlView(nullptr);
    view->resize(1000, 800);
    view->show();
    if (mode == QLatin1String("preview")) {
        if (!waitForLoad(view, path))
            return 1;
        QTest::qWait(1000);
        growth = previewOnce(view).memoryMiB;
    } else {
        QWebEngineView bare;
        bare.resize(1000, 800);
        bare.show();
        if (!loadBare(&bare, path))
            return 1;
        QTest::qWait(1000);
        growth = pdfOnce(bare.page()).memoryMiB;
    }
    delete view;
    std::printf("%.1f\n", growth);
    return 0;
}

double memoryInFreshProcess(const QString &mode, const QString &path)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), mode, path});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return NAN;
    return child.readAllStandardOutput().trimmed().toDouble();
}

QString spread(const Samples &samples)
{
    return QStringLiteral("%1 (%2–%3)")
        .arg(samples.median(), 0, 'f', 1)
        .arg(samples.p10(), 0, 'f', 1)
        .arg(samples.p90(), 0, 'f', 1);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.contains(QStringLiteral("--quick")) ? 3 : 7;
    if (args.value(1) == QLatin1String("--memory"))
        return measureMemory(args.value(2), args.value(3));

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
    pages << qMakePair(QStringLiteral("25 sheets"), writeLongPage(dir));
    if (!args.contains(QStringLiteral("--no-huge")))
        pages << qMakePair(QStringLiteral("2.1 MB"), writeHugePage(dir));

    std::printf("%-10s %7s %22s %22s %6s %22s %22s %6s\n", "page", "sheets", "floor ms", "preview ms", "ratio",
                "floor MiB", "preview MiB", "ratio");
    int status = 0;
    for (const auto &[name, path] : pages) {
        if (!waitForLoad(view, path) || !loadBare(&bare, path)) {
            std::fprintf(stderr, "cannot load %s\n", qPrintable(path));
            return 1;
        }
        const bool huge = name == QLatin1String("2.1 MB");
        Samples floorMs, previewMs, floorMiB, previewMiB;
        int floorSheets = 0;
        int previewSheets = 0;
        // The engine's first printing of a page sets itself up.
        pdfOnce(bare.page());
        previewOnce(view);
        for (int i = 0; i < (huge ? 3 : runs); ++i) {
            const Run floor = pdfOnce(bare.page());
            const Run preview = previewOnce(view);
            if (preview.sheets == 0)
                status = 1;
            floorMs.add(floor.ms);
            floorMiB.add(memoryInFreshProcess(QStringLiteral("floor"), path));
            previewMs.add(preview.ms);
            previewMiB.add(memoryInFreshProcess(QStringLiteral("preview"), path));
            floorSheets = floor.sheets;
            previewSheets = preview.sheets;
        }
        std::printf("%-10s %3d/%-3d %22s %22s %5.2fx %22s %22s %5.2fx\n", qPrintable(name), floorSheets,
                    previewSheets, qPrintable(spread(floorMs)), qPrintable(spread(previewMs)),
                    previewMs.median() / floorMs.median(), qPrintable(spread(floorMiB)),
                    qPrintable(spread(previewMiB)), previewMiB.median() / std::max(1.0, floorMiB.median()));
        std::fflush(stdout);
    }
    delete view;
    return status;
}
