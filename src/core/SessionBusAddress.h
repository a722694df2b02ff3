#pragma once

#include <QByteArray>
#include <QString>

// Where the program's D-Bus clients (Qt's accessibility bridge and menu bar,
// the page engine) look for the session bus. Without a session bus, libdbus
// would start one of its own ("autolaunch") and note its address under the
// user's home folder; the program uses a bus that is there or none.
class SessionBusAddress
{
public:
    // The address to use, given the environment's address (empty when
    // unset) and the user's runtime folder: an address given stays, the
    // user's bus in the runtime folder is named when it is there, and
    // otherwise an address that connects nowhere stands in, so that nothing
    // is launched.
    static QByteArray chosen(const QByteArray &given, const QString &runtimeFolder);

    // Sets DBUS_SESSION_BUS_ADDRESS accordingly; before the application
    // object and the engine exist, as every D-Bus client reads it when it
    // connects and the engine's processes inherit it.
    static void neverLaunch();

    static const QByteArray Nowhere;
};
