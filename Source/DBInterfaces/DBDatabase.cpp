/*
 * Builds a database's field catalogues on construction and then answers lookups in them by numeric
 * id and record kind. The item names and path separators come from the mapping file or, without
 * one, from built-in values, and they are set before the catalogue loaders run. Name and
 * default-text queries both go through getFieldDef, so they share its range checks and give an
 * empty text where it gives null. Table names come from the mapping file, apart from a few fixed
 * ones. The destructor closes the open table and deletes the mapping file if the database owns it.
 */
#include "DBInterfaces/DBDatabase.h"

#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "log4cxx/LogMacros.h"

// The back end's part of the object does not exist yet, so virtual calls made while loading reach
// DBDatabase's own versions. A failed load does not stop the construction; it shows in isValid().
DBDatabase::DBDatabase(const QString& strServerGiven, const QString& strFileNameAndPath, const QString& strReplicaID,
                       DBMapper* pDBMapperGiven, bool bCreateOrAddressbook, DBInterface* pDBInterfaceGiven,
                       bool bShowErrors)
    : QObject(nullptr),
      pDBInterface(pDBInterfaceGiven),
      strServer(strServerGiven),
      strFileName(strFileNameAndPath),
      pDBMapper(pDBMapperGiven)
{
    Q_UNUSED(strReplicaID)
    Q_UNUSED(bCreateOrAddressbook)
    Q_UNUSED(bShowErrors)
    QM_GUARD_BEGIN
    bValid = loadAllFieldDefinitions() && bValid;
    return;
    QM_GUARD_END_VOID
}

bool DBDatabase::loadAllFieldDefinitions()
{
    QM_GUARD_BEGIN
    if (pDBMapper)
    {
        strTypeItemName = pDBMapper->getType();
        strFormItemName = pDBMapper->getForm();
        cDepartmentPathDelimiter = pDBMapper->getUnitPathDelimiter();
        cWorkgroupPathDelimiter = pDBMapper->getWGPathDelimiter();
        cRolePathDelimiter = pDBMapper->getRolePathDelimiter();
        cTagPathDelimiter = pDBMapper->getTagPathDelimiter();
    }
    else
    {
        // In this branch the path separators keep their present values, which are the member
        // defaults on the first load.
        strTypeItemName = isXMLDatabase() ? QString() : QStringLiteral("Type");
        strFormItemName = QStringLiteral("Form");
    }

    // The form and type item names must be set before the catalogues use them.
    bool bLoaded = loadFieldDefinitionsAllDocs();
    // The loader stands left of && so that it runs even after an earlier one failed. With the
    // operands swapped, one failure would leave the later catalogues unfilled.
    bLoaded = loadFieldDefinitionsItem() && bLoaded;
    bLoaded = loadFieldDefinitionsPerson() && bLoaded;
    bLoaded = loadFieldDefinitionsWorkgroup() && bLoaded;
    bLoaded = loadFieldDefinitionsDepartment() && bLoaded;
    bLoaded = loadFieldDefinitionsRole() && bLoaded;
    bLoaded = loadFieldDefinitionsMaterial() && bLoaded;
    bLoaded = loadFieldDefinitionsPerspective() && bLoaded;
    bLoaded = loadFieldDefinitionsKeyword() && bLoaded;
    if (pDBMapper)
        bLoaded = loadFieldDefinitionsServer() && bLoaded;
    return bLoaded;
    QM_GUARD_END(false)
}

DBDatabase::~DBDatabase()
{
    // Closed while the members still exist, because the table's destructor calls back into
    // tableClosed.
    closeTable(pDBTableOpen);
    // A mapping file passed in from outside stays with its owner unless setOwnsDBMapper has handed
    // it over.
    if (pDBMapper && bOwnsDBMapper)
        delete pDBMapper;
    pDBMapper = nullptr;
}

INTERFACE_TYPE DBDatabase::getInterfaceType()
{
    if (!pDBInterface)
        return INTF_UNKNOWN;
    return pDBInterface->getInterfaceType();
}

bool DBDatabase::isXMLDatabase()
{
    return pDBInterface && pDBInterface->getInterfaceType() == INTF_XML;
}

bool DBDatabase::isLotusNotesDatabase()
{
    return pDBInterface && pDBInterface->getInterfaceType() == INTF_NOTES;
}

void DBDatabase::tableClosed(DBTable* pDBTable)
{
    // A table that is no longer the current one must not clear the pointer to its successor.
    if (pDBTable && pDBTable == pDBTableOpen)
        pDBTableOpen = nullptr;
}

// From 9000 upwards the id alone decides; eDataSetType counts only below that. So 9004 gives
// aFieldDefsItem[4] for every record kind, while 4 with DATA_SET_PERSON gives aFieldDefsPerson[4].
// The pointer leads into this object's own arrays: it must not be deleted or kept beyond the
// database's life.
FieldDef* DBDatabase::getFieldDef(int iFieldID, DATA_SET_TYPE eDataSetType)
{
    QM_GUARD_BEGIN
    if (iFieldID < 0)
        return nullptr;
    FieldDef* pFieldDef = nullptr;
    if (iFieldID == FIELD_ID_SOURCE_DB)
        pFieldDef = &aFieldDefsAllDocs[0];
    else if (iFieldID > FIELD_ID_SOURCE_DB)
    {
        QM_LOG_WARN("Out of range");
        return nullptr;
    }
    else if (iFieldID >= FIELD_ID_ITEM_FIRST)
    {
        // Ids 9009 to 9999 lie in the gap between the item fields and the source-database field.
        if (iFieldID > FIELD_ID_ITEM_LAST)
        {
            QM_LOG_WARN("Out of range");
            return nullptr;
        }
        pFieldDef = &aFieldDefsItem[iFieldID - FIELD_ID_ITEM_FIRST];
    }
    else
    {
        FieldDef* pCatalogue = nullptr;
        int iSize = 0;
        switch (eDataSetType)
        {
        // Without a record kind the plain ids address the common item fields, so 4 and 9004 give
        // the same entry.
        case DATA_SET_UNSPECIFIED: pCatalogue = aFieldDefsItem; iSize = FIELDS_ITEM; break;
        case DATA_SET_PERSON: pCatalogue = aFieldDefsPerson; iSize = FIELDS_PERSON; break;
        case DATA_SET_DEPARTMENT: pCatalogue = aFieldDefsDepartment; iSize = FIELDS_DEPARTMENT; break;
        case DATA_SET_WORKGROUP: pCatalogue = aFieldDefsWorkgroup; iSize = FIELDS_WORKGROUP; break;
        case DATA_SET_ROLE: pCatalogue = aFieldDefsRole; iSize = FIELDS_ROLE; break;
        case DATA_SET_MATERIAL: pCatalogue = aFieldDefsMaterial; iSize = FIELDS_MATERIAL; break;
        case DATA_SET_SERVER: pCatalogue = aFieldDefsServer; iSize = FIELDS_SERVER; break;
        // Perspectives and text boxes share one catalogue, so their ids must not collide.
        case DATA_SET_PERSPECTIVE:
        case DATA_SET_TEXT_BOX: pCatalogue = aFieldDefsPerspective; iSize = FIELDS_PERSPECTIVE; break;
        case DATA_SET_KEYWORD_GROUP: pCatalogue = aFieldDefsKeyword; iSize = FIELDS_KEYWORD; break;
        default:
            QM_LOG_ERROR(QStringLiteral("Unhandled data set type: %1").arg(static_cast<int>(eDataSetType)));
            return nullptr;
        }
        // The limit depends on the kind: id 40 is valid for a person (72 fields) but not for a
        // role (24 fields).
        if (iFieldID >= iSize)
        {
            QM_LOG_WARN("Out of range");
            return nullptr;
        }
        pFieldDef = &pCatalogue[iFieldID];
    }
    // An entry that no loader filled counts as absent.
    if (pFieldDef->isEmpty())
        return nullptr;
    return pFieldDef;
    QM_GUARD_END(nullptr)
}

QString DBDatabase::getFieldName(int iFieldID, DATA_SET_TYPE eDataSetType, int iIndex)
{
    Q_UNUSED(iIndex)
    QM_GUARD_BEGIN
    const FieldDef* pFieldDef = getFieldDef(iFieldID, eDataSetType);
    if (!pFieldDef)
        return QString();
    return pFieldDef->getFieldName(0);
    QM_GUARD_END(QString())
}

QString DBDatabase::getDefaultValueString(int iFieldID, DATA_SET_TYPE eDataSetType)
{
    QM_GUARD_BEGIN
    const FieldDef* pFieldDef = getFieldDef(iFieldID, eDataSetType);
    if (!pFieldDef)
        return QString();
    return pFieldDef->getDefaultText();
    QM_GUARD_END(QString())
}

QString DBDatabase::getFirstTableName(DATABASE_TABLE_TYPE eTableType)
{
    QM_GUARD_BEGIN
    const QStringList strListNames = getTableNames(eTableType);
    return strListNames.isEmpty() ? QString() : strListNames.first();
    QM_GUARD_END(QString())
}

QStringList DBDatabase::getTableNames(DATABASE_TABLE_TYPE eTableType)
{
    QM_GUARD_BEGIN
    if (!pDBMapper)
    {
        QM_LOG_WARN("pDBMapper is NULL. This method should therefore be derived.");
        return QStringList();
    }
    QStringList strListNames;
    switch (eTableType)
    {
    case DB_TABLE_PERSONS: strListNames = pDBMapper->getViewPersons(); break;
    case DB_TABLE_DEPARTMENTS: strListNames = pDBMapper->getViewUnits(); break;
    case DB_TABLE_WORKGROUPS: strListNames = pDBMapper->getViewWorkgroups(); break;
    case DB_TABLE_ROLES: strListNames = pDBMapper->getViewRoles(); break;
    case DB_TABLE_MATERIALS: strListNames = pDBMapper->getViewMaterials(); break;
    case DB_TABLE_SERVERS: strListNames = pDBMapper->getViewServers(); break;
    // The address book views have fixed names, whatever the mapping file says.
    case DB_TABLE_ADDRESSBOOK_PERSONS:
        strListNames << QStringLiteral("($VIMPeopleByLastName)") << QStringLiteral("($People)");
        break;
    case DB_TABLE_ADDRESSBOOK_GROUPS: strListNames << QStringLiteral("($VIMGroups)"); break;
    // These types have no view names here: the list stays empty and, unlike in the default branch,
    // no error is logged.
    case DB_TABLE_DELETED_DEPARTMENTS:
    case DB_TABLE_DELETED_WORKGROUPS:
    case DB_TABLE_DELETED_ROLES:
    case DB_TABLE_DELETED_MATERIALS:
    case DB_TABLE_DELETED_PERSONS:
    case DB_TABLE_UNSPECIFIED: break;
    case DB_TABLE_PERSPECTIVES: strListNames << QStringLiteral("vaKTPerspectives"); break;
    case DB_TABLE_TEXT_BOXES: strListNames << QStringLiteral("vaKTTextboxes"); break;
    case DB_TABLE_KEYWORDS: strListNames << QStringLiteral(".HiddenKeywords"); break;
    case DB_TABLE_SETTINGS: strListNames << QStringLiteral("va_HiddenAdminBriselConfSet"); break;
    case DB_TABLE_ALL: strListNames = pDBMapper->getViewAll(); break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eTableType: ") + QString::number(static_cast<int>(eTableType)));
        return QStringList();
    }
    // A table type's names never contain empty entries (ViewPersons may).
    strListNames.removeAll(QString());
    return strListNames;
    QM_GUARD_END(QStringList())
}
