#include "ExplorerMDI/ExplorerMDI.h"

#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

// The window has neither a view nor a navigator yet, so the notifications
// reach nobody, and the commands and questions of the views answer false.

ExplorerMDI::ExplorerMDI(OrganizationDB* pNewOrgaDB, QWidget* pParent) : QMdiSubWindow(pParent), pOrgaDB(pNewOrgaDB) {}

void ExplorerMDI::itemChanged(Item*) {}

void ExplorerMDI::itemAdded(Item*) {}

void ExplorerMDI::itemAddedToLanguages(Item*, const QList<Language*>&) {}

void ExplorerMDI::itemAddedToCountry(Item*, Country*) {}

void ExplorerMDI::itemsHaveBeenTagged(Item*, const QList<Tag*>&) {}

void ExplorerMDI::itemDeleted(Item*) {}

void ExplorerMDI::keywordCreated(const QStringList&, Tag*) {}

void ExplorerMDI::keywordsCreated(const QList<Tag*>&) {}

void ExplorerMDI::keywordDeleted(const QStringList&) {}

void ExplorerMDI::keywordRenamed(Tag*, const QString&, const QString&) {}

void ExplorerMDI::allKeywordsDeleted() {}

void ExplorerMDI::categoryCreated(const QStringList&, Tag*) {}

void ExplorerMDI::categoriesCreated(const QList<Tag*>&) {}

void ExplorerMDI::categoryDeleted(const QStringList&) {}

void ExplorerMDI::categoryRenamed(Tag*, const QString&, const QString&) {}

void ExplorerMDI::allCategoriesDeleted() {}

void ExplorerMDI::databaseTitleChanged() {}

bool ExplorerMDI::showThis(void*, EXPLORER_WINDOW_TYPES, bool, bool, HISTORY_GROUP_TYPES, bool)
{
    return false;
}

bool ExplorerMDI::isThereSomethingToSave() const
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return false;
    }
    return pOrgaDB->isThereSomethingToSave();
    QM_GUARD_END(false)
}

bool ExplorerMDI::isCutPossible() const
{
    return false;
}

bool ExplorerMDI::isCopyPossible() const
{
    return false;
}

bool ExplorerMDI::isCopyAsPicturePossible() const
{
    return false;
}

bool ExplorerMDI::isPastePossible() const
{
    return false;
}

bool ExplorerMDI::isDeletePossible() const
{
    return false;
}

bool ExplorerMDI::isCreateTextBoxPossible() const
{
    return false;
}

bool ExplorerMDI::isCreatePictureBoxPossible() const
{
    return false;
}

bool ExplorerMDI::isNavigateBackPossible() const
{
    return false;
}

bool ExplorerMDI::isNavigateForwardPossible() const
{
    return false;
}

bool ExplorerMDI::isZoomingPossible() const
{
    return false;
}

bool ExplorerMDI::isZoomInPossible() const
{
    return false;
}

bool ExplorerMDI::isZoomOutPossible() const
{
    return false;
}

bool ExplorerMDI::save()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return false;
    }
    return pOrgaDB->save(false);
    QM_GUARD_END(false)
}

bool ExplorerMDI::saveAs(bool bExport)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return false;
    }
    return bExport ? pOrgaDB->doExport(INTF_XML) : pOrgaDB->saveAs(INTF_XML, false);
    QM_GUARD_END(false)
}

bool ExplorerMDI::exportToXMLFile()
{
    return saveAs(true);
}

bool ExplorerMDI::exportToPictureFile()
{
    return false;
}

bool ExplorerMDI::editCut()
{
    return false;
}

bool ExplorerMDI::editCopy()
{
    return false;
}

bool ExplorerMDI::copyAsPicture()
{
    return false;
}

bool ExplorerMDI::editPaste()
{
    return false;
}

bool ExplorerMDI::editDelete(bool)
{
    return false;
}

bool ExplorerMDI::editSelectAll()
{
    return false;
}

bool ExplorerMDI::createDepartment()
{
    return false;
}

bool ExplorerMDI::createMaterial()
{
    return false;
}

bool ExplorerMDI::createPerson()
{
    return false;
}

bool ExplorerMDI::createRole()
{
    return false;
}

bool ExplorerMDI::createWorkgroup()
{
    return false;
}

bool ExplorerMDI::createTextBox()
{
    return false;
}

bool ExplorerMDI::createPictureBox()
{
    return false;
}

bool ExplorerMDI::showProperties()
{
    return false;
}

bool ExplorerMDI::showDatabaseProperties()
{
    return false;
}

bool ExplorerMDI::showDatabaseAccessRights()
{
    return false;
}

bool ExplorerMDI::checkDatabaseConsistency()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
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

bool ExplorerMDI::navigateBack()
{
    return false;
}

bool ExplorerMDI::navigateForward()
{
    return false;
}

bool ExplorerMDI::stopTourBar()
{
    return true;
}

bool ExplorerMDI::zoomIn()
{
    return false;
}

bool ExplorerMDI::zoomOut()
{
    return false;
}

bool ExplorerMDI::setZoomFactor(int)
{
    return false;
}

bool ExplorerMDI::perspectiveRenamed(Perspective*)
{
    return true;
}

bool ExplorerMDI::perspectiveDeleted(Perspective*)
{
    return true;
}

bool ExplorerMDI::allPerspectivesDeleted()
{
    return true;
}
