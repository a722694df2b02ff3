#include "WebEngineHtmlViewPlugin.h"

#include "ChromiumFlags.h"
#include "GlShareContext.h"
#include "WebEngineHtmlView.h"

HtmlView *WebEngineHtmlViewPlugin::createHtmlView(QWidget *parent)
{
    ChromiumFlags::applyOnce();
    GlShareContext::ensure();
    auto *view = new WebEngineHtmlView(parent);
    // The engine has read its options when its first profile was made.
    ChromiumFlags::restoreEnvironment();
    return view;
}
