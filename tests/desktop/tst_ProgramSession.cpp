#include "FreshHome.h"
#include "PageFixture.h"
#include "PrivateBus.h"
#include "TestRegistry.h"
#include "X11.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

// The managed windows of a process with the given caption.
xcb_window_t windowOfProcess(qint64 pid, const QString &caption)
{
    for (const quint32 window : X11::values(X11::root(), "_NET_CLIENT_LIST")) {
        const QList<quint32> owner = X11::values(window, "_NET_WM_PID");
        if (!owner.isEmpty() && owner.first() == pid
            && QString::fromUtf8(X11::property(window, "_NET_WM_NAME")) == caption)
            return window;
    }
    return XCB_WINDOW_NONE;
}

} // namespace

// The program itself, started as a user starts it on a real desktop, in a
// home folder of its own: entered with Enter, maximised, closed from its
// title bar, and nothing left behind: in a desktop session without a D-Bus
// session bus, with one named in the environment, and with the user's bus in
// the runtime folder, which the program then uses.
class ProgramSessionTest : public QObject
{
    Q_OBJECT
private slots:
    void sessionEndsCleanlyAndWritesNothing_data();
    void sessionEndsCleanlyAndWritesNothing();
};

enum class Bus { None, Named, InRuntimeFolder };
Q_DECLARE_METATYPE(Bus)

void ProgramSessionTest::sessionEndsCleanlyAndWritesNothing_data()
{
    QTest::addColumn<Bus>("bus");
    QTest::newRow("no bus") << Bus::None;
    QTest::newRow("private bus") << Bus::Named;
    QTest::newRow("user bus") << Bus::InRuntimeFolder;
}

void ProgramSessionTest::sessionEndsCleanlyAndWritesNothing()
{
    QFETCH(Bus, bus);
    const QTemporaryDir home;
    const QTemporaryDir runtime;
    PageFixture pages;
    pages.writePage(0, QStringLiteral("<h1>Введение</h1>"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    std::unique_ptr<PrivateBus> session;
    if (bus != Bus::None) {
        session = std::make_unique<PrivateBus>(bus == Bus::Named ? QStringLiteral("unix:tmpdir=/tmp")
                                                                 : QStringLiteral("unix:path=%1/bus").arg(runtime.path()));
        QVERIFY(!session->address().isEmpty());
        if (bus == Bus::Named)
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session->address());
    }
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(pages.path());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TEXTBOOK_PROGRAM), {});
    QVERIFY(program.waitForStarted());

    xcb_window_t start = XCB_WINDOW_NONE;
    QTRY_VERIFY_WITH_TIMEOUT((start = windowOfProcess(program.processId(), QStringLiteral("Электронный учебник"))),
                             X11::Patience);
    // Once the start window is the active one, Enter presses "Запуск".
    QTRY_VERIFY_WITH_TIMEOUT(X11::values(X11::root(), "_NET_ACTIVE_WINDOW").value(0) == start, X11::Patience);
    X11::pressKey(X11::Return);
    xcb_window_t main = XCB_WINDOW_NONE;
    QTRY_VERIFY_WITH_TIMEOUT((main = windowOfProcess(program.processId(), QStringLiteral("Главное окно"))),
                             X11::Patience);
    QTRY_VERIFY_WITH_TIMEOUT(X11::isMaximised(main), X11::Patience);
    // With a bus, screen readers reach the program through it.
    if (session)
        QTRY_VERIFY_WITH_TIMEOUT(session->hasClient(program.processId()), X11::Patience);
    // Long enough for the page view to draw the blank page, and for anything
    // it keeps on disk to be written.
    QTest::qWait(3000);

    X11::closeWindow(main);
    QVERIFY(program.waitForFinished(X11::Patience));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(FreshHome::filesLeftIn(home.path()), QStringList());
}

REGISTER_TEST(ProgramSessionTest);
#include "tst_ProgramSession.moc"
