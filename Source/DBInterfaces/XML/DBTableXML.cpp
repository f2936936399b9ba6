/*
 * Presents one element of the XML document as a table whose child elements are its records. The
 * constructor looks the element up by name and keeps it in aDomTableNode, on which counting,
 * walking and appending all rely. getFirstDocument() and getNextDocument() walk the records with a
 * single DataSetXML that is moved along, while createNewSubNode() and appendRecordText() add
 * records through the database's XMLInterface. That interface is borrowed, so a table must not
 * outlive its database.
 */
#include "DBInterfaces/XML/DBTableXML.h"

#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "DBInterfaces/XML/DataSetXML.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "log4cxx/LogMacros.h"

#include <QDomElement>

DBTableXML::DBTableXML(DBDatabase* pNewDBDatabase, DATABASE_TABLE_TYPE eNewTableType,
                       const QStringList& strListViewNames, DBInterface* pNewDBInterface, bool bCreate)
    : DBTable(pNewDBDatabase, eNewTableType, strListViewNames, pNewDBInterface)
{
    QM_GUARD_BEGIN
    bValid = false;
    // bValid has just been set to false, so each early return leaves an invalid table; only an
    // element that was found makes it valid.
    if (strListViewNames.isEmpty())
    {
        QM_LOG_EMPTY(strListViewNames);
        return;
    }
    DBDatabaseXML* pDBDatabaseXML = qobject_cast<DBDatabaseXML*>(pNewDBDatabase);
    if (pDBDatabaseXML)
        pXMLInterface = pDBDatabaseXML->getXMLInterface();
    if (!pXMLInterface)
    {
        QM_LOG_NULL(pXMLInterface);
        return;
    }
    // The first name that yields an element wins. With "Departments" and "Units", a file that has
    // only "Units" gives a null element in the first pass and its table in the second, provided
    // bCreate is false.
    for (const QString& strName : strListViewNames)
    {
        if (strName.isEmpty())
            continue;
        const QDomElement aElement = pXMLInterface->getSubElement(QDomNode(), strName, bCreate, false);
        if (!aElement.isNull())
        {
            aDomTableNode = aElement;
            bValid = true;
            return;
        }
    }
    QM_GUARD_END_VOID
}

DBTableXML::~DBTableXML() = default;

int DBTableXML::countDocuments()
{
    QM_GUARD_BEGIN
    if (aDomTableNode.isNull())
    {
        QM_WARN_NULL(aDomTableNode);
        return 0;
    }
    // Records only: a comment or white space in a hand-edited file is none.
    int iCount = 0;
    for (QDomElement aElement = aDomTableNode.firstChildElement(); !aElement.isNull();
         aElement = aElement.nextSiblingElement())
        ++iCount;
    return iCount;
    QM_GUARD_END(0)
}

DataSet* DBTableXML::findDocumentByKey(DATA_SET_TYPE eUnused, const QString& strKey)
{
    Q_UNUSED(eUnused)
    Q_UNUSED(strKey)
    QM_LOG_WARN(QStringLiteral("This method is not yet supported in XML."));
    return nullptr;
}

QList<DataSet*> DBTableXML::findDocumentsByKey(DATA_SET_TYPE eUnused, const QString& strKey)
{
    Q_UNUSED(eUnused)
    Q_UNUSED(strKey)
    QM_LOG_WARN(QStringLiteral("This method is not yet supported in XML."));
    return QList<DataSet*>();
}

bool DBTableXML::deleteTheseDataSetsByNoteID(QList<int>* pListNoteIDs)
{
    Q_UNUSED(pListNoteIDs)
    return true;
}

DataSet* DBTableXML::getFirstDocument()
{
    QM_GUARD_BEGIN
    if (aDomTableNode.isNull())
    {
        QM_WARN_NULL(aDomTableNode);
        return nullptr;
    }
    // A table without content is normal and ends quietly. Content without a single element, such
    // as only a comment, gets the warning further down.
    if (!aDomTableNode.hasChildNodes())
        return nullptr;
    const QDomElement aSubNode = aDomTableNode.firstChildElement();
    if (aSubNode.isNull())
    {
        QM_WARN_NULL(aSubNode);
        return nullptr;
    }
    // The caller receives a new object and normally hands it on to getNextDocument(), which
    // deletes it at the end. A caller that stops earlier still has to dispose of it.
    return new DataSetXML(pDBDatabase, eDataSetType, aSubNode, QString(), false, false);
    QM_GUARD_END(nullptr)
}

DataSet* DBTableXML::getNextDocument(DataSet* pDataSet)
{
    // Takes over the data set passed in: it comes back moved to the next record, or it is deleted
    // and null is returned. With three records, the third call deletes it. Callers must go on with
    // the result only, and must not keep the object to remember an earlier record.
    QM_GUARD_BEGIN
    DataSetXML* pDataSetXML = qobject_cast<DataSetXML*>(pDataSet);
    if (!pDataSetXML)
    {
        // Null or a data set of another interface ends the walk too; deleting a null pointer does
        // nothing.
        delete pDataSet;
        return nullptr;
    }
    const QDomNode aCurrentSubNode = pDataSetXML->getDomNode();
    if (aCurrentSubNode.isNull())
    {
        QM_WARN_NULL(aCurrentSubNode);
        delete pDataSetXML;
        return nullptr;
    }
    // The next record element: comments and processing instructions between
    // records in a hand-edited file are no records.
    const QDomElement aNext = aCurrentSubNode.nextSiblingElement();
    if (aNext.isNull())
    {
        delete pDataSetXML;
        return nullptr;
    }
    pDataSetXML->setDomNode(aNext);
    return pDataSetXML;
    QM_GUARD_END(nullptr)
}

QDomNode DBTableXML::createNewSubNode(const QString& strTagName)
{
    QM_GUARD_BEGIN
    if (strTagName.isEmpty())
    {
        QM_LOG_WARN(QStringLiteral("A title must be given."));
        return QDomNode();
    }
    // This is the state of a table whose constructor found no element: it has no place for
    // records.
    if (aDomTableNode.isNull())
    {
        QM_LOG_NULL(aDomTableNode);
        return QDomNode();
    }
    if (!pXMLInterface)
    {
        QM_LOG_NULL(pXMLInterface);
        return QDomNode();
    }
    // A new record element at the end of the table.
    const QDomElement aNewNode = pXMLInterface->getSubElement(aDomTableNode, strTagName, true, true);
    if (aNewNode.isNull())
        QM_WARN_NULL(aNewNode);
    return aNewNode;
    QM_GUARD_END(QDomNode())
}

bool DBTableXML::appendRecordText(const QString& strText)
{
    // Adds a record that already exists as XML text, without making a DataSetXML for it. The
    // result is that of XMLInterface, so a caller has to check it before counting the record as
    // added.
    QM_GUARD_BEGIN
    if (aDomTableNode.isNull() || !pXMLInterface)
    {
        QM_LOG_NULL(aDomTableNode);
        return false;
    }
    return pXMLInterface->appendNodeFromText(aDomTableNode, strText);
    QM_GUARD_END(false)
}
