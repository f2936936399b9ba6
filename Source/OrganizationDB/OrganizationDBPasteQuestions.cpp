// Pasting: the questions every paste shares. Which relations come along
// (DlgAskWhatToPaste), another name for an item whose name is taken here
// (DlgPastingExistingObject), other short names where they are taken
// (DlgIdenticalShortNames), and whether departments go below the one that
// is selected.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgAskWhatToPaste.h"
#include "Dialogs/DlgIdenticalShortNames.h"
#include "Dialogs/DlgPastingExistingObject.h"
#include "Items/Group/Department.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

// With bShow false the user is not asked and every box counts as checked, so the pDialog the
// callers pass on always holds a usable choice after true. After true the wait display is on;
// after a cancel it stays off.
bool OrganizationDB::askWhatToPaste(DlgAskWhatToPaste* pDialog, bool bShow)
{
    QM_GUARD_BEGIN
    if (!pDialog)
    {
        QM_LOG_NULL(pDialog);
        return false;
    }
    // The wait display must be gone while the dialog waits for input.
    AppWin::endWait();
    if (bShow)
    {
        const int iResult = pDialog->exec();
        // 0 is what a rejected QDialog returns, for instance after Escape; a message box style
        // Cancel counts the same.
        if (iResult == 0 || iResult == QMessageBox::Cancel)
            return false;
    }
    else
        pDialog->checkAll();
    AppWin::showWait(tr("Pasting..."));
    return true;
    QM_GUARD_END(false)
}

// The caller's fnTaken knows the kind of item, so one loop serves them all. pstrName goes in as
// the first proposal and comes out as the free name; after a cancel it can hold the last rejected
// entry. Each new entry is tested again.
bool OrganizationDB::askForFreeName(int eObjectType, QString* pstrName,
                                    const std::function<bool(const QString&)>& fnTaken)
{
    QM_GUARD_BEGIN
    // An empty name is asked for again like a taken one: no item is built
    // without a name.
    while (pstrName->trimmed().isEmpty() || fnTaken(*pstrName))
    {
        AppWin::endWait();
        DlgPastingExistingObject aDialog(pAppWin, *pstrName, static_cast<PASTING_OBJECT_TYPE>(eObjectType));
        const int iResult = aDialog.exec();
        // Only Ok or 1, the accepted result of a QDialog, goes on; everything else gives up.
        if (iResult != QMessageBox::Ok && iResult != 1)
            return false;
        *pstrName = aDialog.getName();
    }
    return true;
    QM_GUARD_END(false)
}

// Repeats until no owner is found for the list. A changed list is checked again as a whole, since
// a new short name may be taken too.
bool OrganizationDB::askForFreeShortNames(QStringList* pstrListShortNames, const QString& strName)
{
    QM_GUARD_BEGIN
    for (;;)
    {
        const QString strOwner = getFullNameForTheseShortNames(*pstrListShortNames, nullptr);
        if (strOwner.isEmpty())
            return true;
        AppWin::endWait();
        DlgIdenticalShortNames aDialog(pAppWin, *pstrListShortNames, strOwner, strName);
        const int iResult = aDialog.exec();
        if (iResult == 0 || iResult == QMessageBox::Cancel)
            return false;
        *pstrListShortNames = aDialog.getShortNames();
    }
    QM_GUARD_END(false)
}

// An empty list and null entries pass. The first item from elsewhere ends the check, and the
// message goes to the log only.
bool OrganizationDB::areAllOfThisDatabase(const QList<Item*>& aListItems, const char* pszMessage) const
{
    for (const Item* pItem : aListItems)
    {
        if (pItem && pItem->getOrgaDB() != this)
        {
            QM_LOG_ERROR(QString::fromLatin1(pszMessage));
            return false;
        }
    }
    return true;
}

// Offered only when exactly one department is selected, as otherwise the target would be
// ambiguous. Null means no parent, whether the user said No or there was nothing to offer.
Department* OrganizationDB::offerSelectedDepartmentAsParent()
{
    QM_GUARD_BEGIN
    if (aDepartments.countSelectedItems() != 1)
        return nullptr;
    Department* pSelected = qobject_cast<Department*>(aDepartments.getFirstSelected());
    if (!pSelected)
        return nullptr;
    AppWin::endWait();
    const QMessageBox::StandardButton eAnswer = Prompter::question(
        nullptr, tr("Pasting Departments..."),
        tr("Shall the department(s) be inserted as sub-department(s) of '%1'?").arg(pSelected->getNameAndPath()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return eAnswer == QMessageBox::Yes ? pSelected : nullptr;
    QM_GUARD_END(nullptr)
}

// Builds the key getDepartmentBySortKey searches by: "North" without a parent stays "North", and
// below "Sales" it becomes "Sales", the delimiter and "North".
QString OrganizationDB::getPastedDepartmentPath(const Department* pParent,
                                                const Department* pClipboardDepartment) const
{
    const QString strName = pClipboardDepartment->getName(false, false, false);
    if (!pParent)
        return strName;
    return pParent->getNameAndPath() + cDepartmentPathDelimiter + strName;
}

// The path is built anew in each round because the name may have changed in the last one. pIgnore
// is a department that may hold the path itself; with null every holder counts as a clash.
bool OrganizationDB::askForFreeDepartmentPath(Department* pClipboardDepartment, const Department* pParent,
                                              const Item* pIgnore)
{
    QM_GUARD_BEGIN
    for (;;)
    {
        const Department* pThere = getDepartmentBySortKey(getPastedDepartmentPath(pParent, pClipboardDepartment));
        if (!pThere || pThere == pIgnore)
            return true;
        AppWin::endWait();
        DlgPastingExistingObject aDialog(pAppWin, pClipboardDepartment->getName(false, false, false),
                                         POT_DEPARTMENT);
        const int iResult = aDialog.exec();
        if (iResult != QMessageBox::Ok && iResult != 1)
            return false;
        QString strName = aDialog.getName();
        // Separators at the end are cut one by one: "North;," becomes "North;" and then "North".
        // Those inside the name stay.
        while (strName.endsWith(QLatin1Char(';')) || strName.endsWith(QLatin1Char(',')))
            strName.chop(1);
        // The clipboard's copy takes the name, never a department here.
        pClipboardDepartment->setName(strName, false, true);
    }
    QM_GUARD_END(false)
}
