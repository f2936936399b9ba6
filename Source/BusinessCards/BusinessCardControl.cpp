// Construction, geometry, look-ups and the operations that a card forwards
// to its item.

#include "BusinessCards/BusinessCardControl.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/CardTextLayout.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QTimer>

// Only a width of exactly 0 selects the default of 130 x 33: a size of 0 x 50 becomes 130 x 33 as
// well, while an invalid QSize() has width -1 and is kept. The graph is looked up once, here;
// without a workspace it stays null and the card fields fall back to their fixed answers.
BusinessCardControl::BusinessCardControl(Item* pNewItem, const QSize& aNewSize, bool bManagerCard,
                                         DepartmentGraphWorkspace* pNewWorkspace,
                                         DepartmentControl* pNewDepartmentControl)
    : QObject(nullptr), pDepartmentGraphWorkspace(pNewWorkspace), pDepartmentControl(pNewDepartmentControl),
      bManager(bManagerCard), pItem(pNewItem), aSize(aNewSize.width() == 0 ? QSize(130, 33) : aNewSize)
{
    QM_GUARD_BEGIN
    if (pDepartmentGraphWorkspace)
        pDepartmentGraph = pDepartmentGraphWorkspace->getDepartmentGraph();
    QM_GUARD_END_VOID
}

// Item, graph and department box are borrowed and stay alive; the drag timer goes with the card as
// its QObject child.
BusinessCardControl::~BusinessCardControl()
{
    // The main window must not keep a card that is gone as its pressed object.
    if (pAppWin && pAppWin->pPressedObject == this)
        pAppWin->pPressedObject = nullptr;
}

QTimer* BusinessCardControl::getDragTimer()
{
    // Timer and connection are made together, once. Connecting on every call would run
    // dragTimerHdl several times for one timeout. The timer is returned without being started.
    if (!pDragTimer)
    {
        pDragTimer = new QTimer(this);
        pDragTimer->setSingleShot(true);
        pDragTimer->setInterval(1);
        connect(pDragTimer, &QTimer::timeout, this, &BusinessCardControl::dragTimerHdl);
    }
    return pDragTimer;
}

// ---------------------------------------------------------------------------
// Geometry

QWidget* BusinessCardControl::parent() const
{
    // Null for a card without a workspace, so callers test it. The geometry code asks this virtual
    // method rather than the workspace, which lets a derived card paint on another widget.
    return pDepartmentGraphWorkspace;
}

QSize BusinessCardControl::getRegularBusinessCardSize() const
{
    return size(false);
}

bool BusinessCardControl::isValid() const
{
    return bValid;
}

QPoint BusinessCardControl::pos(bool bPreview) const
{
    return bPreview ? aPreviewPos : aPos;
}

// Stores the position without a repaint; moveTo does both. Only a graph position extends the
// bounds of the department box, as the preview has values of its own.
void BusinessCardControl::move(const QPoint& aNewPos, bool bPreview)
{
    (bPreview ? aPreviewPos : aPos) = aNewPos;
    if (!bPreview && pDepartmentControl)
        pDepartmentControl->extendBusinessCardBounds(QRect(aPos, aSize));
}

// Moves the graph position and repaints the place left behind as well as the new one. The preview
// position is not touched.
void BusinessCardControl::moveTo(const QPoint& aNewPos)
{
    QM_GUARD_BEGIN
    const QSize aGraphSize = size(false);
    // Must be taken before move overwrites aPos. The margin goes beyond the card on all sides: a
    // 130 x 33 card at (100, 50) gives a 136 x 40 area from (98, 48), which is 2 pixels more at
    // the left and top, 4 at the right and 5 at the bottom.
    const QRect aOld(aPos.x() - 2, aPos.y() - 2, aGraphSize.width() + 6, aGraphSize.height() + 7);
    move(aNewPos, false);
    // move itself does not report the change to the box, so it is done here.
    if (pDepartmentControl)
        pDepartmentControl->cardsChanged();
    QWidget* pParent = parent();
    // The new position is already stored; without a widget only the repaint is left out.
    if (!pParent)
        return;
    const QRect aNew(aNewPos.x() - 2, aNewPos.y() - 2, aGraphSize.width() + 6, aGraphSize.height() + 7);
    // Card positions are unzoomed graph coordinates, whereas the widget repaints in its own, hence
    // the conversion whenever there is a graph.
    if (pDepartmentGraph)
    {
        pParent->update(pDepartmentGraph->getZoomedRect(aOld));
        pParent->update(pDepartmentGraph->getZoomedRect(aNew));
    }
    else
    {
        pParent->update(aOld);
        pParent->update(aNew);
    }
    QM_GUARD_END_VOID
}

QSize BusinessCardControl::size(bool bPreview) const
{
    return bPreview ? aPreviewSize : aSize;
}

void BusinessCardControl::resize(const QSize& aNewSize, bool bPreview)
{
    (bPreview ? aPreviewSize : aSize) = aNewSize;
    // Reported for a preview size too, unlike the bounds below, which follow the graph size only.
    if (pDepartmentControl)
        pDepartmentControl->cardsChanged();
    if (!bPreview && pDepartmentControl)
        pDepartmentControl->extendBusinessCardBounds(QRect(aPos, aSize));
}

// Makes the preview start from the graph values. Until then the preview size is the invalid -1 x
// -1 and the preview position (0, 0). The result is always true.
bool BusinessCardControl::resetPreviewValues()
{
    aPreviewPos = aPos;
    aPreviewSize = aSize;
    if (pDepartmentControl)
        pDepartmentControl->cardsChanged();
    return true;
}

void BusinessCardControl::update()
{
    QM_GUARD_BEGIN
    QWidget* pParent = parent();
    if (!pParent)
    {
        QM_LOG_NULL(pParent);
        return;
    }
    // An arrangement repaints the whole canvas when it ends.
    if (pDepartmentGraphWorkspace && pDepartmentGraphWorkspace->isArranging())
        return;
    // A narrower margin than in moveTo: a 130 x 33 card at (100, 50) asks for 134 x 37 from (99,
    // 49), 1 pixel more at the left and top and 3 at the right and bottom.
    const QRect aRect(aPos.x() - 1, aPos.y() - 1, aSize.width() + 4, aSize.height() + 4);
    pParent->update(pDepartmentGraph ? pDepartmentGraph->getZoomedRect(aRect) : aRect);
    QM_GUARD_END_VOID
}

bool BusinessCardControl::rearrangeParentWindow()
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraphWorkspace)
    {
        QM_LOG_NULL(pDepartmentGraphWorkspace);
        return false;
    }
    // Done before arrange, so that the cards are laid out with the height just calculated.
    pDepartmentGraphWorkspace->calculateBusinessCardHeight();
    return pDepartmentGraphWorkspace->arrange(nullptr, true);
    QM_GUARD_END(false)
}

void BusinessCardControl::arrangeBusinessCardControlsStretched()
{
    // The box is told which card asked, so that it can arrange the others around it.
    if (pDepartmentControl)
        pDepartmentControl->arrangeBusinessCardControlsStretched(false, this);
}

// ---------------------------------------------------------------------------
// Look-ups

OrganizationDB* BusinessCardControl::getOrgaDB() const
{
    // Null when the card shows no item; look-ups built on this one have to allow for that.
    return pItem ? pItem->getOrgaDB() : nullptr;
}

QString BusinessCardControl::getName() const
{
    QM_GUARD_BEGIN
    return pItem ? pItem->getDisplayName() : QStringLiteral("-");
    QM_GUARD_END(QString())
}

bool BusinessCardControl::showsThis(Item* pOtherItem) const
{
    // Tested on its own because a card without an item would otherwise match a null argument, null
    // being equal to null.
    if (!pOtherItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    return pOtherItem == pItem;
}

ExplorerMDI* BusinessCardControl::getExplorerMDI() const
{
    return DepartmentControl::getValidExplorerMDI(getOrgaDB());
}

bool BusinessCardControl::isLotusNotesDatabase() const
{
    OrganizationDB* pOrgaDB = getOrgaDB();
    return pOrgaDB && pOrgaDB->getInterfaceType() == INTF_NOTES;
}

// ---------------------------------------------------------------------------
// The card fields of the department graph: single values, no preview twins.
// Without a graph (item-graph cards) no attribute is shown and hierarchical
// names are.

bool BusinessCardControl::isShowDepartmentName() const
{
    // A fixed answer of this class; a derived card can override it.
    return false;
}

bool BusinessCardControl::isShowHierarchicalNameParts() const
{
    return pDepartmentGraph ? pDepartmentGraph->isShowHierarchicalNameParts() : true;
}

bool BusinessCardControl::isShowEMailAddresses() const
{
    return pDepartmentGraph && pDepartmentGraph->isShowEMailAddresses();
}

bool BusinessCardControl::isShowInitials() const
{
    return pDepartmentGraph && pDepartmentGraph->isShowInitials();
}

bool BusinessCardControl::isShowMobileNumbers() const
{
    return pDepartmentGraph && pDepartmentGraph->isShowMobileNumbers();
}

bool BusinessCardControl::isShowEmployeeIDs() const
{
    return pDepartmentGraph && pDepartmentGraph->isShowEmployeeIDs();
}

bool BusinessCardControl::isShowSalutations() const
{
    return pDepartmentGraph && pDepartmentGraph->isShowSalutations();
}

bool BusinessCardControl::isShowShortNames() const
{
    return pDepartmentGraph && pDepartmentGraph->isShowShortnames();
}

bool BusinessCardControl::isShowStatus() const
{
    return pDepartmentGraph && pDepartmentGraph->isShowStatus();
}

bool BusinessCardControl::isShowTelephoneNumbers() const
{
    return pDepartmentGraph && pDepartmentGraph->isShowTelephoneNumbers();
}

void BusinessCardControl::toggleShowHierarchicalNameParts()
{
    // This field has no setter on the card, unlike the other eight, so the toggle writes to the
    // graph itself and does nothing without one.
    if (pDepartmentGraph)
        pDepartmentGraph->setDefaultShowHierarchicalNameParts(!isShowHierarchicalNameParts());
}

// Like the toggles below, it reads and writes through virtual methods, so an override of either
// takes effect here. Without a graph the getter answers false and the setter ignores the resulting
// true, so nothing changes.
void BusinessCardControl::toggleShowSalutations()
{
    setShowSalutations(!isShowSalutations());
}

void BusinessCardControl::toggleShowInitials()
{
    setShowInitials(!isShowInitials());
}

void BusinessCardControl::toggleShowShortNames()
{
    setShowShortNames(!isShowShortNames());
}

void BusinessCardControl::toggleShowStatus()
{
    setShowStatus(!isShowStatus());
}

void BusinessCardControl::toggleShowEmployeeIDs()
{
    setShowEmployeeIDs(!isShowEmployeeIDs());
}

void BusinessCardControl::toggleShowTelephoneNumbers()
{
    setShowTelephoneNumbers(!isShowTelephoneNumbers());
}

void BusinessCardControl::toggleShowMobileNumbers()
{
    setShowMobileNumbers(!isShowMobileNumbers());
}

void BusinessCardControl::toggleShowEMailAddresses()
{
    setShowEMailAddresses(!isShowEMailAddresses());
}

// This setter and those below write to the graph, so the change holds for all cards that read it.
// They ask for no repaint themselves.
void BusinessCardControl::setShowSalutations(bool bShow)
{
    if (pDepartmentGraph)
        pDepartmentGraph->setDefaultShowSalutations(bShow);
}

void BusinessCardControl::setShowInitials(bool bShow)
{
    if (pDepartmentGraph)
        pDepartmentGraph->setDefaultShowInitials(bShow);
}

void BusinessCardControl::setShowShortNames(bool bShow)
{
    if (pDepartmentGraph)
        pDepartmentGraph->setDefaultShowShortnames(bShow);
}

void BusinessCardControl::setShowStatus(bool bShow)
{
    if (pDepartmentGraph)
        pDepartmentGraph->setDefaultShowStatus(bShow);
}

void BusinessCardControl::setShowEmployeeIDs(bool bShow)
{
    if (pDepartmentGraph)
        pDepartmentGraph->setDefaultShowEmployeeIDs(bShow);
}

void BusinessCardControl::setShowTelephoneNumbers(bool bShow)
{
    if (pDepartmentGraph)
        pDepartmentGraph->setDefaultShowTelephoneNumbers(bShow);
}

void BusinessCardControl::setShowMobileNumbers(bool bShow)
{
    if (pDepartmentGraph)
        pDepartmentGraph->setDefaultShowMobileNumbers(bShow);
}

void BusinessCardControl::setShowEMailAddresses(bool bShow)
{
    if (pDepartmentGraph)
        pDepartmentGraph->setDefaultShowEMailAddresses(bShow);
}

// ---------------------------------------------------------------------------
// Forwarding to the item

bool BusinessCardControl::setBkdColor(const QColor& aColor)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    // The colour belongs to the item, not to this card. True means that it was handed over; no
    // repaint is requested here.
    pItem->setBkdColor(aColor);
    return true;
    QM_GUARD_END(false)
}

bool BusinessCardControl::dropPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_WARN("BusinessCard does not show an item. Dropping a picture file is not supported.");
        return false;
    }
    // The item decides whether the file is taken, and its answer is returned unchanged.
    return pItem->dropPictureFile(strFileName);
    QM_GUARD_END(false)
}

bool BusinessCardControl::addLanguages(const QList<Language*>& aListLanguages)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    return pItem->addLanguages(aListLanguages);
    QM_GUARD_END(false)
}

bool BusinessCardControl::addCountry(Country* pCountry)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    // Goes through setCountry: a single country is set, where languages, categories and keywords
    // are passed as lists.
    return pItem->setCountry(pCountry);
    QM_GUARD_END(false)
}

bool BusinessCardControl::addCategories(const QList<Tag*>& aListTags)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    // The second argument is fixed to true here and in addKeywords; callers of the card cannot
    // choose it.
    return pItem->addCategories(aListTags, true);
    QM_GUARD_END(false)
}

bool BusinessCardControl::addKeywords(const QList<Tag*>& aListTags)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    return pItem->addKeywords(aListTags, true);
    QM_GUARD_END(false)
}
