// What is dragged over a box and dropped on it: departments become its
// sub-departments, persons and material resources its members, a person
// its manager; a new department, a colour, keywords, categories or a
// country; and from other programs a picture that becomes its photo.
//
// A person or material resource of another database is cloned into this
// one and stays where it is: a drop never deletes what was dragged from
// another database.

#include "DepartmentGraph/DepartmentControl.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/DropSupport.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSet>
#include <QUrl>


namespace
{
DragPool* dragPool()
{
    // Null while there is no application window, so each caller has to check the result before it
    // asks for the content.
    return pAppWin ? pAppWin->getDragPool() : nullptr;
}

void logUnhandledPoolMode(int iMode)
{
    QM_LOG_WARN(QStringLiteral("Unhandled pDragPool->whatIsIn(): %1").arg(iMode));
}

// The wait state of a member drop, ended whatever the drop does.
class MemberWait
{
public:
    // Switches the wait state on for as long as the object lives. The drop methods hold it as a
    // named local variable; an unnamed temporary would end the wait at once.
    MemberWait()
    {
        if (pAppWin)
            pAppWin->myWait(true, DepartmentControl::tr("Inserting department members..."), 0);
    }
    ~MemberWait()
    {
        // Runs on each way out of the drop method, an exception that unwinds it included, so the
        // wait state cannot stay on.
        if (pAppWin)
            pAppWin->myWait(false, QString(), 0);
    }
};
} // namespace

void DepartmentControl::dragMoveEvent(QDragMoveEvent* pEvent)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = dragPool();
    // Drags from other programs are left alone here; dropEvent handles their pictures.
    if (!pEvent || !DepartmentGraphWorkspace::isInternalDrag(pEvent) || !pDragPool)
        return;
    const int iMode = pDragPool->whatIsIn();
    switch (iMode)
    {
    case DP_DEPARTMENTS:
    case DP_NEW_DEPARTMENT:
        if (pDepartmentGraphWorkspace)
            pDepartmentGraphWorkspace->hideDragRect();
        // Accepted without a test of the position, and without marking the box as a target.
        pEvent->acceptProposedAction();
        break;
    // These modes are neither accepted nor logged: a box has no use for them, and they are
    // expected to pass over it.
    case DP_WORKGROUPS:
    case DP_ROLES:
    case DP_NEW_WORKGROUP:
    case DP_ADDRESS_BOOK_WORKGROUPS:
    case DP_EMPTY:
    case DP_LANGUAGES:
        break;
    case DP_PERSONS:
    case DP_CARD_PERSON:
    case DP_UNUSED_4:
    case DP_UNUSED_5:
    case DP_UNUSED_6:
    case DP_ADDRESS_BOOK_PERSONS:
    case DP_TILE_PERSON:
    case DP_MATERIALS:
    case DP_TILE_MATERIAL:
    case DP_UNUSED_17:
    case DP_CARD_MATERIAL:
    case DP_COUNTRY:
    {
        // A box without a department has nothing that could take a member or a country, so the
        // move stays unaccepted.
        if (!pRepresentedDepartment)
            break;
        // The event counts in zoomed workspace coordinates, while rect(false) is unzoomed. Without
        // the conversion the test would miss the box at zoom factors other than 1.
        const QPoint aPoint = pDepartmentGraphWorkspace ? pDepartmentGraphWorkspace->getUnzoomedPoint(pEvent->pos())
                                                        : pEvent->pos();
        // Called on each move, with false as well, so the mark goes away once the pointer has left
        // the rectangle.
        highlightAsDropTarget(rect(false).contains(aPoint));
        pEvent->acceptProposedAction();
        break;
    }
    // These change the department or its box as a whole, so no target mark is set for them.
    case DP_COLOR:
    case DP_KEYWORDS:
    case DP_CATEGORIES:
        pEvent->acceptProposedAction();
        break;
    default:
        logUnhandledPoolMode(iMode);
        pEvent->acceptProposedAction();
        break;
    }
    QM_GUARD_END_VOID
}

void DepartmentControl::dropEvent(QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    // Drops from other programs are handled completely in this branch and never reach the drag
    // pool, whose content belongs to internal drags.
    if (!DepartmentGraphWorkspace::isInternalDrag(pEvent))
    {
        const QMimeData* pMimeData = pEvent->mimeData();
        // Local files are tried before addresses, so nothing is loaded from the net when a file
        // already gives the photo. The first picture that is taken ends the drop; a failed one
        // lets the next have its turn.
        for (const QString& strFile : Functions::getSupportedPictureFiles(pMimeData))
            if (dropPictureFile(strFile))
            {
                pEvent->acceptProposedAction();
                return;
            }
        if (pRepresentedDepartment)
        {
            // Only the item downloads, and only from http and https.
            for (const QUrl& aUrl : Functions::getPictureURLs(pMimeData))
                if (pRepresentedDepartment->dropPictureURL(aUrl))
                {
                    pEvent->acceptProposedAction();
                    return;
                }
            // The last attempt: a dropped shortcut file that contains the address of a picture. It
            // has to be valid and of a supported kind before the item is asked.
            const QUrl aUrl = Functions::getUrlFromLocalUrlFile(pMimeData);
            if (aUrl.isValid() && Functions::isSupportedPictureUrl(aUrl) &&
                pRepresentedDepartment->dropPictureURL(aUrl))
            {
                pEvent->acceptProposedAction();
                return;
            }
        }
        // Nothing usable was found, and the source of the drag is told so.
        pEvent->ignore();
        return;
    }

    DragPool* pDragPool = dragPool();
    if (!pDragPool)
        return;
    // Cases that do not set a result, such as a colour, count as done.
    bool bResult = true;
    const int iMode = pDragPool->whatIsIn();
    switch (iMode)
    {
    case DP_DEPARTMENTS:
        if (!pRepresentedDepartment)
            return;
        // The action is passed on here because departments can be moved or copied; the member
        // drops below ignore it.
        bResult = dropSubDepartments(pEvent->dropAction());
        break;
    case DP_PERSONS:
    case DP_CARD_PERSON:
    case DP_UNUSED_5:
    case DP_UNUSED_6:
    case DP_TILE_PERSON:
        bResult = dropPersonsAsMembers(pEvent->dropAction());
        break;
    case DP_ADDRESS_BOOK_PERSONS:
        bResult = dropPersonsAsMembers(Qt::CopyAction);
        break;
    // This mode makes the dropped person the manager, while the other person modes add members.
    case DP_UNUSED_4:
        bResult = dropManager(pEvent->dropAction());
        break;
    case DP_NEW_DEPARTMENT:
        if (pDepartmentGraphWorkspace)
            bResult = pDepartmentGraphWorkspace->dropNewDepartment(pRepresentedDepartment, -1);
        break;
    case DP_COLOR:
        // An invalid colour leaves the box as it is.
        if (pDragPool->getColor().isValid())
            setBkdColor(pDragPool->getColor());
        break;
    case DP_MATERIALS:
    case DP_TILE_MATERIAL:
    case DP_UNUSED_17:
    case DP_CARD_MATERIAL:
        bResult = dropMaterials(pEvent->dropAction());
        break;
    case DP_KEYWORDS:
    case DP_CATEGORIES:
        if (pRepresentedDepartment)
        {
            if (!pOrgaDB)
            {
                QM_WARN_NULL(pOrgaDB);
                return;
            }
            // Both modes share the database check above and differ only in the list they fill. The
            // tags have to be turned into objects of this database before the department can take
            // them.
            if (iMode == DP_KEYWORDS)
                bResult = pRepresentedDepartment->addKeywords(
                    pOrgaDB->getKeywordsAsList(pDragPool->getKeywords(), true), true);
            else
                bResult = pRepresentedDepartment->addCategories(
                    pOrgaDB->getCategoriesAsList(pDragPool->getCategories(), true), true);
        }
        break;
    case DP_COUNTRY:
    {
        Country* pCountry = pDragPool->getCountry();
        if (!pCountry)
        {
            QM_WARN_NULL(pCountry);
            return;
        }
        // Without a department the result is false, and the drop is ignored at the end.
        bResult = pRepresentedDepartment && pRepresentedDepartment->setCountry(pCountry);
        break;
    }
    default:
        // Nothing took the drop: it is not reported as done.
        logUnhandledPoolMode(iMode);
        pEvent->ignore();
        return;
    }
    // Takes back the mark that dragMoveEvent set. A new case should therefore leave the switch
    // with break; a return would skip this step, the change notice and the answer to the drag
    // source.
    highlightAsDropTarget(false);
    if (pRepresentedDepartment && pOrgaDB)
        pOrgaDB->somethingChanged();
    if (bResult)
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}

bool DepartmentControl::dropPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
    {
        QM_LOG_WARN("DepartmentControl does not show an item. Dropping a picture file is not supported.");
        return false;
    }
    // A false result is not final for dropEvent, which then tries the next file or address.
    return pRepresentedDepartment->dropPictureFile(strFileName);
    QM_GUARD_END(false)
}

bool DepartmentControl::dropSubDepartments(Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
        return false;
    // The data is changed first; the walk below then reads the new tree and finds what has no box
    // yet.
    const bool bResult = pRepresentedDepartment->dropSubDepartments(eAction);
    // Copies from another database have no box yet; the moved ones keep
    // theirs and now hang below this box.
    if (pDepartmentGraphWorkspace)
    {
        QList<Department*> aListWithoutBox;
        QList<Department*> aListPending{pRepresentedDepartment};
        QSet<Department*> aSetVisited;
        // Walks the tree breadth first from this department. If a copy B with a sub-department C
        // was dropped on A, the order is A, B, C, and the list without boxes becomes B, C: a
        // parent gets its box before the departments below it.
        while (!aListPending.isEmpty())
        {
            Department* pDepartment = aListPending.takeFirst();
            // A department that can be reached twice, or a circle in the data, would otherwise be
            // inserted twice or keep the loop running forever.
            if (aSetVisited.contains(pDepartment))
                continue;
            aSetVisited.insert(pDepartment);
            if (!pDepartment->getDepartmentControl())
                aListWithoutBox.append(pDepartment);
            aListPending.append(pDepartment->getSubDepartments().getDepartments());
        }
        // Inserted only after the walk has ended, so the tree is not read while boxes are being
        // added.
        for (Department* pDepartment : aListWithoutBox)
            pDepartmentGraphWorkspace->insertNewDepartment(pDepartment);
        // The order matters: the roots are worked out once all boxes exist, then the
        // sub-departments are unfolded, and the arranging comes last because it depends on both.
        pDepartmentGraphWorkspace->recalculateRootSubList();
        setShowSubDepartments(true, false);
        pDepartmentGraphWorkspace->arrange(nullptr, false);
    }
    return bResult;
    QM_GUARD_END(false)
}

QList<Item*> DepartmentControl::takeDroppedItems(ORGA_ITEM_TYPE eKind, bool bFirstOnly)
{
    // The callers cast the items to the class that belongs to eKind, so a call must ask for the
    // same kind that it casts to.
    return DropSupport::takeDroppedItems(pOrgaDB, eKind, bFirstOnly, false, pDepartmentGraphWorkspace,
                                         tr("Inserting department members..."));
}

bool DepartmentControl::dropPersonsAsMembers(Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
        return false;
    const MemberWait aWait;
    // The question for a person engaged elsewhere comes on every road, as
    // the property box asks it: a drop with the move action too.
    Q_UNUSED(eAction)
    for (Item* pItem : takeDroppedItems(ORGA_ITEM_PERSON, false))
        static_cast<Person*>(pItem)->addToDepartment(pRepresentedDepartment, false, true, false, true);
    // True also when no item was taken, so an empty or cancelled drop is not reported as a
    // failure.
    return true;
    QM_GUARD_END(false)
}

bool DepartmentControl::dropMaterials(Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
        return false;
    // Starts before the items are taken, so the wait state covers taking them as well as adding
    // them.
    const MemberWait aWait;
    Q_UNUSED(eAction)
    for (Item* pItem : takeDroppedItems(ORGA_ITEM_MATERIAL, false))
        static_cast<Material*>(pItem)->addToDepartment(pRepresentedDepartment, true, false, true);
    return true;
    QM_GUARD_END(false)
}

bool DepartmentControl::dropManager(Qt::DropAction)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
        return false;
    const MemberWait aWait;
    // A department has one manager, so only the first person is taken, however many were dragged.
    const QList<Item*> aList = takeDroppedItems(ORGA_ITEM_PERSON, true);
    // The second argument is true here and false in dropPersonsAsMembers; it is what makes the
    // person the manager and not a plain member.
    if (!aList.isEmpty())
        static_cast<Person*>(aList.first())->addToDepartment(pRepresentedDepartment, true, true, false, true);
    return true;
    QM_GUARD_END(false)
}
