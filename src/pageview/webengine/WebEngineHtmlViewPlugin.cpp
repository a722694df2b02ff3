#include "WebEngineHtmlViewPlugin.h"

#include "ChromiumFlags.h"
#include "WebEngineHtmlView.h"

#include <QLoggingCategory>

// The engine reports its graphics set-up and start-up switches on every start;
// a normal run prints nothing. QT_LOGGING_RULES still turns the report on, and
// the engine's warnings and errors still print.
static void quietEngineReport()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

HtmlView *WebEngineHtmlViewPlugin::createHtmlView(QWidget *parent)
{
    static const bool quiet = (quietEngineReport(), true);
    Q_UNUSED(quiet);
    ChromiumFlags::applyOnce();
    auto *view = new WebEngineHtmlView(parent);
    // The engine has read its options when its first profile was made.
    ChromiumFlags::restoreEnvironment();
    return view;
}
