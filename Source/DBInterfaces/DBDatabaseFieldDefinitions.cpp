// The built-in field catalogues of DBDatabase: for each record kind the
// stored name of every field id in the three settings of a database (IBM
// Notes without a mapping file, XML file, mapping file), with its kind of
// value. One table per kind; one routine applies a table.

#include "DBInterfaces/DBDatabase.h"

#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Matrix/MatrixTextBox.h"
#include "log4cxx/LogMacros.h"

namespace
{
using MapperName = QString (DBMapper::*)() const;
using MapperNumber = int (DBMapper::*)() const;

// Stand-ins in a name column for the database's form and type items.
const char FORM_ITEM[] = "<form item>";
const char TYPE_ITEM[] = "<type item>";

// One line of a catalogue: a field's name in each setting, its value type and its default. The
// text and number helpers fill the members by position, so a new member must be added at the same
// place in their lists, or at the end with an initializer as strNotesDefault has.
struct FieldRow
{
    // Also the index into the catalogue array, by which getFieldDef finds the entry again.
    int iId;
    // A null name: the id has no definition in that setting.
    const char* strNotes;
    // A name may contain "#", as in "Departments#Unit". applyRows hands it to FieldDef unsplit.
    const char* strXML;
    // With a mapping file: the key's getter, or else strMapper (null: no
    // definition; "": one empty name; or the form or type item).
    MapperName pMapperName;
    const char* strMapper;
    // With a mapping file an empty key gives the back end's built-in name.
    bool bBuiltInFallback;
    // Decides which setValues call applyRows makes: with a number or with a text as the default.
    bool bNumber;
    FIELD_TYPE eFieldType;
    // Handed to setValues unchanged; the text helpers put 0 here.
    int iNumber;
    // Read for number rows alone. Text rows carry -1 here, which applyRows does not pass on.
    int iDefault;
    // With a mapping file a number field may take its default (and type)
    // from the file: the kinds' IconValue.
    MapperNumber pMapperDefault;
    // Replaces eFieldType only in rows that have pMapperDefault set.
    FIELD_TYPE eMapperFieldType;
    // The default text of a text field in a Notes database without a mapping
    // file; null for none.
    const char* strNotesDefault = nullptr;
};

// For a field whose name comes from a key of the mapping file. strMapper stays null, since
// applyRows looks at it only when there is no getter.
FieldRow text(int iId, const char* strNotes, const char* strXML, MapperName pMapperName)
{
    return {iId, strNotes, strXML, pMapperName, nullptr, false, false, FIELD_TYPE_TEXT, 0, -1, nullptr,
            FIELD_TYPE_TEXT};
}

// For a field that has a fixed name, an empty name or no definition with a mapping file. A bare
// nullptr as the last argument would fit this overload and the one above equally well and would
// not compile, which is why the tables cast it or use a typed NONE.
FieldRow text(int iId, const char* strNotes, const char* strXML, const char* strMapper)
{
    return {iId, strNotes, strXML, nullptr, strMapper, false, false, FIELD_TYPE_TEXT, 0, -1, nullptr,
            FIELD_TYPE_TEXT};
}

// A name that is the same in every setting.
FieldRow fixedText(int iId, const char* strName)
{
    return text(iId, strName, strName, strName);
}

// The number counterpart of text, again in two overloads for the last name column. iDefault is the
// default in all three settings unless withMapperDefault lets the mapping file supply it.
FieldRow number(int iId, const char* strNotes, const char* strXML, MapperName pMapperName, int iNumber,
                int iDefault)
{
    return {iId, strNotes, strXML, pMapperName, nullptr, false, true, FIELD_TYPE_NUMBER, iNumber, iDefault, nullptr,
            FIELD_TYPE_NUMBER};
}

FieldRow number(int iId, const char* strNotes, const char* strXML, const char* strMapper, int iNumber, int iDefault)
{
    return {iId, strNotes, strXML, nullptr, strMapper, false, true, FIELD_TYPE_NUMBER, iNumber, iDefault, nullptr,
            FIELD_TYPE_NUMBER};
}

// Since the three name columns agree, the setting given to applyRows makes no difference to such a
// row.
FieldRow fixedNumber(int iId, const char* strName, int iNumber, int iDefault)
{
    return number(iId, strName, strName, strName, iNumber, iDefault);
}

// This helper and the two below take the row by value and return the changed copy, so they can be
// wrapped around a text or number call inside a table. The fallback takes effect only when the
// key's getter returns an empty text and the row has a built-in name for the back end.
FieldRow withFallback(FieldRow aRow)
{
    aRow.bBuiltInFallback = true;
    return aRow;
}

// Useful for text rows alone: applyRows does not look at strNotesDefault for number rows, nor in
// the XML and mapping settings.
FieldRow withNotesDefault(FieldRow aRow, const char* strDefault)
{
    aRow.strNotesDefault = strDefault;
    return aRow;
}

// The default given to number still counts without a mapping file. A department's icon, for
// example, has the default 4 there, and with a mapping file the value that getNoteUnitIconValue
// returns. eType likewise applies only with a mapping file.
FieldRow withMapperDefault(FieldRow aRow, MapperNumber pMapperDefault, FIELD_TYPE eType = FIELD_TYPE_NUMBER)
{
    aRow.pMapperDefault = pMapperDefault;
    aRow.eMapperFieldType = eType;
    return aRow;
}

// Says which name column of a FieldRow applies. A mapping file takes precedence over the back end:
// an XML file with a mapping file is SETTING_MAPPING, and that it is XML then matters only for the
// fallback names.
enum CATALOGUE_SETTING
{
    SETTING_NOTES,
    SETTING_XML,
    SETTING_MAPPING
};

// Turns a table name into the stored name. The form and type names are parameters because they
// differ from one database to the next, while the rows are written the same for all. applyRows
// checks for null before it calls this.
QString resolveName(const char* strName, const QString& strFormItem, const QString& strTypeItem)
{
    if (strName == FORM_ITEM)
        return strFormItem;
    if (strName == TYPE_ITEM)
        return strTypeItem;
    return QString::fromLatin1(strName);
}

// Fills pCatalogue from the rows for the setting. bXML chooses the built-in
// names that a mapping file falls back on.
void applyRows(FieldDef* pCatalogue, int iSize, const QVector<FieldRow>& listRows, CATALOGUE_SETTING eSetting,
               bool bXML, const DBMapper* pDBMapper, const QString& strFormItem, const QString& strTypeItem)
{
    for (const FieldRow& rRow : listRows)
    {
        // An id outside the array is dropped without a log entry, so a new field also needs its
        // catalogue size raised. With FIELDS_KEYWORD at 6, for instance, the ids 0 to 5 are stored
        // and a row with id 6 would be skipped.
        if (rRow.iId < 0 || rRow.iId >= iSize)
            continue;
        // With a mapping file the back end still chooses the fallback name. If the key for a
        // workgroup's field 12 is empty, the field is called "Animated#KTAnimated" in an XML file
        // and "KTAnimated" in a Notes database.
        const bool bXMLNames = eSetting == SETTING_XML || (eSetting == SETTING_MAPPING && bXML);
        const char* strBuiltIn = bXMLNames ? rRow.strXML : rRow.strNotes;
        QString strName;
        FIELD_TYPE eType = rRow.eFieldType;
        // Name, type and default start from the row; the mapping branch may replace the type and
        // the default.
        int iDefault = rRow.iDefault;
        if (eSetting == SETTING_MAPPING)
        {
            // The getter goes before the fixed name. With neither, the row is skipped and the
            // entry keeps what it held, which is nothing on the first load. This setting needs a
            // non-null pDBMapper, as the getters are called through it.
            if (rRow.pMapperName)
                strName = (pDBMapper->*rRow.pMapperName)();
            else if (rRow.strMapper)
                strName = resolveName(rRow.strMapper, strFormItem, strTypeItem);
            else
                continue;
            // Without the fallback an empty key is not skipped: the entry is then filled with an
            // empty name.
            if (strName.isEmpty() && rRow.bBuiltInFallback && strBuiltIn)
                strName = resolveName(strBuiltIn, strFormItem, strTypeItem);
            // Independent of where the name came from, so a default from the mapping file also
            // goes with an empty name.
            if (rRow.pMapperDefault)
            {
                iDefault = (pDBMapper->*rRow.pMapperDefault)();
                eType = rRow.eMapperFieldType;
            }
        }
        else
        {
            // A null column means that the field does not exist in this setting, such as SaveFlag
            // in an XML file.
            if (!strBuiltIn)
                continue;
            strName = resolveName(strBuiltIn, strFormItem, strTypeItem);
        }
        // The type of the last argument selects the setValues overload, so number and text rows
        // need separate calls. Number rows pass eType, which the mapping branch may have changed;
        // text rows pass the type of the row itself.
        if (rRow.bNumber)
            pCatalogue[rRow.iId].setValues(strName, eType, rRow.iNumber, iDefault);
        else
            pCatalogue[rRow.iId].setValues(strName, rRow.eFieldType, rRow.iNumber,
                                           eSetting == SETTING_NOTES && rRow.strNotesDefault
                                               ? QString::fromLatin1(rRow.strNotesDefault)
                                               : QString());
    }
}
} // namespace

// Fills the single entry that getFieldDef returns for FIELD_ID_SOURCE_DB (10000), whatever the
// record kind. The mapping file's name is taken as it is: an empty one does not fall back on
// "SourceDB".
bool DBDatabase::loadFieldDefinitionsAllDocs()
{
    QM_GUARD_BEGIN
    const QString strName = pDBMapper ? pDBMapper->getSourceDB() : QStringLiteral("SourceDB");
    aFieldDefsAllDocs[0].setValues(strName, FIELD_TYPE_TEXT, 0, QString());
    return true;
    QM_GUARD_END(false)
}

// Fills the fields common to the record kinds, reached as 9000 to 9008 or, with
// DATA_SET_UNSPECIFIED, as 0 to 8. With a mapping file a row table is applied. Without one the
// entries are set directly, since the access fields need flags and a FieldRow has no member for
// them.
bool DBDatabase::loadFieldDefinitionsItem()
{
    QM_GUARD_BEGIN
    if (pDBMapper)
    {
        // The mapping file names the fields 0 to 4; there are no rows for the access fields 5 to
        // 8. Name is the one field with a fallback, so an empty key for ID, NoteID, UNID or the
        // photo flag gives an empty name.
        const QVector<FieldRow> listRows = {
            withFallback(text(0, "Name", "Name", &DBMapper::getNoteItemName)),
            text(1, "ID", "ID", &DBMapper::getNoteItemID),
            number(2, nullptr, "NoteID", &DBMapper::getNoteItemNoteID, 6, -1),
            text(3, nullptr, "UNID", &DBMapper::getNoteItemUNID),
            number(4, "bHasPhoto", nullptr, &DBMapper::getNoteItembHasPhoto, 1, 0),
        };
        // The setting is fixed because this branch runs only with a mapping file. isXMLDatabase()
        // still has to be passed for the fallback of Name.
        applyRows(aFieldDefsItem, FIELDS_ITEM, listRows, SETTING_MAPPING, isXMLDatabase(), pDBMapper, strFormItemName,
                  strTypeItemName);
        return true;
    }
    // Name and ID do not depend on the back end and are set before the switch, so they exist even
    // when the type turns out to be unknown.
    aFieldDefsItem[0].setValues(QStringLiteral("Name"), FIELD_TYPE_TEXT, 0, QString());
    aFieldDefsItem[1].setValues(QStringLiteral("ID"), FIELD_TYPE_TEXT, 0, QString());
    // While the constructor runs, this reaches DBDatabase's own getInterfaceType. Without a
    // factory that gives INTF_UNKNOWN, which ends in the default branch below.
    const INTERFACE_TYPE eInterfaceType = getInterfaceType();
    switch (eInterfaceType)
    {
    case INTF_XML:
        // NoteID and UNID are stored fields in an XML file only. The Notes branch sets no entry
        // for them, so there the ids 9002 and 9003 have no definition.
        aFieldDefsItem[2].setValues(QStringLiteral("NoteID"), FIELD_TYPE_NUMBER, 6, -1);
        aFieldDefsItem[3].setValues(QStringLiteral("UNID"), FIELD_TYPE_TEXT, 0, QString());
        break;
    case INTF_NOTES:
        // The access fields are Notes items with reader/author flags.
        aFieldDefsItem[4].setValues(QStringLiteral("bHasPhoto"), FIELD_TYPE_NUMBER, 1, 0);
        aFieldDefsItem[5].setValues(QStringLiteral("AccessAdmin"), FIELD_TYPE_TEXT, 0, QString());
        // The admin and author fields share the flags 0x68, the reader and server fields 0x448.
        // The two values have 0x48 in common and differ in 0x20 against 0x400, so a flag set must
        // not be copied from one pair to the other.
        aFieldDefsItem[5].setFlags(0x68);
        aFieldDefsItem[6].setValues(QStringLiteral("AccessAuthor"), FIELD_TYPE_TEXT, 0, QString());
        aFieldDefsItem[6].setFlags(0x68);
        aFieldDefsItem[7].setValues(QStringLiteral("AccessReader"), FIELD_TYPE_TEXT, 0, QString());
        aFieldDefsItem[7].setFlags(0x448);
        aFieldDefsItem[8].setValues(QStringLiteral("AccessServer"), FIELD_TYPE_TEXT, 0, QString());
        aFieldDefsItem[8].setFlags(0x448);
        break;
    // An unknown back end is logged but not treated as a failure: the method still returns true,
    // and the database does not become invalid because of it.
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled INTF_xxx: ") + QString::number(static_cast<int>(eInterfaceType)));
        break;
    }
    return true;
    QM_GUARD_END(false)
}

// Fills the person catalogue, ids 0 to 71 with one row each. The same id can have quite different
// names: field 6 is "Unit" in Notes, "Departments#Unit" in XML, and with a mapping file whatever
// getNotePersonUnit returns.
bool DBDatabase::loadFieldDefinitionsPerson()
{
    QM_GUARD_BEGIN
    using M = DBMapper;
    // Ids 18 and 19 read the same item "StandIn" without a mapping file; only a mapping file can
    // keep surrogates and surrogate groups apart. Ids 59 and 66 both take the due date key, and
    // differ just in their XML names. Ids 20, 29 and 42 are defined only with a mapping file,
    // ResType (15) not in XML, and SaveFlag (27) only in Notes. With a mapping file id 21 gets an
    // empty name, whereas id 27 gets no entry.
    const QVector<FieldRow> listRows = {
        text(0, FORM_ITEM, FORM_ITEM, FORM_ITEM),
        text(1, TYPE_ITEM, TYPE_ITEM, TYPE_ITEM),
        text(2, "FirstName", "FirstName", &M::getNotePersonFirstName),
        text(3, "MiddleInitial", "MiddleInitial", &M::getNotePersonMiddleInitial),
        text(4, "LastName", "LastName", &M::getNotePersonLastName),
        text(5, "FullName", "FullNames", &M::getNotePersonFullName),
        text(6, "Unit", "Departments#Unit", &M::getNotePersonUnit),
        text(7, "UnitPath", "DepartmentPaths#UnitPath", &M::getNotePersonUnitPath),
        text(8, "ManagerOfUnit", "ManagerOfDepartments#ManagerOfUnit", &M::getNotePersonManagerOfUnit),
        text(9, "Workgroup", "BelongsToWorkgroups", &M::getNotePersonWorkgroups),
        text(10, "WorkgroupPath", "WorkgroupPath", &M::getNotePersonWorkgroupPath),
        text(11, "ManagerOfWorkgroup", "ManagerOfWorkgroup", &M::getNotePersonManagerOfWGs),
        text(12, "ManagerOfWorkgroupPath", "ManagerOfWorkgroupPath", &M::getNotePersonManagerOfWorkgroupPath),
        text(13, "Role", "Roles", &M::getNotePersonRoles),
        text(14, "ResShortName", "ShortName#ResShortName", &M::getNotePersonResShortName),
        text(15, "ResType", nullptr, &M::getNotePersonResType),
        text(16, "Comments", "Comments", &M::getNotePersonComments),
        number(17, "SurrogationEnabled", "SurrogationEnabled", &M::getNotePersonSurrogationEnabled, 1, 1),
        text(18, "StandIn", "StandIn", &M::getNotePersonSurrogates),
        text(19, "StandIn", "StandIn", &M::getNotePersonSurrogateGroups),
        text(20, nullptr, nullptr, &M::getNotePersonNonEmptyField),
        // No key of a mapping file names the author field.
        text(21, "AccessAuthor", "Author", ""),
        text(22, "wePersonID", "wePerson", &M::getNotePersonID),
        text(23, "Login", "Login", &M::getNotePersonLogin),
        text(24, "EMail", "EMail", &M::getNotePersonMailAddress),
        text(25, "PhoneNumber", "PhoneNumber", &M::getNotePersonOfficePhoneNumber),
        text(26, "ManagerOfUnitPath", "ManagerOfDepartmentPaths", &M::getNotePersonManagerOfUnitPath),
        number(27, "SaveFlag", nullptr, static_cast<const char*>(nullptr), 1, 1),
        text(28, "DisplayName", "DisplayName", &M::getNotePersonDisplayName),
        text(29, nullptr, nullptr, &M::getNotePersonCanonicalName),
        text(30, "BackgroundBrush", "BackgroundBrush", &M::getNotePersonBackgroundBrush),
        text(31, "PID", "PID", &M::getNotePersonPID),
        text(32, "Title", "Title", &M::getNotePersonTitle),
        text(33, "Salutation", "Salutation", &M::getNotePersonSalutation),
        text(34, "Sex", "Sex", &M::getNotePersonSex),
        text(35, "Fax", "Fax", &M::getNotePersonFax),
        text(36, "Status", "Status", &M::getNotePersonStatus),
        text(37, "MobileNumber", "MobileNumber", &M::getNotePersonMobileNumber),
        text(38, "Language", "Language", &M::getNotePersonLanguage),
        text(39, "Position", "Position", &M::getNotePersonPosition),
        text(40, "Photo", "Photo", &M::getNotePersonPhoto),
        text(41, "PhotoFile", "PhotoFile", &M::getNotePersonPhotoAttachment),
        text(42, nullptr, nullptr, &M::getNotePersonPhotoAttachmentName),
        text(43, "WWW", "WWW", &M::getNotePersonURL),
        text(44, "Location", "Location", &M::getNotePersonLocation),
        text(45, "Birthday", "Birthday", &M::getNotePersonBirthday),
        text(46, "Company", "Company", &M::getNotePersonCompany),
        text(47, "BriselCategories", "Categories", &M::getNotePersonCategories),
        text(48, "BriselKeywords", "Keywords", &M::getNotePersonKeywords),
        text(49, "Manager", "Manager", &M::getNotePersonManager),
        withMapperDefault(number(50, "Icon", "Icon", &M::getNotePersonIcon, 3, 3), &M::getNotePersonIconValue),
        text(51, "Country", "Country", &M::getNotePersonCountry),
        text(52, "RscBaseCalendar", "BaseCalendar#RscBaseCalendar", &M::getNotePersonBaseCalendar),
        text(53, "AccountCode", "AccountCode", &M::getNotePersonCostCenter),
        number(54, "RscCostPerUse", "CostPerUse#RscCostPerUse", &M::getNotePersonCostPerAssignment, 20, 0),
        text(55, "RscCostPerUseType", "CostPerUseType#RscCostPerUseType", &M::getNotePersonCostPerUseType),
        text(56, "RscCostPerUseTypeTxt", "CostPerUseTypeTxt#RscCostPerUseTypeTxt", &M::getNotePersonCostPerUseTypeTxt),
        text(57, "E_RscCostTypeTxt", "CostTypeTxt#E_RscCostTypeTxt", &M::getNotePersonCostTypeTxt),
        text(58, "Currency_6", "Currency", &M::getNotePersonCurrency),
        text(59, "RscAccrueAt", "RscAccrueAt#RscAccrueAt", &M::getNotePersonDueDate),
        number(60, "weAmount", "InvoiceLimit", &M::getNotePersonInvoiceLimit, 20, 0),
        number(61, "ResOvertimeWage", "OvertimeWage#ResOvertimeWage", &M::getNotePersonOvertimeMultiplier, 20, 0),
        number(62, "ResOvertimeWage_MS", "OvertimeWage_MS#ResOvertimeWage_MS", &M::getNotePersonOvertimeWage, 20, 0),
        text(63, "E_ResOvertimeTypeTxt_MS", "OvertimeTypeTxt_MS#E_ResOvertimeTypeTxt_MS", &M::getNotePersonOvertimeWageUnit),
        text(64, "ResOvertimeWageType", "OvertimeWageType#ResOvertimeWageType", &M::getNotePersonOvertimeWageType),
        text(65, "ResOvertimeWageTypeTxt", "OvertimeWageTypeTxt#ResOvertimeWageTypeTxt",
             &M::getNotePersonOvertimeWageTypeTxt),
        text(66, "RscAccrueAt", "AccrueAt#RscAccrueAt", &M::getNotePersonDueDate),
        number(67, "ResStandardWage", "StandardWage#ResStandardWage", &M::getNotePersonStandardWage, 20, 0),
        text(68, "StandardWageUnit", "StandardWageUnit", &M::getNotePersonStandardWageUnit),
        text(69, "ResStandardWageType", "StandardWageType#ResStandardWageType", &M::getNotePersonStandardWageType),
        text(70, "ResStandardWageTypeTxt", "StandardWageTypeTxt#ResStandardWageTypeTxt",
             &M::getNotePersonStandardWageTypeTxt),
        number(71, "wfHourlyRate", "HourlyRate", &M::getNotePersonHourlyRate, 20, 0),
    };
    // Persons ask whether the database is an XML file: anything else gets
    // the Notes names.
    const CATALOGUE_SETTING eSetting = pDBMapper ? SETTING_MAPPING : isXMLDatabase() ? SETTING_XML : SETTING_NOTES;
    // No person row uses withFallback, so an empty key in the mapping file leaves the field with
    // an empty name and not with the back end's built-in one.
    applyRows(aFieldDefsPerson, FIELDS_PERSON, listRows, eSetting, isXMLDatabase(), pDBMapper, strFormItemName, strTypeItemName);
    return true;
    QM_GUARD_END(false)
}

// Fills the workgroup catalogue, ids 0 to 32. The setting is chosen as for persons: mapping file
// first, then XML, and the Notes names for the rest.
bool DBDatabase::loadFieldDefinitionsWorkgroup()
{
    QM_GUARD_BEGIN
    using M = DBMapper;
    // Colours, animation and position (10, 11, 12, 14 and 15) fall back on the built-in names when
    // the mapping file leaves their keys empty. ParentWGs (3) has no definition with a mapping
    // file; the parent key fills WorkgroupPath (22) instead. Ids 7 and 17 share the item "StandIn"
    // without a mapping file. The icon's default is 901 unless the mapping file supplies one.
    const QVector<FieldRow> listRows = {
        text(0, FORM_ITEM, FORM_ITEM, FORM_ITEM),
        text(1, TYPE_ITEM, TYPE_ITEM, TYPE_ITEM),
        text(2, "Workgroup", "Name", &M::getNoteWorkgroupName),
        text(3, "ParentWGs", "ParentWGs", static_cast<const char*>(nullptr)),
        text(4, "SubWGs", "SubWGs", &M::getNoteWorkgroupSubWGs),
        text(5, "Comments", "Comments", &M::getNoteWorkgroupComments),
        number(6, "SurrogationEnabled", "SurrogationEnabled", &M::getNoteWorkgroupSurrogationEnabled, 1, 1),
        text(7, "StandIn", "StandIn", &M::getNoteWorkgroupSurrogates),
        text(8, "NewManager", "Manager", &M::getNoteWorkgroupManager),
        text(9, "NewPersons", "Members", &M::getNoteWorkgroupMembers),
        withFallback(text(10, "BackgroundColor", "BackgroundColor", &M::getNoteWorkgroupBackgroundColor)),
        withFallback(text(11, "FontColor", "FontColor", &M::getNoteWorkgroupFontColor)),
        withFallback(number(12, "KTAnimated", "Animated#KTAnimated", &M::getNoteWorkgroupAnimated, 1, 1)),
        text(13, nullptr, nullptr, &M::getNoteWorkgroupNonEmptyField),
        withFallback(number(14, "PosX", "PosX", &M::getNoteWorkgroupPosX, 0, 0)),
        withFallback(number(15, "PosY", "PosY", &M::getNoteWorkgroupPosY, 0, 0)),
        text(16, "AccessAuthor", "Author", static_cast<const char*>(nullptr)),
        text(17, "StandIn", "StandIn", &M::getNoteWorkgroupSurrogateGroups),
        text(18, "ID", "ID", &M::getNoteWorkgroupID),
        text(19, "MembersByLogin", "MembersByLogin", &M::getNoteWorkgroupMembersByLogin),
        text(20, "ManagerByLogin", "ManagerByLogin", &M::getNoteWorkgroupManagerByLogin),
        // No key of a mapping file names the save flag.
        number(21, "SaveFlag", nullptr, "", 1, 1),
        text(22, "WorkgroupPath", "WorkgroupPath", &M::getNoteWorkgroupParentWGs),
        text(23, "Photo", "Photo", &M::getNoteWorkgroupPhoto),
        text(24, "PhotoFile", "PhotoFile", &M::getNoteWorkgroupPhotoAttachment),
        text(25, nullptr, nullptr, &M::getNoteWorkgroupPhotoAttachmentName),
        text(26, "URL", "URL", &M::getNoteWorkgroupURL),
        text(27, "EMail", "EMail", &M::getNoteWorkgroupMailAddress),
        text(28, "GroupType", "Type#GroupType", &M::getNoteWorkgroupGroupType),
        text(29, "Description", "Description", &M::getNoteWorkgroupDescription),
        text(30, "BriselCategories", "Categories", &M::getNoteWorkgroupCategories),
        text(31, "BriselKeywords", "Keywords", &M::getNoteWorkgroupKeywords),
        withMapperDefault(number(32, "Icon", "Icon", &M::getNoteWorkgroupIcon, 3, 901), &M::getNoteWorkgroupIconValue),
    };
    const CATALOGUE_SETTING eSetting = pDBMapper ? SETTING_MAPPING : isXMLDatabase() ? SETTING_XML : SETTING_NOTES;
    // isXMLDatabase() matters here with a mapping file too, because the five fallback rows take
    // their names from the back end's column.
    applyRows(aFieldDefsWorkgroup, FIELDS_WORKGROUP, listRows, eSetting, isXMLDatabase(), pDBMapper, strFormItemName,
              strTypeItemName);
    return true;
    QM_GUARD_END(false)
}

// Fills the department catalogue, ids 0 to 34. It is the one catalogue that uses default texts for
// the form and type fields.
bool DBDatabase::loadFieldDefinitionsDepartment()
{
    QM_GUARD_BEGIN
    using M = DBMapper;
    // The default "Unit" of ids 0 and 1 is set only in a Notes database without a mapping file; in
    // the other settings their default text is empty. Parent and subordinate units (10 and 11) are
    // defined only with a mapping file. Just the two colours (14 and 15) have a fallback. The icon
    // (31) is a number with default 4, but with a mapping file it becomes FIELD_TYPE_NAMES and
    // takes its default from the file, unlike the icons of the other kinds, which stay numbers.
    const QVector<FieldRow> listRows = {
        // A department of the organisation database is a "Unit" document:
        // its form and type tell it from the persons of a shared view.
        withNotesDefault(text(0, FORM_ITEM, FORM_ITEM, FORM_ITEM), "Unit"),
        withNotesDefault(text(1, TYPE_ITEM, TYPE_ITEM, TYPE_ITEM), "Unit"),
        text(2, "Unit", "Name", &M::getNoteUnitName),
        text(3, "UnitPath", "Path", &M::getNoteUnitUnitPath),
        text(4, "Arrangement", nullptr, &M::getNoteUnitArrangement),
        number(5, "IsStaffPosition", "IsStaffPosition", &M::getNoteUnitIsStaffPosition, 1, 0),
        text(6, "Comments", "Comments", &M::getNoteUnitComments),
        number(7, "SurrogationEnabled", "SurrogationEnabled", &M::getNoteUnitSurrogationEnabled, 1, 1),
        text(8, "StandIn", "StandIn", &M::getNoteUnitSurrogates),
        number(9, "DesiredHierarchicalLevel", "DesiredHierarchicalLevel", &M::getNoteUnitDesiredHierarchicalLevel, 0,
               -1),
        text(10, nullptr, nullptr, &M::getNoteUnitParentUnit),
        text(11, nullptr, nullptr, &M::getNoteUnitSubUnits),
        text(12, "NewManager", "Manager", &M::getNoteUnitManager),
        text(13, "NewPersons", "Members", &M::getNoteUnitMembers),
        withFallback(text(14, "BackgroundColor", "BackgroundColor", &M::getNoteUnitBackgroundColor)),
        withFallback(text(15, "FontColor", "FontColor", &M::getNoteUnitFontColor)),
        text(16, nullptr, nullptr, &M::getNoteUnitNonEmptyField),
        text(17, "AccessAuthor", "Author", static_cast<const char*>(nullptr)),
        text(18, "StandIn", "StandIn", &M::getNoteUnitSurrogateGroups),
        text(19, "ID", "ID", &M::getNoteUnitID),
        text(20, "MembersByLogin", "MembersByLogin", &M::getNoteUnitMembersByLogin),
        text(21, "ManagerByLogin", "ManagerByLogin", &M::getNoteUnitManagerByLogin),
        number(22, "SaveFlag", nullptr, static_cast<const char*>(nullptr), 1, 1),
        text(23, "LeftNeighbourName", "LeftNeighbourName", &M::getNoteUnitLeftNeighbourName),
        text(24, "SubDeptArrangement", "SubDeptArrangement", &M::getNoteUnitSubDeptArrangement),
        text(25, "Photo", "Photo", &M::getNoteUnitPhoto),
        text(26, "PhotoFile", "PhotoFile", &M::getNoteUnitPhotoAttachment),
        text(27, nullptr, nullptr, &M::getNoteUnitPhotoAttachmentName),
        text(28, "Description", "Description", &M::getNoteUnitDescription),
        text(29, "BriselCategories", "Categories", &M::getNoteUnitCategories),
        text(30, "BriselKeywords", "Keywords", &M::getNoteUnitKeywords),
        withMapperDefault(number(31, "Icon", "Icon", &M::getNoteUnitIcon, 3, 4), &M::getNoteUnitIconValue,
                          FIELD_TYPE_NAMES),
        text(32, "Company", "Company", &M::getNoteUnitCompany),
        text(33, "Location", "Location", &M::getNoteUnitLocation),
        text(34, "Country", "Country", &M::getNoteUnitCountry),
    };
    const CATALOGUE_SETTING eSetting = pDBMapper ? SETTING_MAPPING : isXMLDatabase() ? SETTING_XML : SETTING_NOTES;
    // strFormItemName and strTypeItemName must already have their final values, since resolveName
    // copies them into the entries 0 and 1. A later change of these members does not reach the
    // catalogue without another load.
    applyRows(aFieldDefsDepartment, FIELDS_DEPARTMENT, listRows, eSetting, isXMLDatabase(), pDBMapper, strFormItemName,
              strTypeItemName);
    return true;
    QM_GUARD_END(false)
}

// Fills the role catalogue, ids 0 to 23. A role has two name fields: id 2 holds the name together
// with its parameter, id 3 the name alone.
bool DBDatabase::loadFieldDefinitionsRole()
{
    QM_GUARD_BEGIN
    using M = DBMapper;
    // "Role" in Notes corresponds to "NameAndParameter" in XML, and "RoleName" to "Name", so the
    // two columns must not be swapped when rows are copied. The author field (10) and SaveFlag
    // (14) have no definition with a mapping file. Ids 7 and 11 share "StandIn" without one. The
    // icon's default is 902 unless the mapping file supplies one.
    const QVector<FieldRow> listRows = {
        text(0, FORM_ITEM, FORM_ITEM, FORM_ITEM),
        text(1, TYPE_ITEM, TYPE_ITEM, TYPE_ITEM),
        text(2, "Role", "NameAndParameter", &M::getNoteRoleNameAndParameter),
        text(3, "RoleName", "Name", &M::getNoteRoleName),
        text(4, "Parameter", "Parameter", &M::getNoteRoleParameter),
        text(5, "Comments", "Comments", &M::getNoteRoleComments),
        number(6, "SurrogationEnabled", "SurrogationEnabled", &M::getNoteRoleSurrogationEnabled, 1, 1),
        text(7, "StandIn", "StandIn", &M::getNoteRoleSurrogates),
        text(8, "Holders", "Holders", &M::getNoteRoleHolders),
        text(9, nullptr, nullptr, &M::getNoteRoleNonEmptyField),
        text(10, "AccessAuthor", "Author", static_cast<const char*>(nullptr)),
        text(11, "StandIn", "StandIn", &M::getNoteRoleSurrogateGroups),
        text(12, "ID", "ID", &M::getNoteRoleID),
        text(13, "HoldersByLogin", "HoldersByLogin", &M::getNoteRoleHoldersByLogin),
        number(14, "SaveFlag", nullptr, static_cast<const char*>(nullptr), 1, 1),
        // Unlike departments, roles have no built-in colour names to fall back on.
        text(15, "BackgroundColor", "BackgroundColor", &M::getNoteRoleBackgroundColor),
        text(16, "FontColor", "FontColor", &M::getNoteRoleFontColor),
        text(17, "Photo", "Photo", &M::getNoteRolePhoto),
        text(18, "PhotoFile", "PhotoFile", &M::getNoteRolePhotoAttachment),
        text(19, nullptr, nullptr, &M::getNoteRolePhotoAttachmentName),
        text(20, "Description", "Description", &M::getNoteRoleDescription),
        text(21, "BriselCategories", "Categories", &M::getNoteRoleCategories),
        text(22, "BriselKeywords", "Keywords", &M::getNoteRoleKeywords),
        withMapperDefault(number(23, "Icon", "Icon", &M::getNoteRoleIcon, 3, 902), &M::getNoteRoleIconValue),
    };
    const CATALOGUE_SETTING eSetting = pDBMapper ? SETTING_MAPPING : isXMLDatabase() ? SETTING_XML : SETTING_NOTES;
    // As no role row has a fallback, the XML flag has no influence on the names when a mapping
    // file is used.
    applyRows(aFieldDefsRole, FIELDS_ROLE, listRows, eSetting, isXMLDatabase(), pDBMapper, strFormItemName, strTypeItemName);
    return true;
    QM_GUARD_END(false)
}

// Fills the catalogue of material resources, ids 0 to 47. The cost fields repeat those of persons
// under other ids: the currency is 11 here and 58 for a person, so an id is meaningful only
// together with its record kind.
bool DBDatabase::loadFieldDefinitionsMaterial()
{
    QM_GUARD_BEGIN
    using M = DBMapper;
    // Typed so that it selects the const char* overloads of text and number; nullptr in the last
    // name column would be ambiguous.
    const char* const NONE = nullptr;
    // NONE in the last column leaves the field undefined with a mapping file, as for the author
    // field (9) and SaveFlag (31). NONE in the first two columns makes a field exist only with a
    // mapping file: the ID (10), the attachment name (38), the phone number (42) and the locations
    // (43). ResType (7) is missing in XML alone. The icon's default is 73 unless the mapping file
    // supplies one.
    const QVector<FieldRow> listRows = {
        text(0, FORM_ITEM, FORM_ITEM, FORM_ITEM),
        text(1, TYPE_ITEM, TYPE_ITEM, TYPE_ITEM),
        text(2, "FullName", "FullName", &M::getNoteMaterialName),
        text(3, "Unit", "Departments", &M::getNoteMaterialUnit),
        text(4, "UnitPath", "DepartmentPaths", &M::getNoteMaterialUnitPath),
        text(5, "Workgroup", "Workgroups", &M::getNoteMaterialWorkgroups),
        text(6, "ResShortName", "ShortName#ResShortName", &M::getNoteMaterialResShortName),
        text(7, "ResType", NONE, &M::getNoteMaterialResType),
        text(8, "Comments", "Comments", &M::getNoteMaterialComments),
        text(9, "AccessAuthor", "Author", NONE),
        text(10, NONE, NONE, &M::getNoteMaterialID),
        text(11, "Currency_6", "Currency", &M::getNoteMaterialCurrency),
        number(12, "ResStandardWage", "StandardWage#ResStandardWage", &M::getNoteMaterialStandardWage, 20, 0),
        number(13, "wfHourlyRate", "HourlyRate", &M::getNoteMaterialHourlyRate, 20, 0),
        text(14, "E_ResStandardTypeTxt", "StandardTypeTxt#E_ResStandardTypeTxt", &M::getNoteMaterialStandardWageUnit),
        text(15, "RscAccrueAt", "AccrueAt#RscAccrueAt", &M::getNoteMaterialDueDate),
        number(16, "weAmount", "InvoiceLimit", &M::getNoteMaterialInvoiceLimit, 20, 0),
        number(17, "ResOvertimeWage", "OvertimeWage#ResOvertimeWage", &M::getNoteMaterialOvertimeMultiplier, 20, 0),
        number(18, "ResOvertimeWage_MS", "OvertimeWage_MS#ResOvertimeWage_MS", &M::getNoteMaterialOvertimeWage, 20,
               0),
        text(19, "E_ResOvertimeTypeTxt_MS", "OvertimeTypeTxt_MS#E_ResOvertimeTypeTxt_MS",
             &M::getNoteMaterialOvertimeWageUnit),
        number(20, "RscCostPerUse", "CostPerUse#RscCostPerUse", &M::getNoteMaterialCostPerAssignment, 20, 0),
        text(21, "AccountCode", "AccountCode", &M::getNoteMaterialCostCenter),
        text(22, "RscBaseCalendar", "BaseCalendar#RscBaseCalendar", &M::getNoteMaterialBaseCalendar),
        text(23, "ResStandardWageType", "StandardWageType#ResStandardWageType", &M::getNoteMaterialStandardWageType),
        text(24, "E_RscCostTypeTxt", "CostTypeTxt#E_RscCostTypeTxt", &M::getNoteMaterialCostTypeTxt),
        text(25, "ResOvertimeWageType", "OvertimeWageType#ResOvertimeWageType", &M::getNoteMaterialOvertimeWageType),
        text(26, "ResOvertimeWageTypeTxt", "OvertimeWageTypeTxt#ResOvertimeWageTypeTxt",
             &M::getNoteMaterialOvertimeWageTypeTxt),
        text(27, "RscCostPerUseTypeTxt", "CostPerUseTypeTxt#RscCostPerUseTypeTxt", &M::getNoteMaterialCostPerUseTypeTxt),
        text(28, "RscCostPerUseType", "CostPerUseType#RscCostPerUseType", &M::getNoteMaterialCostPerUseType),
        text(29, "ResStandardWageTypeTxt", "StandardWageTypeTxt#ResStandardWageTypeTxt",
             &M::getNoteMaterialStandardWageTypeTxt),
        number(30, "ResMaxUnits", "MaxUnits", &M::getNoteMaterialMaxUnits, -1, 0),
        number(31, "SaveFlag", NONE, NONE, 1, 1),
        text(32, "BackgroundBrush", "BackgroundBrush", &M::getNoteMaterialBackgroundBrush),
        text(33, "PID", "PID", &M::getNoteMaterialPID),
        text(34, "Photo", "Photo", &M::getNoteMaterialPhoto),
        text(35, "PhotoFile", "PhotoFile", &M::getNoteMaterialPhotoAttachment),
        text(36, "WWW", "WWW", &M::getNoteMaterialURL),
        text(37, "EMail", "EMail", &M::getNoteMaterialMailAddress),
        text(38, NONE, NONE, &M::getNoteMaterialPhotoAttachmentName),
        number(39, "Capacity#MaxUnits", "Capacity#MaxUnits", &M::getNoteMaterialCapacity, -1, 0),
        number(40, "MaterialType", "Type#MaterialType", &M::getNoteMaterialMaterialType, -1, 0),
        text(41, "Description", "Description", &M::getNoteMaterialDescription),
        text(42, NONE, NONE, &M::getNoteMaterialPhoneNumber),
        text(43, NONE, NONE, &M::getNoteMaterialLocations),
        text(44, "BriselCategories", "Categories", &M::getNoteMaterialCategories),
        text(45, "BriselKeywords", "Keywords", &M::getNoteMaterialKeywords),
        withMapperDefault(number(46, "Icon", "Icon", &M::getNoteMaterialIcon, 3, 73), &M::getNoteMaterialIconValue),
        text(47, "WorkgroupPath", "WorkgroupPath", &M::getNoteMaterialWorkgroupPath),
    };
    const CATALOGUE_SETTING eSetting = pDBMapper ? SETTING_MAPPING : isXMLDatabase() ? SETTING_XML : SETTING_NOTES;
    // No material row has a fallback, so an empty key gives an empty name here as well.
    applyRows(aFieldDefsMaterial, FIELDS_MATERIAL, listRows, eSetting, isXMLDatabase(), pDBMapper, strFormItemName,
              strTypeItemName);
    return true;
    QM_GUARD_END(false)
}

// Fills the catalogue that perspectives and text boxes share, ids 0 to 47. The names are the same
// in every setting, so a mapping file cannot rename these fields.
bool DBDatabase::loadFieldDefinitionsPerspective()
{
    QM_GUARD_BEGIN
    // The fixed default of the text boxes in storage: the class-wide one
    // changes within a run, a stored file must read the same in every run.
    const int iTextBoxTransparent = MatrixTextBox::getStoredDefaultIsTransparent() ? 1 : 0;
    const QVector<FieldRow> listRows = {
        fixedText(0, "Form"),
        fixedText(1, "Name"),
        fixedText(2, "Key"),
        fixedText(3, "$UpdatedBy"),
        fixedText(4, "UpdatedBy"),
        fixedText(5, "comments"),
        fixedText(6, "CreatedWhen"),
        fixedText(7, "LastModifiedWhen"),
        fixedNumber(8, "zoom", 5, 100),
        fixedNumber(9, "ShowMembersAtCrosspoints", 1, 1),
        fixedText(10, "photo"),
        fixedNumber(11, "position", 3, 0),
        fixedNumber(12, "size", 3, 0),
        fixedNumber(13, "transparent", 1, 0),
        fixedNumber(14, "paint_empty_cells", 1, 1),
        fixedNumber(15, "inclination", 5, 14),
        fixedNumber(16, "vertgridsize", 5, 48),
        fixedNumber(17, "horgridsize", 5, 75),
        fixedNumber(18, "zgridsize", 5, 1),
        fixedNumber(19, "zgridsizeselected", 5, 10),
        fixedText(20, "gridlinepen"),
        fixedNumber(21, "rows", 10, 30),
        fixedNumber(22, "columns", 10, 15),
        fixedText(23, "backgroundbrush"),
        fixedText(24, "fillinbrush"),
        fixedText(25, "selectedCellsBrush"),
        fixedText(26, "Positions"),
        fixedNumber(27, "FilterType", 2, 0),
        fixedText(28, "FilterPersons"),
        fixedText(29, "FilterMaterials"),
        fixedText(30, "FilterDepartments"),
        fixedText(31, "FilterWorkgroups"),
        fixedText(32, "FilterRoles"),
        fixedText(33, "FilterXAxis"),
        fixedText(34, "FilterYAxis"),
        fixedText(35, "PerspectiveKey"),
        fixedText(36, "Content"),
        fixedNumber(37, "Row", 5, 0),
        fixedNumber(38, "Column", 5, 0),
        fixedNumber(39, "PosX", 5, 0),
        fixedNumber(40, "PosY", 5, 0),
        fixedNumber(41, "width", 5, 100),
        fixedNumber(42, "height", 5, 57),
        fixedNumber(43, "transparent_background", 1, iTextBoxTransparent),
        fixedText(44, "FontString"),
        fixedText(45, "BackgroundColor"),
        fixedText(46, "picture"),
        fixedText(47, "FontColor"),
    };
    // SETTING_NOTES is passed for XML files and mapping files too. That is harmless because the
    // name columns are equal and no row has a Notes default, and it means that pDBMapper, which
    // may be null, is not used.
    applyRows(aFieldDefsPerspective, FIELDS_PERSPECTIVE, listRows, SETTING_NOTES, false, pDBMapper, strFormItemName,
              strTypeItemName);
    return true;
    QM_GUARD_END(false)
}

// Fills the keyword catalogue, ids 0 to 5, with names that do not depend on the setting.
bool DBDatabase::loadFieldDefinitionsKeyword()
{
    QM_GUARD_BEGIN
    const QVector<FieldRow> listRows = {
        fixedText(0, "Form"),        fixedText(1, "Subject"), fixedText(2, "Status"),
        fixedText(3, "Description"), fixedText(4, "Type"),    fixedText(5, "value"),
    };
    // The Notes setting stands for all three here, as with the perspectives; the form field keeps
    // the name "Form" even if a mapping file gives the form item another one.
    applyRows(aFieldDefsKeyword, FIELDS_KEYWORD, listRows, SETTING_NOTES, false, pDBMapper, strFormItemName,
              strTypeItemName);
    return true;
    QM_GUARD_END(false)
}

// Fills the server catalogue, ids 0 to 15, but only with a mapping file. Without one it reports
// success and leaves the entries unfilled, so getFieldDef has no definition to return for
// DATA_SET_SERVER.
bool DBDatabase::loadFieldDefinitionsServer()
{
    QM_GUARD_BEGIN
    // Servers are stored only in databases with a mapping file.
    if (!pDBMapper)
        return true;
    using M = DBMapper;
    // Fills the Notes and XML columns, which are not needed here, and has a type so that it can
    // also stand in a const char* parameter without ambiguity.
    const char* const NONE = nullptr;
    // With both built-in columns null, withFallback would have no effect on these rows: an empty
    // key always leaves an empty name. Servers have a form field (0) but no type field, so id 1 is
    // the name here, whereas in the person, workgroup, department, role and material catalogues id
    // 1 is the type item. The number 54 given for the icon is replaced by the value from the
    // mapping file.
    const QVector<FieldRow> listRows = {
        text(0, NONE, NONE, FORM_ITEM),
        text(1, NONE, NONE, &M::getNoteServerName),
        text(2, NONE, NONE, &M::getNoteServerTitle),
        text(3, NONE, NONE, &M::getNoteServerPhoneNumber),
        text(4, NONE, NONE, &M::getNoteServerLocation),
        text(5, NONE, NONE, &M::getNoteServerDepartment),
        text(6, NONE, NONE, &M::getNoteServerComment),
        text(7, NONE, NONE, &M::getNoteServerDescription),
        text(8, NONE, NONE, &M::getNoteServerURL),
        text(9, NONE, NONE, &M::getNoteServerCategories),
        text(10, NONE, NONE, &M::getNoteServerKeywords),
        text(11, NONE, NONE, &M::getNoteServerPhoto),
        text(12, NONE, NONE, &M::getNoteServerPhotoAttachment),
        text(13, NONE, NONE, &M::getNoteServerPhotoAttachmentName),
        withMapperDefault(number(14, NONE, NONE, &M::getNoteServerIcon, 3, 54), &M::getNoteServerIconValue),
        text(15, NONE, NONE, &M::getNoteServerBackgroundColor),
    };
    // The setting can be fixed because the null check above has already left the method in the
    // other two cases.
    applyRows(aFieldDefsServer, FIELDS_SERVER, listRows, SETTING_MAPPING, isXMLDatabase(), pDBMapper, strFormItemName,
              strTypeItemName);
    return true;
    QM_GUARD_END(false)
}
