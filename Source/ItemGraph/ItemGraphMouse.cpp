// The mouse on cards and on the empty area, the long press that highlights
// the cards showing the same thing, the popup menu and the property box.

#include "ItemGraph/ItemGraph.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

// Turns mouse events on the graph into actions on the card under the pointer or on the empty area,
// and opens the popup menu and the property box. getBusinessCardControl() picks the card for the
// handlers: a grabbed card wins whatever the point, otherwise the start card searches, and while
// the graph is busy that search is skipped. A press on a card sets pGrabbedBusinessCard and starts
// aHighlightTimer; highlightItemHandler() needs that grab and sets bPressHighlighted, and the
// release clears all three.
BusinessCardControlItemGraph* ItemGraph::getBusinessCardControl(const QPoint& aPoint) const
{
    if (pGrabbedBusinessCard)
        return pGrabbedBusinessCard.data();
    if (!pStartBusinessCardControl || isBusy())
        return nullptr;
    return pStartBusinessCardControl->getBusinessCardControl(aPoint);
}

bool ItemGraph::changeToColorCursor(bool bColorCursor)
{
    QM_GUARD_BEGIN
    if (bColorCursor && pAppWin)
        setCursor(pAppWin->getCursorDropColor());
    else
        unsetCursor();
    return true;
    QM_GUARD_END(false)
}

void ItemGraph::mousePressEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || isBusy())
        return;
    // A grab left over from an earlier press would make the lookup below return the old card
    // instead of the one under the pointer.
    pGrabbedBusinessCard = nullptr;
    bPressHighlighted = false;
    BusinessCardControlItemGraph* pCard = getBusinessCardControl(pEvent->pos());
    const QColor aColor = pAppWin ? pAppWin->getCursorColor() : QColor();
    // Without a valid cursor colour, or with another button, the press is an ordinary one, so a
    // right click can still lead to the popup menu while a colour is set.
    const bool bColor = aColor.isValid() && pEvent->button() == Qt::LeftButton;
    if (pCard)
    {
        if (bColor)
        {
            // A database that cannot be saved is only looked at.
            if (isDatabaseChangeable())
                pCard->setBkdColor(aColor);
            update();
            // A colouring press neither selects nor grabs the card, so no long press follows from
            // it.
            return;
        }
        // With Ctrl the card's own press inverts its selection.
        if (!(pEvent->modifiers() & Qt::ControlModifier))
        {
            // The order matters: clearing the selection after selecting this card would deselect
            // it again.
            selectAllBusinessCards(false);
            pCard->setSelected(true);
        }
        // The card's own press may end with the card deleted. The guard is then null, while pCard
        // would dangle and must not be grabbed.
        QPointer<BusinessCardControlItemGraph> pGuardedCard(pCard);
        pCard->mousePressEvent(pEvent);
        if (!pGuardedCard)
            return;
        pGrabbedBusinessCard = pCard;
        aHighlightTimer.start();
        return;
    }
    selectAllBusinessCards(false);
    if (bColor)
    {
        // With the ellipse hidden every point of the empty area colours the background; with it
        // shown, only points outside it do, and points inside colour the ellipse.
        if (!bShowEllipse || isOutsideScreenEllipse(pEvent->pos()))
            setBkdColor(aColor);
        else
            setColorEllipse(aColor);
        return;
    }
    if (pAppWin)
    {
        // A single press only redirects a box that is already visible and shows something else;
        // opening it is left to the double click.
        PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false);
        if (pPropertyBox && pPropertyBox->isVisible() && !pPropertyBox->showsThis(this))
            pPropertyBox->setMode(this, false, -1);
    }
    QM_GUARD_END_VOID
}

void ItemGraph::highlightItemHandler()
{
    QM_GUARD_BEGIN
    if (aHighlightItems.isAnyHighlightActive() || !pGrabbedBusinessCard || !pStartBusinessCardControl || isBusy())
        return;
    pStartBusinessCardControl->highlightCardsShowingSameThing(pGrabbedBusinessCard.data());
    // Set only when this handler did the highlighting. A highlight that was active before the
    // press is left alone by the release.
    bPressHighlighted = true;
    update();
    QM_GUARD_END_VOID
}

void ItemGraph::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    // Dropped before the lookup further down, so the release goes to the card at the pointer's
    // position and not automatically to the pressed one.
    pGrabbedBusinessCard = nullptr;
    // A running timer means the button came up before the long press took effect, so there is no
    // highlight to take back.
    if (aHighlightTimer.isActive())
        aHighlightTimer.stop();
    else if (bPressHighlighted)
    {
        bPressHighlighted = false;
        if (pStartBusinessCardControl && !isBusy())
            pStartBusinessCardControl->setItemDisplayState(IDS_NORMAL, true, false);
        update();
    }
    // Checked only after the clean-up above: a release that arrives while the graph is busy must
    // still end the grab and the timer.
    if (isBusy())
        return;
    if (BusinessCardControlItemGraph* pCard = getBusinessCardControl(pEvent->pos()))
    {
        pCard->mouseReleaseEvent(pEvent);
        return;
    }
    // Reached only over the empty area, because a card takes its release itself above.
    if (pEvent->button() == Qt::RightButton)
        executePopupMenu(pEvent->pos());
    pEvent->accept();
    QM_GUARD_END_VOID
}

void ItemGraph::mouseMoveEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || isBusy())
        return;
    if (pAppWin)
        pAppWin->myWait(false, tr("(%L1, %L2)").arg(pEvent->pos().x()).arg(pEvent->pos().y()));
    // A guarded card: should the cards go meanwhile (a new centre, pruning),
    // the grab is gone with them.
    QPointer<BusinessCardControlItemGraph> pCard(getBusinessCardControl(pEvent->pos()));
    // While a card is grabbed the lookup returns it even when the pointer has left its area, so a
    // quick drag does not lose it. Without a grab the comparison fails and the card under the
    // pointer gets no move.
    if (pCard && (pEvent->buttons() & Qt::LeftButton) && pCard == pGrabbedBusinessCard)
        pCard->mouseMoveEvent(pEvent);
    QM_GUARD_END_VOID
}

void ItemGraph::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || isBusy() || !pAppWin)
        return;
    PropertyBox* pPropertyBox = pAppWin->getPropertyBox(true);
    if (!pPropertyBox)
    {
        QM_WARN_NULL(pPropertyBox);
        return;
    }
    pPropertyBox->show();
    BusinessCardControlItemGraph* pCard = getBusinessCardControl(pEvent->pos());
    // A card without an item is treated like the empty area and leads to the pages of the graph
    // itself.
    if (pCard && pCard->getItem())
    {
        pPropertyBox->setMode(pCard->getItem(), this, nullptr, nullptr, nullptr, true, false, 0);
        return;
    }
    pPropertyBox->setMode(this, true, -1);
    pPropertyBox->move(mapToGlobal(pEvent->pos()));
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Popup menu and property box

QMenu* ItemGraph::createPopupMenu()
{
    QM_GUARD_BEGIN
    aIdleTimer.stop();
    // Lazy loading stays suspended until the next arrangement.
    bStopLoading = true;
    QMenu* pMenu = new QMenu(this);
    pMenu->addAction(tr("Properties..."), this, &ItemGraph::showItemGraphProperties);
    pMenu->addSeparator();
    pMenu->addAction(tr("Show..."), this, &ItemGraph::showVisibleItemsProperties);
    pMenu->addSeparator();
    pMenu->addAction(tr("Highlight..."), this, &ItemGraph::showHighlightProperties);
    pMenu->addSeparator();
    QAction* pCopy = pMenu->addAction(tr("Copy as &Picture..."), this, &ItemGraph::slotCopyAsPicture);
    pCopy->setToolTip(tr("Copy the graphic to the system wide clipboard"));
    pCopy->setStatusTip(pCopy->toolTip());
    pMenu->addSeparator();
    QAction* pReset = pMenu->addAction(tr("- Reset -"), this, &ItemGraph::reset);
    pReset->setToolTip(tr("Switch all highlights off and navigate back to the starting item"));
    pReset->setStatusTip(pReset->toolTip());
    return pMenu;
    QM_GUARD_END(nullptr)
}

bool ItemGraph::executePopupMenu(const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    QPointer<QMenu> pMenu(createPopupMenu());
    if (!pMenu)
        return false;
    pMenu->exec(mapToGlobal(aPoint));
    // The menu is a child of the graph and exec() runs its own event loop. Should the graph be
    // destroyed meanwhile, the menu goes with it, and the guard turns this into a delete of null.
    delete pMenu.data();
    return true;
    QM_GUARD_END(false)
}

namespace
{
void showGraphPages(ItemGraph* pGraph, int iTab)
{
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr;
    if (!pPropertyBox)
    {
        QM_WARN_NULL(pPropertyBox);
        return;
    }
    pPropertyBox->setMode(pGraph, true, iTab);
}
} // namespace

void ItemGraph::showItemGraphProperties()
{
    showGraphPages(this, -1);
}

void ItemGraph::showVisibleItemsProperties()
{
    showGraphPages(this, 1);
}

void ItemGraph::showHighlightProperties()
{
    showGraphPages(this, 2);
}

void ItemGraph::slotCopyAsPicture()
{
    // The result can be dropped here, since copyAsPicture() reports the outcome to the user
    // itself.
    copyAsPicture();
}
