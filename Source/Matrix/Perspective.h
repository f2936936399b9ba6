#pragma once
// One saved layout of the perspective matrix of a database: for now its
// identity (display name, key, database); the matrix itself comes with the
// perspective views.

#include "DirtyMarker/DirtyMarker.h"

#include <QObject>
#include <QString>

class OrganizationDB;

class Perspective : public QObject, public DirtyMarker
{
    Q_OBJECT

public:
    Perspective(OrganizationDB* pOrgaDB, const QString& strDisplayName, const QString& strKey);

    QString getDisplayName() const { return strDisplayName; }
    bool isValid() const { return bValid; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }

    // The stored identity; made at the first save when empty.
    QString strKey;

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QString strDisplayName;
    bool bValid = false;
};
