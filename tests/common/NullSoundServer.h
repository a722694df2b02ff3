#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

// A sound server of the test's own with a sink that plays into nothing, so
// that speech runs as on a machine with sound; the program reaches it through
// PULSE_SERVER.
class NullSoundServer
{
public:
    NullSoundServer()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || !m_home.isValid() || !m_runtime.isValid())
            return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_server.setProcessEnvironment(environment);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The server ends with the test even when the test crashes.
        m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_server.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                                    QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error"),
                                    QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=silence"),
                                    QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix auth-anonymous=1")});
        const QString socket = m_runtime.path() + QStringLiteral("/pulse/native");
        if (!QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000))
            return;
        qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + socket));
        m_running = true;
    }
    ~NullSoundServer()
    {
        qunsetenv("PULSE_SERVER");
        m_server.kill();
        m_server.waitForFinished(10000);
    }
    bool running() const { return m_running; }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    QProcess m_server;
    bool m_running = false;
};
