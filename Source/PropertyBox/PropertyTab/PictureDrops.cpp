/*
 * Decides whether a drag can bring a picture, extracts a web address from the dropped data and
 * starts fetching it. A page first asks isPictureDrag, then takes an address from one of the two
 * URL getters and hands it to startDownload. The class keeps no state: the network manager lives
 * in a pointer of the caller, which startDownload fills on first use.
 */
#include "PropertyBox/PropertyTab/PictureDrops.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "Functions/Functions.h"
#include "Functions/PictureDownload.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QDropEvent>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>

bool PictureDrops::isPictureDrag(const QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    // Drags from inside the program bring no pictures.
    if (!pEvent || DepartmentGraphWorkspace::isInternalDrag(pEvent))
        return false;
    const QMimeData* pMimeData = pEvent->mimeData();
    // One match is enough. A shortcut file is accepted by its extension alone; where it leads is
    // checked only in getShortcutPictureUrl.
    return Functions::containsSupportedPictureFile(pMimeData) || Functions::containsEmbeddedPictureUrl(pMimeData) ||
           Functions::containsSupportedPictureURL(pMimeData) ||
           Functions::containsOneOfTheseFileTypes(pMimeData, QStringList{QStringLiteral("url")});
    QM_GUARD_END(false)
}

QUrl PictureDrops::getWebPictureUrl(const QMimeData* pMimeData, bool* pbHadAddresses)
{
    QM_GUARD_BEGIN
    const QList<QUrl> aListUrls = Functions::getPictureURLs(pMimeData);
    // Set before the filtering, so a caller can tell "no address" from "no usable address": a
    // single address that is not http or https gives true together with an invalid QUrl.
    if (pbHadAddresses)
        *pbHadAddresses = !aListUrls.isEmpty();
    for (const QUrl& aUrl : aListUrls)
        // A local file dropped as an address is no download.
        if (aUrl.isValid() && Functions::isSupportedPictureUrl(aUrl) && PictureDownload::isWebAddress(aUrl))
            return aUrl;
    return QUrl();
    QM_GUARD_END(QUrl())
}

QUrl PictureDrops::getShortcutPictureUrl(const QMimeData* pMimeData)
{
    QM_GUARD_BEGIN
    const QUrl aUrl = Functions::getUrlFromLocalUrlFile(pMimeData);
    if (aUrl.isValid() && Functions::isSupportedPictureUrl(aUrl) && PictureDownload::isWebAddress(aUrl))
        return aUrl;
    return QUrl();
    QM_GUARD_END(QUrl())
}

void PictureDrops::showPictureFileBox(const QString& strFileName, const QString& strProblem)
{
    QString strText = tr("The picture file '%1' can not be loaded.").arg(strFileName);
    // Appended after arg() has run, so a "%1" inside the reason stays literal text.
    if (!strProblem.isEmpty())
        strText += QStringLiteral("\n\n") + strProblem;
    Prompter::information(nullptr, QStringLiteral("Quillmont"), strText, QMessageBox::Ok);
}

QNetworkReply* PictureDrops::startDownload(QObject* pOwner, QNetworkAccessManager** ppManager, const QUrl& aUrl)
{
    QM_GUARD_BEGIN
    if (!aUrl.isValid())
    {
        QM_LOG_ERROR(QStringLiteral("aUrl is invalid: ") + aUrl.toString());
        return nullptr;
    }
    if (!PictureDownload::isWebAddress(aUrl))
    {
        QM_LOG_WARN(QStringLiteral("Only http and https addresses are downloaded: ") + aUrl.toString());
        return nullptr;
    }
    if (!ppManager)
    {
        QM_LOG_NULL(ppManager);
        return nullptr;
    }
    // The wait state goes up only after all checks, so the early returns leave none behind. When a
    // reply is returned it is still up, and ending it falls to whoever handles the reply.
    AppWin::showWait(QStringLiteral("Downloading..."));
    // Written back through ppManager, so later downloads of the same page reuse this manager.
    if (!*ppManager)
        *ppManager = new QNetworkAccessManager(pOwner);
    QNetworkReply* pReply = PictureDownload::get(*ppManager, aUrl);
    if (!pReply)
        AppWin::endWait();
    return pReply;
    QM_GUARD_END(nullptr)
}
