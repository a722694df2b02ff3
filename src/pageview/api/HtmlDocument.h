#pragma once

#include "PageViewResult.h"
#include "pageviewapi_export.h"

#include <QObject>
#include <QVariant>

#include <functional>

// The document shown by a page view. Scripts run in a world of their own,
// apart from the page's scripts, and every call gets its answer within a
// bounded time, so a page that hangs ends in a failed result, not in a
// frozen program.
class PAGEVIEWAPI_EXPORT HtmlDocument : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~HtmlDocument() override;

    // Runs the script on the document; the result's value is the script's
    // (JSON-like types).
    virtual PageViewResult runScript(const QString &script) = 0;
    // Starts the script and returns at once: for work on the page whose
    // result nobody needs, so that neither the caller nor the user waits for
    // the page. An error in the script is dropped. Views that cannot start a
    // script without waiting run it as runScript does.
    virtual void runScriptUnwaited(const QString &script);
    // Starts the script and returns at once; done gets its result later, from
    // the event loop (never inside this call): the script's value, its error,
    // or "Страница не отвечает" once scriptTimeoutMs() has passed without an
    // answer. The result is dropped, and done never called, when context
    // has gone or another page has started loading meanwhile: the answer
    // would be about a page no longer shown.
    using ScriptDone = std::function<void(const PageViewResult &result)>;
    virtual void runScriptThen(const QString &script, QObject *context, ScriptDone done) = 0;
    // The document's find command: opens the view's find dialog over the page.
    virtual PageViewResult execFindCommand() = 0;

    // How long a script call waits for the page before it gives up.
    int scriptTimeoutMs() const { return m_scriptTimeoutMs; }
    void setScriptTimeoutMs(int milliseconds) { m_scriptTimeoutMs = milliseconds; }

private:
    int m_scriptTimeoutMs = 10000;
};
