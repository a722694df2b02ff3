#include "WebEngineDocument.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>
#include <utility>

namespace {

// Shared between the wait and the engine's callback, which may arrive after
// the wait has given up.
struct ScriptReply
{
    bool done = false;
    QVariant value;
    QEventLoop *loop = nullptr;
};

// One runScriptThen call: the first of the answer and the time limit settles it.
struct PendingScript
{
    bool settled = false;
    QPointer<QTimer> limit;
};

} // namespace

WebEngineDocument::WebEngineDocument(QWebEnginePage *page, std::function<void()> openFindDialog,
                                     QObject *parent)
    : HtmlDocument(parent)
    , m_page(page)
    , m_openFindDialog(std::move(openFindDialog))
{
    connect(page, &QWebEnginePage::loadStarted, this, [this] { ++m_pageGeneration; });
    connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] { ++m_pageGeneration; });
}

// The script is wrapped so that an exception inside it comes back as a value
// instead of a silent empty result, and so that it may end with return.
static QString wrapped(const QString &script)
{
    return QStringLiteral("(function(){try{return {ok:true,value:(function(){%1})()};}"
                          "catch(e){return {ok:false,error:String(e)};}})()").arg(script);
}

static PageViewResult pageClosed()
{
    return PageViewResult::failure(QStringLiteral("Страница закрыта"));
}

static PageViewResult notAnswering()
{
    return PageViewResult::failure(QStringLiteral("Страница не отвечает"));
}

// The engine's answer to a wrapped script as the view's result.
static PageViewResult resultOf(const QVariant &answer)
{
    const QVariantMap result = answer.toMap();
    // The engine's own message is English and is not shown: the user learns
    // that the page refused, the script's author finds why in the page.
    if (!result.contains(QStringLiteral("ok")))
        return PageViewResult::failure(QStringLiteral("Документ страницы недоступен"));
    if (!result.value(QStringLiteral("ok")).toBool())
        return PageViewResult::failure(QStringLiteral("Ошибка сценария на странице"));
    return PageViewResult::success(result.value(QStringLiteral("value")));
}

PageViewResult WebEngineDocument::runScript(const QString &script)
{
    if (!m_page)
        return pageClosed();

    auto reply = std::make_shared<ScriptReply>();
    m_page->runJavaScript(wrapped(script), QWebEngineScript::ApplicationWorld, [reply](const QVariant &value) {
        reply->done = true;
        reply->value = value;
        if (reply->loop)
            reply->loop->quit();
    });

    if (!reply->done) {
        QEventLoop loop;
        reply->loop = &loop;
        QTimer::singleShot(scriptTimeoutMs(), &loop, &QEventLoop::quit);
        // The user's clicks wait until the page has answered, so no command
        // can start inside another one.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        reply->loop = nullptr;
    }
    if (!reply->done)
        return notAnswering();
    return resultOf(reply->value);
}

void WebEngineDocument::runScriptThen(const QString &script, QObject *context, ScriptDone done)
{
    auto pending = std::make_shared<PendingScript>();
    const quint64 generation = m_pageGeneration;
    const QPointer<QObject> alive(context);
    const QPointer<WebEngineDocument> owner(this);
    auto settle = [pending, generation, alive, owner, done](const PageViewResult &result) {
        if (std::exchange(pending->settled, true))
            return;
        if (pending->limit) {
            pending->limit->stop();
            pending->limit->deleteLater();
        }
        if (alive && owner && owner->m_pageGeneration == generation)
            done(result);
    };
    // Delivered from the event loop, never inside the engine's own task that
    // brings the answer (nor inside this call, where the engine may answer
    // at once): a box the receiver opens then runs a loop the engine's
    // tasks can run in.
    const auto later = [owner, settle](const PageViewResult &result) {
        if (owner)
            QMetaObject::invokeMethod(owner, [settle, result] { settle(result); }, Qt::QueuedConnection);
    };
    if (!m_page) {
        later(pageClosed());
        return;
    }
    pending->limit = new QTimer(this);
    pending->limit->setSingleShot(true);
    connect(pending->limit, &QTimer::timeout, this,
            [settle] { settle(notAnswering()); });
    pending->limit->start(scriptTimeoutMs());
    m_page->runJavaScript(wrapped(script), QWebEngineScript::ApplicationWorld,
                          [later](const QVariant &answer) { later(resultOf(answer)); });
}

void WebEngineDocument::runScriptUnwaited(const QString &script)
{
    if (m_page)
        m_page->runJavaScript(wrapped(script), QWebEngineScript::ApplicationWorld);
}

PageViewResult WebEngineDocument::execFindCommand()
{
    if (!m_openFindDialog)
        return PageViewResult::failure(QStringLiteral("Окно поиска на странице недоступно"));
    m_openFindDialog();
    return PageViewResult::success();
}
