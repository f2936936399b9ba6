// What is dragged over a box and dropped on it: workgroups become its
// sub-workgroups, persons in its upper half its manager and in its lower
// half its members, material resources its members; a new workgroup, a
// colour, keywords and categories; and from other programs a picture that
// becomes the photo of the workgroup or of the tile under the mouse.
//
// A drop never deletes or detaches what was dragged: a workgroup, person or
// material resource of another database is copied in (or its namesake
// used), a tile dropped on another box leaves its person in its first
// workgroup. A database that cannot be saved takes no drop on a box.

#include "WorkgroupGraph/WorkgroupControl.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgObjectExists.h"
#include "DragAndDrop/DragExecutor.h"
#include "DragAndDrop/DragMode.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/DropSupport.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "WorkgroupGraph/PersonControl.h"
#include "WorkgroupGraph/WorkgroupCommands.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

namespace
{
// Null without a main window, so callers test the result before they use it.
DragPool* dragPool()
{
    return pAppWin ? pAppWin->getDragPool() : nullptr;
}

void logUnhandledPoolMode(int iMode)
{
    QM_LOG_WARN(QStringLiteral("Unhandled pDragPool->whatIsIn(): %1").arg(iMode));
}

// A match here only lets the drag in. dropEvent reads the files and addresses itself and can still
// refuse. The "url" file type admits a local link file, whose target is looked at only at the
// drop.
bool isPictureData(const QMimeData* pMimeData)
{
    return Functions::containsSupportedPictureFile(pMimeData) || Functions::containsEmbeddedPictureUrl(pMimeData) ||
           Functions::containsSupportedPictureURL(pMimeData) ||
           Functions::containsOneOfTheseFileTypes(pMimeData, {QStringLiteral("url")});
}

// The drop action is set back to the proposed one before accepting, so a value set earlier on the
// event does not reach the source. Enter and move events derive from QDropEvent, so one helper
// serves all three handlers.
void acceptProposed(QDropEvent* pEvent)
{
    pEvent->setDropAction(pEvent->proposedAction());
    pEvent->accept();
}

// Materials count here too: these are the modes whose items become members or manager.
// highlightDropArea and dropEvent list the same eleven modes in switches of their own, so a mode
// added here must be added there as well.
bool isPersonMode(int iMode)
{
    switch (iMode)
    {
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
        return true;
    default:
        return false;
    }
}

// The wait state of a member drop, ended whatever the drop does.
class MemberWait
{
public:
    MemberWait()
    {
        if (pAppWin)
            pAppWin->myWait(true, WorkgroupControl::tr("Inserting workgroup members..."), 0);
    }
    ~MemberWait()
    {
        if (pAppWin)
            pAppWin->myWait(false, QString(), 0);
    }
};
} // namespace

// Unzooms first and subtracts afterwards, because getPosition() is in unzoomed units. If
// unzoomPoint gives (150, 100) and the box is at (100, 80), the result is (50, 20).
QPoint WorkgroupControl::boxPoint(const QPoint& aZoomedPoint) const
{
    return unzoomPoint(aZoomedPoint.x(), aZoomedPoint.y()) - getPosition();
}

// ---------------------------------------------------------------------------
// Drag enter and move

bool WorkgroupControl::dragEnterEvent(QDragEnterEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return false;
    // The box is the target now, so the canvas takes its own goal mark away, even if the drag is
    // refused below.
    if (pWorkspace)
        pWorkspace->hideGoalRect();
    // A box without a canvas counts as not editable.
    const bool bEdit = pWorkspace && pWorkspace->isEditAllowed();
    if (!DragExecutor::isInternalDrag(pEvent))
    {
        if (bEdit && isPictureData(pEvent->mimeData()))
        {
            acceptProposed(pEvent);
            return true;
        }
        pEvent->ignore();
        return false;
    }
    DragPool* pDragPool = dragPool();
    if (!pDragPool || !bEdit)
        return false;
    const int iMode = pDragPool->whatIsIn();
    switch (iMode)
    {
    case DP_WORKGROUPS:
    case DP_NEW_WORKGROUP:
    case DP_ADDRESS_BOOK_WORKGROUPS:
        // The limit itself is refused too: were WG_MAX_LEVEL 5, a box on level 4 would still take
        // a sub-workgroup and one on level 5 would not.
        if (iLevel >= WG_MAX_LEVEL)
        {
            if (!getRect().contains(unzoomPoint(pEvent->pos().x(), pEvent->pos().y())))
                update();
            return false;
        }
        // Refuses a box whose own workgroup is among the dragged ones, such as the box where the
        // drag began.
        if (pDragPool->isThisWorkgroupIn(pWorkgroup))
            return false;
        break;
    case DP_COLOR:
    case DP_KEYWORDS:
    case DP_CATEGORIES:
        break;
    default:
        // Other modes are refused in silence. Only DP_UNUSED_19 and values above DP_LANGUAGES are
        // logged, so a mode appended to the enumeration shows up in the log until it is handled
        // here.
        if (!isPersonMode(iMode))
        {
            if (iMode == DP_UNUSED_19 || iMode > DP_LANGUAGES)
                logUnhandledPoolMode(iMode);
            return false;
        }
        // Persons and materials need a workgroup at once. Colours, keywords and categories pass
        // here without one and then fail in dropEvent.
        if (!pWorkgroup)
            return false;
        break;
    }
    // Lights the whole box first; with persons, the next dragMoveEvent moves the mark to the
    // manager area if the mouse is there.
    highlight(true);
    acceptProposed(pEvent);
    return true;
    QM_GUARD_END(false)
}

void WorkgroupControl::dragMoveEvent(QDragMoveEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    if (pWorkspace)
        pWorkspace->hideGoalRect();
    DragPool* pDragPool = dragPool();
    // The event of a foreign drag is left untouched, and no part of the box is marked for it.
    if (!DragExecutor::isInternalDrag(pEvent) || !pDragPool)
        return;
    if (!pWorkspace || !pWorkspace->isEditAllowed())
    {
        pEvent->ignore();
        return;
    }
    const int iMode = pDragPool->whatIsIn();
    switch (iMode)
    {
    case DP_WORKGROUPS:
    case DP_NEW_WORKGROUP:
    case DP_ADDRESS_BOOK_WORKGROUPS:
        // The same two refusals as on entering. This handler returns nothing, so it can answer
        // only through the event: ignore() stands where dragEnterEvent returns false.
        if (iLevel >= WG_MAX_LEVEL || pDragPool->isThisWorkgroupIn(pWorkgroup))
        {
            if (iLevel >= WG_MAX_LEVEL && !getRect().contains(unzoomPoint(pEvent->pos().x(), pEvent->pos().y())))
                update();
            pEvent->ignore();
            return;
        }
        highlight(true);
        acceptProposed(pEvent);
        return;
    // No highlight here: dragEnterEvent has lit the box already, and these modes do not
    // distinguish its halves.
    case DP_COLOR:
    case DP_KEYWORDS:
    case DP_CATEGORIES:
        acceptProposed(pEvent);
        return;
    default:
        if (!isPersonMode(iMode) || !pWorkgroup)
        {
            if (iMode == DP_UNUSED_19 || iMode > DP_LANGUAGES)
                logUnhandledPoolMode(iMode);
            pEvent->ignore();
            return;
        }
        // The manager area lights up alone; the member area with the box.
        highlightDropArea(true, boxPoint(pEvent->pos()));
        acceptProposed(pEvent);
        return;
    }
    QM_GUARD_END_VOID
}

// Marks the part of the box that would take the drop, or clears the mark when bOn is false. For
// persons and materials the marks of box and manager area exclude each other, so the branches
// switch one off before they set the other.
void WorkgroupControl::highlightDropArea(bool bOn, const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = dragPool();
    if (!pDragPool)
        return;
    const int iMode = pDragPool->whatIsIn();
    switch (iMode)
    {
    case DP_WORKGROUPS:
    case DP_ADDRESS_BOOK_WORKGROUPS:
    case DP_KEYWORDS:
    case DP_CATEGORIES:
        highlight(bOn);
        break;
    case DP_PERSONS:
    case DP_CARD_PERSON:
    case DP_UNUSED_4:
    case DP_ADDRESS_BOOK_PERSONS:
    case DP_TILE_PERSON:
    case DP_UNUSED_6:
        // DP_UNUSED_6 takes the manager branch wherever the mouse is, just as dropEvent hands it
        // to dropManager in both halves.
        if (iMode != DP_UNUSED_6 && isMemberArea(aPoint))
        {
            highlightManagerRect(false);
            highlight(bOn);
        }
        else if (bManagerRectHighlighted != bOn)
        {
            // Reached only when the manager mark has to change, so further moves inside the area
            // repaint nothing. On the first move after entering, the mark is off and bOn is true:
            // the highlight of the box goes and the manager area lights up.
            highlight(false);
            highlightManagerRect(bOn);
        }
        break;
    // These modes can only add members, so the point is not looked at and the whole box is marked,
    // unless it is in the wanted state already.
    case DP_UNUSED_5:
    case DP_MATERIALS:
    case DP_TILE_MATERIAL:
    case DP_CARD_MATERIAL:
    case DP_UNUSED_17:
        if ((eItemDisplayState == IDS_HIGHLIGHTED) != bOn)
        {
            highlightManagerRect(false);
            highlight(bOn);
        }
        break;
    case DP_COUNTRY:
    case DP_LANGUAGES:
        break;
    default:
        logUnhandledPoolMode(iMode);
        break;
    }
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// The drop

void WorkgroupControl::dropEvent(QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    // The drop helpers of this class do not repeat this test, so it must stay ahead of all of
    // them.
    if (!pWorkspace || !pWorkspace->isEditAllowed())
    {
        pEvent->ignore();
        return;
    }
    // Taken before anything changes: a member drop rearranges the graph and may move the box,
    // while the choice of the half and the clearing of the mark both need the place where the
    // mouse was.
    const QPoint aPoint = boxPoint(pEvent->pos());
    if (!DragExecutor::isInternalDrag(pEvent))
    {
        const QMimeData* pMimeData = pEvent->mimeData();
        // getPersonControl expects unzoomed canvas coordinates, so the position of the box is
        // added back: (50, 20) in a box at (100, 80) becomes (150, 100).
        PersonControl* pTile = getPersonControl(aPoint + getPosition());
        // Files come first, then picture addresses, then the target of a link file. The first one
        // taken ends the drop, so of three dropped pictures at most one is used.
        for (const QString& strFile : Functions::getSupportedPictureFiles(pMimeData))
            if (pTile ? pTile->dropPictureFile(strFile) : dropPictureFile(strFile))
            {
                acceptProposed(pEvent);
                return;
            }
        // Only the item downloads, and only from http and https.
        Item* pTarget = pTile ? pTile->getItem() : pWorkgroup;
        if (pTarget)
        {
            for (const QUrl& aUrl : Functions::getPictureURLs(pMimeData))
                if (pTarget->dropPictureURL(aUrl))
                {
                    acceptProposed(pEvent);
                    return;
                }
            const QUrl aUrl = Functions::getUrlFromLocalUrlFile(pMimeData);
            // On entering, only the type of the link file counted. Its target is read and tested
            // here for the first time.
            if (aUrl.isValid() && Functions::isSupportedPictureUrl(aUrl) && pTarget->dropPictureURL(aUrl))
            {
                acceptProposed(pEvent);
                return;
            }
        }
        pEvent->ignore();
        return;
    }

    DragPool* pDragPool = dragPool();
    if (!pDragPool)
        return;
    // The drop can re-create the boxes, this one included. The guarded pointer then turns null,
    // which is tested before a member is touched again.
    QPointer<WorkgroupControl> pSelf(this);
    // Move and copy have the same effect: the functions that receive the action hand it on or
    // leave their parameter unnamed.
    const Qt::DropAction eAction = pEvent->dropAction();
    bool bResult = false;
    const int iMode = pDragPool->whatIsIn();
    switch (iMode)
    {
    case DP_WORKGROUPS:
    case DP_ADDRESS_BOOK_WORKGROUPS:
        if (!pWorkgroup)
        {
            pEvent->ignore();
            return;
        }
        bResult = dropSubWorkgroups(eAction);
        break;
    case DP_PERSONS:
    case DP_CARD_PERSON:
    case DP_UNUSED_4:
    case DP_TILE_PERSON:
        bResult = isMemberArea(aPoint) ? dropPersonsAsMembers(eAction) : dropManager(eAction);
        break;
    case DP_ADDRESS_BOOK_PERSONS:
        bResult = isMemberArea(aPoint) ? dropPersonsAsMembers(Qt::CopyAction) : dropManager(Qt::CopyAction);
        break;
    // This mode and the next fix the role themselves, whichever half the mouse is in: members
    // here, manager there.
    case DP_UNUSED_5:
        bResult = dropPersonsAsMembers(eAction);
        break;
    case DP_UNUSED_6:
        bResult = dropManager(eAction);
        break;
    case DP_NEW_WORKGROUP:
        // On the deepest level the && stops before anything is created, and the false result leads
        // to ignore() below.
        bResult = iLevel < WG_MAX_LEVEL && pWorkspace->dropNewWorkgroup(pWorkgroup, false, QPoint(0, 0));
        break;
    // Without a workgroup or with an invalid colour nothing is set, and the drop counts as
    // refused.
    case DP_COLOR:
        // The workgroup's own colour, which the box paints, as a press in
        // the colour mode gives it.
        bResult = pWorkgroup && pDragPool->getColor().isValid() && pWorkgroup->setBkdColor(pDragPool->getColor());
        break;
    case DP_MATERIALS:
    case DP_TILE_MATERIAL:
    case DP_UNUSED_17:
    case DP_CARD_MATERIAL:
        bResult = dropMaterials(eAction);
        break;
    case DP_KEYWORDS:
    case DP_CATEGORIES:
        // The workgroup's own drop tags it.
        bResult = pWorkgroup && pWorkgroup->drop(pDragPool);
        break;
    default:
        // Nothing took the drop: it is not reported as done.
        logUnhandledPoolMode(iMode);
        pEvent->ignore();
        return;
    }
    // The box is gone: from here on even reading a field would access freed memory.
    if (!pSelf)
        return;
    // Done before the result is tested, so a refused drop leaves no mark either. For materials
    // this assignment is already enough, as highlightDropArea then compares false with false and
    // does nothing. For a person dropped in the upper half it is that call which clears the
    // manager area.
    eItemDisplayState = IDS_NORMAL;
    highlightDropArea(false, aPoint);
    update();
    if (!bResult)
    {
        pEvent->ignore();
        return;
    }
    if (OrganizationDB* pOrgaDB = getOrgaDB())
        pOrgaDB->somethingChanged();
    acceptProposed(pEvent);
    QM_GUARD_END_VOID
}

bool WorkgroupControl::dropPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_ERROR("pWorkgroup is NULL");
        return false;
    }
    return pWorkgroup->dropPictureFile(strFileName);
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Workgroups

bool WorkgroupControl::dropSubWorkgroups(Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    DragPool* pDragPool = dragPool();
    if (!pWorkgroup || !pOrgaDB || !pDragPool)
        return false;
    // One flag for the whole drop: each call passes its address on to the report about existing
    // names, so what is stored there holds for the remaining workgroups and is gone with the next
    // drop.
    bool bAskAgain = true;
    bool bResult = true;
    if (pDragPool->holdsNames())
    {
        // Address-book entries: the names, and at the same positions the
        // keys "note ID;address book" of a Notes address book.
        const QStringList strListNames = pDragPool->getNames();
        for (int i = 0; i < strListNames.size(); ++i)
        {
            const QString strName = DropSupport::withoutLeadingBlanks(strListNames.at(i));
            // The import gets the index and not the name, so the list must be neither filtered nor
            // sorted beforehand, or names and keys would no longer match.
            Workgroup* pDropped = DropSupport::importAddressbookWorkgroup(pOrgaDB, pDragPool, i);
            // Tested after the import and before the link, so a workgroup whose import was
            // cancelled is not attached. Those attached earlier stay, and the rearranging after
            // the loop still takes place.
            if (pAppWin && pAppWin->bCancelRequested)
                break;
            if (!pDropped)
            {
                // The import gave nothing, so the name has to do. If the pool has a source
                // database, the name is looked up as it is; otherwise
                // buildOrRemoveUnknownWorkgroup decides first, and an empty answer means there is
                // no workgroup to attach.
                const QString strKept = pDragPool->getOrgaDB()
                                            ? strName
                                            : pOrgaDB->buildOrRemoveUnknownWorkgroup(pAppWin, strName, nullptr);
                pDropped = strKept.isEmpty() ? nullptr : pOrgaDB->getWorkgroupByName(strKept);
            }
            if (!pDropped)
            {
                bResult = false;
                continue;
            }
            // The call stands left of && so that it runs even after a failure. With the results
            // true, false, true all three workgroups are tried and bResult ends as false.
            bResult = dropSubWorkgroup(eAction, pDropped, false, false, &bAskAgain) && bResult;
            // An entry found or imported belongs to this database already, so dropSubWorkgroup
            // only links it; its box is requested here.
            if (WorkgroupGraph* pGraph = getWorkgroupGraph())
                pGraph->insertNewWorkgroup(pDropped, false);
        }
        // Once after the loop, not after each workgroup.
        pOrgaDB->reArrangeWorkgroupGraphic();
    }
    else
    {
        bool bHierarchically = false;
        // The question comes up only if dragged workgroups are related to each other; otherwise
        // they are attached flat without asking.
        if (pDragPool->areThereRelations(DP_WORKGROUPS))
            bHierarchically = WorkgroupCommands::askDropHierarchically();
        // The loop takes the workgroups out of the pool and ends when the pool yields no more, so
        // the pool cannot be read for them afterwards.
        if (bHierarchically)
        {
            // Parents first: a dragged workgroup below another dragged one
            // follows its parent.
            while (Workgroup* pDropped = pDragPool->takeFirstWorkgroupWithoutParent())
                bResult = dropSubWorkgroup(eAction, pDropped, true, false, &bAskAgain) && bResult;
        }
        else
        {
            // Flat: if A and its child B are dropped on C, both come directly below C.
            const QList<Item*> aListDropped = pDragPool->getWorkgroupsAsList();
            for (Item* pItem : aListDropped)
                bResult =
                    dropSubWorkgroup(eAction, static_cast<Workgroup*>(pItem), false, false, &bAskAgain) && bResult;
        }
        pOrgaDB->reArrangeWorkgroupGraphic();
    }
    pOrgaDB->selectAllWorkgroups(false);
    return bResult;
    QM_GUARD_END(false)
}

// Attaches one workgroup. One of this database only gains a parent; one of another database is
// created here first and then linked. True also means that the link was there already; false means
// refused, reported as existing, or not created.
bool WorkgroupControl::dropSubWorkgroup(Qt::DropAction, Workgroup* pDropped, bool bHierarchically, bool,
                                        bool* pbAskAgain)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pDropped || !pWorkgroup || !pOrgaDB)
        return false;
    DragPool* pDragPool = dragPool();
    if (pDropped->getOrgaDB() == pOrgaDB)
    {
        // Hierarchically, a workgroup whose dragged parent came first stays
        // below it.
        if (bHierarchically && pDragPool)
        {
            // Old and new are the same object because nothing is copied in this branch; the branch
            // for another database passes the copy instead.
            pDragPool->exchangeParentWorkgroup(pDropped, pDropped);
            // If A and its child B are dropped on C, A comes first, has no dragged parent and goes
            // below C. B then has A as its dragged parent and returns here, so it is not put
            // directly below C as well.
            if (!pDropped->getDropParentWorkgroups().isEmpty())
                return true;
        }
        // Repeating a drop is a success, not an error, and adds no second link.
        if (pDropped->hasThisParentWorkgroup(pWorkgroup))
            return true;
        // A workgroup above this one would become its own ancestor (the
        // parent rules allow cycles, which loaded data may hold); the
        // workgroup itself is refused by those rules. Either way the
        // dropped one keeps its other parents.
        if (pWorkgroup->isBelow(pDropped))
        {
            // Example: C is below A, and A is dropped on C. C->isBelow(A) holds, so the user is
            // told and the drop of A fails.
            Prompter::information(nullptr, tr("Setting Parent Workgroup..."),
                                  tr("The workgroup '%1' cannot include '%2': '%2' includes it already.")
                                      .arg(pWorkgroup->getName(false, false, false),
                                           pDropped->getName(false, false, false)));
            return false;
        }
        return pDropped->insertParentWorkgroup(pWorkgroup, false);
    }
    // Another database's workgroup: a new one of its name, type and
    // description here; the dragged one stays in its database.
    const QString strName = pDropped->getName(false, false, false);
    // All names of the dragged workgroup take part in the search, so a match need not be its main
    // name.
    if (Workgroup* pExisting = pOrgaDB->getWorkgroupByNames(strName, pDropped->getAllNames()))
    {
        if (pDragPool && pDragPool->getOrgaDB())
        {
            DlgObjectExists::report(tr("A workgroup '%1'\nalready exists in database\n'%2'.")
                                        .arg(pExisting->getAllNames().join(QStringLiteral("; ")), pOrgaDB->getTitle()),
                                    pbAskAgain);
            return false;
        }
    }
    Workgroup* pCopy = pOrgaDB->createAWorkgroup(strName, QStringList(), pDropped->getWorkgroupType(),
                                                 pDropped->getDescription(), nullptr, false, false);
    if (!pCopy)
        return false;
    // Also where the database does not know its graph yet.
    if (pWorkspace)
        pWorkspace->insertNewWorkgroup(pCopy, false);
    if (bHierarchically && pDragPool)
    {
        // Puts the copy in the place of the original, so that dragged children that come later
        // find the copy as their parent and not the workgroup of the other database.
        pDragPool->exchangeParentWorkgroup(pDropped, pCopy);
        const QList<Item*> aListDropParents = pDropped->getDropParentWorkgroups();
        // A copy with dragged parents gets those instead of this box's workgroup; only the topmost
        // ones reach the last line. A with child B dropped on C gives a copy of A below C and a
        // copy of B below that copy.
        if (!aListDropParents.isEmpty())
            return pCopy->setParentWorkgroups(aListDropParents, true);
    }
    return pCopy->insertParentWorkgroup(pWorkgroup, false);
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Members

bool WorkgroupControl::dropPersonsAsMembers(Qt::DropAction)
{
    // Members and manager share dropPersons; only the flag differs.
    return dropPersons(Qt::CopyAction, false);
}

bool WorkgroupControl::dropManager(Qt::DropAction)
{
    return dropPersons(Qt::CopyAction, true);
}

bool WorkgroupControl::dropPersons(Qt::DropAction, bool bAsManager)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = dragPool();
    if (!pWorkgroup || !pDragPool)
        return false;
    bool bResult = true;
    {
        // Lives in a block of its own so that the wait state is over before finishMemberDrop
        // updates the canvas; the early return below ends it too.
        const MemberWait aWait;
        const QList<Item*> aListPersons = DropSupport::takeDroppedItems(
            getOrgaDB(), ORGA_ITEM_PERSON, bAsManager, true, pWorkspace, tr("Inserting workgroup members..."));
        // Nobody was added, so the tiles and the layout need no update.
        if (aListPersons.isEmpty())
            return false;
        // A tile dropped on its own box becomes a member there, also the
        // manager's.
        const bool bFromThisBox =
            pDragPool->whatIsIn() == DP_TILE_PERSON && pDragPool->getSourceWorkgroup() == pWorkgroup;
        for (Item* pItem : aListPersons)
        {
            Person* pPerson = static_cast<Person*>(pItem);
            // The removal must come before the adding, or it would take out the person just added.
            // A manager's tile dropped in the lower half thus gives up the manager's place and
            // comes back as a member.
            if (!bAsManager && bFromThisBox)
                pPerson->removeFromWorkgroup(pWorkgroup, true);
            // Called before bResult is looked at, so one failure does not keep the remaining
            // persons out.
            bResult = pPerson->addToWorkgroup(pWorkgroup, bAsManager, true, true) && bResult;
        }
    }
    finishMemberDrop();
    return bResult;
    QM_GUARD_END(false)
}

// Materials have no manager role, so the half of the box does not matter and a tile from this same
// box is not removed first.
bool WorkgroupControl::dropMaterials(Qt::DropAction)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
        return false;
    bool bResult = true;
    {
        const MemberWait aWait;
        const QList<Item*> aListMaterials = DropSupport::takeDroppedItems(
            getOrgaDB(), ORGA_ITEM_MATERIAL, false, true, pWorkspace, tr("Inserting workgroup members..."));
        if (aListMaterials.isEmpty())
            return false;
        for (Item* pItem : aListMaterials)
            bResult = static_cast<Material*>(pItem)->addToWorkgroup(pWorkgroup, true, true) && bResult;
    }
    finishMemberDrop();
    return bResult;
    QM_GUARD_END(false)
}

// The common end of both member drops. The callers only return a local value after it, and
// dropEvent tests its guarded pointer before it goes on.
void WorkgroupControl::finishMemberDrop()
{
    QM_GUARD_BEGIN
    if (pWorkspace)
    {
        // Tiles first, layout second: the size of a box can vary with its members, so arranging
        // earlier would work with the old tiles.
        pWorkspace->updateMembersOfControls();
        pWorkspace->arrange(true, AM_STANDARD);
    }
    if (pAppWin)
        pAppWin->updateDragDropBoxes(DRAG_MODE_WORKGROUP_GRAPH, getOrgaDB(), false, false, false, false, false, false);
    QM_GUARD_END_VOID
}
