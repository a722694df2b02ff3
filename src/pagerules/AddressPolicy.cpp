#include "AddressPolicy.h"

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

QString AddressPolicy::refusal(const QUrl &url)
{
    return QStringLiteral("Адрес «%1» не открывается: учебник показывает только файлы "
                          "на компьютере и пустую страницу about:blank, а веб-адреса "
                          "открывает в браузере")
        .arg(url.toDisplayString());
}
