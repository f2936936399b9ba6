/*
 * Starts picture downloads over http or https and turns a finished reply into an image. get() puts
 * limits on redirects, idle time and size, and hands back a reply that is still running.
 * takePicture() reads whatever data has arrived, so it belongs after the reply has finished; on
 * failure it tells the user why and returns a null image. The two are linked only by the reply,
 * which carries the requested address as a property for the messages. Neither deletes the reply.
 */
#include "Functions/PictureDownload.h"

#include "AppWin/AppWin.h"
#include "Functions/PictureReader.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace
{
const char* const szUrlProperty = "strDownloadURL";
} // namespace

bool PictureDownload::isWebAddress(const QUrl& aUrl)
{
    const QString strScheme = aUrl.scheme().toLower();
    return strScheme == QLatin1String("http") || strScheme == QLatin1String("https");
}

QNetworkReply* PictureDownload::get(QNetworkAccessManager* pManager, const QUrl& aUrl)
{
    QM_GUARD_BEGIN
    if (!pManager)
    {
        QM_LOG_NULL(pManager);
        return nullptr;
    }
    const QString strUrl = aUrl.toString();
    if (!isWebAddress(aUrl))
    {
        QM_LOG_WARN(QStringLiteral("Only http and https addresses are downloaded: ") + strUrl);
        return nullptr;
    }
    QNetworkRequest aRequest(aUrl);
    // Redirects are followed, but not from https down to http.
    aRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The timeout runs while no bytes move, so a slow download that keeps progressing is not cut
    // off by it.
    aRequest.setTransferTimeout(DOWNLOAD_TIMEOUT_MS);
    QNetworkReply* pReply = pManager->get(aRequest);
    // The reply's own url() changes with redirects; the property keeps the address that was asked
    // for.
    pReply->setProperty(szUrlProperty, strUrl);
    auto abortWhenTooLarge = [pReply](qint64 iBytes) {
        // Exactly MAX_DOWNLOAD_BYTES still passes. Once the reply has stopped running, later
        // signals neither log nor abort again.
        if (iBytes <= MAX_DOWNLOAD_BYTES || !pReply->isRunning())
            return;
        QM_LOG_WARN(QStringLiteral("Download too large, aborted: ") + getUrlText(pReply));
        pReply->abort();
    };
    // The announced size ends the download before its data comes; the
    // bytes received end one that announced none or too little.
    QObject::connect(pReply, &QNetworkReply::metaDataChanged, pReply, [pReply, abortWhenTooLarge] {
        // Without the header, toLongLong() gives 0, which is under the limit, and the progress
        // check below takes over.
        abortWhenTooLarge(pReply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(pReply, &QNetworkReply::downloadProgress, pReply,
                     [abortWhenTooLarge](qint64 iBytesReceived, qint64 iBytesTotal) {
                         // An unknown total arrives as -1, so the bytes received decide.
                         abortWhenTooLarge(qMax(iBytesReceived, iBytesTotal));
                     });
    return pReply;
    QM_GUARD_END(nullptr)
}

QString PictureDownload::getUrlText(const QNetworkReply* pReply)
{
    return pReply ? pReply->property(szUrlProperty).toString() : QString();
}

QImage PictureDownload::takePicture(QNetworkReply* pReply)
{
    QM_GUARD_BEGIN
    if (!pReply)
    {
        QM_WARN_NULL(pReply);
        return QImage();
    }
    // An aborted or timed-out download counts as an error too, so its partial data is never
    // decoded.
    const bool bError = pReply->error() != QNetworkReply::NoError;
    PictureReader aReader;
    QImage aImage;
    if (!bError)
        aImage = aReader.readData(pReply->readAll());
    if (!aImage.isNull())
        return aImage;
    QString strText = tr("The picture '%1' could not be loaded.").arg(getUrlText(pReply));
    if (bError)
        strText += tr("\nHttp error message: %1").arg(static_cast<int>(pReply->error()));
    else if (!aReader.refusal().isEmpty())
        strText += QStringLiteral("\n\n") + aReader.refusal();
    if (pAppWin)
        pAppWin->myWait(false, QString(), 0);
    Prompter::information(pAppWin, tr("Loading Picture..."), strText, QMessageBox::Ok);
    return QImage();
    QM_GUARD_END(QImage())
}
