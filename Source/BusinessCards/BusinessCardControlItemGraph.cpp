// Construction of the node cards, what a card shows and the questions about
// its object and its path to the centre.

#include "BusinessCards/BusinessCardControlItemGraph.h"

#include "AppWin/AppWin.h"
#include "International/Country.h"
#include "International/Language.h"
#include "ItemGraph/ItemGraph.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Item.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

// Each card stands for one object, held in one of four pointers: the item in the base card, or a
// tag, country or language here. The constructor called decides which pointer is filled, and the
// name, type text, picture and comparisons all find the kind of object by testing which one is
// set. Colours, card height and the database come from the item graph, so many methods have a
// fallback for a card without one. Questions about the path climb the parent pointers, while
// counting goes down the list of sub cards. The counter defined here is static, thus shared by all
// cards.
int BusinessCardControlItemGraph::iYieldCounter = 0;

namespace
{
// Marks a card that has not been placed. The value lies far outside any screen, so it can't be
// mistaken for a real position such as (0, 0), yet it is small enough that adding ordinary card
// offsets doesn't overflow an int.
const QPoint UNSET_POINT(-32000000, -32000000);
} // namespace

// The item goes to the base card, and the tag, country and language pointers keep their null
// defaults. A null item still gives a constructed card, but one with bValid false, so callers have
// to look at that flag.
BusinessCardControlItemGraph::BusinessCardControlItemGraph(Item* pNewItem, ItemGraph* pNewItemGraph,
                                                           BusinessCardControlItemGraph* pParentCard, int iNewLevel,
                                                           int iNewStrength, ENUM_CONNECTION_TYPE eNewConnectionType)
    : BusinessCardControl(pNewItem, QSize(0, 0), false, nullptr, nullptr), iStrength(iNewStrength),
      eConnectionType(eNewConnectionType)
{
    initialise(pNewItemGraph, pParentCard, iNewLevel);
    if (!pNewItem)
    {
        QM_LOG_NULL(pItem);
        bValid = false;
    }
    // The range test relies on CT_NO_DIRECTION being the lowest and CT_CHILD_OF_THIS the highest
    // enum value; a value added outside these two would make cards invalid. Level 0 and strength 0
    // are accepted.
    if (iNewLevel < 0 || iNewStrength < 0 || eNewConnectionType < CT_NO_DIRECTION ||
        eNewConnectionType > CT_CHILD_OF_THIS)
        bValid = false;
}

// The base card gets a null item on purpose: the methods below test pItem first or together with
// the other pointers, so a card must have only one of the four set.
BusinessCardControlItemGraph::BusinessCardControlItemGraph(Tag* pNewTag, ItemGraph* pNewItemGraph,
                                                           BusinessCardControlItemGraph* pParentCard, int iNewLevel,
                                                           int iNewStrength, ENUM_CONNECTION_TYPE eNewConnectionType)
    : BusinessCardControl(nullptr, QSize(0, 0), false, nullptr, nullptr), pTag(pNewTag), iStrength(iNewStrength),
      eConnectionType(eNewConnectionType)
{
    initialise(pNewItemGraph, pParentCard, iNewLevel);
    if (!pNewTag)
    {
        QM_LOG_NULL(pTag);
        bValid = false;
    }
}

BusinessCardControlItemGraph::BusinessCardControlItemGraph(Country* pNewCountry, ItemGraph* pNewItemGraph,
                                                           BusinessCardControlItemGraph* pParentCard, int iNewLevel,
                                                           int iNewStrength, ENUM_CONNECTION_TYPE eNewConnectionType)
    : BusinessCardControl(nullptr, QSize(0, 0), false, nullptr, nullptr), pCountry(pNewCountry),
      iStrength(iNewStrength), eConnectionType(eNewConnectionType)
{
    initialise(pNewItemGraph, pParentCard, iNewLevel);
    if (!pNewCountry)
    {
        QM_LOG_NULL(pCountry);
        bValid = false;
    }
}

BusinessCardControlItemGraph::BusinessCardControlItemGraph(Language* pNewLanguage, ItemGraph* pNewItemGraph,
                                                           BusinessCardControlItemGraph* pParentCard, int iNewLevel,
                                                           int iNewStrength, ENUM_CONNECTION_TYPE eNewConnectionType)
    : BusinessCardControl(nullptr, QSize(0, 0), false, nullptr, nullptr), pLanguage(pNewLanguage),
      iStrength(iNewStrength), eConnectionType(eNewConnectionType)
{
    initialise(pNewItemGraph, pParentCard, iNewLevel);
    if (!pNewLanguage)
    {
        QM_LOG_NULL(pLanguage);
        bValid = false;
    }
}

// Shared by all constructors. The position and size fields that belong to the base card can't
// stand in this class's initialiser list and are therefore assigned here. bValid is only ever
// lowered, so a failure noted earlier is kept.
void BusinessCardControlItemGraph::initialise(ItemGraph* pNewItemGraph, BusinessCardControlItemGraph* pParentCard,
                                              int iNewLevel)
{
    pItemGraph = pNewItemGraph;
    pParentBusinessCard = pParentCard;
    iLevel = iNewLevel;
    aEllipsePoint = UNSET_POINT;
    aPos = UNSET_POINT;
    aPreviewPos = UNSET_POINT;
    aSize = QSize(0, 0);
    if (!pNewItemGraph)
    {
        QM_LOG_NULL(pItemGraph);
        bValid = false;
    }
}

// The list holds plain pointers, which its own destructor would not delete, so the owned sub cards
// have to be dealt with before the members go.
BusinessCardControlItemGraph::~BusinessCardControlItemGraph()
{
    // The object shown is never the card's: a dummy role belongs to the
    // navigator node that made it.
    clearSubBusinessCardList();
}

void BusinessCardControlItemGraph::resetYieldCounterForTests()
{
    // Without a fresh start, the step at which loading pauses would depend on how many cards
    // earlier tests had loaded.
    iYieldCounter = 0;
}

// ---------------------------------------------------------------------------
// What the card shows

QWidget* BusinessCardControlItemGraph::parent() const
{
    return pItemGraph;
}

QString BusinessCardControlItemGraph::getName() const
{
    QM_GUARD_BEGIN
    if (pItem)
        return pItem->getDisplayName();
    if (pTag)
        return pTag->getName();
    // Only countries and languages have translated names, so the language is worked out after the
    // item and tag cases. Without a main window the names come out in English.
    const int iLanguage = pAppWin ? static_cast<int>(pAppWin->getApplicationLanguage()) : int(QLocale::English);
    if (pCountry)
        return pCountry->getName(iLanguage);
    if (pLanguage)
        return pLanguage->getName(iLanguage);
    // Reached when the card was constructed with a null object, as all four pointers are then
    // null.
    QM_LOG_ERROR("Unhandled type");
    return QStringLiteral("-");
    QM_GUARD_END(QStringLiteral("-"))
}

bool BusinessCardControlItemGraph::computeDisplayName()
{
    QM_GUARD_BEGIN
    QString strName = getName();
    // The 6 is the length of "Skill:", so "Skill:Welding" becomes "Welding". The match is
    // case-sensitive, and a blank after the colon would stay. Change prefix and number together.
    if (strName.startsWith(QLatin1String("Skill:")))
        strName.remove(0, 6);
    // Persons always without the rest of their hierarchical name.
    if (pItem && pItem->getItemType() == ORGA_ITEM_PERSON)
    {
        // Cuts at the first slash: "Name/Sales/Berlin" becomes "Name". Without a slash indexOf
        // gives -1 and the name stays whole; a slash at position 0 leaves it empty.
        const int iSlash = strName.indexOf(QLatin1Char('/'));
        if (iSlash >= 0)
            strName.truncate(iSlash);
    }
    strDisplayName = strName;
    return true;
    QM_GUARD_END(false)
}

// The text is worked out once and kept in strItemTypeName, which is why the method is not const.
// Later calls return the kept text, even if the tag's kind or the translation has changed since,
// until something empties it.
QString BusinessCardControlItemGraph::getItemTypeName()
{
    QM_GUARD_BEGIN
    if (!strItemTypeName.isEmpty())
        return strItemTypeName;
    if (pTag)
        strItemTypeName = pTag->isKeyword() ? tr("Tag:") : tr("Category:");
    else if (pCountry)
        strItemTypeName = tr("Country:");
    else if (pLanguage)
        strItemTypeName = tr("Language:");
    else
    {
        // Item cards come here normally and take their text from the base card. Only a card
        // without any object is logged, and it still goes on to the base.
        if (!pItem)
            QM_LOG_ERROR("Unhandled type");
        return BusinessCardControl::getItemTypeName();
    }
    return strItemTypeName;
    QM_GUARD_END(QString())
}

QPixmap BusinessCardControlItemGraph::getStandardBitmap() const
{
    QM_GUARD_BEGIN
    if (pTag)
    {
        // Pictures for tags and languages belong to the main window, so without it the card gets
        // an empty pixmap. A country brings its own picture and needs no such test.
        if (!pAppWin)
            return QPixmap();
        return pTag->isKeyword() ? pAppWin->getPixmapKeyword() : pAppWin->getPixmapCategory(false);
    }
    if (pCountry)
        return pCountry->getPixmap();
    if (pLanguage)
        return pAppWin ? pAppWin->getPixmapLanguage() : QPixmap();
    return BusinessCardControl::getStandardBitmap();
    QM_GUARD_END(QPixmap())
}

QBrush BusinessCardControlItemGraph::brush() const
{
    QM_GUARD_BEGIN
    if (!pItemGraph)
        return QBrush(Qt::white, Qt::SolidPattern);
    // The item's own colour needs both the graph's setting and a valid colour. Tags, countries,
    // languages and items without a colour take the graph's common brush.
    if (pItemGraph->isNativeBCColors() && pItem && pItem->getBkdColor().isValid())
        return QBrush(pItem->getBkdColor(), Qt::SolidPattern);
    return pItemGraph->getBusinessCardBrush();
    QM_GUARD_END(QBrush(Qt::white, Qt::SolidPattern))
}

bool BusinessCardControlItemGraph::isShowBCRectangle() const
{
    return pItemGraph && pItemGraph->isShowBCRectangles();
}

bool BusinessCardControlItemGraph::isThereMoreToPaint() const
{
    return false;
}

QSize BusinessCardControlItemGraph::getRegularBusinessCardSize() const
{
    if (!pItemGraph)
    {
        QM_LOG_NULL(pItemGraph);
        // The fixed height of 32 keeps the size usable when there is no graph to ask.
        return QSize(ItemGraph::BUSINESS_CARD_WIDTH, 32);
    }
    return QSize(ItemGraph::BUSINESS_CARD_WIDTH, pItemGraph->getBusinessCardHeight());
}

OrganizationDB* BusinessCardControlItemGraph::getOrgaDB() const
{
    // The graph's database wins over the tag's own; the tag is asked only when the card has no
    // graph, and the base card last.
    if (pItemGraph)
        return pItemGraph->getOrgaDB();
    if (pTag)
        return pTag->getOrgaDB();
    return BusinessCardControl::getOrgaDB();
}

bool BusinessCardControlItemGraph::rearrangeParentWindow()
{
    QM_GUARD_BEGIN
    if (!pItemGraph)
    {
        QM_LOG_NULL(pItemGraph);
        return false;
    }
    // Arranges the whole graph, not just this card and its sub cards, and passes on the graph's
    // verdict.
    return pItemGraph->arrange();
    QM_GUARD_END(false)
}

// No attribute rows: the graph's cards show name and picture only.
bool BusinessCardControlItemGraph::isShowDepartmentName() const
{
    return false;
}

bool BusinessCardControlItemGraph::isShowHierarchicalNameParts() const
{
    return false;
}

bool BusinessCardControlItemGraph::isShowEMailAddresses() const
{
    return false;
}

bool BusinessCardControlItemGraph::isShowInitials() const
{
    return false;
}

bool BusinessCardControlItemGraph::isShowMobileNumbers() const
{
    return false;
}

bool BusinessCardControlItemGraph::isShowEmployeeIDs() const
{
    return false;
}

bool BusinessCardControlItemGraph::isShowSalutations() const
{
    return false;
}

bool BusinessCardControlItemGraph::isShowShortNames() const
{
    return false;
}

bool BusinessCardControlItemGraph::isShowStatus() const
{
    return false;
}

bool BusinessCardControlItemGraph::isShowTelephoneNumbers() const
{
    return false;
}

// ---------------------------------------------------------------------------
// Questions

bool BusinessCardControlItemGraph::showsAKeyword() const
{
    return pTag && pTag->isKeyword();
}

bool BusinessCardControlItemGraph::showsACategory() const
{
    // Not simply the opposite of showsAKeyword(): for a card without a tag both are false.
    return pTag && !pTag->isKeyword();
}

bool BusinessCardControlItemGraph::showsSameThing(const BusinessCardControlItemGraph* pOther) const
{
    if (!pOther)
        return false;
    // Compares by address, not by name. Each pair first needs this card's pointer to be set;
    // otherwise two cards for different tags would match because both have a null item. A card
    // without any object matches nothing, not even itself.
    return (pItem && pOther->pItem == pItem) || (pTag && pOther->pTag == pTag) ||
           (pCountry && pOther->pCountry == pCountry) || (pLanguage && pOther->pLanguage == pLanguage);
}

bool BusinessCardControlItemGraph::isCentreCard() const
{
    return pItemGraph && pItemGraph->getStartBusinessCardControl() == this;
}

bool BusinessCardControlItemGraph::isItemInPathToTheCenter(const Item* pOtherItem) const
{
    // Starts with this card, so its own object counts as part of the path, and ends at the card
    // without a parent. The null test matters because cards showing a tag, country or language
    // have a null pItem, which a null argument would otherwise match.
    for (const BusinessCardControlItemGraph* pCard = this; pCard; pCard = pCard->pParentBusinessCard)
        if (pOtherItem && pCard->pItem == pOtherItem)
            return true;
    return false;
}

bool BusinessCardControlItemGraph::isTagInPathToTheCenter(const Tag* pOtherTag) const
{
    // Cards on the way that show something other than a tag have a null pTag and are passed over;
    // the same pattern serves countries and languages below.
    for (const BusinessCardControlItemGraph* pCard = this; pCard; pCard = pCard->pParentBusinessCard)
        if (pOtherTag && pCard->pTag == pOtherTag)
            return true;
    return false;
}

bool BusinessCardControlItemGraph::isCountryInPathToTheCenter(const Country* pOtherCountry) const
{
    for (const BusinessCardControlItemGraph* pCard = this; pCard; pCard = pCard->pParentBusinessCard)
        if (pOtherCountry && pCard->pCountry == pOtherCountry)
            return true;
    return false;
}

bool BusinessCardControlItemGraph::isLanguageInPathToTheCenter(const Language* pOtherLanguage) const
{
    for (const BusinessCardControlItemGraph* pCard = this; pCard; pCard = pCard->pParentBusinessCard)
        if (pOtherLanguage && pCard->pLanguage == pOtherLanguage)
            return true;
    return false;
}

ENUM_CONNECTION_TYPE BusinessCardControlItemGraph::computeParentConnectionType(const Item* pParentItem,
                                                                               const Item* pSubItem)
{
    // The equal types are what makes the casts below valid: the switch looks at the parent's type
    // only, and this test guarantees that the sub item has it too.
    if (!pParentItem || !pSubItem || pParentItem->getItemType() != pSubItem->getItemType())
        return CT_NO_DIRECTION;
    switch (pParentItem->getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        // Only one direction is checked and anything else counts as the reverse, so the caller
        // must pass two directly related objects. With Sales as parent card and its subgroup
        // Export as sub card the result is CT_PARENT_OF_THIS; swapped, it is CT_CHILD_OF_THIS.
        // Departments work the same way.
        return static_cast<const Workgroup*>(pSubItem)->hasThisParentWorkgroup(
                   static_cast<const Workgroup*>(pParentItem))
                   ? CT_PARENT_OF_THIS
                   : CT_CHILD_OF_THIS;
    case ORGA_ITEM_DEPARTMENT:
        return static_cast<const Department*>(pSubItem)->getParentDepartment() == pParentItem ? CT_PARENT_OF_THIS
                                                                                              : CT_CHILD_OF_THIS;
    default:
        return CT_NO_DIRECTION;
    }
}

ENUM_CONNECTION_TYPE BusinessCardControlItemGraph::computeParentConnectionType(const Item* pParentItem,
                                                                               const Tag* pSubTag)
{
    // Nothing is looked up here: whether the item really carries the tag is up to the caller.
    return pParentItem && pSubTag ? CT_CHILD_OF_THIS : CT_NO_DIRECTION;
}

ENUM_CONNECTION_TYPE BusinessCardControlItemGraph::computeParentConnectionType(const Tag* pParentTag,
                                                                               const Tag* pSubTag)
{
    if (!pParentTag || !pSubTag)
        return CT_NO_DIRECTION;
    // Unlike for items, both directions are checked, and only one step up. Two tags under the same
    // parent, or a tag and its grandparent, end with CT_NO_DIRECTION.
    if (pSubTag->getParentTag() == pParentTag)
        return CT_PARENT_OF_THIS;
    if (pParentTag->getParentTag() == pSubTag)
        return CT_CHILD_OF_THIS;
    return CT_NO_DIRECTION;
}

int BusinessCardControlItemGraph::countAllBusinessCards() const
{
    // Starts at 1 for the card itself. With three sub cards, one of which has two of its own, the
    // sum is 1 + 1 + 1 + 3 = 6. Only cards present in the lists count, including those of a sub
    // tree that is not shown, and null entries are skipped.
    int iCount = 1;
    for (const BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
        if (pSub)
            iCount += pSub->countAllBusinessCards();
    return iCount;
}
