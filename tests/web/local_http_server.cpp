/*
 * Serves fixed answers for the web tests. The constructor listens on a free loopback port. For
 * each accepted socket it calls Serve whenever data arrives, and it deletes the socket once it
 * disconnects. Serve gathers the request, records its path, picks that path's answer (404 when
 * none is set), writes a raw HTTP/1.1 response and closes the connection.
 */
#include "tests/web/local_http_server.h"

#include <QTcpSocket>

namespace testing_support {

LocalHttpServer::LocalHttpServer() {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl LocalHttpServer::Url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void LocalHttpServer::Serve(QTcpSocket* socket) {
    // A request can arrive over several readyRead signals. The bytes seen so far are kept in a
    // dynamic property on the socket until the blank line that ends the headers appears.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // The path is the second space-separated token of the request line, so "GET /pic.png HTTP/1.1"
    // gives "/pic.png". It is recorded even when no answer is set.
    const QString path = QString::fromLatin1(request.split(' ').value(1));
    requested << path;
    const auto found = answers_.constFind(path);
    const HttpAnswer answer = found == answers_.constEnd() ? Html("none", 404) : *found;
    // A hanging answer writes nothing and leaves the socket open, so only the client's own timeout
    // ends the exchange.
    if (answer.hang)
        return;
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
    response += "Content-Type: " + answer.contentType + "\r\n";
    if (!answer.location.isEmpty())
        response += "Location: " + answer.location + "\r\n";
    if (answer.announceLength)
        response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n" + answer.body;
    socket->write(response);
    socket->disconnectFromHost();
}

// Binds a free loopback port and releases it at once, so the returned port has no listener and
// connections to it are refused.
quint16 ClosedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace testing_support
