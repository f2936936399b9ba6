// Person saving: one person into one record of the storage layer, field by
// field of the person catalogue.

#include "Items/Person.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "Functions/Functions.h"
#include "International/Language.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QUuid>

#include <algorithm>
#include <memory>

namespace
{
// The names of the groups of a membership list, sorted (case counts),
// empty names left out.
QStringList sortedGroupNames(const ItemGroup& rGroup)
{
    QStringList strListNames;
    for (Item* pItem : rGroup.getMembersAsList(false))
    {
        // A role goes in with its parameter, so two memberships in one role with different
        // parameters remain two distinct entries. The cast relies on the item type checked just
        // before it.
        const QString strName = pItem->getItemType() == ORGA_ITEM_ROLE
                                    ? static_cast<Role*>(pItem)->getNameAndParameter()
                                    : pItem->getName(false, false, false);
        if (!strName.isEmpty())
            strListNames << strName;
    }
    // The default QString comparison goes by character code, so "B" comes before "a". Sorting
    // makes the stored list independent of the order in which the groups were joined.
    std::sort(strListNames.begin(), strListNames.end());
    return strListNames;
}

// Keeps the order of the membership list and keeps empty names, unlike sortedGroupNames. The
// result therefore lines up index by index with departmentPaths for the same group, which fields 6
// and 7 depend on.
QStringList departmentNames(const ItemGroup& rGroup)
{
    QStringList strListNames;
    for (Item* pItem : rGroup.getMembersAsList(false))
        strListNames << pItem->getName(false, false, false);
    return strListNames;
}

// The name-and-path texts; with bDelimiter each ends with the delimiter.
QStringList departmentPaths(const ItemGroup& rGroup, bool bDelimiter, QChar cDelimiter)
{
    QStringList strListPaths;
    for (Item* pItem : rGroup.getMembersAsList(false))
    {
        // The cast is unchecked: the caller must pass a group that holds departments and nothing
        // else.
        QString strPath = static_cast<Department*>(pItem)->getNameAndPath();
        if (bDelimiter)
            strPath += cDelimiter;
        strListPaths << strPath;
    }
    return strListPaths;
}

// The paths come in membership order, not sorted. The names that save() stores beside them are
// sorted and stripped of empty entries, so a name and a path at the same index need not belong to
// the same workgroup.
QStringList workgroupPaths(const ItemGroup& rGroup)
{
    QStringList strListPaths;
    for (Item* pItem : rGroup.getMembersAsList(false))
        strListPaths << static_cast<Workgroup*>(pItem)->getName(false, true, false);
    return strListPaths;
}
} // namespace

// Picks or creates the record, fills its fields, then writes them with one save() call near the
// end; every earlier return leaves before that write. Filling also changes the person: a missing
// universal ID, missing short names and the photo attachment name are set on the way and stay set
// if the write fails. pDBMapper may be null and then selects the unmapped field formats. pDBTable
// may be null only when an existing note is reopened.
bool Person::save(DBDatabase* pDBDatabase, DBTable* pDBTable, bool bMultipleFullNames, DBMapper* pDBMapper,
                  const QString& strAuthor, const QString& strSourceDatabases, bool bSaveAs)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    const INTERFACE_TYPE eInterfaceType = pDBDatabase->getInterfaceType();

    // 1. The record: an existing Notes document, or a new record.
    std::unique_ptr<DataSet> pDataSet;
    // Reopening needs three things: a back end other than XML, no save-as, and a note ID other
    // than -1. In every other case a record has to be created, which takes a table.
    if (eInterfaceType != INTF_XML && !bSaveAs && getNoteID() != -1)
    {
        pDataSet.reset(pDBDatabase->openNoteByNoteID(getNoteID(), DATA_SET_PERSON));
        if (!pDataSet)
            return false;
        // A data set that reports itself as new holds no earlier document, so it is dropped and
        // the creation branch below takes over.
        if (pDataSet->isNew())
            pDataSet.reset();
    }
    else if (!pDBTable)
    {
        QM_LOG_ERROR("For INTF_XML, the pDBTable must not be NULL");
        return false;
    }
    // Remembered for later: comments and photo are normally written only when changed, but a new
    // record has no earlier values to keep and must get them regardless.
    const bool bNewRecord = !pDataSet;
    if (bNewRecord)
    {
        // This can only be reached with a null table through the reopen branch, when the opened
        // note turned out to be new; the direct path to creation has already checked the table.
        if (!pDBTable)
        {
            QM_LOG_ERROR("For INTF_XML, the pDBTable must not be NULL");
            return false;
        }
        pDataSet.reset(pDBDatabase->createDataSet(pDBTable, DATA_SET_PERSON, QString()));
        if (!pDataSet)
            return false;
    }
    DataSet* pRecord = pDataSet.get();

    // 2. Identity. A new universal ID outside Notes is a generated UUID: the
    // old form (first full name and a time stamp to the second) was neither
    // unique nor free of personal data. Stored IDs are kept as they are.
    pRecord->saveTextField(22, getId());
    if (eInterfaceType != INTF_NOTES)
    {
        pRecord->saveNumberFieldInt(9002, getNoteID());
        // The ID is set on the person before it is written, so a second attempt after a failed
        // write uses the same one. For Notes the ID is taken from the document after the write
        // instead.
        if (getUNID().isEmpty())
            setUNID(QUuid::createUuid().toString(QUuid::WithoutBraces));
        pRecord->saveTextField(9003, getUNID());
    }

    // 3. Access names.
    QString strUser;
    if (DBInterface* pDBInterface = pDBDatabase->getDBInterface())
        strUser = pDBInterface->getUserName(true);
    pRecord->saveNameIntoNameField(9005, QStringLiteral("[Admin]"));
    // Without a database interface, or with an empty user name, the entry falls back to "*".
    pRecord->saveNameIntoNameField(9006, strUser.isEmpty() ? QStringLiteral("*") : strUser);
    pRecord->saveNameIntoNameField(9007, QStringLiteral("*"));
    pRecord->saveNameIntoNameField(9008, QStringLiteral("[Server]"));

    // 4.-7. Employee ID, record type, tags, managers.
    pRecord->saveTextField(31, strEmployeeID);
    pRecord->saveTextField(1, QStringLiteral("Person"));
    // A missing organization database counts as support for keywords, and likewise for categories
    // and photos below. Managers and cost rates are the opposite: they are written only if the
    // database exists and supports them.
    if (!pOrgaDB || pOrgaDB->supportsPersonKeywords())
        pRecord->saveTextList(48, QStringLiteral("Keyword"), getKeywordsAsStringList(false), false);
    if (pOrgaDB && pOrgaDB->supportsPersonManagers())
    {
        const QStringList strListManagers = getManagerNamesAsStringList(false);
        // With a mapper the managers are stored as plain text; without one they go into a name
        // field under the same field number.
        if (pDBMapper)
            pRecord->saveTextList(49, QStringLiteral("Manager"), strListManagers, false);
        else
            pRecord->saveNamesIntoNameField(49, QStringLiteral("Manager"), strListManagers);
    }
    if (!pOrgaDB || pOrgaDB->supportsPersonCategories())
        pRecord->saveTextList(47, QStringLiteral("Category"), getCategoriesAsStringList(false), false);

    // 8. Name parts.
    pRecord->saveTextField(2, strFirstName);
    pRecord->saveTextField(4, strLastName);
    QString strInitials = strMiddleInitials;
    // Works on a copy, so the person keeps its own spelling: "A,B" is stored as "A;B" while
    // strMiddleInitials still holds the comma.
    strInitials.replace(QLatin1Char(','), QLatin1Char(';'));
    pRecord->saveTextField(3, strInitials);

    // 9.-10. Full names.
    QStringList strListNames;
    if (bMultipleFullNames)
        strListNames = strListFullNames;
    else
        strListNames = getFirstFullName().split(QLatin1Char(';'));
    const QString strEntry = eInterfaceType == INTF_XML ? QStringLiteral("FullName") : QStringLiteral("OneFullName");
    if (!pDBMapper)
    {
        // The loop takes references and so changes the list itself. Field 29 is derived from this
        // list further down and loses the "@" as well: "a@b" becomes "ab" in both fields.
        for (QString& rName : strListNames)
            rName.remove(QLatin1Char('@'));
        pRecord->saveNamesIntoNameField(5, strEntry, strListNames);
    }
    else
    {
        if (pDBMapper->isSavePersonNameInCanonicalFormat())
            Functions::canonicalizeHierNames(&strListNames);
        else
            Functions::abbreviateHierNames(&strListNames);
        // Only the first name gets the company, and only after the name format has been applied:
        // "Ann Lee" with company "Works" becomes "Ann Lee - Works". The emptiness test protects
        // the access to index 0.
        if (pDBMapper->getDatabaseType() == 2 && !getCompany().isEmpty() && !strListNames.isEmpty())
            strListNames[0] += QStringLiteral(" - ") + getCompany();
        pRecord->saveNamesIntoNameField(5, QStringLiteral("OneFullName"), strListNames);
    }
    // Copied after all changes to the names, so field 29 carries the same company suffix or
    // removed characters as field 5, but is canonical whatever format the mapper chose.
    QStringList strListCanonical = strListNames;
    Functions::canonicalizeHierNames(&strListCanonical);
    Functions::eraseTrailingChars(&strListCanonical, QLatin1Char('/'));
    if (pDBMapper)
        pRecord->saveTextList(29, QStringLiteral("OneFullName"), strListCanonical, false);
    else
        pRecord->saveNamesIntoNameField(29, strEntry, strListCanonical);

    // 11. Display name.
    pRecord->saveTextField(28, getHierName2());

    // 12.-15. Memberships.
    const QChar cOrgaDelimiter = pOrgaDB ? pOrgaDB->getDepartmentPathDelimiter() : QLatin1Char('\\');
    const QChar cDBDelimiter = pDBDatabase->getDepartmentPathDelimiter();
    QStringList strListDepartmentNames = departmentNames(aDepartments);
    if (pDBMapper)
        Functions::eraseTrailingChars(&strListDepartmentNames, cOrgaDelimiter);
    pRecord->saveTextList(6, QStringLiteral("Department"), strListDepartmentNames, false);
    QStringList strListDepartmentPaths = departmentPaths(aDepartments, true, cOrgaDelimiter);
    // A null delimiter means that the storage sets none of its own, and the paths stay as built.
    // Otherwise each occurrence is exchanged, inner ones too: with "\" in the organization and "/"
    // in the storage, "A\B\" becomes "A/B/".
    if (!cDBDelimiter.isNull() && cDBDelimiter != cOrgaDelimiter)
    {
        for (QString& rPath : strListDepartmentPaths)
            rPath.replace(cOrgaDelimiter, cDBDelimiter);
    }
    if (pDBMapper)
        Functions::eraseTrailingChars(&strListDepartmentPaths, cOrgaDelimiter);
    pRecord->saveTextList(7, QStringLiteral("Department"), strListDepartmentPaths, false);
    if (!aManagedDepartments.isEmpty())
    {
        pRecord->saveTextList(8, QStringLiteral("Department"), departmentNames(aManagedDepartments), false);
        QStringList strListManagedPaths = departmentPaths(aManagedDepartments, false, cOrgaDelimiter);
        Functions::appendCharToStringListEntries(&strListManagedPaths, cDBDelimiter);
        pRecord->saveTextList(26, QStringLiteral("Department"), strListManagedPaths, false);
    }
    else
    {
        // The empty lists are passed on purpose: skipping the calls would leave a reopened record
        // with the departments from an earlier save.
        pRecord->saveTextList(8, QStringLiteral("Department"), QStringList(), false);
        pRecord->saveTextList(26, QStringLiteral("Department"), QStringList(), false);
    }
    pRecord->saveTextList(9, QStringLiteral("Workgroup"), sortedGroupNames(aWorkgroups), false);
    pRecord->saveTextList(10, QStringLiteral("Workgroup"), workgroupPaths(aWorkgroups), false);
    pRecord->saveTextList(11, QStringLiteral("Workgroup"), sortedGroupNames(aManagedWorkgroups), false);
    pRecord->saveTextList(12, QStringLiteral("Workgroup"), workgroupPaths(aManagedWorkgroups), false);
    pRecord->saveTextList(13, QStringLiteral("Role"), sortedGroupNames(aListRoles), false);

    // 16. Short names: a person without any gets the computed ones.
    if (getShortNames().isEmpty())
    {
        const QStringList strListComputed = computeShortNames();
        // The computed names are given to the person, not only to the record, because the calls
        // below read them back through the getters.
        if (!strListComputed.isEmpty())
            setShortNames(strListComputed, false);
    }
    // Several short names are stored only if a mapper exists and allows it; otherwise the first
    // one is written and the rest do not reach the record.
    if (pDBMapper && pDBMapper->isPersonsAndMaterialsCanHaveMultipleShortNames())
        pRecord->saveTextList(14, QStringLiteral("Shortname"), getShortNames(), false);
    else
        pRecord->saveTextField(14, getFirstShortName());

    // 17. Salutation, title, sex, status.
    pRecord->saveTextField(33, strSalutation);
    pRecord->saveTextField(32, strTitle);
    pRecord->saveTextField(34, getSexAsChar(eSex));
    // A status of -1 means none and is stored as empty text, which keeps it apart from status 0,
    // stored as "0".
    pRecord->saveTextField(36, eStatus == -1 ? QString() : QString::number(eStatus));

    // 18. Login. It is written as the person has it: filling in or lower-
    // casing it here would bypass the uniqueness rule of setLogin and make
    // the stored value depend on the translation in use.
    pRecord->saveTextField(23, strLogin);

    // 19.-20. Contact data and birthday.
    pRecord->saveTextField(24, getEMailAddress());
    pRecord->saveTextList(25, QStringLiteral("Number"), getTelephoneNumbers(), false);
    pRecord->saveTextField(35, getFax());
    pRecord->saveTextField(37, getMobileNumber());
    pRecord->saveTextField(43, getURL());
    pRecord->saveTextList(44, QStringLiteral("Location"), getLocations(), false);
    pRecord->saveTextField(46, getCompany());
    // An unset birthday is passed as a null date, so that whatever aBirthday holds is not stored
    // as if it were real.
    pRecord->saveDateTimeField(45, isBirthdaySet() ? aBirthday : QDate(), QTime());

    // 21.-22. Comments, resource type.
    if (bNewRecord || isCommentsChanged())
    {
        if (isCommentsRichText())
            pRecord->saveRichTextField(16, getComments());
        else
            pRecord->saveTextField(16, getComments());
    }
    pRecord->saveTextField(15, QStringLiteral("Person"));

    // 23. Stand-ins.
    const StandIns& rStandIns = getStandIns();
    if (pDBMapper)
    {
        pRecord->saveTextField(17, rStandIns.isEnabled() ? pDBMapper->getSurrogationEnabledValue()
                                                         : pDBMapper->getSurrogationDisabledValue());
        if (pDBMapper->isSurrogatesAreSplit())
        {
            pRecord->saveTextList(18, QStringLiteral("StandIn"), rStandIns.getPersonsAndMaterials(), false);
            pRecord->saveTextList(19, QStringLiteral("Group"), rStandIns.getGroups(), false);
        }
        else
            pRecord->saveNamesIntoNameField(18, QStringLiteral("StandIn"), rStandIns.getAllStandIns());
    }
    else
    {
        pRecord->saveNumberFieldInt(17, rStandIns.isEnabled() ? 1 : 0);
        pRecord->saveNamesIntoNameField(18, QStringLiteral("StandIn"), rStandIns.getAllStandIns());
    }

    // 24.-27. Author, source databases, cost rates, save flag, icon.
    pRecord->saveTextField(21, strAuthor);
    pRecord->saveTextField(10000, strSourceDatabases);
    if (pOrgaDB && pOrgaDB->supportsPersonCostRates())
        pRecord->saveCostRates(this, pOrgaDB->getLanguage());
    if (eInterfaceType == INTF_NOTES)
        pRecord->saveNumberFieldInt(27, 1);
    // -1 stands for no icon at each step. The person's own icon wins, then the mapper's value or
    // the record's default for field 50, then 0. The person's icon is not changed by this.
    int iIcon = getIcon();
    if (iIcon == -1)
        iIcon = pDBMapper ? pDBMapper->getNotePersonIconValue() : pRecord->getDefaultFieldValueInt(50, -1);
    if (iIcon == -1)
        iIcon = 0;
    pRecord->saveNumberFieldInt(50, iIcon);

    // 28. Photo.
    if ((!pOrgaDB || pOrgaDB->supportsPersonPhotos()) && (isNewPhoto() || bNewRecord))
    {
        // Both names go to savePixmap: the original one, possibly empty, and the one to use now,
        // which is computed only if there is no original.
        QString strAttachmentName = getOriginalPhotoAttachmentName();
        if (strAttachmentName.isEmpty())
            strAttachmentName = computePhotoFileName();
        // savePixmap must stay the left operand: with !bSaveAs first, a save-as would skip writing
        // the picture. As it stands, a save-as writes the photo but leaves the person's attachment
        // name as it was.
        if (pRecord->savePixmap(40, 41, 42, getOriginalPhotoAttachmentName(), strAttachmentName, getPhoto(false, false, false)) &&
            !bSaveAs)
            setOriginalPhotoAttachmentName(pRecord->getPhotoAttachmentName());
        pRecord->saveNumberFieldBool(9004, hasPhoto());
    }

    // 29.-30. Colour, languages, position, country.
    const QColor aColor = getBkdColor();
    // White is stored as empty text, so a person with a white background has no explicit colour in
    // the record.
    pRecord->saveTextField(30, aColor == QColor(Qt::white) ? QString()
                                                           : Functions::getColorAsString(aColor, QLatin1Char(';')));
    // Used for both the language names and the country, so the two are stored in the same
    // language. Without an organization database the value 31 is used.
    const int iLanguage = pOrgaDB ? pOrgaDB->getLanguage() : 31;
    QStringList strListLanguages;
    for (Language* pLanguage : getLanguages())
        if (pLanguage)
            strListLanguages << pLanguage->getName(iLanguage);
    pRecord->saveTextList(38, QStringLiteral("Language"), strListLanguages, false);
    pRecord->saveTextField(39, strPosition);
    pRecord->saveTextField(51, getCountryAsString(iLanguage));

    // 31. Write. A failed write keeps the person's marks, for every back end.
    if (!pRecord->save())
    {
        // The user is told in a message box, except for XML, where the failure goes to the log
        // only.
        if (eInterfaceType != INTF_XML)
            Prompter::information(nullptr, tr("Saving Person..."),
                                  tr("An error occured while saving the person '%1'.\nPlease make sure that you have "
                                     "appropriate rights to save this person.")
                                      .arg(getFirstFullName()),
                                  QMessageBox::Ok);
        else
            QM_LOG_ERROR(QStringLiteral("The person could not be written: ") + getFirstFullName());
        return false;
    }

    // 32.-34. The identity the record got; the marks.
    if (pRecord->getNoteID() != -1)
        setNoteID(pRecord->getNoteID());
    if (eInterfaceType == INTF_NOTES)
        setUNID(pRecord->getDocumentUniversalID());
    // After a save-as the marks stay, because the changes went into another record and the
    // person's own one has not received them.
    if (!bSaveAs)
    {
        resetDirty();
        resetNew();
    }
    return true;
    QM_GUARD_END(false)
}
