#pragma once
// What the tests of the pages that several item kinds share add to the
// property box fixture: applying through the box's button, and a save and
// reload of the sample file.

#include "PropertyBoxFixture.h"

#include "DBInterfaces/DBMapper/DBMapper.h"

#include <QFile>
#include <QPushButton>

#include <memory>

namespace SharedPages
{
inline bool applyShown(PropertyBoxFixture& f)
{
    return f.box()->getApplyButton()->isVisibleTo(f.box());
}

// Clicks Apply; true when every page applied (the button went away).
inline bool applyAll(PropertyBoxFixture& f)
{
    if (!applyShown(f))
        return false;
    f.box()->getApplyButton()->click();
    return !applyShown(f);
}

// Saves the sample, closes it and loads the file again; the database is
// the reloaded one afterwards.
inline bool saveAndReload(PropertyBoxFixture& f)
{
    if (!f.pOrgaDB->save(false))
        return false;
    TestSupport::prompts().queueButton(QMessageBox::No);
    if (!f.pOrgaDB->close(true))
        return false;
    f.pOrgaDB = f.window()->getDatabases()->loadXMLDatabase(f.strSampleFile);
    if (f.pOrgaDB)
        f.window()->getDatabases()->pCurrentOrgaDB = f.pOrgaDB;
    return f.pOrgaDB != nullptr;
}
// A mapping file that maps nothing: the database supports no photos,
// keywords or categories, and offers the stand-ins switch.
inline std::unique_ptr<DBMapper> emptyMapper()
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("mapping")) + QStringLiteral("/Test.fil");
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::WriteOnly))
        return nullptr;
    aFile.write("[General]\nVersion=2020-01-01\n");
    aFile.close();
    return std::make_unique<DBMapper>(strFile);
}
} // namespace SharedPages
