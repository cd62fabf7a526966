// A stand-in for the maker's website, for the idle benchmark: answers every
// request over HTTPS on 127.0.0.1 with one small page of articles, and
// prints its port. The web engine is pointed at it with its host resolver
// rules, so the program's own address is used unchanged.
//   bench_local_site <certificate.pem> <key.pem>
#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include <cstdio>

namespace {

const char kPage[] =
    "<!DOCTYPE html><html lang=\"pl\"><head><meta charset=\"utf-8\"><title>Artykuły</title></head>"
    "<body style=\"font-family:sans-serif;margin:24px\"><h1>Artykuły</h1>"
    "<p><a href=\"#1\">Jak mówić o swoich potrzebach bez pretensji</a></p>"
    "<p><a href=\"#2\">Postawa ciała a pewność siebie</a></p>"
    "<p><a href=\"#3\">Słuchanie, które naprawdę słyszy</a></p></body></html>";

QByteArray ReadFile(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <certificate.pem> <key.pem>\n", argv[0]);
        return 2;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(ReadFile(argv[1])));
    tls.setPrivateKey(QSslKey(ReadFile(argv[2]), QSsl::Rsa));
    if (tls.localCertificate().isNull() || tls.privateKey().isNull()) {
        std::fprintf(stderr, "bench_local_site: cannot read the certificate or its key\n");
        return 1;
    }
    QSslServer server;
    server.setSslConfiguration(tls);
    if (!server.listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "bench_local_site: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [&server] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                // The whole request head is enough; every path gets the page.
                if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
                    return;
                socket->readAll();
                const QByteArray body(kPage);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        }
    });
    std::printf("%d\n", server.serverPort());
    std::fflush(stdout);
    return app.exec();
}
