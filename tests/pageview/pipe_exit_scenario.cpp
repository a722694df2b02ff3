// A program that meets named pipes every way a page and a user can bring
// one, then leaves: a page whose picture, style sheet and script are pipes
// and whose script moves to a pipe, and the address of a pipe typed in.
// It says "leaving" just before it is told to end; the test that starts it
// checks that it ends at once after that, and prints the status texts.
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include <sys/stat.h>

static void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QDir book(dir.path());
    book.mkpath(QStringLiteral("Data/uch"));
    for (const char *name : {"Data/uch/picture.png", "Data/uch/style.css", "Data/uch/script.js", "Data/uch/2.htm",
                             "typed.htm"}) {
        if (::mkfifo(QFile::encodeName(book.filePath(QString::fromLatin1(name))).constData(), 0600) != 0)
            return 2;
    }
    QFile page(book.filePath(QStringLiteral("Data/uch/1.htm")));
    if (!page.open(QIODevice::WriteOnly))
        return 2;
    page.write("<link rel=stylesheet href=style.css><script src=script.js></script><p>pipes</p><img src=picture.png>"
               "<script>setTimeout(function() { location.href = '2.htm'; }, 200);</script>");
    page.close();

    HtmlViewFactory *factory = HtmlViewLoader::factory();
    if (!factory)
        return 3;
    HtmlView *view = factory->createHtmlView(nullptr);
    view->resize(600, 400);
    view->show();
    QObject::connect(view, &HtmlView::StatusTextChange, [](const QString &text) { say(text); });
    QSignalSpy loaded(view, &HtmlView::DocumentComplete);
    if (!view->Navigate(page.fileName()).ok() || !loaded.wait(30000))
        return 4;
    QTest::qWait(1000);
    if (!view->Navigate(book.filePath(QStringLiteral("typed.htm"))).ok())
        return 5;
    QTest::qWait(300);
    QTimer::singleShot(0, &app, [] {
        say(QStringLiteral("leaving"));
        QCoreApplication::quit();
    });
    const int status = QApplication::exec();
    delete view;
    return status;
}
