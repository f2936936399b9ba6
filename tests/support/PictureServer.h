#pragma once
// A tiny web server on the loopback address for the download tests:
// "/photo.png" answers the picture, "/huge.png" announces more than the
// download cap allows (and sends a few bytes), everything else 404.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class PictureServer
{
public:
    explicit PictureServer(const QByteArray& aPicture) : aPictureData(aPicture)
    {
        QObject::connect(&aServer, &QTcpServer::newConnection, &aServer, [this] { answer(); });
        aServer.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url(const QString& strPath) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(aServer.serverPort()).arg(strPath));
    }
    int iRequests = 0;

private:
    void answer()
    {
        QTcpSocket* pSocket = aServer.nextPendingConnection();
        QObject::connect(pSocket, &QTcpSocket::readyRead, pSocket, [this, pSocket] {
            const QByteArray aRequest = pSocket->readAll();
            ++iRequests;
            if (aRequest.startsWith("GET /photo.png "))
            {
                pSocket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                               QByteArray::number(aPictureData.size()) + "\r\nConnection: close\r\n\r\n" +
                               aPictureData);
                pSocket->disconnectFromHost();
            }
            else if (aRequest.startsWith("GET /huge.png "))
                // The connection stays open: only the cap ends this download.
                pSocket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 67108864\r\n\r\n" +
                               aPictureData);
            else
            {
                pSocket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                pSocket->disconnectFromHost();
            }
        });
        QObject::connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
    }

    QTcpServer aServer;
    QByteArray aPictureData;
};
