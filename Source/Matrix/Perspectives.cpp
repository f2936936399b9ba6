// The perspectives of a database: the sorted list, look-ups, deletion and
// what is pending.

#include "Matrix/Perspectives.h"

#include "Matrix/Perspective.h"
#include "Matrix/PerspectiveLoadIndex.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QRandomGenerator>

// The collection has no QObject parent. The database is only referred to and is not deleted with
// it.
Perspectives::Perspectives(OrganizationDB* pNewOrgaDB) : QObject(nullptr), pOrgaDB(pNewOrgaDB) {}

Perspectives::~Perspectives()
{
    close();
}

// Frees the perspectives of all three lists, so an entry may stand in only one of them; in two it
// would be deleted twice. Deletions still pending are dropped without being carried out. The lists
// are emptied, which makes a second call harmless, as when the destructor follows an explicit
// close.
bool Perspectives::close()
{
    QM_GUARD_BEGIN
    deleteAll(false);
    qDeleteAll(aListDeletedPerspectives);
    aListDeletedPerspectives.clear();
    qDeleteAll(aListDeletionsDone);
    aListDeletionsDone.clear();
    // The index holds pointers to the database's items and must not outlive the loaded state.
    pLoadIndex.reset();
    DirtyMarker::resetDirty();
    return true;
    QM_GUARD_END(false)
}

bool Perspectives::isXML() const
{
    return pOrgaDB && pOrgaDB->getInterfaceType() == INTF_XML;
}

// ---- the list ----

bool Perspectives::insertPerspectiveSorted(Perspective* pPerspective)
{
    QM_GUARD_BEGIN
    const QString strName = pPerspective->getDisplayName();
    const QString strKey = pPerspective->getKey();
    for (int i = 0; i < aListPerspectives.count(); ++i)
    {
        const Perspective* pEntry = aListPerspectives.at(i);
        if (!pEntry)
            continue;
        const int iByName = pEntry->getDisplayName().compare(strName, Qt::CaseInsensitive);
        // Sorts by name without regard to case, then by key. With "Alpha" (key k2) in the list,
        // "alpha" (key k1) goes before it and "alpha" (key k3) after it. The place is found only
        // at insertion; a later change of name does not move the entry.
        if (iByName > 0 || (iByName == 0 && pEntry->getKey().compare(strKey, Qt::CaseInsensitive) > 0))
        {
            aListPerspectives.insert(i, pPerspective);
            return true;
        }
    }
    aListPerspectives.append(pPerspective);
    return true;
    QM_GUARD_END(false)
}

bool Perspectives::addPerspective(Perspective* pPerspective)
{
    QM_GUARD_BEGIN
    if (!pPerspective)
    {
        QM_LOG_NULL(pPerspective);
        return false;
    }
    // Compares the objects, not their keys. Adding the same object twice answers false and leaves
    // the list as it is.
    if (aListPerspectives.contains(pPerspective))
        return false;
    return insertPerspectiveSorted(pPerspective);
    QM_GUARD_END(false)
}

bool Perspectives::isThisPerspectiveIn(const Perspective* pPerspective) const
{
    return pPerspective && aListPerspectives.contains(const_cast<Perspective*>(pPerspective));
}

// Answers the perspective with that key if the list has one; the display name passed is then
// ignored. An empty key always creates a new perspective. The collection owns what is answered.
Perspective* Perspectives::createPerspective(const QString& strDisplayName, const QString& strKey)
{
    QM_GUARD_BEGIN
    if (!strKey.isEmpty())
        if (Perspective* pExisting = getPerspectiveByKey(strKey))
            return pExisting;
    Perspective* pPerspective = new Perspective(pOrgaDB, strDisplayName, strKey);
    addPerspective(pPerspective);
    return pPerspective;
    QM_GUARD_END(nullptr)
}

// Takes a perspective out of the list once doDelete agrees; otherwise nothing changes. The object
// moves to the deletion list and is not freed, so pointers to it stay valid until close().
bool Perspectives::deletePerspective(Perspective* pPerspective)
{
    QM_GUARD_BEGIN
    if (!pPerspective)
        return false;
    if (!pPerspective->doDelete())
        return false;
    aListPerspectives.removeAll(pPerspective);
    if (!aListDeletedPerspectives.contains(pPerspective))
        aListDeletedPerspectives.append(pPerspective);
    // A deleted perspective that still counted as new would pass for unsaved work in save().
    pPerspective->resetNew();
    // For an XML database doDelete returns before it sets the mark, so it is set here.
    pPerspective->setDeleted();
    return true;
    QM_GUARD_END(false)
}

// Empties the list, either by freeing the perspectives, as close() does, or by moving them to the
// deletion list for the next save.
bool Perspectives::deleteAll(bool bToDeletionList)
{
    QM_GUARD_BEGIN
    const QList<Perspective*> aListAll = aListPerspectives;
    // The list is emptied before the first entry goes, so a look-up made meanwhile cannot meet a
    // freed perspective.
    aListPerspectives.clear();
    for (Perspective* pPerspective : aListAll)
    {
        if (!pPerspective)
            continue;
        if (bToDeletionList)
        {
            // Marked deleted, so that a save removes the stored documents
            // (a Notes database) and nothing brings it back into the list.
            pPerspective->setDeleted();
            if (!aListDeletedPerspectives.contains(pPerspective))
                aListDeletedPerspectives.append(pPerspective);
        }
        else
            delete pPerspective;
    }
    // isDirty() looks at the deletion list for XML only, so the collection's own mark is needed to
    // report these deletions for a Notes database.
    if (bToDeletionList)
        DirtyMarker::setDirty();
    return true;
    QM_GUARD_END(false)
}

// Moves a perspective from the pending deletions to the finished ones. It stays in memory until
// close(), and isKeyTaken still counts its key. One that was not pending is ignored.
void Perspectives::deletionDone(Perspective* pPerspective)
{
    if (!aListDeletedPerspectives.removeAll(pPerspective))
        return;
    if (!aListDeletionsDone.contains(pPerspective))
        aListDeletionsDone.append(pPerspective);
}

// ---- look-ups ----

Perspective* Perspectives::getPerspectiveByKey(const QString& strKey) const
{
    QM_GUARD_BEGIN
    if (strKey.isEmpty())
        return nullptr;
    // Searches the current list only, so a deleted perspective is not found by its key.
    for (Perspective* pPerspective : aListPerspectives)
        if (pPerspective && pPerspective->getKey().compare(strKey, Qt::CaseInsensitive) == 0)
            return pPerspective;
    return nullptr;
    QM_GUARD_END(nullptr)
}

Perspective* Perspectives::getPerspectiveByDisplayName(const QString& strDisplayName) const
{
    QM_GUARD_BEGIN
    if (strDisplayName.isEmpty())
        return nullptr;
    // If several perspectives share the name, the first in sort order is answered.
    for (Perspective* pPerspective : aListPerspectives)
        if (pPerspective && pPerspective->getDisplayName().compare(strDisplayName, Qt::CaseInsensitive) == 0)
            return pPerspective;
    return nullptr;
    QM_GUARD_END(nullptr)
}

// With the perspective being renamed as pExcept, its own present name does not count as taken.
bool Perspectives::doesThisNameExist(const QString& strDisplayName, const Perspective* pExcept) const
{
    QM_GUARD_BEGIN
    if (strDisplayName.isEmpty())
        return false;
    for (const Perspective* pPerspective : aListPerspectives)
        if (pPerspective && pPerspective != pExcept &&
            pPerspective->getDisplayName().compare(strDisplayName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
    QM_GUARD_END(false)
}

// Looks through the deleted perspectives too, unlike getPerspectiveByKey, so that a new one does
// not get the key of one whose deletion is pending or just done.
bool Perspectives::isKeyTaken(const QString& strKey, const Perspective* pExcept) const
{
    QM_GUARD_BEGIN
    if (strKey.isEmpty())
        return false;
    for (const QList<Perspective*>* pList : {&aListPerspectives, &aListDeletedPerspectives, &aListDeletionsDone})
        for (const Perspective* pPerspective : *pList)
            if (pPerspective && pPerspective != pExcept &&
                pPerspective->getKey().compare(strKey, Qt::CaseInsensitive) == 0)
                return true;
    return false;
    QM_GUARD_END(true)
}

Perspective* Perspectives::getARandomPerspective() const
{
    QM_GUARD_BEGIN
    if (aListPerspectives.isEmpty())
        return nullptr;
    // The bound is exclusive: three entries give an index from 0 to 2. The empty list is handled
    // above because it has no valid index.
    return aListPerspectives.at(static_cast<int>(QRandomGenerator::global()->bounded(aListPerspectives.count())));
    QM_GUARD_END(nullptr)
}

// ---- pending changes ----

bool Perspectives::isDirty() const
{
    QM_GUARD_BEGIN
    if (DirtyMarker::isDirty())
        return true;
    for (const Perspective* pPerspective : aListPerspectives)
        if (pPerspective && (pPerspective->isDirty() || pPerspective->isNew()))
            return true;
    // An XML file still contains a deleted perspective until it is written again. For other stores
    // doDelete has already removed the documents.
    return isXML() && !aListDeletedPerspectives.isEmpty();
    QM_GUARD_END(false)
}

// Counts each perspective once, as deleted before new before changed: one that is both new and
// changed adds to the new ones only. Finished deletions are not counted.
bool Perspectives::countNewDirtyAndDeletedPerspectives(int* piNew, int* piDirty, int* piDeleted) const
{
    QM_GUARD_BEGIN
    if (!piNew || !piDirty || !piDeleted)
    {
        QM_LOG_ERROR("A counter is NULL");
        return false;
    }
    *piNew = 0;
    *piDirty = 0;
    *piDeleted = 0;
    for (const Perspective* pPerspective : aListPerspectives)
    {
        if (!pPerspective)
            continue;
        if (pPerspective->isDeleted())
            ++*piDeleted;
        else if (pPerspective->isNew())
            ++*piNew;
        else if (pPerspective->isDirty())
            ++*piDirty;
    }
    *piDeleted += aListDeletedPerspectives.count();
    return true;
    QM_GUARD_END(false)
}

void Perspectives::addDirtyPerspectives(QListWidget* pListWidget) const
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_ERROR("pBox is NULL");
        return;
    }
    // The widget's signals are held back while it is filled, and the former state is restored
    // afterwards, so a caller's own block stays in force.
    const bool bBlocked = pListWidget->blockSignals(true);
    for (Perspective* pPerspective : aListPerspectives)
    {
        if (!pPerspective || !(pPerspective->isDirty() || pPerspective->isDeleted() || pPerspective->isNew()))
            continue;
        QString strText = pPerspective->getDisplayName();
        // Here "changed" goes before "new", so a perspective that is both is labelled changed
        // although the counters above count it as new.
        if (pPerspective->isDeleted())
            strText += tr(" (deleted)");
        else if (pPerspective->isDirty())
            strText += tr(" (changed)");
        else
            strText += tr(" (new)");
        QListWidgetItem* pEntry = new QListWidgetItem(strText, pListWidget);
        // The entry carries a bare pointer, which has to be cast back to Perspective* and is valid
        // only as long as the perspective exists.
        pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pPerspective)));
    }
    pListWidget->blockSignals(bBlocked);
    QM_GUARD_END_VOID
}

void Perspectives::addDeletedPerspectives(QListWidget* pListWidget) const
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_ERROR("pBox is NULL");
        return;
    }
    const bool bBlocked = pListWidget->blockSignals(true);
    // Gathers the marked entries of the current list first, then the deletion list. The latter
    // needs no null check, since null is turned away before anything is appended to it.
    QList<Perspective*> aListDeleted;
    for (Perspective* pPerspective : aListPerspectives)
        if (pPerspective && pPerspective->isDeleted())
            aListDeleted.append(pPerspective);
    aListDeleted.append(aListDeletedPerspectives);
    for (Perspective* pPerspective : qAsConst(aListDeleted))
    {
        QListWidgetItem* pEntry = new QListWidgetItem(pPerspective->getDisplayName() + tr(" (deleted)"), pListWidget);
        pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pPerspective)));
    }
    pListWidget->blockSignals(bBlocked);
    QM_GUARD_END_VOID
}
