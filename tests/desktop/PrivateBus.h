#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QString>
#include <QTest>

// A D-Bus session bus of the test's own, as a desktop session has one: a
// dbus-daemon listening at the given address, ended with the object.
class PrivateBus
{
public:
    explicit PrivateBus(const QString &listenAddress = QStringLiteral("unix:tmpdir=/tmp"))
    {
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The desktop's services it starts (the accessibility bus) keep
        // their settings in memory, not in the home folder.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        m_daemon.setProcessEnvironment(environment);
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                        QStringLiteral("--address=") + listenAddress, QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted()) {
            qWarning("dbus-daemon did not start: install dbus-daemon");
            return;
        }
        QByteArray line;
        // Also before the application object exists.
        while (!line.contains('\n') && m_daemon.waitForReadyRead(30000))
            line += m_daemon.readAllStandardOutput();
        if (!line.contains('\n'))
            qWarning("dbus-daemon gave no address");
        m_address = QString::fromUtf8(line.trimmed());
    }
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("test-bus"));
        m_daemon.terminate();
        m_daemon.waitForFinished(10000);
    }

    // Starts a service the bus knows, as a desktop session starts its own
    // before the user's programs: true once it runs.
    bool start(const QString &service) const
    {
        QProcess send;
        send.start(QStringLiteral("dbus-send"),
                   {QStringLiteral("--bus=") + m_address, QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus.StartServiceByName"), QStringLiteral("string:") + service,
                    QStringLiteral("uint32:0")});
        return send.waitForFinished(30000) && send.exitStatus() == QProcess::NormalExit && send.exitCode() == 0;
    }

    // Empty when the daemon did not start.
    QString address() const { return m_address; }

    // Whether a process is connected to the bus.
    bool hasClient(qint64 pid) const
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, QStringLiteral("test-bus"));
        if (!bus.isConnected())
            return false;
        QDBusConnectionInterface *daemon = bus.interface();
        const QStringList names = daemon->registeredServiceNames().value();
        for (const QString &name : names)
            if (name.startsWith(QLatin1Char(':')) && daemon->servicePid(name).value() == quint64(pid))
                return true;
        return false;
    }

private:
    QProcess m_daemon;
    QString m_address;
};
