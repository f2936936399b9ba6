/*
 * Edits the highlight filter of a matrix graph: one radio button picks the kind of entry, the list
 * shows the entries of that kind, and the selected rows become the filter. setMatrixGraph() reads
 * the filter of the graph's perspective into the controls, and apply() writes the controls back
 * and tells the workspace. The radio button decides how rows are read: as items, as texts, or as
 * language and country objects. The list must therefore be refilled whenever the kind changes.
 */
#include "PropertyBox/PropertyTab/PropertyTabMatrixGraphFilter.h"

#include "AppWin/AppWin.h"
#include "International/Countries.h"
#include "International/Languages.h"
#include "ItemGroup/DepartmentGroup.h"
#include "ItemGroup/MaterialGroup.h"
#include "ItemGroup/PersonGroup.h"
#include "ItemGroup/RoleGroup.h"
#include "ItemGroup/WorkgroupGroup.h"
#include "Items/Item.h"
#include "Matrix/MatrixFilter.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace
{
// Relies on the order of the enumeration: the item kinds must stay together between MFT_PERSONS
// and MFT_ROLES, with no other kind among them.
bool isItemKind(int iFilterType)
{
    return iFilterType >= MFT_PERSONS && iFilterType <= MFT_ROLES;
}

// Rows of item kinds yield their object through getEntryItem(), language and country rows hold a
// plain pointer in the user role. The result serves only to compare addresses.
const void* rowObject(const QListWidgetItem* pEntry, bool bItem)
{
    if (bItem)
        return PropertyTab::getEntryItem(pEntry);
    return pEntry->data(Qt::UserRole).value<void*>();
}

// The cast is not checked, so T must match the kind the list shows at the moment. Rows without an
// object are left out.
template <class T>
QList<T*> selectedObjects(const QListWidget* pList)
{
    QList<T*> listObjects;
    for (const QListWidgetItem* pEntry : pList->selectedItems())
        if (auto* pObject = static_cast<T*>(pEntry->data(Qt::UserRole).value<void*>()))
            listObjects << pObject;
    return listObjects;
}

// The addresses are compared with those from rowObject(), so both sides have to start from the
// same pointer type, such as Item*; a pointer to a derived class could have another address.
template <class T>
QSet<const void*> objectSet(const QList<T*>& listObjects)
{
    QSet<const void*> aSet;
    aSet.reserve(listObjects.count());
    for (const T* pObject : listObjects)
        if (pObject)
            aSet.insert(pObject);
    return aSet;
}
} // namespace

PropertyTabMatrixGraphFilter::PropertyTabMatrixGraphFilter(PropertyBox* pPropertyBox, MatrixGraph* pNewMatrixGraph)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    using PropertyTabControls::placed;
    // The order of this table is binding: bSupported and aSlots below are read with the same
    // index. A new kind needs its entry at the same place in all three.
    const struct
    {
        QString strText;
        int iType;
        int iY;
    } aRadios[] = {
        {tr("&Persons"), MFT_PERSONS, 3},       {tr("&Materials"), MFT_MATERIALS, 23},
        {tr("&Workgroups"), MFT_WORKGROUPS, 43}, {tr("&Departments"), MFT_DEPARTMENTS, 62},
        {tr("&Roles"), MFT_ROLES, 82},           {tr("&Categories"), MFT_CATEGORIES, 112},
        {tr("&Keywords"), MFT_KEYWORDS, 131},    {tr("&Languages"), MFT_LANGUAGES, 161},
        {tr("C&ountries"), MFT_COUNTRIES, 180},
    };
    for (const auto& rRadio : aRadios)
    {
        listRadioButtons << placed(new QRadioButton(rRadio.strText, this), QRect(2, rRadio.iY, 108, 20));
        listRadioTypes << rRadio.iType;
    }
    pButtonNoFilter = PropertyTabControls::button(this, tr("&No highlights"), QRect(2, 209, 108, 22));
    pListWidget = PropertyTabControls::list(this, QRect(115, 2, 306, 225), QAbstractItemView::ExtendedSelection);
    pCheckBoxMembers = placed(new QCheckBox(tr("Also highlight members"), this), QRect(115, 229, 209, 20));

    // Kinds the database does not support are greyed out. Without a database all radio buttons
    // stay enabled.
    if (OrganizationDB* pOrgaDB = getOrgaDB())
    {
        const bool bSupported[] = {pOrgaDB->supportsPersons(),     pOrgaDB->supportsMaterials(),
                                   pOrgaDB->supportsWorkgroups(),  pOrgaDB->supportsDepartments(),
                                   pOrgaDB->supportsRoles(),       pOrgaDB->supportsCategories(),
                                   pOrgaDB->supportsKeywords(),    pOrgaDB->supportsLanguages(),
                                   pOrgaDB->supportsCountries()};
        for (int i = 0; i < listRadioButtons.count(); ++i)
            listRadioButtons.at(i)->setEnabled(bSupported[i]);
    }
    // The fill runs before the signals are connected, so no slot of this page answers to it.
    setMatrixGraph(pNewMatrixGraph);
    // Filling can pass through handleRadioButtons(), which asks for the Apply button, yet the page
    // has to start unchanged.
    resetDirty();

    connect(pButtonNoFilter, &QPushButton::clicked, this, &PropertyTabMatrixGraphFilter::noFilterClickedHdl);
    void (PropertyTabMatrixGraphFilter::*const aSlots[])() = {
        &PropertyTabMatrixGraphFilter::radioFilterPersonsClickedHdl,
        &PropertyTabMatrixGraphFilter::radioFilterMaterialsClickedHdl,
        &PropertyTabMatrixGraphFilter::radioFilterWorkgroupsClickedHdl,
        &PropertyTabMatrixGraphFilter::radioFilterDepartmentsClickedHdl,
        &PropertyTabMatrixGraphFilter::radioRolesClickedHdl,
        &PropertyTabMatrixGraphFilter::radioCategoriesClickedHdl,
        &PropertyTabMatrixGraphFilter::radioKeywordsClickedHdl,
        &PropertyTabMatrixGraphFilter::radioLanguagesClickedHdl,
        &PropertyTabMatrixGraphFilter::radioCountriesClickedHdl};
    // clicked comes only from the user, not from setChecked(), so checkOnly() does not start a
    // refill through these slots.
    for (int i = 0; i < listRadioButtons.count(); ++i)
        connect(listRadioButtons.at(i), &QRadioButton::clicked, this, aSlots[i]);
    connect(pListWidget, &QListWidget::itemSelectionChanged, this, &PropertyTabMatrixGraphFilter::listBoxSelectHdl);
    connect(pListWidget, &QListWidget::itemDoubleClicked, this, &PropertyTabMatrixGraphFilter::listBoxDoubleClickHdl);
    connect(pCheckBoxMembers, &QCheckBox::clicked, this, &PropertyTabMatrixGraphFilter::checkBoxHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Null for a type without a radio button, such as MFT_NONE.
QRadioButton* PropertyTabMatrixGraphFilter::getRadioButton(int iFilterType) const
{
    const int iIndex = listRadioTypes.indexOf(iFilterType);
    return iIndex < 0 ? nullptr : listRadioButtons.at(iIndex);
}

// The reverse of getRadioButton(); a null or foreign button gives MFT_NONE. The const_cast only
// satisfies indexOf(), which compares pointers and changes nothing.
int PropertyTabMatrixGraphFilter::getFilterType(const QRadioButton* pRadioButton) const
{
    const int iIndex = listRadioButtons.indexOf(const_cast<QRadioButton*>(pRadioButton));
    return iIndex < 0 ? MFT_NONE : listRadioTypes.at(iIndex);
}

QRadioButton* PropertyTabMatrixGraphFilter::getCheckedRadioButton() const
{
    for (QRadioButton* pRadio : listRadioButtons)
        if (pRadio->isChecked())
            return pRadio;
    return nullptr;
}

// With nullptr no button matches, so all end up unchecked, which is how an empty filter is shown.
void PropertyTabMatrixGraphFilter::checkOnly(QRadioButton* pRadioButton)
{
    for (QRadioButton* pRadio : listRadioButtons)
    {
        // Exclusive buttons cannot all be unchecked otherwise.
        pRadio->setAutoExclusive(false);
        pRadio->setChecked(pRadio == pRadioButton);
        pRadio->setAutoExclusive(true);
    }
}

// The kinds for which the "Also highlight members" box is shown once a radio button is chosen.
bool PropertyTabMatrixGraphFilter::isMembersKind(int iFilterType)
{
    return iFilterType == MFT_WORKGROUPS || iFilterType == MFT_DEPARTMENTS || iFilterType == MFT_ROLES ||
           iFilterType == MFT_CATEGORIES || iFilterType == MFT_KEYWORDS;
}

// Looked up anew on each call and not kept, so it follows a graph whose perspective changes. Null
// if the graph or its perspective is missing.
MatrixFilter* PropertyTabMatrixGraphFilter::getFilter() const
{
    Perspective* pPerspective = pMatrixGraph ? pMatrixGraph->getPerspective() : nullptr;
    return pPerspective ? pPerspective->getFilter() : nullptr;
}

// Loads the filter in a fixed order: first the radio button, then the rows of that kind, then the
// selection, as only rows already in the list can be selected. Without a graph the page is
// disabled.
void PropertyTabMatrixGraphFilter::setMatrixGraph(MatrixGraph* pNewMatrixGraph)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pListWidget->clearSelection();
    pMatrixGraph = pNewMatrixGraph;
    setEnabled(pMatrixGraph != nullptr);
    const MatrixFilter* pFilter = getFilter();
    if (pMatrixGraph && pFilter)
    {
        const int iType = pFilter->getType();
        switch (iType)
        {
        // An empty filter shows no checked button and an empty list.
        case MFT_NONE:
            checkOnly(nullptr);
            handleRadioButtons(nullptr);
            pCheckBoxMembers->show();
            break;
        case MFT_PERSONS:
        case MFT_MATERIALS:
        case MFT_WORKGROUPS:
        case MFT_DEPARTMENTS:
        case MFT_ROLES:
        case MFT_KEYWORDS:
        case MFT_CATEGORIES:
        case MFT_LANGUAGES:
        case MFT_COUNTRIES:
            // handleRadioButtons() finds the kind from the button it is given, and refills the
            // list for the selection below.
            checkOnly(getRadioButton(iType));
            handleRadioButtons(getRadioButton(iType));
            break;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled pMatrixFilter->getType(): %1").arg(iType));
            break;
        }
        // Two entries of one text (two persons of one name) stay apart:
        // items are found again by the object their row carries.
        switch (iType)
        {
        case MFT_PERSONS: selectTheseEntries(pFilter->getPersons()); break;
        case MFT_MATERIALS: selectTheseEntries(pFilter->getMaterials()); break;
        case MFT_WORKGROUPS: selectTheseEntries(pFilter->getWorkgroups()); break;
        case MFT_DEPARTMENTS: selectTheseEntries(pFilter->getDepartments()); break;
        case MFT_ROLES: selectTheseEntries(pFilter->getRoles()); break;
        // Keywords and categories come as texts and are matched by the text of the row, unlike the
        // items, languages and countries.
        case MFT_KEYWORDS: selectTheseEntries(pFilter->getKeywords()); break;
        case MFT_CATEGORIES: selectTheseEntries(pFilter->getCategories()); break;
        case MFT_LANGUAGES: selectTheseEntries(pFilter->getLanguages()); break;
        case MFT_COUNTRIES: selectTheseEntries(pFilter->getCountries()); break;
        default: break;
        }
        if (iType == MFT_MATERIALS || isMembersKind(iType))
            pCheckBoxMembers->setChecked(pFilter->isAlsoHighlightMembers());
    }
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

// Adds rows without clearing the list first; that is up to the caller. Returns false only without
// a database; an unknown type adds nothing and still returns true. bEmptyFirstRow matters only for
// languages and countries.
bool PropertyTabMatrixGraphFilter::fillList(int iFilterType, bool bEmptyFirstRow)
{
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("pOrgaDB == NULL");
        return false;
    }
    // Keeps listBoxSelectHdl() from taking the fill for a choice of the user.
    const QSignalBlocker aBlocker(pListWidget);
    switch (iFilterType)
    {
    case MFT_PERSONS: pOrgaDB->getPersons().addPersonsToListWidget(pListWidget, false, nullptr); break;
    case MFT_MATERIALS: pOrgaDB->getMaterials().addMaterialsToListWidget(pListWidget, false); break;
    case MFT_WORKGROUPS: pOrgaDB->getWorkgroups().addWorkgroups(pListWidget); break;
    case MFT_DEPARTMENTS: pOrgaDB->getDepartments().addDepartments(pListWidget, true, false, nullptr); break;
    case MFT_ROLES: pOrgaDB->getRoles().addRoles(pListWidget); break;
    case MFT_KEYWORDS: pOrgaDB->addKeywords(pListWidget, false); break;
    case MFT_CATEGORIES: pOrgaDB->addCategories(pListWidget, false); break;
    case MFT_LANGUAGES:
        if (pAppWin)
            pAppWin->getLanguages().addLanguagesToListWidget(pListWidget, bEmptyFirstRow);
        break;
    case MFT_COUNTRIES:
        if (pAppWin)
            pAppWin->getCountries().addCountriesToListWidget(pListWidget, bEmptyFirstRow);
        break;
    default: break;
    }
    // Left out for the other kinds, whose rows do not stand for an Item.
    if (isItemKind(iFilterType))
        guardEntries(pListWidget);
    return true;
}

// Used when a filter is loaded; a click goes through radioClicked() instead. This one asks for an
// empty first row in the language and country lists and shows the Apply button. Null just empties
// the list.
void PropertyTabMatrixGraphFilter::handleRadioButtons(QRadioButton* pRadioButton)
{
    QM_GUARD_BEGIN
    {
        const QSignalBlocker aBlocker(pListWidget);
        pListWidget->clear();
    }
    if (!pRadioButton)
        return;
    const int iType = getFilterType(pRadioButton);
    if (iType == MFT_NONE)
    {
        QM_LOG_WARN("Unhandled radio button.");
        return;
    }
    pCheckBoxMembers->setVisible(isMembersKind(iType));
    if (!fillList(iType, true))
        return;
    if (pMatrixGraph)
        showApplyButton(true);
    QM_GUARD_END_VOID
}

// A click only swaps the list and drops the old selection. The filter stays as it is and the Apply
// button is not shown here; that happens once a row is selected.
void PropertyTabMatrixGraphFilter::radioClicked(int iFilterType)
{
    QM_GUARD_BEGIN
    pCheckBoxMembers->setVisible(isMembersKind(iFilterType));
    {
        const QSignalBlocker aBlocker(pListWidget);
        pListWidget->clear();
    }
    fillList(iFilterType, false);
    QM_GUARD_END_VOID
}

// The clicked signal does not say which kind was chosen, so each radio button has a slot of its
// own that names it.
void PropertyTabMatrixGraphFilter::radioFilterPersonsClickedHdl()
{
    radioClicked(MFT_PERSONS);
}

void PropertyTabMatrixGraphFilter::radioFilterMaterialsClickedHdl()
{
    radioClicked(MFT_MATERIALS);
}

void PropertyTabMatrixGraphFilter::radioFilterWorkgroupsClickedHdl()
{
    radioClicked(MFT_WORKGROUPS);
}

void PropertyTabMatrixGraphFilter::radioFilterDepartmentsClickedHdl()
{
    radioClicked(MFT_DEPARTMENTS);
}

void PropertyTabMatrixGraphFilter::radioRolesClickedHdl()
{
    radioClicked(MFT_ROLES);
}

void PropertyTabMatrixGraphFilter::radioCategoriesClickedHdl()
{
    radioClicked(MFT_CATEGORIES);
}

void PropertyTabMatrixGraphFilter::radioKeywordsClickedHdl()
{
    radioClicked(MFT_KEYWORDS);
}

void PropertyTabMatrixGraphFilter::radioLanguagesClickedHdl()
{
    radioClicked(MFT_LANGUAGES);
}

void PropertyTabMatrixGraphFilter::radioCountriesClickedHdl()
{
    radioClicked(MFT_COUNTRIES);
}

// Used for categories and keywords, which the filter stores as texts.
QStringList PropertyTabMatrixGraphFilter::getSelectedEntriesStringList() const
{
    QStringList strList;
    for (const QListWidgetItem* pEntry : pListWidget->selectedItems())
        strList << pEntry->text();
    return strList;
}

// Valid only while the list shows languages, because the row pointers are cast without a check.
QList<Language*> PropertyTabMatrixGraphFilter::getSelectedLanguages() const
{
    return selectedObjects<Language>(pListWidget);
}

// Likewise valid only while the list shows countries.
QList<Country*> PropertyTabMatrixGraphFilter::getSelectedCountries() const
{
    return selectedObjects<Country>(pListWidget);
}

// Adds to the selection and does not clear it first. The match is exact, including case, and texts
// without a row are ignored.
void PropertyTabMatrixGraphFilter::selectTheseEntries(const QStringList& strListEntries)
{
    QM_GUARD_BEGIN
    const QSet<QString> aSetTexts(strListEntries.cbegin(), strListEntries.cend());
    for (int i = 0; i < pListWidget->count(); ++i)
    {
        QListWidgetItem* pEntry = pListWidget->item(i);
        if (aSetTexts.contains(pEntry->text()))
            pEntry->setSelected(true);
    }
    QM_GUARD_END_VOID
}

// Goes through the rows once and asks the set for each. A row without an object is never selected,
// and objects that have no row are passed over.
void PropertyTabMatrixGraphFilter::selectRowsCarrying(const QSet<const void*>& aSetObjects, bool bItems)
{
    QM_GUARD_BEGIN
    if (aSetObjects.isEmpty())
        return;
    for (int i = 0; i < pListWidget->count(); ++i)
    {
        QListWidgetItem* pEntry = pListWidget->item(i);
        const void* pObject = rowObject(pEntry, bItems);
        if (pObject && aSetObjects.contains(pObject))
            pEntry->setSelected(true);
    }
    QM_GUARD_END_VOID
}

// Passing true makes the rows give their object as Item*, the same pointer type the set was built
// from.
void PropertyTabMatrixGraphFilter::selectTheseEntries(const QList<Item*>& aListItems)
{
    selectRowsCarrying(objectSet(aListItems), true);
}

// Passing false reads the plain pointer of the row, since a language is not held as an Item.
void PropertyTabMatrixGraphFilter::selectTheseEntries(const QList<Language*>& aListLanguages)
{
    selectRowsCarrying(objectSet(aListLanguages), false);
}

void PropertyTabMatrixGraphFilter::selectTheseEntries(const QList<Country*>& aListCountries)
{
    selectRowsCarrying(objectSet(aListCountries), false);
}

// The radio button stays checked. The empty selection is enough, because apply() turns it into
// MFT_NONE.
void PropertyTabMatrixGraphFilter::noFilterClickedHdl()
{
    QM_GUARD_BEGIN
    pListWidget->clearSelection();
    if (pMatrixGraph)
        showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFilter::listBoxSelectHdl()
{
    if (pMatrixGraph)
        showApplyButton(true);
}

void PropertyTabMatrixGraphFilter::checkBoxHdl()
{
    if (pMatrixGraph)
        showApplyButton(true);
}

// Opens the properties of the item in the row and hands over the matrix graph as well. Categories,
// keywords, languages and countries have no item to open, so a double click on them does nothing.
void PropertyTabMatrixGraphFilter::listBoxDoubleClickHdl(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem || !pPropertyBox || !getOrgaDB() || pItem->text().isEmpty())
        return;
    // The row's own item: a name can belong to two persons, and a role row
    // shows its parameter beside the name.
    if (!isItemKind(getFilterType(getCheckedRadioButton())))
        return;
    if (Item* pShown = getEntryItem(pItem))
        pPropertyBox->setMode(pShown, nullptr, nullptr, nullptr, pMatrixGraph, true, false, 0);
    QM_GUARD_END_VOID
}

// Rewrites the whole filter from the controls and does not ask whether something was changed.
// Without a graph or a filter there is nothing to write, which counts as success.
bool PropertyTabMatrixGraphFilter::apply()
{
    QM_GUARD_BEGIN
    MatrixFilter* pFilter = getFilter();
    if (!pMatrixGraph || !pFilter)
        return true;
    // isHidden() and not isVisible(): the latter is also false while the page itself is not on
    // screen, and the check mark would then be lost.
    const bool bMembers = !pCheckBoxMembers->isHidden() && pCheckBoxMembers->isChecked();
    // Empties the lists of all kinds, so that entries of the former kind do not stay behind when
    // another one is set below.
    pFilter->clearLists();
    pFilter->setAlsoHighlightMembers(bMembers);
    pFilter->setDirty();
    QRadioButton* pChecked = getCheckedRadioButton();
    // A kind without a selected row means no filter: "Persons" checked with nothing selected is
    // stored as MFT_NONE, not as an empty list of persons.
    const int iType = pListWidget->selectedItems().isEmpty() ? int(MFT_NONE) : getFilterType(pChecked);
    pFilter->setType(MATRIX_FILTER_TYPE(iType));
    QList<Item*> listItems;
    // Rows that yield no item are left out, so the filter receives no null pointers.
    if (isItemKind(iType))
        for (const QListWidgetItem* pEntry : pListWidget->selectedItems())
            if (Item* pItem = getEntryItem(pEntry))
                listItems << pItem;
    // At most one list is filled, the one that belongs to the type just set.
    switch (iType)
    {
    case MFT_PERSONS: pFilter->setPersons(listItems); break;
    case MFT_MATERIALS: pFilter->setMaterials(listItems); break;
    case MFT_WORKGROUPS: pFilter->setWorkgroups(listItems); break;
    case MFT_DEPARTMENTS: pFilter->setDepartments(listItems); break;
    case MFT_ROLES: pFilter->setRoles(listItems); break;
    case MFT_CATEGORIES: pFilter->setCategories(getSelectedEntriesStringList()); break;
    case MFT_KEYWORDS: pFilter->setKeywords(getSelectedEntriesStringList()); break;
    case MFT_LANGUAGES: pFilter->setLanguages(getSelectedLanguages()); break;
    case MFT_COUNTRIES: pFilter->setCountries(getSelectedCountries()); break;
    default: break;
    }
    // Told last, when type, lists and members option are complete, so the workspace does not react
    // to a half-written filter.
    if (MatrixGraphWorkspace* pWorkspace = pMatrixGraph->getWorkspace())
        pWorkspace->filterChanged();
    resetDirty();
    return true;
    QM_GUARD_END(false)
}
