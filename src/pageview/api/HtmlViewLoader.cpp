#include "HtmlViewLoader.h"

#include "HtmlViewFactory.h"
#include "PageViewError.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

static HtmlViewFactory *loadFactory()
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
            return factory;
        lastError = loader.errorString();
    }
    throw PageViewError(QStringLiteral("Не удалось загрузить модуль просмотра страниц: %1").arg(lastError));
}

HtmlViewFactory *HtmlViewLoader::factory()
{
    static HtmlViewFactory *const factory = loadFactory();
    return factory;
}
