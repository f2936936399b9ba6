// Loading a centre and the levels around it, the idle pass that loads what
// grows into view, and the reset of the popup menu.

#include "ItemGraph/ItemGraph.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "ItemGraph/ItemGraphWalk.h"
#include "Items/Item.h"
#include "Prompt/Prompter.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace
{
constexpr float TWO_PI = 6.2831853f;

// Does nothing without a main window. loadCentre switches it on once and has to switch it off on
// the ways out where the graph still exists.
void enableCancel(bool bEnable)
{
    if (pAppWin)
        pAppWin->enableCancelAction(bEnable);
}
} // namespace

// The timers stop and the grabbed card is forgotten first, because loadCentre deletes the cards
// that a due arrangement, an idle pass or a mouse drag would work on. A null item leaves the
// current tree in place.
bool ItemGraph::setItem(Item* pItem)
{
    QM_GUARD_BEGIN
    aArrangeTimer.stop();
    aIdleTimer.stop();
    pGrabbedBusinessCard = nullptr;
    if (QCoreApplication::closingDown())
        return false;
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    // Just one member is set; loadCentre tells the kind of centre by which one it finds.
    Centre aCentre;
    aCentre.pItem = pItem;
    return loadCentre(aCentre);
    QM_GUARD_END(false)
}

// Takes the same course as setItem, with the tag as the only member of the centre.
bool ItemGraph::setTag(Tag* pTag)
{
    QM_GUARD_BEGIN
    aArrangeTimer.stop();
    aIdleTimer.stop();
    pGrabbedBusinessCard = nullptr;
    if (!pTag)
    {
        QM_WARN_NULL(pTag);
        return false;
    }
    if (QCoreApplication::closingDown())
        return false;
    Centre aCentre;
    aCentre.pTag = pTag;
    return loadCentre(aCentre);
    QM_GUARD_END(false)
}

bool ItemGraph::setCountry(Country* pCountry)
{
    QM_GUARD_BEGIN
    aArrangeTimer.stop();
    aIdleTimer.stop();
    pGrabbedBusinessCard = nullptr;
    if (!pCountry)
    {
        QM_WARN_NULL(pCountry);
        return false;
    }
    if (QCoreApplication::closingDown())
        return false;
    Centre aCentre;
    aCentre.pCountry = pCountry;
    return loadCentre(aCentre);
    QM_GUARD_END(false)
}

bool ItemGraph::setLanguage(Language* pLanguage)
{
    QM_GUARD_BEGIN
    aArrangeTimer.stop();
    aIdleTimer.stop();
    pGrabbedBusinessCard = nullptr;
    if (!pLanguage)
    {
        QM_WARN_NULL(pLanguage);
        return false;
    }
    if (QCoreApplication::closingDown())
        return false;
    Centre aCentre;
    aCentre.pLanguage = pLanguage;
    return loadCentre(aCentre);
    QM_GUARD_END(false)
}

// Replaces the whole tree: the old cards go, a new root is made, its levels are loaded and the
// result is arranged. False can mean put off, deleted, cancelled or failed, so a caller cannot
// take it for an error alone.
bool ItemGraph::loadCentre(const Centre& aCentre)
{
    QM_GUARD_BEGIN
    if (aCentre.isEmpty())
        return false;
    if (isBusy())
    {
        // A walk over the current tree runs: the new centre follows it.
        aPendingCentre = aCentre;
        // Asks the running walk to end early. Just one centre waits, so a later request replaces
        // an earlier one.
        bStopLoading = true;
        return false;
    }
    aArrangeTimer.stop();
    aIdleTimer.stop();
    pGrabbedBusinessCard = nullptr;
    bool bResult = true;
    // A copy drawn off screen leaves the application's defaults alone, and without a root there is
    // no earlier graph whose values could be kept.
    if (pStartBusinessCardControl && !bOffscreenCopy)
        bResult = saveFormatValuesAsAppDefault();
    // The deletion stands before the && so that it runs even when saving failed.
    bResult = deleteBusinessCards() && bResult;
    // With no shift the root at (0, 0) on the plane is projected exactly onto the midpoint of the
    // screen.
    aShift = QPointF(0.0, 0.0);
    // A deleted item is not shown again: the graph stays empty.
    if (aCentre.pItem && aCentre.pItem->isDeleted())
    {
        // The old cards are gone already and must vanish from the screen. Cancelling is not
        // enabled yet, so nothing has to be switched back.
        update();
        return false;
    }
    enableCancel(true);
    // A request left from an earlier load would otherwise make the test after the loading give up
    // on this one.
    AppWin::setCancelRequested(false);
    iBusinessCardHeight = 36;
    // The language needs no test of its own, since an empty centre was turned away at the start.
    BusinessCardControlItemGraph* pRoot = nullptr;
    if (aCentre.pItem)
        pRoot = new BusinessCardControlItemGraph(aCentre.pItem.data(), this, nullptr, 0, 0, CT_NO_DIRECTION);
    else if (aCentre.pTag)
        pRoot = new BusinessCardControlItemGraph(aCentre.pTag.data(), this, nullptr, 0, 0, CT_NO_DIRECTION);
    else if (aCentre.pCountry)
        pRoot = new BusinessCardControlItemGraph(aCentre.pCountry, this, nullptr, 0, 0, CT_NO_DIRECTION);
    else
        pRoot = new BusinessCardControlItemGraph(aCentre.pLanguage, this, nullptr, 0, 0, CT_NO_DIRECTION);
    pStartBusinessCardControl = pRoot;
    pRoot->move(QPointF(0.0, 0.0), false);
    // A tag is let off failures: when its loading fails the graph is arranged and shown all the
    // same, though the result stays false, and a failed arrangement does not count against it.
    const bool bTag = !aCentre.pTag.isNull();
    {
        // The block ends the walk before arrange() is called, which would only put itself off
        // while a walk runs.
        ItemGraphWalk aWalk(this);
        if (iMaxLevel > 1)
        {
            if (isLoadPersonsOnly() && iMaxLevel > 4)
                iMaxLevel = askReduceMaxLevel();
            // Events are handled while the question is open, so the graph may be gone by now, and
            // then no member may be touched.
            if (!aWalk.isGraphAlive())
                return false;
            AppWin::showWait(tr("Loading related items..."));
            // While this is set, resizeEvent leaves the midpoint and the arrange timer alone.
            bLoading = true;
            int iLoaded = 0;
            // A maximum of 2 passes 0 and one of 4 passes 2; the test above keeps the number from
            // falling below zero.
            const bool bLoaded = pRoot->loadSubBusinessCards(iMaxLevel - 2, &iLoaded);
            if (!aWalk.isGraphAlive())
                return false;
            bResult = bLoaded && bResult;
            bLoading = false;
        }
        iLoadedCardCount = pRoot->countAllBusinessCards();
    }
    if (AppWin::isCancelRequested())
    {
        AppWin::endWait();
        enableCancel(false);
        return false;
    }
    if (!bResult && !bTag)
    {
        enableCancel(false);
        AppWin::endWait();
        return false;
    }
    // Without a height there is nothing to arrange for yet; showEvent starts the arrange timer
    // once the window has a size.
    if (height() > 0)
    {
        const bool bArranged = arrange();
        if (!bTag)
            bResult = bArranged && bResult;
    }
    enableCancel(false);
    // Comes after arrange(), which marks the graph dirty when it prunes sub cards. The idle pass
    // then finds nothing to do until something such as a shift marks it again.
    resetDirty();
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

// The wait state ends before the question is put. Only Yes changes the maximum, from 6 to 4 for
// example; No returns it as it was.
int ItemGraph::askReduceMaxLevel()
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    const QMessageBox::StandardButton eAnswer = Prompter::question(
        pAppWin, tr("Performance Hint..."),
        tr("You are loading people only. This may take a long time for %L1 levels. Shall the levels be decreased?")
            .arg(iMaxLevel),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (eAnswer == QMessageBox::Yes)
        iMaxLevel = 4;
    return iMaxLevel;
    QM_GUARD_END((bLoading = false, iMaxLevel))
}

// ---------------------------------------------------------------------------
// The idle pass

void ItemGraph::idleHandler()
{
    // Each pass that loads cards leaves the graph dirty and starts the timer again, so the loading
    // goes on in small steps until a pass finds nothing more and clears the mark.
    QM_GUARD_BEGIN
    if (bArranging || bOffscreenCopy || bStopLoading || isBusy())
        return;
    QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance();
    // Waiting events go first while the count is 0, 1 or 2; at 3 the pass runs regardless, so a
    // busy program cannot hold it off for ever. The timer is not stopped on this way out.
    if (pDispatcher && pDispatcher->hasPendingEvents() && iIdleDeferrals < 3)
    {
        ++iIdleDeferrals;
        return;
    }
    aIdleTimer.stop();
    if (!isDirty())
        return;
    if (iMaxLevel > 1 && pStartBusinessCardControl)
    {
        bool bArranged = true;
        int iCount = 0;
        {
            ItemGraphWalk aWalk(this);
            BusinessCardControlItemGraph* pRoot = aWalk.root();
            // The sum of both distances, not the straight line: a root 30 right of and 40 below
            // the midpoint gives 70.
            const float d = static_cast<float>((aMidpoint - pRoot->getScreenPoint()).manhattanLength());
            pRoot->lazyLoadSubBusinessCards(&iCount, aMidpoint, d, 1);
            if (!aWalk.isGraphAlive())
                return;
            if (iCount > 0)
            {
                // New cards change how the circle is shared out, so the angles are worked out
                // before the places that depend on them.
                bArranged = pRoot->computeAngles(0.0f, TWO_PI);
                if (!aWalk.isGraphAlive())
                    return;
                bArranged = bArranged && pRoot->arrangeSubBusinessCards(false);
                if (!aWalk.isGraphAlive())
                    return;
            }
        }
        if (iCount > 0)
        {
            if (!bArranged)
                return;
            computeEllipseCoordinatesAndSizes(false);
            update();
        }
        else
            resetDirty();
    }
    else
        resetDirty();
    AppWin::endWait();
    if (isDirty())
        aIdleTimer.start();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Reset

void ItemGraph::reset()
{
    // During a walk only the wish is noted, since the reload would delete the cards being walked.
    QM_GUARD_BEGIN
    aIdleTimer.stop();
    aArrangeTimer.stop();
    if (isBusy())
    {
        bStopLoading = true;
        bPendingReset = true;
        return;
    }
    // Makes arrangeHandler and idleHandler hold back while the values change. It is cleared before
    // loadCentre, which arranges the graph itself.
    bArranging = true;
    bStopLoading = false;
    pGrabbedBusinessCard = nullptr;
    resetHighlights();
    getAppDefaultValues();
    showDefaultItemTypes();
    showDefaultRelationTypes();
    ++iRefreshCount;
    bArranging = false;
    // Taken as a copy of its own, because loadCentre deletes the root card before it builds the
    // new one.
    const Centre aCentre = currentCentre();
    if (!aCentre.isEmpty())
        loadCentre(aCentre);
    QM_GUARD_END_VOID
}
