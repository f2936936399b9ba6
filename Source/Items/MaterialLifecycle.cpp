// A material resource's memberships read at load, the names kept for a
// clipboard paste, the list widgets of its pages, cloning and deletion.

#include "Items/Material.h"

#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>

// The full constructor does the work. Once it has returned, both membership collections exist and
// the body can fill them.
Material::Material(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListShortNames,
                   const ItemArray& aWorkgroupsToJoin, const ItemArray& aDepartmentsToJoin,
                   const QString& strDescription, const QString& strComments, bool bCommentsRichText,
                   const QPixmap& aPhoto, const QString& strPhotoAttachmentName, const QColor& aBkdColor,
                   const QString& strURL, const QString& strEMailAddress, double fNewCapacity, int iNewType,
                   const QStringList& strListTelephoneNumbers, const QStringList& strListLocations,
                   const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon)
    : Material(pOrgaDB, strName, strListShortNames, strDescription, strComments, bCommentsRichText, aPhoto,
               strPhotoAttachmentName, aBkdColor, strURL, strEMailAddress, fNewCapacity, iNewType,
               strListTelephoneNumbers, strListLocations, aListKeywords, aListCategories, iIcon)
{
    QM_GUARD_BEGIN
    aWorkgroups.insert(aWorkgroupsToJoin, false);
    aDepartments.insert(aDepartmentsToJoin, false);
    QM_GUARD_END_VOID
}

// ---- load-time assignment ----

QStringList Material::startupAssignToDepartments(QStringList strListSortKeys)
{
    // The sort keys come in by value because they are trimmed in place. The result holds the keys
    // for which no department was found.
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Without a database no key can be resolved, so all of them go back as missing, untrimmed.
    if (strListSortKeys.isEmpty() || !pOrgaDB)
        return strListSortKeys;
    // With a backslash as delimiter, "Sales\" is looked up as "Sales", and is also reported in
    // that form if it is missing.
    Functions::eraseTrailingChars(&strListSortKeys, pOrgaDB->getDepartmentPathDelimiter());
    aDepartments.reserveAdditional(strListSortKeys.count());
    QStringList strListMissing;
    for (const QString& strSortKey : qAsConst(strListSortKeys))
    {
        Department* pDepartment = pOrgaDB->getDepartmentBySortKey(strSortKey);
        if (!pDepartment)
        {
            strListMissing.append(strSortKey);
            continue;
        }
        // Both sides are linked: the material lists the department and the department its member.
        // Of three keys with one unknown, two are linked this way and one is returned.
        aDepartments.insert(pDepartment, false);
        pDepartment->addMember(this, false, false);
    }
    return strListMissing;
    QM_GUARD_END(QStringList())
}

QStringList Material::startupAssignToWorkgroups(const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (strListNames.isEmpty() || !pOrgaDB)
        return strListNames;
    aWorkgroups.reserveAdditional(strListNames.count());
    QStringList strListMissing;
    // Each name is copied because leading blanks are cut off before the lookup; a missing name is
    // returned without them.
    for (QString strName : strListNames)
    {
        Functions::eraseLeadingChars(&strName, QLatin1Char(' '));
        Workgroup* pWorkgroup = pOrgaDB->getWorkgroupByName(strName);
        if (!pWorkgroup)
        {
            strListMissing.append(strName);
            continue;
        }
        // As with departments, both sides must be entered, or the workgroup and the material would
        // disagree about the membership.
        pWorkgroup->startupAddMember(this);
        aWorkgroups.insert(pWorkgroup, false);
    }
    return strListMissing;
    QM_GUARD_END(QStringList())
}

// Resolves the membership names kept from loading. Names left over do not make the call fail: they
// are recorded under this material's name in the database's collection of missing objects.
bool Material::extractTempMemberships()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    const QString strName = getName(false, false, false);
    // Departments and workgroups have separate settings, so one kind may be resolved here while
    // the other is left alone.
    if (pOrgaDB->areUnitMembersStoredInPersonDocs())
    {
        const QStringList strListLeft = aDepartments.extractTempDepartments();
        if (!strListLeft.isEmpty())
            pOrgaDB->getMissingObjectsOnStart().insertDepartmentsReferencedByMaterial(strListLeft, strName);
    }
    if (pOrgaDB->areWorkgroupMembersStoredInPersonDocs())
    {
        const QStringList strListLeft = aWorkgroups.extractTempWorkgroups();
        if (!strListLeft.isEmpty())
            pOrgaDB->getMissingObjectsOnStart().insertWorkgroupsReferencedByMaterial(strListLeft, strName);
    }
    return true;
    QM_GUARD_END(false)
}

// Calls setDirty directly instead of through valueChanged, so the material is marked even during
// loading and even if the name was not among the saved ones; setDirty itself holds back the report
// to the database while that loads.
bool Material::removeSavedDepartment(const QString& strName)
{
    QM_GUARD_BEGIN
    aDepartments.removeSavedMember(strName);
    setDirty();
    return true;
    QM_GUARD_END(false)
}

bool Material::removeSavedWorkgroup(const QString& strName)
{
    QM_GUARD_BEGIN
    aWorkgroups.removeSavedMember(strName);
    setDirty();
    return true;
    QM_GUARD_END(false)
}

// ---- list widgets ----

void Material::addDepartments(QListWidget* pListWidget, bool bAll)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB || !pListWidget)
        return;
    // The caller's blocking state is restored at the end, so filling and selecting send no signals
    // from the list widget.
    const bool bBlocked = pListWidget->blockSignals(true);
    Functions::setAlternateBkdBrush(pListWidget, QBrush(QColor(212, 212, 246)));
    // With bAll the list offers every department of the database with the material's own selected;
    // otherwise it holds just the material's own and selects none here.
    if (bAll)
    {
        pOrgaDB->getDepartments().addDepartments(pListWidget, true, false, nullptr);
        aDepartments.selectMembers(pListWidget, true);
    }
    else
        aDepartments.addDepartments(pListWidget, true, false, nullptr);
    pListWidget->blockSignals(bBlocked);
    QM_GUARD_END_VOID
}

void Material::addWorkgroups(QListWidget* pListWidget, bool bAll)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB || !pListWidget)
        return;
    const bool bBlocked = pListWidget->blockSignals(true);
    Functions::setAlternateBkdBrush(pListWidget, QBrush(QColor(249, 246, 168)));
    if (bAll)
    {
        pOrgaDB->getWorkgroups().addWorkgroups(pListWidget);
        // Selecting comes after filling, since the rows have to exist first.
        aWorkgroups.selectMembers(pListWidget, true);
    }
    else
        aWorkgroups.addWorkgroups(pListWidget);
    // The collection's filler sets its own colour; the material's pages keep theirs.
    Functions::setAlternateBkdBrush(pListWidget, QBrush(QColor(249, 246, 168)));
    pListWidget->blockSignals(bBlocked);
    QM_GUARD_END_VOID
}

// ---- clone and deletion ----

Material* Material::clone(OrganizationDB* pOrgaDB, bool bWithMemberships)
{
    // The copy knows its groups when memberships are wanted, but the groups are not told of the
    // copy. The caller can therefore discard it without detaching it from them.
    QM_GUARD_BEGIN
    const ItemArray aWorkgroupsToCopy = bWithMemberships ? getWorkgroupsAsArray() : ItemArray();
    const ItemArray aDepartmentsToCopy = bWithMemberships ? getDepartmentsAsArray() : ItemArray();
    // Tags belong to the source's database: a copy for another database (or
    // for none, the clipboard) must not hold them, or it would point into
    // trees it cannot reach; it keeps them as paths instead.
    const bool bSameDatabase = pOrgaDB && pOrgaDB == getOrgaDB();
    // The attachment name of the photo is passed empty, and the material ID is not handed over, so
    // the copy starts without either.
    Material* pCopy = new Material(
        pOrgaDB, getName(false, false, false), getShortNames(), aWorkgroupsToCopy, aDepartmentsToCopy,
        getDescription(), getComments(), isCommentsRichText(), getPhoto(false, false, false), QString(),
        getBkdColor(), getURL(), getEMailAddress(), fCapacity, iType, getTelephoneNumbers(), getLocations(),
        bSameDatabase ? getKeywords() : QList<Tag*>(), bSameDatabase ? getCategories() : QList<Tag*>(), getIcon());
    if (!bSameDatabase)
        pCopy->setClpBdTags(this);
    pCopy->setCostRates(&aCostRates);
    // The source keeps its marks: copying changes nothing in it.
    return pCopy;
    QM_GUARD_END(nullptr)
}

// Detaches the material from its departments, workgroups and tags without destroying it. Each step
// stands left of "&& bResult", so a failure with the departments still lets the workgroups and
// tags be cleaned up, and the result is false at the end.
bool Material::deleteMaterialEverywhere(Material*, OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    bool bResult = aDepartments.removeItemFromDepartments(this, false);
    // Cleared only after the departments were told: an empty collection would no longer know which
    // ones to tell. The workgroups follow the same order.
    aDepartments.clear();
    bResult = aWorkgroups.removeItemFromWorkgroups(this, false) && bResult;
    aWorkgroups.clear();
    bResult = removeFromAllTags() && bResult;
    // Runs last, so that the database hears of the change when all links are gone.
    if (pOrgaDB && !pOrgaDB->isLoading())
        setDirty();
    return bResult;
    QM_GUARD_END(false)
}

bool Material::doDelete()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // If detaching fails, the material is neither marked deleted nor reported as such, but links
    // already removed are not restored.
    if (!deleteMaterialEverywhere(this, pOrgaDB))
        return false;
    // The mark is set before the database is told, so itemDeleted receives a material already
    // marked as deleted; its answer is the result of the whole deletion.
    setDeleted();
    return pOrgaDB->itemDeleted(this);
    QM_GUARD_END(false)
}
