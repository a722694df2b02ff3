#include "RendererProbe.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

void RendererProbe::ask(QWebEnginePage *page, QObject *context, std::function<void()> answered)
{
    QPointer<QObject> alive(context);
    page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                        [alive, answered](const QVariant &) {
                            if (alive)
                                answered();
                        });
}

bool RendererProbe::answersWithin(QWebEnginePage *page, int timeoutMs)
{
    QEventLoop loop;
    bool answered = false;
    ask(page, &loop, [&] {
        answered = true;
        loop.quit();
    });
    if (!answered) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return answered;
}
