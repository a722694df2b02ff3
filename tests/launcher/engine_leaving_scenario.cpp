// A program that starts the engine on a page, makes the page hang (its
// renderer spins and no longer notices that the program is gone), says
// "shown", then leaves without ending the engine (the way a crash leaves) or
// hangs itself until it is killed. Before it says "shown" it also starts a
// process of its own that outlives it and holds its output, as a renderer
// that missed the program's end does, in a session of its own.
//
//   engine_leaving_scenario crash|hang
#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlDocument.h"
#include "HtmlViewLoader.h"

#include <QApplication>
#include <QSignalSpy>

#include <cstdio>
#include <cstring>

#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool hang = argc > 1 && std::strcmp(argv[1], "hang") == 0;
    HtmlViewFactory *factory = HtmlViewLoader::factory();
    if (!factory)
        return 3;
    HtmlView *view = factory->createHtmlView(nullptr);
    view->resize(400, 300);
    view->show();
    QSignalSpy loaded(view, &HtmlView::DocumentComplete);
    if (!view->Navigate(QStringLiteral("about:blank")).ok() || !loaded.wait(30000))
        return 4;
    HtmlDocument *document = view->Document();
    if (!document)
        return 5;
    document->setScriptTimeoutMs(500);
    if (document->runScript(QStringLiteral("for (;;) {}")).ok())
        return 6;
    if (fork() == 0) {
        setsid();
        for (;;)
            pause();
    }
    std::printf("shown\n");
    std::fflush(stdout);
    if (hang) {
        for (;;)
            pause();
    }
    _exit(0);
}
