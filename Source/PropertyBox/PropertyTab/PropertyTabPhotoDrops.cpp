// The photo page: pictures dropped on it (files, web content, addresses,
// URL shortcut files) and their downloads.

#include "PropertyBox/PropertyTab/PropertyTabPhoto.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Functions/PictureDownload.h"
#include "Functions/PictureReader.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyTab/PictureDrops.h"
#include "PropertyBox/PropertyTab/PropertyTabPhotoPreview.h"
#include "log4cxx/LogMacros.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QNetworkReply>
#include <QPushButton>

namespace
{
// Name of the dynamic property in which a reply carries its download number from downloadPicture
// to downloadFinished.
const char* const szSequenceProperty = "iDownloadSequence";
} // namespace

// Qt delivers a drop only if the drag was accepted on entering, so this decides what reaches
// dropEvent.
void PropertyTabPhoto::dragEnterEvent(QDragEnterEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (PictureDrops::isPictureDrag(pEvent))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}

void PropertyTabPhoto::dropEvent(QDropEvent* pEvent)
{
    // source() is set only for drags that began in this application; those are not taken.
    QM_GUARD_BEGIN
    if (pEvent->source())
        return;
    const QMimeData* pMimeData = pEvent->mimeData();
    QPixmap aPicture;
    // With several files the last one is shown. The first unreadable file ends the whole drop with
    // a message, and the preview stays as it was.
    for (const QString& strFile : Functions::getSupportedPictureFiles(pMimeData))
    {
        PictureReader aReader;
        const QPixmap aLoaded = aReader.readFilePixmap(strFile);
        if (aLoaded.isNull())
        {
            PictureDrops::showPictureFileBox(strFile, aReader.refusal());
            return;
        }
        aPicture = aLoaded;
    }
    // Addresses are tried only when no file gave a picture: first web content, then a shortcut
    // file. Their picture arrives later in downloadFinished, so both branches return before the
    // code that shows a picture at once.
    if (aPicture.isNull())
    {
        bool bHadAddresses = false;
        const QUrl aUrl = PictureDrops::getWebPictureUrl(pMimeData, &bHadAddresses);
        if (aUrl.isValid())
        {
            if (downloadPicture(aUrl))
                pEvent->acceptProposedAction();
            return;
        }
        // The user is told that the addresses gave no picture, but a shortcut file in the same
        // drop still gets its chance.
        if (bHadAddresses)
        {
            AppWin::endWait();
            Prompter::information(pAppWin, tr("Downloading Picture..."), tr("The picture could not be loaded."),
                                  QMessageBox::Ok);
        }
        const QUrl aShortcut = PictureDrops::getShortcutPictureUrl(pMimeData);
        if (aShortcut.isValid())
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
    QNetworkReply* pReply = PictureDrops::startDownload(this, &pDownloadManager, aUrl);
    if (!pReply)
        return false;
    // Numbers start at 1, so the first download is always later than the initial iDownloadShown of
    // 0.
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
    // sender() is null when this is called directly instead of through the signal.
    if (!pReply)
    {
        QM_WARN_NULL(pReply);
        return;
    }
    // Only the newest reply is remembered; an older one that ends must not clear the pointer to a
    // newer one still running.
    if (pReply == pDownloadReply)
        pDownloadReply = nullptr;
    // The deletion waits for the event loop, so the reply can still be read below.
    pReply->deleteLater();
    const QPixmap aPicture = QPixmap::fromImage(PictureDownload::takePicture(pReply));
    if (aPicture.isNull())
        return;
    const int iSequence = pReply->property(szSequenceProperty).toInt();
    // Example: if download 2 arrives first, iDownloadShown is 2 and download 1 is then dropped. In
    // the order 1, 2 both are shown in turn.
    if (iSequence < iDownloadShown)
    {
        QM_LOG_INFO(QStringLiteral("A later download is shown already: ") + PictureDownload::getUrlText(pReply));
        return;
    }
    iDownloadShown = iSequence;
    showNewPicture(aPicture);
    QM_GUARD_END_VOID
}
