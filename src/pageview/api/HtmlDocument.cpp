/*
 * The default unwaited run calls runScript and discards its nodiscard result.
 */
#include "HtmlDocument.h"

HtmlDocument::~HtmlDocument() = default;

void HtmlDocument::runScriptUnwaited(const QString &script)
{
    static_cast<void>(runScript(script));
}
