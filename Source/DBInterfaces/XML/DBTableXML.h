#pragma once
// One table element of an XML database file: a child of the root element
// whose child elements are the records of the table.

#include "DBInterfaces/DBTable.h"

#include <QDomNode>

class XMLInterface;

class DBTableXML : public DBTable
{
    Q_OBJECT

public:
    // Takes the first of the names found under the root; with bCreate a
    // missing element of the first name is created. Invalid when none is.
    DBTableXML(DBDatabase* pDBDatabase, DATABASE_TABLE_TYPE eTableType, const QStringList& strListViewNames,
               DBInterface* pDBInterface, bool bCreate);
    ~DBTableXML() override;

    int countDocuments() override;
    DataSet* findDocumentByKey(DATA_SET_TYPE eDataSetType, const QString& strKey) override;
    QList<DataSet*> findDocumentsByKey(DATA_SET_TYPE eDataSetType, const QString& strKey) override;
    bool deleteTheseDataSetsByNoteID(QList<int>* pListNoteIDs) override;
    DataSet* getFirstDocument() override;
    DataSet* getNextDocument(DataSet* pDataSet) override;

    // A new element of that name appended to the table element.
    QDomNode createNewSubNode(const QString& strTagName);
    // A record kept as XML text (see XMLInterface::nodeAsText) appended to
    // the table as it was.
    bool appendRecordText(const QString& strText);
    QDomNode getTableNode() const { return aDomTableNode; }

private:
    XMLInterface* pXMLInterface = nullptr;
    QDomNode aDomTableNode;
};
