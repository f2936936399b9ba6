#pragma once
// Small helpers of the XML back-end tests: a fresh XML database in a private
// directory, fixtures copied next to it, and the text of a written file.

#include <QDomDocument>
#include <QString>

#include <memory>

class DBDatabaseXML;
class DBInterface;

namespace XMLTestHelpers
{
// The factory every helper uses; one per test run is enough.
DBInterface* xmlInterface();
// A new, empty database for strFileName (created, not written yet).
std::unique_ptr<DBDatabaseXML> createDatabase(const QString& strFileName);
// The database read from strFileName; null when it does not open.
std::unique_ptr<DBDatabaseXML> openDatabase(const QString& strFileName);
// Copies the fixture (file or directory) from the test data into strDir.
bool copyFixture(const QString& strName, const QString& strDir);
QDomDocument readDocument(const QString& strFileName);
QByteArray readBytes(const QString& strFileName);
} // namespace XMLTestHelpers
