#include "HtmlReadingPage.h"

#include "HtmlDocument.h"
#include "HtmlView.h"
#include "ReadingScript.h"
#include "UserError.h"
#include "ValueOrThrow.h"

// Long enough for the first batch of a huge page, short enough that a page
// that hangs is given up without the user waiting long.
static constexpr int ScriptWaitMs = 3000;

static QString pageChanged()
{
    return QStringLiteral("Страница сменилась или не отвечает, чтение вслух остановлено.");
}

HtmlReadingPage::HtmlReadingPage(HtmlView *view)
    : m_view(view)
{
}

QVariant HtmlReadingPage::run(const QString &script)
{
    HtmlDocument *document = m_view ? m_view->Document() : nullptr;
    if (!document)
        throw UserError(pageChanged());
    const int wait = document->scriptTimeoutMs();
    document->setScriptTimeoutMs(ScriptWaitMs);
    const PageViewResult result = document->runScript(script);
    // The document may have gone while the script ran.
    if (m_view && m_view->Document() == document)
        document->setScriptTimeoutMs(wait);
    return valueOrThrow(result);
}

ReadingBlocks HtmlReadingPage::begin(const ReadingStart &start)
{
    return ReadingScript::blocksFrom(run(ReadingScript::begin(start)));
}

ReadingBlocks HtmlReadingPage::more()
{
    return ReadingScript::blocksFrom(run(ReadingScript::more()));
}

void HtmlReadingPage::mark(int block, int from, int to)
{
    if (!run(ReadingScript::mark(block, from, to)).toBool())
        throw UserError(pageChanged());
}

void HtmlReadingPage::clearMark()
{
    run(ReadingScript::clear());
}
