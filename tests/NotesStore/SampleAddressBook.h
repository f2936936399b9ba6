#pragma once
// The sample Notes address book (samples/SampleAddressBook.json) for the
// tests that drop its persons and groups, and the drag-pool key ("note
// ID;book") of one of its documents. The target defines QM_SOURCE_DIR.

#include "DBInterfaces/DBTypes.h"

#include <QJsonObject>
#include <QString>

class DragPool;
class OrganizationDB;
class Person;

namespace SampleAddressBook
{
// A file of the source tree by its path below the top folder.
QString sourceFile(const QString& strPath);
// The description the stand-in builds the book from; empty when unreadable.
QJsonObject description();
// The key of the book's document that the formula finds, opened through the
// pool as a drop opens it; empty when there is none.
QString keyOf(DragPool* pPool, const QString& strFormula, DATA_SET_TYPE eType,
              const QString& strBook = QStringLiteral("names.nsf"));
// The person of the database whose first full name holds the name (the
// book's names are hierarchical); null when there is none.
Person* personNamed(OrganizationDB* pDB, const QString& strName);
} // namespace SampleAddressBook
