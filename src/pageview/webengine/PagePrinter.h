#pragma once

class QWebEngineView;
class QWidget;

// Shows a print preview of the view's page; the user prints from it.
class PagePrinter
{
public:
    static void showPreview(QWebEngineView *view, QWidget *parent);
};
