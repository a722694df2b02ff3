#include "ChromiumFlags.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

static bool runningAsRoot()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

void ChromiumFlags::applyOnce()
{
    static bool applied = false;
    if (applied)
        return;
    applied = true;

    // The engine builds its accessibility tree only when asked, so a screen
    // reader would otherwise see the view but not the page's text.
    QList<QByteArray> added{"--force-renderer-accessibility"};
    // The engine's sandbox refuses to start as root; ordinary users keep it.
    if (runningAsRoot())
        added << "--no-sandbox";

    QList<QByteArray> flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ');
    flags.removeAll(QByteArray());
    for (const QByteArray &flag : added) {
        if (!flags.contains(flag))
            flags << flag;
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.join(' '));
}
