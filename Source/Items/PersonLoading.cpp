// Person loading: the constructors from a stored record and from a vCard,
// and the helpers of the stored-record path. A constructor never throws: a
// person that cannot be built stays invalid and the caller deletes it.
// Relations arrive as names; the second load pass resolves them.

#include "Items/Person.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/NSF/NotesInterface.h"
#include "Dialogs/DlgUnnamedObject.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "VCFiles/VCFObject.h"
#include "log4cxx/LogMacros.h"

namespace
{
// The value that stands for "no birthday" in memory.
const QDate aNoBirthday(1900, 1, 1);

// Empty text and text that gives no valid colour both become white, so callers get a usable
// background colour in every case.
QColor colorFromText(const QString& strColor)
{
    if (strColor.isEmpty())
        return QColor(Qt::white);
    const QColor aColor = Functions::getColorFromString(strColor, QLatin1Char(';'));
    return aColor.isValid() ? aColor : QColor(Qt::white);
}

// Without the application window nothing can be converted, and the result is an empty list, the
// same as for no names. The database's language guides the conversion; 31 is passed when there is
// no database.
QList<Language*> languagesFromNames(const QStringList& strListNames, OrganizationDB* pOrgaDB)
{
    if (!pAppWin || strListNames.isEmpty())
        return QList<Language*>();
    return pAppWin->convertStringsToLanguages(strListNames, pOrgaDB ? pOrgaDB->getLanguage() : 31);
}

// Null means no name, no application window or no match, and callers must check it before calling
// setCountry. The language is chosen as in languagesFromNames.
Country* countryFromName(const QString& strName, OrganizationDB* pOrgaDB)
{
    if (!pAppWin || strName.isEmpty())
        return nullptr;
    return pAppWin->getCountryFromString(strName, pOrgaDB ? pOrgaDB->getLanguage() : 31);
}
} // namespace

// Builds a person from one stored record. The name parts and the company are read before the full
// name, because loadFullNameFromDataSet falls back on the parts and cuts the company suffix. An
// early return leaves the person invalid and only partly filled. Later failures are gathered in
// bOk, which is turned into setValid(false) at the end. References to other items are kept as
// names at this stage.
Person::Person(DataSet* pDataSet, const QString& strViewName, DBDatabase* pDBDatabase, bool,
               OrganizationDB* pOrgaDB)
    : Item(QString(), ORGA_ITEM_PERSON, pOrgaDB), aCostRates(pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB || !pDataSet || !pDBDatabase)
    {
        if (!pOrgaDB)
            QM_LOG_NULL(pOrgaDB);
        if (!pDataSet)
            QM_LOG_NULL(pDataSet);
        if (!pDBDatabase)
            QM_LOG_NULL(pDBDatabase);
        setValid(false);
        return;
    }
    // The mapper may be null. Then the fixed fields are used; with a mapper, several fields are
    // read as the mapping prescribes.
    DBMapper* pDBMapper = pOrgaDB->getDBMapper();
    bool bOk = true;

    // Identity.
    if (pDBDatabase->getInterfaceType() == INTF_NOTES)
    {
        setNoteID(pDataSet->getNoteID());
        setUNID(pDataSet->getDocumentUniversalID());
    }
    else
    {
        // The field is first read as text so that an empty one can be told from a number; an empty
        // one gives -1.
        const QString strNoteID = pDataSet->loadTextField(9002);
        setNoteID(strNoteID.isEmpty() ? -1 : pDataSet->loadNumberFieldInt(9002, -1));
        setUNID(pDataSet->loadTextField(9003));
    }
    setId(pDataSet->loadTextField(22));

    // The first person record carries the database's list of source databases.
    if (pOrgaDB->getSourceDBField().isEmpty())
    {
        // Runs for each record until one delivers a list that is not empty; from then on
        // getSourceDBField() is filled and later persons skip it. With a mapper that names no
        // source field, nothing is read.
        QStringList strListSourceDBs;
        if (pDBMapper)
        {
            if (!pDBMapper->getSourceDB().isEmpty())
                strListSourceDBs = pDataSet->loadTextList2(pDBMapper->getSourceDB());
        }
        else
            strListSourceDBs = pDataSet->loadTextList2(10000);
        if (!strListSourceDBs.isEmpty())
            pOrgaDB->setSourceDBField(strListSourceDBs);
    }

    strEmployeeID = pDataSet->loadTextField(31);
    strFirstName = pDataSet->loadTextField(2);
    strMiddleInitials = pDataSet->loadTextField(3);
    strLastName = pDataSet->loadTextField(4);
    // The stamp is raised once the name parts have changed, and again wherever strListFullNames is
    // assigned, so that a sort key worked out from the earlier names can be recognised as
    // outdated.
    ++iSortKeyStamp;
    bOk = setLocations(pDataSet->loadTextList2(44)) && bOk;
    const QString strCompany = pDataSet->loadTextField(46);
    bOk = setCompany(strCompany) && bOk;

    const bool bTrailingCompany = pDBMapper && pDBMapper->isFullNameFieldContainsTrailingCompany();
    // Without a mapper the trailing company flag is false, and a full name keeps any such ending.
    bOk = loadFullNameFromDataSet(pDataSet, strViewName, pDBDatabase, nullptr, strCompany, bTrailingCompany) && bOk;
    if (strListFullNames.isEmpty() || strListFullNames.first().isEmpty())
    {
        setValid(false);
        return;
    }

    // Short names. A refused short name (one that another item carries and
    // the user did not replace) is not stored; the person still loads.
    QStringList strListShortNames;
    // Only a mapper can allow several short names. Otherwise the field is taken as one name, and
    // an empty field gives an empty list rather than a list with one empty name.
    if (pDBMapper && pDBMapper->isPersonsAndMaterialsCanHaveMultipleShortNames())
        strListShortNames = pDataSet->loadTextList2(14);
    else
    {
        const QString strShortName = pDataSet->loadTextField(14);
        if (!strShortName.isEmpty())
            strListShortNames << strShortName;
    }
    // Marked only when the save would give the person the short names it
    // lacks: without such a rule the mark could never be cleared, and every
    // database whose persons have no short names would count as changed
    // right after loading.
    bool bMarkModified = strListShortNames.isEmpty() && !pDBMapper && !computeShortNames().isEmpty();
    if (!bOk)
    {
        // A refused location or company stops the whole load.
        if (pAppWin)
            pAppWin->bCancelRequested = true;
        setValid(false);
        return;
    }
    if (!setShortNames(strListShortNames, false))
        QM_LOG_WARN(QStringLiteral("The short names of %1 have not been loaded: %2")
                        .arg(getFirstFullName(), strListShortNames.join(QLatin1Char(';'))));

    strTitle = pDataSet->loadTextField(32);
    strSalutation = pDataSet->loadTextField(33);
    eSex = getSexFromString(pDataSet->loadTextField(34));
    // -1 stands for no status. The text is converted strictly: "3" gives 3, while an empty or
    // non-numeric text leaves -1.
    eStatus = -1;
    const QString strStatus = pDataSet->loadTextField(36);
    if (!strStatus.isEmpty())
    {
        bool bNumber = false;
        const int iStatus = strStatus.toInt(&bNumber, 10);
        if (bNumber)
            eStatus = iStatus;
    }

    const QStringList strListKeywords = pDataSet->loadTextList(48, QLatin1Char(';'));
    if (!strListKeywords.isEmpty())
        bOk = setKeywords(strListKeywords, true) && bOk;
    const QStringList strListCategories = pDataSet->loadTextList(47, QLatin1Char(';'));
    if (!strListCategories.isEmpty())
        bOk = addCategories(strListCategories, true) && bOk;

    strLogin = pDataSet->loadTextField(23);
    setEMailAddress(pDataSet->loadTextField(24));
    setTelephoneNumbers(pDataSet->loadTextList2(25));
    setFax(pDataSet->loadTextField(35));
    setMobileNumber(pDataSet->loadTextField(37));
    setURL(pDataSet->loadTextField(43));
    setIcon(pDataSet->loadNumberFieldInt(50, -1));

    // Comments: rich text unless the mapping file says the field is plain.
    QString strComments;
    bool bRichText = true;
    if (pDataSet->isFieldSet(16))
    {
        if (!pDBMapper || pDBMapper->isPersonCommentsArePlainText())
        {
            strComments = pDataSet->loadRichTextField(16);
            bRichText = pDataSet->doesRichTextFieldContainPlainTextOnly(16);
        }
        else
        {
            strComments = pDataSet->loadTextField(16);
            bRichText = false;
        }
    }
    setComments(strComments, bRichText);

    // Stand-ins.
    bool bStandInsEnabled = true;
    if (pDBMapper)
    {
        const QString strDisabled = pDBMapper->getSurrogationDisabledValue();
        bStandInsEnabled =
            strDisabled.isEmpty() || pDataSet->loadTextField(17).compare(strDisabled, Qt::CaseInsensitive) != 0;
    }
    else
        bStandInsEnabled = pDataSet->loadNumberFieldBool(17, true);
    QStringList strListStandIns = pDataSet->loadTextList(18, QLatin1Char(';'));
    QStringList strListStandInGroups = pDataSet->loadTextList(19, QLatin1Char(';'));
    if (!strListStandIns.isEmpty())
        Functions::abbreviateHierNames(&strListStandIns);
    if (!strListStandInGroups.isEmpty())
        Functions::abbreviateHierNames(&strListStandInGroups);
    // The names are only parked here, shortened to the abbreviated hierarchical form, since the
    // persons and groups they refer to may not be loaded yet.
    setTempStandIns(strListStandIns, strListStandInGroups);
    getStandIns().setEnabled(bStandInsEnabled);

    setLanguages(languagesFromNames(pDataSet->loadTextList2(38), pOrgaDB));
    const QString strCountry = pDataSet->loadTextField(51);
    // The country is derived from the hierarchical full name only when the field is empty. A field
    // that holds an unknown country gives null and sets no country; the vCard constructor, in
    // contrast, tries the full name in that case too.
    Country* pCountry =
        strCountry.isEmpty() ? getCountryFromHierName(strListFullNames) : countryFromName(strCountry, pOrgaDB);
    if (pCountry)
        setCountry(pCountry);
    strPosition = pDataSet->loadTextField(39);

    if (pOrgaDB->supportsPersonPhotos())
    {
        // Three sources are tried in turn and the first that yields a picture wins: the photo
        // field, for Notes data an exported picture, and last an attachment whose name is the same
        // for all person records.
        QPixmap aPhoto = pDataSet->loadPixmap(41, QString());
        if (aPhoto.isNull() && pDataSet->getInterfaceType() == INTF_NOTES)
            aPhoto = pDataSet->exportPixmap(40);
        if (aPhoto.isNull())
        {
            const QString strAttachment = pDataSet->getGlobalAttachmentName4Photos(DATA_SET_PERSON);
            if (!strAttachment.isEmpty())
                aPhoto = pDataSet->loadPixmap(QString(), strAttachment);
        }
        if (!aPhoto.isNull())
            photoLoaded(aPhoto, QString());
    }

    setBkdColor(colorFromText(pDataSet->loadTextField(30)));
    const QDate aDate = pDataSet->loadDateField(45);
    // A missing or unreadable date becomes the fixed value for no birthday, so aBirthday is a
    // valid date in either case.
    aBirthday = aDate.isValid() ? aDate : aNoBirthday;

    // Cost rates are read only from records without a mapping.
    if (!pDBMapper)
        bOk = loadCostRates(pDataSet) && bOk;
    bOk = loadGroupMemberships(pDataSet) && bOk;

    // A short name that had to be derived is to be saved: marked, but the
    // loading database is not told.
    if (bMarkModified)
        setDirty(false);
    // Reached with all fields filled: a failure in keywords, categories, cost rates or memberships
    // still makes the whole person invalid.
    if (!bOk)
        setValid(false);
    QM_GUARD_END_VOID
}

// Fills strListFullNames and strName. The stored names come first, then a name computed from first
// name, initials and last name, and as the last resort a dialog asks the user. It returns true
// only with at least one name in the list; on false the constructor finds the list still empty and
// stops. strFirstName, strMiddleInitials and strLastName must be set before the call.
bool Person::loadFullNameFromDataSet(DataSet* pDataSet, const QString& strViewName, DBDatabase* pDBDatabase,
                                     bool*, const QString& strCompany, bool bTrailingCompany)
{
    QM_GUARD_BEGIN
    if (!pDataSet || !pDBDatabase)
    {
        QM_LOG_NULL(pDataSet);
        setValid(false);
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    QStringList strListNames;
    if (pOrgaDB && pOrgaDB->canAPersonHaveMultipleFullNames())
    {
        // XML data is read by tag name, the list tag first and the single one as fallback; other
        // interfaces use the field number.
        if (pDataSet->getInterfaceType() == INTF_XML)
        {
            strListNames = pDataSet->loadTextList2(QStringLiteral("FullNames"));
            if (strListNames.isEmpty())
                strListNames = pDataSet->loadTextList2(QStringLiteral("FullName"));
        }
        else
            strListNames = pDataSet->loadTextList(5, QLatin1Char(';'));
        // Nothing at all in the field is taken as a sign that the view or table holds no persons.
        // This record is refused whatever the user answers; OK merely lets the loading continue
        // with the next one, and any other answer requests its cancellation.
        if (strListNames.isEmpty())
        {
            AppWin::endWait();
            QString strTitle = pDBDatabase->getTitle();
            if (strTitle.isEmpty())
                strTitle = pDBDatabase->getFileNameAndPath();
            const QString strFieldName = pDataSet->getFieldName(5);
            const QString strText =
                strViewName.isEmpty()
                    ? tr("Persons can not be loaded.\nThe database '%1'\ndoes not contain information about "
                         "persons.\n\nA view or table with a field: '%2' must be available.")
                          .arg(strTitle, strFieldName)
                    : tr("Persons can not be loaded.\nThe database '%1'\ndoes not contain information about "
                         "persons.\n\nA view or table '%2' with a field: '%3' must be available.")
                          .arg(strTitle, strViewName, strFieldName);
            if (Prompter::warning(nullptr, tr("Loading..."), strText, QMessageBox::Ok | QMessageBox::Cancel,
                                  QMessageBox::Ok) != QMessageBox::Ok &&
                pAppWin)
                pAppWin->bCancelRequested = true;
            setValid(false);
            return false;
        }
        // Empty entries go only after the test above. A field that holds nothing but an empty
        // entry thus gets past the message and reaches the fallbacks below, the computed name and
        // then the dialog.
        strListNames.removeAll(QString());
    }
    else
    {
        const QString strFullName = pDataSet->loadTextField(5);
        if (!strFullName.isEmpty())
            strListNames << strFullName;
    }
    Functions::resolveSeparator(&strListNames, QLatin1Char(';'));

    // Only a name that really ends with " - " and the company loses the
    // suffix; a name that merely ends with the company's letters stays whole.
    const QString strSuffix = QStringLiteral(" - ") + strCompany;
    // Example: with the company "Works" the suffix is " - Works", 8 characters, and "Anna Berg -
    // Works" is cut from 17 to 9 characters, "Anna Berg". The length test keeps a name that
    // consists of the suffix alone from becoming empty. Only the first name is treated, and case
    // must match.
    if (bTrailingCompany && !strListNames.isEmpty() && !strCompany.isEmpty() &&
        strListNames.first().endsWith(strSuffix, Qt::CaseSensitive) &&
        strListNames.first().length() > strSuffix.length())
        strListNames[0].chop(strSuffix.length());

    Functions::abbreviateHierNames(&strListNames);
    if (strListNames.isEmpty() && (!strFirstName.isEmpty() || !strMiddleInitials.isEmpty() || !strLastName.isEmpty()))
        strListNames << computeFullName(strFirstName, strMiddleInitials, strLastName);

    // Only a record with neither a full name nor any name part gets here.
    if (strListNames.isEmpty())
    {
        AppWin::endWait();
        DlgUnnamedObject aDialog(pAppWin, pDBDatabase->getDBInterface(), pDataSet, UOT_PERSON);
        const int iReturn = aDialog.exec();
        // Both the QDialog results, 1 and 0, and the QMessageBox codes are accepted. Confirming
        // with an empty name adds nothing, so the test for an empty list further down refuses the
        // person.
        switch (iReturn)
        {
        case 1:
        case QMessageBox::Ok:
            if (!aDialog.getName().isEmpty())
                strListNames << aDialog.getName();
            break;
        case 0:
        case QMessageBox::Cancel:
            setValid(false);
            return false;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled iReturn: %1").arg(iReturn));
            break;
        }
    }

    // Both are set together: strName has to be the first entry of strListFullNames.
    strListFullNames = strListNames;
    ++iSortKeyStamp;
    strName = strListNames.isEmpty() ? QString() : strListNames.first();
    if (strListNames.isEmpty())
    {
        QM_WARN_EMPTY(strListFullNames);
        setValid(false);
        return false;
    }
    return true;
    QM_GUARD_END(false)
}

// Reads memberships, managed groups and roles as names, each only if the database keeps that
// relation in the person records. A relation kept elsewhere is not touched here, so its temporary
// names are not overwritten with an empty list. Nothing is linked yet, and the departments
// concerned are not told.
bool Person::loadGroupMemberships(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    DBMapper* pDBMapper = pOrgaDB->getDBMapper();
    const QChar cDelimiter = pOrgaDB->getDepartmentPathDelimiter();
    const bool bOneDepartment = !pOrgaDB->canPersonsAndMaterialsBeInMultipleDepartments();
    // A concatenated field holds the parts of a single path, so it is joined with the path
    // delimiter and yields at most one entry. Any other field is a list separated by semicolons.
    // Duplicates are dropped on request: Sales, Support, Sales becomes Sales, Support.
    const auto readDepartments = [&](int iFieldID, bool bRemoveDuplicates) {
        QStringList strList;
        if (pDBMapper && pDataSet->isConcatenateThisField(iFieldID))
        {
            const QString strPath = pDataSet->loadTextField(iFieldID, QString(cDelimiter));
            if (!strPath.isEmpty())
                strList << pOrgaDB->convertDepartmentPathToKTInternal(strPath, false, false);
        }
        else
        {
            strList = pDataSet->loadTextList(iFieldID, QLatin1Char(';'));
            if (bRemoveDuplicates)
                strList.removeDuplicates();
        }
        return strList;
    };

    QStringList strListMemberOf;
    if (pOrgaDB->areUnitMembersStoredInPersonDocs())
    {
        strListMemberOf = readDepartments(7, true);
        // Under the one-department rule the first entry alone counts. If it is empty, the person
        // gets no membership, even if a later entry has a name.
        if (bOneDepartment && !strListMemberOf.isEmpty())
        {
            const QString strFirst = strListMemberOf.first();
            strListMemberOf.clear();
            if (!strFirst.isEmpty())
                strListMemberOf << strFirst;
        }
        aDepartments.setTempNames(strListMemberOf);
    }
    if (pOrgaDB->areUnitManagersStoredInPersonDocs())
    {
        QStringList strListManagerOf = readDepartments(26, false);
        // Field 8 is read only when field 26 gives nothing; the two are not merged.
        if (strListManagerOf.isEmpty())
            strListManagerOf = readDepartments(8, false);
        // A managed department must be the one the person belongs to. With the membership "Sales",
        // the entry "sales" is kept because case is ignored, while "Support" is logged and
        // dropped. If no membership is known, possibly because memberships are not kept in person
        // records, the entry is accepted as it stands.
        if (bOneDepartment && !strListManagerOf.isEmpty())
        {
            const QString strCandidate = strListManagerOf.first();
            strListManagerOf.clear();
            const QString strMemberOf = strListMemberOf.isEmpty() ? QString() : strListMemberOf.first();
            if (strMemberOf.isEmpty() || strMemberOf.compare(strCandidate, Qt::CaseInsensitive) == 0)
                strListManagerOf << strCandidate;
            else
                QM_LOG_WARN(QStringLiteral("The person %1 can only be in 1 department, which is %2. But the "
                                           "department manager list shows %3.")
                                .arg(getFirstFullName(), strMemberOf, strCandidate));
        }
        aManagedDepartments.setTempNames(strListManagerOf);
    }
    // Two fields feed the one list, so both have to be passed in a single call.
    if (pOrgaDB->areWorkgroupMembersStoredInPersonDocs())
        aWorkgroups.setTempNames(pDataSet->loadTextList(9, QLatin1Char(';')) +
                                 pDataSet->loadTextList(10, QLatin1Char(';')));
    if (pOrgaDB->areWorkgroupManagersStoredInPersonDocs())
        aManagedWorkgroups.setTempNames(pDataSet->loadTextList(11, QLatin1Char(';')) +
                                        pDataSet->loadTextList(12, QLatin1Char(';')));
    if (pOrgaDB->areRoleHoldersStoredInPersonDocs())
        aListRoles.setTempNames(pDataSet->loadTextList(13, QLatin1Char(';')));
    return true;
    QM_GUARD_END(false)
}

// Reads the cost rates from their own sub tag. A record without that tag is not an error and gives
// true, with the rates as they were constructed. Once the tag is open, it has to be closed again,
// or the reads that follow would look in the wrong place; loadGroupMemberships is the next to
// read.
bool Person::loadCostRates(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return false;
    }
    const QString strTag = QStringLiteral("CostRates");
    if (!pDataSet->openSubTag(strTag, false, false))
        return true;
    aCostRates.setCurrency(pDataSet->loadTextField(58));
    aCostRates.setStandardRate(pDataSet->loadNumberFieldDouble(67));
    QString strUnit = pDataSet->loadTextField(68);
    // Brings the unit to one form, a single slash and a capital first letter: "hour", "/hour" and
    // "//hour" all become "/Hour". A text that is empty or made of slashes only stays empty and
    // gets no slash.
    while (strUnit.startsWith(QLatin1Char('/')))
        strUnit.remove(0, 1);
    if (!strUnit.isEmpty())
        strUnit = QLatin1Char('/') + strUnit.left(1).toUpper() + strUnit.mid(1);
    aCostRates.setStandardRateUnitFromString(strUnit, pDataSet->loadTextField(69));
    aCostRates.setDueDateRule(pDataSet->loadTextField(59));
    const double fInvoiceLimit = pDataSet->loadNumberFieldDouble(60);
    // A stored limit of exactly -5 is taken over as 0; other values pass unchanged.
    aCostRates.setInvoiceLimit(fInvoiceLimit == -5.0 ? 0.0 : fInvoiceLimit);
    aCostRates.setOvertimeMultiplier(pDataSet->loadNumberFieldDouble(61));
    aCostRates.setOvertimeRate(pDataSet->loadNumberFieldDouble(62));
    aCostRates.setOvertimeRateUnit(pDataSet->loadTextField(63), pDataSet->loadTextField(64));
    aCostRates.setCostPerAssignment(pDataSet->loadNumberFieldDouble(54));
    aCostRates.setCostCenter(pDataSet->loadTextField(53));
    aCostRates.setBaseCalendar(pDataSet->loadTextField(52));
    // The setters above may have marked the rates as changed; loading is not a change, so the mark
    // is taken back after the last of them.
    aCostRates.resetDirty();
    return pDataSet->closeSubTag(strTag);
    QM_GUARD_END(false)
}

// Builds a person from a vCard. Unlike the stored-record constructor it links roles and the
// department at once and may ask the user to create missing ones. All checks that can refuse the
// card early stand before these questions. The reason for a missing name or a refused short name
// is left on the card object, where the caller can pick it up.
Person::Person(VCFObject* pVCFObject, bool, OrganizationDB* pOrgaDB)
    : Item(QString(), ORGA_ITEM_PERSON, pOrgaDB), aCostRates(pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pVCFObject || !pOrgaDB)
    {
        if (!pVCFObject)
            QM_LOG_NULL(pVCFObject);
        if (!pOrgaDB)
            QM_LOG_NULL(pOrgaDB);
        setValid(false);
        return;
    }
    if (pVCFObject->getOrgaItemType() != ORGA_ITEM_PERSON)
    {
        QM_LOG_WARN(QStringLiteral("Not a person, but: ") + QString::number(int(pVCFObject->getOrgaItemType())));
        setValid(false);
        return;
    }
    bool bOk = true;
    setId(pVCFObject->getUID());
    strFirstName = pVCFObject->getGivenName();
    strMiddleInitials = pVCFObject->getAdditionalNames();
    strLastName = pVCFObject->getFamilyName();
    ++iSortKeyStamp;
    strTitle = pVCFObject->getHonorificPrefix();
    bOk = setLocations(pVCFObject->getLocations(true)) && bOk;
    const QStringList strListOrganization = pVCFObject->getOrganization();
    // The first organization entry is the company; the whole list, this entry included, is used
    // again below as the department path.
    if (!strListOrganization.isEmpty())
        bOk = setCompany(strListOrganization.first()) && bOk;

    QStringList strListNames = pVCFObject->getFullNames();
    if (strListNames.isEmpty() && !pVCFObject->getName().isEmpty())
        strListNames << pVCFObject->getName();
    // The list is cut to its first name before empty ones are removed. If that first name is
    // empty, nothing remains and the name is built from the name parts instead.
    if (strListNames.count() > 1 && !pOrgaDB->canAPersonHaveMultipleFullNames())
        strListNames = QStringList(strListNames.first());
    strListNames.removeAll(QString());
    Functions::resolveSeparator(&strListNames, QLatin1Char(';'));
    Functions::abbreviateHierNames(&strListNames);
    strListFullNames = strListNames;
    ++iSortKeyStamp;
    // Last source for a name: setNewFullName builds it from the parts, and the test below checks
    // whether that gave one.
    if (strListFullNames.isEmpty())
        setNewFullName(strFirstName, strMiddleInitials, strLastName);
    if (strListFullNames.isEmpty() || strListFullNames.first().isEmpty())
    {
        QM_LOG_WARN("A person cannot be created, a full name is missing.");
        pVCFObject->setRefusal(tr("no full name"));
        setValid(false);
        return;
    }
    strName = strListFullNames.first();

    // A refused short name refuses the card: it stops here, before the role
    // and department questions below, which a refused card must not ask.
    const QStringList strListNickNames = pVCFObject->getNickNames();
    const bool bMarkModified = strListNickNames.isEmpty();
    // A card without nicknames skips setShortNames and is marked as modified at the end instead.
    if (!bMarkModified && !setShortNames(strListNickNames, false))
    {
        pVCFObject->setShortNamesRefused();
        setValid(false);
        return;
    }

    eSex = pVCFObject->getGender();
    eStatus = -1;
    if (!pVCFObject->getCategories().isEmpty())
        bOk = addCategories(pVCFObject->getCategories(), true) && bOk;

    // Each value keeps its vCard types ("anna@example.com(HOME,INTERNET)"),
    // as for the other kinds.
    setEMailAddress(pVCFObject->getEMailAddresses(true).join(QStringLiteral(", ")));
    setFax(pVCFObject->getFaxNumbers(true).join(QStringLiteral(", ")));
    setMobileNumber(pVCFObject->getMobileNumbers(true).join(QStringLiteral(", ")));
    setTelephoneNumbers(pVCFObject->getTelephoneNumbers(true, true, true));
    setURL(pVCFObject->getURL());
    setComments(pVCFObject->getNote(), true);

    setLanguages(languagesFromNames(pVCFObject->getLanguages(), pOrgaDB));
    // The full name serves as fallback both when the card names no country and when its country is
    // unknown.
    Country* pCountry = countryFromName(pVCFObject->getPreferredCountryName(), pOrgaDB);
    if (!pCountry)
        pCountry = getCountryFromHierName(strListFullNames);
    if (pCountry)
        setCountry(pCountry);
    strPosition = pVCFObject->getTitle();
    if (!pVCFObject->getPhoto().isNull())
        photoLoaded(pVCFObject->getPhoto(), QString());
    setBkdColor(QColor(Qt::white));
    const QDate aDate = pVCFObject->getBirthday();
    aBirthday = aDate.isValid() ? aDate : aNoBirthday;

    // Roles: a missing one may be created.
    const QChar cRoleDelimiter = pOrgaDB->getRolePathDelimiter();
    for (const QString& strRole : pVCFObject->getRoles())
    {
        if (strRole.isEmpty())
            continue;
        Role* pRole = pOrgaDB->getRoleByName(strRole);
        if (!pRole)
        {
            const QMessageBox::StandardButton eButton = Prompter::question(
                nullptr, tr("Importing Person..."), tr("The role '%1' is missing.\n\nShall it be created?").arg(strRole),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
            // Cancel ends only the handling of roles: roles already added stay, and the import
            // goes on with the department. No skips just this one role.
            if (eButton == QMessageBox::Cancel)
                break;
            if (eButton != QMessageBox::Yes)
                continue;
            // The role name is split at the first delimiter. With "/" as delimiter,
            // "Sales/Lead/Night" gives "Sales" and "Lead/Night"; a name without a delimiter gives
            // an empty second part.
            pRole = pOrgaDB->createARole(strRole.section(cRoleDelimiter, 0, 0),
                                         strRole.section(cRoleDelimiter, 1));
        }
        if (pRole)
            addToRole(pRole, true);
    }

    // Department: the ORG entries form its path.
    const QString strPath = strListOrganization.join(pOrgaDB->getDepartmentPathDelimiter());
    if (!strPath.isEmpty())
    {
        Department* pDepartment = pOrgaDB->getDepartmentBySortKey(strPath);
        // The two "to all" answers are kept in the database object, not in the person, so they
        // also hold for the cards that follow. After No to all, a missing department is skipped
        // without a question.
        if (!pDepartment && !pOrgaDB->bVCFNoToAllDepartments)
        {
            bool bCreate = pOrgaDB->bVCFYesToAllDepartments;
            if (!bCreate)
            {
                const QMessageBox::StandardButton eButton = Prompter::question(
                    nullptr, tr("Importing Person..."),
                    tr("The department '%1' is missing.\n\nShall it be created?").arg(strPath),
                    QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll,
                    QMessageBox::Yes);
                switch (eButton)
                {
                case QMessageBox::Yes:
                    bCreate = true;
                    break;
                case QMessageBox::YesToAll:
                    pOrgaDB->bVCFYesToAllDepartments = true;
                    bCreate = true;
                    break;
                case QMessageBox::No:
                    break;
                case QMessageBox::NoToAll:
                    pOrgaDB->bVCFNoToAllDepartments = true;
                    break;
                // An unexpected answer leaves bCreate false, so it works like No for this card.
                default:
                    QM_LOG_WARN(QStringLiteral("Unhandled eButton: ") + QString::number(int(eButton)));
                    break;
                }
            }
            if (bCreate)
                pDepartment = pOrgaDB->createADepartment(strPath, false, QString(), false, false, nullptr, QString());
        }
        // The department is told, so both sides are linked, and no question about replacing a
        // department is asked. The pointer is still null if creation was declined or failed.
        if (pDepartment)
            bOk = addToDepartment(pDepartment, false, true, false, false) && bOk;
    }

    if (bMarkModified)
        setDirty(false);
    if (!bOk)
        setValid(false);
    QM_GUARD_END_VOID
}

// Builds a person from the columns of a Notes view entry. The column numbers are fixed, so the
// view's column order must match them. There is no dialog and no computed name: an entry without a
// full name is simply invalid. It catches exceptions itself, because the Notes classes throw
// LNSTATUS, and an exception leaving a constructor would give the caller no object whose validity
// could be checked.
Person::Person(LNVFEntry aLNVFEntry, bool, OrganizationDB* pOrgaDB, NotesInterface* pNotesInterface)
    : Item(QString(), ORGA_ITEM_PERSON, pOrgaDB), aCostRates(pOrgaDB)
{
    Q_UNUSED(pNotesInterface) // the column readers need no session state
    try
    {
        if (!pOrgaDB)
        {
            QM_LOG_NULL(pOrgaDB);
            setValid(false);
            return;
        }
        if (aLNVFEntry.IsNull())
        {
            QM_LOG_NULL(aLNVFEntry);
            setValid(false);
            return;
        }
        // A column the view does not have, or an empty one, reads as nothing.
        const auto column = [&aLNVFEntry](int iColumn, LNItem* pItem) {
            // The order of the tests matters: the item is looked at only after the column was
            // fetched without an error.
            return aLNVFEntry.GetColumnItem(iColumn, pItem) == LNNOERROR && !pItem->IsNull() &&
                   pItem->GetValueSize() > 0;
        };
        const auto text = [&column](int iColumn) {
            LNItem aItem;
            return column(iColumn, &aItem) ? NotesInterface::getLNItemAsString(aItem) : QString();
        };
        const auto list = [&column](int iColumn) {
            LNItem aItem;
            QStringList strList = column(iColumn, &aItem) ? NotesInterface::getLNItemAsStringList(aItem) : QStringList();
            // Since empty entries are removed, isEmpty() on the result means that the column holds
            // no usable text.
            strList.removeAll(QString());
            return strList;
        };

        bool bOk = true;
        setNoteID(aLNVFEntry.GetNoteID());
        LNDocument aDocument;
        // The universal ID is taken from the document behind the entry. If that cannot be opened,
        // the person still loads, only without this ID.
        if (aLNVFEntry.GetDocument(&aDocument) == LNNOERROR && !aDocument.IsNull())
        {
            LNUniversalID aUnid;
            if (aDocument.GetUniversalID(&aUnid) == LNNOERROR && !aUnid.IsNull())
                setUNID(NotesInterface::getStringFromLNString(aUnid.GetText()));
        }
        // Assigning an empty document lets go of the opened one, so it is not held while the
        // columns are read.
        aDocument = LNDocument();

        setId(text(12));
        strEmployeeID = text(23);
        strFirstName = text(2);
        strMiddleInitials = text(3);
        strLastName = text(0);
        ++iSortKeyStamp;
        const QStringList strListLocations = list(13);
        if (!strListLocations.isEmpty())
            bOk = setLocations(strListLocations) && bOk;
        const QString strCompany = text(6);
        if (!strCompany.isEmpty())
            bOk = setCompany(strCompany) && bOk;

        QStringList strListNames = list(1);
        Functions::abbreviateHierNames(&strListNames);
        if (strListNames.isEmpty() || strListNames.first().isEmpty())
        {
            setValid(false);
            return;
        }
        strListFullNames = strListNames;
        ++iSortKeyStamp;
        strName = strListFullNames.first();

        const QStringList strListShortNames = list(4);
        const bool bMarkModified = strListShortNames.isEmpty();
        // Here a refused short name makes the person invalid at the end, whereas the stored-record
        // constructor only logs it and carries on.
        if (!bMarkModified)
            bOk = setShortNames(strListShortNames, false) && bOk;

        strTitle = text(9);
        strSalutation = text(27);
        const QString strSex = text(5);
        // An empty column is set to unspecified directly, without passing through the text
        // conversion.
        eSex = strSex.isEmpty() ? SEX_NOT_SPECIFIED : getSexFromString(strSex);
        eStatus = -1;
        const QString strStatus = text(24);
        if (!strStatus.isEmpty())
        {
            bool bNumber = false;
            const int iStatus = strStatus.toInt(&bNumber, 10);
            if (bNumber)
                eStatus = iStatus;
            else
                QM_LOG_WARN(QStringLiteral("Status could not be evaluated: ") + strStatus);
        }
        const QStringList strListKeywords = list(28);
        if (!strListKeywords.isEmpty())
            bOk = setKeywords(strListKeywords, true) && bOk;
        const QStringList strListCategories = list(22);
        if (!strListCategories.isEmpty())
            bOk = addCategories(strListCategories, true) && bOk;

        strLogin = text(21);
        setEMailAddress(text(10));
        setTelephoneNumbers(list(15));
        setFax(text(16));
        setMobileNumber(text(17));
        setURL(text(20));
        setIcon(3);
        setComments(text(19), true);

        QStringList strListStandIns = list(18);
        if (!strListStandIns.isEmpty())
            Functions::abbreviateHierNames(&strListStandIns);
        setTempStandIns(strListStandIns, QStringList());
        getStandIns().setEnabled(true);

        // The languages come from two columns and are converted together, because setLanguages
        // receives the complete list.
        setLanguages(languagesFromNames(list(25) + list(26), pOrgaDB));
        QString strCountry = text(7);
        // Column 8 is read only if column 7 is empty; with both empty, the country comes from the
        // full name.
        if (strCountry.isEmpty())
            strCountry = text(8);
        Country* pCountry =
            strCountry.isEmpty() ? getCountryFromHierName(strListFullNames) : countryFromName(strCountry, pOrgaDB);
        if (pCountry)
            setCountry(pCountry);
        strPosition = text(11);
        setBkdColor(colorFromText(text(29)));
        LNItem aBirthday;
        const QDate aDate = column(30, &aBirthday) ? NotesInterface::getLNItemAsDate(aBirthday) : QDate();
        // The local item has the same name as the member, so this-> is needed to reach the
        // person's birthday.
        this->aBirthday = aDate.isValid() ? aDate : aNoBirthday;

        if (bMarkModified)
            setDirty(false);
        if (!bOk)
            setValid(false);
    }
    catch (LNSTATUS uStatus)
    {
        // A status thrown by the Notes classes is logged with its text, and the person, filled up
        // to that point, becomes invalid.
        QM_LOG_ERROR(NotesInterface::getErrorCodeText(uStatus));
        setValid(false);
    }
    catch (const std::exception& rException)
    {
        // Standard exceptions end the same way, so a failure of either kind reaches the caller as
        // an invalid person.
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        setValid(false);
    }
}
