#pragma once

#include <QWebEnginePage>

// Stands for the new window a clicked link asks for: it loads nothing, tells
// where the link leads and then goes away, so the view decides where the
// address opens.
class NewWindowPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

signals:
    void addressRequested(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
