/*
 * Turns the return of a script into a sign of life: ask() passes it on as a callback, and
 * staysSilentFor() waits for it in a local event loop with a time limit.
 */
#include "RendererProbe.h"

#include "InputHold.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

void RendererProbe::ask(QWebEnginePage *page, QObject *context, std::function<void()> answered,
                        const QString &script)
{
    QPointer<QObject> alive(context);
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                        [alive, answered](const QVariant &) {
                            if (alive)
                                answered();
                        });
}

bool RendererProbe::staysSilentFor(QWebEnginePage *page, int timeoutMs, bool *interrupted,
                                   const QString &script)
{
    QEventLoop loop;
    bool answered = false;
    bool silent = false;
    // The loop is the context, so an answer after the return finds it gone and leaves the dead
    // locals alone.
    ask(page, &loop, [&] {
        answered = true;
        loop.quit();
    }, script);
    // A quit() before exec() has no effect, so an answer already here must skip the wait.
    if (!answered) {
        QTimer::singleShot(timeoutMs, &loop, [&] {
            silent = !answered;
            loop.quit();
        });
        const InputHold hold;
        loop.exec();
    }
    if (interrupted)
        *interrupted = !answered && !silent;
    return silent;
}
