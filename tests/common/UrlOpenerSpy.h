#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the user's web browser while it lives: web addresses the
// program hands to the platform land here instead.
class UrlOpenerSpy : public QObject
{
    Q_OBJECT
public:
    UrlOpenerSpy()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    }
    ~UrlOpenerSpy() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    QList<QUrl> opened;

public slots:
    void openUrl(const QUrl &url) { opened << url; }
};

// Stands in for a desktop where no web browser can be started, while it
// lives: the handler it gives the platform names no method, so handing a web
// address on fails (with Qt's warning that there is no such method).
class NoBrowser : public QObject
{
public:
    NoBrowser()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "noSuchBrowser");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "noSuchBrowser");
    }
    ~NoBrowser() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
};
