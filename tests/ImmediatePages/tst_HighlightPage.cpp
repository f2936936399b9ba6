/*
 * Tests that the highlight page of the property box and the highlight filter of the shown graph
 * stay in step, in both directions. Each test builds its own Shown, which loads the sample
 * database, shows one graph and fetches the page; the test then works the page's controls and
 * reads the graph's HighlightItems, or sets the filter and has the page rebuilt from it. Two tests
 * also look at the display states of the chart's boxes and cards. The person controls work only
 * while "People" is checked, so tests that click them check that box first.
 */
#include "tst_HighlightPage.h"

#include "PagesFixture.h"

#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "Graph/HighlightItems.h"
#include "LogCapture.h"
#include "PropertyBox/PropertyTab/PropertyTabHighlights.h"
#include "DBInterfaces/DatabaseACL.h"
#include "Tagging/Tag.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace
{
// Holds one loaded fixture with the graph and page under test. The two pointers are borrowed from
// the window and the box; pPage has to be fetched again whenever the box builds its pages anew,
// which rebuild does.
struct Shown
{
    PagesFixture f;
    QObject* pGraph = nullptr;
    PropertyTabHighlights* pPage = nullptr;

    // The graph in the window and its highlight page in the box.
    bool show(PagesFixture::GRAPH eGraph)
    {
        // The order matters: the graph needs the loaded database with its document window, and the
        // pages need the graph as the object of the box.
        if (!f.load())
            return false;
        pGraph = f.showGraph(eGraph);
        if (!pGraph || !f.showPages(pGraph))
            return false;
        pPage = f.page<PropertyTabHighlights>();
        // The highlight page must also be the last tab. The ampersand belongs to the label, where
        // Qt uses it to mark the shortcut letter.
        return pPage && f.tabLabels().last() == QStringLiteral("&Highlight");
    }
    // Finds the filter by the real type of pGraph, since the three graph classes are held here as
    // plain QObject. Call it only after pGraph is set: the last cast is used without a null check
    // and so relies on one of the three types.
    HighlightItems* filter() const
    {
        if (auto* pChart = qobject_cast<DepartmentGraph*>(pGraph))
            return pChart->getHighlightItems();
        if (auto* pWorkgroups = qobject_cast<WorkgroupGraph*>(pGraph))
            return pWorkgroups->getHighlightItems();
        return qobject_cast<ItemGraph*>(pGraph)->getHighlightItems();
    }
    // The page built again on the graph's filter.
    bool rebuild()
    {
        // The old page already meets what showPages waits for: no pending request, the same graph
        // and at least one tab. Emptying the box first makes the wait concern the new page, and
        // pPage is then replaced because the old pointer may no longer be valid.
        f.box()->setNoActualItems();
        return f.showPages(pGraph) && (pPage = f.page<PropertyTabHighlights>()) != nullptr;
    }
};

// Returns the labels in the fixed order of the loop, which the expected lists in the data rows
// follow.
QStringList visibleKinds(const PropertyTabHighlights* pPage)
{
    QStringList strList;
    // isHidden reports whether the box itself was hidden, while isVisible would also be false for
    // a box whose parent is not on screen.
    for (QCheckBox* pBox : {pPage->getPeopleCheckBox(), pPage->getMaterialsCheckBox(),
                            pPage->getDepartmentsCheckBox(), pPage->getWorkgroupsCheckBox(),
                            pPage->getRolesCheckBox()})
        if (!pBox->isHidden())
            strList << pBox->text();
    return strList;
}

// The controls that are enabled and disabled together with "People", including the label beside
// the status and the box around the group.
QList<QWidget*> personControls(const PropertyTabHighlights* pPage)
{
    return {pPage->getStatusLabel(),   pPage->getStatusComboBox(),     pPage->getDepartmentManagersCheckBox(),
            pPage->getWorkgroupManagersCheckBox(), pPage->getWomenCheckBox(), pPage->getMenCheckBox(),
            pPage->getUnknownGenderCheckBox(),     pPage->getPersonBox()};
}

// Clears first because a list with multiple selection would otherwise keep its earlier rows. The
// row must exist, as item returns null for one out of range.
void selectOnly(QListWidget* pList, int iRow)
{
    pList->clearSelection();
    pList->item(iRow)->setSelected(true);
}

// Whether no box is checked, no row selected and the status empty.
bool isPageEmpty(const PropertyTabHighlights* pPage)
{
    // findChildren searches all levels and also returns hidden boxes, so a checked "Roles" counts
    // even on a graph that does not offer it.
    for (QCheckBox* pBox : pPage->findChildren<QCheckBox*>())
        if (pBox->isChecked())
            return false;
    for (QListWidget* pList : pPage->findChildren<QListWidget*>())
        if (!pList->selectedItems().isEmpty())
            return false;
    return pPage->getStatusComboBox()->currentText().isEmpty();
}

// Counts department boxes only; the business cards inside them have display states of their own.
int countChartBoxes(DepartmentGraph* pChart, ITEM_DISPLAY_STATE eState)
{
    int iCount = 0;
    for (const DepartmentControl* pControl : pChart->getWorkspace()->getDepartmentControls())
        iCount += pControl->getItemDisplayState() == eState ? 1 : 0;
    return iCount;
}
} // namespace

void TestHighlightPage::init()
{
    // Runs before every test and every data row, so settings changed by one do not reach the next.
    TestSupport::resetSettings();
}

// The relation graph offers all five kinds, the other two only three each, and its box of kinds is
// ten pixels higher: 119 instead of 109. The page height checked in the test is the same for all
// three.
void TestHighlightPage::kindBoxesFollowTheGraph_data()
{
    QTest::addColumn<int>("iGraph");
    QTest::addColumn<QStringList>("strListKinds");
    QTest::addColumn<int>("iKindBoxHeight");
    QTest::newRow("chart") << int(PagesFixture::CHART)
                           << QStringList{"People", "Material resources", "Departments"} << 109;
    QTest::newRow("workgroups") << int(PagesFixture::WORKGROUPS)
                                << QStringList{"People", "Material resources", "Workgroups"} << 109;
    QTest::newRow("relations") << int(PagesFixture::RELATIONS)
                               << QStringList{"People", "Material resources", "Departments", "Workgroups", "Roles"}
                               << 119;
}

void TestHighlightPage::kindBoxesFollowTheGraph()
{
    QFETCH(int, iGraph);
    QFETCH(QStringList, strListKinds);
    QFETCH(int, iKindBoxHeight);
    Shown r;
    QVERIFY(r.show(static_cast<PagesFixture::GRAPH>(iGraph)));
    QCOMPARE(visibleKinds(r.pPage), strListKinds);
    QCOMPARE(r.pPage->getKindBox()->height(), iKindBoxHeight);
    QCOMPARE(r.pPage->getHeight(), 380);
    // The lists are filled from the database and the registries; the
    // country and language lists begin with their empty row.
    QVERIFY(r.pPage->getKeywordList()->count() > 0);
    QVERIFY(r.pPage->getCategoryList()->count() > 0);
    QVERIFY(r.pPage->getCountryList()->count() > 1);
    QVERIFY(r.pPage->getCountryList()->item(0)->text().isEmpty());
    QVERIFY(r.pPage->getLanguageList()->item(0)->text().isEmpty());
    QVERIFY(r.pPage->getStatusComboBox()->count() > 1);
    // The page holds exactly the graph of the mode.
    QCOMPARE(r.pPage->getDepartmentGraph() != nullptr, iGraph == PagesFixture::CHART);
    // Both sides are bool, so each of the three lines demands the page's pointer for the graph of
    // this row and null for the other two.
    QCOMPARE(r.pPage->getWorkgroupGraph() != nullptr, iGraph == PagesFixture::WORKGROUPS);
    QCOMPARE(r.pPage->getItemGraph() != nullptr, iGraph == PagesFixture::RELATIONS);
}

void TestHighlightPage::theGraphsMenuOpensThePage_data()
{
    // Shares the rows of the other test; only the iGraph column is fetched here.
    kindBoxesFollowTheGraph_data();
}

// "Highlight..." in a graph's canvas menu shows the box on the highlight
// page, whichever pages stand before it.
void TestHighlightPage::theGraphsMenuOpensThePage()
{
    QFETCH(int, iGraph);
    Shown r;
    QVERIFY(r.show(static_cast<PagesFixture::GRAPH>(iGraph)));
    QTabWidget* pTabs = r.f.box()->getTabWidget();
    // Starts from the first tab, so that ending on the last one shows that the menu command
    // changed the tab.
    pTabs->setCurrentIndex(0);
    r.f.box()->setNoActualItems();
    if (auto* pChart = qobject_cast<DepartmentGraph*>(r.pGraph))
        pChart->getWorkspace()->showHighlightProperties();
    else if (auto* pWorkgroups = qobject_cast<WorkgroupGraph*>(r.pGraph))
        pWorkgroups->getWorkspace()->showHighlightProperties();
    else
        qobject_cast<ItemGraph*>(r.pGraph)->showHighlightProperties();
    // The request is handled through the event loop. QTRY_VERIFY keeps processing events until the
    // condition holds or its timeout ends, so the tab is read only after the box has settled.
    QTRY_VERIFY(!r.f.box()->isRequestPending() && r.f.box()->getCurrentObject() == r.pGraph);
    QVERIFY(qobject_cast<PropertyTabHighlights*>(pTabs->currentWidget()));
    QCOMPARE(pTabs->currentIndex(), pTabs->count() - 1);
}

void TestHighlightPage::eachControlReachesItsCriterion_data()
{
    QTest::addColumn<QString>("strControl");
    for (const char* pName : {"Workgroup Managers", "Department Managers", "Status", "Women", "Men",
                              "unknown gender", "People", "Material resources", "Departments", "Workgroups", "Roles",
                              "Keywords", "Categories", "Languages", "Countries"})
        QTest::newRow(pName) << QString::fromLatin1(pName);
}

// Each of the fifteen criteria, changed as the user changes it, is in the
// filter at once, the others stay as they were.
void TestHighlightPage::eachControlReachesItsCriterion()
{
    QFETCH(QString, strControl);
    Shown r;
    // The relation graph is the one that shows all five kind boxes, so every row can use a control
    // the user really sees.
    QVERIFY(r.show(PagesFixture::RELATIONS));
    PropertyTabHighlights* p = r.pPage;
    HighlightItems* pFilter = r.filter();
    // The person criteria are offered with "People" only.
    p->getPeopleCheckBox()->click();
    QVERIFY(pFilter->isPeople());

    using Check = std::function<bool()>;
    // Has the ten criteria that are set by a check box. A name that is absent here, such as
    // "Status" or "Keywords", yields a null pointer below and takes one of the other branches.
    const QMap<QString, QCheckBox*> mapBoxes{
        {"Workgroup Managers", p->getWorkgroupManagersCheckBox()},
        {"Department Managers", p->getDepartmentManagersCheckBox()},
        {"Women", p->getWomenCheckBox()},
        {"Men", p->getMenCheckBox()},
        {"unknown gender", p->getUnknownGenderCheckBox()},
        {"People", p->getPeopleCheckBox()},
        {"Material resources", p->getMaterialsCheckBox()},
        {"Departments", p->getDepartmentsCheckBox()},
        {"Workgroups", p->getWorkgroupsCheckBox()},
        {"Roles", p->getRolesCheckBox()}};
    // Says for each criterion whether the filter has it set. "People" is left out because it is on
    // in every row that reaches the loop below; it is checked by itself at the end.
    const QMap<QString, Check> mapCriteria{
        {"Workgroup Managers", [&]() { return pFilter->isWorkgroupManagers(); }},
        {"Department Managers", [&]() { return pFilter->isDepartmentManagers(); }},
        {"Women", [&]() { return pFilter->isWomen(); }},
        {"Men", [&]() { return pFilter->isMen(); }},
        {"unknown gender", [&]() { return pFilter->isGenderUnknown(); }},
        {"Material resources", [&]() { return pFilter->isMaterialResources(); }},
        {"Departments", [&]() { return pFilter->isDepartments(); }},
        {"Workgroups", [&]() { return pFilter->isWorkgroups(); }},
        {"Roles", [&]() { return pFilter->isRoles(); }},
        {"Status", [&]() { return pFilter->getPersonStatus() != -1; }},
        {"Keywords", [&]() { return !pFilter->getKeywords().isEmpty(); }},
        {"Categories", [&]() { return !pFilter->getCategories().isEmpty(); }},
        {"Languages", [&]() { return !pFilter->getLanguages().isEmpty(); }},
        {"Countries", [&]() { return !pFilter->getCountries().isEmpty(); }}};

    // The box was already clicked on above, so this second click turns it off and must leave the
    // filter with nothing active.
    if (strControl == QStringLiteral("People"))
    {
        p->getPeopleCheckBox()->click();
        QVERIFY(!pFilter->isPeople());
        QVERIFY(!pFilter->isAnyHighlightActive());
        return;
    }
    if (QCheckBox* pBox = mapBoxes.value(strControl))
        pBox->click();
    else if (strControl == QStringLiteral("Status"))
    {
        QComboBox* pCombo = p->getStatusComboBox();
        // The filter holds the status as a number and uses -1 for none, so the chosen label is
        // converted by the database before the two are compared.
        pCombo->setCurrentIndex(1);
        QCOMPARE(pFilter->getPersonStatus(), r.f.pOrgaDB->getPersonStatusFromLabel(pCombo->currentText()));
    }
    else
    {
        QListWidget* pList = strControl == QStringLiteral("Keywords")     ? p->getKeywordList()
                             : strControl == QStringLiteral("Categories") ? p->getCategoryList()
                             : strControl == QStringLiteral("Languages")  ? p->getLanguageList()
                                                                          : p->getCountryList();
        // Takes the last row because the country and language lists begin with an empty row, which
        // would add nothing to the filter.
        const int iRow = pList->count() - 1;
        selectOnly(pList, iRow);
        // Language and country rows carry a pointer to their object, so identity is compared.
        // Keywords and categories are compared by their tag path, which is the text of the row.
        const void* pExpected = pList->item(iRow)->data(Qt::UserRole).value<void*>();
        if (strControl == QStringLiteral("Keywords"))
            QCOMPARE(pFilter->getKeywords().value(0)->getTagPathAsString(), pList->item(iRow)->text());
        else if (strControl == QStringLiteral("Categories"))
            QCOMPARE(pFilter->getCategories().value(0)->getTagPathAsString(), pList->item(iRow)->text());
        else if (strControl == QStringLiteral("Languages"))
            QCOMPARE(static_cast<const void*>(pFilter->getLanguages().value(0)), pExpected);
        else
            QCOMPARE(static_cast<const void*>(pFilter->getCountries().value(0)), pExpected);
    }
    // Exactly one of the fourteen entries may be true. For "Women", isWomen must return true and
    // the other thirteen false; on a failure the message names the criterion that differs.
    for (auto it = mapCriteria.cbegin(); it != mapCriteria.cend(); ++it)
        QVERIFY2(it.value()() == (it.key() == strControl), qPrintable(it.key()));
    QVERIFY(pFilter->isPeople());
}

// Unchecked "People" disables the person controls; they keep their states,
// which still reach the filter with the next change.
void TestHighlightPage::personControlsFollowPeopleAndKeepTheirStates()
{
    Shown r;
    QVERIFY(r.show(PagesFixture::CHART));
    PropertyTabHighlights* p = r.pPage;
    // "People" is unchecked on a fresh page, so the person controls start disabled.
    for (QWidget* pControl : personControls(p))
        QVERIFY(!pControl->isEnabled());
    // A click on a disabled box does nothing.
    p->getWomenCheckBox()->click();
    QVERIFY(!p->getWomenCheckBox()->isChecked());
    QVERIFY(!r.filter()->isWomen());

    p->getPeopleCheckBox()->click();
    for (QWidget* pControl : personControls(p))
        QVERIFY(pControl->isEnabled());
    p->getWomenCheckBox()->click();
    p->getPeopleCheckBox()->click();
    for (QWidget* pControl : personControls(p))
        QVERIFY(!pControl->isEnabled());
    // "Women" was checked while "People" was on, and both the box and the filter keep it after
    // "People" is switched off. The filter then holds women without people.
    QVERIFY(p->getWomenCheckBox()->isChecked());
    QVERIFY(r.filter()->isWomen());
    QVERIFY(!r.filter()->isPeople());
    // The hidden "Roles" passes its state like the others.
    p->getRolesCheckBox()->setChecked(true);
    // This click is the change after which the filter must hold the states of all boxes, the
    // hidden and the disabled ones included.
    p->getMaterialsCheckBox()->click();
    QVERIFY(r.filter()->isRoles());
    QVERIFY(r.filter()->isWomen());
}

// "People" and then "Women" on the sample chart: every department box and
// the cards of the men fade, the women's cards stay as they are.
void TestHighlightPage::womenOnTheChartFadeTheRest()
{
    Shown r;
    QVERIFY(r.show(PagesFixture::CHART));
    auto* pChart = qobject_cast<DepartmentGraph*>(r.pGraph);
    const int iBoxes = pChart->getWorkspace()->getDepartmentControls().count();
    QVERIFY(iBoxes > 0);
    r.pPage->getPeopleCheckBox()->click();
    r.pPage->getWomenCheckBox()->click();
    // "Departments" is not checked, so no department box matches the filter and all of them must
    // fade.
    QCOMPARE(countChartBoxes(pChart, IDS_FADED), iBoxes);
    int iWomen = 0;
    int iMen = 0;
    for (const DepartmentControl* pControl : pChart->getWorkspace()->getDepartmentControls())
        for (const BusinessCardControl* pCard : pControl->getBusinessCards())
        {
            // A card may show something other than a person; such cards are passed over.
            const auto* pPerson = qobject_cast<const Person*>(pCard->getItem());
            if (!pPerson)
                continue;
            // Every person who is not female is counted in iMen, whatever the stored value, and
            // the card is expected to fade.
            const bool bWoman = pPerson->getSex() == SEX_FEMALE;
            (bWoman ? iWomen : iMen) += 1;
            QCOMPARE(pCard->getItemDisplayState(), bWoman ? IDS_HIGHLIGHTED : IDS_FADED);
        }
    // Without at least one card on each side, the comparisons in the loop would prove nothing.
    QVERIFY(iWomen > 0 && iMen > 0);
}

void TestHighlightPage::resetClearsPageFilterAndChart()
{
    Shown r;
    QVERIFY(r.show(PagesFixture::CHART));
    auto* pChart = qobject_cast<DepartmentGraph*>(r.pGraph);
    const int iBoxes = pChart->getWorkspace()->getDepartmentControls().count();
    PropertyTabHighlights* p = r.pPage;
    p->getPeopleCheckBox()->click();
    p->getMenCheckBox()->click();
    p->getDepartmentsCheckBox()->click();
    p->getStatusComboBox()->setCurrentIndex(1);
    selectOnly(p->getKeywordList(), 0);
    selectOnly(p->getCountryList(), 3);
    // Makes sure the filter has changed at least one box, as otherwise the comparison after the
    // reset would hold even if the reset did nothing.
    QVERIFY(countChartBoxes(pChart, IDS_NORMAL) < iBoxes);

    p->getResetButton()->click();
    QVERIFY(isPageEmpty(p));
    // Resetting also unchecks "People", so the person controls must be disabled again.
    for (QWidget* pControl : personControls(p))
        QVERIFY(!pControl->isEnabled());
    QVERIFY(!r.filter()->isAnyHighlightActive());
    QCOMPARE(countChartBoxes(pChart, IDS_NORMAL), iBoxes);
}

// A filter with two countries far apart in the sorted list, the
// departments kind, a keyword and a status, shown on a page built anew;
// building it writes nothing back into the filter.
void TestHighlightPage::aRebuiltPageShowsTheFilter()
{
    Shown r;
    QVERIFY(r.show(PagesFixture::CHART));
    QListWidget* pCountries = r.pPage->getCountryList();
    const int iLast = pCountries->count() - 1;
    // Row 0 is the empty one, so the countries come from row 1 and the last row. With iLast at 3
    // or more, at least one unselected row lies between them.
    QVERIFY(iLast > 2);
    auto countryAt = [pCountries](int iRow) {
        return static_cast<Country*>(pCountries->item(iRow)->data(Qt::UserRole).value<void*>());
    };
    // The last row is put first on purpose of the later comparison: a page that wrote its
    // selection back in list order would turn the order iLast, 1 into 1, iLast and fail it.
    const QList<Country*> listCountries{countryAt(iLast), countryAt(1)};
    // Texts are copied before the rebuild, since the list and combo box they come from belong to
    // the old page.
    const QString strKeyword = r.pPage->getKeywordList()->item(1)->text();
    const QString strStatus = r.pPage->getStatusComboBox()->itemText(2);
    const int iStatus = r.f.pOrgaDB->getPersonStatusFromLabel(strStatus);
    // The arguments follow the order of the rows in eachControlReachesItsCriterion_data. The true
    // values at positions two, seven and nine are therefore "Department Managers", "People" and
    // "Departments", with the status number at position three.
    r.filter()->setHighlights(false, true, iStatus, false, false, false, true, false, true, false, false,
                              QStringList(strKeyword), QStringList(), QList<Language*>(), listCountries);

    QVERIFY(r.rebuild());
    PropertyTabHighlights* p = r.pPage;
    QVERIFY(p->getDepartmentsCheckBox()->isChecked());
    QVERIFY(p->getPeopleCheckBox()->isChecked());
    QVERIFY(p->getDepartmentManagersCheckBox()->isChecked());
    QVERIFY(p->getDepartmentManagersCheckBox()->isEnabled());
    QCOMPARE(p->getStatusComboBox()->currentText(), strStatus);
    QCOMPARE(p->getKeywords(), QStringList(strKeyword));
    QCOMPARE(p->getCountryList()->selectedItems().count(), 2);
    QVERIFY(p->getCountryList()->item(1)->isSelected());
    QVERIFY(p->getCountryList()->item(iLast)->isSelected());
    QVERIFY(p->getCategoryList()->selectedItems().isEmpty());
    // Compares the pointers and their order with the list passed in, which shows that selecting
    // the rows while the page was built did not change the filter.
    QCOMPARE(r.filter()->getCountries(), listCountries);
    QCOMPARE(r.filter()->getPersonStatus(), iStatus);
    QCOMPARE(r.filter()->getKeywords().count(), 1);
}

void TestHighlightPage::theEmptyCountryRowAddsNothing()
{
    Shown r;
    QVERIFY(r.show(PagesFixture::WORKGROUPS));
    // Row 0 is selected in both lists, yet it stands for no country or language, so neither the
    // page nor the filter may report one.
    selectOnly(r.pPage->getCountryList(), 0);
    selectOnly(r.pPage->getLanguageList(), 0);
    QVERIFY(r.pPage->getCountriesAsList().isEmpty());
    QVERIFY(r.filter()->getCountries().isEmpty());
    QVERIFY(r.filter()->getLanguages().isEmpty());
    QVERIFY(!r.filter()->isAnyHighlightActive());
}

// A status whose label the database no longer offers shows as empty, and
// the next change writes no status.
void TestHighlightPage::aVanishedStatusLabelShowsEmptyAndWritesNone()
{
    Shown r;
    QVERIFY(r.show(PagesFixture::CHART));
    // 987 is a status number without a label in the sample database. "People" is set as well, so
    // that the "Men" box is enabled on the rebuilt page and can be clicked.
    r.filter()->setHighlights(false, false, 987, false, false, false, true, false, false, false, false,
                              QStringList(), QStringList(), QList<Language*>(), QList<Country*>());
    QVERIFY(r.rebuild());
    QVERIFY(r.pPage->getStatusComboBox()->currentText().isEmpty());
    // Building the page leaves the unknown number alone; it is lost only with the user's next
    // change, when the page passes on its empty status as -1.
    QCOMPARE(r.filter()->getPersonStatus(), 987);
    r.pPage->getMenCheckBox()->click();
    QCOMPARE(r.filter()->getPersonStatus(), -1);
    QVERIFY(r.filter()->isMen());
}

void TestHighlightPage::closingTheBoxResetsTheShownGraph_data()
{
    QTest::addColumn<int>("iGraph");
    QTest::newRow("chart") << int(PagesFixture::CHART);
    QTest::newRow("workgroups") << int(PagesFixture::WORKGROUPS);
    QTest::newRow("relations") << int(PagesFixture::RELATIONS);
}

void TestHighlightPage::closingTheBoxResetsTheShownGraph()
{
    QFETCH(int, iGraph);
    Shown r;
    QVERIFY(r.show(static_cast<PagesFixture::GRAPH>(iGraph)));
    // "Material resources" is used because it works without "People" being checked first.
    r.pPage->getMaterialsCheckBox()->click();
    QVERIFY(r.filter()->isAnyHighlightActive());
    r.f.box()->getCloseButton()->click();
    // Waits for the box to be hidden, so the filter is read after closing is complete.
    QTRY_VERIFY(r.f.box()->isHidden());
    QVERIFY(!r.filter()->isAnyHighlightActive());
}

// The filter is not stored in the database: the page stays usable where
// the database cannot be saved.
void TestHighlightPage::aReadOnlyDatabaseKeepsThePagesUsable()
{
    Shown r;
    QVERIFY(r.f.load());
    // Shown::show is not used here because the access values must change after loading but before
    // the graph and its pages are built. The next line confirms that the database now counts as
    // not editable.
    r.f.pOrgaDB->getDatabaseACLPointer()->setValues(3, 0);
    QVERIFY(!PropertyBox::canBeEdited(r.f.pOrgaDB));
    r.pGraph = r.f.showGraph(PagesFixture::CHART);
    QVERIFY(r.f.showPages(r.pGraph));
    r.pPage = r.f.page<PropertyTabHighlights>();
    QVERIFY(r.pPage);
    QVERIFY(r.pPage->getPeopleCheckBox()->isEnabled());
    QVERIFY(r.pPage->getResetButton()->isEnabled());
    r.pPage->getPeopleCheckBox()->click();
    // The person controls must still follow "People", and the click must still reach the filter,
    // although nothing can be saved. The Apply button stays hidden.
    QVERIFY(r.pPage->getStatusComboBox()->isEnabled());
    QVERIFY(r.filter()->isPeople());
    QVERIFY(r.f.box()->getApplyButton()->isHidden());
}
