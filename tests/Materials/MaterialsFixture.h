#pragma once
// A fresh database per test (the item tests' fixture) plus a mapping file
// written into a private directory, for the rules that a mapping file changes.

#include "../Items/ItemsFixture.h"

#include "DBInterfaces/DBMapper/DBMapper.h"
#include "TestSupport.h"

#include <QFile>
#include <QTextStream>
#include <memory>

class MaterialsFixture : public ItemsFixture
{
public:
    ~MaterialsFixture()
    {
        if (pMapper)
            db()->setDBMapper(nullptr);
    }

    // A mapping file with a material view and these extra lines in its
    // "NoteMaterial" group; the database then uses it.
    DBMapper* useMapper(const QStringList& strListMaterialLines, const QStringList& strListGeneralLines = {})
    {
        const QString strFileName = TestSupport::newEmptyDir(QStringLiteral("filters")) + QStringLiteral("/m.fil");
        QFile aFile(strFileName);
        if (!aFile.open(QIODevice::WriteOnly | QIODevice::Text))
            return nullptr;
        QTextStream aStream(&aFile);
        aStream << "Version=2014-03-01\nViewMaterials=(Resources)\n";
        for (const QString& strLine : strListGeneralLines)
            aStream << strLine << "\n";
        aStream << "[NoteMaterial]\n";
        for (const QString& strLine : strListMaterialLines)
            aStream << strLine << "\n";
        aStream.flush();
        aFile.close();
        pMapper.reset(new DBMapper(strFileName));
        db()->setDBMapper(pMapper.get());
        return pMapper.get();
    }

private:
    std::unique_ptr<DBMapper> pMapper;
};
