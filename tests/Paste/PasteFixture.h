/*
 * Gives a paste test a source and a target database under a temporary global AppWin. Items are
 * made with the static helpers, copied or cut in one database and pasted in the same or the other
 * one, travelling through the window's MyClipboard. Dialogs that come up on the way are answered
 * by aDriver, so answers have to be queued before the paste is called. The destructor takes things
 * down in the reverse order and then restores the previous global window.
 */
#pragma once
// A main window (it owns the item clipboard) and two fresh databases per
// test, with helpers that create items in them. The databases free their
// items, deleted ones and pasted copies included, when the fixture goes.

#include "AppWin/AppWin.h"
#include "DialogAnswers.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "TestSupport.h"

#include <memory>

class PasteFixture
{
public:
    PasteFixture() : pOldAppWin(pAppWin), pWindow(new AppWin())
    {
        pAppWin = pWindow.get();
        pFirst.reset(new OrganizationDB(nullptr, nullptr, true, true));
        pSecond.reset(new OrganizationDB(nullptr, nullptr, true, true));
        // The relations question is answered "OK as shown" unless a test
        // queues something else.
        aDriver.setDefault(DialogAnswers::pasteAsShown());
        DialogAnswers::recordTexts(&aDriver);
    }
    ~PasteFixture()
    {
        // The clipboard can still refer to items of both databases, so it is emptied first. Both
        // databases then delete their items before either of them is destroyed, while pAppWin
        // still points at a live window.
        clipboard()->clear();
        for (OrganizationDB* pDB : {pFirst.get(), pSecond.get()})
            pDB->deleteListElementsPhysically();
        pFirst.reset();
        pSecond.reset();
        pWindow.reset();
        pAppWin = pOldAppWin;
    }
    PasteFixture(const PasteFixture&) = delete;
    PasteFixture& operator=(const PasteFixture&) = delete;

    OrganizationDB* first() const { return pFirst.get(); }
    OrganizationDB* second() const { return pSecond.get(); }
    MyClipboard* clipboard() const { return pWindow->getMyClipboard(); }
    AppWin* window() const { return pWindow.get(); }

    // The first full name is built from first and last name, and the further ones follow
    // unchecked: "Ann", "Lee" with "A. Lee" and "Ann Lee" passes on three names, "Ann Lee" twice.
    static Person* person(OrganizationDB* pDB, const QString& strFirst, const QString& strLast,
                          const QStringList& strListShortNames = QStringList(),
                          const QStringList& strListMoreFullNames = QStringList())
    {
        const QStringList strListFullNames = QStringList(strFirst + QLatin1Char(' ') + strLast) + strListMoreFullNames;
        Person* pPerson = new Person(pDB, strFirst, QString(), strLast, strListFullNames, strListShortNames,
                                     QString(), QString(), QStringList(), QString(), QString(), QString(), false,
                                     true, QStringList(), QStringList(), QPixmap(), QString(), QColor(Qt::white),
                                     QString(), QString(), SEX_NOT_SPECIFIED, 0, QList<Language*>(), nullptr,
                                     QString(), QString(), QStringList(), QString(), QDate(), QList<Tag*>(),
                                     QList<Tag*>(), -1);
        // Insertion comes before resetDirty(), so that the person starts a test without pending
        // changes. The other helpers keep the same order.
        pDB->insertPersonSorted(pPerson, false, false);
        pPerson->resetDirty();
        return pPerson;
    }
    static Material* material(OrganizationDB* pDB, const QString& strName,
                              const QStringList& strListShortNames = QStringList())
    {
        Material* pMaterial = new Material(pDB, strName, strListShortNames);
        pDB->insertMaterialSorted(pMaterial, false, false);
        pMaterial->resetDirty();
        return pMaterial;
    }
    static Department* department(OrganizationDB* pDB, const QString& strName, Department* pParent = nullptr)
    {
        Department* pDepartment = new Department(pDB, strName, QString());
        pDB->insertDepartmentSorted(pDepartment, false, false);
        // The parent is set once the department is in the database, and before resetDirty(), so
        // the link does not count as a change either.
        if (pParent)
            pDepartment->setParentDepartment(pParent, -1);
        pDepartment->resetDirty();
        return pDepartment;
    }
    static Workgroup* workgroup(OrganizationDB* pDB, const QString& strName, Workgroup* pParent = nullptr)
    {
        Workgroup* pWorkgroup = new Workgroup(pDB, strName, 0);
        pDB->insertWorkgroupSorted(pWorkgroup, false, false);
        // Appended, not set: a workgroup keeps a list of parents, whereas the department helper
        // sets a single one.
        if (pParent)
            pWorkgroup->appendParentWorkgroup(pParent);
        pWorkgroup->resetDirty();
        return pWorkgroup;
    }
    static Role* role(OrganizationDB* pDB, const QString& strName, const QString& strParameter = QString())
    {
        Role* pRole = new Role(pDB, strName, strParameter);
        pDB->insertRoleSorted(pRole, false, false);
        pRole->resetDirty();
        return pRole;
    }

    // How many paste questions (relations, name, short names) came up.
    int pasteQuestions() const
    {
        // DlgUnknownObject is left out of the sum, so questions about unknown roles or departments
        // have to be checked separately.
        return aDriver.countOf<DlgAskWhatToPaste>() + aDriver.countOf<DlgPastingExistingObject>() +
               aDriver.countOf<DlgIdenticalShortNames>();
    }

    // Public so that tests can queue answers and read back titles and texts. As the first member
    // it is constructed before the window and databases and destroyed after them.
    ModalDriver aDriver;

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<AppWin> pWindow;
    std::unique_ptr<OrganizationDB> pFirst;
    std::unique_ptr<OrganizationDB> pSecond;
};
