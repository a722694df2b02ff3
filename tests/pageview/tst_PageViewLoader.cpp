#include "HtmlView.h"
#include "HtmlViewFactory.h"
#include "HtmlViewLoader.h"
#include "PageFixture.h"
#include "TestRegistry.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QThread>

#include <memory>

namespace {

QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    messages << QStringLiteral("%1: %2").arg(QLatin1String(context.category ? context.category : "default"), text);
}

} // namespace

// The page view module as the program loads it: its libraries on a worker
// thread while the start window waits, its first view on the GUI thread.
// The first load of the run happens here, so this class has the process alone.
class PageViewLoaderTest : public QObject
{
    Q_OBJECT
private slots:
    void preloadedModuleMakesViewsQuietly();
};

void PageViewLoaderTest::preloadedModuleMakesViewsQuietly()
{
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    HtmlViewLoader::preload();
    HtmlViewLoader::preload();
    std::unique_ptr<HtmlView> view(HtmlViewLoader::factory()->createHtmlView(nullptr));
    view->show();
    const bool loaded = PageFixture::navigate(view.get(), QStringLiteral("about:blank"));
    qInstallMessageHandler(previous);
    QVERIFY(loaded);

    // The context the engine shares its textures through, made before the
    // engine's library was loaded, lives on the GUI thread like Qt's own.
    QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    QVERIFY(shared);
    QCOMPARE(shared->thread(), QThread::currentThread());
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QVERIFY(shared->isValid());

    // Neither the complaint about a late share-context attribute nor the
    // engine's start-up report is printed.
    for (const QString &message : std::as_const(messages)) {
        QVERIFY2(!message.contains(QLatin1String("AA_ShareOpenGLContexts")), qPrintable(message));
        QVERIFY2(!message.startsWith(QLatin1String("qt.webenginecontext")), qPrintable(message));
    }
}

REGISTER_TEST(PageViewLoaderTest);
#include "tst_PageViewLoader.moc"
