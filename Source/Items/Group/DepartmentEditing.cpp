// The operations that change a department in answer to the user: the dirty
// mark, colours and photo, selection, the copy, the clipboard's paste
// helpers, merging a duplicate into the department kept, and deletion.

#include "Items/Group/Department.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

namespace
{
// A null department yields an empty string, so callers need no check of their own. With all three
// flags off, the result serves as the bare name when a path or a lookup key is put together.
QString nameOf(const Department* pDepartment)
{
    return pDepartment ? pDepartment->getName(false, false, false) : QString();
}
} // namespace

// A dummy department leaves at once and is neither marked nor reported. For the others the mark is
// set in each case, but the database hears of the change only when it isn't loading and this isn't
// a clipboard copy; otherwise reading a file or copying would count as an edit.
void Department::setDirty()
{
    QM_GUARD_BEGIN
    if (bIsDummy)
        return;
    updatePropertyBox();
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pOrgaDB && !pOrgaDB->isLoading() && !isClipboardCopy())
        pOrgaDB->itemChanged(this);
    DirtyMarker::setDirty();
    QM_GUARD_END_VOID
}

// The base class stores the colour and supplies the result; the box, which exists only while a
// chart shows the department, is then asked to redraw.
bool Department::setBkdColor(const QColor& aColor)
{
    const bool bResult = Item::setBkdColor(aColor);
    if (pDepartmentControl)
        pDepartmentControl->update();
    return bResult;
}

void Department::setFontColor(const QColor& aColor)
{
    Item::setFontColor(aColor);
    if (pDepartmentControl)
        pDepartmentControl->update();
}

bool Department::setNewPhoto(const QPixmap& aNewPhoto)
{
    QM_GUARD_BEGIN
    Item::setNewPhoto(aNewPhoto);
    // The box gets its own photo notification here, where the colour setters only ask for a
    // redraw.
    if (pDepartmentControl)
        pDepartmentControl->photoChanged();
    markModified();
    return true;
    QM_GUARD_END(false)
}

// The old path serves only as a sign that there was one: when it is empty, the person browser
// isn't refreshed. The result is true either way.
bool Department::updatePersons(const QString& strOldNameAndPath)
{
    if (!strOldNameAndPath.isEmpty() && getOrgaDB())
        getOrgaDB()->updatePersonBrowser();
    return true;
}

bool Department::updateMaterials(const QString& strOldNameAndPath)
{
    if (!strOldNameAndPath.isEmpty() && getOrgaDB())
        getOrgaDB()->updateMaterialBrowser();
    return true;
}

// Sets the flag first and then brings the box, the browser row and the application's actions in
// line with it. A call that changes nothing returns before any of this, so a box or row that
// reports the same state back starts no further round.
void Department::setSelected(bool bSelect, bool bUpdateRow, bool bUpdateControl, bool bExclusive)
{
    QM_GUARD_BEGIN
    if (bSelect == isSelected())
        return;
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Only an exclusive selection clears the other kinds of items; unselecting leaves them as they
    // are, whatever bExclusive says.
    if (bExclusive && bSelect && pOrgaDB)
        pOrgaDB->unselectAllButDepartments();
    setSelectedFlag(bSelect);
    if (bUpdateControl && pDepartmentControl)
    {
        // The flag is set already, so the box only unselects its cards and
        // repaints.
        pDepartmentControl->setSelected(bSelect, true, true);
        pDepartmentControl->repaint();
    }
    if (bUpdateRow && pOrgaDB)
    {
        if (Browser* pBrowser = pOrgaDB->getDepartmentBrowser())
            pBrowser->selectItem(this, bSelect, !bExclusive);
    }
    // The cut, copy and delete actions follow what is selected now.
    const bool bSomethingSelected = pOrgaDB && pOrgaDB->isSomethingSelected();
    // Without a database bSomethingSelected is false, so the actions are switched off.
    if (pAppWin)
        pAppWin->setSomethingSelected(bSomethingSelected, bSomethingSelected, bSomethingSelected);
    QM_GUARD_END_VOID
}

Department* Department::clone(OrganizationDB* pTargetOrgaDB) const
{
    QM_GUARD_BEGIN
    Department* pCopy = new Department(pTargetOrgaDB, getName(false, false, false), getCompany(), getLocations(),
                                       getCountry(), pParentDepartment, bIsStaffPosition, getDescription(),
                                       getComments(), isCommentsRichText(), getStandIns().isEnabled(),
                                       getStandIns().getPersonsAndMaterials(), getStandIns().getGroups(), iDesiredLevel,
                                       getBkdColor(), getFontColor(), hasPhoto() ? getPhoto(false, false, false)
                                                                                 : QPixmap(),
                                       QString(), eSubDepartmentAlignment, getKeywords(), getCategories(),
                                       const_cast<Department*>(this)->getIcon());
    // A copy leaves its source's marks alone: copying changes nothing in it.
    pCopy->setSelected(true, false, false, false);
    return pCopy;
    QM_GUARD_END(nullptr)
}

// The name first goes through the database's check for unknown persons, which may leave it empty.
// In that case setManager is still called, with null, so the paste doesn't simply skip the
// manager.
bool Department::clpBdPasteSetManager(OrganizationDB* pOrgaDB, const QString& strManagerName,
                                      bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return false;
    const QString strName = pOrgaDB->buildOrRemoveUnknownPerson(pAppWin, strManagerName, pbGenerateMissing);
    Person* pPerson = strName.isEmpty() ? nullptr : pOrgaDB->getPersonByFullName(strName, true);
    setManager(pPerson, true, true);
    return true;
    QM_GUARD_END(false)
}

bool Department::clpBdPasteSetMembers(OrganizationDB* pOrgaDB, const QStringList& strListNames,
                                      bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return false;
    const QStringList strListKept =
        pOrgaDB->buildOrRemoveUnknownPersonsAndMaterials(pAppWin, strListNames, pbGenerateMissing);
    // A name is looked up among the persons first and among the materials only if no person has
    // it, so a person wins over a material of the same name. A name found in neither is skipped.
    for (const QString& strName : strListKept)
    {
        Item* pItem = pOrgaDB->getPersonByFullName(strName, true);
        if (!pItem)
            pItem = pOrgaDB->getMaterialByName(strName);
        if (pItem)
            addMember(pItem, true, false);
    }
    return true;
    QM_GUARD_END(false)
}

bool Department::addSubDepartments(const QList<Item*>& aListDepartments, bool bSetParent)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // The call stands left of && so that it runs even after an earlier one failed; the other way
    // round, the first failure would keep the remaining departments from being added. The same
    // order is used throughout the merging and deleting code below. Null entries and items of
    // other types are passed over.
    for (Item* pItem : aListDepartments)
        if (pItem && pItem->getItemType() == ORGA_ITEM_DEPARTMENT)
            bResult = addSubDepartment(static_cast<Department*>(pItem), bSetParent) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// Hands the relations of this department to pKeep: unresolved names, members, manager and
// sub-departments. Where both have a manager, pKeep's own stays. Values such as colours, photo or
// keywords are not carried over, and this department itself is not deleted; that is left to the
// caller.
bool Department::moveContentsTo(Department* pKeep)
{
    QM_GUARD_BEGIN
    if (!pKeep || pKeep == this)
        return false;
    bool bResult = true;

    // Names read at load, not resolved yet.
    QStringList strListTempMembers = pKeep->getTempMembers();
    // Names differing only in case count as one: if pKeep holds "Ann" and this department "ANN"
    // and "Bob", the result is "Ann", "Bob".
    for (const QString& strName : getTempMembers())
        if (!strListTempMembers.contains(strName, Qt::CaseInsensitive))
            strListTempMembers.append(strName);
    pKeep->setTempMembers(strListTempMembers);
    if (pKeep->getTempManager().isEmpty())
        pKeep->setTempManager(getTempManager());
    setTempMembers(QStringList());
    setTempManager(QString());

    // Resolved members and the manager.
    Person* pOldManager = getManager();
    for (Item* pMember : aMembers.getMembersAsList(false))
    {
        bResult = removeMember(pMember, true) && bResult;
        bResult = pKeep->addMember(pMember, true, false) && bResult;
    }
    if (pOldManager && !pKeep->hasManager())
        bResult = pKeep->setManager(pOldManager, false, true) && bResult;

    // Sub-departments: a child whose name the kept department already has
    // below it is merged in turn.
    const QList<Department*> aListChildren = aSubDepartments.getDepartments();
    // The loop runs over a copy of the list, since its body takes children out of aSubDepartments.
    for (Department* pChild : aListChildren)
    {
        // The department kept may itself be a child of this one; it can't be moved below itself
        // and stays where it is.
        if (pChild == pKeep)
            continue;
        Department* pTwin = pKeep->aSubDepartments.getDepartmentByNameOrID(nameOf(pChild), QString());
        if (pTwin && pTwin != pChild)
        {
            bResult = pChild->moveContentsTo(pTwin) && bResult;
            aSubDepartments.remove(pChild);
            pChild->pParentDepartment = pKeep;
            layoutInputChanged();
            continue;
        }
        aSubDepartments.remove(pChild);
        // The child has just left the list, so its parent pointer is cleared as well before
        // setParentDepartment enters it below pKeep.
        pChild->pParentDepartment = nullptr;
        layoutInputChanged();
        bResult = pChild->setParentDepartment(pKeep, -1) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

// Moves each child to this department's parent, or to the top level if there is none, so that this
// department can go without them.
bool Department::shiftSubDepartmentsUp(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    const QChar cDelimiter = getDelimiter();
    Department* pGrandParent = getParentDepartment();
    const QList<Department*> aListChildren = aSubDepartments.getDepartments();
    for (Department* pChild : aListChildren)
    {
        aSubDepartments.remove(pChild);
        const QString strChildName = nameOf(pChild);
        const QString strNewKey =
            pGrandParent ? pGrandParent->getNameAndPath() + cDelimiter + strChildName : strChildName;
        // With '/' as delimiter, shifting "Sales/Support/Hotline" up looks for "Sales/Hotline",
        // leaving the child itself out of the search. For "Sales/Support/Support" the key is
        // "Sales/Support", which is this department; as it is the one being dissolved, it doesn't
        // count as taking the place.
        Item* pOther = pOrgaDB->getDepartments().getItemBySortKey(strNewKey, pChild);
        if (pOther && pOther != this && pOther != pChild)
        {
            // The place one level up is taken: the child's members and
            // sub-departments go to the department there before the child
            // goes, so that nothing below it is lost.
            QM_LOG_WARN(QStringLiteral("The department '") + pChild->getNameAndPath() +
                        QStringLiteral("' is merged into '") + strNewKey + QStringLiteral("'."));
            bResult = pChild->moveContentsTo(static_cast<Department*>(pOther)) && bResult;
            pChild->pParentDepartment = nullptr;
            layoutInputChanged();
            // moveContentsTo has emptied the child by now, so its deletion normally finds no
            // sub-departments to ask about.
            bResult = pChild->doDelete() && bResult;
            continue;
        }
        pChild->pParentDepartment = nullptr;
        layoutInputChanged();
        bResult = pChild->setParentDepartment(pGrandParent, -1) && bResult;
        // A department without a parent is not kept as a staff position, so the flag is dropped at
        // the top level.
        if (!pGrandParent && pChild->isStaffPosition())
            pChild->setStaffPosition(false);
        pChild->markModified();
        pChild->updateBrowserRow();
        // This comes after the move, so that getNameAndPath is read under the new parent.
        bResult = pChild->sortKeyChanged(strChildName, pChild->getNameAndPath()) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

// Settles the sub-departments first, because the user can still cancel there, and only then unties
// manager, members and tags. A false result makes doDelete stop before the department is marked as
// deleted. Without a department only the modified mark is set.
bool Department::deleteDepartmentEverywhere(const QString& strNameAndPath, OrganizationDB* pOrgaDB,
                                            Department* pDepartment)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return false;
    bool bResult = true;
    bool bAskedHere = false;

    if (pDepartment && !pDepartment->aSubDepartments.isEmpty())
    {
        QMessageBox::StandardButton eAnswer = QMessageBox::No;
        // If all sub-departments are selected too, no question is asked and the preset No applies:
        // they are shifted up instead of being deleted from here.
        if (!pDepartment->aSubDepartments.areAllMembersSelected(true))
        {
            eAnswer = pOrgaDB->getSubDepartmentAnswer();
            // Retry stands for "not asked yet"; any other stored value is an answer given earlier
            // in the same command and is used again.
            if (eAnswer == QMessageBox::Retry)
            {
                AppWin::endWait();
                eAnswer = Prompter::question(pAppWin, tr("Deleting Department"),
                                             tr("Shall the sub departments of department\n'%1' be deleted (or cut "
                                                "out) as well?\n\n(Answering 'no' will try to shift them one level "
                                                "up.)")
                                                 .arg(strNameAndPath),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                             QMessageBox::No);
                // Stored before the switch below, so that deletions started from there find the
                // answer and don't ask again.
                pOrgaDB->setSubDepartmentAnswer(eAnswer);
                bAskedHere = true;
            }
        }
        switch (eAnswer)
        {
        case QMessageBox::Yes:
            bResult = pDepartment->aSubDepartments.deleteDepartments() && bResult;
            break;
        case QMessageBox::No:
            bResult = pDepartment->shiftSubDepartmentsUp(pOrgaDB) && bResult;
            break;
        case QMessageBox::Cancel:
            if (bAskedHere && !pOrgaDB->bDeletingDepartmentSelection)
                pOrgaDB->setSubDepartmentAnswer(QMessageBox::Retry);
            return false;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled eButton: %1").arg(int(eAnswer)));
            if (bAskedHere && !pOrgaDB->bDeletingDepartmentSelection)
                pOrgaDB->setSubDepartmentAnswer(QMessageBox::Retry);
            return false;
        }
    }

    // The answer holds for the whole command, nested deletions included;
    // the call that asked ends the command unless a selection is being
    // deleted, which resets it at its own end.
    if (bAskedHere && !pOrgaDB->bDeletingDepartmentSelection)
        pOrgaDB->setSubDepartmentAnswer(QMessageBox::Retry);

    if (pDepartment)
    {
        // The person's link to the department is removed first, while getManager still names the
        // person; the department's own pointer is cleared after that.
        if (Person* pManager = pDepartment->getManager())
            pManager->removeAsDepartmentManager(pDepartment, false);
        pDepartment->setManager(static_cast<Person*>(nullptr), false, false);
        bResult = pDepartment->removeAllMembers(true) && bResult;
        bResult = pDepartment->removeFromAllTags() && bResult;
    }
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Unties the department, marks it, takes it out of its parent and its chart box, and reports it to
// the database last. A second call on a deleted department returns true without doing anything.
bool Department::doDelete()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    if (isDeleted())
        return true;
    if (!deleteDepartmentEverywhere(getNameAndPath(), pOrgaDB, this))
        return false;
    setDeleted();
    // The parent is already null when shiftSubDepartmentsUp deletes a merged child, which it has
    // taken out of the list itself.
    if (pParentDepartment && pParentDepartment != this)
        pParentDepartment->aSubDepartments.remove(this);
    if (pDepartmentControl)
        pDepartmentControl->doDelete(true, true);
    return pOrgaDB->itemDeleted(this);
    QM_GUARD_END(false)
}
