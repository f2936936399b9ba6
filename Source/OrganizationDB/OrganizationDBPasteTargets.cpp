// Pasting the clipboard's items of this very database onto targets of it:
// each clipboard item is replaced by its counterpart here (the source item,
// or the source taken back after a cut) and linked with the targets. The
// relations question is asked only where a counterpart has to be taken back
// or built; otherwise everything comes along.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin.h"
#include "Dialogs/DlgAskWhatToPaste.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "MyClipboard/MyClipboard.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

namespace
{
const char* const pszOnlyFromHere = "This method must only be called for persons from the current database.";

// The roles of the list the person does not hold yet: holding one already
// is nothing to do, not a failure.
QList<Item*> getRolesNotHeld(const Person* pPerson, const QList<Item*>& aListRoles)
{
    QList<Item*> aListResult;
    for (Item* pItem : aListRoles)
        if (!pPerson->holdsRole(qobject_cast<Role*>(pItem)))
            aListResult.append(pItem);
    return aListResult;
}
} // namespace

bool OrganizationDB::pasteWorkgroupsOnPersonsAndMaterials(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    MyClipboard* pMyClipboard = getClipboardForPaste();
    if (!pMyClipboard)
    {
        QM_WARN_NULL(pMyClipboard);
        return false;
    }
    if (aListTargets.isEmpty())
    {
        QM_LOG_WARN(QStringLiteral("aListTargetPersonsAndMaterials is empty"));
        return true;
    }
    if (!areAllOfThisDatabase(aListTargets, "pFirstItem->getOrgaDB() != this"))
        return false;
    if (!isClipboardFromHere(pMyClipboard))
        return pasteWorkgroupsAsCopies(pMyClipboard->getWorkgroups(), {}, aListTargets);
    DlgAskWhatToPaste aDialog(pAppWin, ORGA_ITEM_WORKGROUP);
    if (!askWhatToPaste(&aDialog, !pMyClipboard->doAllWorkgroupsExist(this)))
        return false;
    bool bResult = true;
    for (Item* pClipboardItem : pMyClipboard->getWorkgroups())
        if (Workgroup* pWorkgroup = qobject_cast<Workgroup*>(createItemIfItDoesNotExistHere(pClipboardItem, &aDialog)))
            bResult = pWorkgroup->addMembers(aListTargets, true) && bResult;
    reArrangeWorkgroupGraphic();
    somethingChanged();
    refreshBrowser();
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::pasteWorkgroupsOntoWorkgroups(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    MyClipboard* pMyClipboard = getClipboardForPaste();
    if (!pMyClipboard)
    {
        QM_WARN_NULL(pMyClipboard);
        return false;
    }
    if (aListTargets.isEmpty())
        return true;
    if (!areAllOfThisDatabase(aListTargets, "pFirstWorkgroup->getOrgaDB() != this"))
        return false;
    if (!isClipboardFromHere(pMyClipboard))
        return pasteWorkgroupsAsCopies(pMyClipboard->getWorkgroups(), aListTargets, {});
    DlgAskWhatToPaste aDialog(pAppWin, ORGA_ITEM_WORKGROUP);
    if (!askWhatToPaste(&aDialog, !pMyClipboard->doAllWorkgroupsExist(this)))
        return false;
    bool bResult = true;
    for (Item* pClipboardItem : pMyClipboard->getWorkgroups())
        if (Workgroup* pWorkgroup = qobject_cast<Workgroup*>(createItemIfItDoesNotExistHere(pClipboardItem, &aDialog)))
            bResult = pWorkgroup->addParentWorkgroups(aListTargets, true) && bResult;
    reArrangeWorkgroupGraphic();
    somethingChanged();
    refreshBrowser();
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::pasteDepartmentsOnItems(const QList<Item*>& aListTargets, bool bTellItems)
{
    QM_GUARD_BEGIN
    MyClipboard* pMyClipboard = getClipboardForPaste();
    if (!pMyClipboard)
    {
        QM_WARN_NULL(pMyClipboard);
        return false;
    }
    if (aListTargets.isEmpty())
    {
        QM_LOG_WARN(QStringLiteral("aListTargetItems is empty"));
        return true;
    }
    if (!areAllOfThisDatabase(aListTargets, "pFirstItem->getOrgaDB() != this"))
        return false;
    if (!isClipboardFromHere(pMyClipboard))
        return pasteDepartmentsAsCopies(pMyClipboard->getDepartments(), nullptr, {}, {});
    DlgAskWhatToPaste aDialog(pAppWin, ORGA_ITEM_DEPARTMENT);
    if (!askWhatToPaste(&aDialog, !pMyClipboard->doAllDepartmentsExist(this)))
        return false;
    bool bResult = true;
    for (Item* pClipboardItem : pMyClipboard->getDepartments())
        if (Department* pDepartment =
                qobject_cast<Department*>(createItemIfItDoesNotExistHere(pClipboardItem, &aDialog)))
            bResult = pDepartment->addMembers(aListTargets, bTellItems) && bResult;
    somethingChanged();
    refreshBrowser();
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::pasteRolesOntoPersons(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    MyClipboard* pMyClipboard = getClipboardForPaste();
    if (!pMyClipboard)
    {
        QM_WARN_NULL(pMyClipboard);
        return false;
    }
    if (aListTargets.isEmpty())
        return true;
    if (!areAllOfThisDatabase(aListTargets, "pFirstPerson->getOrgaDB() != this"))
        return false;
    if (!isClipboardFromHere(pMyClipboard))
        return pasteRolesAsCopies(pMyClipboard->getRoles(), aListTargets);
    DlgAskWhatToPaste aDialog(pAppWin, ORGA_ITEM_ROLE);
    if (!askWhatToPaste(&aDialog, !pMyClipboard->doAllRolesExist(this)))
        return false;
    for (Item* pClipboardItem : pMyClipboard->getRoles())
        if (Role* pRole = qobject_cast<Role*>(createItemIfItDoesNotExistHere(pClipboardItem, &aDialog)))
            pRole->addMembers(aListTargets, true);
    somethingChanged();
    refreshBrowser();
    return true;
    QM_GUARD_END(false)
}

// ---- persons and material resources onto groups ----

namespace
{
// The clipboard's persons or material resources, with the kind and whether
// every source is alive in the database; false for any other content.
bool getPersonsOrMaterials(MyClipboard* pMyClipboard, OrganizationDB* pOrgaDB, QList<Item*>* pListItems,
                           ORGA_ITEM_TYPE* peKind, bool* pbAllHere)
{
    switch (pMyClipboard->whatIsIn())
    {
    case CIT_PERSONS:
        *pListItems = pMyClipboard->getPersons();
        *peKind = ORGA_ITEM_PERSON;
        *pbAllHere = pMyClipboard->doAllPersonsExist(pOrgaDB);
        return true;
    case CIT_MATERIALS:
        *pListItems = pMyClipboard->getMaterials();
        *peKind = ORGA_ITEM_MATERIAL;
        *pbAllHere = pMyClipboard->doAllMaterialsExist(pOrgaDB);
        return true;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_-type."));
        return false;
    }
}
} // namespace

bool OrganizationDB::pasteItemsOntoRoles(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    MyClipboard* pMyClipboard = getClipboardForPaste();
    if (!pMyClipboard)
    {
        QM_WARN_NULL(pMyClipboard);
        return false;
    }
    if (aListTargets.isEmpty())
        return true;
    if (!areAllOfThisDatabase(aListTargets, "pFirstRole->getOrgaDB() != this"))
        return false;
    if (!isClipboardFromHere(pMyClipboard))
    {
        QM_LOG_ERROR(QString::fromLatin1(pszOnlyFromHere));
        return false;
    }
    QList<Item*> aListClipboard;
    ORGA_ITEM_TYPE eKind = ORGA_ITEM_UNKNOWN;
    bool bAllHere = false;
    if (!getPersonsOrMaterials(pMyClipboard, this, &aListClipboard, &eKind, &bAllHere))
        return false;
    DlgAskWhatToPaste aDialog(pAppWin, eKind);
    if (!askWhatToPaste(&aDialog, !bAllHere))
        return false;
    bool bResult = true;
    for (Item* pClipboardItem : qAsConst(aListClipboard))
    {
        Item* pCounterpart = createItemIfItDoesNotExistHere(pClipboardItem, &aDialog);
        if (!pCounterpart)
            continue;
        switch (pCounterpart->getItemType())
        {
        case ORGA_ITEM_PERSON:
        {
            Person* pPerson = static_cast<Person*>(pCounterpart);
            const QList<Item*> aListNewRoles = getRolesNotHeld(pPerson, aListTargets);
            if (!aListNewRoles.isEmpty())
                bResult = pPerson->addToRoles(aListNewRoles, true) && bResult;
            break;
        }
        case ORGA_ITEM_MATERIAL:
            // Material resources hold no roles.
            break;
        default:
            QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_-type: %1").arg(int(pCounterpart->getItemType())));
            break;
        }
    }
    somethingChanged();
    refreshBrowser();
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::pasteItemsOntoWorkgroups(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    MyClipboard* pMyClipboard = getClipboardForPaste();
    if (!pMyClipboard)
    {
        QM_WARN_NULL(pMyClipboard);
        return false;
    }
    if (aListTargets.isEmpty())
        return true;
    if (!areAllOfThisDatabase(aListTargets, "pFirstWorkgroup->getOrgaDB() != this"))
        return false;
    if (!isClipboardFromHere(pMyClipboard))
    {
        QM_LOG_ERROR(QString::fromLatin1(pszOnlyFromHere));
        return false;
    }
    QList<Item*> aListClipboard;
    ORGA_ITEM_TYPE eKind = ORGA_ITEM_UNKNOWN;
    bool bAllHere = false;
    if (!getPersonsOrMaterials(pMyClipboard, this, &aListClipboard, &eKind, &bAllHere))
        return false;
    DlgAskWhatToPaste aDialog(pAppWin, eKind);
    if (!askWhatToPaste(&aDialog, !bAllHere))
        return false;
    bool bResult = true;
    for (Item* pClipboardItem : qAsConst(aListClipboard))
    {
        Item* pCounterpart = createItemIfItDoesNotExistHere(pClipboardItem, &aDialog);
        if (!pCounterpart)
            continue;
        switch (pCounterpart->getItemType())
        {
        case ORGA_ITEM_PERSON:
            bResult = static_cast<Person*>(pCounterpart)->addToWorkgroups(aListTargets, true) && bResult;
            break;
        case ORGA_ITEM_MATERIAL:
            bResult = static_cast<Material*>(pCounterpart)->addToWorkgroups(aListTargets, true) && bResult;
            break;
        default:
            QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_-type: %1").arg(int(pCounterpart->getItemType())));
            break;
        }
    }
    reArrangeWorkgroupGraphic();
    somethingChanged();
    refreshBrowser();
    if (pAppWin)
        pAppWin->myWait(false, QString(), 0);
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::pasteItemsOntoDepartments(const QList<Item*>& aListTargets)
{
    QM_GUARD_BEGIN
    MyClipboard* pMyClipboard = getClipboardForPaste();
    if (!pMyClipboard)
    {
        QM_WARN_NULL(pMyClipboard);
        return false;
    }
    if (aListTargets.isEmpty())
        return true;
    if (!areAllOfThisDatabase(aListTargets, "pFirstDepartment->getOrgaDB() != this"))
        return false;
    if (!isClipboardFromHere(pMyClipboard))
    {
        QM_LOG_ERROR(QString::fromLatin1(pszOnlyFromHere));
        return false;
    }
    QList<Item*> aListClipboard;
    ORGA_ITEM_TYPE eKind = ORGA_ITEM_UNKNOWN;
    bool bAllHere = false;
    if (!getPersonsOrMaterials(pMyClipboard, this, &aListClipboard, &eKind, &bAllHere))
        return false;
    const bool bPersons = eKind == ORGA_ITEM_PERSON;
    const bool bSeveralAllowed = canPersonsAndMaterialsBeInMultipleDepartments();
    // Refused before anything changes: otherwise an item would already have
    // left its departments without joining any.
    if (!bSeveralAllowed && aListTargets.count() > 1)
    {
        if (pAppWin)
            pAppWin->myWait(false, QString(), 0);
        if (bPersons)
            Prompter::information(pAppWin, tr("Pasting Persons onto Departments"),
                                  tr("In this type of database a person cannot be member of more than one "
                                     "department."),
                                  QMessageBox::Ok);
        else
            Prompter::information(pAppWin, tr("Pasting Material Ressources onto Departments"),
                                  tr("In this type of database a material ressource cannot be member of more than "
                                     "one department."),
                                  QMessageBox::Ok);
        return false;
    }
    const bool bAskToLeave = pAppWin ? pAppWin->aSettings.canPersonsAndMaterialsBeInMultipleDepartments()
                                     : MySettings().canPersonsAndMaterialsBeInMultipleDepartments();
    bool bResult = true;
    for (Item* pClipboardItem : qAsConst(aListClipboard))
    {
        DlgAskWhatToPaste aDialog(pAppWin, eKind);
        if (!askWhatToPaste(&aDialog, !bAllHere))
            return false;
        Item* pCounterpart = createItemIfItDoesNotExistHere(pClipboardItem, &aDialog);
        if (!pCounterpart)
            continue;
        Person* pPerson = qobject_cast<Person*>(pCounterpart);
        Material* pMaterial = qobject_cast<Material*>(pCounterpart);
        if (!pPerson && !pMaterial)
        {
            QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_-type: %1").arg(int(pCounterpart->getItemType())));
            continue;
        }
        const ItemArray aDepartments =
            pPerson ? pPerson->getDepartments().getMembersAsArray() : pMaterial->getDepartmentsAsArray();
        if (!aDepartments.isEmpty())
        {
            bool bLeave = true;
            if (bAskToLeave)
            {
                if (pAppWin)
                    pAppWin->myWait(false, QString(), 0);
                const QMessageBox::StandardButton eAnswer =
                    pPerson ? Prompter::question(nullptr, tr("Removing Person?"),
                                                 tr("Shall the person '%1' be removed from the other department(s)?")
                                                     .arg(pPerson->getDisplayName()),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                            : Prompter::question(nullptr, tr("Remove Material Resource?"),
                                                 tr("Shall the material resource '%1' be removed from the other "
                                                    "department(s)?")
                                                     .arg(pMaterial->getDisplayName()),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
                bLeave = eAnswer == QMessageBox::Yes;
            }
            if (bLeave)
            {
                if (pPerson)
                    pPerson->removeFromTheseDepartments(aDepartments, true);
                else
                    pMaterial->removeFromTheseDepartments(aDepartments, true);
            }
        }
        if (bSeveralAllowed)
            bResult = (pPerson ? pPerson->addToDepartments(aListTargets, true)
                               : pMaterial->addToDepartments(aListTargets, true)) &&
                      bResult;
        else
            bResult = (pPerson ? pPerson->moveToDepartments(aListTargets, true)
                               : pMaterial->moveToDepartments(aListTargets, true)) &&
                      bResult;
    }
    somethingChanged();
    refreshBrowser();
    return bResult;
    QM_GUARD_END(false)
}
