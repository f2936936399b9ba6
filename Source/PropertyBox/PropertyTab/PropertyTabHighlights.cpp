/*
 * Edits the highlight filter of one graph, with each change taking effect at once. setValues
 * copies the graph's HighlightItems into the controls; changeHdl goes the other way, collecting
 * all controls, writing the filter as a whole and letting the graph refresh. Each graph setter
 * keeps one of the three graph pointers and clears the others, and the handlers act on the one
 * that is set. The page's own signalsBlocked state tells a fill from a change by the user, so code
 * that sets the controls must block the page first.
 */
#include "PropertyBox/PropertyTab/PropertyTabHighlights.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "Functions/TextFit.h"
#include "Graph/HighlightItems.h"
#include "International/Countries.h"
#include "International/Languages.h"
#include "ItemGraph/ItemGraph.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "Tagging/Tag.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

using PropertyTabControls::placed;

namespace
{
// strText becomes part of rich text, so a translation containing < or & would be read as markup.
QLabel* listLabel(QWidget* pParent, const QString& strText, const QRect& aRect, bool bWrapped)
{
    QLabel* pLabel = PropertyTabControls::label(
        pParent, QStringLiteral("<font color='darkblue'>") + strText + QStringLiteral("</font>"), aRect, true);
    pLabel->setTextFormat(Qt::RichText);
    pLabel->setWordWrap(bWrapped);
    return pLabel;
}

// Rows sort themselves as they are inserted, so a row number says nothing lasting; the helpers
// below find rows by their stored pointer or by their text.
QListWidget* selectionList(QWidget* pParent, const QRect& aRect)
{
    QListWidget* pList = PropertyTabControls::list(pParent, aRect, QAbstractItemView::ExtendedSelection);
    pList->setSortingEnabled(true);
    return pList;
}

// The thing a row carries; null for the empty first row.
template <class T>
T* rowThing(const QListWidgetItem* pRow)
{
    // The row holds a plain void*, so the cast cannot check the type: T must be the very type the
    // list was filled with. A row without such data yields null.
    return static_cast<T*>(pRow->data(Qt::UserRole).value<void*>());
}

// Returns the things in row order. A selected empty row adds nothing, so selecting it alone gives
// an empty list.
template <class T>
QList<T*> selectedThings(const QListWidget* pList)
{
    QList<T*> aList;
    for (int i = 0; i < pList->count(); ++i)
    {
        const QListWidgetItem* pRow = pList->item(i);
        if (!pRow->isSelected())
            continue;
        if (T* pThing = rowThing<T>(pRow))
            aList << pThing;
    }
    return aList;
}

// Replaces the selection, matching by pointer: an equal object at another address is not found.
// Things without a row are skipped. The list emits its selection signals meanwhile, so the caller
// has to block the page.
template <class T>
void selectThings(QListWidget* pList, const QList<T*>& aList)
{
    pList->clearSelection();
    for (int i = 0; i < pList->count(); ++i)
    {
        QListWidgetItem* pRow = pList->item(i);
        T* pThing = rowThing<T>(pRow);
        if (pThing && aList.contains(pThing))
            pRow->setSelected(true);
    }
}

// Works on the row text, so unlike selectedThings it would return a selected empty row as an empty
// string.
QStringList selectedTexts(const QListWidget* pList)
{
    QStringList strList;
    for (const QListWidgetItem* pRow : pList->selectedItems())
        strList << pRow->text();
    return strList;
}

// Tags are matched by their full path text, case included, because getKeywords and getCategories
// hand back row texts too. Only the first matching row is selected; a tag without a row selects
// nothing.
void selectTagPaths(QListWidget* pList, const QList<Tag*>& aListTags)
{
    pList->clearSelection();
    for (const Tag* pTag : aListTags)
    {
        if (!pTag)
            continue;
        const QList<QListWidgetItem*> listRows =
            pList->findItems(pTag->getTagPathAsString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!listRows.isEmpty())
            listRows.first()->setSelected(true);
    }
}
} // namespace

PropertyTabHighlights::PropertyTabHighlights(PropertyBox* pPropertyBox, DepartmentGraph* pNewDepartmentGraph,
                                             ItemGraph* pNewItemGraph, WorkgroupGraph* pNewWorkgroupGraph)
    : PropertyTabActingAtOnce(pPropertyBox, 380)
{
    QM_GUARD_BEGIN
    resize(427, 390);
    bIgnoreChanges = true;
    pDepartmentGraph = pNewDepartmentGraph;
    pItemGraph = pNewItemGraph;
    pWorkgroupGraph = pNewWorkgroupGraph;
    createControls();
    // Sets the people controls to match their check box even when no graph is given and setValues
    // does not run.
    peopleClickHdl();
    // A department graph offers no workgroups or roles, a workgroup graph no departments or roles,
    // and otherwise all five types stay visible. Hiding a box does not uncheck it.
    if (pNewDepartmentGraph)
    {
        pCheckBoxWorkgroups->hide();
        pCheckBoxRoles->hide();
    }
    else if (pNewWorkgroupGraph)
    {
        pCheckBoxDepartments->hide();
        pCheckBoxRoles->hide();
    }
    else
        pGroupBoxKinds->resize(131, 119);
    // The rows must exist before a graph is set, because setValues selects among them and ignores
    // whatever it cannot find.
    fillLists();
    if (pNewDepartmentGraph)
        setDepartmentGraph(pNewDepartmentGraph);
    else if (pNewItemGraph)
        setItemGraph(pNewItemGraph);
    else if (pNewWorkgroupGraph)
        setWorkgroupGraph(pNewWorkgroupGraph);
    else
        QM_LOG_ERROR("No graphic specified!");
    // Connected last, so that filling the lists and loading the filter cannot call changeHdl.
    connectSignals();
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

void PropertyTabHighlights::createControls()
{
    // The boxes hold their check boxes, so that a check box widened to its
    // text stays inside its box and pushes nothing beside it.
    pGroupBoxKinds = placed(new QGroupBox(tr("Item types"), this), QRect(2, 2, 131, 109));
    const QPoint aKinds = pGroupBoxKinds->pos();
    // y is given in page coordinates and converted to those of the group box: (5, 17) less its
    // position (2, 2) places the first box at (3, 15).
    auto kindBox = [this, aKinds](const QString& strText, int y) {
        return placed(new QCheckBox(strText, pGroupBoxKinds), QRect(QPoint(5, y) - aKinds, QSize(127, 20)));
    };
    pCheckBoxPeople = kindBox(tr("People"), 17);
    pCheckBoxMaterials = kindBox(tr("Material resources"), 37);
    pCheckBoxDepartments = kindBox(tr("Departments"), 57);
    pCheckBoxWorkgroups = kindBox(tr("Workgroups"), 77);
    // This box reaches down to 97 + 20 = 117, but the group box only to 2 + 109 = 111. Where roles
    // stay visible, the constructor therefore enlarges the group box to a height of 119, down to
    // 121.
    pCheckBoxRoles = kindBox(tr("Roles"), 97);
    pGroupBoxPersons = placed(new QGroupBox(tr("People specific"), this), QRect(2, 140, 131, 175));
    const QPoint aPersons = pGroupBoxPersons->pos();
    auto personBox = [this, aPersons](const QString& strText, int y) {
        return placed(new QCheckBox(strText, pGroupBoxPersons), QRect(QPoint(5, y) - aPersons, QSize(125, 20)));
    };
    pCheckBoxDepartmentManagers = personBox(tr("Department Managers"), 155);
    pCheckBoxWorkgroupManagers = personBox(tr("Workgroup Managers"), 175);
    pLabelStatus = PropertyTabControls::label(pGroupBoxPersons, tr("Status:"),
                                              QRect(QPoint(5, 200) - aPersons, QSize(123, 16)));
    pComboBoxStatus = placed(new QComboBox(pGroupBoxPersons), QRect(QPoint(5, 220) - aPersons, QSize(127, 16)));
    pComboBoxStatus->setEditable(false);
    pComboBoxStatus->setInsertPolicy(QComboBox::InsertAlphabetically);
    pCheckBoxWomen = personBox(tr("Women"), 245);
    pCheckBoxMen = personBox(tr("Men"), 265);
    pCheckBoxUnknownGender = personBox(tr("unknown gender"), 285);
    // Runs after all check boxes have been created, since findChildren sees only those that exist
    // by now. The status label is no check box and is fitted separately.
    for (QGroupBox* pBox : {pGroupBoxKinds, pGroupBoxPersons})
        for (QCheckBox* pCheckBox : pBox->findChildren<QCheckBox*>())
            TextFit::shrinkToWidth(pCheckBox);
    fitTextToWidth(pLabelStatus);
    pButtonReset = PropertyTabControls::button(this, tr("&Reset"), QRect(14, 339, 103, 25));
    pLabelKeywords = listLabel(this, tr("Keywords (AND combined):"), QRect(146, 2, 64, 92), true);
    pListKeywords = selectionList(this, QRect(212, 2, 210, 92));
    pLabelCategories = listLabel(this, tr("Categories (AND combined):"), QRect(146, 96, 64, 92), true);
    pListCategories = selectionList(this, QRect(212, 96, 210, 92));
    pLabelCountries = listLabel(this, tr("Countries:"), QRect(146, 190, 64, 92), false);
    pListCountries = selectionList(this, QRect(212, 190, 210, 92));
    pLabelLanguages = listLabel(this, tr("Languages:"), QRect(146, 284, 64, 92), false);
    pListLanguages = selectionList(this, QRect(212, 284, 210, 92));
}

void PropertyTabHighlights::fillLists()
{
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    // The empty first entry stands for "no status": getPersonStatus turns its empty text into -1.
    pComboBoxStatus->addItem(QString(), 0);
    pOrgaDB->addPersonStatusLabels(pComboBoxStatus);
    pOrgaDB->addKeywords(pListKeywords, false);
    pOrgaDB->addCategories(pListCategories, false);
    if (pAppWin)
    {
        pAppWin->getLanguages().addLanguagesToListWidget(pListLanguages, true);
        pAppWin->getCountries().addCountriesToListWidget(pListCountries, true);
    }
    pListKeywords->show();
    pListKeywords->raise();
    pListCategories->show();
    pListCategories->raise();
}

void PropertyTabHighlights::connectSignals()
{
    // clicked is emitted for the user's clicks but not for setChecked, so loading a filter does
    // not trigger the check boxes. The list and combo box signals connected below also fire on
    // changes made by code, which is why changeHdl tests signalsBlocked.
    for (QCheckBox* pCheckBox :
         {pCheckBoxDepartmentManagers, pCheckBoxWorkgroupManagers, pCheckBoxWomen, pCheckBoxMen,
          pCheckBoxUnknownGender, pCheckBoxPeople, pCheckBoxMaterials, pCheckBoxDepartments, pCheckBoxWorkgroups,
          pCheckBoxRoles})
        connect(pCheckBox, &QCheckBox::clicked, this, &PropertyTabHighlights::changeHdl);
    // After the filter has been written.
    connect(pCheckBoxPeople, &QCheckBox::clicked, this, &PropertyTabHighlights::peopleClickHdl);
    connect(pButtonReset, &QPushButton::clicked, this, &PropertyTabHighlights::resetHdl);
    for (QListWidget* pList : {pListKeywords, pListCategories, pListCountries, pListLanguages})
        connect(pList, &QListWidget::itemSelectionChanged, this, &PropertyTabHighlights::changeHdl);
    // QOverload picks the int version, which is needed where the signal also exists with a
    // QString.
    connect(pComboBoxStatus, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PropertyTabHighlights::changeHdl);
}

void PropertyTabHighlights::setDepartmentGraph(DepartmentGraph* pGraph)
{
    QM_GUARD_BEGIN
    if (!pGraph)
    {
        QM_LOG_NULL(this->pDepartmentGraph);
        return;
    }
    pDepartmentGraph = pGraph;
    // The other pointers are cleared because the handlers test them in a fixed order; a leftover
    // one could send changes to the wrong graph.
    pItemGraph = nullptr;
    pWorkgroupGraph = nullptr;
    setValues(pGraph->getHighlightItems());
    QM_GUARD_END_VOID
}

void PropertyTabHighlights::setItemGraph(ItemGraph* pGraph)
{
    QM_GUARD_BEGIN
    if (!pGraph)
    {
        QM_LOG_NULL(pItemGraph);
        return;
    }
    pItemGraph = pGraph;
    pDepartmentGraph = nullptr;
    pWorkgroupGraph = nullptr;
    setValues(pGraph->getHighlightItems());
    QM_GUARD_END_VOID
}

void PropertyTabHighlights::setWorkgroupGraph(WorkgroupGraph* pGraph)
{
    QM_GUARD_BEGIN
    if (!pGraph)
    {
        QM_LOG_NULL(pWorkgroupGraph);
        return;
    }
    pWorkgroupGraph = pGraph;
    pDepartmentGraph = nullptr;
    pItemGraph = nullptr;
    setValues(pGraph->getHighlightItems());
    QM_GUARD_END_VOID
}

// Only the address of pGraph is compared, so nothing is called on an object that may be going
// away. The closing of some other graph is ignored. The page is disabled because its controls
// would have no filter left to write to.
void PropertyTabHighlights::graphClosed(QObject* pGraph)
{
    QM_GUARD_BEGIN
    if (!pGraph || (pGraph != pDepartmentGraph && pGraph != pItemGraph && pGraph != pWorkgroupGraph))
        return;
    pDepartmentGraph = nullptr;
    pItemGraph = nullptr;
    pWorkgroupGraph = nullptr;
    setEnabled(false);
    QM_GUARD_END_VOID
}

DepartmentGraph* PropertyTabHighlights::getDepartmentGraph() const
{
    return pDepartmentGraph;
}

ItemGraph* PropertyTabHighlights::getItemGraph() const
{
    return pItemGraph;
}

WorkgroupGraph* PropertyTabHighlights::getWorkgroupGraph() const
{
    return pWorkgroupGraph;
}

// The filter is fetched from the graph on each call and not stored in the page, so switching
// graphs leaves no pointer to the old filter behind. Null means that no graph is set.
HighlightItems* PropertyTabHighlights::getHighlightItems() const
{
    if (pDepartmentGraph)
        return pDepartmentGraph->getHighlightItems();
    if (pItemGraph)
        return pItemGraph->getHighlightItems();
    if (pWorkgroupGraph)
        return pWorkgroupGraph->getHighlightItems();
    return nullptr;
}

void PropertyTabHighlights::setValues(const HighlightItems* pHighlightItems)
{
    QM_GUARD_BEGIN
    if (!pHighlightItems)
    {
        QM_LOG_NULL(pHighlightItems);
        return;
    }
    // Blocking the page does not block its controls: changeHdl looks at
    // the page's own state, so these selections write nothing back.
    const bool bWasBlocked = blockSignals(true);
    pCheckBoxDepartmentManagers->setChecked(pHighlightItems->isDepartmentManagers());
    pCheckBoxWorkgroupManagers->setChecked(pHighlightItems->isWorkgroupManagers());
    // Clears the status of the filter shown before; it stays cleared when the new filter has none
    // (-1) or its label is not in the list.
    pComboBoxStatus->setCurrentIndex(-1);
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pHighlightItems->getPersonStatus() != -1 && pOrgaDB)
    {
        // The combo box is searched by label, the reverse of getPersonStatus. findText returns -1
        // for an unknown label, which again leaves no entry selected.
        const QString strLabel = pOrgaDB->getPersonStatusLabel(pHighlightItems->getPersonStatus(), SEX_NOT_SPECIFIED,
                                                              false);
        if (!strLabel.isEmpty())
            pComboBoxStatus->setCurrentIndex(pComboBoxStatus->findText(strLabel, Qt::MatchExactly |
                                                                                     Qt::MatchCaseSensitive));
    }
    pCheckBoxWomen->setChecked(pHighlightItems->isWomen());
    pCheckBoxMen->setChecked(pHighlightItems->isMen());
    pCheckBoxUnknownGender->setChecked(pHighlightItems->isGenderUnknown());
    pCheckBoxPeople->setChecked(pHighlightItems->isPeople());
    pCheckBoxMaterials->setChecked(pHighlightItems->isMaterialResources());
    pCheckBoxDepartments->setChecked(pHighlightItems->isDepartments());
    pCheckBoxWorkgroups->setChecked(pHighlightItems->isWorkgroups());
    pCheckBoxRoles->setChecked(pHighlightItems->isRoles());
    selectKeywords(pHighlightItems->getKeywords());
    selectCategories(pHighlightItems->getCategories());
    selectLanguages(pHighlightItems->getLanguages());
    selectCountries(pHighlightItems->getCountries());
    // setChecked emits no clicked signal, so the people controls have to be enabled or disabled by
    // hand here.
    peopleClickHdl();
    // Puts back the earlier state instead of false: resetHdl has already blocked the page when it
    // gets here and must stay blocked until its own end.
    blockSignals(bWasBlocked);
    QM_GUARD_END_VOID
}

int PropertyTabHighlights::getPersonStatus() const
{
    QM_GUARD_BEGIN
    const QString strText = pComboBoxStatus->currentText();
    OrganizationDB* pOrgaDB = getOrgaDB();
    // The text is empty both for the empty first entry and when no entry is current, and both mean
    // "no status".
    if (strText.isEmpty() || !pOrgaDB)
        return -1;
    return pOrgaDB->getPersonStatusFromLabel(strText);
    QM_GUARD_END(-1)
}

QStringList PropertyTabHighlights::getKeywords() const
{
    return selectedTexts(pListKeywords);
}

QStringList PropertyTabHighlights::getCategories() const
{
    return selectedTexts(pListCategories);
}

QList<Language*> PropertyTabHighlights::getLanguagesAsList() const
{
    return selectedThings<Language>(pListLanguages);
}

QList<Country*> PropertyTabHighlights::getCountriesAsList() const
{
    return selectedThings<Country>(pListCountries);
}

void PropertyTabHighlights::selectKeywords(const QList<Tag*>& aListTags)
{
    selectTagPaths(pListKeywords, aListTags);
}

void PropertyTabHighlights::selectCategories(const QList<Tag*>& aListTags)
{
    selectTagPaths(pListCategories, aListTags);
}

void PropertyTabHighlights::selectLanguages(const QList<Language*>& aListLanguages)
{
    selectThings(pListLanguages, aListLanguages);
}

void PropertyTabHighlights::selectCountries(const QList<Country*>& aListCountries)
{
    selectThings(pListCountries, aListCountries);
}

void PropertyTabHighlights::changeHdl()
{
    QM_GUARD_BEGIN
    if (signalsBlocked())
        return;
    // Whichever control fired, the whole filter is read from the page and written again, so a new
    // control has to be added both here and in setValues.
    HighlightItems* pHighlightItems = getHighlightItems();
    if (!pHighlightItems)
    {
        QM_LOG_ERROR("Unsupported graphic");
        return;
    }
    // Hidden and disabled boxes pass their state like the others.
    pHighlightItems->setHighlights(
        pCheckBoxWorkgroupManagers->isChecked(), pCheckBoxDepartmentManagers->isChecked(), getPersonStatus(),
        pCheckBoxWomen->isChecked(), pCheckBoxMen->isChecked(), pCheckBoxUnknownGender->isChecked(),
        pCheckBoxPeople->isChecked(), pCheckBoxMaterials->isChecked(), pCheckBoxDepartments->isChecked(),
        pCheckBoxWorkgroups->isChecked(), pCheckBoxRoles->isChecked(), getKeywords(), getCategories(),
        getLanguagesAsList(), getCountriesAsList());
    // The filter is written before this point, so the refresh already works with the new values.
    if (pDepartmentGraph)
        pDepartmentGraph->refreshHighlights();
    else if (pItemGraph)
        pItemGraph->refreshHighlights();
    else if (pWorkgroupGraph)
        pWorkgroupGraph->refreshHighlights();
    else
        QM_LOG_ERROR("Unsupported graphic");
    QM_GUARD_END_VOID
}

// Has the graph reset its own filter and then loads the result into the controls, so the page
// needs no knowledge of the default values. The page is blocked throughout, so the controls
// changing one by one write no half-loaded filter back.
void PropertyTabHighlights::resetHdl()
{
    QM_GUARD_BEGIN
    const bool bWasBlocked = blockSignals(true);
    if (pDepartmentGraph)
        pDepartmentGraph->resetHighlights();
    else if (pItemGraph)
        pItemGraph->resetHighlights();
    else if (pWorkgroupGraph)
        pWorkgroupGraph->resetHighlights();
    else
        QM_LOG_ERROR("No graphic specified!");
    showGraphAgain();
    peopleClickHdl();
    blockSignals(bWasBlocked);
    QM_GUARD_END_VOID
}

// Setting the same graph again reloads its filter into the controls. Without a graph nothing
// happens.
void PropertyTabHighlights::showGraphAgain()
{
    if (pDepartmentGraph)
        setDepartmentGraph(pDepartmentGraph);
    else if (pItemGraph)
        setItemGraph(pItemGraph);
    else if (pWorkgroupGraph)
        setWorkgroupGraph(pWorkgroupGraph);
}

// Changes only which controls are enabled, not their values: the people settings survive
// unchecking "People" and are still passed on by changeHdl. Checking it again brings them back as
// they were.
void PropertyTabHighlights::peopleClickHdl()
{
    QM_GUARD_BEGIN
    const bool bPeople = pCheckBoxPeople->isChecked();
    // The list type is spelled out because the pointers have different classes, from which no
    // common type can be deduced. Children disabled one by one do not come back with their group
    // box, so the same list has to serve both directions.
    for (QWidget* pControl :
         std::initializer_list<QWidget*>{pLabelStatus, pComboBoxStatus, pCheckBoxDepartmentManagers,
                                         pCheckBoxWorkgroupManagers, pCheckBoxWomen, pCheckBoxMen,
                                         pCheckBoxUnknownGender, pGroupBoxPersons})
        pControl->setEnabled(bPeople);
    QM_GUARD_END_VOID
}
