#include "TextbookPage.h"

QWebEnginePage *TextbookPage::createWindow(WebWindowType)
{
    return nullptr;
}

void TextbookPage::javaScriptAlert(const QUrl &, const QString &)
{
}

bool TextbookPage::javaScriptConfirm(const QUrl &, const QString &)
{
    return false;
}

bool TextbookPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}

void TextbookPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                            const QString &)
{
    // The program keeps no log; a page's console messages are dropped.
}
