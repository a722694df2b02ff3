// A program that prints a busy page and leaves. "wait" and "quit": the
// page's script runs for 20 s as soon as printing begins, so the engine
// still owes the print when the program leaves; "busy": the page's script
// runs from the start and never ends. It prints the print's result (and for
// "busy" whether a preview window came up) and then ends; the test that
// starts it checks that it ends with status 0 and no signal.
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString mode = app.arguments().value(1);
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("busy.htm")));
    if (!page.open(QIODevice::WriteOnly))
        return 2;
    if (mode == QLatin1String("busy"))
        page.write("<p>busy</p><script>setTimeout(function() { for (;;) {} }, 100);</script>");
    else
        page.write("<p>busy</p><script>window.onbeforeprint = function() {"
                   " var end = Date.now() + 20000; while (Date.now() < end) {} };</script>");
    page.close();

    HtmlViewFactory *factory = HtmlViewLoader::factory();
    if (!factory)
        return 3;
    HtmlView *view = factory->createHtmlView(nullptr);
    view->setProperty("printLimitMs", mode == QLatin1String("wait") ? 1000 : 60000);
    view->setProperty("responseLimitMs", 1500);
    view->resize(600, 400);
    view->show();
    QSignalSpy loaded(view, &HtmlView::DocumentComplete);
    if (!view->Navigate(page.fileName()).ok() || !loaded.wait(30000))
        return 4;
    QTest::qWait(300);

    bool previewShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { previewShown = previewShown || QApplication::activeModalWidget(); });
    watch.start(10);

    // As in the program, the print runs from the event loop; "quit" tells
    // the program to end while the print waits, as its Exit command does.
    QTimer::singleShot(0, view, [view, &mode, &previewShown] {
        const PageViewResult printed = view->ExecPrintPreview();
        std::printf("%s\n", printed.ok() ? "ok" : qPrintable(printed.error()));
        if (mode == QLatin1String("busy"))
            std::printf("%s\n", previewShown ? "preview shown" : "no preview");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    if (mode == QLatin1String("quit"))
        QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    const int status = QApplication::exec();
    delete view;
    return status;
}
