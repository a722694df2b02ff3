// The program with its own windows, driven through the X server, meets named
// pipes every way the book and the user can bring one: a page of the book
// whose picture, style sheet and script are pipes and whose script moves to
// a pipe, a contents entry whose page is a pipe, and a pipe's path given to
// the view as the address box gives it. Then it asks to leave with Ctrl+Q
// and writes "leaving"; the test that starts it checks that it then ends at
// once, with status 0.
#include "ExitProgram.h"
#include "FormControls.h"
#include "HtmlView.h"
#include "PageFixture.h"
#include "Project1.h"
#include "Unit1.h"
#include "Unit2.h"
#include "X11.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

#include <sys/stat.h>

namespace {

void makePipe(const QString &path)
{
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        ExitProgram::fail("no named pipe");
}

} // namespace

int main(int argc, char *argv[])
{
    Project1::prepareApplication();
    QApplication app(argc, argv);
    PageFixture pages;
    const QString hostile = pages.writePage(5, QStringLiteral(
        "<link rel=\"stylesheet\" href=\"pipe.css\"><script src=\"pipe.js\"></script><p>каналы</p>"
        "<img src=\"pipe.png\"><script>setTimeout(function() { location.href = '1.htm'; }, 300);</script>"));
    for (const char *name : {"Data/uch/pipe.css", "Data/uch/pipe.js", "Data/uch/pipe.png", "Data/uch/1.htm", "typed.htm"})
        makePipe(pages.path() + QLatin1Char('/') + QString::fromLatin1(name));
    Project1::initialize();
    Project1::createFormsShowingStartWindow();

    QTimer::singleShot(0, &app, [&] {
        ExitProgram::enterMainWindow();
        if (!PageFixture::navigate(Form1->webBrowser(), hostile))
            ExitProgram::fail("the page did not open");
        QTest::qWait(1000);
        // "Цель дисциплины", entry 1, whose page is a pipe.
        Form1->openTopic(QStringLiteral("Цель"));
        QTest::qWait(300);
        if (!Form1->webBrowser()->Navigate(pages.path() + QStringLiteral("/typed.htm")).ok())
            ExitProgram::fail("the typed pipe was not taken");
        QTest::qWait(300);
        X11::pressChord({X11::Control, 'q'});
        std::printf("leaving\n");
        std::fflush(stdout);
    });
    const int result = Project1::run();
    Project1::destroyForms();
    return result;
}
