/*
 * Builds an AppWin on reset settings, makes it the global pAppWin for the fixture's lifetime, and
 * tears it down without saving. A test normally calls loadSample first, then showItem to fill the
 * property box, and then reads the pages through page or tabLabels. The window, the global pointer
 * and the prompt queue in TestSupport are shared state, so setup and teardown run in a fixed
 * order.
 */
#pragma once
// A main window with the sample database loaded from a private copy, and
// its property box: what the property box tests share.

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTab.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QtTest>

#include <memory>

class PropertyBoxFixture
{
public:
    PropertyBoxFixture() : pOldAppWin(pAppWin)
    {
        // Settings are reset before the window exists, because AppWin holds its own settings
        // object from construction on.
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
        pWindow = std::make_unique<AppWin>();
        pAppWin = pWindow.get();
        pWindow->aSettings.setCheckOrgaDBOnLoading(false);
        pWindow->aSettings.setErrorReportingEnabled(false);
        pWindow->initializeCountries();
        pWindow->initializeLanguages();
    }
    ~PropertyBoxFixture()
    {
        if (pWindow->getDatabases())
        {
            // Clear first, then queue the No answers, and only then call closeAll, which may ask
            // its questions at once.
            TestSupport::prompts().clear();
            // Nothing is saved on the way out.
            for (int i = 0; i < 8; ++i)
                TestSupport::prompts().queueButton(QMessageBox::No);
            pWindow->getDatabases()->closeAll();
        }
        // pAppWin still points to the window while its destructor runs; the previous pointer comes
        // back only afterwards.
        pWindow.reset();
        pAppWin = pOldAppWin;
        TestSupport::prompts().clear();
    }
    PropertyBoxFixture(const PropertyBoxFixture&) = delete;
    PropertyBoxFixture& operator=(const PropertyBoxFixture&) = delete;

    AppWin* window() const { return pWindow.get(); }

    // A private copy of the sample database (with its picture directory).
    static QString copySample()
    {
        // QFile::copy does not overwrite an existing file, so the target directory has to start
        // empty.
        const QString strDir = TestSupport::newEmptyDir(QStringLiteral("sample"));
        const QString strSource = QStringLiteral(QM_SOURCE_DIR "/samples");
        QFile::copy(strSource + QStringLiteral("/Sample.xml"), strDir + QStringLiteral("/Sample.xml"));
        QDir().mkpath(strDir + QStringLiteral("/Sample"));
        for (const QString& strFile : QDir(strSource + QStringLiteral("/Sample")).entryList(QDir::Files))
            QFile::copy(strSource + QStringLiteral("/Sample/") + strFile, strDir + QStringLiteral("/Sample/") + strFile);
        return strDir + QStringLiteral("/Sample.xml");
    }

    OrganizationDB* loadSample()
    {
        // On failure this returns null and leaves pCurrentOrgaDB as it was.
        strSampleFile = copySample();
        pOrgaDB = pWindow->getDatabases()->loadXMLDatabase(strSampleFile);
        if (pOrgaDB)
            pWindow->getDatabases()->pCurrentOrgaDB = pOrgaDB;
        return pOrgaDB;
    }

    PropertyBox* box() const { return pWindow->getPropertyBox(true); }

    // The box shows the item with its pages built.
    bool showItem(Item* pItem, bool bForce = false)
    {
        PropertyBox* pBox = box();
        pBox->setMode(pItem, nullptr, nullptr, nullptr, nullptr, true, bForce, 0);
        // qWaitFor keeps processing events until both conditions hold, and gives false when its
        // timeout runs out first.
        return QTest::qWaitFor([&]() { return pBox->getCurrentObject() == pItem && pBox->countPropertyTabs() > 0; });
    }

    template <class T>
    T* page() const
    {
        // The first tab that casts to T wins; null means that no tab shown now has this type.
        for (int i = 0; i < box()->countPropertyTabs(); ++i)
            if (T* pPage = qobject_cast<T*>(box()->getPropertyTabWindow(i)))
                return pPage;
        return nullptr;
    }

    QStringList tabLabels() const
    {
        QStringList strList;
        for (int i = 0; i < box()->getTabWidget()->count(); ++i)
            strList << box()->getTabWidget()->tabText(i);
        return strList;
    }

    // Needs a successful loadSample before it, as pOrgaDB is dereferenced unchecked.
    Person* person(const QString& strFullName) const { return pOrgaDB->getPersonByFullName(strFullName, true); }

    QString strSampleFile;
    OrganizationDB* pOrgaDB = nullptr;

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<AppWin> pWindow;
};
