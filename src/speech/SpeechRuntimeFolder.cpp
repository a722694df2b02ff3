#include "SpeechRuntimeFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#endif

static constexpr char RuntimeVariable[] = "XDG_RUNTIME_DIR";
static constexpr int TermWaitMs = 1500;

static bool usableRuntimeFolder()
{
    const QString path = qEnvironmentVariable(RuntimeVariable);
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isWritable();
}

SpeechRuntimeFolder::SpeechRuntimeFolder()
{
#ifdef Q_OS_UNIX
    if (usableRuntimeFolder())
        return;
    m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/uchebnik-speech-XXXXXX"));
    if (!m_folder->isValid()) {
        m_folder.reset();
        return;
    }
    QFile::setPermissions(m_folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv(RuntimeVariable, QFile::encodeName(m_folder->path()));
#endif
}

SpeechRuntimeFolder::~SpeechRuntimeFolder()
{
    if (!m_folder)
        return;
    endDispatcher();
    qunsetenv(RuntimeVariable);
}

QString SpeechRuntimeFolder::privatePath() const
{
    return m_folder ? m_folder->path() : QString();
}

// SIGTERM first, SIGKILL when it is still there a moment later.
void SpeechRuntimeFolder::endDispatcher() const
{
#ifdef Q_OS_UNIX
    QFile pidFile(m_folder->path() + QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return;
    bool ok = false;
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong(&ok));
    if (!ok || pid <= 1)
        return;
    // The pid file names the process only while that process runs from this
    // folder: a pid reused by another program is left alone.
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (commandLine.open(QIODevice::ReadOnly) && !commandLine.readAll().contains(QFile::encodeName(m_folder->path())))
        return;
    if (::kill(pid, SIGTERM) != 0)
        return;
    QDeadlineTimer deadline(TermWaitMs);
    while (::kill(pid, 0) == 0 && !deadline.hasExpired())
        QThread::msleep(20);
    if (::kill(pid, 0) == 0)
        ::kill(pid, SIGKILL);
#endif
}
