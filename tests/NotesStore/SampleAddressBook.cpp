/*
 * Locates the sample address book's source, the pool key of one of its documents and a person in
 * an organization database.
 */
#include "SampleAddressBook.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DataSet.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QFile>
#include <QJsonDocument>

#include <memory>

namespace SampleAddressBook
{
QString sourceFile(const QString& strPath)
{
    return QStringLiteral(QM_SOURCE_DIR) + QLatin1Char('/') + strPath;
}

QJsonObject description()
{
    QFile aFile(sourceFile(QStringLiteral("samples/SampleAddressBook.json")));
    if (!aFile.open(QIODevice::ReadOnly))
        return QJsonObject();
    // Malformed JSON ends as an empty object too, because fromJson then returns a null document.
    return QJsonDocument::fromJson(aFile.readAll()).object();
}

QString keyOf(DragPool* pPool, const QString& strFormula, DATA_SET_TYPE eType, const QString& strBook)
{
    DBDatabase* pBook = pPool->getDBDatabase(INTF_NOTES, strBook);
    if (!pBook)
        return QString();
    std::unique_ptr<DataSet> pDocument(pBook->getDocumentBySearchFormula(strFormula, eType));
    // The note ID is written in decimal: ID 2302 in names.nsf gives 2302;names.nsf.
    return pDocument ? QString::number(pDocument->getNoteID()) + QLatin1Char(';') + strBook : QString();
}

Person* personNamed(OrganizationDB* pDB, const QString& strName)
{
    // The match is a case-sensitive substring and the first hit wins, so a short name may find
    // another person.
    for (Item* pItem : pDB->getPersonsAsList())
        if (static_cast<Person*>(pItem)->getFirstFullName().contains(strName))
            return static_cast<Person*>(pItem);
    return nullptr;
}
} // namespace SampleAddressBook
