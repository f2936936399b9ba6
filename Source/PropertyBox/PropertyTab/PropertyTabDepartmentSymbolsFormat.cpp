/*
 * Edits how a single department box looks: its minimum size, how it grows, the label limit and
 * what it shows. Values come from the settings and are overridden by the graph's own where there
 * is one. Each change first passes the rules between the check boxes, then drawExampleDepartment
 * writes the state into the graph's preview values and repaints the sample. apply stores the state
 * in the settings and pushes it into the chart itself. In the graph calls, true addresses the
 * preview values and false those of the chart.
 */
#include "PropertyBox/PropertyTab/PropertyTabDepartmentSymbolsFormat.h"

#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphKeys.h"
#include "Functions/Functions.h"
#include "MySettings/SettingsKeys.h"
#include "PropertyBox/PropertyTab/FormatPageControls.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentSymbolsFormatPreview.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>

namespace
{
using namespace DepartmentGraphKeys;

// The page's own defaults, which differ from the chart's for the two grow
// keys.
struct SymbolValues
{
    bool bCanBeWider = true;
    bool bCanBeHigher = false;
    bool bMultiLines = true;
    // -1 means no limit; loadControls turns it into an unchecked "Maximum characters".
    int iLabelLimit = -1;
    bool bShowManager = true;
    bool bShowMemberCount = true;
    bool bShowMembers = true;
    bool bShowManagerCardsOnly = false;
    int iMinHeight = 44;
    int iMinWidth = 120;
    bool bHierNameParts = false;
    bool bNativeColors = true;
};

SymbolValues readStoredValues()
{
    // The initial values double as fallbacks: each read below passes the member's current value as
    // the default for a missing key.
    SymbolValues v;
    QSettings aSettings;
    aSettings.beginGroup(QLatin1String(SettingsKeys::GROUP_DEPARTMENT_GRAPH));
    const auto readBool = [&](const char* strKey, bool bDefault) {
        return aSettings.value(QLatin1String(strKey), bDefault).toBool();
    };
    const auto readInt = [&](const char* strKey, int iDefault) {
        // A stored text that is no number would convert to 0. With the check, a damaged minimum
        // width gives 120 again instead of 0.
        bool bOk = false;
        const int iValue = aSettings.value(QLatin1String(strKey), iDefault).toInt(&bOk);
        return bOk ? iValue : iDefault;
    };
    v.bCanBeWider = readBool(CAN_BE_WIDER, v.bCanBeWider);
    v.bCanBeHigher = readBool(CAN_BE_HIGHER, v.bCanBeHigher);
    v.bMultiLines = readBool(MULTI_LINE, v.bMultiLines);
    v.iLabelLimit = readInt(LABEL_LIMIT, v.iLabelLimit);
    v.bShowManager = readBool(SHOW_MANAGER, v.bShowManager);
    v.bShowMemberCount = readBool(SHOW_MEMBER_COUNT, v.bShowMemberCount);
    v.bShowMembers = readBool(SHOW_MEMBERS, v.bShowMembers);
    v.bShowManagerCardsOnly = readBool(SHOW_MANAGER_CARDS_ONLY, v.bShowManagerCardsOnly);
    v.iMinHeight = readInt(MIN_HEIGHT, v.iMinHeight);
    v.iMinWidth = readInt(MIN_WIDTH, v.iMinWidth);
    v.bHierNameParts = readBool(HIER_NAME_PARTS, v.bHierNameParts);
    v.bNativeColors = readBool(NATIVE_PERSON_COLORS, v.bNativeColors);
    aSettings.endGroup();
    return v;
}
} // namespace

PropertyTabDepartmentSymbolsFormat::PropertyTabDepartmentSymbolsFormat(PropertyBox* pPropertyBox,
                                                                       DepartmentGraph* pNewDepartmentGraph)
    : PropertyTab(pPropertyBox, 355), pDepartmentGraph(pNewDepartmentGraph)
{
    QM_GUARD_BEGIN
    resize(427, 355);
    bIgnoreChanges = true;
    createControls();
    // The order matters: createControls makes the widgets, loadControls fills them, and
    // drawExampleDepartment further down reads them back.
    loadControls();
    pPreview->setPen(QPen(QBrush(Qt::gray, Qt::SolidPattern), 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    // A default QBrush has the style Qt::NoBrush, so without a graph the sample gets no background
    // fill.
    Functions::setBkdBrush(pPreview, pNewDepartmentGraph ? pNewDepartmentGraph->getBkdBrush() : QBrush());
    drawExampleDepartment();
    // Finds the check boxes by type, so a new one made in createControls is connected without
    // further work; one created after this loop would not be. clicked is used because checkBoxHdl
    // itself calls setChecked, which would call the handler again through toggled.
    for (QCheckBox* pCheckBox : findChildren<QCheckBox*>())
        connect(pCheckBox, &QCheckBox::clicked, this, &PropertyTabDepartmentSymbolsFormat::checkBoxHdl);
    for (QSpinBox* pSpinBox : {pSpinBoxMinWidth, pSpinBoxLimit, pSpinBoxMinHeight})
        connect(pSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &PropertyTabDepartmentSymbolsFormat::numericFieldHdl);
    connect(pButtonDefaults, &QPushButton::clicked, this, &PropertyTabDepartmentSymbolsFormat::defaultValuesHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Creates the widgets without values or connections. The preview takes the graph as it is now, and
// the page has no setter to exchange it later.
void PropertyTabDepartmentSymbolsFormat::createControls()
{
    pPreview = new PropertyTabDepartmentSymbolsFormatPreview(this, pDepartmentGraph);
    pPreview->setGeometry(2, 2, 418, 107);
    FormatPageControls::addGroupBox(this, QString(), QRect(2, 111, 418, 94));
    FormatPageControls::addLabel(this, tr("Minimum width:"), QRect(8, 122, 95, 16));
    // The lower bounds of both sizes, 120 here and 44 for the height, are also the page's
    // defaults. A smaller value from the graph or the settings is raised on loading: a height of
    // 30 shows as 44.
    pSpinBoxMinWidth = FormatPageControls::addSpinBox(this, 120, 10000, QRect(105, 119, 50, 20));
    pCheckBoxWider = FormatPageControls::addCheckBox(this, tr("Can be wider"), QRect(182, 119, 219, 20));
    pCheckBoxLimit = FormatPageControls::addCheckBox(this, tr("Maximum characters"), QRect(182, 138, 168, 20));
    // The range starts at -1 so that the box can hold the value for no limit.
    pSpinBoxLimit = FormatPageControls::addSpinBox(this, -1, 10000, QRect(352, 135, 50, 20));
    FormatPageControls::addLabel(this, tr("Minimum height:"), QRect(8, 165, 95, 16));
    pSpinBoxMinHeight = FormatPageControls::addSpinBox(this, 44, 10000, QRect(105, 162, 50, 20));
    pCheckBoxSplit =
        FormatPageControls::addCheckBox(this, tr("Split labels into several rows"), QRect(182, 162, 219, 20));
    pCheckBoxHigher = FormatPageControls::addCheckBox(this, tr("Can be higher"), QRect(182, 181, 219, 20));
    pCheckBoxCardColors = FormatPageControls::addCheckBox(this, tr("Allow individual colors for business cards"),
                                                          QRect(8, 212, 398, 20));
    pCheckBoxNameParts =
        FormatPageControls::addCheckBox(this, tr("Show hierarchical name parts"), QRect(8, 231, 398, 20));
    FormatPageControls::addGroupBox(this, tr("Show:"), QRect(2, 254, 198, 99));
    pCheckBoxManager = FormatPageControls::addCheckBox(this, tr("Manager"), QRect(8, 272, 190, 16));
    pCheckBoxMemberCount = FormatPageControls::addCheckBox(this, tr("Member count"), QRect(8, 292, 190, 16));
    pCheckBoxMemberCards = FormatPageControls::addCheckBox(this, tr("Member cards"), QRect(8, 312, 190, 16));
    pCheckBoxManagerCardOnly =
        FormatPageControls::addCheckBox(this, tr("Manager business cards only"), QRect(8, 332, 190, 16));
    pButtonDefaults = FormatPageControls::addButton(this, tr("Set &default values"), QRect(285, 328, 130, 23));
}

// Fills the controls from two sources, settings first and then the graph. It runs before the
// signals are connected, so it has to apply the rules between the check boxes itself.
void PropertyTabDepartmentSymbolsFormat::loadControls()
{
    SymbolValues v = readStoredValues();
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
    {
        // Manager cards only stays as stored.
        v.bCanBeWider = pGraph->getDepartmentsCanBeWider(false);
        v.bCanBeHigher = pGraph->getDepartmentsCanBeHigher(false);
        v.bMultiLines = pGraph->getDepartmentsMultiLinesAllowed(false);
        v.iLabelLimit = pGraph->getMaxDepartmentChars(false);
        v.bShowManager = pGraph->getDepartmentsShowManager(false);
        v.bShowMemberCount = pGraph->getDepartmentsShowMemberCount(false);
        v.bShowMembers = pGraph->getDepartmentsShowMembers(false);
        const QSize aMinSize = pGraph->getMinDepartmentControlSize(false);
        v.iMinWidth = aMinSize.width();
        v.iMinHeight = aMinSize.height();
        v.bNativeColors = pGraph->isShowNativePersonColors();
        v.bHierNameParts = pGraph->isShowHierarchicalNameParts();
    }
    // A box that may grow in width neither splits its labels nor grows in height, so both options
    // are cleared and locked. With the built-in defaults, wider and multi-line both true, the page
    // therefore opens with the split unchecked.
    if (v.bCanBeWider)
    {
        pCheckBoxWider->setChecked(true);
        pCheckBoxHigher->setChecked(false);
        pCheckBoxHigher->setEnabled(false);
        pCheckBoxSplit->setChecked(false);
        pCheckBoxSplit->setEnabled(false);
    }
    else
    {
        // Opening leaves "Can be higher" usable even with the split off;
        // the first click applies the rule.
        pCheckBoxWider->setChecked(false);
        pCheckBoxHigher->setEnabled(true);
        pCheckBoxSplit->setEnabled(true);
        pCheckBoxSplit->setChecked(v.bMultiLines);
        // Growing in height needs split labels: a stored "higher" without "multi-line" loads as
        // unchecked.
        pCheckBoxHigher->setChecked(v.bMultiLines && v.bCanBeHigher);
    }
    pSpinBoxLimit->setValue(v.iLabelLimit);
    // Derived from the number, as there is no separate setting for it: 20 gives a checked box with
    // 20, -1 an unchecked one.
    pCheckBoxLimit->setChecked(v.iLabelLimit != -1);
    pCheckBoxManager->setChecked(v.bShowManager);
    pCheckBoxMemberCount->setChecked(v.bShowMemberCount);
    pCheckBoxMemberCards->setChecked(v.bShowMembers);
    pCheckBoxManagerCardOnly->setChecked(v.bShowManagerCardsOnly);
    pCheckBoxCardColors->setChecked(v.bNativeColors);
    pCheckBoxNameParts->setChecked(v.bHierNameParts);
    pSpinBoxMinWidth->setValue(v.iMinWidth);
    pSpinBoxMinHeight->setValue(v.iMinHeight);
}

DepartmentGraph* PropertyTabDepartmentSymbolsFormat::getDepartmentGraph() const
{
    return pDepartmentGraph;
}

// The one place that joins check box and number. An unchecked box gives -1 even if the spin box
// still shows 20, and a checked box with -1 also means no limit. Sample, settings and chart all
// use this value, so they agree.
int PropertyTabDepartmentSymbolsFormat::getLabelLimit() const
{
    return pCheckBoxLimit->isChecked() ? pSpinBoxLimit->value() : -1;
}

// Serves all check boxes and restores the rules between them after any click. defaultValuesHdl
// calls it directly for the same purpose.
void PropertyTabDepartmentSymbolsFormat::checkBoxHdl()
{
    QM_GUARD_BEGIN
    if (bIgnoreChanges)
        return;
    // Without a graph Apply is not offered, since applyToDepartmentGraph could not succeed.
    if (pDepartmentGraph)
        showApplyButton(true);
    if (pCheckBoxWider->isChecked())
    {
        pCheckBoxHigher->setChecked(false);
        pCheckBoxHigher->setEnabled(false);
        pCheckBoxSplit->setEnabled(false);
        pCheckBoxSplit->setChecked(false);
    }
    else
    {
        // Unlocking goes in steps: once "Can be wider" is unchecked the split becomes usable but
        // is still off, so "Can be higher" stays locked until the split is checked too.
        pCheckBoxSplit->setEnabled(true);
        if (pCheckBoxSplit->isChecked())
            pCheckBoxHigher->setEnabled(true);
        else
        {
            pCheckBoxHigher->setChecked(false);
            pCheckBoxHigher->setEnabled(false);
        }
    }
    // Comes after the rules, so the sample does not show a combination the page forbids.
    drawExampleDepartment();
    QM_GUARD_END_VOID
}

// The new number is not needed as an argument, because drawExampleDepartment reads all spin boxes
// again. A changed limit has an effect on the sample while "Maximum characters" is checked.
void PropertyTabDepartmentSymbolsFormat::numericFieldHdl(int)
{
    QM_GUARD_BEGIN
    if (bIgnoreChanges)
        return;
    if (pDepartmentGraph)
        showApplyButton(true);
    drawExampleDepartment();
    QM_GUARD_END_VOID
}

// Only the spin boxes need blockers: their valueChanged follows setValue, while the check boxes
// are connected through clicked and stay silent on setChecked. The inner block releases them
// before the final redraw.
void PropertyTabDepartmentSymbolsFormat::defaultValuesHdl()
{
    QM_GUARD_BEGIN
    {
        // One redraw at the end, by checkBoxHdl.
        const QSignalBlocker aBlockWidth(pSpinBoxMinWidth);
        const QSignalBlocker aBlockHeight(pSpinBoxMinHeight);
        const QSignalBlocker aBlockLimit(pSpinBoxLimit);
        pSpinBoxMinWidth->setValue(120);
        pSpinBoxMinHeight->setValue(44);
        pCheckBoxWider->setChecked(true);
        pCheckBoxHigher->setChecked(false);
        pCheckBoxSplit->setChecked(true);
        pCheckBoxLimit->setChecked(false);
        pSpinBoxLimit->setValue(-1);
        pCheckBoxCardColors->setChecked(true);
        pCheckBoxManager->setChecked(true);
        pCheckBoxMemberCount->setChecked(true);
        pCheckBoxMemberCards->setChecked(true);
        pCheckBoxManagerCardOnly->setChecked(false);
    }
    // Also settles the rules: as "Can be wider" was just checked, the split set above is cleared
    // and locked again. The page ends with wider on, split and higher off.
    checkBoxHdl();
    QM_GUARD_END_VOID
}

// The sample takes its format from the graph, so the state of the controls has to be written there
// before the repaint. Without a graph just the repaint is left.
void PropertyTabDepartmentSymbolsFormat::drawExampleDepartment()
{
    QM_GUARD_BEGIN
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
    {
        Functions::setBkdBrush(pPreview, pGraph->getBkdBrush());
        // The true at the end keeps these values apart from those the chart is drawn with. Card
        // colors, name parts and "Manager business cards only" are not passed here; they reach the
        // graph with apply.
        pGraph->setDepartmentsCanBeWider(pCheckBoxWider->isChecked(), true);
        pGraph->setDepartmentsShowManager(pCheckBoxManager->isChecked(), true);
        pGraph->setDepartmentsShowMemberCount(pCheckBoxMemberCount->isChecked(), true);
        pGraph->setDepartmentsShowMembers(pCheckBoxMemberCards->isChecked(), true);
        pGraph->setDepartmentsMultiLinesAllowed(pCheckBoxSplit->isChecked(), true);
        pGraph->setDepartmentsCanBeHigher(pCheckBoxHigher->isChecked(), true);
        pGraph->setMaxDepartmentChars(getLabelLimit(), true);
        pGraph->setMinDepartmentControlSize(QSize(pSpinBoxMinWidth->value(), pSpinBoxMinHeight->value()), true);
    }
    // update only schedules the painting, so several calls in a row end in one repaint.
    pPreview->update();
    QM_GUARD_END_VOID
}

// Unlike the format page, a missing graph counts as a failure here, and apply then leaves the page
// changed.
bool PropertyTabDepartmentSymbolsFormat::applyToDepartmentGraph()
{
    QM_GUARD_BEGIN
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    if (!pGraph)
    {
        QM_LOG_NULL(pDepartmentGraph);
        return false;
    }
    // The flags are matched by position alone, and a swapped pair would still compile. Note that
    // the split comes before "higher" here, while apply stores them the other way round.
    return pGraph->setFormatValuesDepartmentSymbols(
        false, QSize(pSpinBoxMinWidth->value(), pSpinBoxMinHeight->value()), pCheckBoxWider->isChecked(),
        pCheckBoxSplit->isChecked(), pCheckBoxHigher->isChecked(), getLabelLimit(), pCheckBoxCardColors->isChecked(),
        pCheckBoxNameParts->isChecked(), pCheckBoxManager->isChecked(), pCheckBoxMemberCount->isChecked(),
        pCheckBoxMemberCards->isChecked(), pCheckBoxManagerCardOnly->isChecked());
    QM_GUARD_END(false)
}

// Stores first and pushes afterwards, so the settings keep the new values even when the chart
// refuses them. There is no "Use permanently" on this page: each apply with changes updates the
// stored values.
bool PropertyTabDepartmentSymbolsFormat::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    {
        // Writes the same twelve keys that readStoredValues reads. A new option needs its key in
        // both places, or it is lost when the page is opened without a graph.
        QSettings aSettings;
        aSettings.beginGroup(QLatin1String(SettingsKeys::GROUP_DEPARTMENT_GRAPH));
        aSettings.setValue(QLatin1String(CAN_BE_WIDER), pCheckBoxWider->isChecked());
        aSettings.setValue(QLatin1String(CAN_BE_HIGHER), pCheckBoxHigher->isChecked());
        aSettings.setValue(QLatin1String(MULTI_LINE), pCheckBoxSplit->isChecked());
        // Stores the effective limit, not the number shown: an unchecked box showing 20 is saved
        // as -1, and 20 is gone the next time.
        aSettings.setValue(QLatin1String(LABEL_LIMIT), getLabelLimit());
        aSettings.setValue(QLatin1String(NATIVE_PERSON_COLORS), pCheckBoxCardColors->isChecked());
        aSettings.setValue(QLatin1String(HIER_NAME_PARTS), pCheckBoxNameParts->isChecked());
        aSettings.setValue(QLatin1String(MIN_WIDTH), pSpinBoxMinWidth->value());
        aSettings.setValue(QLatin1String(MIN_HEIGHT), pSpinBoxMinHeight->value());
        aSettings.setValue(QLatin1String(SHOW_MANAGER), pCheckBoxManager->isChecked());
        aSettings.setValue(QLatin1String(SHOW_MEMBER_COUNT), pCheckBoxMemberCount->isChecked());
        aSettings.setValue(QLatin1String(SHOW_MEMBERS), pCheckBoxMemberCards->isChecked());
        aSettings.setValue(QLatin1String(SHOW_MANAGER_CARDS_ONLY), pCheckBoxManagerCardOnly->isChecked());
        aSettings.endGroup();
    }
    const bool bResult = applyToDepartmentGraph();
    // After a refusal the page stays changed, so a second apply does not stop at the test above
    // but tries again.
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}
