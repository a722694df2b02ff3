#include "LocalServer.h"
#include "PageFixture.h"
#include "ShownView.h"
#include "TestRegistry.h"
#include "UrlOpenerSpy.h"

#include <QHostInfo>
#include <QSocketNotifier>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QUdpSocket>

#include <memory>

#ifdef Q_OS_LINUX
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

// The run is moved, before anything starts, into a network of its own: the
// loopback device, and a link to the world (v0, 192.0.2.2, default route
// through a router whose hardware address is known, so no address query goes
// out by itself) whose far end (v1) leads nowhere and is watched for every
// frame sent to it. The name server is this test's, on 127.0.0.1: whatever the engine
// tries to resolve comes here and nowhere else. Needs root and iproute2;
// elsewhere the tests are skipped. Empty when the network is ready, else why
// not.
static QString isolateNetwork()
{
#ifdef Q_OS_LINUX
    if (geteuid() != 0)
        return QStringLiteral("needs root for a network namespace");
    if (unshare(CLONE_NEWNET | CLONE_NEWNS) != 0)
        return QStringLiteral("cannot make a network namespace: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    // The name server setting below must stay inside this run.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        std::abort();
    const int links = std::system(
        "ip link set lo up && ip link add v0 type veth peer name v1"
        " && echo 1 > /proc/sys/net/ipv6/conf/v0/disable_ipv6 && echo 1 > /proc/sys/net/ipv6/conf/v1/disable_ipv6"
        " && ip addr add 192.0.2.2/24 dev v0 && ip link set v0 up && ip link set v1 up"
        " && ip neigh add 192.0.2.1 lladdr 02:00:00:00:00:01 dev v0 nud permanent"
        " && ip route add default via 192.0.2.1");
    if (links != 0)
        return QStringLiteral("cannot lay out the network (is iproute2 installed?)");
    char path[] = "/tmp/resolv-XXXXXX";
    const int file = mkstemp(path);
    const char servers[] = "nameserver 127.0.0.1\n";
    const bool written = file >= 0 && write(file, servers, sizeof servers - 1) == ssize_t(sizeof servers - 1);
    if (file >= 0)
        close(file);
    const bool mounted = written && mount(path, "/etc/resolv.conf", nullptr, MS_BIND, nullptr) == 0;
    unlink(path);
    return mounted ? QString() : QStringLiteral("cannot set the name server");
#else
    return QStringLiteral("needs Linux network namespaces");
#endif
}

static const QString networkProblem = isolateNetwork();

#ifdef Q_OS_LINUX
// Every frame that reaches the far end of the link to the world.
class LinkSpy
{
public:
    LinkSpy() : m_socket(socket(AF_PACKET, SOCK_RAW, htons(ETH_P_ALL)))
    {
        sockaddr_ll address{};
        address.sll_family = AF_PACKET;
        address.sll_protocol = htons(ETH_P_ALL);
        address.sll_ifindex = int(if_nametoindex("v1"));
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            return;
        fcntl(m_socket, F_SETFL, O_NONBLOCK);
        m_notifier = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { read(); });
    }
    ~LinkSpy()
    {
        m_notifier.reset();
        if (m_socket >= 0)
            close(m_socket);
    }
    bool isWatching() const { return m_notifier != nullptr; }
    QStringList log()
    {
        read();
        return m_log;
    }
    void clear()
    {
        read();
        m_log.clear();
    }

private:
    void read()
    {
        unsigned char frame[2048];
        ssize_t size;
        while ((size = recv(m_socket, frame, sizeof frame, 0)) > 0) {
            const int type = size >= 14 ? (frame[12] << 8) | frame[13] : 0;
            QString entry = QStringLiteral("frame of type %1").arg(type, 4, 16, QLatin1Char('0'));
            if (type == ETH_P_IP && size >= 34)
                entry += QStringLiteral(" to %1.%2.%3.%4").arg(frame[30]).arg(frame[31]).arg(frame[32]).arg(frame[33]);
            m_log << entry;
        }
    }

    int m_socket;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QStringList m_log;
};
#endif

static const QString SetUpName = QStringLiteral("set-up.invalid");

// A name server on 127.0.0.1:53 that answers nothing and logs every query.
class NameServerSpy
{
public:
    NameServerSpy()
    {
        m_udp.bind(QHostAddress::LocalHost, 53);
        m_tcp.listen(QHostAddress::LocalHost, 53);
        QObject::connect(&m_udp, &QUdpSocket::readyRead, &m_udp, [this] {
            while (m_udp.hasPendingDatagrams()) {
                const QString name = queriedName(m_udp.receiveDatagram().data());
                // The resolver asks again for the set-up's name a while later.
                if (!m_setUpSeen || name != SetUpName)
                    m_log << name;
                m_setUpSeen = m_setUpSeen || name == SetUpName;
            }
        });
        QObject::connect(&m_tcp, &QTcpServer::newConnection, &m_tcp, [this] {
            while (m_tcp.nextPendingConnection())
                m_log << QStringLiteral("a query over TCP");
        });
    }
    bool isListening() const { return m_udp.state() == QAbstractSocket::BoundState && m_tcp.isListening(); }
    QStringList log() const { return m_log; }
    void clear() { m_log.clear(); }

private:
    // The name a query asks for: labels after the 12-byte header.
    static QString queriedName(const QByteArray &query)
    {
        QStringList labels;
        for (int at = 12; at < query.size() && query.at(at) > 0; at += query.at(at) + 1)
            labels << QString::fromLatin1(query.mid(at + 1, query.at(at)));
        return labels.join(QLatin1Char('.'));
    }

    QUdpSocket m_udp;
    QTcpServer m_tcp;
    QStringList m_log;
    bool m_setUpSeen = false;
};

// No name is resolved and nothing is sent off the machine, whatever a page
// does: the page's own requests are
// refused before any lookup, and what goes around them (WebRTC above all)
// meets a proxy given by address, through which nothing passes.
class PageNetworkSilenceTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageMakesNoNameLookup_data();
    void pageMakesNoNameLookup();

private:
    std::unique_ptr<NameServerSpy> m_names;
#ifdef Q_OS_LINUX
    std::unique_ptr<LinkSpy> m_link;
#endif
    ShownView m_shown;
};

void PageNetworkSilenceTest::initTestCase()
{
    if (!networkProblem.isEmpty())
        QSKIP(qPrintable(networkProblem));
    m_names = std::make_unique<NameServerSpy>();
    QVERIFY(m_names->isListening());
#ifdef Q_OS_LINUX
    m_link = std::make_unique<LinkSpy>();
    QVERIFY(m_link->isWatching());
    // The set-up sees a frame sent to the world, too.
    QUdpSocket probe;
    probe.writeDatagram("x", QHostAddress(QStringLiteral("198.51.100.1")), 9);
    QTRY_VERIFY_WITH_TIMEOUT(!m_link->log().isEmpty(), 20000);
#endif
    // The set-up sees a lookup, so that seeing none below means something.
    QHostInfo::lookupHost(SetUpName, this, [](const QHostInfo &) {});
    QTRY_VERIFY_WITH_TIMEOUT(m_names->log().contains(SetUpName), 20000);
}

void PageNetworkSilenceTest::init()
{
    m_names->clear();
#ifdef Q_OS_LINUX
    m_link->clear();
#endif
    QVERIFY(m_shown.open());
}

void PageNetworkSilenceTest::cleanup()
{
    m_shown.close();
}

void PageNetworkSilenceTest::pageMakesNoNameLookup_data()
{
    // A page's script or markup that names hosts ({tcp} and {udp} are the
    // ports of a local server that must hear nothing either).
    QTest::addColumn<QString>("body");
    const QString peer = QStringLiteral(
        "<script>var rtc = new RTCPeerConnection({iceServers: [{urls: '%1', username: 'u', credential: 'c'}]});"
        " rtc.createDataChannel('d'); rtc.createOffer().then(function(o) { return rtc.setLocalDescription(o); });"
        "</script>");
    QTest::newRow("WebRTC, TURN over TCP by name") << peer.arg(QStringLiteral("turn:turn-tcp.invalid:3478?transport=tcp"));
    QTest::newRow("WebRTC, TURN over UDP by name") << peer.arg(QStringLiteral("turn:turn-udp.invalid:3478"));
    QTest::newRow("WebRTC, TURN over TLS by name") << peer.arg(QStringLiteral("turns:turns.invalid:5349"));
    QTest::newRow("WebRTC, STUN by name") << peer.arg(QStringLiteral("stun:stun.invalid:3478"));
    QTest::newRow("WebRTC, TURN by address") << peer.arg(QStringLiteral("turn:127.0.0.1:{tcp}?transport=tcp"));
    QTest::newRow("WebRTC, STUN by address") << peer.arg(QStringLiteral("stun:127.0.0.1:{udp}"));
    QTest::newRow("name prefetch and preconnect")
        << "<link rel=dns-prefetch href='//prefetch.invalid'><link rel=preconnect href='http://preconnect.invalid'>"
           "<a href='http://anchor.invalid/'>ссылка</a>";
    QTest::newRow("requests by name")
        << "<img src='http://image.invalid/x.png'><script>fetch('http://fetch.invalid/');"
           " new WebSocket('ws://socket.invalid/'); navigator.sendBeacon('http://beacon.invalid/', 'x');</script>";
    QTest::newRow("a move by name") << "<script>location.href = 'http://move.invalid/';</script>";
    QTest::newRow("WebTransport by name")
        << "<script>try { new WebTransport('https://transport.invalid:4433/'); } catch (e) {}</script>";
}

void PageNetworkSilenceTest::pageMakesNoNameLookup()
{
    QFETCH(QString, body);
    LocalServer server;
    QVERIFY(server.isListening());
    UrlOpenerSpy browser;
    body.replace(QStringLiteral("{tcp}"), QString::number(server.tcpPort()))
        .replace(QStringLiteral("{udp}"), QString::number(server.udpPort()));
    const QString page = m_shown.fixture().writePage(1, body);
    QVERIFY(PageFixture::navigate(m_shown.view(), page));
    // WebRTC keeps trying for a while.
    QTest::qWait(4000);
    QVERIFY2(m_names->log().isEmpty(), qPrintable(m_names->log().join(QStringLiteral(", "))));
#ifdef Q_OS_LINUX
    QVERIFY2(m_link->log().isEmpty(), qPrintable(m_link->log().join(QStringLiteral(", "))));
#endif
    QVERIFY2(server.log().isEmpty(), qPrintable(server.log().join(QStringLiteral("; "))));
    QVERIFY(browser.opened.isEmpty());
}

REGISTER_TEST(PageNetworkSilenceTest);
#include "tst_PageNetworkSilence.moc"
