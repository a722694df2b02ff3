// A program that prints a page and is told to leave by the user's Ctrl+Q
// while the print is still owed. It writes "leaving" when it sends the key
// and then ends; the test that starts it times the rest. A print that fails
// first writes its error.
//
//   print_leave_scenario large N   a page of N paragraphs, Ctrl+Q 1 s after
//                                  the engine began to print it
//   print_leave_scenario killed N  the page's process is killed 1.5 s into
//                                  the print, Ctrl+Q a second later
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <qpa/qwindowsysteminterface.h>

#include <csignal>
#include <cstdio>

static void writeLine(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Only the user's Ctrl+Q ends it, not the preview's closing.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString mode = app.arguments().value(1);
    const int paragraphs = app.arguments().value(2).toInt();
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("large.htm")));
    if (!page.open(QIODevice::WriteOnly))
        return 2;
    page.write("<html><head><meta charset=\"utf-8\"></head><body>");
    for (int number = 0; number < paragraphs; ++number)
        page.write(QStringLiteral("<p>Абзац %1 о безопасности труда.</p>").arg(number).toUtf8());
    page.write("</body></html>");
    page.close();

    HtmlViewFactory *factory = HtmlViewLoader::factory();
    if (!factory)
        return 3;
    HtmlView *view = factory->createHtmlView(nullptr);
    view->resize(600, 400);
    view->show();
    QSignalSpy loaded(view, &HtmlView::DocumentComplete);
    // On a busy machine the large page's process may not answer the
    // watchdog's probe while it parses; the scenario is about the print, so
    // the load gets all the time it needs and the print the usual limit.
    const QVariant responseLimit = view->property("responseLimitMs");
    view->setProperty("responseLimitMs", 120000);
    if (!view->Navigate(page.fileName()).ok() || !loaded.wait(120000))
        return 4;
    view->setProperty("responseLimitMs", responseLimit);

    // The program's Exit command.
    QAction quit(view);
    quit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit.setMenuRole(QAction::QuitRole);
    QObject::connect(&quit, &QAction::triggered, &app, &QCoreApplication::quit);
    view->addAction(&quit);

    // The engine has begun to print once the view says so.
    bool printing = false;
    // A print that ends before the user leaves tells how; one that fails
    // before it began ends the scenario, which then has nothing to time.
    QTimer::singleShot(0, view, [view, &printing] {
        const PageViewResult printed = view->ExecPrintPreview();
        if (!printed.ok())
            writeLine(qPrintable(printed.error()));
        if (!printing)
            QCoreApplication::exit(5);
    });
    QObject::connect(view, &HtmlView::StatusTextChange, view, [&](const QString &text) {
        if (printing || !text.startsWith(QStringLiteral("Печать: страница готовится")))
            return;
        printing = true;
        // Well into the print: a page process that dies in the very moment
        // the print is handed to it makes the engine stop the program.
        const bool kills = mode == QLatin1String("killed");
        if (kills) {
            QTimer::singleShot(1500, view, [view] {
                if (auto *engineView = view->findChild<QWebEngineView *>())
                    ::kill(pid_t(engineView->page()->renderProcessPid()), SIGKILL);
            });
        }
        QTimer::singleShot(kills ? 2500 : 1000, view, [view] {
            writeLine("leaving");
            // The keys go to the window in front: the preview while it
            // waits for its sheets; once a failed print's preview has gone
            // the window manager gives the page's window back the keyboard,
            // as here.
            QWidget *front = QApplication::activeModalWidget();
            if (!front) {
                view->activateWindow();
                front = view->window();
            }
            QWindow *window = front->windowHandle();
            QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
            QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Q, Qt::ControlModifier);
        });
    });
    const int status = QApplication::exec();
    delete view;
    return status;
}
