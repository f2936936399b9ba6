// Pictures dropped on the perspective graph: on a box, on the item of a
// cell, on an empty cell (the background over the grid) or beside the grid
// (the background of the window), and the download of a dropped picture
// address. Each download keeps its own reply, address and drop point, so
// that downloads running side by side land where each was dropped.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Functions/PictureDownload.h"
#include "Functions/PictureReader.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace
{
const char* const szDropPointProperty = "aDropPoint";
} // namespace

QPixmap MatrixGraphWorkspace::loadPictureFile(const QString& strFileName)
{
    PictureReader aReader;
    return aReader.readFilePixmap(strFileName);
}

bool MatrixGraphWorkspace::isDownloadable(const QUrl& aUrl)
{
    return aUrl.isValid() && PictureDownload::isWebAddress(aUrl);
}

void MatrixGraphWorkspace::showPictureNotLoaded()
{
    AppWin::endWait();
    Prompter::information(pAppWin, tr("Downloading Picture..."), tr("The picture could not be loaded."),
                          QMessageBox::Ok);
}

bool MatrixGraphWorkspace::dropPicture(const QPixmap& aPixmap, const QPoint& aPos)
{
    QM_GUARD_BEGIN
    if (aPixmap.isNull())
    {
        QM_LOG_WARN("aPixmap is NULL");
        return false;
    }
    if (!pMatrix || !pPerspective)
        return false;
    // A box takes the picture wherever it lies, as a press finds the box
    // before the cell beneath it.
    if (MatrixTextBox* pTextBox = getTextBox(aPos, Cell()))
    {
        pTextBox->setPixmap(aPixmap);
        invalidateTextBoxArea(pTextBox->getCell(), pTextBox);
        setDirty();
        return true;
    }
    const Cell aCell = getCellAt(aPos);
    if (!aCell.isValid())
        pPerspective->setBackgroundPixmap(BP_UPPER_LEFT, BBS_MAXIMIZED, aPixmap, pPerspective->isTransparent());
    else if (MatrixItem* pMatrixItem = pMatrix->get(aCell))
        pMatrixItem->dropPicture(aPixmap);
    else
        pPerspective->setBackgroundPixmap(BP_IN_GRID, pPerspective->getBackgroundPixmapSize(), aPixmap, true);
    setDirty();
    update();
    return true;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::downloadPicture(const QUrl& aUrl, const QPoint& aDropPoint)
{
    QM_GUARD_BEGIN
    // Only web addresses are asked for: a local file, a resource or
    // another scheme is never fetched behind the user's back.
    if (!isDownloadable(aUrl))
    {
        QM_LOG_ERROR(QStringLiteral("aUrl is invalid: ") + aUrl.toString());
        showPictureNotLoaded();
        return false;
    }
    AppWin::showWait(tr("Downloading..."));
    if (!pAccessManager)
        pAccessManager = new QNetworkAccessManager(this);
    QNetworkReply* pReply = PictureDownload::get(pAccessManager, aUrl);
    if (!pReply)
    {
        showPictureNotLoaded();
        return false;
    }
    pReply->setProperty(szDropPointProperty, aDropPoint);
    pDownloadReply = pReply;
    strDownloadUrl = aUrl.toString();
    connect(pReply, &QNetworkReply::downloadProgress, this, &MatrixGraphWorkspace::downloadProgress);
    connect(pReply, &QNetworkReply::finished, this, &MatrixGraphWorkspace::downloadFinished);
    return true;
    QM_GUARD_END(false)
}

void MatrixGraphWorkspace::downloadProgress(qlonglong iBytesReceived, qlonglong iBytesTotal)
{
    if (pAppWin)
        pAppWin->myWait(false, tr("Downloading %L1 of %L2").arg(iBytesReceived).arg(iBytesTotal), 0);
}

void MatrixGraphWorkspace::downloadFinished()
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
    const QImage aImage = PictureDownload::takePicture(pReply);
    if (aImage.isNull())
        return;
    dropPicture(QPixmap::fromImage(aImage), pReply->property(szDropPointProperty).toPoint());
    QM_GUARD_END_VOID
}
