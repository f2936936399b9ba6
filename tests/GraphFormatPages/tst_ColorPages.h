/*
 * Presses the buttons of the colour pages and compares what the preview shows, what the item holds
 * and whether Apply is offered. Most tests open the graph, show the first item in the property box
 * and then fetch its page, in this order. Dialogs take their answer from TestSupport::prompts(),
 * queued before the click. The two pages differ after a cancelled dialog: the department page
 * offers nothing, while the workgroup page still offers Apply.
 */
#pragma once
// The colour pages of a department and a workgroup: the chosen colour, the
// default white, apply to all, the workgroup page's cancel, and a database
// that cannot be saved.

#include "FormatPagesFixture.h"

#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentColor.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentColorPreview.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentGraphBackgroundColor.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentGraphFormat.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentSymbolsFormat.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupColor.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupColorPreview.h"

#include <QCheckBox>
#include <QImage>
#include <QSpinBox>

class TestColorPages : public QObject
{
    Q_OBJECT

    static Department* firstDepartment(OrganizationDB* pOrgaDB)
    {
        const QList<Item*> list = pOrgaDB->getDepartments().getMembersAsList(true);
        // Null for an empty list, and also when the first member is not a department.
        return list.isEmpty() ? nullptr : qobject_cast<Department*>(list.first());
    }
    static Workgroup* firstWorkgroup(OrganizationDB* pOrgaDB)
    {
        const QList<Item*> list = pOrgaDB->getWorkgroups().getMembersAsList(true);
        return list.isEmpty() ? nullptr : qobject_cast<Workgroup*>(list.first());
    }
    // Paints the widget into a picture of its own size and reads one pixel, so it need not be on
    // the screen. The point has to lie inside the widget.
    static QColor pixelOf(QWidget* pWidget, const QPoint& aPoint)
    {
        QImage aImage(pWidget->size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. After this fill an unpainted spot reads as black,
        // as QColor drops the alpha of a QRgb.
        aImage.fill(Qt::transparent);
        pWidget->render(&aImage);
        return QColor(aImage.pixel(aPoint));
    }

private slots:
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    void theColourPageStandsBeforeThePhoto()
    {
        FormatPagesFixture f;
        QVERIFY(f.showChart());
        Department* pDepartment = firstDepartment(f.pOrgaDB);
        QVERIFY(f.showItem(pDepartment));
        const QStringList strListLabels = f.tabLabels();
        const int iColor = strListLabels.indexOf(QStringLiteral("&Color"));
        // Rules out a missing tab, which gives -1, as well as the first place.
        QVERIFY(iColor > 0);
        // value() gives an empty string past the end, so a colour tab in last place fails here
        // without a bad index.
        QCOMPARE(strListLabels.value(iColor + 1), QStringLiteral("&Photo"));
        // Another department reaches the page.
        Department* pOther = qobject_cast<Department*>(f.pOrgaDB->getDepartments().getMembersAsList(true).last());
        f.box()->setNewDepartment(pOther, false);
        QCOMPARE(f.page<PropertyTabDepartmentColor>()->getDepartment(), pOther);
    }

    void aChosenColourIsAppliedToTheDepartment()
    {
        FormatPagesFixture f;
        QVERIFY(f.showChart());
        Department* pDepartment = firstDepartment(f.pOrgaDB);
        QVERIFY(f.showItem(pDepartment));
        auto* pPage = f.page<PropertyTabDepartmentColor>();
        QVERIFY(pPage);
        QCOMPARE(pPage->getPreview()->getDepartmentColor(), pDepartment->getBkdColor());
        const QColor aChosen(200, 40, 90);
        TestSupport::prompts().queueChoice(aChosen);
        pPage->getChooseButton()->click();
        // Nothing is applied yet, so the department still has the colour the dialog must have
        // started from.
        QCOMPARE(TestSupport::prompts().last().aColor, pDepartment->getBkdColor());
        // Reads the painted box a little inside its corner: the choice shows in the preview before
        // Apply.
        QCOMPARE(pixelOf(pPage->getPreview(), PropertyTabDepartmentColorPreview::getBoxPosition() + QPoint(4, 3)),
                 aChosen);
        // Cleared so that the dirty flag seen below can only come from the apply.
        pDepartment->resetDirty();
        QVERIFY(f.applyAll());
        QCOMPARE(pDepartment->getBkdColor(), aChosen);
        QVERIFY(pDepartment->isDirty());
        // Reloaded from the department after the apply.
        QCOMPARE(pPage->getPreview()->getDepartmentColor(), aChosen);

        // A cancelled dialog changes nothing and offers nothing.
        TestSupport::prompts().queueChoice(QColor(Qt::red), false);
        pPage->getChooseButton()->click();
        QCOMPARE(pPage->getPreview()->getDepartmentColor(), aChosen);
        QVERIFY(!f.applyShown());

        // The default colour is white, not the chart's default colour.
        f.pOrgaDB->getDepartmentGraph()->setDefaultDepartmentColor(QColor(Qt::yellow), false);
        // The chart's default was just made yellow, so a page that took it from there would fail
        // the comparison with white.
        pPage->getDefaultButton()->click();
        QVERIFY(f.applyAll());
        QCOMPARE(pDepartment->getBkdColor(), QColor(Qt::white));
    }

    // The button for all departments writes the chosen colour without waiting for Apply. The
    // page's own change stays pending, so Apply is still offered and then sets the same colour
    // again.
    void applyToAllActsAtOnce()
    {
        FormatPagesFixture f;
        QVERIFY(f.showChart());
        Department* pDepartment = firstDepartment(f.pOrgaDB);
        QVERIFY(f.showItem(pDepartment));
        auto* pPage = f.page<PropertyTabDepartmentColor>();
        const QColor aChosen(30, 140, 60);
        TestSupport::prompts().queueChoice(aChosen);
        pPage->getChooseButton()->click();
        // Counted after the colour dialog, so an equal count below means that the button asked
        // nothing.
        const int iAsked = TestSupport::prompts().count();
        pPage->getAllButton()->click();
        QCOMPARE(TestSupport::prompts().count(), iAsked);
        for (Item* pItem : f.pOrgaDB->getDepartments().getMembersAsList(false))
            QCOMPARE(pItem->getBkdColor(), aChosen);
        QVERIFY(f.applyShown());
        QVERIFY(f.applyAll());
        QCOMPARE(pDepartment->getBkdColor(), aChosen);
    }

    // A cancelled dialog on this page still counts as a change: Apply appears, and pressing it
    // writes the old colour back.
    void theWorkgroupPageWritesBackAfterACancel()
    {
        FormatPagesFixture f;
        QVERIFY(f.showWorkgroupGraph());
        Workgroup* pWorkgroup = firstWorkgroup(f.pOrgaDB);
        QVERIFY(pWorkgroup);
        QVERIFY(f.showItem(pWorkgroup));
        auto* pPage = f.page<PropertyTabWorkgroupColor>();
        QVERIFY(pPage);
        const QColor aOld = pWorkgroup->getBkdColor();
        TestSupport::prompts().queueChoice(QColor(Qt::red), false);
        pPage->getChooseButton()->click();
        QVERIFY(f.applyShown());
        pWorkgroup->resetDirty();
        QVERIFY(f.applyAll());
        QCOMPARE(pWorkgroup->getBkdColor(), aOld);

        const QColor aChosen(90, 90, 200);
        TestSupport::prompts().queueChoice(aChosen);
        pPage->getChooseButton()->click();
        QVERIFY(f.applyAll());
        QCOMPARE(pWorkgroup->getBkdColor(), aChosen);
        // Default followed by the button for all turns every workgroup white with no Apply in
        // between.
        pPage->getDefaultButton()->click();
        pPage->getAllButton()->click();
        for (Item* pItem : f.pOrgaDB->getWorkgroups().getMembersAsList(false))
            QCOMPARE(pItem->getBkdColor(), QColor(Qt::white));
    }

    // Uses the preview alone, without page or box. A department with empty names still gets a box,
    // of the chart's default minimum size and in the department's own colour.
    void aNamelessDepartmentShowsTheSample()
    {
        FormatPagesFixture f;
        QVERIFY(f.loadSample());
        Department aNameless(f.pOrgaDB, QString(), QString());
        aNameless.setBkdColor(QColor(10, 200, 10));
        PropertyTabDepartmentColorPreview aPreview(nullptr, &aNameless, nullptr);
        // The preview is never shown, so it needs a size here for pixelOf() to have a picture to
        // paint on.
        aPreview.resize(280, 248);
        QCOMPARE(aPreview.getBoxSize(), DepartmentGraph::getDefaultMinDepartmentControlSize());
        QCOMPARE(pixelOf(&aPreview, PropertyTabDepartmentColorPreview::getBoxPosition() + QPoint(4, 3)),
                 QColor(10, 200, 10));
    }

    // When the database cannot be edited, the department's colour page is locked, but the chart's
    // format pages go on working up to a successful Apply.
    void aReadOnlyDatabaseKeepsTheFormatPagesUsable()
    {
        FormatPagesFixture f;
        DepartmentGraph* pGraph = f.showChart();
        QVERIFY(pGraph);
        f.pOrgaDB->getDatabaseACLPointer()->setValues(3, 0);
        // Confirms that the rights just set do forbid editing, as the rest of the test rests on
        // it.
        QVERIFY(!PropertyBox::canBeEdited(f.pOrgaDB));
        Department* pDepartment = firstDepartment(f.pOrgaDB);
        QVERIFY(f.showItem(pDepartment));
        auto* pColor = f.page<PropertyTabDepartmentColor>();
        QVERIFY(pColor);
        QVERIFY(!pColor->getChooseButton()->isEnabled());
        QVERIFY(!pColor->getDefaultButton()->isEnabled());
        QVERIFY(!pColor->getAllButton()->isEnabled());
        const QColor aOld = pDepartment->getBkdColor();
        // Called directly because a disabled button ignores clicks; the handler itself must leave
        // the colours alone.
        pColor->allDepartmentsHdl();
        QCOMPARE(pDepartment->getBkdColor(), aOld);

        QVERIFY(f.showMode(pGraph, PROP_DEPARTMENT_STRUCTURE));
        auto* pFormat = f.page<PropertyTabDepartmentGraphFormat>();
        auto* pSymbols = f.page<PropertyTabDepartmentSymbolsFormat>();
        auto* pBackground = f.page<PropertyTabDepartmentGraphBackgroundColor>();
        // Checked together before use, since a page that was not found would be a null pointer.
        QVERIFY(pFormat && pSymbols && pBackground);
        QVERIFY(pFormat->getSideBySideButton()->isEnabled());
        // setValue() works on a read-only spin box too, so the value set below would not reveal a
        // locked one.
        QVERIFY(!pFormat->getDifXSpinBox()->isReadOnly());
        QVERIFY(pSymbols->getWiderCheckBox()->isEnabled());
        QVERIFY(pBackground->getNoColorButton()->isEnabled());
        pFormat->getDifXSpinBox()->setValue(44);
        QVERIFY(f.applyShown());
        QVERIFY(f.applyAll());
        // The new value has reached the chart itself, not only the page.
        QCOMPARE(pGraph->getDifX(false), 44);
    }
};
