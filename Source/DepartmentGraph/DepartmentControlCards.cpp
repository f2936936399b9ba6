// The member cards of a department box, its expand/collapse field, and the
// highlight states of both.

#include "DepartmentGraph/DepartmentControl.h"

#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "DepartmentGraph/OnOffField.h"
#include "ItemGroup/GroupMembers.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

#include <algorithm>

// Keeps one list of member cards for the box and runs painting, hit tests, selection, dropped tags
// and highlight states over that list. A load deletes the old cards and builds the manager's card,
// then the other persons, then the material resources, so a card pointer kept from before a load
// is dead afterwards. The box owns its cards. Highlight states are pushed into the cards by
// refreshHighlights and later counted from them. What is shown depends on flags kept separately
// for screen and preview, and a change of them marks the layout values as changed before the
// workspace arranges.
bool DepartmentControl::loadMembers()
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
    {
        QM_LOG_NULL(pRepresentedDepartment);
        return false;
    }
    // Comes after the null check, so a box without a department keeps the cards it has.
    deleteBusinessCards();
    // Cards are 8 narrower than the minimum width of the box: a minimum of 120 gives cards 112
    // wide. resizeBusinessCards uses the same formula, and the two must stay equal or reloaded
    // cards would differ from resized ones.
    const QSize aCardSize(getMinimumWidth(false) - 8, getBusinessCardHeight());
    // The manager first and once, also when the manager is a member too.
    Person* pManager = pRepresentedDepartment->getManager();
    if (pManager)
        aListBusinessCards.append(
            new BusinessCardControl(pManager, aCardSize, true, pDepartmentGraphWorkspace, this));
    // In this mode the load ends with the manager's card. A department without a manager then has
    // no cards at all, which still counts as success.
    if (pDepartmentGraph && pDepartmentGraph->getDepartmentsShowManagerBusinessCardsOnly(false))
        return true;
    const GroupMembers& rMembers = pRepresentedDepartment->getMembers();
    for (Item* pMember : rMembers.getMembersAsList(ORGA_ITEM_PERSON, false))
        if (pMember != pManager)
            aListBusinessCards.append(
                new BusinessCardControl(pMember, aCardSize, false, pDepartmentGraphWorkspace, this));
    // No comparison with the manager is needed here, because the manager is a person and this list
    // holds material resources.
    for (Item* pMember : rMembers.getMembersAsList(ORGA_ITEM_MATERIAL, false))
        aListBusinessCards.append(new BusinessCardControl(pMember, aCardSize, false, pDepartmentGraphWorkspace, this));
    return true;
    QM_GUARD_END(false)
}

bool DepartmentControl::deleteBusinessCards()
{
    for (BusinessCardControl* pCard : aListBusinessCards)
    {
        // The workspace is told while the card still exists; after the delete it would be handed a
        // pointer to freed memory.
        if (pDepartmentGraphWorkspace)
            pDepartmentGraphWorkspace->forgetBusinessCardControl(pCard);
        delete pCard;
    }
    // The list still holds the deleted pointers until this line, so nothing that walks the cards
    // may run before it.
    aListBusinessCards.clear();
    // An empty rectangle contains no point, so getBusinessCardControl finds nothing until new
    // bounds are set.
    aCardBounds = QRect();
    cardsChanged();
    return true;
}

int DepartmentControl::getBusinessCardHeight() const
{
    DepartmentGraph* pGraph = pDepartmentGraphWorkspace ? pDepartmentGraphWorkspace->getDepartmentGraph() : nullptr;
    // Without a workspace or graph to ask, 36 keeps the cards at a usable height.
    return pGraph ? pGraph->getBusinessCardHeight() : 36;
}

bool DepartmentControl::resizeBusinessCards(int iHeight)
{
    QM_GUARD_BEGIN
    cardsChanged();
    const QSize aCardSize(getMinimumWidth(false) - 8, iHeight);
    for (BusinessCardControl* pCard : aListBusinessCards)
    {
        // Each card keeps a size for the screen and one for the preview; both get the same value,
        // so the two do not drift apart.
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
    // The cards of a hidden box keep their last places: they are not shown.
    if (!isVisible(bPreview) || !isShowMembers(bPreview) || !pGraph || !pGraph->getDepartmentsShowMembers(bPreview) ||
        aListBusinessCards.isEmpty())
        return;
    // Selected cards last, over their overlapping neighbours.
    for (BusinessCardControl* pCard : aListBusinessCards)
        if (!pCard->isSelected() && getZoomedRect(pCard->rect(false)).intersects(aUpdateRect))
            pCard->doPaint(pPainter, bPreview);
    // The second pass does not test the update rectangle: a selected card is painted again even if
    // only a neighbour below it was, as that neighbour would otherwise cover it.
    for (BusinessCardControl* pCard : aListBusinessCards)
        if (pCard->isSelected())
            pCard->doPaint(pPainter, bPreview);
    QM_GUARD_END_VOID
}

BusinessCardControl* DepartmentControl::getBusinessCardControl(const QPoint& aPoint, bool) const
{
    QM_GUARD_BEGIN
    if (!isShowMembers(false) || !aCardBounds.contains(aPoint))
        return nullptr;
    // Of two overlapping cards the later one lies on top.
    for (int i = aListBusinessCards.size() - 1; i >= 0; --i)
        if (aListBusinessCards.at(i)->rect(false).contains(aPoint))
            return aListBusinessCards.at(i);
    // Reached for a point inside the common bounds but in a gap between the cards.
    return nullptr;
    QM_GUARD_END(nullptr)
}

bool DepartmentControl::selectBusinessCards(bool bSelect)
{
    // Cards already in the wanted state are left alone, so setSelected runs just for real changes.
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

int DepartmentControl::countHighlightedBusinessCards() const
{
    int iCount = 0;
    // Counts what the last refreshHighlights or setMemberDisplayState left in the cards; it does
    // not evaluate the criteria again.
    for (const BusinessCardControl* pCard : aListBusinessCards)
        if (pCard->getItemDisplayState() == IDS_HIGHLIGHTED)
            ++iCount;
    return iCount;
}

// ---------------------------------------------------------------------------
// Tags, languages and countries dropped on the selected cards

template <typename Operation>
bool DepartmentControl::forSelectedBusinessCards(Operation aOperation)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // The operation stands left of the && so that it runs on each selected card even after a
    // failure. With three selected cards and a failure on the second, the third is still changed
    // and the result is false. With no selected card the result is true.
    for (BusinessCardControl* pCard : aListBusinessCards)
        if (pCard->isSelected())
            bResult = aOperation(pCard) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool DepartmentControl::addLanguagesToSelectedBusinessCards(const QList<Language*>& aListLanguages)
{
    return forSelectedBusinessCards([&](BusinessCardControl* pCard) { return pCard->addLanguages(aListLanguages); });
}

bool DepartmentControl::addCountryToSelectedBusinessCards(Country* pCountry)
{
    // Checked before the loop, so a null country gives false even when no card is selected.
    if (!pCountry)
    {
        QM_WARN_NULL(pCountry);
        return false;
    }
    return forSelectedBusinessCards([&](BusinessCardControl* pCard) { return pCard->addCountry(pCountry); });
}

bool DepartmentControl::addCategoriesToSelectedBusinessCards(const QList<Tag*>& aListTags)
{
    // The tags go to the items on the selected cards; a drop handled by dropEvent gives them to
    // the department itself.
    return forSelectedBusinessCards([&](BusinessCardControl* pCard) { return pCard->addCategories(aListTags); });
}

bool DepartmentControl::addKeywordsToSelectedBusinessCards(const QList<Tag*>& aListTags)
{
    return forSelectedBusinessCards([&](BusinessCardControl* pCard) { return pCard->addKeywords(aListTags); });
}

// ---------------------------------------------------------------------------
// Members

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
        // This recalculates the box and all its cards, not just the card of this item, because a
        // changed item may now match the criteria differently.
        if (pGraph)
            refreshHighlights(pGraph->getHighlightItems());
        // The manager may have changed since the card was built. Only the mark is renewed here;
        // the card keeps its place in the list until loadMembers runs again.
        pCard->setManagerCard(isThisTheManager(pItem));
        pCard->update();
    }
    QM_GUARD_END_VOID
}

bool DepartmentControl::isThisTheManager(Item* pItem) const
{
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    // Compares pointers, so another object with the same name is not taken for the manager.
    // Without a department nobody is the manager.
    return pRepresentedDepartment && pRepresentedDepartment->getManager() == pItem;
}

bool DepartmentControl::removeMemberItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    if (!pRepresentedDepartment)
    {
        QM_WARN_NULL(pRepresentedDepartment);
        return false;
    }
    bool bResult = pRepresentedDepartment->removeMember(pItem, true);
    // membersChanged stands left of the && so that the box is refreshed even when the removal
    // reported a failure.
    bResult = membersChanged() && bResult;
    return bResult;
    QM_GUARD_END(false)
}

QStringList DepartmentControl::getMembersAsStringList(bool) const
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
        return QStringList();
    QStringList strList = pRepresentedDepartment->getMembers().getMembersAsStringList(false, false, false);
    // Names that differ only in case compare as equal, and std::sort gives them no fixed order
    // among themselves.
    std::sort(strList.begin(), strList.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return strList;
    QM_GUARD_END(QStringList())
}

void DepartmentControl::setShowMembers(bool bShow, bool bPreview, bool bArrange)
{
    QM_GUARD_BEGIN
    (bPreview ? bShowMembersPreview : bShowMembers) = bShow;
    layoutValuesChanged();
    // Showing the members ends the manager-only state of the same mode. Hiding them leaves that
    // state as it was.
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
    // An unchanged value ends here, which spares the box a reload that would replace all its
    // cards.
    if (rRemembered == bOnly)
        return;
    rRemembered = bOnly;
    // The manager's card is one of the member cards, so it can appear only while member cards are
    // shown.
    if (bOnly)
        (bPreview ? bShowMembersPreview : bShowMembers) = true;
    layoutValuesChanged();
    // Screen and preview share one list of cards, so a preview setting must not rebuild it.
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
    // Without a criterion nothing is highlighted: the box and its cards
    // are back to normal, and none counts as highlighted.
    if (!pHighlightItems->isAnyHighlightActive())
    {
        setItemDisplayState(IDS_NORMAL);
        setMemberDisplayState(IDS_NORMAL);
        return true;
    }
    // With an active criterion the box is either highlighted or faded, never normal. It is judged
    // by its own department, so a faded box can hold highlighted cards.
    setItemDisplayState(pRepresentedDepartment && pHighlightItems->shallThisItemBeHighlighted(pRepresentedDepartment)
                            ? IDS_HIGHLIGHTED
                            : IDS_FADED);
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
    {
        pOnOffField = new OnOffField(pDepartmentGraphWorkspace, this);
        // Only a newly created field changes the layout; asking for the existing one costs
        // nothing.
        layoutValuesChanged();
    }
    return pOnOffField;
}

void DepartmentControl::deleteOnOffField()
{
    delete pOnOffField;
    // Cleared so that paintPlusMinusSymbol skips the field and createOnOffField can build a new
    // one.
    pOnOffField = nullptr;
    layoutValuesChanged();
}

void DepartmentControl::paintPlusMinusSymbol(const QRect& aUpdateRect, QPainter* pPainter, bool bPreview)
{
    if (pOnOffField && isVisible(bPreview))
        pOnOffField->doPaint(aUpdateRect, pPainter, bPreview);
}
