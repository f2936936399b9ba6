#include "Functions/PictureDownload.h"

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
    aRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    aRequest.setTransferTimeout(DOWNLOAD_TIMEOUT_MS);
    QNetworkReply* pReply = pManager->get(aRequest);
    pReply->setProperty(szUrlProperty, strUrl);
    auto abortWhenTooLarge = [pReply](qint64 iBytes) {
        if (iBytes <= MAX_DOWNLOAD_BYTES || !pReply->isRunning())
            return;
        QM_LOG_WARN(QStringLiteral("Download too large, aborted: ") + getUrlText(pReply));
        pReply->abort();
    };
    // The announced size ends the download before its data comes; the
    // bytes received end one that announced none or too little.
    QObject::connect(pReply, &QNetworkReply::metaDataChanged, pReply, [pReply, abortWhenTooLarge] {
        abortWhenTooLarge(pReply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(pReply, &QNetworkReply::downloadProgress, pReply,
                     [abortWhenTooLarge](qint64 iBytesReceived, qint64 iBytesTotal) {
                         abortWhenTooLarge(qMax(iBytesReceived, iBytesTotal));
                     });
    return pReply;
    QM_GUARD_END(nullptr)
}

QString PictureDownload::getUrlText(const QNetworkReply* pReply)
{
    return pReply ? pReply->property(szUrlProperty).toString() : QString();
}
