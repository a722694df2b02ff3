#include "SessionBusAddress.h"
#include "TestRegistry.h"

#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTest>

// Which session bus the program's D-Bus clients are told to use: the one a
// desktop session names, the user's own in the runtime folder, or none at all,
// never one libdbus would launch (and note under the home folder).
class SessionBusAddressTest : public QObject
{
    Q_OBJECT
private slots:
    void busIsChosen_data();
    void busIsChosen();
};

void SessionBusAddressTest::busIsChosen_data()
{
    // The address given, what the runtime folder holds as "bus", and the
    // address chosen ({bus}: the folder's socket).
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QString>("inFolder");
    QTest::addColumn<QByteArray>("chosen");
    QTest::newRow("a session's bus") << QByteArray("unix:path=/run/user/1000/bus") << "socket"
                                     << QByteArray("unix:path=/run/user/1000/bus");
    QTest::newRow("the user's bus") << QByteArray() << "socket" << QByteArray("unix:path={bus}");
    QTest::newRow("no bus") << QByteArray() << "" << SessionBusAddress::Nowhere;
    QTest::newRow("a file that is no bus") << QByteArray() << "file" << SessionBusAddress::Nowhere;
    QTest::newRow("no runtime folder") << QByteArray() << "no folder" << SessionBusAddress::Nowhere;
    QTest::newRow("launch asked for") << QByteArray("autolaunch:") << "" << SessionBusAddress::Nowhere;
    QTest::newRow("launch asked for, the user's bus there") << QByteArray("autolaunch:") << "socket"
                                                            << QByteArray("unix:path={bus}");
}

void SessionBusAddressTest::busIsChosen()
{
    QFETCH(QByteArray, given);
    QFETCH(QString, inFolder);
    QFETCH(QByteArray, chosen);
#ifndef Q_OS_UNIX
    QSKIP("only the freedesktop platforms keep a bus in the runtime folder");
#endif
    const QTemporaryDir runtime;
    const QString bus = runtime.filePath(QStringLiteral("bus"));
    QLocalServer socket;
    socket.setSocketOptions(QLocalServer::UserAccessOption);
    if (inFolder == QLatin1String("socket"))
        QVERIFY(socket.listen(bus));
    if (inFolder == QLatin1String("file")) {
        QFile file(bus);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString folder = inFolder == QLatin1String("no folder") ? QString() : runtime.path();
    chosen.replace("{bus}", QFile::encodeName(bus));
    QCOMPARE(SessionBusAddress::chosen(given, folder), chosen);
}

REGISTER_TEST(SessionBusAddressTest);
#include "tst_SessionBusAddress.moc"
