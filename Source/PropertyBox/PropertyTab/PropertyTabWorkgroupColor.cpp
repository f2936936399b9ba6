/*
 * Chooses the colour of a workgroup's box. The preview holds the working colour: setWorkgroup
 * loads it from the workgroup, the choose and default buttons change it there, and apply writes it
 * back if the page is dirty. The button for all workgroups goes past this path and gives the
 * preview's colour to the database at once.
 */
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupColor.h"

#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/FormatPageControls.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupColorPreview.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QPushButton>

PropertyTabWorkgroupColor::PropertyTabWorkgroupColor(PropertyBox* pPropertyBox, Workgroup* pNewWorkgroup,
                                                     WorkgroupGraph* pNewWorkgroupGraph)
    : PropertyTab(pPropertyBox, 248), pWorkgroupGraph(pNewWorkgroupGraph)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    pButtonChoose = FormatPageControls::addButton(this, tr("&Choose color..."), QRect(287, 61, 135, 22));
    pButtonAll = FormatPageControls::addButton(this, tr("&Apply to all workgroups"), QRect(287, 136, 135, 22));
    // Preview and choose button must exist before setWorkgroup is called below, since it uses
    // both.
    pPreview = new PropertyTabWorkgroupColorPreview(this, pNewWorkgroup, pNewWorkgroupGraph);
    pPreview->setGeometry(0, 0, 284, 248);
    // The box is shown on the graph's own background, or on the predefined one when no graph was
    // given.
    Functions::setBkdBrush(pPreview, pNewWorkgroupGraph ? pNewWorkgroupGraph->getBkdBrush()
                                                        : FormatPageControls::predefinedWorkgroupGraphBrush());
    pButtonDefault = FormatPageControls::addButton(this, tr("&Default color"), QRect(287, 97, 135, 22));
    setWorkgroup(pNewWorkgroup);
    connect(pButtonChoose, &QPushButton::clicked, this, &PropertyTabWorkgroupColor::selectHdl);
    connect(pButtonDefault, &QPushButton::clicked, this, &PropertyTabWorkgroupColor::defaultColorHdl);
    connect(pButtonAll, &QPushButton::clicked, this, &PropertyTabWorkgroupColor::allWorkgroupsHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

Workgroup* PropertyTabWorkgroupColor::getWorkgroup() const
{
    return pWorkgroup;
}

void PropertyTabWorkgroupColor::setWorkgroup(Workgroup* pNewWorkgroup)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pWorkgroup = pNewWorkgroup;
    // The preview follows the workgroup handed over, not only the first.
    pPreview->setWorkgroup(pNewWorkgroup);
    if (pNewWorkgroup)
    {
        setEnabled(true);
        pButtonChoose->setEnabled(true);
        pPreview->setWorkgroupColor(pNewWorkgroup->getBkdColor());
        // The colour shown is the stored one now, so there is nothing to apply.
        resetDirty();
    }
    else
    {
        pButtonChoose->setEnabled(false);
        setEnabled(false);
    }
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

void PropertyTabWorkgroupColor::selectHdl()
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
        return;
    // The dialog starts from the colour in the preview, which may be one that was not applied yet.
    const QColor aColor = Prompter::getColor(pPreview->getWorkgroupColor(), this, QString());
    if (aColor.isValid() && aColor != pPreview->getWorkgroupColor())
        pPreview->setWorkgroupColor(aColor);
    // Also after a cancel: the next apply writes the colour shown.
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabWorkgroupColor::defaultColorHdl()
{
    QM_GUARD_BEGIN
    pPreview->setWorkgroupColor(QBrush(Qt::white, Qt::SolidPattern).color());
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabWorkgroupColor::allWorkgroupsHdl()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Nothing is asked (the button says what it does), but a database that
    // cannot be saved takes no change.
    if (!pWorkgroup || !pOrgaDB || !PropertyBox::canBeEdited(pOrgaDB))
        return;
    // Takes the colour from the preview, applied or not. The page's own dirty mark is left alone,
    // so a pending change still waits for apply.
    pOrgaDB->setBkdColorForAllWorkgroups(pPreview->getWorkgroupColor());
    QM_GUARD_END_VOID
}

bool PropertyTabWorkgroupColor::apply()
{
    // A missing workgroup and an unchanged page both count as success. Clearing the mark after
    // writing keeps a repeated apply from setting the same colour again.
    QM_GUARD_BEGIN
    if (!pWorkgroup)
        return true;
    if (isDirty())
    {
        pWorkgroup->setBkdColor(pPreview->getWorkgroupColor());
        resetDirty();
    }
    return true;
    QM_GUARD_END(false)
}

// Reads the colour from the workgroup again, so a choice that was not applied is lost. A destroyed
// workgroup arrives as null and disables the page.
void PropertyTabWorkgroupColor::reload()
{
    setWorkgroup(pWorkgroup);
}
