#include "HtmlViewLoader.h"

#include "HtmlViewFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace {

struct LoadedFactory
{
    HtmlViewFactory *factory = nullptr;
    QString error;
};

LoadedFactory loadFactory()
{
    // The engine expects this attribute when it is loaded. Set before the
    // application it would make Qt create the shared OpenGL context at once,
    // delaying the start window; the plugin creates that context itself.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/pageview"));
    const QStringList candidates = folder.entryList(QDir::Files);
    QString lastError = QStringLiteral("модуль не найден в папке %1")
                            .arg(QDir::toNativeSeparators(folder.path()));
    for (const QString &name : candidates) {
        if (!QLibrary::isLibrary(name))
            continue;
        QPluginLoader loader(folder.filePath(name));
        if (auto *factory = qobject_cast<HtmlViewFactory *>(loader.instance()))
            return {factory, {}};
        // Qt's own reason is English; the user is told which file failed.
        lastError = QStringLiteral("файл %1 не загружается или не является таким модулем")
                        .arg(QDir::toNativeSeparators(folder.filePath(name)));
    }
    return {nullptr, QStringLiteral("Не удалось загрузить модуль просмотра страниц: %1").arg(lastError)};
}

const LoadedFactory &loaded()
{
    static const LoadedFactory once = loadFactory();
    return once;
}

} // namespace

HtmlViewFactory *HtmlViewLoader::factory()
{
    return loaded().factory;
}

QString HtmlViewLoader::errorString()
{
    return loaded().error;
}
