#pragma once
// A fresh database built in memory per test, and mapping files written into
// a private directory for the answers a mapping file changes.

#include "DBInterfaces/DBMapper/DBMapper.h"
#include "OrganizationDB/OrganizationDB.h"
#include "TestSupport.h"

#include <QFile>
#include <QTextStream>
#include <memory>

class OrgaDBFixture
{
public:
    OrgaDBFixture() : pOrgaDB(new OrganizationDB(nullptr, nullptr, true, true)) {}
    ~OrgaDBFixture()
    {
        if (pOrgaDB)
            pOrgaDB->setDBMapper(nullptr);
    }

    OrganizationDB* db() const { return pOrgaDB.get(); }

    // A mapping file made of these lines (groups as "[Group]" lines); the
    // database then reads through it.
    DBMapper* useMapper(const QStringList& strListLines)
    {
        const QString strFileName = TestSupport::newEmptyDir(QStringLiteral("filters")) + QStringLiteral("/t.fil");
        QFile aFile(strFileName);
        if (!aFile.open(QIODevice::WriteOnly | QIODevice::Text))
            return nullptr;
        QTextStream aStream(&aFile);
        aStream << "Version=2014-03-01\n";
        for (const QString& strLine : strListLines)
            aStream << strLine << "\n";
        aStream.flush();
        aFile.close();
        pMapper.reset(new DBMapper(strFileName));
        pOrgaDB->setDBMapper(pMapper.get());
        return pMapper.get();
    }

private:
    std::unique_ptr<OrganizationDB> pOrgaDB;
    std::unique_ptr<DBMapper> pMapper;
};
