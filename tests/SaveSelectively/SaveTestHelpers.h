#pragma once
// What the closing, autosave and selective-save tests share: a small
// organisation written to an XML file by the program itself, and loading it
// into a list of open databases.

#include "ModalDriver.h"

#include <QString>

class Databases;
class OrganizationDB;

namespace SaveTestHelpers
{
// Writes the fixture (two persons without short names, two departments, a
// workgroup, a role, a material resource, keywords) into strDir; the file.
QString writeFixture(const QString& strDir, const QString& strTitle);
// Loads it and makes it look like an IBM Notes database whose items are
// all stored (each with a note ID): the selective save applies to it.
OrganizationDB* loadAsNotes(Databases* pDatabases, const QString& strFile);
// Lets deleteLater() of closed databases and windows happen.
void flushDeletions();
} // namespace SaveTestHelpers
