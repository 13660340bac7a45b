#pragma once

// A tiny HTTP server on 127.0.0.1 for the web tests: fixed answers per path,
// every request path recorded. A path marked `hang` is accepted and never
// answered (for timeouts).

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace testing_support {

struct HttpAnswer {
    int status = 200;
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    QByteArray location;  // for redirects
    bool hang = false;
    bool announceLength = true;  // false: the size shows only as it streams
};

inline HttpAnswer Html(QByteArray body, int status = 200) {
    HttpAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}
inline HttpAnswer Bytes(QByteArray contentType, QByteArray body) {
    HttpAnswer answer;
    answer.contentType = std::move(contentType);
    answer.body = std::move(body);
    return answer;
}
inline HttpAnswer Redirect(int status, QByteArray location) {
    HttpAnswer answer;
    answer.status = status;
    answer.location = std::move(location);
    return answer;
}
inline HttpAnswer Hang() {
    HttpAnswer answer;
    answer.hang = true;
    return answer;
}

class LocalHttpServer : public QObject {
  public:
    LocalHttpServer();
    void Answer(const QString& path, HttpAnswer answer) { answers_.insert(path, answer); }
    QUrl Url(const QString& path) const;
    QStringList requested;  // request paths, in order

  private:
    void Serve(QTcpSocket* socket);
    QTcpServer server_;
    QHash<QString, HttpAnswer> answers_;
};

// A port on 127.0.0.1 where nothing listens (a connection is refused).
quint16 ClosedPort();

}  // namespace testing_support
