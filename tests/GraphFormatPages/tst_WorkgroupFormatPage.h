/*
 * Most slots open a workgroup graph through show(), edit the page and compare it with the graph,
 * the preview and the stored keys. Unlike the department page, this one starts with "Change
 * directly" on, so slots that want to see the work of an apply click that box off first. The last
 * two slots cover a page whose graph is closed under it and a page that has no graph from the
 * start.
 */
#pragma once
// The workgroup graph's format page: ranges, the defaults button, the
// sized switch sent once, and the stored defaults.

#include "FormatPagesFixture.h"
#include "CutLabels.h"

#include "PropertyBox/PropertyTab/PropertyTabWorkgroupGraphFormat.h"
#include "WorkgroupGraph/WorkgroupGraphPreview.h"

#include <QCheckBox>
#include <QImage>
#include <QPointer>
#include <QSpinBox>

class TestWorkgroupFormatPage : public QObject
{
    Q_OBJECT

    struct Shown
    {
        FormatPagesFixture f;
        WorkgroupGraph* pGraph = nullptr;
        PropertyTabWorkgroupGraphFormat* pPage = nullptr;
    };

    static bool show(Shown& r)
    {
        r.pGraph = r.f.showWorkgroupGraph();
        if (!r.pGraph || !r.f.showMode(r.pGraph, PROP_WORKGROUP_RELATIONS))
            return false;
        r.pPage = r.f.page<PropertyTabWorkgroupGraphFormat>();
        // Besides existing, the page must be bound to this graph, since the slots compare the two.
        return r.pPage && r.pPage->getWorkgroupGraph() == r.pGraph;
    }

private slots:
    void init()
    {
        // The starting state checked below, such as "Change directly" being on, holds only with no
        // stored keys.
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    void noLabelIsCut()
    {
        Shown r;
        QVERIFY(show(r));
        const QStringList strListCut = cutLabelsOfTheBox(r.f.box());
        QVERIFY2(strListCut.isEmpty(), qPrintable(strListCut.join(QLatin1Char('\n'))));
    }

    void rangesAndDefaults()
    {
        Shown r;
        QVERIFY(show(r));
        QCOMPARE(r.pPage->getDifXSpinBox()->minimum(), 0);
        QCOMPARE(r.pPage->getDifXSpinBox()->maximum(), 500);
        QCOMPARE(r.pPage->getDifYSpinBox()->maximum(), 500);
        QCOMPARE(r.pPage->getZoomSpinBox()->minimum(), 5);
        QCOMPARE(r.pPage->getZoomSpinBox()->maximum(), 3000);
        // Absent "ChangeDirectly" reads as true for this graph.
        QVERIFY(r.pPage->getChangeDirectlyCheckBox()->isChecked());

        // Three boxes are moved off their defaults here, so that the defaults button has to turn
        // "Change directly" on, "sized" on and "use permanently" off again.
        r.pPage->getChangeDirectlyCheckBox()->click();
        r.pPage->getSizedCheckBox()->click();
        QVERIFY(!r.pPage->getPreview()->isAnimateWorkgroupControls());
        r.pPage->getUsePermanentlyCheckBox()->click();
        r.pPage->getDefaultsButton()->click();
        QCOMPARE(r.pPage->getDifXSpinBox()->value(), 20);
        QCOMPARE(r.pPage->getDifYSpinBox()->value(), 20);
        QCOMPARE(r.pPage->getZoomSpinBox()->value(), 100);
        QVERIFY(r.pPage->getChangeDirectlyCheckBox()->isChecked());
        QVERIFY(!r.pPage->getUsePermanentlyCheckBox()->isChecked());
        QVERIFY(r.pPage->getSizedCheckBox()->isChecked());
        // The preview follows the box checked from code.
        QVERIFY(r.pPage->getPreview()->isAnimateWorkgroupControls());
        // The graph is formatted at once.
        QCOMPARE(r.pGraph->iDifX, 20);
        QCOMPARE(r.pGraph->iDifY, 20);
        QVERIFY(r.pGraph->isAnimateWorkgroupControls());
    }

    void theSizedSwitchIsSentOnce()
    {
        Shown r;
        QVERIFY(show(r));
        // Switched off, so that the graph keeps its state until an apply.
        r.pPage->getChangeDirectlyCheckBox()->click();
        QVERIFY(r.pGraph->isAnimateWorkgroupControls());
        r.pPage->getSizedCheckBox()->click();
        // The box is off by now, but the graph still has its old state; only the apply below
        // carries the change over.
        QVERIFY(r.pGraph->isAnimateWorkgroupControls());
        QVERIFY(r.f.applyAll());
        QVERIFY(!r.pGraph->isAnimateWorkgroupControls());
        // The next apply sends the switch unchanged: the graph keeps what it
        // has, whatever the box says.
        r.pGraph->bAnimateWorkgroupControls = true;
        // The step gives the second apply something to send. At this point the box is off and the
        // graph's field is on, so a repeated sending of the switch would show as a change in the
        // graph.
        r.pPage->getDifXSpinBox()->stepUp();
        QVERIFY(r.f.applyAll());
        QCOMPARE(r.pGraph->iDifX, r.pPage->getDifXSpinBox()->value());
        QVERIFY(r.pGraph->isAnimateWorkgroupControls());
    }

    void usePermanentlyStoresTheDefaults()
    {
        Shown r;
        QVERIFY(show(r));
        r.pPage->getChangeDirectlyCheckBox()->click();
        r.pPage->getDifXSpinBox()->setValue(41);
        r.pPage->getDifYSpinBox()->setValue(42);
        r.pPage->getZoomSpinBox()->setValue(150);
        r.pPage->getUsePermanentlyCheckBox()->click();
        QVERIFY(r.f.applyAll());
        QCOMPARE(FormatPagesFixture::setting("WorkgroupGraph", "MinHorizontalDistance").toInt(), 41);
        QCOMPARE(FormatPagesFixture::setting("WorkgroupGraph", "MinVerticalDistance").toInt(), 42);
        QCOMPARE(FormatPagesFixture::setting("WorkgroupGraph", "WGZoomFactor").toInt(), 150);
        // The sized box was not touched, yet its key is written along with the changed values.
        QCOMPARE(FormatPagesFixture::setting("WorkgroupGraph", "AnimateWGControls").toBool(), true);
        QCOMPARE(FormatPagesFixture::setting("WorkgroupGraph", "ChangeDirectly").toBool(), false);
        // What a graph opened afterwards starts from.
        QCOMPARE(WorkgroupGraph::getDefaultDifXMin(), 41);
        QCOMPARE(WorkgroupGraph::getDefaultDifYMin(), 42);
    }

    void aClosedGraphLeavesNoPageOnIt()
    {
        Shown r;
        QVERIFY(show(r));
        // A QPointer turns null when its object is deleted. The raw pointers in r would dangle
        // after the switch below, so they are not used again.
        QPointer<WorkgroupGraph> pGraph = r.pGraph;
        QPointer<PropertyTabWorkgroupGraphFormat> pPage = r.pPage;
        // The document window shows one view at a time: the chart replaces
        // the workgroup graph.
        QVERIFY(r.f.showChart());
        // The QTRY form keeps the event loop running while it waits, which a deferred deletion
        // needs.
        QTRY_VERIFY(pGraph.isNull());
        // The page may be gone with its graph or may live on. If it lives, it and its preview must
        // have let go of the graph, and painting and applying must still work.
        if (pPage)
        {
            QVERIFY(!pPage->getWorkgroupGraph());
            QVERIFY(!pPage->getPreview()->getWorkgroupGraph());
            QImage aImage(pPage->size(), QImage::Format_ARGB32);
            pPage->render(&aImage);
            QVERIFY(pPage->apply());
        }
        QTRY_VERIFY(r.f.box()->getCurrentMode() != PROP_WORKGROUP_RELATIONS);
    }

    void withoutAGraphOnlyUsePermanentlyOffersApply()
    {
        FormatPagesFixture f;
        QVERIFY(f.loadSample());
        PropertyTabWorkgroupGraphFormat aPage(f.box(), nullptr);
        // Without a graph the page starts at 15 and 15, not at the 20 that the defaults button
        // sets in rangesAndDefaults().
        QCOMPARE(aPage.getDifXSpinBox()->value(), 15);
        QCOMPARE(aPage.getDifYSpinBox()->value(), 15);
        aPage.getDifXSpinBox()->setValue(25);
        // The preview follows the spin box even here, but with no graph to send it to, the edit
        // does not mark the page.
        QCOMPARE(aPage.getPreview()->getDifX(), 25);
        QVERIFY(!aPage.isDirty());
    }
};
