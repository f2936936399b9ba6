#pragma once
// An organisational unit (item kind 4) with its place in the department
// tree. So far only its identity (name and path, dummy flag); the tree
// operations, levels and storage follow.

#include "Items/Group/GroupWithSubGroups.h"

class Department : public GroupWithSubGroups
{
    Q_OBJECT

public:
    // The invisible dummy root department of a graph.
    Department(const QString& strName, OrganizationDB* pOrgaDB);
    // A department below the departments of a stored path (names joined by
    // the database's department path delimiter).
    Department(OrganizationDB* pOrgaDB, const QString& strName, const QString& strParentPath);
    ~Department() override = default;

    bool isDummyDepartment() const { return bIsDummy; }
    QString getDepartmentPath(bool bAddDelimiter) const;
    QString getNameAndPath() const;
    QString computePhotoFileName() const override;

private:
    QString strDepartmentPath;
    bool bIsDummy = false;
};
