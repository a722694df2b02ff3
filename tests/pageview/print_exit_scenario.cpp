// A program that leaves while the engine still owes it a print: the page's
// script runs for 20 s as soon as printing begins. It prints the print's
// result and then ends the way the argument says; the test that starts it
// checks that it ends with status 0 and no signal.
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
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
    page.write("<p>busy</p><script>window.onbeforeprint = function() {"
               " var end = Date.now() + 20000; while (Date.now() < end) {} };</script>");
    page.close();

    HtmlViewFactory *factory = HtmlViewLoader::factory();
    if (!factory)
        return 3;
    HtmlView *view = factory->createHtmlView(nullptr);
    view->setProperty("printLimitMs", mode == QLatin1String("quit") ? 60000 : 1000);
    view->resize(600, 400);
    view->show();
    QSignalSpy loaded(view, &HtmlView::DocumentComplete);
    if (!view->Navigate(page.fileName()).ok() || !loaded.wait(30000))
        return 4;

    // As in the program, the print runs from the event loop; "quit" tells
    // the program to end while the print waits, as its Exit command does.
    QTimer::singleShot(0, view, [view] {
        const PageViewResult printed = view->ExecPrintPreview();
        std::printf("%s\n", printed.ok() ? "ok" : qPrintable(printed.error()));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    if (mode == QLatin1String("quit"))
        QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    const int status = QApplication::exec();
    delete view;
    return status;
}
