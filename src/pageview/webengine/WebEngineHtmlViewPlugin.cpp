#include "WebEngineHtmlViewPlugin.h"

#include "ChromiumFlags.h"
#include "GlShareContext.h"
#include "WebEngineHtmlView.h"

HtmlView *WebEngineHtmlViewPlugin::createHtmlView(QWidget *parent)
{
    ChromiumFlags::applyOnce();
    GlShareContext::ensure();
    return new WebEngineHtmlView(parent);
}
