#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the user's web browser while it lives: web addresses the
// program hands to the platform go to the named method instead.
class BrowserStandIn : public QObject
{
public:
    explicit BrowserStandIn(const char *method)
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, method);
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, method);
    }
    ~BrowserStandIn() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
};

// A browser that takes every web address: they land here.
class UrlOpenerSpy : public BrowserStandIn
{
    Q_OBJECT
public:
    UrlOpenerSpy()
        : BrowserStandIn("openUrl")
    {
    }

    QList<QUrl> opened;

public slots:
    void openUrl(const QUrl &url) { opened << url; }
};

// A desktop where no web browser can be started: the method named is none,
// so handing a web address on fails (with Qt's warning that there is no
// such method).
class NoBrowser : public BrowserStandIn
{
public:
    NoBrowser()
        : BrowserStandIn("noSuchBrowser")
    {
    }
};
