// The program with its own windows, driven through the X server: it enters
// the main window, opens a page whose script keeps it busy for 15 s, asks
// for "Печать" with Ctrl+P and, while the print waits for the page, asks to
// leave once in the way its argument names: "keys" (Ctrl+Q), "button" (the
// Exit tool button), "alt-f4" (the window manager's Alt+F4) or "title-bar"
// (the window manager's close button). It writes "leaving" when it has asked;
// the test that starts it checks that it then ends, with status 0.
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
#include <QToolBar>

#include <cstdio>

namespace {

void askToLeave(const QString &way)
{
    if (way == QLatin1String("keys"))
        X11::pressChord({X11::Control, 'q'});
    else if (way == QLatin1String("button"))
        X11::click(control<QToolBar>(Form1, "ToolBar1")->widgetForAction(control<QAction>(Form1, "ToolButton9")));
    else if (way == QLatin1String("alt-f4"))
        X11::pressChord({X11::Alt, 0xffc1});
    else
        X11::closeWindow(X11::windowOf(Form1));
    std::printf("leaving\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    Project1::prepareApplication();
    QApplication app(argc, argv);
    const QString way = app.arguments().value(1);
    PageFixture pages;
    const QString busy = pages.writePage(1, QStringLiteral(
        "<p>занята</p><script>setTimeout(function() { var end = Date.now() + 15000;"
        " while (Date.now() < end) {} }, 300);</script>"));
    Project1::initialize();
    Project1::createFormsShowingStartWindow();

    QTimer::singleShot(0, &app, [&] {
        ExitProgram::enterMainWindow();
        if (!PageFixture::navigate(Form1->webBrowser(), busy))
            ExitProgram::fail("the page did not open");
        QTest::qWait(800);
        // The request to leave comes while the print waits for the page.
        QTimer::singleShot(1500, &app, [&way] { askToLeave(way); });
        X11::pressChord({X11::Control, 'p'});
    });
    const int result = Project1::run();
    Project1::destroyForms();
    return result;
}
