#include "QtSpeechEngine.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// A speech-dispatcher that takes connections and never answers, as one does
// that is caught ending itself after its last client went: a listening
// socket that nobody reads. Closed, it ends every wait for its answer.
class SilentDispatcher
{
public:
    SilentDispatcher()
    {
        m_path = m_folder.filePath(QStringLiteral("speechd.sock"));
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(m_path).constData(), sizeof address.sun_path - 1);
        m_listening = m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::listen(m_socket, 8) == 0;
        qputenv("SPEECHD_ADDRESS", QFile::encodeName(QStringLiteral("unix_socket:") + m_path));
    }
    ~SilentDispatcher()
    {
        qunsetenv("SPEECHD_ADDRESS");
        close();
    }
    void close()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }
    bool listening() const { return m_listening; }

private:
    QTemporaryDir m_folder;
    QString m_path;
    int m_socket = -1;
    bool m_listening = false;
};

} // namespace

// The real engine against a speech-dispatcher that never answers: the window
// goes on, the reading fails with a Russian message after the start limit,
// and the program's end does not wait for the dispatcher.
class QtSpeechEngineTest : public QObject
{
    Q_OBJECT
private slots:
    void silentDispatcherFailsTheStartInTime();
};

void QtSpeechEngineTest::silentDispatcherFailsTheStartInTime()
{
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
        QSKIP("no speech-dispatcher engine (qt6-speech-speechd-plugin)");
    SilentDispatcher dispatcher;
    QVERIFY(dispatcher.listening());
    auto engine = std::make_unique<QtSpeechEngine>();
    engine->setStartLimitMs(500);
    QSignalSpy states(engine.get(), &SpeechEngine::stateChanged);
    engine->say(QStringLiteral("Шум вреден."));
    QVERIFY(engine->isStarting());
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 10000);
    QCOMPARE(states.first().first().value<SpeechEngine::State>(), SpeechEngine::State::Failed);
    QVERIFY2(engine->failureText().startsWith(QStringLiteral("Синтезатор речи не отвечает")),
             qPrintable(engine->failureText()));
    QVERIFY(!engine->isStarting());
    // The engine's end does not wait for the dispatcher's answer.
    engine.reset();
    dispatcher.close();
}

REGISTER_TEST(QtSpeechEngineTest);
#include "tst_QtSpeechEngine.moc"
