// Departments dropped on empty canvas: one department of this chart moved
// among its siblings or to the level under the pointer, departments of
// this database moved to the top (or kept below their parents), those of
// another database copied here, new departments, and vCard files.
//
// Every placement of this database's departments is checked before the
// first one moves: a drop that one department refuses moves none.

#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "Dialogs/DlgObjectExists.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "OrganizationDB/DropSupport.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QDropEvent>
#include <QSet>

namespace
{
// Turns a drop on the canvas into moves, copies or a new department, with the application's drag
// pool as the shared source of what is dragged. dropDepartments is the entry: it first lets
// reorderDepartment try a move among siblings, then derives a level from the pointer and branches
// by the pool's content. Departments of this database are moved after checkPlacements has accepted
// them; those of another database are copied by copyDepartmentHere. In a hierarchical drop parents
// must be handled before their children, because the pool then supplies each child's new parent.
DragPool* dragPool()
{
    return pAppWin ? pAppWin->getDragPool() : nullptr;
}

// The pool's departments with every parent before its children, without
// taking them out of the pool (the drop parents are set on those still in
// it).
QList<Department*> parentsFirst(const QList<Item*>& aListItems)
{
    // Pool items that are not departments are dropped from the list here.
    QList<Department*> aListLeft;
    for (Item* pItem : aListItems)
        if (Department* pDepartment = qobject_cast<Department*>(pItem))
            aListLeft.append(pDepartment);
    QList<Department*> aListOrdered;
    while (!aListLeft.isEmpty())
    {
        // Built anew in each round, because a department may go as soon as its parent has left the
        // list. With the pool order B, A and A the parent of B, the first round passes over B and
        // takes A, the second takes B.
        const QSet<Department*> aSetLeft(aListLeft.cbegin(), aListLeft.cend());
        int iNext = 0;
        for (; iNext < aListLeft.size(); ++iNext)
        {
            Department* pParent = aListLeft.at(iNext)->getParentDepartment();
            if (!pParent || !aSetLeft.contains(pParent))
                break;
        }
        // Stored parents may form a loop: the rest then goes in pool order.
        if (iNext == aListLeft.size())
            iNext = 0;
        // Each round takes exactly one department out, so the loop ends even when the stored
        // parents form a ring.
        aListOrdered.append(aListLeft.takeAt(iNext));
    }
    return aListOrdered;
}

// The sort key a department would have below pParent, with this database's delimiter between the
// parent's path and the name. Without a parent the name alone is the key.
QString pathBelow(const OrganizationDB* pOrgaDB, const Department* pParent, const QString& strName)
{
    return pParent ? pParent->getNameAndPath() + pOrgaDB->getDepartmentPathDelimiter() + strName : strName;
}
} // namespace

// Converts the height of an unzoomed point into a level for the drop. Only the side-by-side and
// mixed alignments are searched by level tops; for the others the answer is 0.
int DepartmentGraphWorkspace::getDropLevel(const QPoint& aPoint) const
{
    const ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment = getAlignment(false);
    if (eAlignment != DGA_SIDE_BY_SIDE && eAlignment != DGA_MIXED)
        return 0;
    const int* piTops = levelTops(false);
    // The first top at or below the pointer ends the search, and the level before it is the
    // answer, with level 0 reported as -1. With tops 0, 100 and 200, y = 150 stops at i = 2 and
    // gives 1, while y = 50 stops at i = 1 and gives -1. A point exactly on a top still counts to
    // the level above it. Below the last top the answer is 0.
    for (int i = 0; i < MAX_DEPT_LEVEL; ++i)
        if (aPoint.y() <= piTops[i])
            return i - 1 == 0 ? -1 : i - 1;
    return 0;
}

// Gives two answers: *pbDone tells whether the drop was handled here, the return value whether the
// move succeeded. While *pbDone is false the return value means nothing and the caller goes on
// with the other kinds of drop.
bool DepartmentGraphWorkspace::reorderDepartment(const QDropEvent* pEvent, bool* pbDone)
{
    *pbDone = false;
    DragPool* pDragPool = dragPool();
    if (!pDragPool || pDragPool->whatIsIn() != DP_DEPARTMENTS || pDragPool->countDepartments() != 1)
        return false;
    Department* pDepartment = static_cast<Department*>(pDragPool->getFirstItem(ORGA_ITEM_DEPARTMENT));
    // Only a department of this chart has a place among these siblings; one
    // of another database is copied.
    if (!pDepartment || pDepartment->getOrgaDB() != pOrgaDB)
        return false;
    DepartmentControl* pOwn = pDepartment->getDepartmentControl();
    if (!pOwn)
        return false;
    Department* pParent = pDepartment->getParentDepartment();
    // Top-level departments have no parent, so the canvas's root department stands in as the owner
    // of their sibling order.
    Department* pOwner = pParent ? pParent : &aRootDepartment;
    const QPoint aPoint = getUnzoomedPoint(pEvent->pos());
    DepartmentControl* pLeft = nullptr;
    DepartmentControl* pRight = nullptr;
    // Siblings may lie side by side or below one another. In the second case the box above takes
    // the role of the left neighbour and the box below that of the right one.
    if (arrangesBeside(pParent))
    {
        pLeft = getNextLeftDepartmentControl(aPoint, pParent);
        pRight = getNextRightDepartmentControl(aPoint, pParent);
    }
    else
    {
        pLeft = getNextDepartmentControlAbove(aPoint, pParent);
        pRight = getNextDepartmentControlBelow(aPoint, pParent);
    }
    // Next to its own box the department has no new place among its siblings; *pbDone stays false
    // and the drop is treated as one by level.
    if (pOwn == pLeft || pOwn == pRight)
        return false;
    bool bResult = false;
    // The left neighbour decides whenever there is one. The right one matters only at the start of
    // the row, where the department becomes the first. With neither, the drop is not handled here.
    if (pLeft)
        bResult = pDepartment->setLeftNeighbourPtr(pOwner, pLeft->getDepartment());
    else if (pRight && pRight->getDepartment())
        bResult = pDepartment->setAsLeftmostDepartment(pOwner);
    else
        return false;
    *pbDone = true;
    // Arranges even when the move was refused, since the drop counts as handled either way.
    arrange(nullptr, false);
    return bResult;
}

bool DepartmentGraphWorkspace::dropDepartments(const QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = dragPool();
    if (!pEvent || !pDragPool)
        return false;
    bool bDone = false;
    // Must come before the level is used: a single department dropped between its siblings would
    // otherwise be placed by height alone.
    const bool bReordered = reorderDepartment(pEvent, &bDone);
    if (bDone)
        return bReordered;
    const int iLevel = getDropLevel(getUnzoomedPoint(pEvent->pos()));
    if (pDragPool->whatIsIn() == DP_NEW_DEPARTMENT)
    {
        dropNewDepartment(nullptr, iLevel);
        return true;
    }
    if (pDragPool->whatIsIn() != DP_DEPARTMENTS || !pOrgaDB)
        return false;
    // Lives until the function returns and so spans the whole drop, whichever of the two paths
    // below is taken.
    DropSupport::BulkScope aBulk(pOrgaDB);
    return pDragPool->holdsNames() ? dropDepartmentNames(iLevel) : dropDraggedDepartments(iLevel);
    QM_GUARD_END(false)
}

// For a pool that holds names instead of departments. Each name is looked up in the pool's
// database; names not found there are passed over without a message.
bool DepartmentGraphWorkspace::dropDepartmentNames(int iLevel)
{
    DragPool* pDragPool = dragPool();
    OrganizationDB* pSourceDB = pDragPool->getOrgaDB();
    bool bAskAgain = true;
    for (const QString& strName : pDragPool->getDepartmentNames())
    {
        Department* pDepartment =
            pSourceDB ? pSourceDB->getDepartmentBySortKey(DropSupport::withoutLeadingBlanks(strName)) : nullptr;
        if (!pDepartment)
            continue;
        if (pDepartment->getOrgaDB() == pOrgaDB)
        {
            Department* pParent = pDepartment->getParentDepartment();
            // A parent above the drop level is kept, so nothing has to move: with the parent on
            // level 1 and a drop on level 2 the department stays where it is.
            if (pParent && pParent->getActLevel(false) < iLevel)
                continue;
            if (!checkPlacements({pDepartment}, iLevel, false))
                return false;
            pDepartment->setParentDepartment(nullptr, iLevel);
            continue;
        }
        const QString strNameAndPath = pDepartment->getNameAndPath();
        if (pOrgaDB->getDepartmentBySortKey(strNameAndPath))
        {
            DlgObjectExists::report(tr("A department '%1' already exists in database\n'%2'. Name plus path must be "
                                       "unique.\nThis department will be skipped.")
                                        .arg(strNameAndPath, pOrgaDB->getTitle()),
                                    &bAskAgain);
            continue;
        }
        copyDepartmentHere(pDepartment, nullptr, iLevel);
    }
    return true;
}

// Predicts for each department of this database where the drop will put it and answers false at
// the first refusal. It must choose the same targets as dropDraggedDepartments, or the check would
// cover other places than those filled. Departments of other databases are skipped, as they are
// copied and tested later.
bool DepartmentGraphWorkspace::checkPlacements(const QList<Department*>& aListDepartments, int iLevel,
                                               bool bHierarchical)
{
    const QSet<Department*> aSetDragged(aListDepartments.cbegin(), aListDepartments.cend());
    // The places this drop fills: two dragged namesakes cannot take one.
    QSet<QString> aSetTargets;
    for (Department* pDepartment : aListDepartments)
    {
        if (pDepartment->getOrgaDB() != pOrgaDB)
            continue;
        // Where the drop will put it: below its dragged parent in a
        // hierarchical drop, else at the top unless its parent lies above
        // the drop level.
        Department* pParent = pDepartment->getParentDepartment();
        // Null stands for the top level. In a flat drop on level 2, a parent on level 1 stays the
        // target, while one on level 2 or deeper is given up.
        Department* pTarget = nullptr;
        if (bHierarchical)
            pTarget = aSetDragged.contains(pParent) ? pParent : nullptr;
        else if (pParent && pParent->getActLevel(false) < iLevel)
            pTarget = pParent;
        // The department's own checks: not below itself, no namesake at the
        // target. A refused placement shows its own warning, once.
        bool bRefused = pTarget == pDepartment || (pTarget && pTarget->isAChildOf(pDepartment));
        const QString strName = pDepartment->getName(false, false, false);
        // Nothing has moved yet, so a target that is itself being dragged still contributes its
        // old path.
        const QString strTarget = pathBelow(pOrgaDB, pTarget, strName);
        if (!bRefused)
        {
            // Finding the department itself is no clash; it may be dropped where it already is.
            Item* pOther = pOrgaDB->getDepartments().getItemBySortKey(strTarget, pDepartment);
            bRefused = pOther && pOther != pDepartment;
        }
        // Compared in lower case, so "Sales" and "sales" count as one place. Two such departments
        // from different parents, dropped flat to the top, both aim at the same key and the second
        // one stops the drop.
        if (!bRefused && aSetTargets.contains(strTarget.toLower()))
        {
            Prompter::warning(pAppWin, tr("Setting Parent Department..."),
                              tr("More than one of the dropped departments is named '%1', and they would all be "
                                 "placed at the same level.\n\nNothing has been moved.")
                                  .arg(strName));
            return false;
        }
        aSetTargets.insert(strTarget.toLower());
        if (bRefused)
        {
            // The root stands for the top level here: the call warns and
            // refuses as the check predicted, and moves nothing.
            pDepartment->setParentDepartment(pTarget ? pTarget : &aRootDepartment, iLevel);
            return false;
        }
    }
    return true;
}

// Creates the copy in this database under pNewParent, or at the top for null, and answers null
// when the database does not create it. The caller must have ruled out a department with the same
// path.
Department* DepartmentGraphWorkspace::copyDepartmentHere(Department* pDepartment, Department* pNewParent, int iLevel)
{
    Department* pCopy = pOrgaDB->createADepartment(
        pathBelow(pOrgaDB, pNewParent, pDepartment->getName(false, false, false)), pDepartment->isStaffPosition(),
        pDepartment->getDescription(), pDepartment->getStandIns().isEnabled(), false, nullptr, QString());
    if (!pCopy)
        return nullptr;
    DropSupport::carryGroupValues(pCopy, pDepartment);
    pCopy->setParentDepartment(pNewParent, iLevel);
    // The copy may already have received its box on the way here; only one without a box is
    // inserted.
    if (!pCopy->getDepartmentControl())
        insertNewDepartment(pCopy);
    return pCopy;
}

bool DepartmentGraphWorkspace::dropDraggedDepartments(int iLevel)
{
    DragPool* pDragPool = dragPool();
    // Clears the drop parents first, so that those read below come from this drop alone.
    pDragPool->setDropParentDepartments(nullptr);
    bool bHierarchical = false;
    if (pDragPool->areThereRelations(DP_DEPARTMENTS))
    {
        // Ends the wait state before the question, which has to wait for the user.
        AppWin::endWait();
        bHierarchical = Prompter::question(nullptr, tr("Dropping Department(s)..."),
                                           tr("Would you like the departments to be dropped hierarchically?"),
                                           QMessageBox::Yes | QMessageBox::No,
                                           QMessageBox::Yes) == QMessageBox::Yes;
    }
    // Order matters only in a hierarchical drop: a child asks for its drop parent, which is
    // recorded once the parent has been handled.
    QList<Department*> aListDepartments;
    if (bHierarchical)
        aListDepartments = parentsFirst(pDragPool->getDepartments());
    else
        for (Item* pItem : pDragPool->getDepartments())
            if (Department* pDepartment = qobject_cast<Department*>(pItem))
                aListDepartments.append(pDepartment);

    if (!checkPlacements(aListDepartments, iLevel, bHierarchical))
        return false;

    bool bAskAgain = true;
    for (Department* pDepartment : aListDepartments)
    {
        Department* pNewParent = nullptr;
        if (bHierarchical)
        {
            pNewParent = pDepartment->getDropParent();
            // A department of another database cannot be a parent here, so the child goes to the
            // top.
            if (pNewParent && pNewParent->getOrgaDB() != pOrgaDB)
                pNewParent = nullptr;
        }
        else if (pDepartment->getOrgaDB() == pOrgaDB)
        {
            // The same rule as in checkPlacements: the old parent is kept only if it lies above
            // the drop level.
            Department* pParent = pDepartment->getParentDepartment();
            if (pParent && pParent->getActLevel(false) < iLevel)
                pNewParent = pParent;
        }

        if (pDepartment->getOrgaDB() == pOrgaDB)
        {
            if (!pDepartment->setParentDepartment(pNewParent, iLevel))
                return false;
            // A moved department remains the same object, so it replaces itself as the drop parent
            // of its dragged children.
            pDragPool->exchangeParentDepartment(pDepartment, pDepartment);
            continue;
        }
        const QString strName = pDepartment->getName(false, false, false);
        const QString strPath = pathBelow(pOrgaDB, pNewParent, strName);
        Department* pHere = pOrgaDB->getDepartmentBySortKey(strPath);
        if (pHere)
            DlgObjectExists::report(tr("A department '%1' already exists in database\n'%2'. Name plus path must be "
                                       "unique.\nThis department will be skipped.")
                                        .arg(strPath, pOrgaDB->getTitle()),
                                    &bAskAgain);
        else
            pHere = copyDepartmentHere(pDepartment, pNewParent, iLevel);
        // Also done for a skipped department: the namesake already here takes its place. If A
        // exists here and A is dropped with its child B, A is reported and B goes below the
        // existing A.
        if (pHere)
            pDragPool->exchangeParentDepartment(pDepartment, pHere);
    }
    return true;
}

// Creates a department with a unique title, enters it in the database, gives it a box and shows it
// in the property box, if there is one. The colours are the chart's graph values, or black on
// white without a chart.
bool DepartmentGraphWorkspace::dropNewDepartment(Department* pParent, int iLevel)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    const QColor aFontColor = pDepartmentGraph ? pDepartmentGraph->getDefaultDepartmentFontColor(false)
                                               : QColor(Qt::black);
    const QColor aBkdColor = pDepartmentGraph ? pDepartmentGraph->getDefaultDepartmentBkdColor(false)
                                              : QColor(Qt::white);
    Department* pDepartment = new Department(pOrgaDB, pOrgaDB->getUniqueDepartmentTitle(), QString(), QStringList(),
                                             nullptr, pParent, false, QString(), QString(), true, true, QStringList(),
                                             QStringList(), iLevel, aBkdColor, aFontColor, QPixmap(), QString(),
                                             SDA_FOLLOW_GRAPH, QList<Tag*>(), QList<Tag*>(), -1);
    // Makes the database the Qt parent, which deletes the department along with itself.
    pDepartment->setParent(pOrgaDB);
    pDepartment->setNew();
    pDepartment->setDirty();
    pOrgaDB->insertDepartmentSorted(pDepartment, false, true);
    if (pParent)
    {
        // The parent must list the new department, and a collapsed parent is opened, as the new
        // box would otherwise stay hidden below it.
        pParent->addSubDepartment(pDepartment, false);
        if (DepartmentControl* pParentControl = pParent->getDepartmentControl())
            if (!pParentControl->isShowSubs(false))
                pParentControl->setShowSubDepartments(true, false);
    }
    // Clears the old selection before the new box is made and scrolled to.
    pOrgaDB->selectAllDepartments(false);
    insertNewDepartment(pDepartment);
    scrollToThisDepartment(pDepartment);
    if (pAppWin)
        if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
            pPropertyBox->setMode(pDepartment, nullptr, pDepartmentGraph, nullptr, nullptr, false, false, 0);
    pOrgaDB->somethingChanged();
    return true;
    QM_GUARD_END(false)
}

// An empty list or a null database is logged as a warning and answered with false; otherwise the
// database's own result is passed back.
bool DepartmentGraphWorkspace::dropVisitCardFiles(const QStringList& strListFiles)
{
    QM_GUARD_BEGIN
    if (strListFiles.isEmpty())
    {
        QM_WARN_EMPTY(strListFiles);
        return false;
    }
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return false;
    }
    return pOrgaDB->dropVisitCardFiles(strListFiles);
    QM_GUARD_END(false)
}
