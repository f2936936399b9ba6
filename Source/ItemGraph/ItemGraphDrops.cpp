// Drags over the relation graph and drops on it: from inside the program a
// colour, keywords, categories, a country or languages (the tags go to every
// selected card); from other programs vCard files onto the empty area and
// pictures onto a card that shows an item.

#include "ItemGraph/ItemGraph.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "DragAndDrop/DragExecutor.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "Items/Item.h"
#include "log4cxx/LogMacros.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace
{
// Null while there is no main window, so the three handlers test the result before they read the
// pool.
DragPool* dragPool()
{
    return pAppWin ? pAppWin->getDragPool() : nullptr;
}

// Enter and move events derive from QDropEvent, which lets all three handlers ask through this one
// function.
bool isInternalDrag(const QDropEvent* pEvent)
{
    return DragExecutor::isInternalDrag(pEvent);
}

// These five kinds are the ones dropEvent has a case for. A kind added here needs its case there
// too, or the drag is accepted on the way and the drop then ends in the default branch.
bool isTakenPoolContent(int iMode)
{
    return iMode == DP_COLOR || iMode == DP_KEYWORDS || iMode == DP_CATEGORIES || iMode == DP_COUNTRY ||
           iMode == DP_LANGUAGES;
}

// The shortcut file is judged by its type alone; the address inside is read and tested in
// dropEvent. A drag can therefore be accepted here and its drop still be refused.
bool isPictureData(const QMimeData* pMimeData)
{
    return Functions::containsSupportedPictureFile(pMimeData) || Functions::containsEmbeddedPictureUrl(pMimeData) ||
           Functions::containsSupportedPictureURL(pMimeData) ||
           Functions::containsOneOfTheseFileTypes(pMimeData, {QStringLiteral("url")});
}
} // namespace

// Decides by the content alone, without asking what lies under the pointer. dragMoveEvent then
// answers for the position, and dropEvent tests everything once more before it changes anything.
void ItemGraph::dragEnterEvent(QDragEnterEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    // A database that cannot be saved takes no drop.
    if (!isDatabaseChangeable() || isBusy())
    {
        pEvent->ignore();
        return;
    }
    if (isInternalDrag(pEvent))
    {
        DragPool* pDragPool = dragPool();
        if (!pDragPool)
        {
            QM_LOG_NULL(pDragPool);
            pEvent->ignore();
            return;
        }
        if (isTakenPoolContent(pDragPool->whatIsIn()))
            pEvent->acceptProposedAction();
        else
            pEvent->ignore();
        return;
    }
    const QMimeData* pMimeData = pEvent->mimeData();
    if (Functions::containsVCFile(pMimeData) || isPictureData(pMimeData))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}

void ItemGraph::dragMoveEvent(QDragMoveEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    if (!isDatabaseChangeable() || isBusy())
    {
        pEvent->ignore();
        return;
    }
    // Null over the empty area, which decides below which kinds of content are welcome.
    BusinessCardControlItemGraph* pCard = getBusinessCardControl(pEvent->pos());
    if (isInternalDrag(pEvent))
    {
        DragPool* pDragPool = dragPool();
        if (!pDragPool)
        {
            QM_LOG_NULL(pDragPool);
            return;
        }
        // Neither accept nor ignore is called here, so the event keeps the answer it arrived with.
        if (!isTakenPoolContent(pDragPool->whatIsIn()))
            return;
        if (!pCard)
            pEvent->acceptProposedAction();
        else if (pCard->getItem())
            pEvent->accept();
        else
        {
            QM_LOG_ERROR("pItem is NULL");
            pEvent->ignore();
        }
        return;
    }
    const QMimeData* pMimeData = pEvent->mimeData();
    // A drag carrying both kinds is accepted over the empty area for its vCards and over a card
    // with an item for its pictures.
    if (Functions::containsVCFile(pMimeData) && !pCard)
        pEvent->accept();
    else if (isPictureData(pMimeData) && pCard && pCard->getItem())
        pEvent->accept();
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}

// Data from other programs is handled first and returns on its own; one such drop may bring vCards
// and a picture at once. For a drag from inside, the pool's kind and the card under the pointer
// choose the action. The event is accepted only where something was taken or a colour set.
void ItemGraph::dropEvent(QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    if (!isDatabaseChangeable() || isBusy())
    {
        pEvent->ignore();
        return;
    }
    BusinessCardControlItemGraph* pCard = getBusinessCardControl(pEvent->pos());
    if (!isInternalDrag(pEvent))
    {
        const QMimeData* pMimeData = pEvent->mimeData();
        bool bTaken = false;
        // The files are imported wherever the drop lands; a card under the pointer does not
        // prevent it.
        const QStringList strListVCards = Functions::getVCFiles(pMimeData);
        if (!strListVCards.isEmpty())
        {
            // Importing reloads the graph: the card under the drop is found anew.
            bTaken = dropVisitCardFiles(strListVCards);
            pCard = getBusinessCardControl(pEvent->pos());
        }
        // Null both without a card and for a card that shows no item, and either way the pictures
        // are left out.
        Item* pItem = pCard ? pCard->getItem() : nullptr;
        if (pItem)
        {
            const QStringList strListPictures = Functions::getSupportedPictureFiles(pMimeData);
            // Three sources are tried in turn: local files, picture addresses, then the address in
            // a shortcut file. The first success ends the search: if the first of three files is
            // refused and the second taken, the third is never tried.
            bool bPicture = false;
            for (const QString& strFile : strListPictures)
                if (pCard->dropPictureFile(strFile))
                {
                    bPicture = true;
                    break;
                }
            // Picture addresses only through the item, with its limits.
            if (!bPicture)
                for (const QUrl& aUrl : Functions::getPictureURLs(pMimeData))
                    if (pItem->dropPictureURL(aUrl))
                    {
                        bPicture = true;
                        break;
                    }
            if (!bPicture && Functions::containsOneOfTheseFileTypes(pMimeData, {QStringLiteral("url")}))
            {
                // Only the file type is known so far, so the address has to prove valid and a
                // supported picture before the item gets it.
                const QUrl aUrl = Functions::getUrlFromLocalUrlFile(pMimeData);
                if (aUrl.isValid() && Functions::isSupportedPictureUrl(aUrl) && pItem->dropPictureURL(aUrl))
                    bPicture = true;
            }
            // One success is enough: imported vCards keep the drop accepted even when the picture
            // was refused.
            bTaken = bTaken || bPicture;
        }
        if (bTaken)
            pEvent->acceptProposedAction();
        else
            pEvent->ignore();
        return;
    }
    DragPool* pDragPool = dragPool();
    if (!pDragPool)
    {
        QM_LOG_NULL(pDragPool);
        pEvent->ignore();
        return;
    }
    const int iMode = pDragPool->whatIsIn();
    if (!pCard)
    {
        if (iMode == DP_COLOR)
        {
            // Without the ellipse the whole area counts as background. With it, in a window of 800
            // by 600 the point (10, 10) gives about 0.95 + 0.93, which is at least 1, and colours
            // the background; (400, 10) gives about 0.93 and colours the ellipse.
            if (!bShowEllipse || isOutsideScreenEllipse(pEvent->pos()))
                setBkdColor(pDragPool->getColor());
            else
                setColorEllipse(pDragPool->getColor());
            pEvent->acceptProposedAction();
        }
        else
            pEvent->ignore();
        return;
    }
    bool bResult = false;
    switch (iMode)
    {
    // A colour goes to the card under the pointer alone and is accepted at once. In the cases
    // below that card only shows that the drop hit one; it is not passed on, and the result of the
    // call decides the answer.
    case DP_COLOR:
        pCard->setBkdColor(pDragPool->getColor());
        pCard->update();
        pEvent->acceptProposedAction();
        return;
    case DP_KEYWORDS:
        bResult = addKeywordsToSelectedBusinessCards(pDragPool->getKeywords());
        break;
    case DP_CATEGORIES:
        bResult = addCategoriesToSelectedBusinessCards(pDragPool->getCategories());
        break;
    case DP_COUNTRY:
        bResult = addCountryToSelectedBusinessCards(pDragPool->getCountry());
        break;
    case DP_LANGUAGES:
        bResult = addLanguagesToSelectedBusinessCards(pDragPool->getLanguages());
        break;
    default:
        // Only what the graph knows is taken.
        QM_LOG_ERROR(QStringLiteral("Unhandled pDragPool->whatIsIn(): %1").arg(iMode));
        pEvent->ignore();
        return;
    }
    if (bResult)
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}
