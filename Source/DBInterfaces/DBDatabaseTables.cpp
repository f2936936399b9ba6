// How a database opens, finds and closes its tables: at most one open table,
// tables of a type opened under their candidate names, and the questions
// whether a type has tables and whether one exists.

#include "DBInterfaces/DBDatabase.h"

#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/NSF/DBTableNSF.h"
#include "DBInterfaces/XML/DBTableXML.h"
#include "log4cxx/LogMacros.h"

// Gives the form in which server and file stand in one string: server "Srv" with file "a.nsf"
// becomes "Srv!!a.nsf", while an empty server leaves just "a.nsf" without a separator.
QString DBDatabase::getServerAndFileName()
{
    QM_GUARD_BEGIN
    // "!!" is the separator of the command line's "-DB=" argument.
    if (!strServer.isEmpty())
        return strServer + QStringLiteral("!!") + strFileName;
    return strFileName;
    QM_GUARD_END(QString())
}

// Hands back the table that the database now holds in pDBTableOpen, or null. The pointer stays
// usable only until the next successful or failed opening attempt with names, or until
// closeTable(), because both delete the object; callers must not keep it beyond that.
DBTable* DBDatabase::openTable(DATABASE_TABLE_TYPE eTableType, const QStringList& strListViewNames, bool bCreate)
{
    QM_GUARD_BEGIN
    if (strListViewNames.isEmpty())
    {
        QM_LOG_EMPTY(strListViewNames);
        return nullptr;
    }
    // Done after the check for names, so a call with an empty list leaves the current table open,
    // whereas an unhandled interface type or a failed load further down has already cost the
    // caller the old one.
    if (pDBTableOpen)
        closeTable(pDBTableOpen);

    const INTERFACE_TYPE eInterfaceType = getInterfaceType();
    switch (eInterfaceType)
    {
    case INTF_XML:
        pDBTableOpen = new DBTableXML(this, eTableType, strListViewNames, pDBInterface, bCreate);
        break;
    case INTF_NOTES:
        // bCreate is not passed on for Notes, so it makes a difference only in the XML branch.
        pDBTableOpen = new DBTableNSF(this, eTableType, strListViewNames, pDBInterface);
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled INTF_xxx: ") + QString::number(static_cast<int>(eInterfaceType)));
        return nullptr;
    }

    if (!pDBTableOpen->isValid())
    {
        DBTable* pInvalid = pDBTableOpen;
        pDBTableOpen = nullptr;
        delete pInvalid;
        return nullptr;
    }
    // A valid object without a table name means that no candidate led to a table. The warning
    // quotes only the first candidate, even when several were given; first() is allowed here
    // because the list was found non-empty at the top.
    if (pDBTableOpen->getTableName().isEmpty())
    {
        QM_LOG_WARN(QStringLiteral("The table / view '") + strListViewNames.first() +
                    QStringLiteral("' could not be loaded."));
        closeTable(pDBTableOpen);
        return nullptr;
    }
    return pDBTableOpen;
    QM_GUARD_END(nullptr)
}

// Wraps the name into a list of one element. An empty name therefore still makes a non-empty list
// and passes the check for missing names in the list version.
DBTable* DBDatabase::openTable(DATABASE_TABLE_TYPE eTableType, const QString& strViewName, bool bCreate)
{
    QM_GUARD_BEGIN
    return openTable(eTableType, QStringList(strViewName), bCreate);
    QM_GUARD_END(nullptr)
}

// Deletes the table, so it must have come from new and must not be used afterwards. Null counts as
// closed and gives true.
bool DBDatabase::closeTable(DBTable* pDBTable)
{
    QM_GUARD_BEGIN
    if (!pDBTable)
        return true;
    // The member is cleared before the delete, so it never points to a table under destruction. A
    // table other than the open one is deleted too, but leaves the member as it is.
    if (pDBTable == pDBTableOpen)
        pDBTableOpen = nullptr;
    delete pDBTable;
    return true;
    QM_GUARD_END(false)
}

// eNamesType selects the candidate names and eOpenType the type under which the table is opened;
// they differ only for the address book tables.
DBTable* DBDatabase::loadTableOfType(DATABASE_TABLE_TYPE eNamesType, DATABASE_TABLE_TYPE eOpenType, bool bCreate,
                                     bool bNullWithoutNames)
{
    QM_GUARD_BEGIN
    const QStringList strListNames = getTableNames(eNamesType);
    // Without names the result is null either way. The flag decides whether that happens silently
    // or through openTable(), which logs the empty list.
    if (strListNames.isEmpty() && bNullWithoutNames)
        return nullptr;
    return openTable(eOpenType, strListNames, bCreate);
    QM_GUARD_END(nullptr)
}

DBTable* DBDatabase::loadPersonsTable(bool bCreate)
{
    return loadTableOfType(DB_TABLE_PERSONS, DB_TABLE_PERSONS, bCreate, true);
}

DBTable* DBDatabase::loadDepartmentsTable(bool bCreate)
{
    return loadTableOfType(DB_TABLE_DEPARTMENTS, DB_TABLE_DEPARTMENTS, bCreate, true);
}

DBTable* DBDatabase::loadWorkgroupsTable(bool bCreate)
{
    return loadTableOfType(DB_TABLE_WORKGROUPS, DB_TABLE_WORKGROUPS, bCreate, true);
}

DBTable* DBDatabase::loadRolesTable(bool bCreate)
{
    return loadTableOfType(DB_TABLE_ROLES, DB_TABLE_ROLES, bCreate, true);
}

DBTable* DBDatabase::loadMaterialsTable(bool bCreate)
{
    return loadTableOfType(DB_TABLE_MATERIALS, DB_TABLE_MATERIALS, bCreate, true);
}

DBTable* DBDatabase::loadServersTable(bool bCreate)
{
    return loadTableOfType(DB_TABLE_SERVERS, DB_TABLE_SERVERS, bCreate, true);
}

// Unlike the other loaders it asks for existence first, so a perspectives table that is not there
// gives a quiet null, whatever bCreate says, and leaves out the warning from openTable().
DBTable* DBDatabase::loadPerspectivesTable(bool bCreate)
{
    QM_GUARD_BEGIN
    // In XML the existence question opens and closes a table itself, so it
    // is asked before the table is opened.
    const QStringList strListNames = getTableNames(DB_TABLE_PERSPECTIVES);
    if (strListNames.isEmpty() || !doesThisTableExist(strListNames, DB_TABLE_PERSPECTIVES))
        return nullptr;
    return openTable(DB_TABLE_PERSPECTIVES, strListNames, bCreate);
    QM_GUARD_END(nullptr)
}

// The names come from the address book's own list, but the table is opened as an ordinary persons
// table. Missing names are logged here, since the last argument is false.
DBTable* DBDatabase::loadAddressbookPersonsTable(bool bCreate)
{
    return loadTableOfType(DB_TABLE_ADDRESSBOOK_PERSONS, DB_TABLE_PERSONS, bCreate, false);
}

DBTable* DBDatabase::loadAddressbookWorkgroupsTable(bool bCreate)
{
    return loadTableOfType(DB_TABLE_ADDRESSBOOK_GROUPS, DB_TABLE_WORKGROUPS, bCreate, false);
}

DBTable* DBDatabase::loadUnspecifiedTable(const QStringList& strListViewNames, bool bCreate)
{
    QM_GUARD_BEGIN
    if (strListViewNames.isEmpty())
        return nullptr;
    return openTable(DB_TABLE_UNSPECIFIED, strListViewNames, bCreate);
    QM_GUARD_END(nullptr)
}

// Stops at the first candidate that exists. Empty names are skipped, so an empty list, or one
// holding only empty names, gives false.
bool DBDatabase::doesThisTableExist(const QStringList& strListTableNames, DATABASE_TABLE_TYPE eTableType)
{
    QM_GUARD_BEGIN
    for (const QString& strName : strListTableNames)
    {
        if (strName.isEmpty())
            continue;
        if (doesThisTableExist(strName, eTableType))
            return true;
    }
    return false;
    QM_GUARD_END(false)
}

// True says only that there are names for the type; whether one of them leads to a table is the
// question of doesThisTableExist().
bool DBDatabase::isATableSpecified(DATABASE_TABLE_TYPE eTableType)
{
    QM_GUARD_BEGIN
    return !getTableNames(eTableType).isEmpty();
    QM_GUARD_END(false)
}

bool DBDatabase::isAPersonsTableSpecified()
{
    return isATableSpecified(DB_TABLE_PERSONS);
}

bool DBDatabase::isADepartmentsTableSpecified()
{
    return isATableSpecified(DB_TABLE_DEPARTMENTS);
}

bool DBDatabase::isAWorkgroupsTableSpecified()
{
    return isATableSpecified(DB_TABLE_WORKGROUPS);
}

bool DBDatabase::isARolesTableSpecified()
{
    return isATableSpecified(DB_TABLE_ROLES);
}

bool DBDatabase::isAMaterialsTableSpecified()
{
    return isATableSpecified(DB_TABLE_MATERIALS);
}

bool DBDatabase::isAServersTableSpecified()
{
    return isATableSpecified(DB_TABLE_SERVERS);
}

