// The pages of each mode: which pages, in which order, under which label
// or icon; and handing another object to the pages that exist.

#include "PropertyBox/PropertyBox.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "Functions/TextFit.h"
#include "ItemGraph/ItemGraph.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Item.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/MatrixTextBox.h"
#include "MatrixGraph/MatrixGraph.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBoxGroupPages.h"
#include "PropertyBox/PropertyTab/PropertyTabAddressBooks.h"
#include "PropertyBox/PropertyTab/PropertyTabApplicationMisc.h"
#include "PropertyBox/PropertyTab/PropertyTabAutosave.h"
#include "PropertyBox/PropertyTab/PropertyTabCheckConsistency.h"
#include "PropertyBox/PropertyTab/PropertyTabDatabaseACL.h"
#include "PropertyBox/PropertyTab/PropertyTabDatabaseBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentColor.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentGraphBackgroundColor.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentGraphFormat.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentSymbolsFormat.h"
#include "PropertyBox/PropertyTab/PropertyTabHighlights.h"
#include "PropertyBox/PropertyTab/PropertyTabItemGraphFormat.h"
#include "PropertyBox/PropertyTab/PropertyTabItemGraphShow.h"
#include "PropertyBox/PropertyTab/PropertyTabItemListBox.h"
#include "PropertyBox/PropertyTab/PropertyTabItemMLE.h"
#include "PropertyBox/PropertyTab/PropertyTabLogging.h"
#include "PropertyBox/PropertyTab/PropertyTabLotusNotes.h"
#include "PropertyBox/PropertyTab/PropertyTabMatrixGraphFilter.h"
#include "PropertyBox/PropertyTab/PropertyTabMatrixGraphFormat.h"
#include "PropertyBox/PropertyTab/PropertyTabMatrixGraphImport.h"
#include "PropertyBox/PropertyTab/PropertyTabMatrixPhoto.h"
#include "PropertyBox/PropertyTab/PropertyTabPersonBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabPersonContact.h"
#include "PropertyBox/PropertyTab/PropertyTabPersonMemberships.h"
#include "PropertyBox/PropertyTab/PropertyTabPersonWorkingRelations.h"
#include "PropertyBox/PropertyTab/PropertyTabPerspectiveBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabStartup.h"
#include "PropertyBox/PropertyTab/PropertyTabTextBox.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupBackgroundColor.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupColor.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupGraphFormat.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QPushButton>
#include <QTabWidget>

namespace
{
// The ":/" prefix reads the picture from the resources built into the program, so no file has to
// be found on disk.
QIcon infoIcon()
{
    return QIcon(QStringLiteral(":/images/win/Resources/INFO.png"));
}

QIcon consistencyCheckIcon()
{
    return QIcon(QStringLiteral(":/images/win/Menu-Database/Resources/DatabaseCheckConsistency.png"));
}
} // namespace

// Enters the page in the list and in the tab widget together, which keeps both in the same order.
// A page put into the tab widget by another way would be missed by protectPages and by the methods
// that hand over a new item, since those walk the list only.
void PropertyBox::addPage(PropertyTab* pPage, const QString& strLabel, const QIcon& aIcon)
{
    listPropertyTabs << pPage;
    TextFit::widenToText(pPage);
    // An icon made from an empty pixmap is null as well, so such a page takes the text-only
    // branch.
    if (aIcon.isNull())
        pTabWidget->addTab(pPage, strLabel);
    else
        pTabWidget->addTab(pPage, aIcon, strLabel);
}

// The guarded pointer notices a deleted item but not one that was taken out of its database and
// still lives. Such an item is forgotten in pItem too, so later users of the member also see null.
// Without a database the check is skipped and the item is returned as it is.
Item* PropertyBox::itemStillThere()
{
    if (pItem && pOrgaDB && !pOrgaDB->doesThisItemExist(pItem))
        pItem = nullptr;
    return pItem;
}

// Modes other than these two get no page, so the caller need not check the kind first. A null item
// still gets its page, with a null department or workgroup.
void PropertyBox::addColorPage(ENUM_PROPERTIES eMode, Item* pShown)
{
    if (eMode == PROP_DEPARTMENT)
        addPage(new PropertyTabDepartmentColor(this, qobject_cast<Department*>(pShown),
                                               pOrgaDB ? pOrgaDB->getDepartmentGraph() : nullptr),
                tr("&Color"));
    else if (eMode == PROP_WORKGROUP)
        addPage(new PropertyTabWorkgroupColor(this, qobject_cast<Workgroup*>(pShown),
                                              pOrgaDB ? pOrgaDB->getWorkgroupGraph() : nullptr),
                tr("&Color"));
}

// Reads eCurrentMode, which must therefore already name the mode of the pages in the list. The
// setNew methods call it again after a hand-over, since the database may have changed together
// with the item.
void PropertyBox::protectPages()
{
    if (canBeEdited(pOrgaDB) || eCurrentMode == PROP_APPLICATION)
        return;
    // Pages that do not change stored data stay usable even in a read-only database.
    for (PropertyTab* pPage : listPropertyTabs)
        if (pPage->changesStoredData())
            pPage->setReadOnlyControls();
}

// Replaces all pages by those of the mode. The order matters: the open tab is noted and unapplied
// changes are offered while the old pages still exist, then the pages are swapped, the tab is
// chosen, and the mode is recorded before the pages are protected. A hidden or closing box keeps
// its pages as they are.
void PropertyBox::setPropertyTabs(ENUM_PROPERTIES eMode)
{
    QM_GUARD_BEGIN
    if (!isVisible() || bClosing)
        return;
    // A request of -1 means the current tab, which makes sense only while the mode stays the same.
    // The index has to be read before the pages are cleared. With tab 2 open and the same mode
    // rebuilt, iRequestedTab becomes 2 and is chosen again below; for another mode it stays -1 and
    // the first page is shown.
    if (iRequestedTab == -1 && eMode == eCurrentMode)
        iRequestedTab = pTabWidget->currentIndex();
    // Unapplied changes are offered before the old pages go.
    askToConfirmChanges();
    clearCardWindowList();

    // Adding the first tab and choosing another would each emit currentChanged while the set of
    // pages is incomplete. The blocker lasts until the method returns, which is why
    // currentTabChanged is called directly at the end.
    const QSignalBlocker aBlocker(pTabWidget);
    switch (eMode)
    {
    case PROP_APPLICATION:
        // The application settings need no database.
        addPage(new PropertyTabStartup(this), tr("&Appearance"));
        addPage(new PropertyTabAutosave(this), tr("Auto&save"));
        addPage(new PropertyTabCheckConsistency(this), tr("&Checks"), consistencyCheckIcon());
        addPage(new PropertyTabAddressBooks(this), tr("Address &Books"));
        addPage(new PropertyTabLotusNotes(this), tr("IBM Notes"),
                QIcon(pAppWin ? pAppWin->getPixmapIBMNotes() : QPixmap()));
        addPage(new PropertyTabLogging(this), tr("&Logging"));
        addPage(new PropertyTabApplicationMisc(this), tr("&Misc."));
        break;
    case PROP_PERSPECTIVE:
        if (!pOrgaDB)
            break;
        // The graph opens the highlight page (2) and the import page (3) by index.
        addPage(new PropertyTabPerspectiveBasics(this, pMatrixGraph), tr("&Basics"));
        addPage(new PropertyTabMatrixGraphFormat(this, pMatrixGraph), tr("&Format"));
        addPage(new PropertyTabMatrixGraphFilter(this, pMatrixGraph), tr("&Highlight"));
        addPage(new PropertyTabMatrixGraphImport(this, pMatrixGraph), tr("&Import"));
        // The optional page must come last: Basics 0, Format 1, Highlight 2 and Import 3 then keep
        // their indexes whether or not it is there.
        if (pOrgaDB->supportsPerspectivePhotos())
            addPage(new PropertyTabMatrixPhoto(this, pMatrixGraph), tr("&Background Picture"));
        break;
    case PROP_DATABASE:
        if (!pOrgaDB)
            break;
        addPage(new PropertyTabDatabaseBasics(this, pOrgaDB), tr("&Basics"));
        addPage(new PropertyTabDatabaseACL(this, pOrgaDB), tr("&Access Rights"));
        break;
    case PROP_DEPARTMENT_STRUCTURE:
    {
        if (!pOrgaDB)
            break;
        // Always the database's own chart.
        DepartmentGraph* pGraph = pOrgaDB->getDepartmentGraph();
        addPage(new PropertyTabDepartmentGraphFormat(this, pGraph), tr("&Format"));
        addPage(new PropertyTabDepartmentSymbolsFormat(this, pGraph), tr("&Department Symbols"));
        addPage(new PropertyTabDepartmentGraphBackgroundColor(this, pGraph), tr("&Background Color"));
        // The highlight page works on the graph handed to the box, not on the one fetched from the
        // database above, and is left out while there is none. Its three graph arguments are
        // department, item and workgroup graph, of which one is set.
        if (pDepartmentGraph)
            addPage(new PropertyTabHighlights(this, pDepartmentGraph, nullptr, nullptr), tr("&Highlight"));
        break;
    }
    case PROP_WORKGROUP_RELATIONS:
        if (!pOrgaDB)
            break;
        // The format page takes the graph from the database, so it is there even when
        // pWorkgroupGraph is null; only the highlight page depends on that member.
        addPage(new PropertyTabWorkgroupGraphFormat(this, pOrgaDB->getWorkgroupGraph()), tr("&Format"));
        addPage(new PropertyTabWorkgroupBackgroundColor(this), tr("&Background Color"));
        if (pWorkgroupGraph)
            addPage(new PropertyTabHighlights(this, nullptr, nullptr, pWorkgroupGraph), tr("&Highlight"));
        break;
    case PROP_RELATION_GRAPH:
        // All three pages work on the item graph, so without it the mode has no pages at all.
        if (!pOrgaDB || !pItemGraph)
            break;
        addPage(new PropertyTabItemGraphFormat(this, pItemGraph), tr("&Format"));
        addPage(new PropertyTabItemGraphShow(this, pItemGraph), tr("&Show"));
        addPage(new PropertyTabHighlights(this, nullptr, pItemGraph, nullptr), tr("&Highlight"));
        break;
    case PROP_DEPARTMENT:
    case PROP_WORKGROUP:
    case PROP_ROLE:
    case PROP_MATERIAL:
    {
        // A vanished item gives null here and the pages are still built, unlike in the person mode
        // below.
        Item* pShown = itemStillThere();
        if (!pOrgaDB)
            break;
        for (const auto& rPage : PropertyBoxGroupPages::create(this, eMode, pShown))
            addPage(rPage.first, rPage.second);
        addStandInsPage(eMode, pShown);
        addCostRatesPage(eMode, pShown);
        addTagPages(eMode, pShown);
        addColorPage(eMode, pShown);
        addPhotoPage(eMode, pShown, nullptr);
        addPage(new PropertyTabItemMLE(this, pShown), QString(), infoIcon());
        break;
    }
    case PROP_PERSON:
    {
        // Leaving early for a missing person also skips protectPages and currentTabChanged at the
        // end of the method.
        Item* pShown = itemStillThere();
        if (!pShown || !pOrgaDB)
        {
            // No pages for a missing person; the mode and tab stay as they were.
            return;
        }
        Person* pPerson = qobject_cast<Person*>(pShown);
        addPage(new PropertyTabPersonBasics(this, pPerson), tr("&Basics"));
        addPage(new PropertyTabPersonContact(this, pPerson), tr("&Contact"));
        addPage(new PropertyTabPersonMemberships(this, pPerson, 0), tr("&Groups"));
        addStandInsPage(eMode, pShown);
        addCostRatesPage(eMode, pShown);
        addPage(new PropertyTabPersonWorkingRelations(this, pPerson), tr("&Relations"));
        addTagPages(eMode, pShown);
        addPhotoPage(eMode, pShown, nullptr);
        addPage(new PropertyTabItemMLE(this, pShown), QString(), infoIcon());
        break;
    }
    case PROP_TEXT_BOX:
        if (!pOrgaDB)
            break;
        addPage(new PropertyTabTextBox(this, pTextBox), tr("&Text"));
        // There is no item in this mode, so the photo page gets the text box alone.
        addPhotoPage(eMode, nullptr, pTextBox);
        break;
    case PROP_ITEM_LIST:
    {
        // Items deleted since the list was stored read as null and are dropped: of three listed
        // items with one deleted, the page receives two.
        QList<Item*> listCopy;
        for (const QPointer<Item>& pListed : listItems)
            if (pListed)
                listCopy << pListed.data();
        addPage(new PropertyTabItemListBox(this, listCopy), tr("&Common Members"));
        break;
    }
    default: QM_LOG_ERROR(QStringLiteral("Unhandled eMode: %1").arg(eMode)); break;
    }
    // The number of pages depends on what the database supports, so a requested index may not
    // exist. With five pages, index 4 is chosen, while index 5 is ignored and the first page stays
    // open.
    if (iRequestedTab != -1 && iRequestedTab < pTabWidget->count())
        pTabWidget->setCurrentIndex(iRequestedTab);
    // Has to precede protectPages, which exempts the application settings by this member.
    eCurrentMode = eMode;
    protectPages();
    currentTabChanged();
    QM_GUARD_END_VOID
}

// Item and database are remembered even while the box is hidden, so that pages built later find
// them. A null department empties the existing pages but keeps the last database.
void PropertyBox::setNewDepartment(Department* pDepartment, bool)
{
    QM_GUARD_BEGIN
    pItem = pDepartment;
    if (pDepartment)
        pOrgaDB = pDepartment->getOrgaDB();
    // Tested before the database, so a hidden box without one returns without a warning; the other
    // setNew methods test the database first.
    if (isHidden())
        return;
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return;
    }
    for (PropertyTab* pPage : listPropertyTabs)
    {
        PropertyBoxGroupPages::setItem(pPage, pDepartment);
        // The comment and color pages are not known to PropertyBoxGroupPages and are served here.
        // The color page also gets the graph again, because pOrgaDB may just have changed with the
        // department.
        if (auto* pComment = qobject_cast<PropertyTabItemMLE*>(pPage))
            pComment->setItem(pDepartment);
        else if (auto* pColor = qobject_cast<PropertyTabDepartmentColor*>(pPage))
            pColor->setDepartment(pDepartment, pOrgaDB->getDepartmentGraph());
    }
    setItemOnSharedPages(pDepartment);
    protectPages();
    QM_GUARD_END_VOID
}

// Works as setNewDepartment does, except that the color page is given the workgroup alone, without
// a graph.
void PropertyBox::setNewWorkgroup(Workgroup* pWorkgroup, bool)
{
    QM_GUARD_BEGIN
    pItem = pWorkgroup;
    if (pWorkgroup)
        pOrgaDB = pWorkgroup->getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    if (isHidden())
        return;
    for (PropertyTab* pPage : listPropertyTabs)
    {
        PropertyBoxGroupPages::setItem(pPage, pWorkgroup);
        if (auto* pComment = qobject_cast<PropertyTabItemMLE*>(pPage))
            pComment->setItem(pWorkgroup);
        else if (auto* pColor = qobject_cast<PropertyTabWorkgroupColor*>(pPage))
            pColor->setWorkgroup(pWorkgroup);
    }
    setItemOnSharedPages(pWorkgroup);
    protectPages();
    QM_GUARD_END_VOID
}

// The person pages are matched right here, since PropertyBoxGroupPages has no branch for them. A
// person page class added to setPropertyTabs needs a branch in this loop to follow a change of
// person.
void PropertyBox::setNewPerson(Person* pPerson, bool)
{
    QM_GUARD_BEGIN
    pItem = pPerson;
    if (pPerson)
        pOrgaDB = pPerson->getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    if (isHidden())
        return;
    for (PropertyTab* pPage : listPropertyTabs)
    {
        if (auto* pBasics = qobject_cast<PropertyTabPersonBasics*>(pPage))
            pBasics->setPerson(pPerson);
        else if (auto* pContact = qobject_cast<PropertyTabPersonContact*>(pPage))
            pContact->setPerson(pPerson);
        else if (auto* pGroups = qobject_cast<PropertyTabPersonMemberships*>(pPage))
            pGroups->setPerson(pPerson);
        else if (auto* pRelations = qobject_cast<PropertyTabPersonWorkingRelations*>(pPage))
            pRelations->setPerson(pPerson);
        else if (auto* pComment = qobject_cast<PropertyTabItemMLE*>(pPage))
            pComment->setItem(pPerson);
    }
    setItemOnSharedPages(pPerson);
    protectPages();
    QM_GUARD_END_VOID
}

// A role has no color page, so apart from the group and shared pages only the comment page is left
// to serve.
void PropertyBox::setNewRole(Role* pRole, bool)
{
    QM_GUARD_BEGIN
    pItem = pRole;
    if (pRole)
        pOrgaDB = pRole->getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    if (isHidden())
        return;
    for (PropertyTab* pPage : listPropertyTabs)
    {
        PropertyBoxGroupPages::setItem(pPage, pRole);
        if (auto* pComment = qobject_cast<PropertyTabItemMLE*>(pPage))
            pComment->setItem(pRole);
    }
    setItemOnSharedPages(pRole);
    protectPages();
    QM_GUARD_END_VOID
}

void PropertyBox::setNewMaterial(Material* pMaterial, bool)
{
    QM_GUARD_BEGIN
    pItem = pMaterial;
    if (pMaterial)
        pOrgaDB = pMaterial->getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    if (isHidden())
        return;
    for (PropertyTab* pPage : listPropertyTabs)
    {
        PropertyBoxGroupPages::setItem(pPage, pMaterial);
        if (auto* pComment = qobject_cast<PropertyTabItemMLE*>(pPage))
            pComment->setItem(pMaterial);
    }
    setItemOnSharedPages(pMaterial);
    protectPages();
    QM_GUARD_END_VOID
}

// Changes pTextBox and leaves pItem alone. A null text box keeps the last database and is handed
// on, so that the pages let go of the previous one.
void PropertyBox::setNewTextBox(MatrixTextBox* pNewTextBox, MatrixGraph*, bool)
{
    QM_GUARD_BEGIN
    pTextBox = pNewTextBox;
    if (pNewTextBox)
        pOrgaDB = pNewTextBox->getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    if (isHidden())
        return;
    for (PropertyTab* pPage : listPropertyTabs)
        if (auto* pText = qobject_cast<PropertyTabTextBox*>(pPage))
            pText->setTextBox(pNewTextBox);
    // The photo page is not matched by the loop above, so without this call it would keep the
    // previous text box.
    setTextBoxOnSharedPages(pNewTextBox);
    protectPages();
    QM_GUARD_END_VOID
}
