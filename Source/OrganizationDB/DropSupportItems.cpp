// The dragged persons and material resources of the drag pool as items of
// the database they are dropped into, shared by the drops on the boxes of
// the department chart and of the workgroup graph.
//
// A drop never deletes or detaches what was dragged: an item of another
// database is copied in with the copy action, whatever the drag's action.

#include "OrganizationDB/DropSupport.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

namespace
{
// Gives the item of pOrgaDB that stands for the dragged one, or null when there is none to use. An
// item already in pOrgaDB is returned unchanged, whatever bTakeNamesake says. Only persons and
// material resources can cross over from another database; other kinds give null.
Item* takeOverItem(OrganizationDB* pOrgaDB, Item* pItem, bool bTakeNamesake)
{
    if (!pItem || !pOrgaDB)
        return nullptr;
    if (pItem->getOrgaDB() == pOrgaDB)
        return pItem;
    // Another database's item: copied here unless this database has it.
    if (pItem->getItemType() == ORGA_ITEM_PERSON)
    {
        Person* pPerson = static_cast<Person*>(pItem);
        // The existence test must come before the copy: afterwards the copy itself would be found,
        // and bTakeNamesake could no longer decide.
        if (pOrgaDB->doesThisPersonExist(pPerson, false))
            return bTakeNamesake ? pOrgaDB->getPersonByFullName(pPerson->getFirstFullName(), true) : nullptr;
        if (!pOrgaDB->dropPerson(Qt::CopyAction, pPerson, nullptr))
            return nullptr;
        // The drop only reports success, so the new person is fetched by the name of the dragged
        // one.
        return pOrgaDB->getPersonByFullName(pPerson->getFirstFullName(), true);
    }
    if (pItem->getItemType() == ORGA_ITEM_MATERIAL)
    {
        Material* pMaterial = static_cast<Material*>(pItem);
        // Read once, as the same name finds either the namesake or the fresh copy.
        const QString strName = pMaterial->getName(false, false, false);
        if (pOrgaDB->doesThisMaterialExist(pMaterial, false))
            return bTakeNamesake ? pOrgaDB->getMaterialByName(strName) : nullptr;
        if (!pOrgaDB->dropMaterial(Qt::CopyAction, pMaterial, nullptr))
            return nullptr;
        return pOrgaDB->getMaterialByName(strName);
    }
    return nullptr;
}

// With a source database the name is only looked up there and nothing is asked or created; a name
// it does not know gives null through takeOverItem. Without one, the target database checks the
// name and creates the item from the text that check returns, which need not equal strName.
Item* findOrCreateByName(OrganizationDB* pOrgaDB, ORGA_ITEM_TYPE eKind, const QString& strName,
                         OrganizationDB* pSourceDB, bool bTakeNamesake, QWidget* pParent, const QString& strWaitText)
{
    if (pSourceDB)
    {
        // Person and Material pointers have no common type for the conditional operator, hence the
        // casts to Item.
        Item* pItem = eKind == ORGA_ITEM_PERSON ? static_cast<Item*>(pSourceDB->getPersonByFullName(strName, true))
                                                : static_cast<Item*>(pSourceDB->getMaterialByName(strName));
        return takeOverItem(pOrgaDB, pItem, bTakeNamesake);
    }
    // A name without a database: this database checks it, may ask the
    // user, and creates what is kept.
    if (pAppWin)
        pAppWin->myWait(false, QString(), 0);
    // The wait display is switched off around this check because it may open a question to the
    // user, and switched on again before anything is created.
    const QString strKept = eKind == ORGA_ITEM_PERSON
                                ? pOrgaDB->buildOrRemoveUnknownPerson(pAppWin, strName, nullptr)
                                : pOrgaDB->buildOrRemoveUnknownMaterial(pAppWin, strName, nullptr);
    if (pAppWin)
        pAppWin->myWait(true, strWaitText, 0);
    // An empty text means that the name was not kept, so no item is made for it.
    if (strKept.isEmpty())
        return nullptr;
    if (eKind == ORGA_ITEM_PERSON)
        return pOrgaDB->createAPerson(strKept, pParent);
    return pOrgaDB->createAMaterial(strKept, QStringList(), QString(), 0, QString(), pAppWin);
}
} // namespace

namespace DropSupport
{
// Tries three kinds of pool content in turn: real items, address-book entries, then plain names.
// Each entry that yields no item is left out, so the list can be shorter than what was dragged, or
// empty.
QList<Item*> takeDroppedItems(OrganizationDB* pOrgaDB, ORGA_ITEM_TYPE eKind, bool bFirstOnly, bool bTakeNamesake,
                              QWidget* pParent, const QString& strWaitText)
{
    // Declared ahead of the guard, since QM_GUARD_END returns it too.
    QList<Item*> aList;
    QM_GUARD_BEGIN
    DragPool* pDragPool = dragPool();
    if (!pDragPool || !pOrgaDB)
        return aList;
    if (!pDragPool->holdsNames())
    {
        const QList<Item*> aListDragged =
            eKind == ORGA_ITEM_PERSON ? pDragPool->getPersons() : pDragPool->getMaterials();
        for (Item* pItem : aListDragged)
        {
            if (Item* pHere = takeOverItem(pOrgaDB, pItem, bTakeNamesake))
                aList.append(pHere);
            // The stop does not depend on success: with bFirstOnly and a first item that is left
            // out, the list stays empty even if more items were dragged.
            if (bFirstOnly)
                break;
        }
        return aList;
    }
    if (pDragPool->whatIsIn() == DP_ADDRESS_BOOK_PERSONS)
    {
        // The entries are documents of an address book ("note ID;book"):
        // each is imported as a person of this database.
        bool bDepartmentsFromHierName = true;
        // Names and keys belong together by index. The keys drive the loop; a name serves as the
        // fallback for a failed import and as text for the log, and each use checks the index
        // first.
        const QStringList strListNames = pDragPool->getNames();
        const QStringList strListKeys = pDragPool->getAddressbookEntries();
        for (int i = 0; i < strListKeys.size(); ++i)
        {
            // For " N1;names.nsf" the blank goes, the part before the first ';' is the note ID
            // "N1" and everything after it is the book "names.nsf".
            const QString strKey = withoutLeadingBlanks(strListKeys.at(i));
            DBDatabase* pBook = pDragPool->getDBDatabase(INTF_NOTES, strKey.section(QLatin1Char(';'), 1));
            Person* pPerson = pOrgaDB->importPersonFromAddressbook(strKey.section(QLatin1Char(';'), 0, 0), pBook,
                                                                   &bDepartmentsFromHierName);
            if (!pPerson && i < strListNames.size())
                pPerson = pOrgaDB->getPersonByFullName(withoutLeadingBlanks(strListNames.at(i)), false);
            if (pPerson)
                aList.append(pPerson);
            else
                QM_LOG_ERROR(QStringLiteral("Person not found: ") +
                             (i < strListNames.size() ? strListNames.at(i) : strKey));
            // Here the search goes on past failed entries until one person has been found.
            if (bFirstOnly && !aList.isEmpty())
                break;
        }
        return aList;
    }
    // May be null; findOrCreateByName then checks each name with the target database, which can
    // mean one question per name.
    OrganizationDB* pSourceDB = pDragPool->getOrgaDB();
    const QStringList strListNames = pDragPool->getNames();
    for (const QString& strEntry : strListNames)
    {
        const QString strName = withoutLeadingBlanks(strEntry);
        if (strName.isEmpty())
        {
            QM_LOG_ERROR("Empty person");
            // A blank entry does not use up the one try that bFirstOnly allows: the loop goes on
            // to the next name.
            continue;
        }
        if (Item* pItem = findOrCreateByName(pOrgaDB, eKind, strName, pSourceDB, bTakeNamesake, pParent, strWaitText))
            aList.append(pItem);
        if (bFirstOnly)
            break;
    }
    return aList;
    QM_GUARD_END(aList)
}

// i counts from 0 along the pool's address-book entries. The key is split as in takeDroppedItems,
// and the result of the import is passed on as it is, null included.
Workgroup* importAddressbookWorkgroup(OrganizationDB* pOrgaDB, DragPool* pDragPool, int i)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB || !pDragPool || !pDragPool->isLotusNotesAddressbook())
        return nullptr;
    const QStringList strListKeys = pDragPool->getAddressbookEntries();
    if (i >= strListKeys.size())
    {
        QM_LOG_ERROR("i is too big");
        return nullptr;
    }
    const QString strKey = withoutLeadingBlanks(strListKeys.at(i));
    DBDatabase* pBook = pDragPool->getDBDatabase(INTF_NOTES, strKey.section(QLatin1Char(';'), 1));
    return pOrgaDB->importWorkgroupFromAddressbook(strKey.section(QLatin1Char(';'), 0, 0), pBook);
    QM_GUARD_END(nullptr)
}
} // namespace DropSupport
