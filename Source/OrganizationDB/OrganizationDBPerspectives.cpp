// The database's side of its perspectives: loading, saving, selective save,
// counting and deleting, each handed on to the perspective collection.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/NSF/FormulaText.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "ItemGraph/ItemGraph.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <memory>

// Loads, saves, counts and deletes the matrix perspectives through the collection aPerspectives,
// and passes calls on to the explorer window and its graphs. Whether a perspective is fetched,
// skipped or refused depends on the interface type, on whether the database is new and on
// supportsPerspectives. Deleting changes the collection first and tells the window afterwards. The
// window may be absent, so whatever needs it tests the pointer first.
bool OrganizationDB::loadPerspectivesCompletely(DBInterface*, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!supportsPerspectives())
        return false;
    return aPerspectives.load(pDBDatabase);
    QM_GUARD_END(false)
}

// Fetches the contents of a single perspective on demand. For XML and for a new database it
// answers true before the pointers are tested, so there a null perspective or database is no
// failure.
bool OrganizationDB::loadPerspective(Perspective* pPerspective, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (eInterfaceType == INTF_XML)
        return true;
    if (isNew())
        return true;
    if (!supportsPerspectives() || !pPerspective || !pDBDatabase)
        return false;
    // Contents already in memory are not read again, which spares the search in the database.
    if (pPerspective->areItemsLoaded())
        return true;
    // The key is a name the user typed: quoted, it stays a value.
    const QString strFormula = QStringLiteral("SELECT FORM = \"fa_MatrixPerspective\" & ") +
                               pDBDatabase->getFieldName(2, DATA_SET_PERSPECTIVE) + QStringLiteral(" = ") +
                               FormulaText::quote(pPerspective->getKey());
    // The data set is owned here and released on each way out, also when loadFromDataSet fails.
    std::unique_ptr<DataSet> pDataSet(pDBDatabase->getDocumentBySearchFormula(strFormula, DATA_SET_PERSPECTIVE));
    if (!pDataSet)
        return false;
    if (!pPerspective->loadFromDataSet(pDataSet.get(), true, true))
        return false;
    // One that is in the collection already counts as added.
    return aPerspectives.addPerspective(pPerspective) || aPerspectives.isThisPerspectiveIn(pPerspective);
    QM_GUARD_END(false)
}

// Having no support for perspectives counts as success here, as there is nothing to write, whereas
// loadPerspectivesCompletely answers false in the same case.
bool OrganizationDB::savePerspectives(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport)
{
    QM_GUARD_BEGIN
    if (!supportsPerspectives())
        return true;
    return aPerspectives.save(pDBDatabase, bSaveAll, bExport);
    QM_GUARD_END(false)
}

bool OrganizationDB::countNewDirtyAndDeletedPerspectives(int* piNew, int* piDirty, int* piDeleted) const
{
    QM_GUARD_BEGIN
    return aPerspectives.countNewDirtyAndDeletedPerspectives(piNew, piDirty, piDeleted);
    QM_GUARD_END(false)
}

// Saves only the perspectives passed in, over a connection opened for this call. XML is turned
// away first, before an interface is created.
bool OrganizationDB::saveThesePerspectives(QList<Perspective*> aListPerspectives, bool bWithoutAsking)
{
    QM_GUARD_BEGIN
    if (eInterfaceType == INTF_XML)
    {
        QM_LOG_WARN("Selective saving is currently not supported in XML");
        return false;
    }
    // Declared before the database opened through it. Locals are destroyed in reverse order, so
    // the database goes first and the interface is still there while it does.
    DBInterface aDBInterface(eInterfaceType);
    if (aDBInterface.hasFailed())
        return false;
    // A database that does not open reaches the writer as null, which
    // reports it.
    std::unique_ptr<DBDatabase> pDBDatabase(openForSelectiveSave(&aDBInterface, true));
    const bool bResult =
        aPerspectives.saveThesePerspectives(pDBDatabase.get(), aListPerspectives, bWithoutAsking, false);
    // Ends the wait state after success and failure alike.
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

// The collection decides first: if it does not delete the perspective, neither the change mark nor
// the window is touched.
bool OrganizationDB::deletePerspective(Perspective* pPerspective)
{
    QM_GUARD_BEGIN
    if (!aPerspectives.deletePerspective(pPerspective))
        return false;
    // An XML file loses the perspective at the next save: Save is offered.
    if (eInterfaceType == INTF_XML)
        somethingChanged();
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->perspectiveDeleted(pPerspective);
    return true;
    QM_GUARD_END(false)
}

// Registers a change for every interface type, whereas deletePerspective does so only for XML. If
// the collection does not delete, nothing is registered and the window hears nothing.
bool OrganizationDB::deleteAllPerspectives(bool)
{
    QM_GUARD_BEGIN
    if (!aPerspectives.deleteAll(true))
        return false;
    somethingChanged();
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->allPerspectivesDeleted();
    return true;
    QM_GUARD_END(false)
}

Perspective* OrganizationDB::getARandomPerspective() const
{
    QM_GUARD_BEGIN
    return aPerspectives.getARandomPerspective();
    QM_GUARD_END(nullptr)
}

bool OrganizationDB::isPerspectiveOpen(const Perspective* pPerspective) const
{
    QM_GUARD_BEGIN
    ExplorerMDI* pWindow = getExplorerMDI();
    // The tests build on each other: the current perspective is asked for only when there is a
    // window and it shows a perspective. A null perspective is never open.
    return pPerspective && pWindow && pWindow->showsWhat() == EWT_PERSPECTIVE &&
           pWindow->getCurrentPerspective() == pPerspective;
    QM_GUARD_END(false)
}

// Returns null when there is no explorer window, so callers have to test the result. The same
// holds for the other graph getters below.
DepartmentGraph* OrganizationDB::getDepartmentGraph() const
{
    ExplorerMDI* pWindow = getExplorerMDI();
    return pWindow ? pWindow->getDepartmentGraph() : nullptr;
}

WorkgroupGraph* OrganizationDB::getWorkgroupGraph() const
{
    ExplorerMDI* pWindow = getExplorerMDI();
    return pWindow ? pWindow->getWorkgroupGraph() : nullptr;
}

ItemGraph* OrganizationDB::getItemGraph() const
{
    ExplorerMDI* pWindow = getExplorerMDI();
    return pWindow ? pWindow->getItemGraph() : nullptr;
}

// Passes the setting to each graph that exists. Without a window there is nothing to switch, which
// counts as success.
bool OrganizationDB::changeToColorCursor(bool bColorCursor)
{
    QM_GUARD_BEGIN
    ExplorerMDI* pWindow = getExplorerMDI();
    if (!pWindow)
        return true;
    // Each graph is called before its result is combined, so one that fails does not keep the next
    // from switching. A single failure still makes the whole result false.
    bool bResult = true;
    if (DepartmentGraph* pGraph = pWindow->getDepartmentGraph())
        bResult = pGraph->changeToColorCursor(bColorCursor) && bResult;
    if (WorkgroupGraph* pGraph = pWindow->getWorkgroupGraph())
        bResult = pGraph->changeToColorCursor(bColorCursor) && bResult;
    if (ItemGraph* pGraph = pWindow->getItemGraph())
        bResult = pGraph->changeToColorCursor(bColorCursor) && bResult;
    if (MatrixGraph* pGraph = pWindow->getMatrixGraph())
        bResult = pGraph->changeToColorCursor(bColorCursor) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

MatrixGraph* OrganizationDB::getMatrixGraph() const
{
    ExplorerMDI* pWindow = getExplorerMDI();
    return pWindow ? pWindow->getMatrixGraph() : nullptr;
}

// Without a window the answer is false, unlike in changeToColorCursor, where it is true.
bool OrganizationDB::resetHighlights()
{
    QM_GUARD_BEGIN
    ExplorerMDI* pWindow = getExplorerMDI();
    return pWindow ? pWindow->resetHighlights() : false;
    QM_GUARD_END(false)
}
