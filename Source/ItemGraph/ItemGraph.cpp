// Construction and destruction of the relation graph, its centre, the
// operations the document window and the property pages call, and its
// reactions to changes of the database.

#include "ItemGraph/ItemGraph.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "ItemGraph/ItemGraphWalk.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>

// Shared by all graphs, so a test has to reset it before counting.
int ItemGraph::iIdleDeferrals = 0;

// Marks a walk over the cards for as long as this object lives: the graph's count goes up here and
// down in the destructor. The root is remembered because the graph may be destroyed meanwhile.
// Walks can nest, and only the one that found the count at 0 is the outermost.
ItemGraphWalk::ItemGraphWalk(ItemGraph* pNewGraph) : pGraph(pNewGraph)
{
    if (!pNewGraph)
        return;
    pRoot = pNewGraph->pStartBusinessCardControl;
    bOutermost = pNewGraph->iWalks == 0;
    ++pNewGraph->iWalks;
}

ItemGraphWalk::~ItemGraphWalk()
{
    if (!pGraph)
    {
        // The graph went while the walk ran and left it the tree.
        if (bOutermost)
            delete pRoot;
        // Inner walks leave the tree alone, as the walks around them still use it.
        return;
    }
    // With two nested walks the count goes from 2 to 1 and nothing happens; from 1 to 0 the
    // postponed requests are started. The zero timer lets the call stack unwind first, so no cards
    // are replaced beneath code that still holds them. Because the graph is the timer's context,
    // the call is dropped if the graph is destroyed before it fires.
    if (--pGraph->iWalks == 0 &&
        (!pGraph->aPendingCentre.isEmpty() || pGraph->bPendingRefresh || pGraph->bPendingArrange ||
         pGraph->bPendingReset))
        QTimer::singleShot(0, pGraph.data(), &ItemGraph::runPendingRequest);
}

ItemGraph::ItemGraph(QWidget* pParent, ExplorerMDI* pNewExplorerMDI)
    : QFrame(pParent), pExplorerMDI(pNewExplorerMDI),
      aHighlightItems(pNewExplorerMDI ? pNewExplorerMDI->getOrgaDB() : nullptr)
{
    QM_GUARD_BEGIN
    if (pExplorerMDI)
        pOrgaDB = pExplorerMDI->getOrgaDB();
    setupFrame();
    getAppDefaultValues();
    if (pAppWin && pAppWin->getCursorColor().isValid())
        changeToColorCursor(true);
    setupTimers();
    if (pAppWin)
    {
        PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false);
        // An open property box that shows something else is switched over to the new graph.
        if (pPropertyBox && pPropertyBox->isVisible() && !pPropertyBox->showsThis(this))
            pPropertyBox->setMode(this, false, -1);
    }
    QM_GUARD_END_VOID
}

void ItemGraph::setupFrame()
{
    // Mouse events that the graph does not accept stop here instead of going on to the parent
    // widget.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    QFont aFont(QStringLiteral("Arial"), 11, QFont::Normal);
    setFont(aFont);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setContentsMargins(1, 1, 1, 1);
    Functions::setBorderColor(this, QColor(Qt::gray));
    setAutoFillBackground(true);
    updateOwnBackground();
    setAcceptDrops(true);
    // Without tracking, move events would arrive only while a button is held down.
    setMouseTracking(true);
}

void ItemGraph::setupTimers()
{
    // The only one of the four timers that repeats; it fires every two seconds until it is
    // stopped.
    aIdleTimer.setInterval(2000);
    aArrangeTimer.setInterval(1);
    aArrangeTimer.setSingleShot(true);
    aHighlightTimer.setInterval(2000);
    aHighlightTimer.setSingleShot(true);
    // Zero means as soon as the event loop gets to it, so all starts made before then end in a
    // single reload.
    aRefreshTimer.setInterval(0);
    aRefreshTimer.setSingleShot(true);
    connect(&aRefreshTimer, &QTimer::timeout, this, &ItemGraph::refreshHandler);
    // An offscreen copy still reloads through its refresh timer, but its idle, arrange and
    // highlight timers stay without effect.
    if (bOffscreenCopy)
        return;
    connect(&aIdleTimer, &QTimer::timeout, this, &ItemGraph::idleHandler);
    connect(&aArrangeTimer, &QTimer::timeout, this, &ItemGraph::arrangeHandler);
    connect(&aHighlightTimer, &QTimer::timeout, this, &ItemGraph::highlightItemHandler);
}

ItemGraph::~ItemGraph()
{
    QM_GUARD_BEGIN
    aIdleTimer.stop();
    aArrangeTimer.stop();
    bStopLoading = true;
    if (iWalks > 0)
    {
        // A walk runs further up the stack: it deletes the tree when it ends.
        pStartBusinessCardControl = nullptr;
    }
    else
        deleteBusinessCards();
    // A copy must neither overwrite the application's format defaults nor report to the property
    // box that a graph was closed.
    if (!bOffscreenCopy)
    {
        saveFormatValuesAsAppDefault();
        if (pAppWin)
            if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
                pPropertyBox->itemGraphClosed(this);
    }
    QM_GUARD_END_VOID
}

OrganizationDB* ItemGraph::getOrgaDB() const
{
    return pOrgaDB.data();
}

void ItemGraph::resetIdleDeferralsForTests()
{
    iIdleDeferrals = 0;
}

// ---------------------------------------------------------------------------
// The centre

ItemGraph::Centre ItemGraph::currentCentre() const
{
    // Taken by value, so the centre is still known after its card has been deleted. Without a
    // centre card it stays empty, which callers test with isEmpty.
    Centre aCentre;
    if (pStartBusinessCardControl)
    {
        aCentre.pItem = pStartBusinessCardControl->getItem();
        aCentre.pTag = pStartBusinessCardControl->getTag();
        aCentre.pCountry = pStartBusinessCardControl->getCountry();
        aCentre.pLanguage = pStartBusinessCardControl->getLanguage();
    }
    return aCentre;
}

// Null without a centre card; the same goes for the three getters that follow.
Item* ItemGraph::getCurrentItem() const
{
    return pStartBusinessCardControl ? pStartBusinessCardControl->getItem() : nullptr;
}

Tag* ItemGraph::getCurrentTag() const
{
    return pStartBusinessCardControl ? pStartBusinessCardControl->getTag() : nullptr;
}

Country* ItemGraph::getCurrentCountry() const
{
    return pStartBusinessCardControl ? pStartBusinessCardControl->getCountry() : nullptr;
}

Language* ItemGraph::getCurrentLanguage() const
{
    return pStartBusinessCardControl ? pStartBusinessCardControl->getLanguage() : nullptr;
}

bool ItemGraph::refresh()
{
    // The counter rises with each request, including those refused below or merged into one
    // reload, so it does not tell how often the cards were loaded.
    QM_GUARD_BEGIN
    ++iRefreshCount;
    if (currentCentre().isEmpty())
    {
        QM_LOG_WARN("Unhandled item type");
        return false;
    }
    // A burst of changes (a drop that tags many items) reloads once.
    aRefreshTimer.start();
    // True means that a reload is scheduled. The old cards are still in place when this returns.
    return true;
    QM_GUARD_END(false)
}

void ItemGraph::refreshHandler()
{
    QM_GUARD_BEGIN
    if (isBusy())
    {
        // Reloading now would replace cards that are in use further up the stack. The flag keeps
        // the request until the last ItemGraphWalk ends and posts runPendingRequest.
        bPendingRefresh = true;
        return;
    }
    // Read here and not when refresh was called, so a centre changed in between is the one that
    // gets reloaded.
    const Centre aCentre = currentCentre();
    if (!aCentre.isEmpty())
        loadCentre(aCentre);
    QM_GUARD_END_VOID
}

// Carries out one postponed request per call, the most far-reaching first: reset, new centre,
// refresh, arrangement. A reset also drops a waiting centre and refresh, and a new centre drops
// the refresh, because loading it brings fresh cards anyway. With a centre and a refresh both
// waiting, the cards are therefore loaded once.
void ItemGraph::runPendingRequest()
{
    QM_GUARD_BEGIN
    if (isBusy())
        return;
    // The early return above leaves all requests in place, so the end of the walk still running
    // can post them again.
    if (bPendingReset)
    {
        bPendingReset = false;
        aPendingCentre = Centre();
        bPendingRefresh = false;
        reset();
    }
    else if (!aPendingCentre.isEmpty())
    {
        // Copied and cleared before loading, so that a request postponed while loadCentre runs is
        // not wiped out afterwards.
        const Centre aCentre = aPendingCentre;
        aPendingCentre = Centre();
        bPendingRefresh = false;
        // A stop requested for an earlier load must not carry over to this one.
        bStopLoading = false;
        loadCentre(aCentre);
    }
    else if (bPendingRefresh)
    {
        bPendingRefresh = false;
        bStopLoading = false;
        // Called directly, since waiting for the refresh timer would gain nothing here; the centre
        // is read afresh inside.
        refreshHandler();
    }
    else if (bPendingArrange)
    {
        bPendingArrange = false;
        // The arrange timer of an offscreen copy is not connected, so its request is simply
        // dropped.
        if (!bOffscreenCopy)
            aArrangeTimer.start();
    }
    QM_GUARD_END_VOID
}

bool ItemGraph::deleteBusinessCards()
{
    // The grabbed card belongs to the tree, so it is forgotten before anything else, even if the
    // deletion is then refused.
    QM_GUARD_BEGIN
    pGrabbedBusinessCard = nullptr;
    if (!pStartBusinessCardControl)
        return true;
    if (isBusy())
    {
        QM_LOG_ERROR("The cards cannot be deleted while a walk over them runs");
        return false;
    }
    // The cards below go first, while their root still exists. The root is deleted even if this
    // step reports a failure, which is only passed on as the result.
    const bool bResult = pStartBusinessCardControl->deleteSubBusinessCards();
    delete pStartBusinessCardControl;
    pStartBusinessCardControl = nullptr;
    return bResult;
    QM_GUARD_END(false)
}

void ItemGraph::selectAllBusinessCards(bool bSelect)
{
    QM_GUARD_BEGIN
    if (bOffscreenCopy || !pStartBusinessCardControl)
        return;
    pStartBusinessCardControl->selectSubBusinessCards(bSelect);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// What is loaded

bool ItemGraph::setMaxLevel(int iNewMaxLevel, bool)
{
    QM_GUARD_BEGIN
    iMaxLevel = iNewMaxLevel;
    bStopLoading = false;
    // An empty graph is no failure: the new level is stored and applies when a centre is loaded
    // later.
    if (!pStartBusinessCardControl)
        return true;
    const Centre aCentre = currentCentre();
    if (aCentre.isEmpty())
    {
        QM_LOG_WARN("Unhandled business card type");
        return false;
    }
    // The level takes effect at once and not through the refresh timer, so the result is that of
    // the load itself.
    return loadCentre(aCentre);
    QM_GUARD_END(false)
}

bool ItemGraph::setShowValues(bool bMaterials, bool bDepartments, bool bWorkgroups, bool bRoles, bool bKeywords,
                              bool bCategories, bool bCountries, bool bLanguages, bool bPersons,
                              bool bNewCountDepartments, bool bNewCountWorkgroups, bool bNewCountRoles,
                              bool bNewCountKeywords, bool bNewCountCategories, bool bNewCountCountries,
                              bool bNewCountLanguages, int iNewOnlyLinesThickerThan)
{
    QM_GUARD_BEGIN
    bShowMaterials = bMaterials;
    bShowDepartments = bDepartments;
    bShowWorkgroups = bWorkgroups;
    bShowRoles = bRoles;
    bShowKeywords = bKeywords;
    bShowCategories = bCategories;
    bShowCountries = bCountries;
    bShowLanguages = bLanguages;
    bShowPersons = bPersons;
    bCountDepartments = bNewCountDepartments;
    bCountWorkgroups = bNewCountWorkgroups;
    bCountRoles = bNewCountRoles;
    bCountKeywords = bNewCountKeywords;
    // Stored like the others: the show page's "...categories" box reaches
    // the graph.
    bCountCategories = bNewCountCategories;
    bCountCountries = bNewCountCountries;
    bCountLanguages = bNewCountLanguages;
    iOnlyLinesThickerThan = iNewOnlyLinesThickerThan;
    // The switches are stored before this call, so they remain set even when it returns false for
    // want of a centre.
    return refresh();
    QM_GUARD_END(false)
}

void ItemGraph::showDefaultItemTypes()
{
    // Sets only the switches. The cards change with the next load, which the caller has to start;
    // the same holds for showDefaultRelationTypes.
    bShowPersons = bShowMaterials = bShowRoles = bShowKeywords = bShowCategories = bShowDepartments =
        bShowWorkgroups = bShowCountries = bShowLanguages = true;
}

void ItemGraph::showDefaultRelationTypes()
{
    bCountDepartments = bCountWorkgroups = bCountRoles = bCountKeywords = bCountCategories = bCountCountries =
        bCountLanguages = true;
    iOnlyLinesThickerThan = 0;
}

bool ItemGraph::isLoadThisItemType(ORGA_ITEM_TYPE eType) const
{
    switch (eType)
    {
    case ORGA_ITEM_PERSON:
        return bShowPersons;
    case ORGA_ITEM_MATERIAL:
        return bShowMaterials;
    case ORGA_ITEM_WORKGROUP:
        return bShowWorkgroups;
    case ORGA_ITEM_DEPARTMENT:
        return bShowDepartments;
    case ORGA_ITEM_ROLE:
    // Dummy roles have no switch of their own and follow that for roles.
    case ORGA_ITEM_DUMMY_ROLE:
        return bShowRoles;
    default:
        // Keywords, categories, countries and languages also have switches but are not answered
        // here. A type not listed above is logged and left out.
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(int(eType)));
        return false;
    }
}

bool ItemGraph::isLoadPersonsOnly() const
{
    // Persons on and the eight other kinds off. A new kind of card needs its switch added to this
    // condition, or the answer would be true while that kind is shown.
    return bShowPersons && !bShowMaterials && !bShowRoles && !bShowKeywords && !bShowCategories &&
           !bShowDepartments && !bShowWorkgroups && !bShowCountries && !bShowLanguages;
}

bool ItemGraph::calculateBusinessCardHeight()
{
    // A constant, so it does not follow the font chosen in setupFrame.
    iBusinessCardHeight = 36;
    return true;
}

// ---------------------------------------------------------------------------
// Reactions to the database

bool ItemGraph::itemsHaveBeenTagged(const QList<Item*>&, const QList<Tag*>&)
{
    // The lists are not examined: tagging items that this graph does not show reloads it too.
    QM_GUARD_BEGIN
    if (!pStartBusinessCardControl)
    {
        QM_LOG_ERROR("pStartBusinessCardControl is NULL");
        return false;
    }
    if (currentCentre().isEmpty())
    {
        QM_LOG_ERROR("Unhandled pStartBusinessCardControl type");
        return false;
    }
    // Tagging many items at once reloads once, after the last.
    aRefreshTimer.start();
    return true;
    QM_GUARD_END(false)
}

bool ItemGraph::keywordRenamed(Tag*, const QString&, const QString&)
{
    QM_GUARD_BEGIN
    if (!pStartBusinessCardControl)
    {
        QM_LOG_ERROR("pStartBusinessCardControl is NULL");
        return false;
    }
    return setTag(pStartBusinessCardControl->getTag());
    QM_GUARD_END(false)
}

bool ItemGraph::categoryRenamed(Tag*, const QString&, const QString&)
{
    QM_GUARD_BEGIN
    if (!pStartBusinessCardControl)
    {
        QM_LOG_ERROR("pStartBusinessCardControl is NULL");
        return false;
    }
    return setTag(pStartBusinessCardControl->getTag());
    QM_GUARD_END(false)
}

bool ItemGraph::showsThisKeyword(Tag* pTag, const QString& strPath) const
{
    Tag* pCentre = getCurrentTag();
    if (!pCentre)
        return false;
    // Either the same tag object or, for a keyword centre, the same path regardless of case. With
    // a null pTag the path alone decides.
    return (pTag && pCentre == pTag) ||
           (pCentre->isKeyword() && pCentre->getTagPathAsString().compare(strPath, Qt::CaseInsensitive) == 0);
}

bool ItemGraph::showsThisCategory(Tag* pTag, const QString& strPath) const
{
    Tag* pCentre = getCurrentTag();
    if (!pCentre)
        return false;
    // When paths are compared, a tag that is no keyword counts as a category, so a keyword with an
    // equal path does not match here.
    return (pTag && pCentre == pTag) ||
           (!pCentre->isKeyword() && pCentre->getTagPathAsString().compare(strPath, Qt::CaseInsensitive) == 0);
}

bool ItemGraph::showsAKeyword() const
{
    return pStartBusinessCardControl && pStartBusinessCardControl->showsAKeyword();
}

bool ItemGraph::showsACategory() const
{
    return pStartBusinessCardControl && pStartBusinessCardControl->showsACategory();
}

bool ItemGraph::addKeywordsToSelectedBusinessCards(const QStringList& strListKeywords)
{
    QM_GUARD_BEGIN
    if (!pStartBusinessCardControl)
    {
        QM_LOG_ERROR("pStartBusinessCardControl is NULL");
        return false;
    }
    // The texts have to be turned into tags by the database first. Countries and languages arrive
    // as objects, so their methods below do without this check.
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return false;
    }
    return pStartBusinessCardControl->addKeywordsToSelectedBusinessCards(
        pOrgaDB->getKeywordsAsList(strListKeywords, false));
    QM_GUARD_END(false)
}

bool ItemGraph::addCategoriesToSelectedBusinessCards(const QStringList& strListCategories)
{
    QM_GUARD_BEGIN
    if (!pStartBusinessCardControl)
    {
        QM_LOG_ERROR("pStartBusinessCardControl is NULL");
        return false;
    }
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return false;
    }
    return pStartBusinessCardControl->addCategoriesToSelectedBusinessCards(
        pOrgaDB->getCategoriesAsList(strListCategories, false));
    QM_GUARD_END(false)
}

bool ItemGraph::addCountryToSelectedBusinessCards(Country* pCountry)
{
    QM_GUARD_BEGIN
    if (!pStartBusinessCardControl)
    {
        QM_LOG_ERROR("pStartBusinessCardControl is NULL");
        return false;
    }
    return pStartBusinessCardControl->addCountryToSelectedBusinessCards(pCountry);
    QM_GUARD_END(false)
}

bool ItemGraph::addLanguagesToSelectedBusinessCards(const QList<Language*>& aListLanguages)
{
    QM_GUARD_BEGIN
    if (!pStartBusinessCardControl)
    {
        QM_LOG_ERROR("pStartBusinessCardControl is NULL");
        return false;
    }
    return pStartBusinessCardControl->addLanguagesToSelectedBusinessCards(aListLanguages);
    QM_GUARD_END(false)
}

bool ItemGraph::dropVisitCardFiles(const QStringList& strListFiles)
{
    QM_GUARD_BEGIN
    if (strListFiles.isEmpty())
    {
        QM_LOG_EMPTY(strListFiles);
        return false;
    }
    // The files go to the database and not to the cards, so this works without a centre as well.
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return pOrgaDB->dropVisitCardFiles(strListFiles);
    QM_GUARD_END(false)
}

bool ItemGraph::isCutPossible() const
{
    // Cut, copy and delete share this one condition, a selected card. Whether the database accepts
    // changes is a separate question, answered by isDatabaseChangeable.
    return pStartBusinessCardControl && pStartBusinessCardControl->isSomethingSelected();
}

bool ItemGraph::isCopyPossible() const
{
    return isCutPossible();
}

bool ItemGraph::isDeletePossible() const
{
    return isCutPossible();
}

bool ItemGraph::resetHighlights()
{
    QM_GUARD_BEGIN
    aHighlightItems.reset();
    // The list of highlighted items is emptied in any case, but the cards are left untouched while
    // a walk over them may be running.
    if (pStartBusinessCardControl && !isBusy())
        pStartBusinessCardControl->setItemDisplayState(IDS_NORMAL, true, false);
    update();
    // While the graph is busy these flags may describe work still going on, so they are cleared
    // only when it is idle.
    if (!isBusy())
    {
        bLoading = false;
        bArranging = false;
    }
    return true;
    QM_GUARD_END(false)
}

bool ItemGraph::refreshHighlights()
{
    QM_GUARD_BEGIN
    if (!pStartBusinessCardControl)
        return true;
    // Without cards there was nothing to do, which counts as success above. From here on the
    // result is that of the cards, and the graph is repainted either way.
    const bool bResult = pStartBusinessCardControl->refreshSubBusinessCardHighlights(&aHighlightItems);
    update();
    return bResult;
    QM_GUARD_END(false)
}

bool ItemGraph::isDatabaseChangeable() const
{
    // The null check comes first, so a graph without a database answers false instead of reaching
    // the other two calls.
    return pOrgaDB && !pOrgaDB->isReadOnly() && pOrgaDB->isSavingAllowed();
}

void ItemGraph::setDirty()
{
    // Only the change from clean to dirty gets past this point; further calls leave the timer
    // alone.
    if (isDirty())
        return;
    DirtyMarker::setDirty();
    // A running timer is not started again, because that would begin its two seconds anew. For an
    // offscreen copy the timeout is not connected, so it is not started at all.
    if (!aIdleTimer.isActive() && !bOffscreenCopy)
        aIdleTimer.start();
}
