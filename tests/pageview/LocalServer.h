/*
 * Shows a test what traffic reached this machine's own ports. The constructor opens a TCP and a
 * UDP socket, and their handlers append to one shared log while the event loop runs. A caller
 * checks isListening(), aims a page at the ports, lets events run, then reads log().
 */
#pragma once

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

// A server on 127.0.0.1 that answers nothing and logs every TCP connection,
// whatever it carries (HTTP, WebSocket handshakes, TURN), and every UDP
// datagram (STUN) that reaches it.
class LocalServer
{
public:
    LocalServer()
    {
        m_tcp.listen(QHostAddress::LocalHost);
        // Port 0 lets the system pick a free port, which udpPort() reports.
        m_udp.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&m_tcp, &QTcpServer::newConnection, &m_tcp, [this] {
            while (QTcpSocket *socket = m_tcp.nextPendingConnection()) {
                m_log << QStringLiteral("tcp connection");
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request arriving in pieces can give several entries, each cut to 200
                    // bytes.
                    m_log << QStringLiteral("tcp data: ") + QString::fromLatin1(socket->readAll().left(200));
                });
            }
        });
        QObject::connect(&m_udp, &QUdpSocket::readyRead, &m_udp, [this] {
            // Reads until none is left, since an unread datagram would hold back further readyRead
            // signals.
            while (m_udp.hasPendingDatagrams())
                m_log << QStringLiteral("udp datagram of %1 bytes").arg(m_udp.receiveDatagram().data().size());
        });
    }

    bool isListening() const { return m_tcp.isListening() && m_udp.state() == QAbstractSocket::BoundState; }
    quint16 tcpPort() const { return m_tcp.serverPort(); }
    quint16 udpPort() const { return m_udp.localPort(); }
    QString httpAddress(const QString &path = QStringLiteral("/")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(tcpPort()).arg(path);
    }
    QStringList log() const { return m_log; }

private:
    QTcpServer m_tcp;
    QUdpSocket m_udp;
    QStringList m_log;
};
