#include "ActivatedLink.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

// The world the link watch lives in; no other script of the view runs there.
static constexpr quint32 LinkWorld = QWebEngineScript::UserWorld;

static QString resourceText(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

ActivatedLink::ActivatedLink(QWebEnginePage *page)
    : QObject(page)
    , m_page(page)
    , m_take(resourceText(QStringLiteral(":/pageview/link-take.js")))
{
    QWebEngineScript watch;
    watch.setName(QStringLiteral("link-watch"));
    watch.setSourceCode(resourceText(QStringLiteral(":/pageview/link-watch.js")));
    // Before any script of the page, so that the watch hears every click first.
    watch.setInjectionPoint(QWebEngineScript::DocumentCreation);
    watch.setWorldId(LinkWorld);
    watch.setRunsOnSubFrames(false);
    page->scripts().insert(watch);
}

void ActivatedLink::askWhetherClicked(const QUrl &url, std::function<void(bool)> answer)
{
    // An address as a JSON array's one string is a JavaScript literal.
    const QString literal = QString::fromUtf8(
        QJsonDocument(QJsonArray{url.toString(QUrl::FullyEncoded)}).toJson(QJsonDocument::Compact));
    QPointer<ActivatedLink> alive(this);
    m_page->runJavaScript(QStringLiteral("(") + m_take + QStringLiteral(")(") + literal + QStringLiteral("[0])"),
                          LinkWorld, [alive, answer](const QVariant &clicked) {
                              if (alive)
                                  answer(clicked.toBool());
                          });
}
