#include "AddressPolicy.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

AddressPolicy::Kind AddressPolicy::classify(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file"))
        return Kind::Local;
    if (scheme == QLatin1String("about") && url.path() == QLatin1String("blank"))
        return Kind::Blank;
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return Kind::Web;
    return Kind::Refused;
}

QUrl AddressPolicy::typedWebAddress(const QString &typed, const QString &folder)
{
    // Host names of letters, digits and hyphens with a top-level name of
    // letters, and a port perhaps; a page's file name ends like one ("99.htm"),
    // so the endings of the files a book is made of do not count as one.
    static const QRegularExpression hostName(QStringLiteral(
        "^(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\\.)+([a-z]{2,63})(?::[0-9]{1,5})?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fileEnding(
        QStringLiteral("^(?:x?html?|shtml|txt|css|js|xml|svg|png|jpe?g|gif|bmp|pdf)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (QFileInfo::exists(QDir(folder).absoluteFilePath(typed)))
        return {};
    const QRegularExpressionMatch host = hostName.match(typed.section(QLatin1Char('/'), 0, 0));
    if (!host.hasMatch() || fileEnding.match(host.captured(1)).hasMatch())
        return {};
    return QUrl(QStringLiteral("http://") + typed, QUrl::StrictMode);
}

QString AddressPolicy::refusal(const QUrl &url)
{
    return QStringLiteral("Адрес «%1» не открывается: учебник показывает только файлы "
                          "на компьютере и пустую страницу about:blank, а веб-адреса "
                          "открывает в браузере")
        .arg(url.toDisplayString());
}
