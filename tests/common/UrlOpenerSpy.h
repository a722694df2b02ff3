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
