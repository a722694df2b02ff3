#include "ChromiumFlags.h"

#include <QAccessible>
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

    // The engine builds a page's accessibility tree only when asked. Asked
    // always, it slows every page load several times over, so it is asked to
    // follow the screen reader: it builds the tree whenever one is active,
    // and from the first page on when one is running already.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    QList<QByteArray> added;
    if (QAccessible::isActive())
        added << "--force-renderer-accessibility";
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
