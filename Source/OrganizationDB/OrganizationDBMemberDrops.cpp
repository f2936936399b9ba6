// OrganizationDB: persons and material resources dropped from another
// database. Each one is cloned for this database without its department and
// workgroup memberships; its tags come along by path, its stand-ins and a
// person's roles by name where this database has them. One that exists
// here already counts as taken over and is reported until the user
// confirms all such reports of the drop. A move deletes the dragged item
// from its own database once its clone is filed here.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Role.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/DropSupport.h"
#include "log4cxx/LogMacros.h"

namespace
{
// What persons and material resources do differently.
template <class T>
struct MemberKind;

template <>
struct MemberKind<Person>
{
    static QString insertingText() { return OrganizationDB::tr("Inserting persons... "); }
    static Person* findByName(const OrganizationDB* pOrgaDB, const QString& strName)
    {
        return pOrgaDB->getPersonByFullName(strName, true);
    }
    static QString resolveUnknown(OrganizationDB* pOrgaDB, const QString& strName, bool* pbGenerateMissing)
    {
        return pOrgaDB->buildOrRemoveUnknownPerson(pAppWin, strName, pbGenerateMissing);
    }
    static constexpr bool bAddressbookNames = true;
    static QList<Item*> dragged(const DragPool* pDragPool) { return pDragPool->getPersons(); }
    static bool existsHere(const OrganizationDB* pOrgaDB, const Person* pPerson, bool* pbAskAgain)
    {
        return pOrgaDB->doesThisPersonExist(pPerson, true, pbAskAgain);
    }
    static bool integrate(OrganizationDB* pOrgaDB, Person* pClone)
    {
        return pOrgaDB->integratePerson(pClone, false, false);
    }
    static bool isFiled(OrganizationDB* pOrgaDB, const Person* pClone)
    {
        return pOrgaDB->getPersons().hasMember(pClone);
    }
    // The roles this database has of the same name and parameter.
    static void carryRelations(OrganizationDB* pOrgaDB, Person* pClone, const Person* pSource)
    {
        for (Item* pRole : pSource->getRoles().getMembersAsList(false))
            if (Role* pHere = pOrgaDB->getRoleByName(pRole->getSortKey()))
                pClone->addToRole(pHere, true);
    }
    static bool dropOne(OrganizationDB* pOrgaDB, Qt::DropAction eAction, Person* pPerson, bool* pbAskAgain)
    {
        return pOrgaDB->dropPerson(eAction, pPerson, pbAskAgain);
    }
};

template <>
struct MemberKind<Material>
{
    static QString insertingText() { return OrganizationDB::tr("Inserting material resources... "); }
    static Material* findByName(const OrganizationDB* pOrgaDB, const QString& strName)
    {
        return pOrgaDB->getMaterialByName(strName);
    }
    static QString resolveUnknown(OrganizationDB* pOrgaDB, const QString& strName, bool* pbGenerateMissing)
    {
        return pOrgaDB->buildOrRemoveUnknownMaterial(pAppWin, strName, pbGenerateMissing);
    }
    static constexpr bool bAddressbookNames = false;
    static QList<Item*> dragged(const DragPool* pDragPool) { return pDragPool->getMaterials(); }
    static bool existsHere(const OrganizationDB* pOrgaDB, const Material* pMaterial, bool* pbAskAgain)
    {
        return pOrgaDB->doesThisMaterialExist(pMaterial, true, pbAskAgain);
    }
    static bool integrate(OrganizationDB* pOrgaDB, Material* pClone)
    {
        return pOrgaDB->integrateMaterial(pClone, false, false);
    }
    static bool isFiled(OrganizationDB* pOrgaDB, const Material* pClone)
    {
        return pOrgaDB->getMaterials().hasMember(pClone);
    }
    static void carryRelations(OrganizationDB*, Material*, const Material*) {}
    static bool dropOne(OrganizationDB* pOrgaDB, Qt::DropAction eAction, Material* pMaterial, bool* pbAskAgain)
    {
        return pOrgaDB->dropMaterial(eAction, pMaterial, pbAskAgain);
    }
};

template <class T>
bool dropMemberHere(OrganizationDB* pOrgaDB, Qt::DropAction eAction, T* pItem, bool* pbAskAgain)
{
    using Kind = MemberKind<T>;
    // An item of this database is here already; a clone would only be
    // turned away, and a move would then delete the item itself.
    if (pItem->getOrgaDB() == pOrgaDB)
        return true;
    // The check tells the user while asked to; the wait state it ended
    // then comes back for the rest of the drop.
    const bool bTold = !pbAskAgain || *pbAskAgain;
    if (Kind::existsHere(pOrgaDB, pItem, pbAskAgain))
    {
        if (bTold)
            AppWin::showWait(Kind::insertingText());
        return true;
    }
    // A person's clone marks its source changed; the drop leaves the source
    // database as it was.
    const bool bSourceDirty = pItem->isDirty();
    T* pClone = pItem->clone(pOrgaDB, false);
    if (!bSourceDirty)
        pItem->DirtyMarker::resetDirty();
    if (!pClone)
    {
        QM_LOG_NULL(pClone);
        return false;
    }
    bool bResult = Kind::integrate(pOrgaDB, pClone);
    if (!Kind::isFiled(pOrgaDB, pClone))
    {
        // Refused (the rights of this database): nothing was taken over,
        // so the dragged item stays where it is.
        delete pClone;
        return false;
    }
    pClone->setNew();
    pClone->setDirty();
    // What comes along by name does not decide whether the item was taken
    // over: a tag or role that cannot be attached leaves the clone as it is.
    pClone->addKeywords(pClone->getClpBdKeywords(), true);
    pClone->addCategories(pClone->getClpBdCategories(), true);
    pClone->getStandIns().computeStandIns(pOrgaDB);
    Kind::carryRelations(pOrgaDB, pClone, pItem);
    if (eAction == Qt::MoveAction)
        bResult = pItem->doDelete() && bResult;
    return bResult;
}

template <class T>
bool dropMembersFromDragPool(OrganizationDB* pOrgaDB, Qt::DropAction eAction)
{
    using Kind = MemberKind<T>;
    DragPool* pDragPool = DropSupport::dragPool();
    if (!pDragPool)
        return false;
    DropSupport::BulkScope aBulk(pOrgaDB);
    const QString strInserting = Kind::insertingText();
    AppWin::showWait(strInserting);
    bool bAskAgain = true;
    bool bResult = true;
    auto showCount = [&strInserting](int i, int iCount) {
        AppWin::showWait(strInserting + OrganizationDB::tr("%1 out of %2").arg(i).arg(iCount));
    };
    if (pDragPool->holdsNames())
    {
        OrganizationDB* pSourceDB = pDragPool->getOrgaDB();
        const QStringList strListNames = pDragPool->getNames();
        bool bGenerateMissing = false;
        bool bAddressbookImported = false;
        for (int i = 0; i < strListNames.size(); ++i)
        {
            showCount(i, strListNames.size());
            const QString strName = DropSupport::withoutLeadingBlanks(strListNames.at(i));
            if (pSourceDB)
            {
                if (T* pItem = Kind::findByName(pSourceDB, strName))
                    bResult = Kind::dropOne(pOrgaDB, eAction, pItem, &bAskAgain) && bResult;
            }
            else if (Kind::bAddressbookNames && pDragPool->whatIsIn() == DP_ADDRESS_BOOK_PERSONS)
            {
                // The entries are documents of an address book: all of
                // them are imported at once.
                if (!bAddressbookImported)
                    bResult = pOrgaDB->dropAddressbookPersonsFromDragPool(eAction, nullptr) && bResult;
                bAddressbookImported = true;
            }
            else
            {
                AppWin::endWait();
                Kind::resolveUnknown(pOrgaDB, strName, &bGenerateMissing);
            }
        }
    }
    const QList<Item*> aListItems = Kind::dragged(pDragPool);
    for (int i = 0; i < aListItems.size(); ++i)
    {
        showCount(i, aListItems.size());
        bResult = Kind::dropOne(pOrgaDB, eAction, static_cast<T*>(aListItems.at(i)), &bAskAgain) && bResult;
    }
    AppWin::endWait();
    return bResult;
}
} // namespace

bool OrganizationDB::dropPersonsFromDragPool(Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    return dropMembersFromDragPool<Person>(this, eAction);
    QM_GUARD_END(false)
}

bool OrganizationDB::dropPerson(Qt::DropAction eAction, Person* pPerson, bool* pbAskAgain)
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_WARN_NULL(pPerson);
        return false;
    }
    return dropMemberHere(this, eAction, pPerson, pbAskAgain);
    QM_GUARD_END(false)
}

bool OrganizationDB::dropMaterialsFromDragPool(Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    return dropMembersFromDragPool<Material>(this, eAction);
    QM_GUARD_END(false)
}

bool OrganizationDB::dropMaterial(Qt::DropAction eAction, Material* pMaterial, bool* pbAskAgain)
{
    QM_GUARD_BEGIN
    if (!pMaterial)
    {
        QM_WARN_NULL(pMaterial);
        return false;
    }
    return dropMemberHere(this, eAction, pMaterial, pbAskAgain);
    QM_GUARD_END(false)
}
