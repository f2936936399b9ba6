// The main window's create, file and database commands on the document
// window, the picture export, and the navigator's actions that need the
// window.

#include "ExplorerMDI/ExplorerMDI.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "Dialogs/DlgSelectGroupTypes.h"
#include "Functions/Functions.h"
#include "International/Country.h"
#include "International/Language.h"
#include "ItemGraph/ItemGraph.h"
#include "Items/Item.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "MySettings/MySettings.h"
#include "Navigator/Navigator.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "Tagging/Tag.h"
#include "TourBar/TourBar.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QSplitter>

// Looks up the MDI sub-window that frames this widget and restores that one. Only when there is no
// frame, or no application window to ask, is the widget itself tested and restored. A window that
// is not minimized is left alone, so a maximized one does not shrink to normal size. True means
// only that the check ran, not that anything was restored.
bool ExplorerMDI::restoreIfMinimized()
{
    QM_GUARD_BEGIN
    QMdiSubWindow* pSubWindow = pAppWin ? pAppWin->getSubMDIWindowShowingThisWidget(this) : nullptr;
    if (pSubWindow && pSubWindow->isMinimized())
        pSubWindow->showNormal();
    else if (!pSubWindow && isMinimized())
        showNormal();
    return true;
    QM_GUARD_END(false)
}

// ---- create commands ----

bool ExplorerMDI::createInTable(EXPLORER_WINDOW_TYPES eTableType, bool bFocusTable)
{
    QM_GUARD_BEGIN
    // The table comes at once, so that the new row lands in it and not in
    // the view that a deferred request would still replace.
    bool bResult = true;
    // A table of the right type is reused as it stands; a missing browser also counts as not
    // shown, even if eWhat already names the type.
    if (eWhat != eTableType || !pBrowser)
    {
        bResult = showThis(nullptr, eTableType, true, true, HGT_RECENTLY_VIEWED_ITEMS, false);
        if (!bResult)
            return false;
    }
    restoreIfMinimized();
    // Tested again after a successful showThis, because the lines below dereference pBrowser and
    // start the row in whatever table it shows. Without the type test a new person could be
    // started in the department table, for example.
    if (!pBrowser || eWhat != eTableType)
    {
        QM_LOG_NULL(pBrowser);
        return false;
    }
    if (bFocusTable)
    {
        if (pBrowser->isHidden())
            pBrowser->show();
        pBrowser->setFocus(Qt::OtherFocusReason);
        pSplitter->refresh();
    }
    // The database is changed only by a row that was really started.
    if (pBrowser->defineNewObject() && pOrgaDB)
        pOrgaDB->somethingChanged();
    return bResult;
    QM_GUARD_END(false)
}

// Only the department graph takes a new department directly; every other view goes through the
// table. createInTable reports the change to the database itself, so the report below belongs to
// the graph's path alone and a change is not reported twice.
bool ExplorerMDI::createDepartment()
{
    QM_GUARD_BEGIN
    if (eWhat != EWT_DEPARTMENT_GRAPH)
        return createInTable(EWT_DEPARTMENT_TABLE, false);
    if (!pDepartmentGraph)
    {
        QM_LOG_NULL(pDepartmentGraph);
        return false;
    }
    restoreIfMinimized();
    const bool bResult = pDepartmentGraph->dropNewDepartment(nullptr, -1);
    if (bResult && pOrgaDB)
        pOrgaDB->somethingChanged();
    return bResult;
    QM_GUARD_END(false)
}

// Follows the same two paths as createDepartment, but the graph hands back a pointer, so success
// is read from it being non-null.
bool ExplorerMDI::createWorkgroup()
{
    QM_GUARD_BEGIN
    if (eWhat != EWT_WORKGROUP_GRAPH)
        return createInTable(EWT_WORKGROUP_TABLE, false);
    if (!pWorkgroupGraph)
    {
        QM_LOG_NULL(pWorkgroupGraph);
        return false;
    }
    restoreIfMinimized();
    const bool bResult = pWorkgroupGraph->dropNewWorkgroup(nullptr, false, QPoint(-1, -1)) != nullptr;
    if (bResult && pOrgaDB)
        pOrgaDB->somethingChanged();
    return bResult;
    QM_GUARD_END(false)
}

bool ExplorerMDI::createPerson()
{
    return createInTable(EWT_PERSON_TABLE, false);
}

// The one create command here that asks createInTable to bring up a hidden table and give it the
// focus; the others pass false.
bool ExplorerMDI::createRole()
{
    return createInTable(EWT_ROLE_TABLE, true);
}

bool ExplorerMDI::createMaterial()
{
    return createInTable(EWT_MATERIAL_TABLE, false);
}

// Needs a perspective already on show: unlike the table commands it does not switch the view, but
// logs an error and returns false. The box lands at the fixed point (20, 20) set for
// callMatrixGraph.
bool ExplorerMDI::createTextBox()
{
    QM_GUARD_BEGIN
    if (eWhat != EWT_PERSPECTIVE)
    {
        QM_LOG_ERROR("Not implmented for non-matrix graphs.");
        return false;
    }
    if (!getMatrixGraphWidget())
    {
        QM_LOG_NULL(pMatrixGraph);
        return false;
    }
    restoreIfMinimized();
    const bool bResult = callMatrixGraph(MC_CREATE_TEXT_BOX);
    if (bResult && pOrgaDB)
        pOrgaDB->somethingChanged();
    return bResult;
    QM_GUARD_END(false)
}

bool ExplorerMDI::createPictureBox()
{
    QM_GUARD_BEGIN
    if (eWhat != EWT_PERSPECTIVE)
    {
        QM_LOG_ERROR("Not implmented for non-matrix graphs.");
        return false;
    }
    if (!getMatrixGraphWidget())
    {
        QM_LOG_NULL(pMatrixGraph);
        return false;
    }
    restoreIfMinimized();
    const bool bResult = callMatrixGraph(MC_CREATE_PICTURE_BOX);
    if (bResult && pOrgaDB)
        pOrgaDB->somethingChanged();
    return bResult;
    QM_GUARD_END(false)
}

// ---- file and database commands ----

bool ExplorerMDI::save()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return pOrgaDB->save(false);
    QM_GUARD_END(false)
}

// Both branches ask for XML; the flag only picks whether the database's export or its save-as does
// the work.
bool ExplorerMDI::saveAs(bool bExport)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return bExport ? pOrgaDB->doExport(INTF_XML) : pOrgaDB->saveAs(INTF_XML, false);
    QM_GUARD_END(false)
}

bool ExplorerMDI::exportToXMLFile()
{
    return saveAs(true);
}

bool ExplorerMDI::checkDatabaseConsistency()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return pOrgaDB->checkConsistency();
    QM_GUARD_END(false)
}

bool ExplorerMDI::showDatabaseStatistics()
{
    QM_GUARD_BEGIN
    return pOrgaDB && pOrgaDB->showStatistics();
    QM_GUARD_END(false)
}

// Builds the proposed name from the database title and what the window shows, then cleans and
// completes it. With the title "Sales/East" the department graph gives "Sales/East - Departments",
// which leaves as "Sales.East - Departments.png". An empty result means that no name could be
// formed: there is no database, the item, keyword or category graph has no current object, or the
// parts themselves are empty.
QString ExplorerMDI::getDefaultPictureFileName() const
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return QString();
    }
    const QString strTitle = pOrgaDB->getTitle();
    const QString strDash = QStringLiteral(" - ");
    const int iLanguage = pAppWin ? static_cast<int>(pAppWin->getApplicationLanguage()) : QLocale::English;
    QString strName;
    switch (eWhat)
    {
    case EWT_DEPARTMENT_GRAPH:
        strName = strTitle + strDash + tr("Departments");
        break;
    case EWT_WORKGROUP_GRAPH:
        strName = strTitle + strDash + tr("Workgroups");
        break;
    case EWT_PERSPECTIVE:
        strName = strTitle + strDash + tr("Perspective");
        break;
    case EWT_ITEM_GRAPH:
    {
        if (!pItemGraph)
        {
            QM_LOG_NULL(pItemGraph);
            return QString();
        }
        const Item* pItem = pItemGraph->getCurrentItem();
        if (!pItem)
        {
            QM_LOG_NULL(pItem);
            return QString();
        }
        strName = strTitle + strDash + pItem->getName(false, false, false);
        break;
    }
    case EWT_KEYWORD_GRAPH:
    case EWT_CATEGORY_GRAPH:
    {
        if (!pItemGraph)
        {
            QM_LOG_NULL(pItemGraph);
            return QString();
        }
        const Tag* pTag = pItemGraph->getCurrentTag();
        if (!pTag)
        {
            QM_LOG_NULL(pTag);
            return QString();
        }
        strName = strTitle + strDash + pTag->getName();
        break;
    }
    case EWT_COUNTRY_GRAPH:
    {
        // Here and for languages the name stands alone without the title, and a missing graph or
        // object gives a general word instead of an empty string, so the export can still go on.
        const Country* pCountry = pItemGraph ? pItemGraph->getCurrentCountry() : nullptr;
        strName = pCountry ? pCountry->getName(iLanguage) : tr("Country");
        break;
    }
    case EWT_LANGUAGE_GRAPH:
    {
        const Language* pLanguage = pItemGraph ? pItemGraph->getCurrentLanguage() : nullptr;
        strName = pLanguage ? pLanguage->getName(iLanguage) : tr("Language");
        break;
    }
    default:
        strName = strTitle;
        break;
    }
    // The name is a file name, never a path: a title or name with a slash
    // ("Sales/East") must not propose a sub-directory.
    strName.replace(QLatin1Char('/'), QLatin1Char('.'));
    strName.replace(QLatin1Char('\\'), QLatin1Char('.'));
    // An empty name stays empty. With the suffix added it would become ".png", and
    // exportToPictureFile could no longer see from isEmpty that there is nothing to export.
    if (!strName.isEmpty())
        strName += QStringLiteral(".png");
    return strName;
    QM_GUARD_END(QString())
}

// Asks for a file and hands its path to the graph now shown, whose result is returned. Cancelling
// the dialog is not a failure and returns true, so false is left for a missing database, a missing
// graph or object, a view without a picture export, or a failed export.
bool ExplorerMDI::exportToPictureFile()
{
    QM_GUARD_BEGIN
    // 1.
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // 2. and 3.
    const QString strName = getDefaultPictureFileName();
    // The range test relies on the enum order of the item, keyword and category graphs. For these
    // an empty name means that there is no current object; in other views it does not stop the
    // export.
    if (strName.isEmpty() && eWhat >= EWT_ITEM_GRAPH && eWhat <= EWT_CATEGORY_GRAPH)
        return false;
    // 4.
    const QString strFilter = tr("Images (") + Functions::getAvailablePictureFileFilter(true) + QStringLiteral(")");
    // 5.
    MySettings aOwnSettings;
    // Binding to the application window's settings makes the directory added below land in the
    // shared object. The local one serves when there is no window, and is declared first so that
    // it outlives the reference.
    MySettings& rSettings = pAppWin ? pAppWin->aSettings : aOwnSettings;
    const QStringList strListDirs = rSettings.getLastPictureExportDirs();
    // Proposes the first remembered directory: "/pictures" and "Sales - Departments.png" become
    // "/pictures/Sales - Departments.png". With none remembered the bare name is used.
    const QString strDefault = strListDirs.isEmpty() ? strName : strListDirs.first() + QLatin1Char('/') + strName;
    // 6.
    QFileDialog aFileDialog(pAppWin, tr("Export into Picture File"), strDefault, strFilter);
    aFileDialog.setAcceptMode(QFileDialog::AcceptSave);
    aFileDialog.setOption(QFileDialog::DontUseNativeDialog);
    aFileDialog.selectFile(strDefault);
    // 7.
    if (aFileDialog.exec() != QDialog::Accepted || aFileDialog.selectedFiles().isEmpty())
        return true;
    // The directory is remembered before the picture is written, so it is kept even if the export
    // then fails.
    const QString strFile = aFileDialog.selectedFiles().first();
    if (strFile.isEmpty())
        return true;
    // 8.
    rSettings.addPictureExportDir(QFileInfo(strFile).absolutePath());
    // 9.
    switch (eWhat)
    {
    case EWT_DEPARTMENT_GRAPH:
        if (!pDepartmentGraph)
        {
            QM_LOG_NULL(pDepartmentGraph);
            return false;
        }
        return pDepartmentGraph->exportToPictureFile(strFile);
    case EWT_WORKGROUP_GRAPH:
        if (!pWorkgroupGraph)
        {
            QM_LOG_NULL(pWorkgroupGraph);
            return false;
        }
        return pWorkgroupGraph->exportToPictureFile(strFile);
    case EWT_PERSPECTIVE:
        if (!getMatrixGraphWidget())
        {
            QM_LOG_NULL(pMatrixGraph);
            return false;
        }
        return matrixExportToPictureFile(strFile);
    case EWT_ITEM_GRAPH:
    case EWT_KEYWORD_GRAPH:
    case EWT_CATEGORY_GRAPH:
    case EWT_COUNTRY_GRAPH:
    case EWT_LANGUAGE_GRAPH:
        if (!pItemGraph)
        {
            QM_WARN_NULL(pItemGraph);
            return false;
        }
        return pItemGraph->exportToPictureFile(strFile);
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled showsWhat() = ") + QString::number(eWhat));
        return false;
    }
    QM_GUARD_END(false)
}

// Opens the property box on the most specific thing the window offers. A case that returns has
// found its object; a case that breaks, for want of a graph, a browser or a current row, goes on
// to the pages of the database at the end. With no database either, the box gets the general
// database mode.
bool ExplorerMDI::showProperties()
{
    QM_GUARD_BEGIN
    // 1.
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr;
    if (!pPropertyBox)
    {
        QM_WARN_NULL(pPropertyBox);
        return false;
    }
    // 2.
    if (pOrgaDB)
        pPropertyBox->setOrgaDB(pOrgaDB);
    // 3.
    switch (eWhat)
    {
    case EWT_DEPARTMENT_GRAPH:
        if (pDepartmentGraph)
        {
            pPropertyBox->raise();
            // A selected member card is what the user points at: its item's
            // pages, as the card's own menu shows them.
            if (Item* pCardItem = pDepartmentGraph->getWorkspace()->getSingleSelectedCardItem())
                return pPropertyBox->setMode(pCardItem, nullptr, pDepartmentGraph, nullptr, nullptr, true, false, -1);
            return pPropertyBox->setMode(pDepartmentGraph, true, false, -1);
        }
        break;
    case EWT_WORKGROUP_GRAPH:
        if (pWorkgroupGraph)
        {
            pPropertyBox->raise();
            return pPropertyBox->setMode(pWorkgroupGraph, true, false, -1);
        }
        break;
    case EWT_PERSPECTIVE:
        if (getMatrixGraphWidget())
        {
            pPropertyBox->raise();
            return pPropertyBox->setMode(pMatrixGraph, true, false, -1);
        }
        break;
    // With a graph present the result of setMode is returned as it is, whatever getCurrentItem
    // gave, so these views do not go on to the database pages as a table without a current row
    // does.
    case EWT_ITEM_GRAPH:
    case EWT_KEYWORD_GRAPH:
    case EWT_CATEGORY_GRAPH:
    case EWT_COUNTRY_GRAPH:
    case EWT_LANGUAGE_GRAPH:
        if (pItemGraph)
            return pPropertyBox->setMode(pItemGraph->getCurrentItem(), pItemGraph, nullptr, nullptr, nullptr, true,
                                         false, -1);
        break;
    case EWT_DEPARTMENT_TABLE:
    case EWT_WORKGROUP_TABLE:
    case EWT_PERSON_TABLE:
    case EWT_ROLE_TABLE:
    case EWT_MATERIAL_TABLE:
        if (pBrowser)
            if (Item* pItem = pBrowser->getCurrentItem())
            {
                pPropertyBox->setMode(pItem, nullptr, nullptr, nullptr, nullptr, true, false, -1);
                return true;
            }
        break;
    // Named apart so that an empty window reaches the database pages without the warning below.
    case EWT_NONE:
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eShowsWhat: %1").arg(eWhat));
        break;
    }
    // 4.
    if (pOrgaDB)
        pPropertyBox->setMode(pOrgaDB, true, false, 0);
    else
        pPropertyBox->setMode(PROP_DATABASE, true, 0);
    return true;
    QM_GUARD_END(false)
}

bool ExplorerMDI::showDatabaseProperties()
{
    QM_GUARD_BEGIN
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr;
    if (!pPropertyBox)
    {
        QM_WARN_NULL(pPropertyBox);
        return false;
    }
    const bool bResult = pPropertyBox->setMode(pOrgaDB, true, false, 0);
    pPropertyBox->show();
    pPropertyBox->raise();
    return bResult;
    QM_GUARD_END(false)
}

bool ExplorerMDI::showDatabaseAccessRights()
{
    QM_GUARD_BEGIN
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr;
    if (!pPropertyBox)
    {
        QM_WARN_NULL(pPropertyBox);
        return false;
    }
    const bool bResult = pPropertyBox->setMode(pOrgaDB, true, false, 1);
    pPropertyBox->show();
    pPropertyBox->raise();
    return bResult;
    QM_GUARD_END(false)
}

// ---- navigator actions ----

bool ExplorerMDI::createPerspective()
{
    QM_GUARD_BEGIN
    // 1.
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // 2.
    Perspective* pPerspective = pOrgaDB->getPerspectives().createPerspective(tr("Unnamed"), QString());
    if (!pPerspective)
        return false;
    // 3.
    const bool bAdded = pNavigator->perspectiveAdded(pPerspective);
    // The view is requested even if the navigator could not add the entry, because both results
    // are stored first and combined only below.
    const bool bShown = showThis(pPerspective, EWT_PERSPECTIVE, true, true, HGT_RECENTLY_VIEWED_ITEMS, true);
    // 4.
    if (bAdded && bShown)
    {
        if (pAppWin)
            if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(true))
                pPropertyBox->setMode(pPerspective, true, false, -1);
        pOrgaDB->somethingChanged();
        if (pAppWin)
            pAppWin->enableSaveFunctions(true);
        pNavigator->expandPerspectivesNode();
        pNavigator->selectThisItem(pPerspective, SW_PERSPECTIVE);
    }
    return bAdded && bShown;
    QM_GUARD_END(false)
}

// exec blocks until the dialog is closed; its exit code is not looked at, so cancelling also
// returns true.
bool ExplorerMDI::addGroupFilter()
{
    QM_GUARD_BEGIN
    DlgSelectGroupTypes aDialog(this, pOrgaDB);
    aDialog.exec();
    return true;
    QM_GUARD_END(false)
}

bool ExplorerMDI::expandKeywordsNode()
{
    return pNavigator->expandKeywordsNode();
}

void ExplorerMDI::workgroupFilterChanged()
{
    pNavigator->workgroupFilterChanged();
}

// No tour bar means nothing is running, which counts as stopped.
bool ExplorerMDI::stopTourBar()
{
    TourBar* pTourBar = pNavigator->getTourBar();
    return pTourBar ? pTourBar->stopTimer() : true;
}
