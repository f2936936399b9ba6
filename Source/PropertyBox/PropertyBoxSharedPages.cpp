// The pages several item kinds share: stand-ins, cost rates, keywords,
// categories and the photo; when each is built, and handing them another
// object.

#include "PropertyBox/PropertyBox.h"

#include "AppWin/AppWin.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyTab/PropertyTabCategories.h"
#include "PropertyBox/PropertyTab/PropertyTabCostRates.h"
#include "PropertyBox/PropertyTab/PropertyTabKeywords.h"
#include "PropertyBox/PropertyTab/PropertyTabPhoto.h"
#include "PropertyBox/PropertyTab/PropertyTabStandIns.h"
#include "log4cxx/LogMacros.h"

// Every mode except the material one gets this page when it asks for it. A missing database does
// not prevent the page, it only makes bMapped false.
void PropertyBox::addStandInsPage(ENUM_PROPERTIES eMode, Item* pShown)
{
    QM_GUARD_BEGIN
    if (eMode == PROP_MATERIAL)
        return;
    // Only a mapping file can store the stand-ins switch.
    const bool bMapped = pOrgaDB && pOrgaDB->getDBMapper();
    addPage(new PropertyTabStandIns(this, pShown, bMapped), tr("&Stand-ins"));
    QM_GUARD_END_VOID
}

// May be called for any item mode: a department, workgroup or role fails both halves of the test
// below and gets no page.
void PropertyBox::addCostRatesPage(ENUM_PROPERTIES eMode, Item* pShown)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    const bool bSupported = (eMode == PROP_PERSON && pOrgaDB->supportsPersonCostRates()) ||
                            (eMode == PROP_MATERIAL && pOrgaDB->supportsMaterialCostRates());
    if (bSupported)
        addPage(new PropertyTabCostRates(this, pShown, false), tr("&Costs"));
    QM_GUARD_END_VOID
}

// Adds up to two pages, keywords before categories. The switch only collects what the database
// supports for the kind of item, so the pages are created in one place for all kinds.
void PropertyBox::addTagPages(ENUM_PROPERTIES eMode, Item* pShown)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    bool bKeywords = false;
    bool bCategories = false;
    switch (eMode)
    {
    case PROP_DEPARTMENT:
        bKeywords = pOrgaDB->supportsDepartmentKeywords();
        bCategories = pOrgaDB->supportsDepartmentCategories();
        break;
    case PROP_WORKGROUP:
        bKeywords = pOrgaDB->supportsWorkgroupKeywords();
        bCategories = pOrgaDB->supportsWorkgroupCategories();
        break;
    case PROP_PERSON:
        bKeywords = pOrgaDB->supportsPersonKeywords();
        bCategories = pOrgaDB->supportsPersonCategories();
        break;
    case PROP_ROLE:
        bKeywords = pOrgaDB->supportsRoleKeywords();
        bCategories = pOrgaDB->supportsRoleCategories();
        break;
    case PROP_MATERIAL:
        bKeywords = pOrgaDB->supportsMaterialKeywords();
        bCategories = pOrgaDB->supportsMaterialCategories();
        break;
    // A mode without a case is logged and gets neither page, so a new item mode that calls this
    // needs its own case above.
    default: QM_LOG_WARN(QStringLiteral("Unhandled eMode: %1").arg(eMode)); return;
    }
    // The label is empty because the icon stands for it. Without a main window the pixmap is
    // empty, the icon counts as null, and addPage takes its text-only branch with an empty text.
    if (bKeywords)
        addPage(new PropertyTabKeywords(this, pShown), QString(),
                QIcon(pAppWin ? pAppWin->getPixmapKeyword() : QPixmap()));
    if (bCategories)
        addPage(new PropertyTabCategories(this, pShown), QString(),
                QIcon(pAppWin ? pAppWin->getPixmapCategory(false) : QPixmap()));
    QM_GUARD_END_VOID
}

// One page class serves items and text boxes alike: the callers pass either an item or a text box
// and null for the other.
void PropertyBox::addPhotoPage(ENUM_PROPERTIES eMode, Item* pShown, MatrixTextBox* pShownTextBox)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    bool bSupported = false;
    switch (eMode)
    {
    case PROP_DEPARTMENT: bSupported = pOrgaDB->supportsDepartmentPhotos(); break;
    case PROP_WORKGROUP: bSupported = pOrgaDB->supportsWorkgroupPhotos(); break;
    case PROP_PERSON: bSupported = pOrgaDB->supportsPersonPhotos(); break;
    case PROP_ROLE: bSupported = pOrgaDB->supportsRolePhotos(); break;
    case PROP_MATERIAL: bSupported = pOrgaDB->supportsMaterialPhotos(); break;
    // A text box has no switch of its own here; its photos depend on the support for perspective
    // photos.
    case PROP_TEXT_BOX: bSupported = pOrgaDB->supportsPerspectivePhotos(); break;
    default: QM_LOG_WARN(QStringLiteral("Unhandled eMode: %1").arg(eMode)); return;
    }
    if (bSupported)
        addPage(new PropertyTabPhoto(this, pShown, pShownTextBox), tr("&Photo"));
    QM_GUARD_END_VOID
}

// Looks at the pages that exist rather than at the mode, so a page the database did not support is
// simply not found. The color and comment pages are not covered; the setNew methods serve those
// themselves. A null item is passed on as null.
void PropertyBox::setItemOnSharedPages(Item* pNewItem)
{
    QM_GUARD_BEGIN
    for (PropertyTab* pPage : listPropertyTabs)
    {
        // A page is of one of these classes at most, so the order of the tests does not matter.
        if (auto* pKeywords = qobject_cast<PropertyTabKeywords*>(pPage))
            pKeywords->setItem(pNewItem);
        else if (auto* pCategories = qobject_cast<PropertyTabCategories*>(pPage))
            pCategories->setItem(pNewItem);
        else if (auto* pCostRates = qobject_cast<PropertyTabCostRates*>(pPage))
            pCostRates->setItem(pNewItem);
        else if (auto* pStandIns = qobject_cast<PropertyTabStandIns*>(pPage))
            pStandIns->setItem(pNewItem);
        else if (auto* pPhoto = qobject_cast<PropertyTabPhoto*>(pPage))
            pPhoto->setItem(pNewItem);
    }
    QM_GUARD_END_VOID
}

// Of the shared pages only the photo page can show a text box. The text page is served by
// setNewTextBox, which calls this afterwards.
void PropertyBox::setTextBoxOnSharedPages(MatrixTextBox* pNewTextBox)
{
    QM_GUARD_BEGIN
    for (PropertyTab* pPage : listPropertyTabs)
        if (auto* pPhoto = qobject_cast<PropertyTabPhoto*>(pPage))
            pPhoto->setTextBox(pNewTextBox);
    QM_GUARD_END_VOID
}
