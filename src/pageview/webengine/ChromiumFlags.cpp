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

static const char FlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

namespace {
struct SavedEnvironment
{
    bool saved = false;
    bool wasSet = false;
    QByteArray value;
};
} // namespace

static SavedEnvironment &savedEnvironment()
{
    static SavedEnvironment environment;
    return environment;
}

void ChromiumFlags::applyOnce()
{
    SavedEnvironment &saved = savedEnvironment();
    if (saved.saved)
        return;
    saved.saved = true;
    saved.wasSet = qEnvironmentVariableIsSet(FlagsVariable);
    saved.value = qgetenv(FlagsVariable);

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
    // The engine's own pages (errors, the find bar's words) and what it tells
    // pages of the reader's language are Russian.
    added << "--lang=ru";
    // No page may reach the network. Requests the engine makes for a page are
    // refused one by one (RequestGuard); what goes around that path, WebRTC
    // above all, is sent to a proxy that does not exist, loopback addresses
    // included. The proxy is given by address, so that no name is resolved
    // for it, and SOCKS 5 leaves the names it is asked for to the proxy.
    // WebRTC may use no UDP of its own beside the proxy, and announces no
    // local address by multicast name service.
    added << "--proxy-server=socks5://127.0.0.1:9"
          << "--proxy-bypass-list=<-loopback>"
          << "--force-webrtc-ip-handling-policy=disable_non_proxied_udp"
          << "--disable-features=WebRtcHideLocalIpsWithMdns"
          << "--host-resolver-rules=\"MAP * ~NOTFOUND\"";

    // A shared worker's requests do not pass the request guard, so a page
    // could read any local file through one; pages get no shared workers.
    added << "--disable-blink-features=SharedWorker";

    QList<QByteArray> flags = saved.value.split(' ');
    flags.removeAll(QByteArray());
    for (const QByteArray &flag : added) {
        if (!flags.contains(flag))
            flags << flag;
    }
    qputenv(FlagsVariable, flags.join(' '));
}

void ChromiumFlags::restoreEnvironment()
{
    const SavedEnvironment &saved = savedEnvironment();
    if (!saved.saved)
        return;
    if (saved.wasSet)
        qputenv(FlagsVariable, saved.value);
    else
        qunsetenv(FlagsVariable);
}
