#pragma once

#include "HtmlViewFactory.h"

#include <QObject>

// Entry point of the page view plugin: makes views backed by Qt WebEngine.
class WebEngineHtmlViewPlugin : public QObject, public HtmlViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HtmlViewFactory_iid)
    Q_INTERFACES(HtmlViewFactory)
public:
    HtmlView *createHtmlView(QWidget *parent) override;
};
