#pragma once
// A role that persons hold (item kind 5), with an optional parameter. So far
// only its identity (name and parameter); holders and storage follow.

#include "Items/Group/Group.h"

class Role : public Group
{
    Q_OBJECT

public:
    Role(OrganizationDB* pOrgaDB, const QString& strName, const QString& strParameter);
    ~Role() override = default;

    bool removeManager(Person* pPerson, bool bUnused) override;

    QString getParameter() const { return strParameter; }
    // The name, followed by the role path delimiter and the parameter when
    // there is one: the role's sort key.
    QString getNameAndParameter() const;
    static QString computePhotoFileName(const QString& strName, const QString& strParameter);
    QString computePhotoFileName() const override;

private:
    QString strParameter;
};
