/*
 * Sets up what a drop needs and takes it down in a fixed order. While a fixture lives, the global
 * pAppWin points to its window; afterwards the old pointer returns, so nested fixtures must end in
 * reverse order. The static helpers fill in the creation arguments that a test does not care about
 * and return pointers that the caller must not delete.
 */
#pragma once
// A main window (with its drag pool) and two open databases per test, the
// source "Source" and the target "Target". Items are made through the
// databases' own creation, so the databases own and free them.

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <memory>

class DropsFixture
{
public:
    DropsFixture() : pOldAppWin(pAppWin), pWindow(new AppWin())
    {
        // Set before the databases are made, so that code reached from their constructors finds
        // this window through the global.
        pAppWin = pWindow.get();
        pSource.reset(new OrganizationDB(nullptr, nullptr, true, true));
        pSource->setTitle(QStringLiteral("Source"));
        pTarget.reset(new OrganizationDB(nullptr, nullptr, true, true));
        pTarget->setTitle(QStringLiteral("Target"));
    }
    ~DropsFixture()
    {
        // The pool may still point to items of the databases, so it is emptied before those items
        // are freed.
        pool()->clear();
        // Both databases free their items before either of them goes, and the window outlives
        // both.
        pSource->deleteListElementsPhysically();
        pTarget->deleteListElementsPhysically();
        pSource.reset();
        pTarget.reset();
        pWindow.reset();
        pAppWin = pOldAppWin;
    }
    DropsFixture(const DropsFixture&) = delete;
    DropsFixture& operator=(const DropsFixture&) = delete;

    OrganizationDB* source() const { return pSource.get(); }
    OrganizationDB* target() const { return pTarget.get(); }
    DragPool* pool() const { return pWindow->getDragPool(); }

    static Person* person(OrganizationDB* pDB, const QString& strFullName)
    {
        return pDB->createAPerson(strFullName, nullptr);
    }
    static Material* material(OrganizationDB* pDB, const QString& strName)
    {
        return pDB->createAMaterial(strName, QStringList(), QString(), 0.0, QString(), nullptr);
    }
    static Workgroup* workgroup(OrganizationDB* pDB, const QString& strName)
    {
        return pDB->createAWorkgroup(strName, QString(), QString(), QString(), nullptr);
    }
    // The parents of the path must exist.
    static Department* department(OrganizationDB* pDB, const QString& strPath)
    {
        return pDB->createADepartment(strPath, false, QString(), true, false, nullptr, QString());
    }
    // "Name" or "Name/Parameter".
    static Role* role(OrganizationDB* pDB, const QString& strKey)
    {
        // "QA/Tester" gives the name "QA" and the parameter "Tester"; "Lead" gives an empty
        // parameter. A further slash stays in the parameter: "A/B/C" gives "A" and "B/C".
        return pDB->createARole(strKey.section(QLatin1Char('/'), 0, 0), strKey.section(QLatin1Char('/'), 1),
                                QString(), nullptr);
    }

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<AppWin> pWindow;
    std::unique_ptr<OrganizationDB> pSource;
    std::unique_ptr<OrganizationDB> pTarget;
};
