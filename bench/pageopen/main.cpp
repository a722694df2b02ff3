// Double-click on a contents entry to page shown, beside a bare QWebEngineView
// loading the same file, with the memory of both afterwards.
// Usage: bench_x11_pageopen [--rounds R] [--loads K], on an X display.
// bench_x11_pageopen --write-pages DIR writes the fixture pages only.
// (--child textbook|bare is how it runs its own measuring processes.)
#include "FixturePages.h"
#include "PageOpenDriver.h"

#include <QApplication>

#include "Samples.h"
#include <cstdio>

#include <cstring>
#include <string>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// With PAGEOPEN_STEPS set, every event that takes the GUI thread 2 ms or more.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        static const bool timed = qEnvironmentVariableIsSet("PAGEOPEN_STEPS");
        if (!timed)
            return QApplication::notify(receiver, event);
        const int type = event->type();
        const char *name = receiver->metaObject()->className();
        const qint64 from = Samples::now();
        const bool result = QApplication::notify(receiver, event);
        const qint64 to = Samples::now();
        if (to - from > 2000000)
            std::fprintf(stderr, "stamp busy%d:%s:%.1fms %lld\n", type, name, double(to - from) / 1e6, from);
        return result;
    }
};

static const char *option(int argc, char *argv[], const char *name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    }
    return nullptr;
}

static int intOption(int argc, char *argv[], const char *name, int fallback)
{
    const char *value = option(argc, argv, name);
    return value ? std::max(1, std::atoi(value)) : fallback;
}

int main(int argc, char *argv[])
{
    // The fixture pages alone, into a folder of one's own, to run a child by hand.
    if (const char *folder = option(argc, argv, "--write-pages")) {
        FixturePages::write(QString::fromLocal8Bit(folder));
        return 0;
    }
    const char *child = option(argc, argv, "--child");
    const int loads = intOption(argc, argv, "--loads", 5);
    if (!child) {
        QCoreApplication app(argc, argv);
        PageOpenDriver driver(intOption(argc, argv, "--rounds", 3), loads);
        return driver.run();
    }

    // The program's page view module adds its engine flags itself; the bare
    // view gets the sandbox switch when run as root, and with "bare-a11y" the
    // program's accessibility flag too, which shows what that flag costs.
    if (std::strncmp(child, "bare", 4) == 0) {
        QByteArrayList added;
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            added << "--no-sandbox";
#endif
        if (std::strcmp(child, "bare-a11y") == 0)
            added << "--force-renderer-accessibility";
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        for (const QByteArray &flag : added) {
            if (!flags.contains(flag))
                flags += ' ' + flag;
        }
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    }
    QSize size;
    if (const char *given = option(argc, argv, "--size")) {
        const QList<QByteArray> parts = QByteArray(given).split('x');
        if (parts.size() == 2)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TimedApplication app(argc, argv);
    return PageOpenDriver::runChild(QString::fromLatin1(child), loads, intOption(argc, argv, "--outside", 0), size);
}
