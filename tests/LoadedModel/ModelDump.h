#pragma once
// The model of a loaded database as lines of text: every item of every kind
// in collection order with its names and relations (parents, sub-departments
// in their sibling order, members, managers, memberships, stand-ins, tags),
// the marks and the missing names. Two loads that give the same lines gave
// the same model.

#include <QStringList>

class OrganizationDB;

class ModelDump
{
public:
    static QStringList lines(OrganizationDB* pOrgaDB);
};
