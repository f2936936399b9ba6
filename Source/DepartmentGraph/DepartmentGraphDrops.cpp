// Drags over the canvas and drops on it outside the boxes: pictures and
// vCards from other programs, and from inside the program departments,
// items of the other kinds, a background colour, keywords, categories, a
// country or languages. While one department is dragged over empty canvas
// a thin goal marker shows where it would go among its siblings. Positions
// are unzoomed before they are compared with the boxes, so that the marker
// and the drop agree at every zoom.

#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QMimeData>
#include <QRubberBand>
#include <QUrl>

#include <algorithm>

namespace
{
DragPool* dragPool()
{
    return pAppWin ? pAppWin->getDragPool() : nullptr;
}

void logUnhandledPoolMode(int iMode)
{
    QM_LOG_WARN(QStringLiteral("Unhandled pDragPool->whatIsIn(): %1").arg(iMode));
}

// The pool modes no drop on the department graph takes.
bool isRefusedMode(int iMode)
{
    return iMode == DP_NEW_WORKGROUP || iMode == DP_EMPTY || iMode == DP_UNUSED_19 || iMode > DP_LANGUAGES;
}

// The one department of a pool that holds exactly one, else null.
Department* singleDraggedDepartment(const DragPool* pDragPool)
{
    if (!pDragPool || pDragPool->countDepartments() != 1)
        return nullptr;
    return static_cast<Department*>(pDragPool->getFirstItem(ORGA_ITEM_DEPARTMENT));
}
} // namespace

// ---------------------------------------------------------------------------
// Drag enter, move and leave

void DepartmentGraphWorkspace::dragEnterEvent(QDragEnterEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    bDragOver = true;
    if (!isInternalDrag(pEvent))
    {
        const QMimeData* pMimeData = pEvent->mimeData();
        if (Functions::containsSupportedPictureFile(pMimeData) || Functions::containsVCFile(pMimeData) ||
            Functions::containsSupportedPictureURL(pMimeData) || Functions::containsEmbeddedPictureUrl(pMimeData) ||
            Functions::containsOneOfTheseFileTypes(pMimeData, {QStringLiteral("url")}))
            pEvent->accept();
        else
            pEvent->ignore();
        return;
    }
    DragPool* pDragPool = dragPool();
    if (!pDragPool)
    {
        pEvent->ignore();
        return;
    }
    const int iMode = pDragPool->whatIsIn();
    if (iMode == DP_WORKGROUPS || iMode == DP_ROLES)
    {
        if (pDragPool->getOrgaDB() == pOrgaDB)
            pEvent->ignore();
        else
            pEvent->accept();
    }
    else if (isRefusedMode(iMode))
    {
        logUnhandledPoolMode(iMode);
        pEvent->ignore();
    }
    else
    {
        pEvent->accept();
    }
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::dragMoveEvent(QDragMoveEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    bDragOver = true;
    const QPoint aPoint = getUnzoomedPoint(pEvent->pos());
    const bool bInternal = isInternalDrag(pEvent);
    DepartmentControl* pControl = getDepartmentControl(aPoint);
    if (bInternal && pControl)
    {
        drawGoalRect(false, aPoint, nullptr);
        pControl->dragMoveEvent(pEvent);
        return;
    }
    if (!bInternal)
    {
        const QMimeData* pMimeData = pEvent->mimeData();
        const bool bOverSomething = pControl || getBusinessCardControl(aPoint);
        if (Functions::containsVCFile(pMimeData))
        {
            if (bOverSomething)
                pEvent->ignore();
            else
                pEvent->accept();
        }
        else if (Functions::containsSupportedPictureFile(pMimeData) ||
                 Functions::containsEmbeddedPictureUrl(pMimeData) ||
                 Functions::containsSupportedPictureURL(pMimeData))
        {
            if (bOverSomething)
                pEvent->accept();
            else
                pEvent->ignore();
        }
        else
        {
            pEvent->ignore();
        }
        return;
    }

    setDropTargetHighlights();
    DragPool* pDragPool = dragPool();
    if (!pDragPool)
        return;
    const int iMode = pDragPool->whatIsIn();
    switch (iMode)
    {
    case DP_DEPARTMENTS:
    case DP_NEW_DEPARTMENT:
    {
        Department* pDepartment = singleDraggedDepartment(pDragPool);
        if (!pDepartment || !pDepartment->getDepartmentControl() || !drawGoalRect(true, aPoint, pDepartment))
            return;
        break;
    }
    case DP_WORKGROUPS:
    case DP_ROLES:
        if (pDragPool->getOrgaDB() == pOrgaDB)
            return;
        break;
    case DP_KEYWORDS:
    case DP_CATEGORIES:
        if (getBusinessCardControl(aPoint))
            pEvent->accept();
        return;
    case DP_COUNTRY:
    case DP_LANGUAGES:
        return;
    default:
        if (isRefusedMode(iMode))
        {
            logUnhandledPoolMode(iMode);
            return;
        }
        break;
    }
    edgeTestDuringDrag(pEvent);
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::edgeTestDuringDrag(QDragMoveEvent* pEvent)
{
    iAutoScrollEdge = isNearAnEdge(pos() + pEvent->pos());
    if (!iAutoScrollEdge)
    {
        stopAutoScroll();
        pEvent->accept();
        return;
    }
    const QPoint aPoint = getUnzoomedPoint(pEvent->pos());
    DragPool* pDragPool = dragPool();
    const int iMode = pDragPool ? pDragPool->whatIsIn() : DP_EMPTY;
    Department* pDepartment = nullptr;
    if (iMode == DP_DEPARTMENTS || iMode == DP_CARD_PERSON || iMode == DP_UNUSED_4 || iMode == DP_NEW_DEPARTMENT)
    {
        pDepartment = singleDraggedDepartment(pDragPool);
        if (pDepartment)
            drawGoalRect(false, aPoint, pDepartment);
    }
    iAutoScrollStep = 3;
    if (!aAutoScrollTimer.isActive())
    {
        autoScrollHdl();
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
    }
    if (pDepartment && singleDraggedDepartment(pDragPool) == pDepartment)
        drawGoalRect(true, aPoint, pDepartment);
    pEvent->accept();
}

void DepartmentGraphWorkspace::dragLeaveEvent(QDragLeaveEvent* pEvent)
{
    QM_GUARD_BEGIN
    // A drag that leaves must not leave the scrolling running nor the
    // marker standing.
    bDragOver = false;
    stopAutoScroll();
    drawGoalRect(false, QPoint(), nullptr);
    setDropTargetHighlights();
    if (pEvent)
        pEvent->accept();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// The goal marker and the neighbour searches

bool DepartmentGraphWorkspace::arrangesBeside(Department* pParent) const
{
    const Department* pOwner = pParent ? pParent : &aRootDepartment;
    const SUB_DEPARTMENT_ALIGNMENT eOwn = pOwner->getSubDepartmentAlignment();
    const ENUM_DEPARTMENT_GRAPH_ALIGNMENT eGraph = getAlignment(false);
    return eOwn == SDA_SIDE_BY_SIDE ||
           (eOwn == SDA_FOLLOW_GRAPH && (eGraph == DGA_SIDE_BY_SIDE || eGraph == DGA_MIXED));
}

QList<DepartmentControl*> DepartmentGraphWorkspace::siblingControls(Department* pParent) const
{
    QList<DepartmentControl*> aList;
    const Department* pOwner = pParent ? pParent : &aRootDepartment;
    for (Department* pDepartment : pOwner->getSubDepartments().getDepartments())
        if (DepartmentControl* pControl = pDepartment->getDepartmentControl())
            aList.append(pControl);
    return aList;
}

DepartmentControl* DepartmentGraphWorkspace::getNextDepartmentControlBelow(const QPoint& aPoint, Department* pParent,
                                                                          bool)
{
    for (DepartmentControl* pControl : siblingControls(pParent))
    {
        if (pControl->pos(false).x() > aPoint.x())
            return nullptr;
        if (pControl->pos(false).y() >= aPoint.y())
            return pControl;
    }
    return nullptr;
}

DepartmentControl* DepartmentGraphWorkspace::getNextDepartmentControlAbove(const QPoint& aPoint, Department* pParent,
                                                                          bool)
{
    const QList<DepartmentControl*> aList = siblingControls(pParent);
    for (auto it = aList.crbegin(); it != aList.crend(); ++it)
    {
        const QRect aBox = (*it)->rect(false);
        if (aBox.x() > aPoint.x())
            return nullptr;
        if (aBox.y() + aBox.height() <= aPoint.y())
            return *it;
    }
    return nullptr;
}

DepartmentControl* DepartmentGraphWorkspace::getNextRightDepartmentControl(const QPoint& aPoint, Department* pParent,
                                                                          bool)
{
    for (DepartmentControl* pControl : siblingControls(pParent))
    {
        if (pControl->isStaffPosition())
            continue;
        const QRect aBox = pControl->rect(false);
        if (aBox.y() > aPoint.y())
            return nullptr;
        if (aBox.x() + aBox.width() >= aPoint.x())
            return pControl;
    }
    return nullptr;
}

DepartmentControl* DepartmentGraphWorkspace::getNextLeftDepartmentControl(const QPoint& aPoint, Department* pParent,
                                                                         bool)
{
    const QList<DepartmentControl*> aList = siblingControls(pParent);
    for (auto it = aList.crbegin(); it != aList.crend(); ++it)
    {
        if ((*it)->isStaffPosition())
            continue;
        const QRect aBox = (*it)->rect(false);
        if (aBox.y() > aPoint.y())
            return nullptr;
        if (aBox.x() + aBox.width() <= aPoint.x())
            return *it;
    }
    return nullptr;
}

bool DepartmentGraphWorkspace::drawGoalRect(bool bDraw, const QPoint& aPoint, Department* pDragDepartment)
{
    QM_GUARD_BEGIN
    if (!bDraw)
    {
        delete pGoalMarker;
        pGoalMarker = nullptr;
        return true;
    }
    if (!pDragDepartment)
    {
        QM_LOG_DEBUG("pDragDepartment is NULL");
        return false;
    }
    if (!pGoalMarker)
    {
        pGoalMarker = new QRubberBand(QRubberBand::Rectangle, this);
        pGoalMarker->show();
    }
    auto placeMarker = [this](const QRect& aRect) { pGoalMarker->setGeometry(getZoomedRect(aRect)); };
    auto removeMarker = [this]() {
        delete pGoalMarker;
        pGoalMarker = nullptr;
    };

    DepartmentControl* pOwn = pDragDepartment->getDepartmentControl();
    Department* pParent = pDragDepartment->getParentDepartment();
    if (pOwn)
    {
        if (arrangesBeside(pParent))
        {
            DepartmentControl* pLeft = getNextLeftDepartmentControl(aPoint, pParent);
            DepartmentControl* pRight = getNextRightDepartmentControl(aPoint, pParent);
            const bool bOwnColumn = pOwn == pLeft || pOwn == pRight || (!pLeft && !pRight);
            const bool bBelowBoth = (!pLeft || aPoint.y() >= pLeft->pos(false).y() + pLeft->size(false).height()) &&
                                    (!pRight || aPoint.y() >= pRight->pos(false).y() + pRight->size(false).height());
            if (!bOwnColumn && !bBelowBoth)
            {
                if (pLeft && pRight)
                {
                    const QRect aLeft = pLeft->rect(false);
                    const int x = aLeft.x() + aLeft.width() + ((pRight->pos(false).x() - aLeft.width() - aLeft.x()) >> 1);
                    placeMarker(QRect(x, aLeft.y(), 2, aLeft.height()));
                }
                else if (pLeft)
                {
                    const QRect aLeft = pLeft->rect(false);
                    placeMarker(QRect(aLeft.x() + aLeft.width() + 5, aLeft.y(), 2, aLeft.height()));
                }
                else
                {
                    const QRect aRight = pRight->rect(false);
                    placeMarker(QRect(aRight.x() - 5, aRight.y(), 2, aRight.height()));
                }
                return true;
            }
        }
        else
        {
            DepartmentControl* pAbove = getNextDepartmentControlAbove(aPoint, pParent);
            DepartmentControl* pBelow = getNextDepartmentControlBelow(aPoint, pParent);
            if (pOwn == pAbove || pOwn == pBelow)
            {
                removeMarker();
                return false;
            }
            if (pAbove || pBelow)
            {
                int iWidth = 0;
                if (pAbove && pBelow)
                    iWidth = std::min(pAbove->size(false).width(), pBelow->size(false).width());
                else
                    iWidth = (pAbove ? pAbove : pBelow)->size(false).width();
                const int x = pBelow ? pBelow->pos(false).x() : pAbove->pos(false).x();
                placeMarker(QRect(x, aPoint.y(), iWidth, 2));
                return true;
            }
        }
    }
    // Over the department's own column.
    if (getAlignment(false) == DGA_BELOW_EACH_OTHER)
        return false;
    if (!pOwn)
        return true;
    const QRect aOwn = pOwn->rect(false);
    if (aPoint.x() >= aOwn.x() && aPoint.x() <= aOwn.x() + aOwn.width())
    {
        placeMarker(QRect(QPoint(aOwn.x(), aPoint.y()), aOwn.size()));
        return true;
    }
    removeMarker();
    return false;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Drop

void DepartmentGraphWorkspace::dropEvent(QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    // A drop ends the drag: no scrolling and no marker go on after it.
    bDragOver = false;
    stopAutoScroll();
    // Every department a drop moves asks for an arrangement: one at the end.
    const BusyScope aBusy(this);
    const QPoint aPoint = getUnzoomedPoint(pEvent->pos());
    if (DepartmentControl* pControl = getDepartmentControl(aPoint))
    {
        drawGoalRect(false, aPoint, nullptr);
        pControl->dropEvent(pEvent);
        return;
    }
    if (isInternalDrag(pEvent))
        dropFromInside(pEvent);
    else
        dropFromOutside(pEvent);
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::dropFromOutside(QDropEvent* pEvent)
{
    const QMimeData* pMimeData = pEvent->mimeData();
    BusinessCardControl* pCard = getBusinessCardControl(getUnzoomedPoint(pEvent->pos()));
    const QStringList strListVCards = Functions::getVCFiles(pMimeData);
    if (!strListVCards.isEmpty())
    {
        if (dropVisitCardFiles(strListVCards))
            pEvent->acceptProposedAction();
        else
            pEvent->ignore();
        return;
    }
    const QStringList strListPictures = Functions::getSupportedPictureFiles(pMimeData);
    if (!strListPictures.isEmpty() && pCard)
    {
        if (pCard->dropPictureFile(strListPictures.first()))
            pEvent->acceptProposedAction();
        else
            pEvent->ignore();
        return;
    }
    if (!pCard)
    {
        pEvent->ignore();
        return;
    }
    Item* pItem = pCard->getItem();
    if (pItem)
    {
        for (const QUrl& aUrl : Functions::getPictureURLs(pMimeData))
            if (pItem->dropPictureURL(aUrl))
            {
                pEvent->acceptProposedAction();
                return;
            }
        const QUrl aUrl = Functions::getUrlFromLocalUrlFile(pMimeData);
        if (aUrl.isValid() && Functions::isSupportedPictureUrl(aUrl) && pItem->dropPictureURL(aUrl))
        {
            pEvent->acceptProposedAction();
            return;
        }
    }
    pEvent->ignore();
}

void DepartmentGraphWorkspace::dropFromInside(QDropEvent* pEvent)
{
    const QPoint aPoint = getUnzoomedPoint(pEvent->pos());
    drawGoalRect(false, aPoint, nullptr);
    DragPool* pDragPool = dragPool();
    if (!pDragPool)
    {
        pEvent->ignore();
        return;
    }
    bool bResult = true;
    const int iMode = pDragPool->whatIsIn();
    switch (iMode)
    {
    case DP_DEPARTMENTS:
    case DP_NEW_DEPARTMENT:
        bResult = dropDepartments(pEvent);
        break;
    case DP_COLOR:
        setBkdBrush(QBrush(pDragPool->getColor(), Qt::SolidPattern));
        setLinePens();
        repaint();
        break;
    case DP_KEYWORDS:
    case DP_CATEGORIES:
        if (!pOrgaDB)
        {
            QM_WARN_NULL(pOrgaDB);
            return;
        }
        bResult = dropTags(aPoint, iMode == DP_KEYWORDS);
        break;
    case DP_COUNTRY:
    {
        const bool bFewSelected = getSelectedBusinessCardCount() < 2;
        bResult = addCountryToSelectedBusinessCards(pDragPool->getCountry());
        BusinessCardControl* pCard = bFewSelected ? getBusinessCardControl(aPoint) : nullptr;
        if (pCard && pCard->getItem() && pDragPool->getCountry())
            pCard->getItem()->setCountry(pDragPool->getCountry());
        break;
    }
    case DP_LANGUAGES:
        if (getSelectedBusinessCardCount() < 2)
        {
            BusinessCardControl* pCard = getBusinessCardControl(aPoint);
            if (pCard && pCard->getItem())
                pCard->getItem()->addLanguages(pDragPool->getLanguages());
        }
        else
        {
            bResult = addLanguagesToSelectedBusinessCards(pDragPool->getLanguages());
        }
        break;
    default:
        if (isRefusedMode(iMode))
        {
            // Nothing takes such a drop: it is not answered as done.
            logUnhandledPoolMode(iMode);
            pEvent->ignore();
            return;
        }
        if (pOrgaDB)
            pOrgaDB->dropThis(pEvent->dropAction());
        break;
    }
    recalculateRootSubList();
    arrange(nullptr, false);
    if (pOrgaDB)
    {
        pOrgaDB->selectAllDepartments(false);
        pOrgaDB->somethingChanged();
    }
    if (bResult)
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

bool DepartmentGraphWorkspace::dropTags(const QPoint& aUnzoomedPoint, bool bKeywords)
{
    DragPool* pDragPool = dragPool();
    if (!pDragPool || !pOrgaDB)
        return false;
    const QList<Tag*> aListTags = bKeywords ? pOrgaDB->getKeywordsAsList(pDragPool->getKeywords(), true)
                                            : pOrgaDB->getCategoriesAsList(pDragPool->getCategories(), true);
    if (getSelectedBusinessCardCount() >= 2)
        return bKeywords ? addKeywordsToSelectedBusinessCards(aListTags)
                         : addCategoriesToSelectedBusinessCards(aListTags);
    QList<Item*> aListTagged;
    BusinessCardControl* pCard = getBusinessCardControl(aUnzoomedPoint);
    if (pCard && pCard->getItem())
    {
        Item* pItem = pCard->getItem();
        if (bKeywords)
            pItem->addKeywords(aListTags, true);
        else
            pItem->addCategories(aListTags, true);
        aListTagged.append(pItem);
    }
    pOrgaDB->itemsHaveBeenTagged(aListTagged, aListTags);
    return true;
}

// ---------------------------------------------------------------------------
// Values for the selected member cards

bool DepartmentGraphWorkspace::addKeywordsToSelectedBusinessCards(const QList<Tag*>& aListTags)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (DepartmentControl* pControl : aListDepartmentControls)
        if (pControl->isVisible(false))
            bResult = pControl->addKeywordsToSelectedBusinessCards(aListTags) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool DepartmentGraphWorkspace::addCategoriesToSelectedBusinessCards(const QList<Tag*>& aListTags)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (DepartmentControl* pControl : aListDepartmentControls)
        if (pControl->isVisible(false))
            bResult = pControl->addCategoriesToSelectedBusinessCards(aListTags) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool DepartmentGraphWorkspace::addCountryToSelectedBusinessCards(Country* pCountry)
{
    QM_GUARD_BEGIN
    if (!pCountry)
    {
        QM_WARN_NULL(pCountry);
        return false;
    }
    bool bResult = true;
    for (DepartmentControl* pControl : aListDepartmentControls)
        if (pControl->isVisible(false))
            bResult = pControl->addCountryToSelectedBusinessCards(pCountry) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool DepartmentGraphWorkspace::addLanguagesToSelectedBusinessCards(const QList<Language*>& aListLanguages)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (DepartmentControl* pControl : aListDepartmentControls)
        if (pControl->isVisible(false))
            bResult = pControl->addLanguagesToSelectedBusinessCards(aListLanguages) && bResult;
    return bResult;
    QM_GUARD_END(false)
}
