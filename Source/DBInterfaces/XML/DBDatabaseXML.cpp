/*
 * Serves an organization database from one XML document held in memory. The constructor builds or
 * loads that document, the methods for title, replica ID and language work on its tags, and
 * createDataSet() hangs new records under the element that a DBTableXML found. Changes stay in
 * memory until close() writes them with eEncoding; the destructor does not call close(). Size and
 * time stamps come from the file on disk, so they can lag behind the document. Formula searches,
 * opening by note ID and global settings have no counterpart here and give empty results.
 */
#include "DBInterfaces/XML/DBDatabaseXML.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DatabaseACL.h"
#include "Functions/LargeHeap.h"
#include "DBInterfaces/XML/DBTableXML.h"
#include "DBInterfaces/XML/DataSetXML.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

DBDatabaseXML::DBDatabaseXML(const QString& strNewServer, const QString& strNewFileNameAndPath,
                             const QString& strReplicaID, DBMapper* pNewDBMapper, bool bCreate,
                             DBInterface* pNewDBInterface, bool bUnused, bool bShowErrors)
    : DBDatabase(strNewServer, strNewFileNameAndPath, strReplicaID, pNewDBMapper, bCreate, pNewDBInterface, bUnused),
      pXMLInterface(std::make_unique<XMLInterface>(this))
{
    try
    {
        // A replica ID alone cannot lead to an XML file, so a path is required. The return leaves
        // a constructed but invalid object, which callers have to check for.
        if (strFileName.isEmpty())
        {
            QM_LOG_ERROR(QStringLiteral("Loading by replica-id is only supported when accessing an IBM Notes database."));
            bValid = false;
            return;
        }
        if (bCreate)
        {
            // The tree is built first and bValid is tested last, so the document exists even when
            // the base class already found the database invalid, and that finding is kept.
            bValid = pXMLInterface->createNewDomTree(QStringLiteral("OrganizationDB")) && bValid;
            return;
        }
        // The order matters: the root element can be checked only once loading has worked, and a
        // failed load skips that check.
        bValid = pXMLInterface->load(strFileName, bShowErrors) &&
                 pXMLInterface->requireRootElement(strFileName, QStringLiteral("OrganizationDB"), bShowErrors) && bValid;
        // Kept for close(), so a file that is opened and saved again stays in its encoding unless
        // setXMLEncoding() changes it.
        eEncoding = pXMLInterface->getEncoding();
    }
    catch (const std::exception& rException)
    {
        // The exception ends here, so the constructor still completes and the caller gets an
        // object whose bValid is false rather than an exception.
        bValid = false;
        const QString strText = tr("The file '%1' could not be opened due to an invalid or unknown xml structure.")
                                    .arg(strFileName);
        QM_LOG_ERROR(strText + QStringLiteral(" ") + QString::fromLocal8Bit(rException.what()));
        Prompter::critical(nullptr, tr("Loading XML File..."), strText);
    }
}

DBDatabaseXML::~DBDatabaseXML()
{
    // The open table points into the document: it goes first.
    closeTable(pDBTableOpen);
}

QString DBDatabaseXML::getServer(bool bAbbreviated)
{
    Q_UNUSED(bAbbreviated)
    return strServer;
}

bool DBDatabaseXML::close()
{
    // The table is closed before the document is written. The result must be checked: false means
    // that the changes are still only in memory.
    QM_GUARD_BEGIN
    closeTable(pDBTableOpen);
    // Written through a temporary file that replaces the old one only when
    // complete: a failed save keeps the previous file as it was.
    if (pXMLInterface->save(strFileName, eEncoding))
        return true;
    // A full disk is no matter of rights: what the system reported follows.
    QString strText = tr("The XML file '%1' could not be saved. Please check if the target file is write protected "
                         "or if you have sufficient rights to write to the target directory.")
                          .arg(strFileName);
    if (!pXMLInterface->getLastWriteError().isEmpty())
        strText += tr("\n\nThe system reported: %1").arg(pXMLInterface->getLastWriteError());
    Prompter::critical(nullptr, tr("Saving XML File..."), strText);
    return false;
    QM_GUARD_END(false)
}

QString DBDatabaseXML::getReplicaID()
{
    // The null node stands for "no parent given": the tag wanted belongs to the database as a
    // whole, not to a table or a record. The other database-wide values are read and set in the
    // same way.
    QM_GUARD_BEGIN
    return pXMLInterface->getSubTagValue(QDomNode(), QStringLiteral("ReplicaID"));
    QM_GUARD_END(QString())
}

QString DBDatabaseXML::getTitle()
{
    QM_GUARD_BEGIN
    return pXMLInterface->getSubTagValue(QDomNode(), QStringLiteral("Title"));
    QM_GUARD_END(QString())
}

bool DBDatabaseXML::setTitle(QString strTitle)
{
    QM_GUARD_BEGIN
    // An empty title is not written (no empty element in the file).
    if (strTitle.isEmpty() && !pXMLInterface->hasSubNode(QDomNode(), QStringLiteral("Title")))
        return true;
    // Also reached with an empty title when the element already exists: the old text has to be
    // overwritten, or a title could not be cleared.
    return pXMLInterface->setSubTagValue(QDomNode(), QStringLiteral("Title"), strTitle);
    QM_GUARD_END(false)
}

bool DBDatabaseXML::setReplicaID(QString strReplicaID)
{
    // The same rule as in setTitle(): an empty ID adds no element but does replace an existing
    // value.
    QM_GUARD_BEGIN
    if (strReplicaID.isEmpty() && !pXMLInterface->hasSubNode(QDomNode(), QStringLiteral("ReplicaID")))
        return true;
    return pXMLInterface->setSubTagValue(QDomNode(), QStringLiteral("ReplicaID"), strReplicaID);
    QM_GUARD_END(false)
}

QString DBDatabaseXML::getFileNameAndPath()
{
    return strFileName;
}

bool DBDatabaseXML::isRegularBriselOrganizationDB()
{
    return false;
}

QPixmap DBDatabaseXML::getDatabaseIconAsPixmap()
{
    // An XML file carries no icon of its own: the main window's picture of
    // an XML database stands for it (none without a main window).
    return pAppWin ? pAppWin->getPixmapXMLDatabase() : QPixmap();
}

int DBDatabaseXML::getUnreadCount()
{
    return -1;
}

qint64 DBDatabaseXML::getSizeBytes()
{
    QM_GUARD_BEGIN
    const QFileInfo aFileInfo(strFileName);
    // Measures the file, not the document in memory. A database just created for a new path gives
    // 0 until close() has written it; for an existing path the old file's size is given.
    return aFileInfo.exists() ? aFileInfo.size() : 0;
    QM_GUARD_END(0)
}

double DBDatabaseXML::getPercentageUsed()
{
    return 100.0;
}

INTERFACE_TYPE DBDatabaseXML::getInterfaceType()
{
    return INTF_XML;
}

bool DBDatabaseXML::loadDatabaseACL(DatabaseACL* pDatabaseACL)
{
    QM_GUARD_BEGIN
    if (!pDatabaseACL)
    {
        QM_LOG_NULL(pDatabaseACL);
        return false;
    }
    // An XML file gives full access: manager, no restricting flags.
    pDatabaseACL->setValues(7, 0);
    return true;
    QM_GUARD_END(false)
}

int DBDatabaseXML::getLanguageCode()
{
    // The file holds a language code as text, and the result is the matching QLocale::Language
    // number: "DE" is lowered to "de" and gives QLocale::German. 0 means that no usable language
    // is stored, whether the tag is empty or its code unknown.
    QM_GUARD_BEGIN
    const QString strLanguage = pXMLInterface->getSubTagValue(QDomNode(), QStringLiteral("Language")).toLower();
    if (strLanguage.isEmpty())
        return 0;
    // An unknown code gives the C locale, which is no language either.
    const QLocale::Language eLanguage = QLocale(strLanguage).language();
    if (eLanguage == QLocale::AnyLanguage || eLanguage == QLocale::C)
    {
        QM_LOG_WARN(QStringLiteral("Language not covered: ") + strLanguage);
        return 0;
    }
    return static_cast<int>(eLanguage);
    QM_GUARD_END(0)
}

bool DBDatabaseXML::setLanguage(int iLanguage)
{
    // The counterpart of getLanguageCode(). AnyLanguage (0) and C lie at or below the lower bound
    // and are refused, so the 0 which getLanguageCode() gives for "none" cannot be passed back to
    // clear the tag.
    QM_GUARD_BEGIN
    if (iLanguage <= QLocale::C || iLanguage > QLocale::LastLanguage)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled eLanguage: ") + QString::number(iLanguage));
        return false;
    }
    // Only the part before the first '_' is stored: QLocale::German has the name "de_DE", and "de"
    // goes into the file. Storing the code rather than the number keeps the file independent of
    // Qt's numbering.
    const QString strName = QLocale(static_cast<QLocale::Language>(iLanguage)).name();
    return pXMLInterface->setSubTagValue(QDomNode(), QStringLiteral("Language"),
                                         strName.section(QLatin1Char('_'), 0, 0));
    QM_GUARD_END(false)
}

QStringList DBDatabaseXML::getTableNames(DATABASE_TABLE_TYPE eTableType)
{
    // A mapper takes precedence over the fixed names. Without one, the strings are the names of
    // the elements that hold the tables, so changing one means that tables in existing files are
    // no longer found. In a list of several names the order counts, because DBTableXML tries them
    // from the front.
    QM_GUARD_BEGIN
    if (pDBMapper)
        return DBDatabase::getTableNames(eTableType);
    switch (eTableType)
    {
    case DB_TABLE_PERSONS:
        return QStringList(QStringLiteral("Persons"));
    case DB_TABLE_DEPARTMENTS:
        // "Units" is the name older files used; new files get "Departments".
        return QStringList{QStringLiteral("Departments"), QStringLiteral("Units")};
    case DB_TABLE_WORKGROUPS:
        return QStringList(QStringLiteral("Workgroups"));
    case DB_TABLE_ROLES:
        return QStringList(QStringLiteral("Roles"));
    case DB_TABLE_MATERIALS:
        return QStringList(QStringLiteral("MaterialResources"));
    // The five kinds of deletion share one element. DBTableXML does not filter by kind, so
    // counting or walking through one of these tables also meets the records of the other four.
    case DB_TABLE_DELETED_DEPARTMENTS:
    case DB_TABLE_DELETED_WORKGROUPS:
    case DB_TABLE_DELETED_ROLES:
    case DB_TABLE_DELETED_MATERIALS:
    case DB_TABLE_DELETED_PERSONS:
        return QStringList(QStringLiteral("Deletions"));
    case DB_TABLE_PERSPECTIVES:
        return QStringList(QStringLiteral("Perspectives"));
    case DB_TABLE_TEXT_BOXES:
        return QStringList(QStringLiteral("TextBoxes"));
    case DB_TABLE_KEYWORDS:
        return QStringList(QStringLiteral("KeywordGroups"));
    case DB_TABLE_UNSPECIFIED:
        return QStringList(QStringLiteral("Unspecified"));
    case DB_TABLE_ALL:
        return QStringList(QStringLiteral("All"));
    // Known kinds without an element in the XML file: the empty list is the regular answer and is
    // not logged as an error, unlike a kind the switch does not know. A DBTableXML made with an
    // empty list stays invalid.
    case DB_TABLE_SERVERS:
    case DB_TABLE_ADDRESSBOOK_PERSONS:
    case DB_TABLE_ADDRESSBOOK_GROUPS:
    case DB_TABLE_SETTINGS:
        return QStringList();
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eTableType: ") + QString::number(static_cast<int>(eTableType)));
        return QStringList();
    }
    QM_GUARD_END(QStringList())
}

bool DBDatabaseXML::doesThisTableExist(QString strTableName, DATABASE_TABLE_TYPE eTableType)
{
    QM_GUARD_BEGIN
    if (strTableName.isEmpty())
        return false;
    // Opening closes the table that was open.
    DBTable* pDBTable = openTable(eTableType, strTableName, false);
    if (!pDBTable)
        return false;
    // The test leaves no table open, so a caller that was working with one has to open it again
    // afterwards.
    closeTable(pDBTable);
    return true;
    QM_GUARD_END(false)
}

QStringList DBDatabaseXML::getGlobalSetting(QString strKey)
{
    Q_UNUSED(strKey)
    QM_LOG_WARN(QStringLiteral("Loading a global settings value is not supported for XML files."));
    return QStringList();
}

DataSet* DBDatabaseXML::openNoteByNoteID(int iNoteID, DATA_SET_TYPE eDataSetType)
{
    Q_UNUSED(iNoteID)
    Q_UNUSED(eDataSetType)
    QM_LOG_WARN(QStringLiteral("This method is not supported in XML"));
    return nullptr;
}

DataSet* DBDatabaseXML::createDataSet(DBTable* pDBTable, DATA_SET_TYPE eDataSetType, QString strForm)
{
    QM_GUARD_BEGIN
    // Records are made one after the other while a whole database is written.
    LargeHeapScope::adviseGrowth();
    // A record needs a kind or a form name to say what it is; one of the two is enough.
    if (eDataSetType == DATA_SET_UNSPECIFIED && strForm.isEmpty())
    {
        QM_LOG_ERROR(QStringLiteral("strForm has to be set"));
        return nullptr;
    }
    // The cast gives null for a missing table as well as for a table of another interface, so both
    // end in the branch below.
    DBTableXML* pDBTableXML = qobject_cast<DBTableXML*>(pDBTable);
    if (!pDBTableXML)
    {
        QM_LOG_NULL(pDBTable);
        return nullptr;
    }
    // From here on the record is part of the document, even before it has any content. The checks
    // that can refuse the call therefore come first, so that a refusal leaves no empty element
    // behind.
    const QDomNode aDomNode = pDBTableXML->createNewSubNode(DataSetXML::getTAGTypeName(eDataSetType));
    if (aDomNode.isNull())
    {
        QM_LOG_NULL(aDomNode);
        return nullptr;
    }
    return new DataSetXML(this, eDataSetType, aDomNode, strForm, true, true);
    QM_GUARD_END(nullptr)
}

QVarLengthArray<DataSet*, 256> DBDatabaseXML::getDocumentsBySearchFormula(QString strFormula, DATA_SET_TYPE eDataSetType,
                                                        int iMaxCount)
{
    // The empty result means that no search took place, not that nothing matched; only the log
    // tells the two apart.
    Q_UNUSED(strFormula)
    Q_UNUSED(eDataSetType)
    Q_UNUSED(iMaxCount)
    QM_LOG_WARN(QStringLiteral("Method is not supported for XML"));
    return QVarLengthArray<DataSet*, 256>();
}

DataSet* DBDatabaseXML::getDocumentBySearchFormula(QString strFormula, DATA_SET_TYPE eDataSetType)
{
    Q_UNUSED(strFormula)
    Q_UNUSED(eDataSetType)
    QM_LOG_WARN(QStringLiteral("Method is not supported for XML"));
    return nullptr;
}

bool DBDatabaseXML::deleteDocumentByNoteID(int iNoteID)
{
    Q_UNUSED(iNoteID)
    return true;
}

bool DBDatabaseXML::deleteDocumentsByNoteID(QList<int>* pListNoteIDs, DATABASE_TABLE_TYPE eTableType,
                                            DATA_SET_TYPE eDataSetType)
{
    Q_UNUSED(pListNoteIDs)
    Q_UNUSED(eTableType)
    Q_UNUSED(eDataSetType)
    return false;
}

QString DBDatabaseXML::getLastModifiedTimeDateAsString()
{
    QM_GUARD_BEGIN
    if (strFileName.isEmpty())
    {
        QM_WARN_EMPTY(strFileName);
        return QString();
    }
    // Tells when the file was last changed on disk. Changes made in memory do not show before
    // close() has written them.
    const QFileInfo aFileInfo(strFileName);
    if (!aFileInfo.exists())
    {
        QM_LOG_WARN(QStringLiteral("File does not exist: ") + strFileName);
        return QString();
    }
    return aFileInfo.lastModified().toString();
    QM_GUARD_END(QString())
}

QString DBDatabaseXML::getCreatedTimeDateAsString()
{
    QM_GUARD_BEGIN
    if (strFileName.isEmpty())
    {
        QM_WARN_EMPTY(strFileName);
        return QString();
    }
    const QFileInfo aFileInfo(strFileName);
    if (!aFileInfo.exists())
    {
        QM_LOG_WARN(QStringLiteral("File does not exist: ") + strFileName);
        return QString();
    }
    // Not every file system keeps a creation time.
    const QDateTime aCreated = aFileInfo.birthTime();
    // Where there is no creation time, the last change takes its place, so the date given can be
    // later than the real creation and can move with each save.
    return (aCreated.isValid() ? aCreated : aFileInfo.lastModified()).toString();
    QM_GUARD_END(QString())
}
