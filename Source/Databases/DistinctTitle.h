#pragma once
// The title by which windows, tabs and questions name an open database.
// Several databases may carry one title (copies of one file, the same
// organisation as XML and as Notes database): one opened after another of
// its title carries its file name behind the title, so that the two can be
// told apart.

#include <QList>
#include <QString>

class OrganizationDB;

// aListOpen: the open databases in the order they were opened; only those
// before pOrgaDB count, so the first of a title keeps it as it is.
QString distinctDatabaseTitle(const OrganizationDB* pOrgaDB, const QList<OrganizationDB*>& aListOpen);
// The same among the main window's open databases.
QString distinctDatabaseTitle(const OrganizationDB* pOrgaDB);
