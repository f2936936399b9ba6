// The main window's edit, zoom and picture commands and its enable
// questions, each carried out on the view of the current window type.
// A command whose view is missing logs the view's name and fails.

#include "ExplorerMDI/ExplorerMDI.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "ItemGraph/ItemGraph.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

namespace
{
// The test relies on the five table types lying side by side in the enum, types 3 to 7. A new
// table type has to go inside that range and also into the switches of runEditCommand and zoom,
// which name each table type.
bool isTable(EXPLORER_WINDOW_TYPES eType)
{
    return eType >= EWT_DEPARTMENT_TABLE && eType <= EWT_MATERIAL_TABLE;
}

// Types 9 to 13, again as one unbroken range. Type 8, the perspective graph, lies between the two
// ranges and belongs to neither.
bool isRelationGraph(EXPLORER_WINDOW_TYPES eType)
{
    return eType >= EWT_ITEM_GRAPH && eType <= EWT_LANGUAGE_GRAPH;
}

// Both ends count, so the placeholder's EWT_NONE is known and causes no warning. A type added
// behind EWT_LANGUAGE_GRAPH would be reported as unhandled until the upper bound moves with it.
bool isKnown(EXPLORER_WINDOW_TYPES eType)
{
    return eType >= EWT_NONE && eType <= EWT_LANGUAGE_GRAPH;
}

QString unhandledShowsWhat(EXPLORER_WINDOW_TYPES eType)
{
    return QStringLiteral("Unhandled showsWhat(): %1").arg(eType);
}

// Differs from unhandledShowsWhat in its text only. Both have the same signature, so that
// runEditCommand can take either one as its fUnhandled.
QString unhandledWhat(EXPLORER_WINDOW_TYPES eType)
{
    return QStringLiteral("Unhandled this->eWhat: %1").arg(eType);
}
} // namespace

// ---- navigation ----

bool ExplorerMDI::navigateBack()
{
    QM_GUARD_BEGIN
    const ExplorerMDIHistoryEntry* pEntry = aHistory.navigateBack();
    if (!pEntry)
    {
        QM_WARN_NULL(pEntry);
        return false;
    }
    // The history stands on the entry already: showing it adds nothing.
    return showThis(pEntry->getObject(), pEntry->getWindowType(), true, true, HGT_NONE, true);
    QM_GUARD_END(false)
}

bool ExplorerMDI::navigateForward()
{
    QM_GUARD_BEGIN
    const ExplorerMDIHistoryEntry* pEntry = aHistory.navigateForward();
    if (!pEntry)
    {
        QM_LOG_NULL(pEntry);
        return false;
    }
    // The last argument leaves the showing to the show timer, so true means that the request was
    // accepted, not that the view is already there. Two quick steps replace each other's waiting
    // request: the history moves twice, but only the second entry is shown.
    return showThis(pEntry->getObject(), pEntry->getWindowType(), true, true, HGT_NONE, true);
    QM_GUARD_END(false)
}

bool ExplorerMDI::isNavigateBackPossible() const
{
    return aHistory.isNavigateBackPossible();
}

bool ExplorerMDI::isNavigateForwardPossible() const
{
    return aHistory.isNavigateForwardPossible();
}

// ---- enable questions ----

bool ExplorerMDI::isThereSomethingToSave() const
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return pOrgaDB->isThereSomethingToSave();
    QM_GUARD_END(false)
}

// The callers pass generic lambdas, so fAsk is compiled once for each view class it is called
// with, and the classes need no common base. The definition stands in this source file, so only
// code in this file can use the template with new lambdas.
template <bool bAlsoOtherGraphs, typename F>
bool ExplorerMDI::askEditView(F fAsk, MATRIX_COMMAND eMatrixCommand) const
{
    // The window type picks the view, not the pointer that happens to be set. If the view is
    // missing, the && gives false without a log entry, unlike in runEditCommand: the enable
    // questions only ask.
    if (eWhat == EWT_DEPARTMENT_GRAPH)
        return pDepartmentGraph && fAsk(*pDepartmentGraph);
    if (eWhat == EWT_WORKGROUP_GRAPH)
        return pWorkgroupGraph && fAsk(*pWorkgroupGraph);
    if (isTable(eWhat))
        return pBrowser && fAsk(*pBrowser);
    // This has to be decided at compile time: with false the other branch is dropped, and fAsk is
    // never compiled for ItemGraph. A plain if would require ItemGraph to have isPastePossible.
    if constexpr (!bAlsoOtherGraphs)
    {
        // Pasting goes into the organisation graphs and the tables only.
        Q_UNUSED(eMatrixCommand)
        if (!isKnown(eWhat))
            QM_LOG_WARN(unhandledWhat(eWhat));
        return false;
    }
    else
    {
        if (eWhat == EWT_PERSPECTIVE)
            return callMatrixGraph(eMatrixCommand);
        if (isRelationGraph(eWhat))
            return pItemGraph && fAsk(*pItemGraph);
        // Types 1 to 13 have been answered by now. Apart from the placeholder, only a value the
        // enum does not name gets here.
        if (eWhat != EWT_NONE)
            QM_LOG_WARN(unhandledWhat(eWhat));
        return false;
    }
}

bool ExplorerMDI::isCutPossible() const
{
    QM_GUARD_BEGIN
    return askEditView<true>([](const auto& rView) { return rView.isCutPossible(); }, MC_IS_CUT_POSSIBLE);
    QM_GUARD_END(false)
}

bool ExplorerMDI::isCopyPossible() const
{
    QM_GUARD_BEGIN
    return askEditView<true>([](const auto& rView) { return rView.isCopyPossible(); }, MC_IS_COPY_POSSIBLE);
    QM_GUARD_END(false)
}

bool ExplorerMDI::isPastePossible() const
{
    // MC_NONE is only a filler here, as this variant of askEditView does not read the command.
    QM_GUARD_BEGIN
    return askEditView<false>([](const auto& rView) { return rView.isPastePossible(); }, MC_NONE);
    QM_GUARD_END(false)
}

bool ExplorerMDI::isDeletePossible() const
{
    QM_GUARD_BEGIN
    return askEditView<true>([](const auto& rView) { return rView.isDeletePossible(); }, MC_IS_DELETE_POSSIBLE);
    QM_GUARD_END(false)
}

bool ExplorerMDI::isCopyAsPicturePossible() const
{
    // Goes by the pointers instead of the window type. At most one view is set, so the order does
    // not matter; with a table or the placeholder all four are null and the answer is false.
    return pItemGraph || getMatrixGraphWidget() || pDepartmentGraph || pWorkgroupGraph;
}

bool ExplorerMDI::isCreateTextBoxPossible() const
{
    return getMatrixGraphWidget() != nullptr;
}

bool ExplorerMDI::isCreatePictureBoxPossible() const
{
    return getMatrixGraphWidget() != nullptr;
}

// The zoom does not depend on the graph's current value: the graphs keep
// it within their limits themselves.
bool ExplorerMDI::isZoomingPossible() const
{
    // Judges by the window type alone and does not check that the view exists. zoom makes that
    // check itself, so it can still fail after a true from here.
    QM_GUARD_BEGIN
    if (eWhat == EWT_DEPARTMENT_GRAPH || eWhat == EWT_WORKGROUP_GRAPH || eWhat == EWT_PERSPECTIVE)
        return true;
    if (!isKnown(eWhat))
        QM_LOG_WARN(unhandledShowsWhat(eWhat));
    return false;
    QM_GUARD_END(false)
}

bool ExplorerMDI::isZoomInPossible() const
{
    return isZoomingPossible();
}

bool ExplorerMDI::isZoomOutPossible() const
{
    return isZoomingPossible();
}

// ---- edit commands ----

template <typename F>
bool ExplorerMDI::runEditCommand(F fRun, MATRIX_COMMAND eMatrixCommand,
                                 QString (*fUnhandled)(EXPLORER_WINDOW_TYPES))
{
    // In this switch, break means one thing only: the view that the type needs is missing. It
    // leads to the log entry below the switch, while every other outcome returns directly.
    switch (eWhat)
    {
    case EWT_DEPARTMENT_GRAPH:
        if (!pDepartmentGraph)
            break;
        return fRun(*pDepartmentGraph);
    case EWT_WORKGROUP_GRAPH:
        if (!pWorkgroupGraph)
            break;
        return fRun(*pWorkgroupGraph);
    case EWT_DEPARTMENT_TABLE:
    case EWT_WORKGROUP_TABLE:
    case EWT_PERSON_TABLE:
    case EWT_ROLE_TABLE:
    case EWT_MATERIAL_TABLE:
        if (!pBrowser)
            break;
        return fRun(*pBrowser);
    case EWT_PERSPECTIVE:
        // Comes before the check for the graph, so that a command in which the perspective graph
        // has no part fails quietly and is not logged as a missing view.
        if (eMatrixCommand == MC_NONE)
            return false;
        if (!getMatrixGraphWidget())
            break;
        return callMatrixGraph(eMatrixCommand);
    case EWT_NONE:
    case EWT_ITEM_GRAPH:
    case EWT_KEYWORD_GRAPH:
    case EWT_CATEGORY_GRAPH:
    case EWT_COUNTRY_GRAPH:
    case EWT_LANGUAGE_GRAPH:
        return false;
    // Only here is the text for the log built, by the function the caller chose.
    default:
        QM_LOG_WARN(fUnhandled(eWhat));
        return false;
    }
    logMissingEditView();
    return false;
}

bool ExplorerMDI::editCut()
{
    QM_GUARD_BEGIN
    return runEditCommand([](auto& rView) { return rView.editCut(); }, MC_NONE, unhandledShowsWhat);
    QM_GUARD_END(false)
}

bool ExplorerMDI::editCopy()
{
    QM_GUARD_BEGIN
    // The matrix has no items of its own to copy: it goes as a picture.
    return runEditCommand([](auto& rView) { return rView.editCopy(); }, MC_COPY_AS_PICTURE,
                          unhandledShowsWhat);
    QM_GUARD_END(false)
}

bool ExplorerMDI::copyAsPicture()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // Has its own switch because the choice of views differs from runEditCommand: the relation
    // graphs take part, the tables do not.
    switch (eWhat)
    {
    case EWT_DEPARTMENT_GRAPH:
        if (!pDepartmentGraph)
        {
            QM_LOG_NULL(pDepartmentGraph);
            return false;
        }
        return pDepartmentGraph->copyAsPicture();
    case EWT_WORKGROUP_GRAPH:
        if (!pWorkgroupGraph)
        {
            QM_LOG_NULL(pWorkgroupGraph);
            return false;
        }
        return pWorkgroupGraph->copyAsPicture();
    case EWT_PERSPECTIVE:
        if (!getMatrixGraphWidget())
        {
            QM_LOG_NULL(pMatrixGraph);
            return false;
        }
        return callMatrixGraph(MC_COPY_AS_PICTURE);
    case EWT_ITEM_GRAPH:
    case EWT_KEYWORD_GRAPH:
    case EWT_CATEGORY_GRAPH:
    case EWT_COUNTRY_GRAPH:
    case EWT_LANGUAGE_GRAPH:
        if (!pItemGraph)
        {
            QM_LOG_NULL(pItemGraph);
            return false;
        }
        return pItemGraph->copyAsPicture();
    default:
        // A table or the placeholder has no picture: nothing is copied,
        // and the command says so.
        return false;
    }
    QM_GUARD_END(false)
}

bool ExplorerMDI::editPaste()
{
    QM_GUARD_BEGIN
    return runEditCommand([](auto& rView) { return rView.editPaste(); }, MC_NONE, unhandledWhat);
    QM_GUARD_END(false)
}

bool ExplorerMDI::editDelete(bool)
{
    // The parameter has no name because it is ignored: the graphs and tables get false whatever
    // the caller passed.
    QM_GUARD_BEGIN
    return runEditCommand([](auto& rView) { return rView.editDelete(false); }, MC_DELETE,
                          unhandledShowsWhat);
    QM_GUARD_END(false)
}

bool ExplorerMDI::editSelectAll()
{
    QM_GUARD_BEGIN
    return runEditCommand([](auto& rView) { return rView.editSelectAll(); }, MC_NONE,
                          unhandledShowsWhat);
    QM_GUARD_END(false)
}

// Called when runEditCommand has found the view missing. The relation graphs and the placeholder
// have returned before that, so the last branch stands for the tables.
void ExplorerMDI::logMissingEditView() const
{
    if (eWhat == EWT_DEPARTMENT_GRAPH)
        QM_LOG_ERROR("this->pDepartmentGraph is NULL");
    else if (eWhat == EWT_WORKGROUP_GRAPH)
        QM_LOG_ERROR("this->pWorkgroupGraph is NULL");
    else if (eWhat == EWT_PERSPECTIVE)
        QM_LOG_ERROR("pMatrixGraph is NULL");
    else
        QM_LOG_ERROR("pBrowser is NULL");
}

// ---- zoom ----

bool ExplorerMDI::zoomIn()
{
    // The 0 fills the percent parameter, which the department and workgroup graphs use only for
    // MC_SET_ZOOM_FACTOR.
    return zoom(MC_ZOOM_IN, 0);
}

bool ExplorerMDI::zoomOut()
{
    return zoom(MC_ZOOM_OUT, 0);
}

bool ExplorerMDI::setZoomFactor(int iPercent)
{
    return zoom(MC_SET_ZOOM_FACTOR, iPercent);
}

// For the department and workgroup graphs, whatever is neither MC_ZOOM_IN nor MC_ZOOM_OUT ends in
// setZoomFactor with iPercent. Callers must therefore pass one of the three zoom commands and no
// other.
bool ExplorerMDI::zoom(MATRIX_COMMAND eCommand, int iPercent)
{
    QM_GUARD_BEGIN
    switch (eWhat)
    {
    case EWT_DEPARTMENT_GRAPH:
        if (!pDepartmentGraph)
        {
            QM_LOG_ERROR("this->pDepartmentGraph is NULL");
            return false;
        }
        if (eCommand == MC_ZOOM_IN)
            return pDepartmentGraph->zoomIn();
        if (eCommand == MC_ZOOM_OUT)
            return pDepartmentGraph->zoomOut();
        // The chart's own value, not the preview's.
        return pDepartmentGraph->setZoomFactor(iPercent, false);
    case EWT_WORKGROUP_GRAPH:
        if (!pWorkgroupGraph)
        {
            QM_LOG_ERROR("this->pWorkgroupGraph is NULL");
            return false;
        }
        if (eCommand == MC_ZOOM_IN)
            return pWorkgroupGraph->zoomIn();
        if (eCommand == MC_ZOOM_OUT)
            return pWorkgroupGraph->zoomOut();
        return pWorkgroupGraph->setZoomFactor(iPercent);
    case EWT_PERSPECTIVE:
        if (!getMatrixGraphWidget())
        {
            QM_LOG_ERROR("this->pMatrixGraph is NULL");
            return false;
        }
        return callMatrixGraph(eCommand, iPercent);
    // The types without zoom are listed instead of caught by a default. This way a compiler can
    // warn when a new type is not handled, and an unknown value drops out of the switch to the
    // warning below.
    case EWT_NONE:
    case EWT_DEPARTMENT_TABLE:
    case EWT_WORKGROUP_TABLE:
    case EWT_PERSON_TABLE:
    case EWT_ROLE_TABLE:
    case EWT_MATERIAL_TABLE:
    case EWT_ITEM_GRAPH:
    case EWT_KEYWORD_GRAPH:
    case EWT_CATEGORY_GRAPH:
    case EWT_COUNTRY_GRAPH:
    case EWT_LANGUAGE_GRAPH:
        return false;
    }
    QM_LOG_WARN(unhandledShowsWhat(eWhat));
    return false;
    QM_GUARD_END(false)
}

bool ExplorerMDI::resetHighlights()
{
    QM_GUARD_BEGIN
    if (pItemGraph)
        return pItemGraph->resetHighlights();
    if (getMatrixGraphWidget())
        return callMatrixGraph(MC_RESET_HIGHLIGHTS);
    if (pDepartmentGraph)
        return pDepartmentGraph->resetHighlights();
    if (pWorkgroupGraph)
        return pWorkgroupGraph->resetHighlights();
    // A table or the placeholder has no highlights to reset, which counts as success.
    return true;
    QM_GUARD_END(false)
}

bool ExplorerMDI::refreshBrowser()
{
    // Only schedules a repaint of the table's visible area; nothing is read again from the
    // database here. Without a table there is nothing to repaint, and the result is still true.
    QM_GUARD_BEGIN
    if (pBrowser)
        pBrowser->viewport()->update();
    return true;
    QM_GUARD_END(false)
}

void ExplorerMDI::focusInEvent(QFocusEvent* pEvent)
{
    QWidget::focusInEvent(pEvent);
    // When the window gets the focus, the main window receives fresh answers for cut, copy and
    // delete, taken from the view shown at that moment.
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->setSomethingSelected(isCutPossible(), isCopyPossible(), isDeletePossible());
    QM_GUARD_END_VOID
}
