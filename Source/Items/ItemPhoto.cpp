// Item: the photo (loaded, dropped as a file, or downloaded from a web
// address), the standard pictures of the kinds, and the icon number.

#include "Items/Item.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Functions/PictureReader.h"
#include "Functions/PictureDownload.h"
#include "Functions/Prefetch.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// Manages the item's picture and icon number. A new picture comes from a dropped file or a
// download; both ways end in setNewPhoto(), which flags it as new and tells the database, while
// photoLoaded() puts a picture in place without counting it as a change. A download runs on after
// the drop has returned: pReply holds the reply, and its finished signal brings control back to
// decode the data. Without a photo of its own, an item can show the standard picture of its kind.
void Item::showPictureBox(const QString& strTitle, const QString& strText) const
{
    Prompter::information(pAppWin, strTitle, strText, QMessageBox::Ok);
}

// Pictures are compared by cache key, not by pixels: a copy of the current pixmap has the same key
// and changes nothing, but the same file read a second time has a new key and counts as a new
// photo.
bool Item::setNewPhoto(const QPixmap& aNewPhoto)
{
    QM_GUARD_BEGIN
    if (aNewPhoto.cacheKey() == aPhoto.cacheKey())
        return true;
    bNewPhoto = true;
    aPhoto = aNewPhoto;
    // While the database is loading, the photo is taken over without marking the item dirty or
    // telling the database.
    if (hasOrgaDBNotLoading())
    {
        setDirty();
        pOrgaDB->photoChanged(this);
    }
    return true;
    QM_GUARD_END(false)
}

void Item::photoLoaded(const QPixmap& aLoadedPhoto, const QString& strAttachmentName)
{
    aPhoto = aLoadedPhoto;
    bNewPhoto = false;
    strPhotoAttachmentName = strAttachmentName;
}

void Item::setOriginalPhotoAttachmentName(const QString& strNewName)
{
    QM_GUARD_BEGIN
    if (strNewName == strPhotoAttachmentName)
        return;
    strPhotoAttachmentName = strNewName;
    setDirty();
    QM_GUARD_END_VOID
}

void Item::prefetchShownFields() const
{
    Prefetch::line(&strName);
    Prefetch::line(&eItemType);
    Prefetch::line(&aPhoto);
}

// Reads the name's data pointer, so prefetchShownFields() should have run for this item a little
// earlier; otherwise this read itself may wait for memory. data_ptr() does not detach, so the cast
// leaves a shared text shared.
void Item::prefetchNameText() const
{
    // The text's header is written too: a copy of the name counts it.
    const char* pText = reinterpret_cast<const char*>(const_cast<QString&>(strName).data_ptr());
    Prefetch::lineForWrite(pText);
    Prefetch::line(pText + 64);
}

QPixmap Item::getPhoto(bool bStandardPicture, bool bManager, bool bNoPlainWorkgroupPicture) const
{
    QM_GUARD_BEGIN
    if (isSkill())
        return pAppWin ? pAppWin->getPixmapSkill() : QPixmap();
    // The item's own photo wins over a standard one; a caller that wants no standard picture gets
    // the photo even when it is null.
    if (!aPhoto.isNull() || !bStandardPicture)
        return aPhoto;
    if (eItemType == ORGA_ITEM_UNKNOWN)
        return aPhoto;
    if (!pAppWin)
        return QPixmap();
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
        return pAppWin->getPixmapPerson(bManager, static_cast<const Person*>(this)->getSex());
    case ORGA_ITEM_MATERIAL:
        return pAppWin->getPixmapMaterial();
    case ORGA_ITEM_WORKGROUP:
        switch (static_cast<const Workgroup*>(this)->getWorkgroupType())
        {
        case 1:
            return pAppWin->getPixmapMailWorkgroup(false);
        case 2:
            return pAppWin->getPixmapAccessControlWorkgroup(false);
        case 3:
            return pAppWin->getPixmapDenyAccessWorkgroup(false);
        case 4:
            return pAppWin->getPixmapServerWorkgroup(false);
        // bNoPlainWorkgroupPicture acts only here: types 1 to 4 return their own picture
        // regardless.
        default:
            return bNoPlainWorkgroupPicture ? QPixmap() : pAppWin->getPixmapWorkgroup();
        }
    case ORGA_ITEM_DEPARTMENT:
        return pAppWin->getPixmapDepartment();
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return pAppWin->getPixmapRole();
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eItemType));
        return aPhoto;
    }
    QM_GUARD_END(QPixmap())
}

QString Item::computePhotoFileName() const
{
    QM_GUARD_BEGIN
    switch (eItemType)
    {
    case ORGA_ITEM_UNKNOWN:
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
        // The kinds answer their own override.
        return QString();
    case ORGA_ITEM_DUMMY_ROLE:
        QM_LOG_WARN("Dummy role has no photo.");
        return QString();
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eItemType));
        return QString();
    }
    QM_GUARD_END(QString())
}

// The value -1 means that no icon is chosen yet. The default of the kind is stored on the first
// call, so a person goes from -1 to 3 and later calls return 3 at once. The item is not marked
// modified for this.
int Item::getIcon()
{
    QM_GUARD_BEGIN
    if (iIcon != -1)
        return iIcon;
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
        iIcon = 3;
        break;
    case ORGA_ITEM_MATERIAL:
        iIcon = 73;
        break;
    case ORGA_ITEM_WORKGROUP:
        iIcon = 901;
        break;
    case ORGA_ITEM_DEPARTMENT:
        iIcon = 4;
        break;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        iIcon = 902;
        break;
    default:
        iIcon = 0;
        break;
    }
    return iIcon;
    QM_GUARD_END(0)
}

bool Item::setIcon(int iNewIcon)
{
    QM_GUARD_BEGIN
    if (iNewIcon == iIcon)
        return true;
    // Setting -1 makes getIcon() choose the default again.
    iIcon = iNewIcon;
    markModified();
    return true;
    QM_GUARD_END(false)
}

bool Item::dropPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (strFileName.isEmpty())
    {
        QM_LOG_EMPTY(strFileName);
        return false;
    }
    PictureReader aReader;
    const QPixmap aPicture = aReader.readFilePixmap(strFileName);
    if (aPicture.isNull())
    {
        // The reader's reason for refusing, if it gives one, follows the message after a blank
        // line.
        showPictureBox(tr("Dropping Picture File..."),
                       tr("The picture file\n'%1'\ncould not be loaded.").arg(strFileName) +
                           (aReader.refusal().isEmpty() ? QString() : QStringLiteral("\n\n") + aReader.refusal()));
        return false;
    }
    return setNewPhoto(aPicture);
    QM_GUARD_END(false)
}

// True means that the download was started, not that a photo was set; the outcome shows in
// downloadFinished().
bool Item::dropPictureURL(const QUrl& aUrl)
{
    QM_GUARD_BEGIN
    if (!aUrl.isValid())
    {
        QM_LOG_ERROR("aUrl is invalid");
        return false;
    }
    const QString strUrl = aUrl.toString();
    if (!Functions::isThisPictureTypeSupported(strUrl, false) || !PictureDownload::isWebAddress(aUrl))
    {
        showPictureBox(tr("Downloading Picture..."), tr("The picture type is not supported:\n%1").arg(strUrl));
        return false;
    }
    AppWin::showWait(tr("Downloading..."));
    // Created at the first download and then reused; as its parent, the item deletes it.
    if (!pNetworkAccessManager)
        pNetworkAccessManager = new QNetworkAccessManager(this);
    pReply = PictureDownload::get(pNetworkAccessManager, aUrl);
    if (!pReply)
        return false;
    strDownloadURL = strUrl;
    connect(pReply, &QNetworkReply::downloadProgress, this, &Item::downloadProgress);
    connect(pReply, &QNetworkReply::finished, this, &Item::downloadFinished);
    return true;
    QM_GUARD_END(false)
}

void Item::downloadProgress(qlonglong iBytesReceived, qlonglong iBytesTotal)
{
    QM_GUARD_BEGIN
    AppWin::endWait(tr("Downloading %L1 of %L2").arg(iBytesReceived).arg(iBytesTotal));
    QM_GUARD_END_VOID
}

void Item::downloadFinished()
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    // The reply that ended, not the last one started: a second drop while a
    // download runs must not mix the two.
    QNetworkReply* pFinished = qobject_cast<QNetworkReply*>(sender());
    if (!pFinished)
        pFinished = pReply;
    if (!pFinished)
    {
        QM_WARN_NULL(pFinished);
        return;
    }
    // With downloads A and B started in that order, A ending leaves pReply on B; only the current
    // reply clears it.
    if (pFinished == pReply)
        pReply = nullptr;
    // deleteLater() waits for the event loop, so the reply can still be read below.
    pFinished->deleteLater();
    QString strUrl = PictureDownload::getUrlText(pFinished);
    if (strUrl.isEmpty())
        strUrl = strDownloadURL;

    QImage aImage;
    PictureReader aReader;
    const bool bError = pFinished->error() != QNetworkReply::NoError;
    if (!bError)
        aImage = aReader.readData(pFinished->readAll());
    // A failed transfer leaves the image null too, so both failures meet here; the reader's reason
    // is added only when the transfer itself went well.
    if (aImage.isNull())
    {
        QString strText = tr("The picture '%1' could not be loaded.").arg(strUrl);
        if (bError)
            strText += tr("\nHttp error message: %1").arg(static_cast<int>(pFinished->error()));
        else if (!aReader.refusal().isEmpty())
            strText += QStringLiteral("\n\n") + aReader.refusal();
        showPictureBox(tr("Loading Picture..."), strText);
        return;
    }
    setNewPhoto(QPixmap::fromImage(aImage));
    QM_GUARD_END_VOID
}
