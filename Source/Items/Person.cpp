// Person record and lifecycle: the two value constructors, validity and the
// modified mark.

#include "Items/Person.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

// Creates persons, answers whether they are valid or modified, and passes changes on. Both
// constructors fill the Item base first and then the person's own fields; one takes a complete set
// of values, the other little more than names and departments. The modified state has two sources,
// the person's own DirtyMarker and the mark inside aCostRates: isDirty joins them and resetDirty
// clears both. setDirty also informs the property box and, under conditions, the database.
Person::Person(OrganizationDB* pOrgaDB, const QString& strNewFirstName, const QString& strNewMiddleInitials,
               const QString& strNewLastName, const QStringList& strListNewFullNames,
               const QStringList& strListShortNames, const QString& strNewLogin, const QString& strEMailAddress,
               const QStringList& strListTelephoneNumbers, const QString& strFax, const QString& strMobileNumber,
               const QString& strComments, bool bCommentsRichText, bool bStandInsEnabled,
               const QStringList& strListStandIns, const QStringList& strListStandInGroups, const QPixmap& aPhoto,
               const QString& strPhotoAttachmentName, const QColor& aBkdColor, const QString& strNewSalutation,
               const QString& strNewTitle, ENUM_SEX eNewSex, int iNewStatus,
               const QList<Language*>& aListLanguages, Country* pCountry, const QString& strNewPosition,
               const QString& strURL, const QStringList& strListLocations, const QString& strCompany,
               const QDate& aNewBirthday, const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories,
               int iIcon)
    : Item(aPhoto, ORGA_ITEM_PERSON, aBkdColor, strPhotoAttachmentName, QColor(Qt::black),
           strListNewFullNames.isEmpty() ? QString() : strListNewFullNames.first(), pOrgaDB, QString(),
           strComments, bCommentsRichText, bStandInsEnabled, strListStandIns, strListStandInGroups, strURL,
           strEMailAddress, aListKeywords, aListCategories, iIcon, aListLanguages, pCountry, strCompany,
           strListLocations, strListShortNames, strListTelephoneNumbers),
      strFirstName(strNewFirstName), strMiddleInitials(strNewMiddleInitials), strLastName(strNewLastName),
      strListFullNames(strListNewFullNames), strSalutation(strNewSalutation), eSex(eNewSex), eStatus(iNewStatus),
      strTitle(strNewTitle), strLogin(strNewLogin), strPosition(strNewPosition), aBirthday(aNewBirthday),
      aCostRates(pOrgaDB)
{
    QM_GUARD_BEGIN
    // The item base holds the values already; the setters apply their own
    // rules on top (short-name uniqueness, number clean-up).
    bool bOk = setShortNames(strListShortNames, false);
    // Each setter stands left of the &&, so one refused value does not keep the later ones from
    // being set. A refusal is only logged; it does not make the person invalid.
    bOk = setTelephoneNumbers(strListTelephoneNumbers) && bOk;
    // The mobile number and the fax are not among the arguments given to Item above, so they reach
    // the person only through these two calls.
    bOk = setMobileNumber(strMobileNumber) && bOk;
    bOk = setFax(strFax) && bOk;
    if (!bOk)
        QM_LOG_WARN(QStringLiteral("Person could not take all its values: ") + getFirstFullName());
    QM_GUARD_END_VOID
}

// Sex and status are not passed in and keep their defaults from the class, SEX_NOT_SPECIFIED and
// -1.
Person::Person(OrganizationDB* pOrgaDB, const QString& strNewFirstName, const QString& strNewMiddleInitials,
               const QString& strNewLastName, const QStringList& strListNewFullNames, Department* pDepartment,
               Department* pManagedDepartment, bool, bool bStandInsEnabled, int iIcon)
    : Item(QPixmap(), ORGA_ITEM_PERSON, QColor(Qt::white), QString(), QColor(Qt::black),
           strListNewFullNames.isEmpty() ? QString() : strListNewFullNames.first(), pOrgaDB, QString(), QString(),
           true, bStandInsEnabled, QStringList(), QStringList(), QString(), QString(), QList<Tag*>(),
           QList<Tag*>(), iIcon, QList<Language*>(), nullptr, QString(), QStringList(), QStringList(),
           QStringList()),
      strFirstName(strNewFirstName), strMiddleInitials(strNewMiddleInitials), strLastName(strNewLastName),
      strListFullNames(strListNewFullNames), aCostRates(pOrgaDB)
{
    QM_GUARD_BEGIN
    // Only the person's own lists: the departments' member lists and
    // managers are the caller's. A manager is a member too, so that both
    // sides agree once the caller has told the department.
    if (pDepartment)
        aDepartments.insert(pDepartment, false);
    // With department A and managed department B, the person becomes a member of A and B and
    // manager of B. If both are A, the membership test keeps A from being inserted twice; if only
    // B is given, the person is still a member of it.
    if (pManagedDepartment)
    {
        if (!aDepartments.hasMember(pManagedDepartment))
            aDepartments.insert(pManagedDepartment, false);
        aManagedDepartments.insert(pManagedDepartment, false);
    }
    QM_GUARD_END_VOID
}

// Not a pure query: for an unnamed person, getFirstFullName can compute a name from the name parts
// and store it. The && means this happens only if the item base is valid.
bool Person::isValid() const
{
    QM_GUARD_BEGIN
    return Item::isValid() && !getFirstFullName().isEmpty();
    // A person that cannot even be asked is not one to keep.
    QM_GUARD_END(false)
}

bool Person::isDirty() const
{
    QM_GUARD_BEGIN
    return aCostRates.isDirty() || DirtyMarker::isDirty();
    QM_GUARD_END(false)
}

// Both marks have to go, because isDirty joins them with ||: a mark left on the cost rates would
// keep the person modified.
void Person::resetDirty()
{
    QM_GUARD_BEGIN
    if (aCostRates.isDirty())
        aCostRates.resetDirty();
    Item::resetDirty();
    QM_GUARD_END_VOID
}

// The person keeps its own CostRates object and only takes over values, so the caller's pointer is
// not stored. setDirty is not called here; isDirty reads the mark of aCostRates directly.
bool Person::setCostRates(const CostRates* pCostRates)
{
    QM_GUARD_BEGIN
    if (!pCostRates)
    {
        QM_LOG_NULL(pCostRates);
        return false;
    }
    return aCostRates.copyValuesFrom(pCostRates);
    QM_GUARD_END(false)
}

void Person::showProperties(bool, Department* pDepartment)
{
    QM_GUARD_BEGIN
    if (!pAppWin)
        return;
    PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false);
    if (!pPropertyBox)
        return;
    // If the box is currently showing the given department, it is set to that department again;
    // otherwise it switches to this person. A null pDepartment therefore always selects the
    // person.
    if (pDepartment && pPropertyBox->getCurrentObject() == static_cast<Item*>(pDepartment))
        pPropertyBox->setMode(pDepartment, nullptr, nullptr, nullptr, nullptr, false, false, 0);
    else
        pPropertyBox->setMode(this, nullptr, nullptr, nullptr, nullptr, false, true, 0);
    QM_GUARD_END_VOID
}

// The plain form does not report to the database while it is loading; callers that need that use
// the overload with true.
void Person::setDirty()
{
    setDirty(false);
}

// The property box and the database are told on every call, even if the person is already
// modified; only setting the mark is skipped then. During loading with bEvenWhileLoading false,
// itemChanged is left out but the mark is still set. A clipboard copy is never reported, whatever
// the flag says.
void Person::setDirty(bool bEvenWhileLoading)
{
    QM_GUARD_BEGIN
    updatePropertyBox();
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pOrgaDB && (bEvenWhileLoading || !pOrgaDB->isLoading()) && !isClipboardCopy())
        pOrgaDB->itemChanged(this);
    // The qualified call matters: a plain setDirty() would come back to this class and recurse
    // without end. As isDirty includes the cost rates, the person's own mark stays unset while
    // only they are modified.
    if (!isDirty())
        DirtyMarker::setDirty();
    QM_GUARD_END_VOID
}

// All three kinds of group are refreshed even if one fails, since each call stands left of the &&;
// a single failure still makes the result false. The roles are told without the old name.
bool Person::updateNameInDepartmentsWorkgroupsRoles(const QString& strOldFirstFullName)
{
    QM_GUARD_BEGIN
    bool bResult = updateNameInDepartmentLists(strOldFirstFullName);
    bResult = updateNameInWorkgroupLists(strOldFirstFullName) && bResult;
    bResult = aListRoles.holdersChanged() && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool Person::updateBusinessCards()
{
    // No graph shows business cards yet.
    return true;
}
