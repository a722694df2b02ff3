#include "HtmlViewLoader.h"

#include "GlShareContext.h"
#include "HtmlViewFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QPluginLoader>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace {

// The plugin file whose libraries are loaded, or why none could be.
struct LoadedLibrary
{
    QString file;
    QString error;
};

// Runs on any thread: loads the libraries, but makes no object.
LoadedLibrary loadLibrary()
{
    GlShareContext::ensure();
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/pageview"));
    QString lastError = QStringLiteral("модуль не найден в папке %1").arg(QDir::toNativeSeparators(folder.path()));
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (!QLibrary::isLibrary(name))
            continue;
        QPluginLoader loader(folder.filePath(name));
        if (loader.load())
            return {loader.fileName(), {}};
        // Qt's own reason is English; the user is told which file failed.
        lastError = QStringLiteral("файл %1 не загружается или не является таким модулем")
                        .arg(QDir::toNativeSeparators(folder.filePath(name)));
    }
    return {{}, lastError};
}

class Loading
{
public:
    void start()
    {
        if (m_thread || m_done)
            return;
        m_thread.reset(QThread::create([this] { m_library = loadLibrary(); }));
        m_thread->setObjectName(QStringLiteral("PageViewLoader"));
        m_thread->start();
        // A run that ends while the libraries are still loading waits for
        // them before the application object, which they use, goes away.
        qAddPostRoutine(waitForPreload);
    }

    static void waitForPreload();

    const LoadedLibrary &result()
    {
        if (m_thread) {
            m_thread->wait();
            m_thread.reset();
        } else if (!m_done) {
            m_library = loadLibrary();
        }
        m_done = true;
        return m_library;
    }

private:
    std::unique_ptr<QThread> m_thread;
    LoadedLibrary m_library;
    bool m_done = false;
};

Loading &loading()
{
    static Loading instance;
    return instance;
}

void Loading::waitForPreload()
{
    loading().result();
}

struct LoadedFactory
{
    HtmlViewFactory *factory = nullptr;
    QString error;
};

LoadedFactory makeFactory()
{
    const LoadedLibrary &library = loading().result();
    QString error = library.error;
    if (!library.file.isEmpty()) {
        // The plugin's object is made here, on the GUI thread.
        QPluginLoader loader(library.file);
        if (auto *factory = qobject_cast<HtmlViewFactory *>(loader.instance()))
            return {factory, {}};
        error = QStringLiteral("файл %1 не является таким модулем").arg(QDir::toNativeSeparators(library.file));
    }
    return {nullptr, QStringLiteral("Не удалось загрузить модуль просмотра страниц: %1").arg(error)};
}

// The worker that makes the engine's shared OpenGL context, ahead of the
// libraries: the main window's native window needs the GL driver started.
class OpenGLStart
{
public:
    OpenGLStart()
        : m_thread(QThread::create(GlShareContext::ensure))
    {
        m_thread->setObjectName(QStringLiteral("OpenGLStart"));
    }

    void start()
    {
        if (m_started)
            return;
        m_started = true;
        m_thread->start();
        qAddPostRoutine(waitForStart);
    }

    // Runs the action on the GUI thread once the worker has made the context;
    // with the context's object, so that a window gone meanwhile is left alone.
    void then(QObject *context, const std::function<void()> &action)
    {
        // Finished before the connection was made, the signal is missed; a
        // finish between the two would deliver both, and the action runs once.
        auto once = [ran = std::make_shared<bool>(false), action] {
            if (!std::exchange(*ran, true))
                action();
        };
        QObject::connect(m_thread.get(), &QThread::finished, context, once);
        if (m_thread->isFinished())
            QTimer::singleShot(0, context, once);
    }

    // At once when the worker has not been started.
    void wait() { m_thread->wait(); }

    static void waitForStart();

private:
    std::unique_ptr<QThread> m_thread;
    bool m_started = false;
};

OpenGLStart &openGLStart()
{
    static OpenGLStart instance;
    return instance;
}

void OpenGLStart::waitForStart()
{
    openGLStart().wait();
}

const LoadedFactory &loaded()
{
    static const LoadedFactory once = makeFactory();
    return once;
}

} // namespace

void HtmlViewLoader::startOpenGL()
{
    openGLStart().start();
}

void HtmlViewLoader::preload()
{
    openGLStart().start();
    // Queued after a host's native window, which createHostWhenReady asked
    // for on the same signal before.
    openGLStart().then(QCoreApplication::instance(), [] { loading().start(); });
}

HtmlViewFactory *HtmlViewLoader::factory()
{
    return loaded().factory;
}

QString HtmlViewLoader::errorString()
{
    return loaded().error;
}

// The platforms that draw in software only: there the view draws without
// OpenGL, and a window made for OpenGL drawing could not be shown.
static bool platformDrawsWithOpenGL()
{
    static const QStringList softwareOnly{QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                          QStringLiteral("linuxfb"), QStringLiteral("vnc")};
    return !softwareOnly.contains(QGuiApplication::platformName());
}

void HtmlViewLoader::prepareHost(QWidget *window)
{
    if (!platformDrawsWithOpenGL())
        return;
    // A hidden child that draws through a texture is enough for Qt to make the
    // window for that kind of drawing when it first makes it; hidden, it
    // never starts OpenGL itself.
    auto *marker = new QOpenGLWidget(window);
    marker->setObjectName(QStringLiteral("GpuDrawingMarker"));
    marker->hide();
}

void HtmlViewLoader::createHostWhenReady(QWidget *window)
{
    // Twice is harmless: a window made already keeps its native window.
    openGLStart().then(window, [window] { window->winId(); });
}

void HtmlViewLoader::createHost(QWidget *window)
{
    // Qt's start-up of the GL driver is not made to run on two threads at once.
    openGLStart().wait();
    window->winId();
}
