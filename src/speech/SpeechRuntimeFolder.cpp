#include "SpeechRuntimeFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

static constexpr char RuntimeVariable[] = "XDG_RUNTIME_DIR";
static constexpr char CookieVariable[] = "PULSE_COOKIE";
static constexpr int TermWaitMs = 1500;
static constexpr int CookieBytes = 256;

static bool usableFolder(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isWritable();
}

// The sound server's cookie where its client library looks, and the older
// place it still reads.
static bool homeHasSoundCookie()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return QFile::exists(config + QStringLiteral("/pulse/cookie"))
        || QFile::exists(QDir::homePath() + QStringLiteral("/.pulse-cookie"));
}

// The private folder is one for the whole process, made when first needed
// and removed as the process ends: the speech-dispatcher client library (and
// GLib under it) reads the runtime folder once, at its first use, so a
// second engine in the same run must find its speech-dispatcher in the same
// place as the first.
static QTemporaryDir *processFolder(bool make)
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder && make) {
        auto made = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/uchebnik-speech-XXXXXX"));
        if (!made->isValid())
            return nullptr;
        QFile::setPermissions(made->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        folder = std::move(made);
    }
    return folder.get();
}

SpeechRuntimeFolder::SpeechRuntimeFolder()
{
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable(RuntimeVariable);
    const QTemporaryDir *earlier = processFolder(false);
    if (earlier && runtime == earlier->path()) {
        makeFolder();
        m_privateRuntime = true;
    } else if (!usableFolder(runtime)) {
        const QString session = QStringLiteral("/run/user/%1").arg(::getuid());
        if (QFileInfo(session).ownerId() == ::getuid() && usableFolder(session)) {
            qputenv(RuntimeVariable, QFile::encodeName(session));
            m_setRuntime = true;
        } else if (makeFolder()) {
            qputenv(RuntimeVariable, QFile::encodeName(m_folder->path()));
            m_privateRuntime = true;
        }
    }
    if (qEnvironmentVariableIsEmpty(CookieVariable) && !homeHasSoundCookie() && makeFolder())
        m_setCookie = writeCookie(m_folder->path() + QStringLiteral("/sound-cookie"));
#endif
}

bool SpeechRuntimeFolder::makeFolder()
{
    m_folder = processFolder(true);
    return m_folder != nullptr;
}

// The client library only reads the file PULSE_COOKIE names, and makes its
// own in the home folder when that file is missing: so it is made here. Its
// contents do not matter to a local server, which knows its user from the
// socket.
bool SpeechRuntimeFolder::writeCookie(const QString &path)
{
    QFile cookie(path);
    if (!cookie.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes(CookieBytes, '\0');
    for (char &byte : bytes)
        byte = char(QRandomGenerator::system()->bounded(256));
    if (cookie.write(bytes) != bytes.size())
        return false;
    cookie.close();
    qputenv(CookieVariable, QFile::encodeName(path));
    return true;
}

// The private runtime folder stays named in the environment for the rest of
// the run (see processFolder).
SpeechRuntimeFolder::~SpeechRuntimeFolder()
{
    if (m_privateRuntime)
        endDispatcher();
    if (m_setRuntime)
        qunsetenv(RuntimeVariable);
    if (m_setCookie)
        qunsetenv(CookieVariable);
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
