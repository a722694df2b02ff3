#pragma once

#include <QtPlugin>

class HtmlView;
class QWidget;

// What a page view plugin offers: views to embed in a window.
class HtmlViewFactory
{
public:
    virtual ~HtmlViewFactory() = default;
    virtual HtmlView *createHtmlView(QWidget *parent) = 0;
};

#define HtmlViewFactory_iid "ru.uchebnik.HtmlViewFactory/1.0"
Q_DECLARE_INTERFACE(HtmlViewFactory, HtmlViewFactory_iid)
