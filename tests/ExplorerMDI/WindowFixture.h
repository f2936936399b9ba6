#pragma once
// A main window per test, reached through pAppWin as in the program, and a
// database with departments, workgroups and keywords for its document window.

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "TestSupport.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

class WindowFixture
{
public:
    WindowFixture() : pOldAppWin(pAppWin)
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
        pWindow = std::make_unique<AppWin>();
        pAppWin = pWindow.get();
    }
    ~WindowFixture()
    {
        if (pOrgaDB)
        {
            closeWindow();
            Databases* pDatabases = pWindow->getDatabases();
            if (pDatabases->pCurrentOrgaDB == pOrgaDB.get())
                pDatabases->pCurrentOrgaDB = nullptr;
            pDatabases->removeDatabase(pOrgaDB.get());
            pOrgaDB->deleteListElementsPhysically();
        }
        pOrgaDB.reset();
        pWindow.reset();
        pAppWin = pOldAppWin;
    }
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    AppWin* window() const { return pWindow.get(); }

    // A database of the main window's list, created as "File New" does it:
    // titled "New XML Database", with its document window on the placeholder.
    OrganizationDB* database()
    {
        if (!pOrgaDB)
        {
            pOrgaDB.reset(new OrganizationDB(pWindow->getDatabases(), nullptr, false, false));
            pExplorer = pOrgaDB->getExplorerMDI();
        }
        return pOrgaDB.get();
    }
    Department* department(const QString& strName)
    {
        Department* pDepartment = new Department(database(), strName, QString());
        pDepartment->resetDirty();
        database()->insertDepartmentSorted(pDepartment, false, false);
        return pDepartment;
    }
    void departments(int iCount)
    {
        for (int i = 0; i < iCount; ++i)
            department(QStringLiteral("D%1").arg(i, 4, 10, QLatin1Char('0')));
    }
    Workgroup* workgroup(const QString& strName)
    {
        Workgroup* pWorkgroup = new Workgroup(database(), strName, 0);
        pWorkgroup->resetDirty();
        database()->insertWorkgroupSorted(pWorkgroup, false, false);
        return pWorkgroup;
    }
    Person* person(const QString& strFirst, const QString& strLast)
    {
        Person* pPerson = new Person(database(), strFirst, QString(), strLast,
                                     QStringList(strFirst + QLatin1Char(' ') + strLast), nullptr, nullptr, false, true,
                                     -1);
        pPerson->resetDirty();
        database()->insertPersonSorted(pPerson, false, false);
        return pPerson;
    }
    Tag* keyword(const QString& strPath)
    {
        return database()->addKeyword(strPath.split(QLatin1Char('\\')), true, -1);
    }

    // A new document window for the database in place of its first one, put
    // into the main window's MDI area as the program does.
    ExplorerMDI* openWindow(bool bOpenDefaultView)
    {
        database();
        closeWindow();
        pExplorer = new ExplorerMDI(nullptr, database(), bOpenDefaultView);
        pOrgaDB->setExplorerMDI(pExplorer);
        pWindow->addExplorerMDI(pExplorer);
        return pExplorer.data();
    }
    void closeWindow()
    {
        if (!pExplorer)
            return;
        pOrgaDB->setExplorerMDI(nullptr);
        QMdiSubWindow* pSubWindow = pWindow->getSubMDIWindowShowingThisWidget(pExplorer);
        delete pExplorer.data();
        delete pSubWindow;
    }
    ExplorerMDI* explorer() const { return pExplorer.data(); }
    // The database was closed by its window: the fixture lets go of both.
    void releaseClosed()
    {
        (void)pOrgaDB.release();
    }

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<AppWin> pWindow;
    std::unique_ptr<OrganizationDB> pOrgaDB;
    QPointer<ExplorerMDI> pExplorer;
};
