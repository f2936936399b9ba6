#pragma once
// What the picture pages (an item's or text box's photo, a perspective's
// background) do alike with drops and downloads: which drags they take,
// which dropped addresses they fetch and how a fetch starts (the reply is
// read by PictureDownload::takePicture).

#include <QCoreApplication>
#include <QString>
#include <QUrl>

class QDropEvent;
class QMimeData;
class QNetworkAccessManager;
class QNetworkReply;
class QObject;

class PictureDrops
{
    Q_DECLARE_TR_FUNCTIONS(PictureDrops)

public:
    // A drag from outside the program that brings a picture file, web
    // content with a picture, a picture address or an Internet shortcut.
    static bool isPictureDrag(const QDropEvent* pEvent);
    // The first dropped picture address that is fetched (http or https
    // only); invalid when there is none. *pbHadAddresses tells whether the
    // data named picture addresses at all.
    static QUrl getWebPictureUrl(const QMimeData* pMimeData, bool* pbHadAddresses);
    // The address of a dropped Internet shortcut when it is a web picture
    // address, else invalid.
    static QUrl getShortcutPictureUrl(const QMimeData* pMimeData);
    // "The picture file '%1' can not be loaded.", with the reader's reason.
    static void showPictureFileBox(const QString& strFileName, const QString& strProblem = QString());
    // Puts up the wait state and sends the request; the manager is made on
    // first use as a child of pOwner. Null (the wait state ended, logged)
    // for an invalid address or one that is not http or https.
    static QNetworkReply* startDownload(QObject* pOwner, QNetworkAccessManager** ppManager, const QUrl& aUrl);
};
