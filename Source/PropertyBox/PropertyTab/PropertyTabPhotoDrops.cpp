// The photo page: pictures dropped on it (files, web content, addresses,
// URL shortcut files) and their downloads.

#include "PropertyBox/PropertyTab/PropertyTabPhoto.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Functions/PictureReader.h"
#include "Functions/PictureDownload.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyTab/PropertyTabPhotoPreview.h"
#include "log4cxx/LogMacros.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>

namespace
{
const char* const szSequenceProperty = "iDownloadSequence";
} // namespace

void PropertyTabPhoto::dragEnterEvent(QDragEnterEvent* pEvent)
{
    QM_GUARD_BEGIN
    // Drags from inside the program bring no pictures.
    if (pEvent->source())
    {
        pEvent->ignore();
        return;
    }
    const QMimeData* pMimeData = pEvent->mimeData();
    if (Functions::containsSupportedPictureFile(pMimeData) || Functions::containsEmbeddedPictureUrl(pMimeData) ||
        Functions::containsSupportedPictureURL(pMimeData) ||
        Functions::containsOneOfTheseFileTypes(pMimeData, QStringList{QStringLiteral("url")}))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}

void PropertyTabPhoto::dropEvent(QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (pEvent->source())
        return;
    const QMimeData* pMimeData = pEvent->mimeData();
    QPixmap aPicture;
    for (const QString& strFile : Functions::getSupportedPictureFiles(pMimeData))
    {
        PictureReader aReader;
        const QPixmap aLoaded = aReader.readFilePixmap(strFile);
        if (aLoaded.isNull())
        {
            showPictureFileBox(strFile, aReader.refusal());
            return;
        }
        aPicture = aLoaded;
    }
    if (aPicture.isNull())
    {
        const QList<QUrl> aListUrls = Functions::getPictureURLs(pMimeData);
        for (const QUrl& aUrl : aListUrls)
        {
            // Only web addresses are fetched; a local file dropped as an
            // address was taken as a file above.
            if (!aUrl.isValid() || !PictureDownload::isWebAddress(aUrl))
                continue;
            if (downloadPicture(aUrl))
                pEvent->acceptProposedAction();
            return;
        }
        if (!aListUrls.isEmpty())
        {
            if (pAppWin)
                pAppWin->myWait(false, QString(), 0);
            Prompter::information(pAppWin, tr("Downloading Picture..."), tr("The picture could not be loaded."),
                                  QMessageBox::Ok);
        }
        const QUrl aShortcut = Functions::getUrlFromLocalUrlFile(pMimeData);
        if (aShortcut.isValid() && Functions::isSupportedPictureUrl(aShortcut))
        {
            if (downloadPicture(aShortcut))
                pEvent->acceptProposedAction();
            return;
        }
    }
    if (!aPicture.isNull())
    {
        pPreview->setPixmap(aPicture);
        pButtonNoPhoto->show();
        pEvent->acceptProposedAction();
    }
    else
        pButtonNoPhoto->hide();
    displayScale(aPicture);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

bool PropertyTabPhoto::downloadPicture(const QUrl& aUrl)
{
    QM_GUARD_BEGIN
    if (!aUrl.isValid())
    {
        QM_LOG_ERROR(QStringLiteral("aUrl is invalid: ") + aUrl.toString());
        return false;
    }
    if (!PictureDownload::isWebAddress(aUrl))
    {
        QM_LOG_WARN(QStringLiteral("Only http and https addresses are downloaded: ") + aUrl.toString());
        return false;
    }
    AppWin::showWait(tr("Downloading..."));
    if (!pDownloadManager)
        pDownloadManager = new QNetworkAccessManager(this);
    QNetworkReply* pReply = PictureDownload::get(pDownloadManager, aUrl);
    if (!pReply)
    {
        AppWin::endWait();
        return false;
    }
    pReply->setProperty(szSequenceProperty, ++iDownloadsStarted);
    pDownloadReply = pReply;
    strDownloadUrl = aUrl.toString();
    connect(pReply, &QNetworkReply::downloadProgress, this, &PropertyTab::downloadProgress);
    connect(pReply, &QNetworkReply::finished, this, &PropertyTabPhoto::downloadFinished);
    return true;
    QM_GUARD_END(false)
}

void PropertyTabPhoto::downloadFinished()
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    // The reply that ended, which need not be the last one started.
    auto* pReply = qobject_cast<QNetworkReply*>(sender());
    if (!pReply)
    {
        QM_WARN_NULL(pReply);
        return;
    }
    if (pReply == pDownloadReply)
        pDownloadReply = nullptr;
    pReply->deleteLater();
    const QString strUrl = PictureDownload::getUrlText(pReply);
    const QImage aImage = PictureDownload::takePicture(pReply);
    if (aImage.isNull())
        return;
    const int iSequence = pReply->property(szSequenceProperty).toInt();
    if (iSequence < iDownloadShown)
    {
        QM_LOG_INFO(QStringLiteral("A later download is shown already: ") + strUrl);
        return;
    }
    const QPixmap aPicture = QPixmap::fromImage(aImage);
    if (aPicture.isNull())
    {
        QM_LOG_ERROR("QImage could not be converted to QPixmap");
        return;
    }
    iDownloadShown = iSequence;
    showNewPicture(aPicture);
    QM_GUARD_END_VOID
}
