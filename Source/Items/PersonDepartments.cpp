// A person's department memberships: the departments it belongs to and those
// it manages, kept in step with the departments' member lists and managers.
// Managing is kept apart from membership; a manager is always a member too.
// Under the one-department rule (the database does not allow persons in
// several departments) each of the two lists holds at most one department.

#include "Items/Person.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace
{
// True only when a database is given and it forbids several departments. A null database counts as
// having no such rule, so callers can pass the result of getOrgaDB() unchecked.
bool isOneDepartmentRule(const OrganizationDB* pOrgaDB)
{
    return pOrgaDB && !pOrgaDB->canPersonsAndMaterialsBeInMultipleDepartments();
}
} // namespace

// Puts pDepartment into one of the person's two lists, aDepartments or aManagedDepartments.
// bManaged must match the list that is passed, because it decides which tie is cut at the
// departments that drop out. The new department itself is not told here; addToDepartment does
// that. A department already in the list gives true and changes nothing.
bool Person::insertDepartment(DepartmentMemberships* pList, Department* pDepartment, bool bManaged)
{
    QM_GUARD_BEGIN
    if (pList->hasMember(pDepartment))
        return true;
    // A person not yet attached to a database takes the rule from the department's database.
    OrganizationDB* pOrgaDB = getOrgaDB() ? getOrgaDB() : pDepartment->getOrgaDB();
    if (isOneDepartmentRule(pOrgaDB))
    {
        // The department dropped from the list is told too, so that it does
        // not keep a member or manager that no longer lists it.
        const bool bLoading = pOrgaDB->isLoading();
        // Example: the list holds Sales and Support is inserted. Sales is told to drop this
        // person, as manager or as member depending on bManaged, then the list is emptied and
        // Support goes in alone. While the database is loading, Sales is not told and only the
        // list is emptied.
        for (Item* pItem : pList->getMembersAsList(false))
        {
            Department* pOld = static_cast<Department*>(pItem);
            if (bLoading)
                continue;
            // The tie is checked first, so a department that meanwhile has another manager keeps
            // that one.
            if (bManaged && pOld->getManager() == this)
                pOld->setManager(static_cast<Person*>(nullptr), false, false);
            else if (!bManaged && pOld->getMembers().hasMember(this))
                pOld->removeMember(this, false);
        }
        pList->clear();
    }
    return pList->insert(pDepartment, false);
    QM_GUARD_END(false)
}

// Ends the management of one department on both sides and leaves membership to the caller.
// addToDepartment calls it right after taking the department out of aDepartments, since a manager
// must be a member as well.
void Person::dropManagedDepartment(Department* pDepartment)
{
    if (!aManagedDepartments.hasMember(pDepartment))
        return;
    aManagedDepartments.remove(QString(), pDepartment);
    // The department must not keep a manager that does not list it.
    if (pDepartment->getManager() == this)
        pDepartment->setManager(static_cast<Person*>(nullptr), false, false);
}

// Joins the person to a department, and makes him or her its manager if bAsManager is set. What
// already holds is filtered out first, then comes a short path for loading, then the question if
// bAsk is set. Only after that is anything changed: the current department is left where needed,
// the person's lists are filled, and with bTellDepartment the department's side follows. A refusal
// therefore returns false with both sides untouched.
bool Person::addToDepartment(Department* pDepartment, bool bAsManager, bool bTellDepartment, bool /*bUnused*/,
                             bool bAsk)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
        return true;
    // Only the list asked for is checked, so a plain member who is to become manager passes on.
    if ((bAsManager ? aManagedDepartments : aDepartments).hasMember(pDepartment))
        return true;

    OrganizationDB* pOrgaDB = getOrgaDB() ? getOrgaDB() : pDepartment->getOrgaDB();
    if (pOrgaDB && pOrgaDB->isLoading())
    {
        // While loading there is no question, no notice to the department, no refresh and no
        // modified mark, because stored data is only being rebuilt.
        bool bResult = insertDepartment(&aDepartments, pDepartment, false);
        // The call stands before "&& bResult" so that it runs even after an earlier failure; the
        // other way round, C++ would skip it. The other collected results are written in the same
        // order for this reason.
        if (bAsManager)
            bResult = insertDepartment(&aManagedDepartments, pDepartment, true) && bResult;
        return bResult;
    }
    // Managing implies membership here: a request for plain membership in a department the person
    // manages is already met.
    if ((aDepartments.hasMember(pDepartment) && !bAsManager) || aManagedDepartments.hasMember(pDepartment))
        return true;

    const bool bOneDepartment = isOneDepartmentRule(pOrgaDB);
    Department* pCurrent = aDepartments.isEmpty() ? nullptr : static_cast<Department*>(aDepartments.at(0));
    QMessageBox::StandardButton eAnswer = QMessageBox::Yes;
    bool bAsked = false;
    if (bAsk && pCurrent && pCurrent != pDepartment)
    {
        AppWin::endWait();
        eAnswer = Prompter::question(pAppWin, tr("Adding Person to a Department"),
                                     tr("'%1' is engaged in department\n'%2'.\n\nDo you want to remove him or her "
                                        "there and assign as new member to\n'%3'?")
                                         .arg(getFirstFullName(), pCurrent->getNameAndPath(),
                                              pDepartment->getNameAndPath()),
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        bAsked = true;
        switch (eAnswer)
        {
        case QMessageBox::Yes:
            break;
        // Example: the person is in Sales and is to join Support. Yes leaves Sales. No keeps Sales
        // and joins Support too where several departments are allowed; under the one-department
        // rule that cannot be, so No ends here with Sales kept. Cancel changes nothing in either
        // case.
        case QMessageBox::No:
            if (bOneDepartment)
                return false;
            break;
        case QMessageBox::Cancel:
            return false;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled eButton: %1").arg(int(eAnswer)));
            break;
        }
    }

    // The current department is left after a Yes, or where a person may be
    // in one department only; otherwise joining one more leaves the others.
    if (pCurrent && pCurrent != pDepartment && ((bAsked && eAnswer == QMessageBox::Yes) || bOneDepartment))
    {
        // The old department drops the person first, then the person's own entries go, management
        // along with membership. This comes before the insertion below, so that the old department
        // does not reappear beside the new one.
        if (pCurrent->getMembers().hasMember(this))
            pCurrent->removeMember(this, false);
        aDepartments.remove(QString(), pCurrent);
        dropManagedDepartment(pCurrent);
    }

    bool bResult = insertDepartment(&aDepartments, pDepartment, false);
    if (bAsManager)
        bResult = insertDepartment(&aManagedDepartments, pDepartment, true) && bResult;

    refreshGroupLists(true);
    if (bTellDepartment)
    {
        // The member is added before the manager is set, since a manager has to be a member.
        // Without bTellDepartment the caller must bring the department's side up to date.
        bResult = pDepartment->addMember(this, false, false) && bResult;
        if (bAsManager)
            bResult = pDepartment->setManager(this, true, false) && bResult;
        updateDepartmentMemberLists(nullptr, pDepartment);
    }
    markModified();
    showProperties(false, pDepartment);
    return bResult;
    QM_GUARD_END(false)
}

// Joins the listed departments without asking. Under the one-department rule a single entry
// replaces the current department, and a longer list is refused before anything changes. Null
// entries and items of other kinds are skipped in the loop, yet they count towards the size tested
// here.
bool Person::addToDepartments(const QList<Item*>& aListDepartments, bool bTellDepartments)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (aListDepartments.size() > 1 && isOneDepartmentRule(pOrgaDB))
    {
        Prompter::information(pAppWin, tr("Adding Persons to Departments"),
                              tr("In this type of database a person cannot be member of more than one department."));
        return false;
    }
    bool bResult = true;
    for (Item* pItem : aListDepartments)
        if (pItem && pItem->getItemType() == ORGA_ITEM_DEPARTMENT)
            bResult = addToDepartment(static_cast<Department*>(pItem), false, bTellDepartments, true, false) &&
                      bResult;
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Joins the listed departments first, with a question, and then leaves those not listed. Where
// several are allowed, a person in Sales and Lab given the list Lab and Support ends in Lab and
// Support, whether the answer about Sales is Yes or No. An empty list takes the person out of
// every department.
bool Person::moveToDepartments(const QList<Item*>& aListDepartments, bool bTellDepartments)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (aListDepartments.size() > 1 && isOneDepartmentRule(pOrgaDB))
    {
        Prompter::information(pAppWin, tr("Adding Persons to Departments"),
                              tr("In this type of database a person cannot be member of more than one department."));
        return false;
    }
    bool bResult = true;
    for (Item* pItem : aListDepartments)
        if (pItem && pItem->getItemType() == ORGA_ITEM_DEPARTMENT)
            bResult =
                addToDepartment(static_cast<Department*>(pItem), false, bTellDepartments, true, true) && bResult;
    // The departments outside the list are left on both sides.
    for (Item* pItem : aDepartments.getMembersAsList(false))
        if (!aListDepartments.contains(pItem))
            bResult = removeFromDepartment(static_cast<Department*>(pItem), bTellDepartments) && bResult;
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

bool Person::moveToDepartment(Department* pDepartment, bool /*bUnused*/)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_LOG_WARN("pDepartment is NULL");
        return false;
    }
    // The target is left first, so that at(0) below is a different department and addToDepartment
    // does not return early. From Sales and Support with Support as target, Support goes, Sales
    // goes, and Support is joined anew. The person comes back as a plain member, even after
    // managing it.
    bool bResult = removeFromDepartment(pDepartment, true);
    // A move leaves the current department also where several are allowed.
    if (!aDepartments.isEmpty())
        bResult = removeFromDepartment(static_cast<Department*>(aDepartments.at(0)), true) && bResult;
    bResult = addToDepartment(pDepartment, false, true, true, false) && bResult;
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

bool Person::setDepartments(const QStringList& strListNames, bool bTellDepartments, bool /*bUnused*/, bool bAsk,
                            QWidget* pParent)
{
    QM_GUARD_BEGIN
    removeFromAllDepartments(bTellDepartments);
    // Emptying both lists means that the first name meets no current department and so raises no
    // question, even with bAsk set.
    aDepartments.clear();
    aManagedDepartments.clear();
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return true;
    const bool bOneDepartment = isOneDepartmentRule(pOrgaDB);
    bool bResult = true;
    for (const QString& strName : strListNames)
    {
        // An empty name does not count as the first one: under the one-department rule the list
        // "", "Sales", "Support" leads to Sales.
        if (strName.isEmpty())
            continue;
        Department* pDepartment = pOrgaDB->getDepartmentBySortKey(strName);
        // Creation is offered only with bTellDepartments; otherwise an unknown name is passed over
        // without a message.
        if (!pDepartment && bTellDepartments)
        {
            AppWin::endWait();
            const QMessageBox::StandardButton eButton = Prompter::question(
                pParent, tr("Create Department?"),
                tr("The department '%1'\ndoes not exist.\n\nShall it be created?").arg(strName),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            if (eButton == QMessageBox::Yes)
                pDepartment = pOrgaDB->createADepartment(strName, false, QString(), true, false, pParent, QString());
        }
        if (pDepartment)
            bResult = addToDepartment(pDepartment, false, bTellDepartments, true, bAsk) && bResult;
        // One department only: the first name decides, and its result is
        // the answer.
        if (bOneDepartment)
            return bResult;
    }
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Takes the person out of a department as member and as manager. With bTell false only the
// person's own lists change, and the department keeps its entries until the caller deals with
// them. The result is true even if the person was not in the department.
bool Person::removeFromDepartment(Department* pDepartment, bool bTell)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
        return true;
    if (bTell && pDepartment->getMembers().hasMember(this))
        pDepartment->removeMember(this, false);
    aDepartments.remove(QString(), pDepartment);
    if (aManagedDepartments.hasMember(pDepartment))
    {
        aManagedDepartments.remove(QString(), pDepartment);
        if (bTell && pDepartment->getManager() == this)
            pDepartment->setManager(static_cast<Person*>(nullptr), false, false);
    }
    refreshGroupLists(true);
    if (bTell)
        updateDepartmentMemberLists(pDepartment, nullptr);
    markModified();
    updateDepartmentControl(pDepartment);
    showProperties(false, pDepartment);
    return true;
    QM_GUARD_END(false)
}

bool Person::removeFromTheseDepartments(const QVarLengthArray<Item*, 256>& aDepartmentsToLeave, bool bTell)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (Item* pItem : aDepartmentsToLeave)
        if (pItem && pItem->getItemType() == ORGA_ITEM_DEPARTMENT)
            bResult = removeFromDepartment(static_cast<Department*>(pItem), bTell) && bResult;
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

bool Person::removeFromAllDepartments(bool bTell)
{
    QM_GUARD_BEGIN
    while (!aDepartments.isEmpty())
    {
        Department* pDepartment = static_cast<Department*>(aDepartments.at(0));
        removeFromDepartment(pDepartment, bTell);
        // Removing the entry here as well makes the loop advance even if removeFromDepartment
        // returned early, as it does for a null entry.
        aDepartments.remove(QString(), pDepartment);
    }
    // The first loop already took out managed departments that were also memberships; this one
    // takes those found only in the managed list.
    while (!aManagedDepartments.isEmpty())
    {
        Department* pDepartment = static_cast<Department*>(aManagedDepartments.at(0));
        removeFromDepartment(pDepartment, bTell);
        aManagedDepartments.remove(QString(), pDepartment);
    }
    markModified();
    return true;
    QM_GUARD_END(false)
}

// Ends management on both sides whatever bTell says. Here bTell decides whether the membership
// ends too, unlike in removeFromDepartment, where it decides whether the department is told.
bool Person::removeAsDepartmentManager(Department* pDepartment, bool bTell)
{
    QM_GUARD_BEGIN
    if (!pDepartment || !aManagedDepartments.hasMember(pDepartment))
        return true;
    aManagedDepartments.remove(QString(), pDepartment);
    if (pDepartment->getManager() == this)
        pDepartment->setManager(static_cast<Person*>(nullptr), false, false);
    updateDepartmentManagerLists(pDepartment, nullptr);
    updateBrowserRow();
    refreshGroupLists(true);
    if (bTell)
    {
        // The person stops being a member there too, on both sides.
        updateDepartmentMemberLists(pDepartment, nullptr);
        aDepartments.remove(QString(), pDepartment);
    }
    markModified();
    updateDepartmentControl(pDepartment);
    showProperties(false, pDepartment);
    return true;
    QM_GUARD_END(false)
}

// Handles one side per call: pJoined is looked at only when pLeft is null. Equal arguments, two
// nulls included, do nothing.
void Person::updateDepartmentMemberLists(Department* pLeft, Department* pJoined)
{
    QM_GUARD_BEGIN
    if (pLeft == pJoined)
        return;
    if (pLeft)
    {
        if (pLeft->getMembers().hasMember(this))
            pLeft->removeMember(this, false);
    }
    else if (pJoined)
    {
        pJoined->addMember(this, false, true);
    }
    QM_GUARD_END_VOID
}

// Acts only if the department already names this person as manager, so it cannot make someone a
// new manager.
void Person::updateDepartmentManagerLists(Department* pDepartment, Department* /*pUnused*/)
{
    QM_GUARD_BEGIN
    if (pDepartment && pDepartment->getManager() == this)
        pDepartment->setManager(this, true, false);
    QM_GUARD_END_VOID
}

bool Person::updateNameInDepartmentLists(const QString& /*strUnused*/)
{
    QM_GUARD_BEGIN
    aManagedDepartments.updateManagerName(false);
    aDepartments.updateMemberName(this, false);
    return true;
    QM_GUARD_END(false)
}

void Person::departmentsChanged()
{
    QM_GUARD_BEGIN
    refreshGroupLists(true);
    setDirty();
    QM_GUARD_END_VOID
}

void Person::addDepartments(QListWidget* pListWidget, bool bAll)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB || !pListWidget)
        return;
    // Signals stay blocked until the method returns, so filling and selecting do not trigger the
    // handlers connected to the widget.
    const QSignalBlocker aBlocker(pListWidget);
    if (bAll)
    {
        pOrgaDB->getDepartments().addDepartments(pListWidget, true, false, nullptr);
        // The selection needs the rows to be there, so the list is filled with the database's
        // departments first.
        aDepartments.selectMembers(pListWidget, false);
    }
    else
    {
        aDepartments.addItemsToListWidget(pListWidget);
    }
    QM_GUARD_END_VOID
}
