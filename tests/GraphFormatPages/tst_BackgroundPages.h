/*
 * Presses the buttons of the background pages and compares the graph's brush, the page's preview
 * and the stored settings. show() opens the graph and its page and returns the page as the base
 * class, so that the same steps serve both graphs. Colour dialogs are answered from
 * TestSupport::prompts(), so a choice has to be queued before the Choose button is clicked.
 */
#pragma once
// The two background pages: the four buttons, what Apply gives the graph
// and what "Use permanently" stores.

#include "FormatPagesFixture.h"

#include "DepartmentGraph/DepartmentGraphPreview.h"
#include "Functions/Functions.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentGraphBackgroundColor.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentGraphFormat.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupBackgroundColor.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupGraphFormat.h"
#include "WorkgroupGraph/WorkgroupGraphPreview.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

class TestBackgroundPages : public QObject
{
    Q_OBJECT

    // The background page of the mode, shown with its graph.
    static PropertyTabGraphBackgroundColor* show(FormatPagesFixture& f, bool bWorkgroups)
    {
        if (bWorkgroups)
        {
            WorkgroupGraph* pGraph = f.showWorkgroupGraph();
            // Opened on tab 1 here and on tab 2 for the chart. The null test comes first, so
            // showMode() never gets a missing graph.
            if (!pGraph || !f.showMode(pGraph, PROP_WORKGROUP_RELATIONS, 1))
                return nullptr;
            return f.page<PropertyTabWorkgroupBackgroundColor>();
        }
        DepartmentGraph* pGraph = f.showChart();
        if (!pGraph || !f.showMode(pGraph, PROP_DEPARTMENT_STRUCTURE, 2))
            return nullptr;
        return f.page<PropertyTabDepartmentGraphBackgroundColor>();
    }
    // Call it only after show() has returned a page: the graph is used without a null test.
    static QBrush graphBrush(FormatPagesFixture& f, bool bWorkgroups)
    {
        return bWorkgroups ? f.pOrgaDB->getWorkgroupGraph()->getBkdBrush()
                           : f.pOrgaDB->getDepartmentGraph()->getBkdBrush();
    }

private slots:
    // QtTest calls this before every test and every data row, so rows do not depend on each other.
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    void predefinedIsStored_data()
    {
        QTest::addColumn<bool>("bWorkgroups");
        QTest::addColumn<QString>("strKey");
        QTest::addColumn<QColor>("aPredefined");
        QTest::addColumn<QString>("strStored");
        QTest::newRow("department chart: empty text")
            << false << "DepartmentGraph/UnitGraphBkgColor" << QColor(252, 237, 198) << QString();
        // The first three numbers are the colour's channels widened to 16 bits: 196 * 257 = 50372,
        // 203 * 257 = 52171 and 170 * 257 = 43690.
        QTest::newRow("workgroup graph: the brush text")
            << true << "WorkgroupGraph/WGGraphBkgColor" << QColor(196, 203, 170) << "50372,52171,43690,1";
    }
    void predefinedIsStored()
    {
        QFETCH(bool, bWorkgroups);
        QFETCH(QString, strKey);
        QFETCH(QColor, aPredefined);
        QFETCH(QString, strStored);
        FormatPagesFixture f;
        PropertyTabGraphBackgroundColor* pPage = show(f, bWorkgroups);
        QVERIFY(pPage);
        // Away from the predefined colour first, so that it is a change.
        pPage->getNoColorButton()->click();
        QVERIFY(f.applyAll());
        QCOMPARE(graphBrush(f, bWorkgroups).color(), QColor(Qt::white));
        QCOMPARE(graphBrush(f, bWorkgroups).style(), Qt::SolidPattern);

        pPage->getPredefinedButton()->click();
        pPage->getUsePermanentlyCheckBox()->click();
        QVERIFY(f.applyAll());
        QCOMPARE(graphBrush(f, bWorkgroups).color(), aPredefined);
        QSettings aSettings;
        // A missing key would read as an empty string too, so only contains() tells the chart's
        // stored empty text from nothing stored.
        QVERIFY(aSettings.contains(strKey));
        QCOMPARE(aSettings.value(strKey).toString(), strStored);
    }

    void aChosenDarkColourReachesChartAndFormatPage()
    {
        FormatPagesFixture f;
        PropertyTabGraphBackgroundColor* pPage = show(f, false);
        QVERIFY(pPage);
        // Taken before the click, which changes the preview.
        const QColor aStart = pPage->getPreviewBrush().color();
        const QColor aDark(10, 20, 40);
        TestSupport::prompts().queueChoice(aDark);
        pPage->getChooseButton()->click();
        // The dialog starts from the colour shown.
        QCOMPARE(TestSupport::prompts().last().aColor, aStart);
        QVERIFY(f.applyAll());
        DepartmentGraph* pGraph = f.pOrgaDB->getDepartmentGraph();
        QCOMPARE(pGraph->getBkdBrush().color(), aDark);
        // On the dark background the chart's lines have become white, though only the background
        // was chosen.
        QCOMPARE(pGraph->getLinePen().color(), QColor(Qt::white));
        // The format page has a preview of its own, which must follow the applied background.
        auto* pFormat = f.page<PropertyTabDepartmentGraphFormat>();
        QVERIFY(pFormat);
        QCOMPARE(Functions::getBkdBrush(pFormat->getPreview()).color(), aDark);
    }

    void aCancelledDialogChangesNothing_data()
    {
        QTest::addColumn<bool>("bWorkgroups");
        QTest::newRow("department chart") << false;
        QTest::newRow("workgroup graph") << true;
    }
    void aCancelledDialogChangesNothing()
    {
        QFETCH(bool, bWorkgroups);
        FormatPagesFixture f;
        PropertyTabGraphBackgroundColor* pPage = show(f, bWorkgroups);
        QVERIFY(pPage);
        const QBrush aBefore = pPage->getPreviewBrush();
        // The false makes the dialog end as cancelled, so the queued red must not reach the
        // preview.
        TestSupport::prompts().queueChoice(QColor(Qt::red), false);
        pPage->getChooseButton()->click();
        QCOMPARE(pPage->getPreviewBrush(), aBefore);
        QVERIFY(!pPage->isDirty());
        QVERIFY(!f.applyShown());
    }

    // The page is built by hand with no graph, outside the box's own tabs. Its buttons still
    // change the preview, but with no graph to apply to it never becomes dirty and Apply stays
    // hidden.
    void withoutAGraphNothingIsOffered()
    {
        FormatPagesFixture f;
        QVERIFY(f.loadSample());
        PropertyTabDepartmentGraphBackgroundColor aPage(f.box(), nullptr);
        // With no graph to ask, the preview starts from the chart's predefined colour.
        QCOMPARE(aPage.getPreviewBrush().color(), QColor(252, 237, 198));
        aPage.getNoColorButton()->click();
        QCOMPARE(aPage.getPreviewBrush().color(), QColor(Qt::white));
        aPage.getUsePermanentlyCheckBox()->click();
        QVERIFY(!aPage.isDirty());
        QVERIFY(!f.applyShown());
    }

    // Applies white permanently, then changes brush and setting behind the page's back. The second
    // apply must restore both although nothing on the background page was touched in between.
    void theWorkgroupPageAppliesEveryTime()
    {
        FormatPagesFixture f;
        PropertyTabGraphBackgroundColor* pPage = show(f, true);
        QVERIFY(pPage);
        WorkgroupGraph* pGraph = f.pOrgaDB->getWorkgroupGraph();
        pPage->getUsePermanentlyCheckBox()->click();
        pPage->getNoColorButton()->click();
        QVERIFY(f.applyAll());
        // Another page's apply rewrites the background and the setting.
        pGraph->setBkdBrush(QBrush(Qt::green));
        // Removed so that finding the key at the end proves the second apply wrote it.
        QSettings().remove(QStringLiteral("WorkgroupGraph/WGGraphBkgColor"));
        auto* pFormat = f.page<PropertyTabWorkgroupGraphFormat>();
        QVERIFY(pFormat);
        // A change on the format page brings up the Apply button, without which applyAll() returns
        // false.
        pFormat->getChangeDirectlyCheckBox()->click();
        pFormat->getDifXSpinBox()->stepUp();
        QVERIFY(f.applyAll());
        QCOMPARE(pGraph->getBkdBrush().color(), QColor(Qt::white));
        QVERIFY(FormatPagesFixture::hasSetting("WorkgroupGraph", QStringLiteral("WGGraphBkgColor")));
    }
};
