// The background picture page of a perspective: pictures dropped on it
// (files, web content, addresses, URL shortcut files) and their downloads.

#include "PropertyBox/PropertyTab/PropertyTabMatrixPhoto.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "Functions/Functions.h"
#include "Functions/PictureDownload.h"
#include "Functions/PictureReader.h"
#include "MatrixGraph/MatrixGraph.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyTab/PictureDrops.h"
#include "log4cxx/LogMacros.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QNetworkReply>

void PropertyTabMatrixPhoto::dragEnterEvent(QDragEnterEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (PictureDrops::isPictureDrag(pEvent))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}

void PropertyTabMatrixPhoto::dropEvent(QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (DepartmentGraphWorkspace::isInternalDrag(pEvent) || !pMatrixGraph)
        return;
    const QMimeData* pMimeData = pEvent->mimeData();
    QPixmap aPicture;
    bool bUnreadableFile = false;
    for (const QString& strFile : Functions::getSupportedPictureFiles(pMimeData))
    {
        PictureReader aReader;
        const QPixmap aLoaded = aReader.readFilePixmap(strFile);
        if (aLoaded.isNull())
        {
            bUnreadableFile = true;
            PictureDrops::showPictureFileBox(strFile, aReader.refusal());
            continue;
        }
        aPicture = aLoaded;
    }
    // A file that could not be read was told already; its address is no
    // download.
    if (aPicture.isNull() && !bUnreadableFile)
    {
        bool bHadAddresses = false;
        const QUrl aUrl = PictureDrops::getWebPictureUrl(pMimeData, &bHadAddresses);
        if (aUrl.isValid())
        {
            if (downloadPicture(aUrl))
                pEvent->acceptProposedAction();
            return;
        }
        if (bHadAddresses)
            Prompter::information(pAppWin, tr("Downloading Picture..."), tr("The picture could not be loaded."),
                                  QMessageBox::Ok);
        const QUrl aShortcut = PictureDrops::getShortcutPictureUrl(pMimeData);
        if (aShortcut.isValid())
        {
            if (downloadPicture(aShortcut))
                pEvent->acceptProposedAction();
            return;
        }
    }
    if (aPicture.isNull())
    {
        pEvent->ignore();
        return;
    }
    showNewPicture(aPicture);
    pEvent->acceptProposedAction();
    QM_GUARD_END_VOID
}

void PropertyTabMatrixPhoto::abortDownload()
{
    QNetworkReply* pReply = pDownloadReply;
    if (!pReply)
        return;
    pDownloadReply = nullptr;
    // Its end is nobody's business any more, and the wait state it started
    // ends here.
    pReply->disconnect(this);
    pReply->abort();
    pReply->deleteLater();
    AppWin::endWait();
}

bool PropertyTabMatrixPhoto::downloadPicture(const QUrl& aUrl)
{
    QM_GUARD_BEGIN
    // One download at a time: the new one replaces the one before.
    abortDownload();
    QNetworkReply* pReply = PictureDrops::startDownload(this, &pDownloadManager, aUrl);
    if (!pReply)
        return false;
    pDownloadReply = pReply;
    strDownloadUrl = aUrl.toString();
    connect(pReply, &QNetworkReply::downloadProgress, this, &PropertyTab::downloadProgress);
    connect(pReply, &QNetworkReply::finished, this, &PropertyTabMatrixPhoto::downloadFinished);
    return true;
    QM_GUARD_END(false)
}

void PropertyTabMatrixPhoto::downloadFinished()
{
    QM_GUARD_BEGIN
    // An aborted earlier reply is disconnected: this is the one the page
    // waits for.
    auto* pReply = qobject_cast<QNetworkReply*>(sender());
    if (!pReply)
    {
        QM_WARN_NULL(pReply);
        return;
    }
    pReply->deleteLater();
    if (pReply != pDownloadReply)
        return;
    pDownloadReply = nullptr;
    AppWin::endWait();
    const QPixmap aPicture = QPixmap::fromImage(PictureDownload::takePicture(pReply));
    if (!aPicture.isNull())
        showNewPicture(aPicture);
    QM_GUARD_END_VOID
}
