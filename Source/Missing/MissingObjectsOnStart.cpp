/*
 * Gathers the names that a loading database refers to but cannot resolve, then gives the user the
 * means to settle them. The insert methods come first: they find or make one MissingObject per
 * name in aListMissingObjects and file the referrer in it. handleMissingObjects() then logs the
 * names and opens the dialog on this object. The display, define and remove methods look the name
 * up in the same list and turn its referrer lists into text, into links of a new item, or into
 * removals. Defining or removing a name leaves its entry in the list until clear().
 */
#include "Missing/MissingObjectsOnStart.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Dialogs/DlgMissingOnStart.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Items/Server.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>

#include <algorithm>

// The object has no QObject parent, so whoever creates it must delete it. The database is merely
// pointed to and not deleted here; it may be null, in which case the define methods return false.
MissingObjectsOnStart::MissingObjectsOnStart(OrganizationDB* pNewOrgaDB) : QObject(nullptr), pOrgaDB(pNewOrgaDB)
{
}

MissingObjectsOnStart::~MissingObjectsOnStart()
{
    // The list holds plain pointers and owns what they point to, including objects handed over
    // through insertInList(). Those must therefore come from new and must not be deleted
    // elsewhere.
    qDeleteAll(aListMissingObjects);
}

void MissingObjectsOnStart::clear()
{
    // qDeleteAll() frees the objects but leaves their pointers in the list, so the list has to be
    // emptied right after, or the next lookup would read freed memory. Pointers obtained earlier
    // from getThisObject() or getOrCreate() are invalid from here on.
    qDeleteAll(aListMissingObjects);
    aListMissingObjects.clear();
}

DBMapper* MissingObjectsOnStart::getDBMapper() const
{
    return pOrgaDB ? pOrgaDB->getDBMapper() : nullptr;
}

MissingObject* MissingObjectsOnStart::getThisObject(const QString& strName) const
{
    // A linear search that ignores case, so "sales" finds an entry named "Sales". getOrCreate()
    // relies on this to keep differently written references to one name together. If several
    // entries match, the one recorded first is returned.
    QM_GUARD_BEGIN
    for (MissingObject* pObject : aListMissingObjects)
        if (pObject->getName().compare(strName, Qt::CaseInsensitive) == 0)
            return pObject;
    return nullptr;
    QM_GUARD_END(nullptr)
}

// On true the list has taken over the object and will delete it. On false nothing was added: the
// pointer was null, the name was empty, or the list already held this very pointer. The test
// compares pointers, not names.
bool MissingObjectsOnStart::insertInList(MissingObject* pMissingObject)
{
    QM_GUARD_BEGIN
    if (!pMissingObject || pMissingObject->getName().isEmpty() || aListMissingObjects.contains(pMissingObject))
        return false;
    aListMissingObjects.append(pMissingObject);
    return true;
    QM_GUARD_END(false)
}

// The order is that in which the names were first recorded; getMissingNames() sorts its own copy
// of it.
QStringList MissingObjectsOnStart::getNamesInOrder() const
{
    QStringList strListNames;
    for (const MissingObject* pObject : aListMissingObjects)
        strListNames.append(pObject->getName());
    return strListNames;
}

MissingObject* MissingObjectsOnStart::getOrCreate(const QString& strName)
{
    // Blank entries in the stored lists end here: the callers test for null and pass over them, so
    // no entry without a name is made.
    if (strName.isEmpty())
        return nullptr;
    if (MissingObject* pObject = getThisObject(strName))
        return pObject;
    // The entry keeps the spelling of the first reference. If "Sales" is recorded first and
    // "SALES" later, both referrers end up in one object named "Sales". The list owns the object;
    // callers just fill it.
    MissingObject* pObject = new MissingObject(strName);
    aListMissingObjects.append(pObject);
    return pObject;
}

QString MissingObjectsOnStart::withoutLeading(QString strText, QChar cChar)
{
    // Strips the front alone, so separators inside a name survive: with ';' the text ";;A;B"
    // becomes "A;B". A text made up of cChar alone becomes empty, which getOrCreate() then
    // rejects.
    int i = 0;
    while (i < strText.length() && strText.at(i) == cChar)
        ++i;
    return strText.mid(i);
}

// ---- recording ----

bool MissingObjectsOnStart::insertWorkgroupsReferencedByPerson(const QStringList& strListWorkgroups,
                                                               const QString& strPerson, bool bManager)
{
    // Leading blanks are taken off before the lookup, so " Sales" and "Sales" share one entry.
    // Blank names are skipped without being counted as a failure, hence true even when nothing was
    // recorded.
    QM_GUARD_BEGIN
    for (const QString& strEntry : strListWorkgroups)
        if (MissingObject* pObject = getOrCreate(withoutLeading(strEntry, QLatin1Char(' '))))
        {
            if (bManager)
                pObject->addObjectHasWorkgroupManager(strPerson);
            else
                pObject->addObjectHoldsWorkgroupMember(strPerson);
        }
    return true;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::insertWorkgroupsReferencedByMaterial(const QStringList& strListWorkgroups,
                                                                 const QString& strMaterial)
{
    // Materials go into the same member list as persons. The entry does not note which kind a
    // referrer is; defineAsWorkgroup() and removeFromDatabase() find that out by looking the name
    // up in the database.
    QM_GUARD_BEGIN
    for (const QString& strEntry : strListWorkgroups)
        if (MissingObject* pObject = getOrCreate(withoutLeading(strEntry, QLatin1Char(' '))))
            pObject->addObjectHoldsWorkgroupMember(strMaterial);
    return true;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::insertDepartmentsReferencedByPerson(const QStringList& strListMember,
                                                                const QStringList& strListManager,
                                                                const QString& strPerson)
{
    // A member entry such as ";Sales" is recorded as "Sales". A person who is both member and
    // manager of the same department is filed in both lists of that one entry.
    QM_GUARD_BEGIN
    for (const QString& strEntry : strListMember)
        if (MissingObject* pObject = getOrCreate(withoutLeading(strEntry, QLatin1Char(';'))))
            pObject->addObjectHoldsDepartmentMember(strPerson);
    for (const QString& strEntry : strListManager)
        if (MissingObject* pObject = getOrCreate(strEntry))
            pObject->addObjectHasDepartmentManager(strPerson);
    return true;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::insertDepartmentsReferencedByMaterial(const QStringList& strListDepartments,
                                                                  const QString& strMaterial)
{
    QM_GUARD_BEGIN
    for (const QString& strEntry : strListDepartments)
        if (MissingObject* pObject = getOrCreate(strEntry))
            pObject->addObjectHoldsDepartmentMember(strMaterial);
    return true;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::insertRolesReferencedByPerson(const QStringList& strListRoles, const QString& strPerson)
{
    QM_GUARD_BEGIN
    for (const QString& strEntry : strListRoles)
        if (MissingObject* pObject = getOrCreate(withoutLeading(strEntry, QLatin1Char(' '))))
            pObject->addObjectHasHolder(strPerson);
    return true;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::insertRefByWorkgroup(const QString& strMissing, const QString& strWorkgroup, bool bMember,
                                                 bool bManager, bool bHoldsMember)
{
    // The entry is made before the flags are looked at, so a call with all three flags false still
    // records the name, just without a referrer.
    QM_GUARD_BEGIN
    MissingObject* pObject = getOrCreate(strMissing);
    if (!pObject)
    {
        // Unlike the list-based methods above, which skip blanks, a single empty name is reported
        // and makes the call fail.
        QM_WARN_EMPTY(strMissing);
        return false;
    }
    // The first true flag decides and one list at most is filled. With bMember and bManager both
    // true, the workgroup is recorded as naming a member, not a manager.
    if (bMember)
        pObject->addObjectAsMemberOfWorkgroup(strWorkgroup);
    else if (bManager)
        pObject->addObjectAsManagerOfWorkgroup(strWorkgroup);
    else if (bHoldsMember)
        pObject->addObjectHoldsWorkgroupMember(strWorkgroup);
    return true;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::insertRefByDepartment(const QString& strMissing, const QString& strDepartment,
                                                  bool bMember, bool bManager, bool bHoldsMember)
{
    QM_GUARD_BEGIN
    MissingObject* pObject = getOrCreate(strMissing);
    if (!pObject)
    {
        QM_WARN_EMPTY(strMissing);
        return false;
    }
    // The flags rank as in insertRefByWorkgroup(): member before manager before held member.
    if (bMember)
        pObject->addObjectAsMemberOfDepartment(strDepartment);
    else if (bManager)
        pObject->addObjectAsManagerOfDepartment(strDepartment);
    else if (bHoldsMember)
        pObject->addObjectHoldsDepartmentMember(strDepartment);
    return true;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::insertRefByRole(const QString& strMissing, const QString& strRole)
{
    QM_GUARD_BEGIN
    MissingObject* pObject = getOrCreate(strMissing);
    if (!pObject)
    {
        QM_WARN_EMPTY(strMissing);
        return false;
    }
    // Roles need no flags, as the one relation recorded here is that the role names the missing
    // object as its holder.
    pObject->addObjectAsRoleHolder(strRole);
    return true;
    QM_GUARD_END(false)
}

// ---- the group-only view ----

QStringList MissingObjectsOnStart::getMissingNames() const
{
    QStringList strListNames = getNamesInOrder();
    // This comparison ignores case but not by locale rules, so the order can differ from that of
    // the referrer lists, which are sorted locale-aware.
    std::sort(strListNames.begin(), strListNames.end(), [](const QString& strA, const QString& strB) {
        return QString::compare(strA, strB, Qt::CaseInsensitive) < 0;
    });
    return strListNames;
}

// Covers the five lists filled by groups and leaves out persons and materials. The result is
// therefore empty for an unknown name and also for a name that just persons or materials refer to.
QList<MissingObjectsOnStart::Reference> MissingObjectsOnStart::getReferences(const QString& strMissingName) const
{
    QList<Reference> aListReferences;
    const MissingObject* pObject = getThisObject(strMissingName);
    if (!pObject)
        return aListReferences;
    // Turns one list into references that share a type and flags. If workgroup "A" names the
    // object as member, the result is {REFERRER_WORKGROUP, "A", true, false, false}. The
    // references come out grouped by relation, and sorted within each group.
    auto add = [&](const QStringList& strList, REFERRER_TYPE eType, bool bMember, bool bManager, bool bHolds) {
        for (const QString& strReferrer : strList)
            aListReferences.append(Reference{eType, strReferrer, bMember, bManager, bHolds});
    };
    add(pObject->getMemberOfWorkgroups(), REFERRER_WORKGROUP, true, false, false);
    add(pObject->getManagerOfWorkgroups(), REFERRER_WORKGROUP, false, true, false);
    add(pObject->getMemberOfDepartments(), REFERRER_DEPARTMENT, true, false, false);
    add(pObject->getManagerOfDepartments(), REFERRER_DEPARTMENT, false, true, false);
    // A role has no manager relation, so its holders are reported with the member flag.
    add(pObject->getHolderOfRoles(), REFERRER_ROLE, true, false, false);
    return aListReferences;
}

// Serves the seven map getters below, each of which passes the MissingObject getter it wants.
// Names whose list is empty are left out, so a key in the result means at least one referrer.
QMap<QString, QStringList> MissingObjectsOnStart::byName(QStringList (MissingObject::*pGetter)() const) const
{
    QMap<QString, QStringList> aMap;
    for (const MissingObject* pObject : aListMissingObjects)
    {
        const QStringList strList = (pObject->*pGetter)();
        if (!strList.isEmpty())
            aMap.insert(pObject->getName(), strList);
    }
    return aMap;
}

QMap<QString, QStringList> MissingObjectsOnStart::getDepartmentsReferencedByMaterials() const
{
    // The member list is shared by persons and materials, so the values are names of either kind.
    // A caller that needs one kind has to look the names up.
    return byName(&MissingObject::getDepartmentMembers);
}

QMap<QString, QStringList> MissingObjectsOnStart::getWorkgroupsReferencedByMaterials() const
{
    return byName(&MissingObject::getWorkgroupMembers);
}

QMap<QString, QStringList> MissingObjectsOnStart::getDepartmentsReferencedByPersons() const
{
    return byName(&MissingObject::getDepartmentMembers);
}

QMap<QString, QStringList> MissingObjectsOnStart::getDepartmentsManagedByPersons() const
{
    return byName(&MissingObject::getDepartmentManagers);
}

QMap<QString, QStringList> MissingObjectsOnStart::getWorkgroupsReferencedByPersons() const
{
    // Reads the same shared list as getWorkgroupsReferencedByMaterials(), so the values can
    // include materials.
    return byName(&MissingObject::getWorkgroupMembers);
}

QMap<QString, QStringList> MissingObjectsOnStart::getWorkgroupsManagedByPersons() const
{
    return byName(&MissingObject::getWorkgroupManagers);
}

QMap<QString, QStringList> MissingObjectsOnStart::getRolesReferencedByPersons() const
{
    return byName(&MissingObject::getRoleHolders);
}

// ---- the dialog's side ----

bool MissingObjectsOnStart::handleMissingObjects()
{
    // With nothing recorded there is neither a log line nor a dialog, and the start simply goes
    // on.
    QM_GUARD_BEGIN
    if (aListMissingObjects.isEmpty())
        return true;
    QM_LOG_WARN(QStringLiteral("Missing objects: ") + getNamesInOrder().join(QStringLiteral("; ")));
    // The dialog belongs to the main window; without one (tools, tests) the
    // names are only logged.
    if (!pAppWin)
        return true;
    pAppWin->myWait(false, QString());
    // exec() blocks until the dialog is closed, and the dialog works on this object meanwhile, so
    // the object must stay alive and keep its list. The outcome of exec() is not used: true is
    // returned whatever the user chose.
    DlgMissingOnStart aDialog(pAppWin, this);
    aDialog.exec();
    return true;
    QM_GUARD_END(false)
}

void MissingObjectsOnStart::addMissingObjects(QListWidget* pListWidget)
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_NULL(pListWidget);
        return;
    }
    // Blocking keeps slots connected to the widget from running while the names are filled in. The
    // former state is kept and put back at the end, so a widget that the caller had already
    // blocked stays blocked.
    const bool bBlocked = pListWidget->blockSignals(true);
    AppWin::showWait(tr("Handling missing objects..."));
    // Names are appended in recorded order to whatever the widget already shows; a caller that
    // refills it has to clear it first. qAsConst() keeps the loop from detaching the list.
    for (const MissingObject* pObject : qAsConst(aListMissingObjects))
        pListWidget->addItem(pObject->getName());
    AppWin::endWait();
    pListWidget->blockSignals(bBlocked);
    QM_GUARD_END_VOID
}

void MissingObjectsOnStart::displayReferencesOfThisItem(const QString& strName, QListWidget* pListWidget)
{
    QM_GUARD_BEGIN
    const MissingObject* pObject = getThisObject(strName);
    // This check comes before the clearing, so an unknown name leaves the previous lines on
    // display.
    if (!pObject || !pListWidget)
        return;
    pListWidget->clear();
    // Puts each referrer into the %1 of strLine. With bFirstOnly the loop ends after the first
    // entry that is not empty: the manager lists "A", "B" then give one line, for "A", the same
    // one that the define methods make manager.
    auto addLines = [&](const QStringList& strList, const QString& strLine, bool bFirstOnly) {
        for (const QString& strEntry : strList)
        {
            if (strEntry.isEmpty())
                continue;
            pListWidget->addItem(strLine.arg(strEntry));
            if (bFirstOnly)
                break;
        }
    };
    // These lines are built apart from addLines() because the type of the workgroup is added in
    // brackets. The entry is split at ';' for the lookup, so "A;B" is searched as the names "A"
    // and "B". If no workgroup is found, the line appears without a type.
    for (const QString& strEntry : pObject->getMemberOfWorkgroups())
    {
        if (strEntry.isEmpty())
            continue;
        QString strLine = tr("Member of workgroup '%1'").arg(strEntry);
        if (pOrgaDB)
            if (Workgroup* pWorkgroup = pOrgaDB->getWorkgroupByNames(strEntry.split(QLatin1Char(';'))))
                strLine += QStringLiteral(" (") +
                           pOrgaDB->getWorkgroupTypeDisplayString(pWorkgroup->getWorkgroupType()) +
                           QStringLiteral(")");
        pListWidget->addItem(strLine);
    }
    addLines(pObject->getManagerOfWorkgroups(), tr("Is manager of workgroup '%1'"), false);
    addLines(pObject->getMemberOfDepartments(), tr("Is member of department '%1'"), false);
    addLines(pObject->getManagerOfDepartments(), tr("Is manager of department '%1'"), false);
    addLines(pObject->getHolderOfRoles(), tr("Is holder of role '%1'"), false);
    addLines(pObject->getWorkgroupMembers(), tr("Workgroup which contains this member '%1'"), false);
    addLines(pObject->getWorkgroupManagers(), tr("Workgroup which has manager '%1'"), true);
    addLines(pObject->getDepartmentMembers(), tr("Has department member '%1'"), false);
    addLines(pObject->getDepartmentManagers(), tr("Has department manager '%1'"), true);
    addLines(pObject->getRoleHolders(), tr("Role owned by '%1'"), false);
    QM_GUARD_END_VOID
}

bool MissingObjectsOnStart::renameObject(const QString& strOld, const QString& strNew)
{
    QM_GUARD_BEGIN
    MissingObject* pMissingObject = getThisObject(strOld);
    if (!pMissingObject)
    {
        QM_WARN_NULL(pMissingObject);
        return false;
    }
    // Just the entry in this list gets the new name; its referrer lists and the items in the
    // database stay as they are. Later calls for this entry must pass strNew, since strOld no
    // longer finds it.
    pMissingObject->setName(strNew);
    return true;
    QM_GUARD_END(false)
}

// ---- defining ----
// Every referrer listed is linked (not only the first of each list: the
// others would lose their relation on the next save), and every item made
// here carries the new mark, so that it is written as a new record.

bool MissingObjectsOnStart::defineAsPerson(QWidget*, const QString& strName)
{
    QM_GUARD_BEGIN
    MissingObject* pObject = getThisObject(strName);
    if (!pObject || !pOrgaDB)
        return false;
    // renameObject() can leave an entry with an empty name. No person is made then; the database
    // is told of a change and the call counts as done.
    if (strName.isEmpty())
    {
        pOrgaDB->somethingChanged();
        return true;
    }
    const QStringList strListManaged = pObject->getManagerOfDepartments();
    const QStringList strListMember = pObject->getMemberOfDepartments();
    // A managed department is preferred as the first department, and a membership is used when no
    // managed one is found. For a manager of "Sales" and member of "Board", both pManaged and
    // pDepartment are "Sales", and "Board" is left to the loop further down. Both pointers stay
    // null if neither lookup succeeds.
    Department* pManaged = strListManaged.isEmpty() ? nullptr : pOrgaDB->getDepartmentBySortKey(strListManaged.first());
    Department* pDepartment = pManaged;
    if (!pDepartment && !strListMember.isEmpty())
        pDepartment = pOrgaDB->getDepartmentBySortKey(strListMember.first());
    // The name is passed in parts: "A;B" becomes the list "A", "B".
    Person* pPerson = new Person(pOrgaDB, QString(), QString(), QString(), strName.split(QLatin1Char(';')), pDepartment,
                                 pManaged, false, true, -1);
    if (!pPerson->isValid())
    {
        delete pPerson;
        return false;
    }
    pPerson->setDirty();
    pPerson->setNew();
    // Until the insertion succeeds, the person belongs to this method, which is why both failure
    // paths delete it. The links to groups follow afterwards, so that no group is left pointing to
    // a deleted person.
    if (!pOrgaDB->insertPersonSorted(pPerson, false, true))
    {
        delete pPerson;
        return false;
    }
    // Workgroups that can no longer be found by name are passed over, and the remaining ones are
    // still linked.
    for (const QString& strWorkgroup : pObject->getMemberOfWorkgroups())
        if (Workgroup* pWorkgroup = pOrgaDB->getWorkgroupByName(strWorkgroup))
            pPerson->addToWorkgroup(pWorkgroup, false, true, false);
    for (const QString& strWorkgroup : pObject->getManagerOfWorkgroups())
        if (Workgroup* pWorkgroup = pOrgaDB->getWorkgroupByName(strWorkgroup))
            pPerson->addToWorkgroup(pWorkgroup, true, true, false);
    for (const QString& strRole : pObject->getHolderOfRoles())
        if (Role* pRole = pOrgaDB->getRoleByName(strRole))
            pPerson->addToRole(pRole, true);
    // The person lists its first department (and manages it) from its
    // constructor; the department's side follows here.
    if (pDepartment)
        pDepartment->addMember(pPerson, false, false);
    if (pManaged)
        pManaged->setManager(pPerson, true, false);
    // The further departments, where a person may belong to several: each
    // joined on both sides, as manager where the name was a managed one.
    if (pOrgaDB->canPersonsAndMaterialsBeInMultipleDepartments())
        for (const QString& strDepartment : strListMember + strListManaged)
        {
            // pDepartment was already joined above, so it is skipped here, as are sort keys that
            // find no department.
            Department* pOther = pOrgaDB->getDepartmentBySortKey(strDepartment);
            if (!pOther || pOther == pDepartment)
                continue;
            // The role is decided by the managed list, not by which half of the joined list the
            // key came from. A department in both lists turns up twice: it is joined as managed on
            // the first turn, and the hasMember() test below is there to stop the second.
            const bool bManager = strListManaged.contains(strDepartment, Qt::CaseInsensitive);
            if (bManager ? pPerson->getManagedDepartments().hasMember(pOther)
                         : pPerson->getDepartments().hasMember(pOther))
                continue;
            pPerson->addToDepartment(pOther, bManager, true, false, false);
        }
    pOrgaDB->somethingChanged();
    return true;
    QM_GUARD_END(false)
}

namespace
{
// Shared by defineAsMaterial() and defineAsServer(), which call it after the item is in the
// database. It uses the lists of groups that name the object as member; manager and role
// references play no part for a material.
bool linkMaterial(OrganizationDB* pOrgaDB, Material* pMaterial, const MissingObject* pObject, QWidget* pParent)
{
    const QStringList strListDepartments = pObject->getMemberOfDepartments();
    const bool bSeveral = pOrgaDB->canPersonsAndMaterialsBeInMultipleDepartments();
    for (const QString& strDepartment : strListDepartments)
    {
        if (Department* pDepartment = pOrgaDB->getDepartmentBySortKey(strDepartment))
        {
            pMaterial->addToDepartment(pDepartment, true, false, false);
            // Where one department is the limit, the loop stops at the first one that resolves,
            // not at the first one listed. If "A" is not found and "B" is, the material joins "B".
            if (!bSeveral)
                break;
        }
    }
    // The workgroups are handed over by name in one call, and the call is left out when there are
    // none.
    if (!pObject->getMemberOfWorkgroups().isEmpty())
        pMaterial->addWorkgroups(pParent, pObject->getMemberOfWorkgroups(), true);
    return true;
}
} // namespace

bool MissingObjectsOnStart::defineAsMaterial(QWidget* pParent, const QString& strName)
{
    QM_GUARD_BEGIN
    MissingObject* pObject = getThisObject(strName);
    if (!pObject || !pOrgaDB)
        return false;
    Material* pMaterial = new Material(pOrgaDB, strName);
    pMaterial->setDirty();
    pMaterial->setNew();
    // The material is deleted here if the database does not take it. Linking waits until after
    // this point, so a rejected material leaves no trace in departments or workgroups.
    if (!pOrgaDB->insertMaterialSorted(pMaterial, false, true))
    {
        delete pMaterial;
        return false;
    }
    linkMaterial(pOrgaDB, pMaterial, pObject, pParent);
    pOrgaDB->somethingChanged();
    return true;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::defineAsServer(QWidget* pParent, const QString& strName)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    MissingObject* pObject = getThisObject(strName);
    if (!pObject)
        return false;
    // The icon number comes from the database mapper; 54 is used when the database has none.
    const int iIcon = pOrgaDB->getDBMapper() ? pOrgaDB->getDBMapper()->getNoteServerIconValue() : 54;
    Server* pServer = new Server(pOrgaDB, strName, iIcon);
    pServer->setDirty();
    pServer->setNew();
    // A server is inserted through the same call as a material and is linked by the same helper.
    if (!pOrgaDB->insertMaterialSorted(pServer, false, true))
    {
        delete pServer;
        return false;
    }
    linkMaterial(pOrgaDB, pServer, pObject, pParent);
    pOrgaDB->somethingChanged();
    return true;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::defineAsDepartment(QWidget* pParent, const QString& strName)
{
    QM_GUARD_BEGIN
    MissingObject* pObject = getThisObject(strName);
    if (!pObject || !pOrgaDB)
        return false;
    // The department is made by the database itself, so unlike the other define methods there is
    // no separate insertion and nothing to delete here when the result is null.
    Department* pDepartment = pOrgaDB->createADepartment(strName, false, QString(), true, false, pParent, QString());
    if (!pDepartment)
        return false;
    pDepartment->setDirty();
    pDepartment->setNew();
    for (const QString& strEntry : pObject->getDepartmentMembers())
    {
        // The member list does not tell persons from materials, so the name is tried as a person
        // first and as a material next. If both exist under that name, the person is joined; if
        // neither does, the entry is skipped.
        const QString strMember = withoutLeading(strEntry, QLatin1Char(' '));
        if (Person* pPerson = pOrgaDB->getPersonByFullName(strMember, true))
            pPerson->addToDepartment(pDepartment, false, true, false, false);
        else if (Material* pMaterial = pOrgaDB->getMaterialByName(strMember))
            pMaterial->addToDepartment(pDepartment, true, false, false);
    }
    // setManager() takes one person, so the first name in the sorted list is used. If that name
    // finds no person, no manager is set here.
    const QStringList strListManagers = pObject->getDepartmentManagers();
    if (!strListManagers.isEmpty())
        if (Person* pManager = pOrgaDB->getPersonByFullName(withoutLeading(strListManagers.first(), QLatin1Char(' ')), true))
            pDepartment->setManager(pManager, true, true);
    pOrgaDB->somethingChanged();
    return true;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::defineAsWorkgroup(QWidget*, const QString& strName)
{
    QM_GUARD_BEGIN
    MissingObject* pObject = getThisObject(strName);
    if (!pObject || !pOrgaDB)
        return false;
    // The workgroups that list the name as a member are its parents.
    Workgroup* pWorkgroup = new Workgroup(pOrgaDB, strName, pObject->getMemberOfWorkgroups());
    // The new workgroup has to be in the database before the members are linked, and it is deleted
    // here if the insertion fails.
    if (!pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, true))
    {
        delete pWorkgroup;
        return false;
    }
    pWorkgroup->setDirty();
    pWorkgroup->setNew();
    for (const QString& strEntry : pObject->getWorkgroupMembers())
    {
        const QString strMember = withoutLeading(strEntry, QLatin1Char(' '));
        // A member may be a workgroup, a person or a material, tried in that order. Workgroups are
        // linked the other way round: the child receives the new workgroup as its parent.
        if (Workgroup* pChild = pOrgaDB->getWorkgroupByName(strMember))
        {
            // The new workgroup is already in the database under strName, so a member of that same
            // name finds the new workgroup itself. Without this test it would become its own
            // parent.
            if (pChild != pWorkgroup)
                pChild->insertParentWorkgroup(pWorkgroup, false);
        }
        else if (Person* pPerson = pOrgaDB->getPersonByFullName(strMember, true))
            pPerson->addToWorkgroup(pWorkgroup, false, true, false);
        else if (Material* pMaterial = pOrgaDB->getMaterialByName(strMember))
            pMaterial->addWorkgroups(nullptr, QStringList{strName}, true);
    }
    const QStringList strListManagers = pObject->getWorkgroupManagers();
    if (!strListManagers.isEmpty())
        if (Person* pManager = pOrgaDB->getPersonByFullName(withoutLeading(strListManagers.first(), QLatin1Char(' ')), true))
            pWorkgroup->setManager(pManager, true, true);
    // Without a main window, as in tools or tests, there are no boxes to refresh.
    if (pAppWin)
        pAppWin->updateDragDropBoxes(1, pOrgaDB, false, true, false, false, false, false);
    pOrgaDB->somethingChanged();
    return true;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::defineAsRole(QWidget*, const QString& strName)
{
    QM_GUARD_BEGIN
    MissingObject* pObject = getThisObject(strName);
    if (!pObject || !pOrgaDB)
        return false;
    const QChar cDelimiter = pOrgaDB->getRolePathDelimiter();
    // Splits the path into its first two parts. With '/' as the delimiter, "A/B" gives "A" and
    // "B"; a name without a delimiter gives the whole name and an empty second part.
    Role* pRole = new Role(pOrgaDB, strName.section(cDelimiter, 0, 0), strName.section(cDelimiter, 1, 1));
    if (!pOrgaDB->insertRoleSorted(pRole, false, true))
    {
        delete pRole;
        return false;
    }
    pRole->setDirty();
    pRole->setNew();
    // Role holders are looked up as persons alone; names that find no person are skipped.
    for (const QString& strEntry : pObject->getRoleHolders())
        if (Person* pPerson = pOrgaDB->getPersonByFullName(withoutLeading(strEntry, QLatin1Char(' ')), true))
            pPerson->addToRole(pRole, true);
    pOrgaDB->somethingChanged();
    return true;
    QM_GUARD_END(false)
}

// ---- removing ----
// Unresolved names are not kept by the relation pass, so a save stores none
// of them; removing takes the name out of what the referrers still keep.

bool MissingObjectsOnStart::removeFromDatabase(const QString& strName)
{
    QM_GUARD_BEGIN
    const MissingObject* pObject = getThisObject(strName);
    // A name that was not recorded has no referrers to clean up, so this counts as success.
    if (!pObject)
        return true;
    bool bResult = removePersonFromThisWorkgroups(strName, pObject->getMemberOfWorkgroups());
    // The call stands to the left of && on purpose: it runs even when an earlier step has failed.
    // Written as bResult && call, the first failure would skip all further removals. The result is
    // true just when no step reported a failure.
    bResult = removePersonFromThisWorkgroups(strName, pObject->getManagerOfWorkgroups()) && bResult;
    bResult = removePersonFromThisDepartments(strName, pObject->getMemberOfDepartments()) && bResult;
    bResult = removePersonFromThisDepartments(strName, pObject->getManagerOfDepartments()) && bResult;
    bResult = removePersonFromThisRoles(strName, pObject->getHolderOfRoles()) && bResult;
    bResult = removeWorkgroupFromThisPersons(strName, pObject->getWorkgroupMembers()) && bResult;
    // The member list goes through both the person and the material removal because it mixes the
    // two kinds. Each pass skips names it cannot find, and a skipped name does not lower the
    // result.
    bResult = removeWorkgroupFromThisMaterials(strName, pObject->getWorkgroupMembers()) && bResult;
    bResult = removeWorkgroupFromThisPersons(strName, pObject->getWorkgroupManagers()) && bResult;
    bResult = removeDepartmentFromThisPersons(strName, pObject->getDepartmentMembers()) && bResult;
    bResult = removeDepartmentFromThisMaterials(strName, pObject->getDepartmentMembers()) && bResult;
    bResult = removeDepartmentFromThisPersons(strName, pObject->getDepartmentManagers()) && bResult;
    bResult = removeRoleFromThisPersons(strName, pObject->getRoleHolders()) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::removeRoleFromThisPersons(const QString& strName, const QStringList& strListNames)
{
    // The referrers are looked up by name and the missing name is taken out of what each one has
    // saved. Without a database no lookup takes place, and the result stays true. The other remove
    // helpers follow the same pattern.
    QM_GUARD_BEGIN
    bool bResult = true;
    for (const QString& strEntry : strListNames)
        if (Person* pPerson = pOrgaDB ? pOrgaDB->getPersonByFullName(strEntry, true) : nullptr)
            bResult = pPerson->getRoles().removeSavedMember(strName) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::removeDepartmentFromThisMaterials(const QString& strName, const QStringList& strListNames)
{
    // A material is asked directly to drop the saved name, where a person is reached through its
    // department list.
    QM_GUARD_BEGIN
    bool bResult = true;
    for (const QString& strEntry : strListNames)
        if (Material* pMaterial = pOrgaDB ? pOrgaDB->getMaterialByName(strEntry) : nullptr)
            bResult = pMaterial->removeSavedDepartment(strName) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::removeDepartmentFromThisPersons(const QString& strName, const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (const QString& strEntry : strListNames)
        if (Person* pPerson = pOrgaDB ? pOrgaDB->getPersonByFullName(strEntry, true) : nullptr)
            bResult = pPerson->getDepartments().removeSavedMember(strName) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::removeWorkgroupFromThisMaterials(const QString& strName, const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (const QString& strEntry : strListNames)
        if (Material* pMaterial = pOrgaDB ? pOrgaDB->getMaterialByName(strEntry) : nullptr)
            bResult = pMaterial->removeSavedWorkgroup(strName) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::removeWorkgroupFromThisPersons(const QString& strName, const QStringList& strListNames)
{
    // Called for both the member and the manager list of a workgroup name; in either case the name
    // is taken out of the same saved list of the person.
    QM_GUARD_BEGIN
    bool bResult = true;
    for (const QString& strEntry : strListNames)
        if (Person* pPerson = pOrgaDB ? pOrgaDB->getPersonByFullName(strEntry, true) : nullptr)
            bResult = pPerson->getWorkgroups().removeSavedMember(strName) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// strName need not be a person's name. It is whatever unresolved text the role has saved as a
// member, since the kind of a missing object is unknown.
bool MissingObjectsOnStart::removePersonFromThisRoles(const QString& strName, const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (const QString& strEntry : strListNames)
        if (Role* pRole = pOrgaDB ? pOrgaDB->getRoleByName(strEntry) : nullptr)
            bResult = pRole->getMembers().removeSavedMember(strName) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::removePersonFromThisDepartments(const QString& strName, const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // Departments are found by sort key, as in defineAsPerson(), whereas workgroups and roles are
    // found by name.
    for (const QString& strEntry : strListNames)
        if (Department* pDepartment = pOrgaDB ? pOrgaDB->getDepartmentBySortKey(strEntry) : nullptr)
            bResult = pDepartment->getMembers().removeSavedMember(strName) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::removePersonFromThisWorkgroups(const QString& strName, const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // removeFromDatabase() passes the managed workgroups here too, so for them as well the name is
    // taken out of the saved members.
    for (const QString& strEntry : strListNames)
        if (Workgroup* pWorkgroup = pOrgaDB ? pOrgaDB->getWorkgroupByName(strEntry) : nullptr)
            bResult = pWorkgroup->getMembers().removeSavedMember(strName) && bResult;
    return bResult;
    QM_GUARD_END(false)
}
