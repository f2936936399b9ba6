// The member cards of a department box, its expand/collapse field, and the
// highlight states of both.

#include "DepartmentGraph/DepartmentControl.h"

#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "DepartmentGraph/OnOffField.h"
#include "log4cxx/LogMacros.h"

bool DepartmentControl::loadMembers()
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
    {
        QM_LOG_NULL(pRepresentedDepartment);
        return false;
    }
    deleteBusinessCards();
    // The cards of the manager and the members come with the business
    // cards; until then a box holds none.
    return true;
    QM_GUARD_END(false)
}

bool DepartmentControl::deleteBusinessCards()
{
    qDeleteAll(aListBusinessCards);
    aListBusinessCards.clear();
    return true;
}

int DepartmentControl::getBusinessCardHeight() const
{
    DepartmentGraph* pGraph = pDepartmentGraphWorkspace ? pDepartmentGraphWorkspace->getDepartmentGraph() : nullptr;
    return pGraph ? pGraph->getBusinessCardHeight() : 36;
}

bool DepartmentControl::resizeBusinessCards(int iHeight)
{
    QM_GUARD_BEGIN
    const QSize aCardSize(getMinimumWidth(false) - 8, iHeight);
    for (BusinessCardControl* pCard : aListBusinessCards)
    {
        pCard->resize(aCardSize, false);
        pCard->resize(aCardSize, true);
    }
    return true;
    QM_GUARD_END(false)
}

void DepartmentControl::paintBusinessCardControls(const QRect& aUpdateRect, QPainter* pPainter, bool bPreview)
{
    QM_GUARD_BEGIN
    DepartmentGraph* pGraph = getDepartmentGraph();
    if (!isShowMembers(bPreview) || !pGraph || !pGraph->getDepartmentsShowMembers(bPreview) ||
        aListBusinessCards.isEmpty())
        return;
    // Selected cards last, over their overlapping neighbours.
    for (BusinessCardControl* pCard : aListBusinessCards)
        if (!pCard->isSelected() && getZoomedRect(QRect(pCard->pos(false), pCard->size(false))).intersects(aUpdateRect))
            pCard->doPaint(pPainter, bPreview);
    for (BusinessCardControl* pCard : aListBusinessCards)
        if (pCard->isSelected())
            pCard->doPaint(pPainter, bPreview);
    QM_GUARD_END_VOID
}

bool DepartmentControl::selectBusinessCards(bool bSelect)
{
    for (BusinessCardControl* pCard : aListBusinessCards)
        if (pCard->isSelected() != bSelect)
            pCard->setSelected(bSelect);
    return true;
}

bool DepartmentControl::areThereSelectedBusinessCards() const
{
    return countSelectedBusinessCards() > 0;
}

int DepartmentControl::countSelectedBusinessCards() const
{
    int iCount = 0;
    for (const BusinessCardControl* pCard : aListBusinessCards)
        if (pCard->isSelected())
            ++iCount;
    return iCount;
}

void DepartmentControl::updateBusinessCard(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return;
    }
    DepartmentGraph* pGraph = getDepartmentGraph();
    for (BusinessCardControl* pCard : aListBusinessCards)
    {
        if (!pCard->showsThis(pItem))
            continue;
        if (pGraph)
            refreshHighlights(pGraph->getHighlightItems());
        update();
    }
    QM_GUARD_END_VOID
}

void DepartmentControl::setShowMembers(bool bShow, bool bPreview, bool bArrange)
{
    QM_GUARD_BEGIN
    (bPreview ? bShowMembersPreview : bShowMembers) = bShow;
    if (bShow)
        (bPreview ? bManagerBCOnlyPreview : bManagerBCOnly) = false;
    if (!bPreview && bArrange && pDepartmentGraphWorkspace)
        pDepartmentGraphWorkspace->arrange(nullptr, false);
    QM_GUARD_END_VOID
}

void DepartmentControl::setShowManagerBusinessCardsOnly(bool bOnly, bool bPreview, bool)
{
    QM_GUARD_BEGIN
    bool& rRemembered = bPreview ? bManagerBCOnlyPreview : bManagerBCOnly;
    if (rRemembered == bOnly)
        return;
    rRemembered = bOnly;
    if (bOnly)
        (bPreview ? bShowMembersPreview : bShowMembers) = true;
    if (!bPreview)
        loadMembers();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Highlights

void DepartmentControl::setMemberDisplayState(ITEM_DISPLAY_STATE eState)
{
    for (BusinessCardControl* pCard : aListBusinessCards)
        pCard->setItemDisplayState(eState);
}

bool DepartmentControl::refreshHighlights(HighlightItems* pHighlightItems)
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraphWorkspace)
    {
        QM_LOG_ERROR("this->pDepartmentGraphWorkspace is NULL");
        return false;
    }
    if (!pHighlightItems)
    {
        QM_LOG_NULL(pHighlightItems);
        return false;
    }
    setItemDisplayState(pRepresentedDepartment && pHighlightItems->shallThisItemBeHighlighted(pRepresentedDepartment)
                            ? IDS_HIGHLIGHTED
                            : IDS_FADED);
    if (!pHighlightItems->isAnyHighlightActive())
    {
        setMemberDisplayState(IDS_NORMAL);
        return true;
    }
    for (BusinessCardControl* pCard : aListBusinessCards)
        pCard->setItemDisplayState(pCard->getItem() && pHighlightItems->shallThisItemBeHighlighted(pCard->getItem())
                                       ? IDS_HIGHLIGHTED
                                       : IDS_FADED);
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// The expand/collapse field

OnOffField* DepartmentControl::createOnOffField(QWidget*)
{
    if (!pOnOffField)
        pOnOffField = new OnOffField(pDepartmentGraphWorkspace, this);
    return pOnOffField;
}

void DepartmentControl::deleteOnOffField()
{
    delete pOnOffField;
    pOnOffField = nullptr;
}

void DepartmentControl::paintPlusMinusSymbol(const QRect& aUpdateRect, QPainter* pPainter, bool bPreview)
{
    if (pOnOffField && isVisible(bPreview))
        pOnOffField->doPaint(aUpdateRect, pPainter, bPreview);
}
