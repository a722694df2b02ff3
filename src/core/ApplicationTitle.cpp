#include "ApplicationTitle.h"

#include <QDir>
#include <QGuiApplication>

QString ApplicationTitle::fromProgramPath(const QString &programPath)
{
    const QString normalised = QDir::fromNativeSeparators(programPath);
    QString name = normalised.mid(normalised.lastIndexOf(QLatin1Char('/')) + 1);
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle::current()
{
    return storage();
}

void ApplicationTitle::set(const QString &title)
{
    storage() = title;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setApplicationDisplayName(title);
}

QString &ApplicationTitle::storage()
{
    static QString title;
    return title;
}
