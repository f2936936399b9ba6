/*
 * Lists the material resources, or those the check found identical, and shows a chosen one in the
 * property box. The constructor makes the controls, has setValues pick the opening list, and
 * connects the signals last. A click on a radio button then clears and refills the list, and a
 * line's text serves as the name by which its material is looked up.
 */
#include "CheckDatabase/BugReportTabMaterials.h"

#include "AppWin/AppWin.h"
#include "Functions/Placed.h"
#include "Items/Material.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

BugReportTabMaterials::BugReportTabMaterials(QWidget* pParent, OrganizationDB* pNewOrgaDB,
                                             const QStringList& strListNewIdentical)
    : BugReportTab(pParent, pNewOrgaDB), strListIdentical(strListNewIdentical)
{
    try
    {
        makeTotalLabel(5, 3, 89, 54);
        makeList(0, 80, 515, 146, true);
        pRadioAll = placed(new QRadioButton(tr("&All"), this), 140, 26, 133, 20);
        pRadioIdentical = placed(new QRadioButton(tr("&Identical material resources"), this), 304, 26, 212, 20);
        setValues();
        connectCommon({pRadioAll, pRadioIdentical});
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// Opens with the first choice that has something to show: the materials, then the identical ones,
// then a notice.
void BugReportTabMaterials::setValues()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    const int iCount = pOrgaDB->getMaterials().count();
    pList->clear();
    pLabelTotal->setText(tr("Total = %L1").arg(iCount));
    if (iCount > 0)
    {
        showMaterials();
        pRadioAll->setChecked(true);
    }
    else if (!strListIdentical.isEmpty())
    {
        pRadioIdentical->setChecked(true);
        showIdentical();
    }
    else
    {
        pRadioIdentical->setEnabled(false);
        pList->addItem(tr("No material resources defined"));
    }
    // Checked apart from the branches above, since a button may have nothing to show while the
    // other is in use: 8 materials without identical ones leave "All" checked and the other
    // disabled.
    if (iCount == 0)
        pRadioAll->setEnabled(false);
    if (strListIdentical.isEmpty())
        pRadioIdentical->setEnabled(false);
    QM_GUARD_END_VOID
}

void BugReportTabMaterials::showMaterials()
{
    QM_GUARD_BEGIN
    if (pOrgaDB)
        pOrgaDB->getMaterials().addMaterialsToListWidget(pList, false);
    QM_GUARD_END_VOID
}

void BugReportTabMaterials::showIdentical()
{
    addPlainLines(strListIdentical, true);
}

// Clears first because addPlainLines only appends. The database is checked in showMaterials, and
// the identical names do not need it.
void BugReportTabMaterials::radioClickedHdl()
{
    QM_GUARD_BEGIN
    pList->clear();
    if (pRadioAll->isChecked())
        showMaterials();
    else if (pRadioIdentical->isChecked())
        showIdentical();
    QM_GUARD_END_VOID
}

// Does not go through selectNamedItems, which would unselect everything in the database. Of
// several selected lines the topmost is shown, and an empty selection leaves the box as it is.
void BugReportTabMaterials::listBoxSelectHdl()
{
    QM_GUARD_BEGIN
    // Only a property box that is open follows the selection; the
    // database's own selection stays as it is.
    if (!pOrgaDB || !pAppWin || !pAppWin->getPropertyBox(false))
        return;
    const QList<QListWidgetItem*> aListSelected = selectedLines();
    if (aListSelected.isEmpty())
        return;
    showInPropertyBox(pOrgaDB->getMaterialByName(aListSelected.first()->text()), false);
    aFocusTimer.start();
    QM_GUARD_END_VOID
}

// The lookup comes before the box is asked for, so a line that names no material creates no box.
void BugReportTabMaterials::listBoxDoubleClickHdl(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem || pItem->text().isEmpty() || !pOrgaDB)
        return;
    if (Material* pMaterial = pOrgaDB->getMaterialByName(pItem->text()))
        showInPropertyBox(pMaterial, true);
    QM_GUARD_END_VOID
}
