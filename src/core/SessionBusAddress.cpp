#include "SessionBusAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// libdbus knows no such transport and fails to connect at once, without
// trying anything else.
const QByteArray SessionBusAddress::Nowhere = QByteArrayLiteral("disabled:");

static bool isSocket(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
#else
    Q_UNUSED(path);
    return false;
#endif
}

QByteArray SessionBusAddress::chosen(const QByteArray &given, const QString &runtimeFolder)
{
    // A bare "autolaunch:" is what libdbus uses when nothing is given.
    if (!given.isEmpty() && given != "autolaunch:")
        return given;
    const QString userBus = QDir(runtimeFolder).filePath(QStringLiteral("bus"));
    if (!runtimeFolder.isEmpty() && isSocket(userBus))
        return "unix:path=" + QFile::encodeName(userBus);
    return Nowhere;
}

void SessionBusAddress::neverLaunch()
{
    // Only the freedesktop platforms launch a bus this way.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QByteArray address = chosen(qgetenv("DBUS_SESSION_BUS_ADDRESS"),
                                      QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
#endif
}
