/*
 * Drives the format and show pages of the relation graph through their own controls and compares
 * the outcome with the graph's getters. Each test builds a Shown and calls show() inside QVERIFY,
 * because the graph and page pointers are null until then. A setting that the graph has to start
 * with is written before show(), which creates the graph. Cards load in the background, so tests
 * that depend on a finished reload wait until isBusy() is false. Refresh and card counts are
 * compared with a value taken beforehand, not with fixed numbers.
 */
#include "tst_RelationGraphPages.h"

#include "PagesFixture.h"

#include "DBInterfaces/DatabaseACL.h"
#include "LogCapture.h"
#include "PropertyBox/PropertyTab/PropertyTabHighlights.h"
#include "PropertyBox/PropertyTab/PropertyTabItemGraphFormat.h"
#include "PropertyBox/PropertyTab/PropertyTabItemGraphShow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>

#include <functional>
#include <memory>

namespace
{
// The common setup of the tests. A false result from show() means that loading, the graph, a page
// or the wait for the cards failed, and the pointers must not be used then.
struct Shown
{
    // Declared first and so destroyed last: pEmptyGraph is built on this fixture's explorer and
    // has to go before it.
    PagesFixture f;
    QPointer<ItemGraph> pGraph;
    // A graph of the window without a centre yet.
    std::unique_ptr<ItemGraph> pEmptyGraph;
    // Plain pointers to pages that belong to the box. They dangle once the graph's pages are gone,
    // so a test that closes the graph takes QPointers of its own.
    PropertyTabItemGraphFormat* pFormat = nullptr;
    PropertyTabItemGraphShow* pShow = nullptr;

    // The relation graph around a person (none: an empty graph) and its
    // three pages in the box; the settings are the test's from here on.
    bool show(bool bCentre = true, bool bReadOnly = false)
    {
        if (!f.load())
            return false;
        // Done before the graph and the pages exist, so that they are built on a database that is
        // already locked.
        if (bReadOnly)
            f.pOrgaDB->getDatabaseACLPointer()->setValues(3, 0);
        f.window()->resize(1000, 700);
        f.window()->show();
        if (bCentre)
            pGraph = qobject_cast<ItemGraph*>(f.showGraph(PagesFixture::RELATIONS));
        else
        {
            pEmptyGraph = std::make_unique<ItemGraph>(nullptr, f.explorer());
            pEmptyGraph->resize(800, 600);
            // pGraph only observes here and pEmptyGraph stays the owner. The tests can use pGraph
            // in both cases.
            pGraph = pEmptyGraph.get();
        }
        // Also catches a view of another type, for which the qobject_cast above gives null.
        if (!pGraph)
            return false;
        if (!f.showPages(pGraph))
            return false;
        pFormat = f.page<PropertyTabItemGraphFormat>();
        pShow = f.page<PropertyTabItemGraphShow>();
        // A missing page fails at once, as the && stops before the wait. qWaitFor() keeps the
        // event loop running while the cards load and gives false when its time is up.
        return pFormat && pShow && QTest::qWaitFor([this]() { return !pGraph->isBusy(); });
    }
};
} // namespace

void TestRelationGraphFormatPage::init()
{
    // QtTest calls this before each test function and each data row, so settings written by one
    // test do not reach the next.
    TestSupport::resetSettings();
}

void TestRelationGraphFormatPage::threePagesInTheirOrder()
{
    Shown r;
    QVERIFY(r.show());
    QCOMPARE(r.f.tabLabels(), (QStringList{"&Format", "&Show", "&Highlight"}));
    QCOMPARE(r.f.box()->getCurrentMode(), PROP_RELATION_GRAPH);
    QCOMPARE(r.pFormat->getItemGraph(), r.pGraph.data());
    QCOMPARE(r.pShow->getItemGraph(), r.pGraph.data());
    QCOMPARE(r.f.page<PropertyTabHighlights>()->getItemGraph(), r.pGraph.data());
    // The graph's own menu asks for the highlight page on its tab.
    r.pGraph->showHighlightProperties();
    // Tabs count from 0, so 2 is the third label, "&Highlight". The check waits because the switch
    // may need the event loop.
    QTRY_COMPARE(r.f.box()->getTabWidget()->currentIndex(), 2);
}

// Both bars run backwards: the graph gets the maximum minus the bar's value. With a maximum of
// 2000 for the distance, the bar at 1900 gives 2000 - 1900 = 100 pixels, and the bar at its
// minimum gives the full 2000.
void TestRelationGraphFormatPage::barsAreInverted()
{
    Shown r;
    QVERIFY(r.show());
    QScrollBar* pHeight = r.pFormat->getZAxisScrollBar();
    pHeight->setValue(pHeight->minimum());
    QCOMPARE(r.pGraph->getZHeightEllipsoid(), 5000.0f);
    QCOMPARE(r.pFormat->getZAxisValueLabel()->text(), QStringLiteral("5000 pixels"));
    pHeight->setValue(pHeight->maximum());
    QCOMPARE(r.pGraph->getZHeightEllipsoid(), 0.0f);
    QCOMPARE(r.pFormat->getZAxisValueLabel()->text(), QStringLiteral("0 pixels"));
    QScrollBar* pDistance = r.pFormat->getLevelDistanceScrollBar();
    pDistance->setValue(pDistance->minimum());
    QCOMPARE(r.pGraph->getDistanceBetweenLevels(), 2000);
    pDistance->setValue(1900);
    QCOMPARE(r.pGraph->getDistanceBetweenLevels(), 100);
    QCOMPARE(r.pFormat->getLevelDistanceValueLabel()->text(), QStringLiteral("100 pixels"));
}

void TestRelationGraphFormatPage::aFractionalHeightShowsTruncated()
{
    Shown r;
    // Has to come before show(), since the graph takes its height from the settings when it is
    // created.
    QSettings().setValue(QStringLiteral("ItemGraph/ZHeightEllipsoid"), 499.7);
    QVERIFY(r.show());
    QCOMPARE(r.pFormat->getZAxisValueLabel()->text(), QStringLiteral("499 pixels"));
    // The bar is placed from the truncated height as well: 5000 - 499 = 4501. Rounding would give
    // 500 for the label and 4500 for the bar.
    QCOMPARE(r.pFormat->getZAxisScrollBar()->value(), 5000 - 499);
}

void TestRelationGraphFormatPage::theEllipseBoxShowsItsControls()
{
    Shown r;
    QVERIFY(r.show());
    PropertyTabItemGraphFormat* p = r.pFormat;
    // The ellipse is switched on by a click if needed, so the test does not depend on the default
    // state.
    if (!p->getShowEllipseCheckBox()->isChecked())
        p->getShowEllipseCheckBox()->click();
    QVERIFY(r.pGraph->isShowEllipse());
    // The expected value is the opposite of the present one and is taken before the click. It is
    // used again at the end to show that hiding the box does not change its state.
    const bool b3D = !p->get3DEffectCheckBox()->isChecked();
    p->get3DEffectCheckBox()->click();
    QCOMPARE(r.pGraph->isDrawEllipseIn3D(), b3D);

    p->getShowEllipseCheckBox()->click();
    QVERIFY(!r.pGraph->isShowEllipse());
    // isHidden() tells whether the control itself was hidden. isVisible() would also be false just
    // because the page is not the tab in front.
    QVERIFY(p->get3DEffectCheckBox()->isHidden());
    QVERIFY(p->get2ndColorButton()->isHidden());
    p->getShowEllipseCheckBox()->click();
    QVERIFY(r.pGraph->isShowEllipse());
    QVERIFY(!p->get3DEffectCheckBox()->isHidden());
    QVERIFY(!p->get2ndColorButton()->isHidden());
    QCOMPARE(p->get3DEffectCheckBox()->isChecked(), b3D);
}

void TestRelationGraphFormatPage::nativeColorsDisableTheFill()
{
    Shown r;
    QVERIFY(r.show());
    PropertyTabItemGraphFormat* p = r.pFormat;
    // Starts from native colours off, so that the next click on the box is sure to switch them on.
    if (p->getNativeColorsCheckBox()->isChecked())
        p->getNativeColorsCheckBox()->click();
    QVERIFY(p->getFillWithColorCheckBox()->isEnabled());
    QVERIFY(p->getFillColorButton()->isEnabled());
    p->getNativeColorsCheckBox()->click();
    QVERIFY(r.pGraph->isNativeBCColors());
    QVERIFY(!p->getFillWithColorCheckBox()->isEnabled());
    QVERIFY(!p->getFillColorButton()->isEnabled());
    p->getNativeColorsCheckBox()->click();
    QVERIFY(!r.pGraph->isNativeBCColors());
    QVERIFY(p->getFillWithColorCheckBox()->isEnabled());
    QVERIFY(p->getFillColorButton()->isEnabled());

    // Loading a graph with native colours disables the box only: its
    // colour button keeps its state.
    r.pGraph->setNativeBCColors(true);
    // The flag was set on the graph and not by a click, so the fill box can only be disabled by
    // loading the graph into the page. Both fill controls were enabled just before.
    p->setItemGraph(r.pGraph);
    QVERIFY(!p->getFillWithColorCheckBox()->isEnabled());
    QVERIFY(p->getFillColorButton()->isEnabled());
}

// The row names steer the test. A name that ends in "colour" is a button that asks for a colour,
// and "levels" has a branch of its own. The others are switches, among them "Fill with color" and
// "Native colors", whose spelling keeps them out of the colour branch.
void TestRelationGraphFormatPage::eachHandlerReachesTheGraph_data()
{
    QTest::addColumn<QString>("strControl");
    for (const char* pName : {"3D effect", "Show border", "straight and directed", "rounded", "levels", "Show frames",
                              "Fill with color", "Native colors", "ellipse colour", "2nd colour", "border colour",
                              "line colour", "background colour", "fill colour"})
        QTest::newRow(pName) << QString::fromLatin1(pName);
}

// Each control, used as the user uses it, changes its value in the graph.
void TestRelationGraphFormatPage::eachHandlerReachesTheGraph()
{
    QFETCH(QString, strControl);
    Shown r;
    QVERIFY(r.show());
    PropertyTabItemGraphFormat* p = r.pFormat;
    ItemGraph* g = r.pGraph;
    if (!p->getShowEllipseCheckBox()->isChecked())
        p->getShowEllipseCheckBox()->click();
    // An unusual colour, so that a match with the graph's value is unlikely to come from a
    // default.
    const QColor aChosen(12, 34, 56);
    using Value = std::function<QVariant()>;
    struct Row
    {
        QAbstractButton* pButton;
        // Reads the value from the graph, not from the page. QVariant lets flags and colours share
        // one table.
        Value fnValue;
    };
    // The graph has one flag for the two line styles, so the row "rounded" reads it negated. That
    // way true means "this button is chosen" for both radio buttons.
    const QMap<QString, Row> mapRows{
        {"3D effect", {p->get3DEffectCheckBox(), [g]() { return g->isDrawEllipseIn3D(); }}},
        {"Show border", {p->getShowBorderCheckBox(), [g]() { return g->isShowEllipseBorder(); }}},
        {"straight and directed", {p->getStraightRadioButton(), [g]() { return g->isStraightRelationLines(); }}},
        {"rounded", {p->getRoundedRadioButton(), [g]() { return !g->isStraightRelationLines(); }}},
        {"Show frames", {p->getShowFramesCheckBox(), [g]() { return g->isShowBCRectangles(); }}},
        {"Fill with color", {p->getFillWithColorCheckBox(), [g]() { return g->isColorizeBCs(); }}},
        {"Native colors", {p->getNativeColorsCheckBox(), [g]() { return g->isNativeBCColors(); }}},
        {"ellipse colour", {p->getEllipseColorButton(), [g]() { return g->getColorEllipse(); }}},
        {"2nd colour", {p->get2ndColorButton(), [g]() { return g->getColorEllipse2(); }}},
        {"border colour", {p->getBorderColorButton(), [g]() { return g->getColorEllipseBorder(); }}},
        {"line colour", {p->getLineColorButton(), [g]() { return g->getLineColor(); }}},
        {"background colour", {p->getBackgroundColorButton(), [g]() { return g->getBkdColor(); }}},
        {"fill colour", {p->getFillColorButton(), [g]() { return g->getBusinessCardBrush().color(); }}}};

    if (strControl == QStringLiteral("levels"))
    {
        // The card count has to start above 1, or a drop to fewer cards could not be seen. It is
        // read again only after the reload has ended.
        const int iLoads = g->getLoadedCardCount();
        QVERIFY(iLoads > 1);
        p->getLevelsSpinBox()->setValue(1);
        QCOMPARE(g->getMaxLevel(), 1);
        QTRY_VERIFY(!g->isBusy());
        QVERIFY(g->getLoadedCardCount() < iLoads);
        return;
    }
    const Row aRow = mapRows.value(strControl);
    // A name without a row in the map gives an empty Row with a null button, so a new data row
    // that was forgotten above fails here instead of crashing.
    QVERIFY(aRow.pButton);
    if (strControl.endsWith(QStringLiteral("colour")))
    {
        // The answer has to be waiting before the click, because the click asks for the colour and
        // the result is compared right after it.
        TestSupport::prompts().queueChoice(aChosen);
        aRow.pButton->click();
        QCOMPARE(aRow.fnValue().value<QColor>(), aChosen);
        return;
    }
    // Clicking a radio button that is already chosen changes nothing. The other one is chosen
    // first, so that the click under test is a real change.
    if (strControl == QStringLiteral("rounded"))
        p->getStraightRadioButton()->click();
    if (strControl == QStringLiteral("straight and directed"))
        p->getRoundedRadioButton()->click();
    const bool bBefore = aRow.fnValue().toBool();
    aRow.pButton->click();
    // A check box has to flip, while a radio button has to end up chosen. For "rounded" the flag
    // goes from false to true.
    QCOMPARE(aRow.fnValue().toBool(), !bBefore || strControl == QStringLiteral("rounded") ||
                                          strControl == QStringLiteral("straight and directed"));
    // A second click brings a check box back to its first value. A radio button cannot be switched
    // off by clicking it, so it is left out.
    if (!aRow.pButton->inherits("QRadioButton"))
    {
        aRow.pButton->click();
        QCOMPARE(aRow.fnValue().toBool(), bBefore);
    }
}

void TestRelationGraphFormatPage::aCancelledColorChangesNothing()
{
    Shown r;
    QVERIFY(r.show());
    const QColor aBefore = r.pGraph->getColorEllipse();
    const QColor aBackground = r.pGraph->getBkdColor();
    // One cancelled answer is queued for each click. The invalid colour that comes with it must
    // not reach the graph.
    TestSupport::prompts().queueChoice(QColor(), false);
    r.pFormat->getEllipseColorButton()->click();
    TestSupport::prompts().queueChoice(QColor(), false);
    r.pFormat->getBackgroundColorButton()->click();
    QCOMPARE(r.pGraph->getColorEllipse(), aBefore);
    QCOMPARE(r.pGraph->getBkdColor(), aBackground);
}

// Skin 9 on a graph with a centre: the page shows its values, and the next
// relation graph starts with them.
void TestRelationGraphFormatPage::aSkinIsShownAndStartsTheNextGraph()
{
    Shown r;
    QVERIFY(r.show());
    // The reload is awaited before the page is read, because a skin on a graph with a centre loads
    // the cards again.
    r.pFormat->getSkinButton(9)->click();
    QTRY_VERIFY(!r.pGraph->isBusy());
    PropertyTabItemGraphFormat* p = r.pFormat;
    QCOMPARE(r.pGraph->getBkdColor(), QColor(Qt::black));
    QVERIFY(r.pGraph->isShowEllipseBorder());
    QCOMPARE(r.pGraph->getLineColor(), QColor(Qt::lightGray));
    QVERIFY(p->getShowEllipseCheckBox()->isChecked());
    QVERIFY(p->get3DEffectCheckBox()->isChecked());
    QVERIFY(p->getShowBorderCheckBox()->isChecked());
    QVERIFY(p->getStraightRadioButton()->isChecked());
    QVERIFY(p->getNativeColorsCheckBox()->isChecked());
    // The skin switches native colours on, and these disable the fill box as they do after a
    // click.
    QVERIFY(!p->getFillWithColorCheckBox()->isEnabled());
    QCOMPARE(p->getZAxisValueLabel()->text(), QStringLiteral("500 pixels"));

    // The new graph shares only the explorer with the first one, so the skin's values must have
    // been stored outside that graph. The page is not involved in these checks.
    ItemGraph aNext(nullptr, r.f.explorer());
    QCOMPARE(aNext.getBkdColor(), QColor(Qt::black));
    QCOMPARE(aNext.getColorEllipse(), QColor(Qt::black));
    QCOMPARE(aNext.getColorEllipse2(), QColor(Qt::white));
    QVERIFY(aNext.isShowEllipseBorder());
    QVERIFY(aNext.isDrawEllipseIn3D());
    QCOMPARE(aNext.getLineColor(), QColor(Qt::lightGray));
}

// "&Default" after a skin: the levels and their distance come back, the
// 3-D flag and the second colour stay the skin's.
void TestRelationGraphFormatPage::defaultsAfterASkin()
{
    Shown r;
    QVERIFY(r.show());
    // Levels and distance are moved away from their defaults of 3 and 130 first, otherwise their
    // return could not be noticed. The inverted bar at 2000 - 200 = 1800 gives a distance of 200.
    r.pFormat->getLevelsSpinBox()->setValue(5);
    r.pFormat->getLevelDistanceScrollBar()->setValue(2000 - 200);
    QTRY_VERIFY(!r.pGraph->isBusy());
    r.pFormat->getSkinButton(10)->click();
    QTRY_VERIFY(!r.pGraph->isBusy());
    // The skin leaves the number of levels and their distance alone, so what changes them below is
    // the default button.
    QCOMPARE(r.pGraph->getMaxLevel(), 5);
    QCOMPARE(r.pGraph->getDistanceBetweenLevels(), 200);
    const QColor aSecond = r.pGraph->getColorEllipse2();
    QCOMPARE(aSecond, QColor(Qt::darkRed));
    r.pFormat->getDefaultButton()->click();
    QTRY_VERIFY(!r.pGraph->isBusy());
    QCOMPARE(r.pGraph->getMaxLevel(), 3);
    QCOMPARE(r.pGraph->getDistanceBetweenLevels(), 130);
    QCOMPARE(r.pFormat->getLevelsSpinBox()->value(), 3);
    QCOMPARE(r.pFormat->getLevelDistanceValueLabel()->text(), QStringLiteral("130 pixels"));
    // These two values outlive the default button, while the background goes back to its grey.
    QVERIFY(r.pGraph->isDrawEllipseIn3D());
    QCOMPARE(r.pGraph->getColorEllipse2(), aSecond);
    QCOMPARE(r.pGraph->getBkdColor(), QColor(160, 160, 164));
}

void TestRelationGraphFormatPage::aSkinWithoutCentreOnlyArranges()
{
    Shown r;
    QVERIFY(r.show(false));
    QVERIFY(!r.pGraph->getStartBusinessCardControl());
    // Started after the setup, so that only messages caused by the skin are counted.
    LogCapture aLog;
    r.pFormat->getSkinButton(1)->click();
    // The skin must not bring in a start card of its own. Its colours and the state of the page
    // are still applied, as the checks below show.
    QVERIFY(!r.pGraph->getStartBusinessCardControl());
    QCOMPARE(r.pGraph->getBkdColor(), QColor(Qt::white));
    QVERIFY(!r.pFormat->getShowEllipseCheckBox()->isChecked());
    QVERIFY(r.pFormat->get3DEffectCheckBox()->isHidden());
    QVERIFY2(aLog.errors().isEmpty(), qPrintable(aLog.lines().join('\n')));
}

// The graph's look and choice are not stored in the database: its pages
// stay usable where the database cannot be saved.
void TestRelationGraphFormatPage::aReadOnlyDatabaseKeepsThePagesUsable()
{
    Shown r;
    QVERIFY(r.show(true, true));
    // Makes sure that the database really is locked. Without this the checks below would pass for
    // the wrong reason.
    QVERIFY(!PropertyBox::canBeEdited(r.f.pOrgaDB));
    // The fill box is the one exception, since native colours may disable it whatever the rights
    // are. Its colour button needs no exception, because loading a graph does not disable it.
    for (QWidget* pPage : {static_cast<QWidget*>(r.pFormat), static_cast<QWidget*>(r.pShow)})
        for (QAbstractButton* pButton : pPage->findChildren<QAbstractButton*>())
            QVERIFY2(pButton->isEnabled() || pButton == r.pFormat->getFillWithColorCheckBox(),
                     qPrintable(pButton->text()));
    // A spin box is no QAbstractButton, so the loop above does not reach it.
    QVERIFY(!r.pFormat->getLevelsSpinBox()->isReadOnly());
    r.pShow->getRolesCheckBox()->click();
    QVERIFY(r.pGraph->isShowRoles());
    r.pFormat->getShowBorderCheckBox()->click();
    QVERIFY(r.pGraph->isShowEllipseBorder());
    QVERIFY(r.f.box()->getApplyButton()->isHidden());
}

// The graph goes while its pages are shown: they let go of it, and no
// click on any of their controls reaches it afterwards.
void TestRelationGraphFormatPage::aClosedGraphIsReachedByNoControl()
{
    Shown r;
    QVERIFY(r.show());
    // QPointers, because the pages are deleted before the test ends and the pointers in r would
    // then dangle.
    QPointer<PropertyTabItemGraphFormat> pFormat = r.pFormat;
    QPointer<PropertyTabItemGraphShow> pShow = r.pShow;
    QPointer<PropertyTabHighlights> pHighlights = r.f.page<PropertyTabHighlights>();
    // The window shows one view at a time: the chart takes the graph's place.
    r.f.showGraph(PagesFixture::CHART);
    // The QPointer in r turns null when the graph is destroyed, so this proves that it is gone and
    // not merely hidden.
    QVERIFY(!r.pGraph);
    // The pages outlive the graph for a while. This gap is what the test is about: a control used
    // now must not touch the deleted graph.
    QVERIFY(pFormat && pShow && pHighlights);
    QVERIFY(!pFormat->getItemGraph() && !pShow->getItemGraph() && !pHighlights->getItemGraph());
    for (QWidget* pPage : {static_cast<QWidget*>(pFormat.data()), static_cast<QWidget*>(pShow.data()),
                           static_cast<QWidget*>(pHighlights.data())})
    {
        for (QAbstractButton* pButton : pPage->findChildren<QAbstractButton*>())
        {
            // click() does nothing on a disabled button, so each one is enabled first to make sure
            // that its handler runs.
            pButton->setEnabled(true);
            pButton->click();
        }
        for (QScrollBar* pBar : pPage->findChildren<QScrollBar*>())
            pBar->setValue(pBar->maximum() / 2);
        // Paints at once instead of waiting for the event loop, while the page still exists
        // without a graph.
        pPage->repaint();
    }
    pFormat->getLevelsSpinBox()->setValue(7);
    // The pages go only when the event loop runs again, which this wait takes care of. No page may
    // be used after it.
    QTRY_VERIFY(!pFormat && !pShow && !pHighlights);
    QVERIFY(r.f.box()->getCurrentMode() != PROP_RELATION_GRAPH);
}

void TestRelationGraphShowPage::init()
{
    TestSupport::resetSettings();
}

// The names are the texts of the boxes, since the test finds its box by text(). If a label changes
// here or on the page alone, no box is clicked and the refresh count fails.
void TestRelationGraphShowPage::eachBoxReachesItsValue_data()
{
    QTest::addColumn<QString>("strBox");
    for (const char* pName : {"Persons", "Material resources", "Departments", "Workgroups", "Roles", "Keywords",
                              "Categories", "Countries", "Languages", "...department memberships", "...workgroups",
                              "...roles", "...keywords", "...categories", "...countries", "...languages"})
        QTest::newRow(pName) << QString::fromLatin1(pName);
}

// A click on each box sends it (and only it) changed, and reloads the
// graph once.
void TestRelationGraphShowPage::eachBoxReachesItsValue()
{
    QFETCH(QString, strBox);
    Shown r;
    QVERIFY(r.show());
    PropertyTabItemGraphShow* p = r.pShow;
    ItemGraph* g = r.pGraph;
    // Pairs each box with the value it stands for in the graph. The order does not matter, as the
    // box is found by its text.
    const QList<std::pair<QCheckBox*, std::function<bool()>>> listBoxes{
        {p->getPersonsCheckBox(), [g]() { return g->isShowPersons(); }},
        {p->getMaterialsCheckBox(), [g]() { return g->isShowMaterials(); }},
        {p->getDepartmentsCheckBox(), [g]() { return g->isShowDepartments(); }},
        {p->getWorkgroupsCheckBox(), [g]() { return g->isShowWorkgroups(); }},
        {p->getRolesCheckBox(), [g]() { return g->isShowRoles(); }},
        {p->getKeywordsCheckBox(), [g]() { return g->isShowKeywords(); }},
        {p->getCategoriesCheckBox(), [g]() { return g->isShowCategories(); }},
        {p->getCountriesCheckBox(), [g]() { return g->isShowCountries(); }},
        {p->getLanguagesCheckBox(), [g]() { return g->isShowLanguages(); }},
        {p->getCommonDepartmentsCheckBox(), [g]() { return g->isCountDepartments(); }},
        {p->getCommonWorkgroupsCheckBox(), [g]() { return g->isCountWorkgroups(); }},
        {p->getCommonRolesCheckBox(), [g]() { return g->isCountRoles(); }},
        {p->getCommonKeywordsCheckBox(), [g]() { return g->isCountKeywords(); }},
        {p->getCommonCategoriesCheckBox(), [g]() { return g->isCountCategories(); }},
        {p->getCommonCountriesCheckBox(), [g]() { return g->isCountCountries(); }},
        {p->getCommonLanguagesCheckBox(), [g]() { return g->isCountLanguages(); }}};
    QList<bool> listBefore;
    for (const auto& rBox : listBoxes)
    {
        // The page shows the graph's values.
        QCOMPARE(rBox.first->isChecked(), rBox.second());
        listBefore << rBox.second();
    }
    // Taken after show() has waited for the first load, so that only the click counts.
    const int iRefreshes = g->getRefreshCount();
    for (int i = 0; i < listBoxes.count(); ++i)
    {
        if (listBoxes.at(i).first->text() != strBox)
            continue;
        listBoxes.at(i).first->click();
        // Only the clicked entry is flipped in the expected list. After "Roles", entry 4 has to
        // differ from before and the 15 others have to be unchanged.
        listBefore[i] = !listBefore[i];
    }
    QCOMPARE(g->getRefreshCount(), iRefreshes + 1);
    // Compares the whole list and not just the clicked box, so a handler that also sends a
    // neighbour's value is noticed.
    for (int i = 0; i < listBoxes.count(); ++i)
        QVERIFY2(listBoxes.at(i).second() == listBefore.at(i), qPrintable(listBoxes.at(i).first->text()));
}

void TestRelationGraphShowPage::theThresholdBoxSendsZeroAndKeepsTheBar()
{
    Shown r;
    QVERIFY(r.show());
    PropertyTabItemGraphShow* p = r.pShow;
    QVERIFY(p->getThresholdBox()->isChecked());
    QVERIFY(p->getThresholdScrollBar()->isEnabled());
    // The value 12 is what the bar has to keep while the box is off and what the graph has to get
    // back afterwards.
    p->getThresholdScrollBar()->setValue(12);
    QCOMPARE(r.pGraph->getOnlyLinesThickerThan(), 12);
    QCOMPARE(p->getThresholdValueLabel()->text(), QStringLiteral("12"));
    // Read after the bar was moved, so a refresh caused by that move is not counted below.
    const int iRefreshes = r.pGraph->getRefreshCount();
    p->getThresholdBox()->setChecked(false);
    // setChecked() does not emit clicked(), so the signal is sent by hand, after the state has
    // changed, as it would be for a user's click.
    emit p->getThresholdBox()->clicked(false);
    QCOMPARE(r.pGraph->getOnlyLinesThickerThan(), 0);
    // The graph gets 0 while the bar stays at 12. The bar is the only place here where the old
    // threshold can still be seen.
    QCOMPARE(p->getThresholdScrollBar()->value(), 12);
    QVERIFY(!p->getThresholdScrollBar()->isEnabled());
    QVERIFY(!p->getThresholdValueLabel()->isEnabled());
    p->getThresholdBox()->setChecked(true);
    emit p->getThresholdBox()->clicked(true);
    QCOMPARE(r.pGraph->getOnlyLinesThickerThan(), 12);
    QVERIFY(p->getThresholdScrollBar()->isEnabled());
    // One refresh for switching off and one for switching on.
    QCOMPARE(r.pGraph->getRefreshCount(), iRefreshes + 2);
}

void TestRelationGraphShowPage::aGraphThresholdIsShown()
{
    Shown r;
    // Written before show(), so the graph starts with 5 and the page has to take it over without
    // any control being used.
    QSettings().setValue(QStringLiteral("ItemGraph/OnlyLinesThickerThan"), 5);
    QVERIFY(r.show());
    QCOMPARE(r.pGraph->getOnlyLinesThickerThan(), 5);
    QCOMPARE(r.pShow->getThresholdScrollBar()->value(), 5);
    QCOMPARE(r.pShow->getThresholdValueLabel()->text(), QStringLiteral("5"));
    QVERIFY(r.pShow->getThresholdBox()->isChecked());
}

void TestRelationGraphShowPage::personsOnlyThenReset()
{
    Shown r;
    QVERIFY(r.show());
    PropertyTabItemGraphShow* p = r.pShow;
    // Common roles and a threshold of 7 are set first. Both differ from the reset state, so the
    // test can tell that "persons only" keeps them and that the reset clears them.
    p->getCommonRolesCheckBox()->click();
    p->getThresholdScrollBar()->setValue(7);
    p->getPersonsOnlyButton()->click();
    QVERIFY(r.pGraph->isShowPersons());
    QVERIFY(!r.pGraph->isShowMaterials() && !r.pGraph->isShowDepartments() && !r.pGraph->isShowKeywords());
    QVERIFY(r.pGraph->isLoadPersonsOnly());
    // The common relations stay as they were.
    QVERIFY(r.pGraph->isCountRoles());
    QCOMPARE(r.pGraph->getOnlyLinesThickerThan(), 7);

    p->getResetButton()->click();
    ItemGraph* g = r.pGraph;
    // After the reset all kinds are shown except roles, countries and languages, and only common
    // departments and workgroups are counted.
    QVERIFY(g->isShowPersons() && g->isShowMaterials() && g->isShowDepartments() && g->isShowWorkgroups() &&
            g->isShowKeywords() && g->isShowCategories() && g->isCountDepartments() && g->isCountWorkgroups());
    QVERIFY(!g->isShowRoles() && !g->isShowCountries() && !g->isShowLanguages() && !g->isCountRoles() &&
            !g->isCountKeywords() && !g->isCountCategories() && !g->isCountCountries() && !g->isCountLanguages());
    QCOMPARE(g->getOnlyLinesThickerThan(), 0);
    // A threshold of 0 is shown as a box that is off, with the bar at 0 and disabled. The earlier
    // 7 is not kept, unlike when the user switches the box off.
    QVERIFY(!p->getThresholdBox()->isChecked());
    QCOMPARE(p->getThresholdScrollBar()->value(), 0);
    QVERIFY(!p->getThresholdScrollBar()->isEnabled());
}
