// Closing a database: the question about unsaved changes (handleDirtyThings,
// OrganizationDBSaving.cpp), then the database leaves the property box, the
// list of open databases and its window, frees its items and goes.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Databases/Databases.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/LargeHeap.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void OrganizationDB::forgetInPropertyBox()
{
    if (!pAppWin)
        return;
    PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false);
    if (!pPropertyBox)
        return;
    // Pages of this database (its own pages, a list of its items, a text box
    // of one of its perspectives) go with it.
    if (pPropertyBox->getOrgaDB() == this)
    {
        pPropertyBox->setNoActualItems();
        return;
    }
    if (!pPropertyBox->getCurrentObject())
        return;
    // The box shows an object of some kind: only its address tells whether
    // it is one of this database's items. The groups look their members up
    // by address and never touch the object, whatever it is.
    Item* pCurrent = static_cast<Item*>(pPropertyBox->getCurrentObject());
    for (ORGA_ITEM_TYPE eKind :
         {ORGA_ITEM_PERSON, ORGA_ITEM_WORKGROUP, ORGA_ITEM_DEPARTMENT, ORGA_ITEM_ROLE, ORGA_ITEM_MATERIAL})
    {
        if (getCollection(eKind)->hasMember(pCurrent))
        {
            pPropertyBox->itemDeleted(pCurrent);
            return;
        }
    }
}

bool OrganizationDB::close(bool bSilently)
{
    // One character per step, so that a failure shows how far the close got.
    QString strCrash = QStringLiteral("1");
    try
    {
        AppWin::showWait(tr("Closing database..."));
        bClosing = true;

        strCrash += QLatin1Char('2');
        forgetInPropertyBox();

        strCrash += QLatin1Char('3');
        closeBugReport();

        strCrash += QLatin1Char('4');
        // isDirty, not only the items' marks: after a failed save the marks
        // the writers cleared are gone, and only the database's own mark
        // still tells that the file does not hold the changes.
        if (!bReadOnly && !bSilently && (isDirty() || isNew()))
        {
            if (!handleDirtyThings())
            {
                bClosing = false;
                AppWin::endWait();
                return false;
            }
        }

        strCrash += QLatin1Char('5');
        // The window type to open next time comes with the document
        // window's views.
        if (pExplorerMDI)
        {
            ExplorerMDI* pWindow = pExplorerMDI;
            pExplorerMDI = nullptr;
            // Out of the main window at once: it no longer counts among the
            // open windows while it waits to be deleted.
            pWindow->hide();
            QMdiSubWindow* pSubWindow = pAppWin ? pAppWin->getSubMDIWindowShowingThisWidget(pWindow) : nullptr;
            if (pSubWindow)
            {
                pSubWindow->hide();
                if (QMdiArea* pArea = pSubWindow->mdiArea())
                    pArea->removeSubWindow(pSubWindow);
                pSubWindow->deleteLater();
            }
            else
                pWindow->deleteLater();
        }

        strCrash += QLatin1Char('6');
        try
        {
            deleteListElementsPhysically();
        }
        catch (const std::exception& rException)
        {
            logErrorException(rException, "Could not delete all list elements", __FILE__, Q_FUNC_INFO, __LINE__);
        }

        strCrash += QLatin1Char('7');
        if (pDatabases)
        {
            if (pDatabases->pCurrentOrgaDB == this)
                pDatabases->pCurrentOrgaDB = nullptr;
            pDatabases->removeDatabase(this);
        }

        // The drag pool lets go of a freed database by itself.
        strCrash += QLatin1Char('8');
        if (pAppWin)
            pAppWin->removeThisOrgaFromDDLists(this);

        strCrash += QLatin1Char('9');
        if (pAppWin && (!pDatabases || pDatabases->count() == 0))
        {
            pAppWin->enableSaveFunctions(false);
            pAppWin->updateMenusAndToolBars();
        }

        strCrash += QLatin1Char('a');
        aPerspectives.close();

        strCrash += QLatin1Char('b');
        delete pDBMapper;
        pDBMapper = nullptr;

        strCrash += QLatin1Char('c');
        AppWin::endWait();

        strCrash += QLatin1Char('d');
        bClosing = false;

        // Callers up the stack may still hold the database.
        strCrash += QLatin1Char('e');
        // Once the database itself is gone (its document and catalogues go
        // with it, after the items), what it held goes back to the system
        // rather than staying with the process until it ends. The signal
        // comes after every member of the database is destroyed.
        connect(this, &QObject::destroyed, []() { LargeHeapScope::giveBackFreedMemory(); });
        deleteLater();

        strCrash += QLatin1Char('f');
        return true;
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, QStringLiteral("Crash string = ") + strCrash, __FILE__, Q_FUNC_INFO, __LINE__);
        return false;
    }
}
