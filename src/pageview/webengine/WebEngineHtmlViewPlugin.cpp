#include "WebEngineHtmlViewPlugin.h"

#include "ChromiumFlags.h"
#include "WebEngineHtmlView.h"

HtmlView *WebEngineHtmlViewPlugin::createHtmlView(QWidget *parent)
{
    ChromiumFlags::applyOnce();
    return new WebEngineHtmlView(parent);
}
