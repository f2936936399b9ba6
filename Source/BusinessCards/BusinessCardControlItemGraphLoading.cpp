// What is related to a card's object, and the loading of sub cards: a given
// number of levels at once, or lazily near the visible part of the graph.

#include "BusinessCards/BusinessCardControlItemGraph.h"

#include "AppWin/AppWin.h"
#include "ItemGraph/ItemGraph.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Item.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QPointer>

#include <cmath>

namespace
{
// Each object once, in the order of its first appearance, with the number
// of times the list names it: the strength of its relation.
template <class T>
QList<QPair<T*, int>> countCopies(const QList<T*>& aList)
{
    // Maps an object to its position in aListCounted. The hash alone would give the objects back
    // in no fixed order; the list keeps the order and the hash spares a search through it. For the
    // input A, B, A the result is (A, 2), (B, 1). A null pointer is counted like any other value,
    // so the callers have to skip it themselves.
    QHash<T*, int> aHashIndex;
    aHashIndex.reserve(aList.size());
    QList<QPair<T*, int>> aListCounted;
    aListCounted.reserve(aList.size());
    for (T* pObject : aList)
    {
        auto it = aHashIndex.constFind(pObject);
        if (it == aHashIndex.constEnd())
        {
            // The size is read before the append, so it is the index the new pair is about to get.
            // With the two lines swapped, each index would be one too high.
            aHashIndex.insert(pObject, aListCounted.size());
            aListCounted.append(qMakePair(pObject, 1));
        }
        else
            ++aListCounted[it.value()].second;
    }
    return aListCounted;
}

// A list of Department* does not convert to a list of Item*, so the pointers are converted and
// appended one by one.
void appendSubDepartments(const Department* pDepartment, QList<Item*>* pList)
{
    for (Department* pSub : pDepartment->getSubDepartments().getDepartments())
        pList->append(pSub);
}
} // namespace

// ---------------------------------------------------------------------------
// Yield

bool BusinessCardControlItemGraph::pauseAndCheck()
{
    // Handling events can run code that deletes the graph. The QPointer turns null when that
    // happens, while the plain member pointer would keep its old value. A card without a graph
    // gets false here too.
    QPointer<ItemGraph> pGuardedGraph(pItemGraph);
    // Handles waiting events for at most 50 ms. Socket notifiers are left out and stay pending for
    // a later event loop, but mouse, keyboard, paint and timer events are delivered, so handlers
    // may run in the middle of a load.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
    // The graph may have gone meanwhile: then nothing of it is touched.
    if (!pGuardedGraph)
        return false;
    if (AppWin::isCancelRequested())
        return false;
    return !pItemGraph->isStopLoading();
}

// Handling events for each card would be slow, so 256 calls in a row only count and return true.
// The 257th sets the counter back to 0 and really pauses. False means that the load has to end,
// and callers pass it up unchanged.
bool BusinessCardControlItemGraph::yieldLoading()
{
    if (++iYieldCounter <= 256)
        return true;
    iYieldCounter = 0;
    return pauseAndCheck();
}

// Does not use the counter of yieldLoading(): each call handles events and checks for a stop.
bool BusinessCardControlItemGraph::yieldArranging()
{
    return pauseAndCheck();
}

// Only reads the state and handles no events, so it may be asked inside a loop without anything
// changing under the loop. Unlike pauseAndCheck() it does not look at the cancel request of the
// main window.
bool BusinessCardControlItemGraph::isStopRequested() const
{
    return !pItemGraph || pItemGraph->isStopLoading();
}

// ---------------------------------------------------------------------------
// Related objects

Tag* BusinessCardControlItemGraph::getParentTag() const
{
    return pTag ? pTag->getParentTag() : nullptr;
}

// The parent counts as a sub tag too, so the graph can grow from a tag upwards as well as
// downwards. If the card was itself reached from that parent, createSubTagBusinessCards() drops it
// again as part of the path to the centre. Cards of countries and languages get an empty list.
QList<Tag*> BusinessCardControlItemGraph::getSubTags() const
{
    QM_GUARD_BEGIN
    QList<Tag*> aList;
    if (!pItemGraph)
        return aList;
    if (pTag)
    {
        // Keywords and categories are both of class Tag, and each kind has its own switch in the
        // graph. A tag whose kind is switched off gives no relations at all, not even its parent.
        const bool bShown = pTag->isKeyword() ? pItemGraph->isShowKeywords() : pItemGraph->isShowCategories();
        if (bShown)
        {
            aList = pTag->getSubTagsAsList(true, false);
            if (Tag* pParentTag = getParentTag())
                aList.append(pParentTag);
        }
        return aList;
    }
    if (pItem)
    {
        if (pItemGraph->isShowCategories())
            aList.append(pItem->getCategories());
        if (pItemGraph->isShowKeywords())
            aList.append(pItem->getKeywords());
    }
    return aList;
    QM_GUARD_END(QList<Tag*>())
}

// Collects what is related according to the graph's switches, but does not filter: an object may
// occur several times, and its number of copies later becomes the strength of the line. Therefore
// duplicates must not be removed here. Path to the centre, item type and minimum strength are
// checked in createSubItemBusinessCards().
QList<Item*> BusinessCardControlItemGraph::getSubItems() const
{
    QM_GUARD_BEGIN
    QList<Item*> aList;
    if (!pItemGraph)
        return aList;
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pTag)
    {
        const bool bShown = pTag->isKeyword() ? pItemGraph->isShowKeywords() : pItemGraph->isShowCategories();
        if (bShown)
            aList = pTag->getTaggedItemsAsList();
        return aList;
    }
    if (pCountry)
        return pOrgaDB ? pOrgaDB->getItemsFromThisCountry(pCountry, false) : aList;
    if (pLanguage)
        return pOrgaDB ? pOrgaDB->getItemsSpeakingThisLanguage(pLanguage, true, false) : aList;
    if (!pItem)
        return aList;
    if (!pItem->isValid())
    {
        QM_LOG_WARN("pItem is not valid");
        return aList;
    }
    const ItemGraph* g = pItemGraph;
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
    {
        const Person* pPerson = static_cast<const Person*>(pItem);
        if (g->isShowDepartments())
            aList.append(pPerson->getDepartments().getMembersAsList(true));
        if (g->isShowWorkgroups())
            aList.append(pPerson->getWorkgroups().getMembersAsList(true));
        if (g->isShowRoles())
            aList.append(pPerson->getRoles().getMembersAsList(true));
        // These persons are added to the departments, workgroups and roles above, not put in their
        // place. Which shared things count as a relation is passed on with the isCount switches.
        if (g->isLoadPersonsOnly())
            aList.append(pPerson->getRelatedPersons(g->isCountDepartments(), g->isCountWorkgroups(),
                                                    g->isCountRoles(), g->isCountKeywords(),
                                                    g->isCountCategories(), g->isCountCountries(),
                                                    g->isCountLanguages(), g->getOnlyLinesThickerThan(), false));
        break;
    }
    case ORGA_ITEM_MATERIAL:
    {
        const Material* pMaterial = static_cast<const Material*>(pItem);
        if (g->isShowDepartments())
            aList.append(pMaterial->getDepartments().getMembersAsList(true));
        if (g->isShowWorkgroups())
            aList.append(pMaterial->getWorkgroups().getMembersAsList(true));
        break;
    }
    case ORGA_ITEM_WORKGROUP:
    {
        const Workgroup* pWorkgroup = static_cast<const Workgroup*>(pItem);
        // Persons go before roles: the roles of the members are listed only while persons are not
        // shown, so with both switches on only the persons appear. Departments follow the same
        // rule.
        if (g->isShowPersons())
            aList.append(pWorkgroup->getMembers().getMembersAsList(ORGA_ITEM_PERSON, true));
        else if (g->isShowRoles())
            aList.append(pWorkgroup->getMembers().getMemberRoles(false, false));
        if (g->isShowMaterials())
            aList.append(pWorkgroup->getMembers().getMembersAsList(ORGA_ITEM_MATERIAL, true));
        if (g->isShowWorkgroups())
        {
            // The group is linked both ways, to its parents and to its sub groups. The one it was
            // reached from is taken out later by the check of the path to the centre.
            aList.append(pWorkgroup->getParentWorkgroups());
            aList.append(pWorkgroup->getSubWorkgroupsAsList(true));
        }
        break;
    }
    case ORGA_ITEM_DEPARTMENT:
    {
        const Department* pDepartment = static_cast<const Department*>(pItem);
        if (g->isShowPersons())
            aList.append(pDepartment->getMembers().getMembersAsList(ORGA_ITEM_PERSON, true));
        else if (g->isShowRoles())
            aList.append(pDepartment->getMembers().getMemberRoles(false, false));
        if (g->isShowMaterials())
            aList.append(pDepartment->getMembers().getMembersAsList(ORGA_ITEM_MATERIAL, true));
        if (g->isShowDepartments())
        {
            if (Department* pParent = pDepartment->getParentDepartment())
                aList.append(pParent);
            appendSubDepartments(pDepartment, &aList);
        }
        break;
    }
    case ORGA_ITEM_DUMMY_ROLE:
        // A node of the role tree with no role behind it: nothing is related.
        break;
    case ORGA_ITEM_ROLE:
    {
        const Role* pRole = static_cast<const Role*>(pItem);
        if (g->isShowPersons())
            aList.append(pRole->getMembers().getMembersAsList(ORGA_ITEM_PERSON, true));
        // Sub roles are added without asking a switch here; isLoadThisItemType() decides about
        // them when the cards are created.
        aList.append(pRole->getSubRolesAsList(false, false));
        break;
    }
    default:
        // A new item type that has no case above ends here: it is logged and its card stays
        // without sub items, while the load goes on.
        QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_-type: %1").arg(int(pItem->getItemType())));
        break;
    }
    return aList;
    QM_GUARD_END(QList<Item*>())
}

// ---------------------------------------------------------------------------
// Loading

bool BusinessCardControlItemGraph::loadSubBusinessCards(const int iLevelsToGo, int* piLoaded)
{
    // Creates the cards for everything related to this card, in the order tags, items, country,
    // languages, which is also their order in aListSubBusinessCards. With iLevelsToGo 0 only
    // direct sub cards are made. With 2, addSubCard() calls this method on them with 1 and on
    // theirs with 0, which gives three levels. True means the load may go on, false ends it for
    // all callers up the chain. piLoaded may be null; otherwise it counts across the whole
    // recursion.
    int iLoadedBefore = piLoaded ? *piLoaded : 0;
    try
    {
        // An invalid item costs only this branch: true is returned so that the sibling cards are
        // still loaded.
        if (pItem && !pItem->isValid())
        {
            QM_LOG_WARN("pItem is invalid");
            return true;
        }
        // A card is loaded once. To load it again, deleteSubBusinessCards() has to come first,
        // since it resets this flag and also empties the list checked next. Otherwise the same
        // cards would be appended twice.
        if (bSubsLoaded)
        {
            QM_LOG_ERROR("bSubsLoaded == true");
            return true;
        }
        if (!aListSubBusinessCards.isEmpty())
        {
            QM_LOG_ERROR("aListSubBusinessCards is not empty");
            return true;
        }
        if (!pItemGraph)
        {
            QM_LOG_NULL(pItemGraph);
            return false;
        }
        bSubsLoaded = false;
        bSubsArranged = false;
        bool bResult = true;
        const QList<Tag*> aListTags = getSubTags();
        if (!aListTags.isEmpty())
            bResult = createSubTagBusinessCards(&aListTags, iLevelsToGo, piLoaded);
        if (bResult)
        {
            const QList<Item*> aListItems = getSubItems();
            if (!aListItems.isEmpty())
                bResult = createSubItemBusinessCards(aListItems, iLevelsToGo, piLoaded);
        }
        // Only items have a country and languages of their own. Each step asks bResult first, so
        // nothing more is created after a stop.
        if (bResult && pItem)
        {
            if (pItemGraph->isShowCountries() && pItem->getCountry())
                bResult = createSubCountryBusinessCards(pItem->getCountry(), iLevelsToGo, piLoaded);
            if (bResult && pItemGraph->isShowLanguages() && !pItem->getLanguages().isEmpty())
                bResult = createSubLanguageBusinessCards(pItem->getLanguages(), iLevelsToGo, piLoaded);
        }
        if (!bResult)
        {
            // arg() fills the lowest number first, so the name, passed last, lands in %3 at the
            // front. A requested stop or cancel arrives here as well, because the create methods
            // report it as false.
            QM_LOG_ERROR(QStringLiteral("Business Card name: '%3'.iLevelsToGo = %L1, iLoaded = %L2")
                             .arg(iLevelsToGo)
                             .arg(piLoaded ? *piLoaded : iLoadedBefore)
                             .arg(getName()));
            return false;
        }
        // Needed for a card with no relations: none of the create methods ran for it, and without
        // the flag lazyLoadSubBusinessCards() would query its relations again on each pass.
        bSubsLoaded = true;
        return yieldLoading();
    }
    catch (...)
    {
        QM_LOG_ERROR("this->pItem may be invalid");
        return false;
    }
}

// Takes over pCard: it is either appended to the list, which owns it from then on, or deleted
// here. The caller must not use the pointer afterwards. An invalid card is not counted and does
// not end the load.
bool BusinessCardControlItemGraph::addSubCard(BusinessCardControlItemGraph* pCard, const int iLevelsToGo,
                                              int* piLoaded)
{
    if (!pCard->isValid())
    {
        delete pCard;
        return true;
    }
    // Appended before its own sub cards are loaded, so that a stop further down leaves the card in
    // the list, where clearSubBusinessCardList() finds and deletes it.
    aListSubBusinessCards.append(pCard);
    if (piLoaded)
        ++*piLoaded;
    if (iLevelsToGo > 0)
        return pCard->loadSubBusinessCards(iLevelsToGo - 1, piLoaded);
    return true;
}

bool BusinessCardControlItemGraph::createSubItemBusinessCards(QList<Item*> aListSubItems, const int iLevelsToGo,
                                                              int* piLoaded)
{
    QM_GUARD_BEGIN
    if (QCoreApplication::closingDown())
        return false;
    if (aListSubItems.isEmpty())
    {
        QM_LOG_WARN("pListSubItems is empty");
        return true;
    }
    bSubsLoaded = false;
    bSubsArranged = false;
    const auto aListCounted = countCopies(aListSubItems);
    // The list may already hold the tag cards, so their number is added to the new ones.
    aListSubBusinessCards.reserve(aListSubBusinessCards.size() + aListCounted.size());
    // A relation must be stronger than this number. With 2, an item named twice is left out and
    // one named three times gets a card; with 0 a single mention is enough.
    const int iMinimum = pItemGraph->getOnlyLinesThickerThan();
    for (const auto& rPair : aListCounted)
    {
        Item* pSubItem = rPair.first;
        const int n = rPair.second;
        // Leaving out what already lies on the way to the centre keeps the graph a tree. Otherwise
        // a person would load a department, the department the same person, and so on until the
        // levels run out.
        if (!pSubItem || isItemInPathToTheCenter(pSubItem) || n <= iMinimum)
            continue;
        if (!pSubItem->isValid())
        {
            QM_LOG_WARN("pSubItem is invalid");
            continue;
        }
        if (!pItemGraph->isLoadThisItemType(pSubItem->getItemType()))
            continue;
        ENUM_CONNECTION_TYPE eType = CT_NO_DIRECTION;
        // A direction is worked out only for a single relation between two items. Several
        // relations drawn as one line have no common direction, and a card of a tag, country or
        // language has no pItem to compare with.
        if (n == 1 && pItem)
            eType = computeParentConnectionType(pItem, pSubItem);
        if (isStopRequested())
            return false;
        // The new card lies one level further out and keeps n as the strength of its connection.
        auto* pCard = new BusinessCardControlItemGraph(pSubItem, pItemGraph, this, iLevel + 1, n, eType);
        if (!addSubCard(pCard, iLevelsToGo, piLoaded))
            return false;
    }
    bSubsLoaded = true;
    if (!yieldLoading())
    {
        // The wait state is ended only for a cancel by way of the main window. A graph that was
        // told to stop, or that has gone, just returns false.
        if (AppWin::isCancelRequested())
            AppWin::endWait();
        return false;
    }
    return true;
    QM_GUARD_END(false)
}

bool BusinessCardControlItemGraph::createSubTagBusinessCards(const QList<Tag*>* pListSubTags, const int iLevelsToGo,
                                                             int* piLoaded)
{
    QM_GUARD_BEGIN
    if (!pListSubTags)
    {
        QM_LOG_NULL(pListSubTags);
        return false;
    }
    if (pListSubTags->isEmpty())
    {
        QM_LOG_EMPTY(pListSubTags);
        return true;
    }
    bSubsLoaded = false;
    bSubsArranged = false;
    const auto aListCounted = countCopies(*pListSubTags);
    aListSubBusinessCards.reserve(aListSubBusinessCards.size() + aListCounted.size());
    const int iMinimum = pItemGraph->getOnlyLinesThickerThan();
    for (const auto& rPair : aListCounted)
    {
        Tag* pSubTag = rPair.first;
        const int n = rPair.second;
        if (!pSubTag || isTagInPathToTheCenter(pSubTag) || n <= iMinimum)
            continue;
        ENUM_CONNECTION_TYPE eType = CT_NO_DIRECTION;
        // getSubTags() fills its list only for cards of a tag or an item, so a card without pTag
        // has a pItem here.
        if (n == 1)
            eType = pTag ? computeParentConnectionType(pTag, pSubTag) : computeParentConnectionType(pItem, pSubTag);
        auto* pCard = new BusinessCardControlItemGraph(pSubTag, pItemGraph, this, iLevel + 1, n, eType);
        if (!addSubCard(pCard, iLevelsToGo, piLoaded))
            return false;
    }
    bSubsLoaded = true;
    return yieldLoading();
    QM_GUARD_END(false)
}

// A country always counts with strength 1, so it gets a card only while getOnlyLinesThickerThan()
// is below 1. If it is filtered out, the result is still that of a normal load.
bool BusinessCardControlItemGraph::createSubCountryBusinessCards(Country* pSubCountry, const int iLevelsToGo,
                                                                 int* piLoaded)
{
    QM_GUARD_BEGIN
    if (!pSubCountry)
    {
        QM_LOG_NULL(pCountry);
        return false;
    }
    bSubsLoaded = false;
    bSubsArranged = false;
    // A country is one relation.
    if (!isCountryInPathToTheCenter(pSubCountry) && 1 > pItemGraph->getOnlyLinesThickerThan())
    {
        auto* pCard = new BusinessCardControlItemGraph(pSubCountry, pItemGraph, this, iLevel + 1, 1, CT_NO_DIRECTION);
        if (!addSubCard(pCard, iLevelsToGo, piLoaded))
            return false;
    }
    bSubsLoaded = true;
    return yieldLoading();
    QM_GUARD_END(false)
}

// Works like the tags and items before it, but with no direction at any strength, since languages
// have no parent relation to this card.
bool BusinessCardControlItemGraph::createSubLanguageBusinessCards(const QList<Language*>& aListLanguages,
                                                                  const int iLevelsToGo, int* piLoaded)
{
    QM_GUARD_BEGIN
    if (aListLanguages.isEmpty())
    {
        QM_LOG_ERROR("pListLanguages is empty");
        return true;
    }
    bSubsLoaded = false;
    bSubsArranged = false;
    const auto aListCounted = countCopies(aListLanguages);
    const int iMinimum = pItemGraph->getOnlyLinesThickerThan();
    for (const auto& rPair : aListCounted)
    {
        if (!rPair.first || isLanguageInPathToTheCenter(rPair.first) || rPair.second <= iMinimum)
            continue;
        auto* pCard = new BusinessCardControlItemGraph(rPair.first, pItemGraph, this, iLevel + 1, rPair.second,
                                                       CT_NO_DIRECTION);
        if (!addSubCard(pCard, iLevelsToGo, piLoaded))
            return false;
    }
    bSubsLoaded = true;
    return yieldLoading();
    QM_GUARD_END(false)
}

// Walks down the tree and loads one level wherever an unloaded card is near enough and in view.
// Deeper levels follow in later calls. ptReference is the point the distances are measured from,
// fDistance is the distance of the parent card and iNextLevel the level the parent reached. True
// also stands for "nothing to do here", so that the siblings are still visited; false ends the
// walk.
bool BusinessCardControlItemGraph::lazyLoadSubBusinessCards(int* piLoaded, QPointF ptReference, float fDistance,
                                                            int iNextLevel)
{
    QM_GUARD_BEGIN
    if (!pItemGraph)
    {
        QM_LOG_NULL(pItemGraph);
        return false;
    }
    if (!bShowSubTree || AppWin::isCancelRequested() || pItemGraph->isStopLoading())
        return true;
    // The sum of the horizontal and vertical distance, not the straight line: 30 across and 40
    // down give 70, not 50.
    const float d = static_cast<float>((ptReference - aScreenPoint).manhattanLength());
    const int iMaxLevel = pItemGraph->getMaxLevel();
    int L = 0;
    // L is a level of nearness, not the depth in the tree. A card at least as near to the
    // reference as its parent starts again at 1, so the graph keeps growing towards that point. A
    // card further away gets one more than its parent, until the maximum ends the branch. With a
    // maximum of 3, cards lying ever further out get 1, 2, 3, and the one with 3 is no longer
    // loaded.
    if (d >= 3.2e7f)
        L = 0;
    else if (d <= fDistance)
        L = 1;
    else
    {
        // Of the cards further away than their parent, those at most 5 high are left alone
        // together with their branch.
        if (aSize.height() <= 5 || iNextLevel > iMaxLevel)
            return true;
        L = iNextLevel + 1;
    }
    bool bResult = true;
    if (bSubsLoaded)
    {
        if (aListSubBusinessCards.isEmpty())
            return true;
        if (L <= iMaxLevel)
        {
            // Goes by index and reads the size anew at each step, because the call below may
            // handle events in yieldLoading().
            for (int i = 0; i < aListSubBusinessCards.size(); ++i)
            {
                BusinessCardControlItemGraph* pSub = aListSubBusinessCards[i];
                if (!pSub || !pSub->isValid())
                    continue;
                if (pItemGraph->isStopLoading())
                    return false;
                if (!pSub->lazyLoadSubBusinessCards(piLoaded, ptReference, d, L))
                    return false;
            }
        }
        bSubsArranged = true;
    }
    else
    {
        // Only a card whose sub cards were loaded here counts as loaded: one
        // skipped now (outside the view, at the deepest level) may come into
        // view later.
        if (L >= iMaxLevel)
            return true;
        // After the shift, 0 is the middle of the graph. In a graph 800 wide, x may lie between
        // -400 and 400. Only the card's point counts, not its size.
        const QPointF aPlane = QPointF(aEllipsePoint) + pItemGraph->getShift();
        if (std::fabs(aPlane.x()) <= pItemGraph->width() / 2.0 && std::fabs(aPlane.y()) <= pItemGraph->height() / 2.0)
        {
            // Level 0 makes the direct sub cards only; whether those get their own is decided on a
            // later pass, with their own distance.
            bResult = loadSubBusinessCards(0, piLoaded);
            if (!bResult)
                return false;
        }
        else
            return true;
    }
    return yieldLoading() && bResult;
    QM_GUARD_END(false)
}

// Besides deleting the cards this resets both flags. loadSubBusinessCards() refuses a card whose
// flag is set or whose list is not empty, so both have to go together before a reload.
bool BusinessCardControlItemGraph::deleteSubBusinessCards()
{
    QM_GUARD_BEGIN
    const bool bResult = clearSubBusinessCardList();
    bSubsLoaded = false;
    bSubsArranged = false;
    return bResult;
    QM_GUARD_END(false)
}

// Leaves the flags bSubsLoaded and bSubsArranged as they are; use deleteSubBusinessCards() if the
// card is to be loaded again.
bool BusinessCardControlItemGraph::clearSubBusinessCardList()
{
    QM_GUARD_BEGIN
    // Detached first: a sub card's own destructor walks only its own list.
    const QVarLengthArray<BusinessCardControlItemGraph*, 25> aList = aListSubBusinessCards;
    aListSubBusinessCards.clear();
    for (BusinessCardControlItemGraph* pSub : aList)
        delete pSub;
    return true;
    QM_GUARD_END(false)
}

bool BusinessCardControlItemGraph::hasBeenArranged() const
{
    // The point (-32000000, -32000000) marks a card that has no place yet. A size with a width or
    // height of 0 and a negative level also count as not arranged.
    return aEllipsePoint != QPoint(-32000000, -32000000) && !aSize.isEmpty() && iLevel >= 0;
}
