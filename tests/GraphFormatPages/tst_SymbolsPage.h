/*
 * The slots click the page's boxes and compare the page, the chart and the stored settings
 * afterwards. All but one get a chart and its page from show(); the last one builds a page by hand
 * with a null chart. init() clears the settings and prompts before each slot, so nothing stored by
 * one slot changes the starting state of another.
 */
#pragma once
// The department symbols page: the interlock of the grow boxes, the ranges,
// the twelve stored keys, the label limit, the strip's sample box and the
// page without a chart.

#include "FormatPagesFixture.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "LogCapture.h"
#include "PropertyBox/PropertyTab/FormatPageControls.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentSymbolsFormat.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentSymbolsFormatPreview.h"

#include <QCheckBox>
#include <QImage>
#include <QSpinBox>

class TestSymbolsPage : public QObject
{
    Q_OBJECT

    struct Shown
    {
        FormatPagesFixture f;
        DepartmentGraph* pGraph = nullptr;
        PropertyTabDepartmentSymbolsFormat* pPage = nullptr;
    };

    static bool show(Shown& r)
    {
        r.pGraph = r.f.showChart();
        // The 1 is the place of "&Department Symbols" in the box's tab order, counted from 0.
        if (!r.pGraph || !r.f.showMode(r.pGraph, PROP_DEPARTMENT_STRUCTURE, 1))
            return false;
        r.pPage = r.f.page<PropertyTabDepartmentSymbolsFormat>();
        return r.pPage != nullptr;
    }

private slots:
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    void theGrowBoxesInterlock()
    {
        Shown r;
        QVERIFY(show(r));
        PropertyTabDepartmentSymbolsFormat* p = r.pPage;
        // Clicked only when unchecked, because a blind click would turn the box off if it starts
        // out checked.
        if (!p->getWiderCheckBox()->isChecked())
            p->getWiderCheckBox()->click();
        // While "wider" is on, the other two boxes are both cleared and greyed.
        QVERIFY(!p->getHigherCheckBox()->isEnabled());
        QVERIFY(!p->getHigherCheckBox()->isChecked());
        QVERIFY(!p->getSplitCheckBox()->isEnabled());
        QVERIFY(!p->getSplitCheckBox()->isChecked());
        // Unchecked, only the split comes back.
        p->getWiderCheckBox()->click();
        QVERIFY(p->getSplitCheckBox()->isEnabled());
        QVERIFY(!p->getHigherCheckBox()->isEnabled());
        // "Higher" depends on "split": it can be used only after this click, with "wider" off and
        // "split" on.
        p->getSplitCheckBox()->click();
        QVERIFY(p->getHigherCheckBox()->isEnabled());
        p->getHigherCheckBox()->click();
        QVERIFY(p->getHigherCheckBox()->isChecked());
        // Taking "split" away must also clear "higher" and not just grey it, because a disabled
        // check box still reports isChecked() as true.
        p->getSplitCheckBox()->click();
        QVERIFY(!p->getHigherCheckBox()->isChecked());
        QVERIFY(!p->getHigherCheckBox()->isEnabled());
        QVERIFY(r.f.applyShown());
    }

    void sizesBelowTheMinimumCannotBeEntered()
    {
        Shown r;
        QVERIFY(show(r));
        // A spin box pulls setValue() into its range, so 50 becomes 120 and 10 becomes 44.
        r.pPage->getMinWidthSpinBox()->setValue(50);
        r.pPage->getMinHeightSpinBox()->setValue(10);
        QCOMPARE(r.pPage->getMinWidthSpinBox()->value(), 120);
        QCOMPARE(r.pPage->getMinHeightSpinBox()->value(), 44);
    }

    void defaultsAndApplyWriteTheTwelveKeys()
    {
        Shown r;
        QVERIFY(show(r));
        // The defaults button leaves this box alone, so its state is noted first and expected
        // again in the page and in the settings.
        const bool bNameParts = r.pPage->getNamePartsCheckBox()->isChecked();
        // This edit and the next one move away from the defaults, so that the button has something
        // to undo: 200 must go back to 120.
        r.pPage->getMinWidthSpinBox()->setValue(200);
        r.pPage->getManagerCardOnlyCheckBox()->click();
        r.pPage->getDefaultsButton()->click();
        QCOMPARE(r.pPage->getNamePartsCheckBox()->isChecked(), bNameParts);
        QVERIFY(r.f.applyAll());
        // A label limit of -1 stands for a limit box that is off, as anUncheckedLimitIsMinusOne()
        // shows.
        const QList<QPair<QString, QVariant>> listExpected = {
            {QStringLiteral("DepartmentSymbolsCanBeWider"), true},
            {QStringLiteral("DepartmentSymbolsSplitText"), false},
            {QStringLiteral("DepartmentSymbolsMultiLine"), false},
            {QStringLiteral("DepartmentSymbolLabelLimit"), -1},
            {QStringLiteral("ShowNativePersonColors"), true},
            {QStringLiteral("ShowHierNameParts"), bNameParts},
            {QStringLiteral("MinUnitControlWidth"), 120},
            {QStringLiteral("MinUnitControlHeight"), 44},
            {QStringLiteral("ShowManagerNames"), true},
            {QStringLiteral("ShowMemberCount"), true},
            {QStringLiteral("ShowMembers"), true},
            {QStringLiteral("ShowManagerBCOnly"), false}};
        for (const auto& rExpected : listExpected)
        {
            const QVariant aStored = FormatPagesFixture::setting("DepartmentGraph", rExpected.first);
            QVERIFY2(aStored.isValid(), qPrintable(rExpected.first));
            // Compared as text because a settings store can hand numbers and booleans back as
            // strings; true and "true" count as equal this way.
            QVERIFY2(aStored.toString() == rExpected.second.toString(), qPrintable(rExpected.first));
        }
        // The chart was re-arranged with them.
        QCOMPARE(r.pGraph->getMinDepartmentControlSize(false), QSize(120, 44));
        QVERIFY(r.pGraph->getDepartmentsCanBeWider(false));
        QVERIFY(!r.pGraph->getDepartmentsShowManagerBusinessCardsOnly(false));
    }

    void anUncheckedLimitIsMinusOne()
    {
        Shown r;
        QVERIFY(show(r));
        if (!r.pPage->getLimitCheckBox()->isChecked())
            r.pPage->getLimitCheckBox()->click();
        // Entered while the limit is on, so that the next click really switches an active limit of
        // 12 off.
        r.pPage->getLimitSpinBox()->setValue(12);
        r.pPage->getLimitCheckBox()->click();
        // The spin box keeps its 12 although the limit is off; only the stored value and the chart
        // get -1.
        QCOMPARE(r.pPage->getLimitSpinBox()->value(), 12);
        QVERIFY(r.f.applyAll());
        QCOMPARE(FormatPagesFixture::setting("DepartmentGraph", "DepartmentSymbolLabelLimit").toInt(), -1);
        QCOMPARE(r.pGraph->getMaxDepartmentChars(false), -1);
    }

    void theStripShowsTheSampleBox()
    {
        Shown r;
        QVERIFY(show(r));
        PropertyTabDepartmentSymbolsFormatPreview* pStrip = r.pPage->getPreview();
        // The expected size comes from the same static function, fed with the page's current
        // boxes. The test thus fixes no size of its own except the lower bound of 120.
        const QSize aExpected = DepartmentControl::calculateOptimalSize(
            true, r.pGraph, r.pPage->getLabelLimit(), r.pPage->getWiderCheckBox()->isChecked(),
            r.pPage->getSplitCheckBox()->isChecked(), r.pPage->getHigherCheckBox()->isChecked(),
            r.pPage->getManagerCheckBox()->isChecked(), false, FormatPageControls::sampleDepartmentName(),
            FormatPageControls::sampleManagerName(), r.pPage->getNamePartsCheckBox()->isChecked(), false);
        QVERIFY(aExpected.width() >= 120);
        QCOMPARE(pStrip->getSampleSize(), aExpected);
        // The box is painted in the chart's department colour inside it.
        QImage aImage(pStrip->size(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels; the fill keeps an unpainted spot from matching the
        // colour by chance.
        aImage.fill(Qt::transparent);
        pStrip->render(&aImage);
        // Four pixels right and three down from the box's corner, to get past its outline.
        const QPoint aInside = PropertyTabDepartmentSymbolsFormatPreview::getSamplePosition() + QPoint(4, 3);
        QCOMPARE(QColor(aImage.pixel(aInside)), r.pGraph->getDefaultDepartmentBkdColor(true));
    }

    void withoutAChartTheWarningComesOnce()
    {
        FormatPagesFixture f;
        QVERIFY(f.loadSample());
        // Declared after f, so it is destroyed while the fixture and its box still exist.
        PropertyTabDepartmentSymbolsFormat aPage(f.box(), nullptr);
        // Capturing starts after the page was built, so the single warning counted below comes
        // from the three paintings.
        LogCapture aLog;
        QImage aImage(aPage.size(), QImage::Format_ARGB32);
        for (int i = 0; i < 3; ++i)
            aPage.getPreview()->render(&aImage);
        QCOMPARE(aLog.countWarnings(QStringLiteral("pDepartmentGraph is NULL")), 1);
        QVERIFY(aLog.errors().isEmpty());
        // Without a chart a click has nowhere to go: the page stays unmarked, and apply() still
        // reports success.
        aPage.getWiderCheckBox()->click();
        QVERIFY(!aPage.isDirty());
        QVERIFY(aPage.apply());
    }
};
