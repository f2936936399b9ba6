/*
 * Each slot builds its own fixture, chart and page through show(), changes values through the
 * widgets or the chart, and then compares up to three places. These are the chart's preview values
 * (getters called with true), its real values (getters called with false) and the stored settings.
 * A change goes to the preview first, and reaches the real values either at once or with the next
 * apply, depending on the "Change directly" box. init() empties the settings and the prompt record
 * before each slot, so the slots may rely on default values and on absent keys.
 */
#pragma once
// The department chart's format page: where a change goes (preview, chart,
// settings), its defaults button and question, a refused push, and the
// reload that the background page asks of it.

#include "FormatPagesFixture.h"
#include "CutLabels.h"

#include "DepartmentGraph/DepartmentGraphPreview.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentGraphBackgroundColor.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentGraphFormat.h"

#include <QCheckBox>
#include <QImage>
#include <QSpinBox>

class TestDepartmentFormatPage : public QObject
{
    Q_OBJECT

    struct Shown
    {
        // The two raw pointers below are filled from this fixture and own nothing, so they must
        // not be used once it is gone.
        FormatPagesFixture f;
        DepartmentGraph* pGraph = nullptr;
        PropertyTabDepartmentGraphFormat* pPage = nullptr;
    };

    // It reports failure by its result, because QVERIFY leaves only the function it stands in;
    // each slot therefore wraps the call as QVERIFY(show(r)). It stays outside the slots section,
    // or QtTest would take it for a test.
    static bool show(Shown& r)
    {
        r.pGraph = r.f.showChart();
        if (!r.pGraph || !r.f.showMode(r.pGraph, PROP_DEPARTMENT_STRUCTURE))
            return false;
        r.pPage = r.f.page<PropertyTabDepartmentGraphFormat>();
        // A page bound to some other chart is refused, since the slots compare the page with
        // r.pGraph and would otherwise look at two unrelated objects.
        return r.pPage && r.pPage->getDepartmentGraph() == r.pGraph;
    }

private slots:
    void init()
    {
        // Several slots store format keys; without this reset, the defaults expected by the next
        // slot and the absent keys of anUnchangedPageWritesNothing() would depend on the order of
        // the slots.
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    void noLabelIsCut()
    {
        Shown r;
        QVERIFY(show(r));
        const QStringList strListCut = cutLabelsOfTheBox(r.f.box());
        // The joined list serves as the failure message, with one cut label per line.
        QVERIFY2(strListCut.isEmpty(), qPrintable(strListCut.join(QLatin1Char('\n'))));
    }

    void theModesHaveTheirPages()
    {
        Shown r;
        QVERIFY(show(r));
        QCOMPARE(r.f.tabLabels(), (QStringList{QStringLiteral("&Format"), QStringLiteral("&Department Symbols"),
                                               QStringLiteral("&Background Color"), QStringLiteral("&Highlight")}));
        // The canvas menu's "&Properties..." opens the format page.
        r.f.box()->getTabWidget()->setCurrentIndex(2);
        r.pGraph->getWorkspace()->showFormatProperties();
        // Counted from 0, index 2 is "&Background Color", the tab chosen before the call.
        QTRY_COMPARE(r.f.box()->getTabWidget()->currentIndex(), 2);
        QCOMPARE(r.f.box()->getCurrentMode(), PROP_DEPARTMENT_STRUCTURE);

        // The same box now serves the other kind of graph. That mode has no symbols page, so tab
        // indexes do not carry over: "&Highlight" is 3 above and 2 here.
        WorkgroupGraph* pWorkgroups = r.f.showWorkgroupGraph();
        QVERIFY(pWorkgroups);
        QVERIFY(r.f.showMode(pWorkgroups, PROP_WORKGROUP_RELATIONS));
        QCOMPARE(r.f.tabLabels(), (QStringList{QStringLiteral("&Format"), QStringLiteral("&Background Color"),
                                               QStringLiteral("&Highlight")}));
    }

    void thePreviewShowsTheChart()
    {
        Shown r;
        QVERIFY(show(r));
        DepartmentGraphPreview* pPreview = r.pPage->getPreview();
        QCOMPARE(pPreview->geometry(), QRect(4, 7, 202, 203));
        QImage aImage(pPreview->size(), QImage::Format_ARGB32);
        pPreview->render(&aImage);
        // Boxes and connectors: more than the background and the frame.
        const QRgb aBackground = r.pGraph->getBkdBrush().color().rgb();
        // Two pixels on each side are left out so that the frame does not count. Of the 202 by 203
        // pixels, 198 * 199 = 39402 are looked at, and more than 500 must differ from the
        // background.
        int iOther = 0;
        for (int y = 2; y < aImage.height() - 2; ++y)
            for (int x = 2; x < aImage.width() - 2; ++x)
                iOther += aImage.pixel(x, y) != aBackground ? 1 : 0;
        QVERIFY2(iOther > 500, qPrintable(QString::number(iOther)));
        QVERIFY(pPreview->isPainted());
        // The alignment pictures are there, at their own size.
        QCOMPARE(r.pPage->getMixedButton()->iconSize(), QSize(61, 38));
        QVERIFY(!r.pPage->getSideBySideButton()->icon().isNull());
        QVERIFY(!r.pPage->getOneBelowEachOtherButton()->icon().isNull());
    }

    void withoutChangeDirectlyOnlyApplyReachesTheChart()
    {
        Shown r;
        QVERIFY(show(r));
        QVERIFY(!r.pPage->getChangeDirectlyCheckBox()->isChecked());
        // Taken from the real values before any edit, to show later that the preview edits did not
        // reach them.
        const int iOldDifX = r.pGraph->getDifX(false);
        r.pPage->getSideBySideButton()->click();
        r.pPage->getDifXSpinBox()->setValue(30);
        r.pPage->getDifYSpinBox()->setValue(40);
        // The preview has them, the chart not yet.
        QCOMPARE(r.pGraph->getAlignment(true), DGA_SIDE_BY_SIDE);
        QCOMPARE(r.pGraph->getDifX(true), 30);
        QCOMPARE(r.pGraph->getAlignment(false), DGA_MIXED);
        QCOMPARE(r.pGraph->getDifX(false), iOldDifX);
        QVERIFY(r.pPage->getPreview()->isVisible());
        QVERIFY(r.f.applyShown());
        // Ticked before the apply because the stored keys and the static defaults are checked
        // below as well.
        r.pPage->getUsePermanentlyCheckBox()->click();
        // The zoom is not edited here, so the apply must leave it as it was.
        const int iZoom = r.pGraph->getZoomFactor(false);
        QVERIFY(r.f.applyAll());
        QCOMPARE(r.pGraph->getAlignment(false), DGA_SIDE_BY_SIDE);
        QCOMPARE(r.pGraph->getDifX(false), 30);
        QCOMPARE(r.pGraph->getDifY(false), 40);
        QCOMPARE(r.pGraph->getZoomFactor(false), iZoom);
        QVERIFY(!r.pPage->isDirty());

        QCOMPARE(FormatPagesFixture::setting("DepartmentGraph", "ChangeDirectly").toBool(), false);
        // 1 is the stored number of DGA_SIDE_BY_SIDE; the next slot finds 2 for
        // DGA_BELOW_EACH_OTHER.
        QCOMPARE(FormatPagesFixture::setting("DepartmentGraph", "Alignment").toInt(), 1);
        QCOMPARE(FormatPagesFixture::setting("DepartmentGraph", "MinHorizontalDistance").toInt(), 30);
        QCOMPARE(FormatPagesFixture::setting("DepartmentGraph", "MinVerticalDistance").toInt(), 40);
        // What a chart opened afterwards starts from.
        QCOMPARE(DepartmentGraph::getDefaultAlignment(), DGA_SIDE_BY_SIDE);
        QCOMPARE(DepartmentGraph::getDefaultDifX(), 30);
        QCOMPARE(DepartmentGraph::getDefaultDifY(), 40);
    }

    void changeDirectlySendsEachStep()
    {
        Shown r;
        QVERIFY(show(r));
        r.pPage->getChangeDirectlyCheckBox()->click();
        // Toggling it alone marks nothing.
        QVERIFY(!r.pPage->isDirty());
        QVERIFY(!r.f.applyShown());
        QSpinBox* pDifX = r.pPage->getDifXSpinBox();
        // A single step must show up in the chart's real value at once, with no apply in between.
        pDifX->stepUp();
        QCOMPARE(r.pGraph->getDifX(false), pDifX->value());
        r.pPage->getOneBelowEachOtherButton()->click();
        QCOMPARE(r.pGraph->getAlignment(false), DGA_BELOW_EACH_OTHER);
        // What was already sent leaves nothing pending; Apply comes back only when "use
        // permanently" asks for the values to be stored.
        QVERIFY(!r.f.applyShown());
        r.pPage->getUsePermanentlyCheckBox()->click();
        QVERIFY(r.f.applyShown());
        QVERIFY(r.f.applyAll());
        QCOMPARE(FormatPagesFixture::setting("DepartmentGraph", "ChangeDirectly").toBool(), true);
        QCOMPARE(FormatPagesFixture::setting("DepartmentGraph", "Alignment").toInt(), 2);
    }

    void anUnchangedPageWritesNothing()
    {
        Shown r;
        QVERIFY(show(r));
        // Called directly on the page; having nothing to do counts as success. Afterwards
        // hasSetting() is asked, because a plain read could not tell an absent key from a stored
        // false or 0.
        QVERIFY(r.pPage->apply());
        QVERIFY(!FormatPagesFixture::hasSetting("DepartmentGraph", QStringLiteral("ChangeDirectly")));
        QVERIFY(!FormatPagesFixture::hasSetting("DepartmentGraph", QStringLiteral("Alignment")));
    }

    void defaultsAskOnlyWithChangeDirectly()
    {
        Shown r;
        QVERIFY(show(r));
        // With direct changes on, the edits below land in the real chart, so the defaults button
        // has something to discard and asks first.
        r.pPage->getChangeDirectlyCheckBox()->click();
        r.pPage->getDifXSpinBox()->setValue(33);
        r.pPage->getSideBySideButton()->click();
        r.pGraph->getWorkspace()->setBkdBrush(QBrush(Qt::darkBlue));

        // The answer is queued before the click, since the question is asked and answered while
        // click() is still running.
        TestSupport::prompts().queueButton(QMessageBox::No);
        r.pPage->getDefaultsButton()->click();
        const PromptRecord aAsked = TestSupport::prompts().last();
        QCOMPARE(aAsked.strTitle, QStringLiteral("Default Format Values"));
        QCOMPARE(aAsked.strText, QStringLiteral("Are you sure? Using default formatting will use predefined grid, "
                                                "colors, etc.\nThe current values will be discarded."));
        QCOMPARE(aAsked.eButtons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(aAsked.eDefaultButton, QMessageBox::Yes);
        // After "No" all three edits are still there: the distance, the alignment and the
        // background.
        QCOMPARE(r.pPage->getDifXSpinBox()->value(), 33);
        QCOMPARE(r.pGraph->getAlignment(true), DGA_SIDE_BY_SIDE);
        QCOMPARE(r.pGraph->getBkdBrush().color(), QColor(Qt::darkBlue));

        TestSupport::prompts().queueButton(QMessageBox::Yes);
        r.pPage->getDefaultsButton()->click();
        QCOMPARE(r.pPage->getDifXSpinBox()->value(), 15);
        QCOMPARE(r.pPage->getDifYSpinBox()->value(), 20);
        QCOMPARE(r.pGraph->getAlignment(false), DGA_MIXED);
        QCOMPARE(r.pGraph->getDifX(false), 15);
        // The background was set through the workspace and not through this page, yet the defaults
        // put it back too.
        QCOMPARE(r.pGraph->getBkdBrush().color(), QColor(252, 237, 198));

        // Without "Change directly" nothing is asked: the preview takes the
        // defaults and Apply is offered.
        r.pPage->getChangeDirectlyCheckBox()->click();
        // The count is compared because last() would still return the earlier question if nothing
        // new was asked.
        const int iAsked = TestSupport::prompts().count();
        r.pPage->getDefaultsButton()->click();
        QCOMPARE(TestSupport::prompts().count(), iAsked);
        QVERIFY(r.f.applyShown());
    }

    void aRefusedPushKeepsApply()
    {
        Shown r;
        QVERIFY(show(r));
        // An alignment no arrangement knows: the chart refuses the values.
        r.pGraph->setAlignment(static_cast<ENUM_DEPARTMENT_GRAPH_ALIGNMENT>(3), true);
        // Only the preview value was spoilt above; this edit makes the page dirty, so that the
        // apply has something to push.
        r.pPage->getDifXSpinBox()->setValue(31);
        QVERIFY(r.f.applyShown());
        // A refused push must keep the page dirty, or the user could not try again. It is checked
        // by a direct call and then through the box's own button.
        QVERIFY(!r.pPage->apply());
        QVERIFY(r.pPage->isDirty());
        r.f.box()->getApplyButton()->click();
        QVERIFY(r.f.applyShown());
    }

    void theBackgroundPageReloadsThePageQuietly()
    {
        Shown r;
        QVERIFY(show(r));
        auto* pBackground = r.f.page<PropertyTabDepartmentGraphBackgroundColor>();
        QVERIFY(pBackground);
        // The chart's distance changed elsewhere: reloading the spin box
        // must neither mark the page nor send anything into the chart.
        QVERIFY(r.pGraph->setDifX(57, false));
        const QColor aDark(20, 30, 60);
        // The colour choice is answered from the queue, so it must be there before the button is
        // clicked.
        TestSupport::prompts().queueChoice(aDark);
        pBackground->getChooseButton()->click();
        // Applying the background starts the reload; after it the format page shows the 57 that
        // was set behind its back.
        QVERIFY(r.f.applyAll());
        QCOMPARE(r.pPage->getDifXSpinBox()->value(), 57);
        QVERIFY(!r.pPage->isDirty());
        QCOMPARE(Functions::getBkdBrush(r.pPage->getPreview()).color(), aDark);
        QCOMPARE(r.pGraph->getBkdBrush().color(), aDark);
    }
};
