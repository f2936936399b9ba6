#pragma once
// The rules every picture download of the program keeps: only http and
// https addresses, no redirect to a less safe address, a time-out, and a
// size cap above which the reply is aborted. Each reply carries the address
// it was asked for, so that overlapping downloads are told apart.

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class PictureDownload
{
    Q_DECLARE_TR_FUNCTIONS(PictureDownload)

public:
    static constexpr qint64 MAX_DOWNLOAD_BYTES = 32 * 1024 * 1024;
    static constexpr int DOWNLOAD_TIMEOUT_MS = 60 * 1000;

    static bool isWebAddress(const QUrl& aUrl);
    // Sends the request; null (logged) for an address that is not a web
    // address. The reply belongs to the manager.
    static QNetworkReply* get(QNetworkAccessManager* pManager, const QUrl& aUrl);
    // The address the reply was asked for.
    static QString getUrlText(const QNetworkReply* pReply);
    // The picture a finished reply brought, read through the program's
    // picture reader; null after the user was told why (the transfer's
    // error, or what the reader refused).
    static QImage takePicture(QNetworkReply* pReply);
};
