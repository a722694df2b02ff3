#include "WebEngineDocument.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>

namespace {

// Shared between the wait and the engine's callback, which may arrive after
// the wait has given up.
struct ScriptReply
{
    bool done = false;
    QVariant value;
    QEventLoop *loop = nullptr;
};

} // namespace

WebEngineDocument::WebEngineDocument(QWebEnginePage *page, std::function<void()> openFindDialog,
                                     QObject *parent)
    : HtmlDocument(parent)
    , m_page(page)
    , m_openFindDialog(std::move(openFindDialog))
{
}

// The script is wrapped so that an exception inside it comes back as a value
// instead of a silent empty result, and so that it may end with return.
static QString wrapped(const QString &script)
{
    return QStringLiteral("(function(){try{return {ok:true,value:(function(){%1})()};}"
                          "catch(e){return {ok:false,error:String(e)};}})()").arg(script);
}

PageViewResult WebEngineDocument::runScript(const QString &script)
{
    if (!m_page)
        return PageViewResult::failure(QStringLiteral("Страница закрыта"));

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
        return PageViewResult::failure(QStringLiteral("Страница не отвечает"));

    const QVariantMap result = reply->value.toMap();
    // The engine's own message is English and is not shown: the user learns
    // that the page refused, the script's author finds why in the page.
    if (!result.contains(QStringLiteral("ok")))
        return PageViewResult::failure(QStringLiteral("Документ страницы недоступен"));
    if (!result.value(QStringLiteral("ok")).toBool())
        return PageViewResult::failure(QStringLiteral("Ошибка сценария на странице"));
    return PageViewResult::success(result.value(QStringLiteral("value")));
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
