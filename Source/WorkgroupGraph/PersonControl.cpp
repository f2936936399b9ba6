/*
 * Keeps the state of one tile and draws it with the help of the box that owns it. The item shown
 * is the person if there is one, else the material resource, and the name, picture and database
 * follow the same choice. Changes of state do not draw anything themselves: they ask the box for a
 * repaint, and paint then works on the painter it is given. The constructor also wires the two
 * timers on which the mouse handlers rely.
 */
#include "WorkgroupGraph/PersonControl.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QPainter>

PersonControl::PersonControl(WorkgroupControl* pNewWorkgroupControl, Person* pNewPerson, Material* pNewMaterial,
                             bool bNewManager, const QSize& aNewSize, const QBrush&)
    : pWorkgroupControl(pNewWorkgroupControl), pPerson(pNewPerson), pMaterial(pNewMaterial),
      bManager(bNewManager && pNewPerson), aSize(aNewSize)
{
    QM_GUARD_BEGIN
    setName();
    aClickDownTimer.setSingleShot(true);
    // Five milliseconds longer than the double-click time, so a second click can still stop the
    // timer: with an interval of 400 ms it fires after 405 ms.
    aClickDownTimer.setInterval(QApplication::doubleClickInterval() + 5);
    connect(&aClickDownTimer, &QTimer::timeout, this, &PersonControl::clickDownHdl);
    aDragTimer.setSingleShot(true);
    // The short delay lets the mouse move handler return to the event loop before the drag starts
    // its own.
    aDragTimer.setInterval(1);
    connect(&aDragTimer, &QTimer::timeout, this, &PersonControl::dragTimerHdl);
    QM_GUARD_END_VOID
}

PersonControl::~PersonControl()
{
    // The main window keeps the last pressed control: never a deleted one.
    if (pAppWin && pAppWin->pPressedObject == this)
        pAppWin->pPressedObject = nullptr;
}

Item* PersonControl::getItem() const
{
    if (pPerson)
        return pPerson;
    return pMaterial;
}

bool PersonControl::showsThis(const Item* pItem) const
{
    // The null test comes first because a tile without a person or without a material holds a null
    // pointer, which a null pItem would match.
    return pItem && (pItem == pPerson || pItem == pMaterial);
}

QPixmap PersonControl::getPixmap() const
{
    QM_GUARD_BEGIN
    if (Item* pItem = getItem())
        return pItem->getPhoto(true, false, false);
    return QPixmap();
    QM_GUARD_END(QPixmap())
}

WorkgroupGraph* PersonControl::getWorkgroupGraph() const
{
    // Null without a box; callers must be ready for that.
    return pWorkgroupControl ? pWorkgroupControl->getWorkgroupGraph() : nullptr;
}

WorkgroupGraphWorkspace* PersonControl::getWorkgroupGraphWorkspace() const
{
    return pWorkgroupControl ? pWorkgroupControl->getWorkspace() : nullptr;
}

OrganizationDB* PersonControl::getOrgaDB() const
{
    if (pPerson)
        return pPerson->getOrgaDB();
    return pMaterial ? pMaterial->getOrgaDB() : nullptr;
}

void PersonControl::setName()
{
    // Builds the text from scratch, so a repeated call does not stack the prefix. The name is a
    // copy: after the item is renamed, this has to be called again.
    QM_GUARD_BEGIN
    strName = bManager ? tr("Manager: ") : QString();
    if (pPerson)
        strName += pPerson->getFirstFullName();
    else if (pMaterial)
        strName += pMaterial->getName(false, false, false);
    QM_GUARD_END_VOID
}

void PersonControl::setItemDisplayState(ITEM_DISPLAY_STATE eState)
{
    // An unchanged state causes no repaint, which keeps resetting a whole row cheap.
    if (eState == eItemDisplayState)
        return;
    eItemDisplayState = eState;
    update();
}

void PersonControl::setSelected(bool bSelect)
{
    QM_GUARD_BEGIN
    if (bSelect == bSelected)
        return;
    bSelected = bSelect;
    if (pWorkgroupControl)
        pWorkgroupControl->repaintPersonControl(this);
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pAppWin && pOrgaDB)
    {
        // Deselecting this tile does not mean that nothing is selected, so the database is asked
        // too; the tile's own flag is added for the case where only the tile is selected.
        const bool bSomethingSelected = pOrgaDB->isSomethingSelected() || bSelected;
        pAppWin->setSomethingSelected(bSomethingSelected, bSomethingSelected, bSomethingSelected);
    }
    QM_GUARD_END_VOID
}

void PersonControl::update()
{
    if (pWorkgroupControl)
        pWorkgroupControl->invalidatePersonControl(this);
}

void PersonControl::paint(QPainter* pPainter, const QPoint& aOffset, bool bHighlightDrop)
{
    QM_GUARD_BEGIN
    if (!pPainter || !pWorkgroupControl)
        return;
    const QPixmap aPixmap = getPixmap();
    QPoint aTopLeft = pWorkgroupControl->getPosition() + aPosition + aOffset;
    // Without a picture the full tile size is used, so a highlight still has an area to fill.
    const QSize aPictureSize = aPixmap.isNull() ? aSize : Functions::getPictureSize(aSize, aPixmap);
    // The opacity, pen and brush set below must not leak into whatever is painted next with this
    // painter; restore at the end undoes them. The early return above lies before the save, so the
    // two stay paired.
    pPainter->save();
    pPainter->setOpacity(eItemDisplayState == IDS_FADED ? 0.3 : 1.0);
    if (eItemDisplayState == IDS_HIGHLIGHTED || bHighlightDrop || bSelected)
    {
        QColor aColor = pWorkgroupControl->getBrush().color();
        // A highlight or a drop target gets the strong shade even if the tile is selected as well.
        // Factor 250 makes a dark box colour 2.5 times brighter or divides a light one by 2.5;
        // plain selection uses 1.5.
        const bool bStrong = eItemDisplayState == IDS_HIGHLIGHTED || bHighlightDrop;
        if (Functions::isThisADarkColor(aColor))
            aColor = aColor.lighter(bStrong ? 250 : 150);
        else
            aColor = aColor.darker(bStrong ? 250 : 150);
        pPainter->setPen(QPen(aColor));
        pPainter->setBrush(QBrush(aColor, Qt::SolidPattern));
        pPainter->drawRect(QRect(QPoint(aTopLeft.x() - 2, aTopLeft.y() - 2),
                                 QPoint(aTopLeft.x() + aPictureSize.width() + 1,
                                        aTopLeft.y() + aPictureSize.height() + 1)));
    }
    // Centres a narrow picture in the tile: 40 pixels in a tile 60 wide move right by 10. The
    // height is not centred.
    if (aPictureSize.width() < aSize.width())
        aTopLeft.rx() += (aSize.width() - aPictureSize.width()) >> 1;
    if (!aPixmap.isNull())
        pPainter->drawPixmap(QRect(aTopLeft, aPictureSize), aPixmap);
    pPainter->restore();
    QM_GUARD_END_VOID
}

bool PersonControl::doDelete()
{
    // The tile must have been made with new, and the caller must not touch it after this call. No
    // member is used after the delete.
    QM_GUARD_BEGIN
    delete this;
    return true;
    QM_GUARD_END(false)
}
