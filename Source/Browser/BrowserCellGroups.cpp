// The columns of the department, material, role and workgroup tables:
// what a cell shows and which setter an edit calls.

#include "Browser/BrowserCell.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "log4cxx/LogMacros.h"

namespace
{
// Logs the column number and gives back "####", the same mark the getters hand to QM_GUARD_END. A
// getter returns the mark so that it is seen in the cell; a setter calls this for the log entry
// alone and answers false itself.
QVariant unhandledColumn(int iColumn)
{
    QM_LOG_WARN(QStringLiteral("Unhandled column: %1").arg(iColumn));
    return QStringLiteral("####");
}
} // namespace

// The column numbers are positions in aDepartmentColumns in BrowserColumns.cpp, and
// setDepartmentData switches on the same ones. A column inserted or moved there needs both
// switches renumbered, or a cell shows one value under the heading of another. The cast is not
// checked at run time, so this may be called only when pItem points to a Department.
QVariant BrowserCell::getDepartmentData() const
{
    QM_GUARD_BEGIN
    const Department* pDepartment = static_cast<const Department*>(pItem);
    switch (iColumn)
    {
    case 0:
        return pDepartment->getName(false, false, false);
    case 1:
        return pDepartment->getParentDepartmentAsString();
    case 2:
        return pDepartment->getManagerName();
    case 3:
        return pDepartment->getIsStaffPositionAsString();
    // The two counts leave here as integers, not as texts. That matters for sorting: as numbers 9
    // comes before 10, while as texts "10" would come before "9".
    case 4:
        return pDepartment->countMembers(false);
    case 5:
        return pDepartment->countSubDepartments(false);
    case 6:
        return pDepartment->getCompany();
    // The name is given in the application language, the language in which countryFromText looks a
    // name up, so a name shown here can be handed back by an edit.
    case 7:
        return pDepartment->getCountryAsString(applicationLanguage());
    case 8:
        return pDepartment->getDescription();
    default:
        return unhandledColumn(iColumn);
    }
    QM_GUARD_END(QStringLiteral("####"))
}

// Each writable column passes its text to one setter of the department and returns that setter's
// answer. The column numbers are those of getDepartmentData.
bool BrowserCell::setDepartmentData(const QVariant& aValue)
{
    QM_GUARD_BEGIN
    Department* pDepartment = static_cast<Department*>(pItem);
    const QString strText = aValue.toString();
    switch (iColumn)
    {
    case 0:
        return pDepartment->setName(strText, true, true);
    case 1:
        return pDepartment->setParentDepartment(strText);
    case 2:
        return pDepartment->setManager(strText, true, true);
    case 3:
        return pDepartment->setIsStaffPositionByString(strText);
    case 6:
        return pDepartment->setCompany(strText);
    // An empty text makes countryFromText return null, so setCountry must be ready for a null
    // pointer; that is how the empty entry of the country list arrives here.
    case 7:
        return pDepartment->setCountry(countryFromText(strText));
    case 8:
        return pDepartment->setDescription(strText);
    // The counts have EM_NONE in the column table, so the delegate opens no editor for them. They
    // are listed here to be refused without the warning that an unknown column number causes.
    case 4:
    case 5:
        return false;
    default:
        unhandledColumn(iColumn);
        return false;
    }
    QM_GUARD_END(false)
}

// Expects a Material behind pItem and follows the order of aMaterialColumns. Column 3 is a number
// like the counts in 4 and 5, but unlike them it can be edited.
QVariant BrowserCell::getMaterialData() const
{
    QM_GUARD_BEGIN
    const Material* pMaterial = static_cast<const Material*>(pItem);
    switch (iColumn)
    {
    case 0:
        return pMaterial->getName(false, false, false);
    // The joined text can be split again by splitNames, which cuts at ';' and trims: M1 and M2 are
    // shown as "M1; M2" and come back from an unchanged edit as M1 and M2.
    case 1:
        return pMaterial->getShortNames().join(QStringLiteral("; "));
    case 2:
        return pMaterial->getTypeDisplayString();
    case 3:
        // -1 (no capacity) is kept as it is and shown as an empty cell.
        return pMaterial->getCapacity();
    case 4:
        return pMaterial->getDepartments().count();
    case 5:
        return pMaterial->getWorkgroups().count();
    case 6:
        return pMaterial->getDescription();
    default:
        return unhandledColumn(iColumn);
    }
    QM_GUARD_END(QStringLiteral("####"))
}

bool BrowserCell::setMaterialData(const QVariant& aValue)
{
    QM_GUARD_BEGIN
    Material* pMaterial = static_cast<Material*>(pItem);
    const QString strText = aValue.toString();
    switch (iColumn)
    {
    case 0:
        return pMaterial->setName(strText, true);
    // Empty parts are dropped, so "M1;;M2" passes two names. The name columns of a person keep
    // them and would pass three.
    case 1:
        return pMaterial->setShortNames(splitNames(strText, false), true);
    case 2:
        return pMaterial->setType(strText);
    // The number is taken from the value itself and not from strText. A value that is no number,
    // such as "abc" or an empty text, is refused, so it can't end up as a capacity of 0. Of the
    // numbers, 12.5 and 0 are stored as they are, and -0.5 becomes -1.0 like every other negative
    // value.
    case 3:
    {
        bool bNumber = false;
        const double fCapacity = aValue.toDouble(&bNumber);
        if (!bNumber)
            return false;
        // Below zero is the editor's empty entry: no capacity.
        return pMaterial->setCapacity(fCapacity < 0 ? -1.0 : fCapacity);
    }
    case 6:
        return pMaterial->setDescription(strText);
    case 4:
    case 5:
        return false;
    default:
        unhandledColumn(iColumn);
        return false;
    }
    QM_GUARD_END(false)
}

// Needs a Role behind pItem. The numbers follow aRoleColumns, where the count of holders stands
// between two text columns, at position 2.
QVariant BrowserCell::getRoleData() const
{
    QM_GUARD_BEGIN
    const Role* pRole = static_cast<const Role*>(pItem);
    switch (iColumn)
    {
    case 0:
        return pRole->getName(false, false, false);
    case 1:
        return pRole->getParameter();
    case 2:
        return pRole->getMembers().count();
    case 3:
        return pRole->getDescription();
    default:
        return unhandledColumn(iColumn);
    }
    QM_GUARD_END(QStringLiteral("####"))
}

// Writes columns 0, 1 and 3. The result of the role's setter is passed on, so a false tells the
// caller that the role did not take the text.
bool BrowserCell::setRoleData(const QVariant& aValue)
{
    QM_GUARD_BEGIN
    Role* pRole = static_cast<Role*>(pItem);
    const QString strText = aValue.toString();
    switch (iColumn)
    {
    case 0:
        return pRole->setName(strText, true);
    case 1:
        return pRole->setParameter(strText, true);
    case 3:
        return pRole->setDescription(strText);
    case 2:
        return false;
    default:
        unhandledColumn(iColumn);
        return false;
    }
    QM_GUARD_END(false)
}

// Needs a Workgroup behind pItem and keeps to the order of aWorkgroupColumns. Columns 2, 4 and 5
// give integers, the others texts.
QVariant BrowserCell::getWorkgroupData() const
{
    QM_GUARD_BEGIN
    const Workgroup* pWorkgroup = static_cast<const Workgroup*>(pItem);
    switch (iColumn)
    {
    case 0:
        return pWorkgroup->getName(false, false, false);
    case 1:
        return pWorkgroup->getManagerName();
    case 2:
        return pWorkgroup->countMembers(false);
    case 3:
        return pWorkgroup->getWorkgroupTypeDisplayString();
    case 4:
        return pWorkgroup->getParentWorkgroups().count();
    case 5:
        return pWorkgroup->countSubWorkgroups();
    case 6:
        return pWorkgroup->getDescription();
    default:
        return unhandledColumn(iColumn);
    }
    QM_GUARD_END(QStringLiteral("####"))
}

// The counterpart of getWorkgroupData with the same numbering. A new editable column needs a case
// here as well as there, otherwise its edits are refused and logged.
bool BrowserCell::setWorkgroupData(const QVariant& aValue)
{
    QM_GUARD_BEGIN
    Workgroup* pWorkgroup = static_cast<Workgroup*>(pItem);
    const QString strText = aValue.toString();
    switch (iColumn)
    {
    case 0:
        return pWorkgroup->setName(strText, false, true);
    case 1:
        return pWorkgroup->setManager(strText, true, true);
    // The text is an entry of the list that the delegate fills with addWorkgroupTypes, or empty
    // when the blank first entry is chosen.
    case 3:
        return pWorkgroup->setWorkgroupType(strText);
    case 6:
        return pWorkgroup->setDescription(strText);
    case 2:
    case 4:
    case 5:
        return false;
    default:
        unhandledColumn(iColumn);
        return false;
    }
    QM_GUARD_END(false)
}
