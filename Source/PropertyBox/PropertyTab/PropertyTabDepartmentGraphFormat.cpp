/*
 * Lets the user arrange the boxes of a department chart and set the distances between them. An
 * alignment click or a new distance goes into the preview first; with "Change directly" checked it
 * also goes straight into the graph, otherwise it waits until apply pushes the whole format
 * through applyToDepartmentGraph. The graph is held weakly, so the code tests for it before use,
 * and without one the page works on the stored defaults. The controls must exist before
 * setDepartmentGraph loads them, and their signals are connected after that.
 */
#include "PropertyBox/PropertyTab/PropertyTabDepartmentGraphFormat.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphPreview.h"
#include "Functions/Functions.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyTab/FormatPageControls.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace
{
const QString IMAGE_PREFIX = QStringLiteral(":/images/win");
} // namespace

PropertyTabDepartmentGraphFormat::PropertyTabDepartmentGraphFormat(PropertyBox* pPropertyBox,
                                                                   DepartmentGraph* pNewDepartmentGraph)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    // Stays set until the controls are filled and connected, so that building the page does not
    // count as a change by the user.
    bIgnoreChanges = true;
    if (!pNewDepartmentGraph)
        QM_LOG_NULL(pDepartmentGraph);
    pPreview = new DepartmentGraphPreview(this, PT_FORMAT_PAGE, pNewDepartmentGraph);
    pPreview->setGeometry(4, 7, 202, 203);
    FormatPageControls::addGroupBox(this, tr("Align:"), QRect(214, 2, 196, 126));
    pButtonMixed = FormatPageControls::addIconButton(
        this, IMAGE_PREFIX + QStringLiteral("/dialogs/Resources/AlignDepartmentsMixed.png"), QRect(234, 18, 71, 48));
    // The image names follow another idea than the handlers: "Horizontal" belongs to one below
    // each other, "Vertical" to side by side.
    pButtonOneBelowEachOther = FormatPageControls::addIconButton(
        this, IMAGE_PREFIX + QStringLiteral("/dialogs/Resources/AlignDepartmentsHorizontal.png"),
        QRect(327, 18, 71, 48));
    pButtonSideBySide = FormatPageControls::addIconButton(
        this, IMAGE_PREFIX + QStringLiteral("/dialogs/Resources/AlignDepartmentsVertical.png"),
        QRect(234, 71, 71, 48));
    FormatPageControls::addGroupBox(this, tr("Grid size:"), QRect(214, 136, 196, 74));
    FormatPageControls::addLabel(this, tr("Horizontal:"), QRect(221, 151, 65, 16));
    // QSpinBox clamps what setValue gives it to its range. With 0 to 200 here, a graph distance of
    // 250 would load as 200 and go back as 200 with the next apply.
    pSpinBoxDifX = FormatPageControls::addSpinBox(this, 0, 200, QRect(296, 151, 57, 20));
    FormatPageControls::addLabel(this, tr("pixels"), QRect(356, 153, 48, 16));
    FormatPageControls::addLabel(this, tr("Vertical:"), QRect(221, 184, 65, 16));
    pSpinBoxDifY = FormatPageControls::addSpinBox(this, 0, 200, QRect(296, 182, 57, 20));
    FormatPageControls::addLabel(this, tr("pixels"), QRect(356, 185, 48, 16));
    pCheckBoxChangeDirectly = FormatPageControls::addCheckBox(this, tr("Change directly"), QRect(23, 212, 177, 20));
    pCheckBoxUsePermanently = FormatPageControls::addCheckBox(this, tr("Use permanently"), QRect(23, 230, 177, 20));
    pButtonDefaults = FormatPageControls::addButton(this, tr("Set &default values..."), QRect(246, 218, 136, 23));
    // Needs the preview and both spin boxes, which it uses without a null test, so it must stay
    // below their creation.
    setDepartmentGraph(pNewDepartmentGraph);
    if (pNewDepartmentGraph && DepartmentGraph::getDefaultIsChangeDirectly())
        pCheckBoxChangeDirectly->setChecked(true);
    // Connected after loading, so the values set above run no handler.
    connect(pButtonSideBySide, &QPushButton::clicked, this, &PropertyTabDepartmentGraphFormat::alignSideBySideClickHdl);
    connect(pButtonOneBelowEachOther, &QPushButton::clicked, this,
            &PropertyTabDepartmentGraphFormat::alignOneBelowEachOtherClickHdl);
    connect(pButtonMixed, &QPushButton::clicked, this, &PropertyTabDepartmentGraphFormat::alignMixedClickHdl);
    connect(pSpinBoxDifX, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PropertyTabDepartmentGraphFormat::difXHdl);
    connect(pSpinBoxDifY, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PropertyTabDepartmentGraphFormat::difYHdl);
    // clicked follows a user's click but not setChecked, while valueChanged above also follows
    // setValue. defaultValuesHdl relies on that difference.
    connect(pCheckBoxUsePermanently, &QCheckBox::clicked, this,
            &PropertyTabDepartmentGraphFormat::checkUsePermanentlyHdl);
    connect(pButtonDefaults, &QPushButton::clicked, this, &PropertyTabDepartmentGraphFormat::defaultValuesHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Null without a graph, and also once the graph has been destroyed, because QPointer clears
// itself. Test the result on each use.
DepartmentGraph* PropertyTabDepartmentGraphFormat::getDepartmentGraph() const
{
    return pDepartmentGraph;
}

void PropertyTabDepartmentGraphFormat::setDepartmentGraph(DepartmentGraph* pNewDepartmentGraph)
{
    QM_GUARD_BEGIN
    // The background page calls this after its apply: loading the spin
    // boxes must neither mark the page nor push anything into the graph.
    const bool bWasFilling = bIgnoreChanges;
    // The old state is restored at the end instead of plain false: during construction the flag is
    // already set and must stay set until the constructor clears it.
    bIgnoreChanges = true;
    // The flag alone would not be enough, as difXHdl and difYHdl do not look at it. Without the
    // blockers, loading a graph with "Change directly" checked would write the distances back into
    // it.
    const QSignalBlocker aBlockX(pSpinBoxDifX);
    const QSignalBlocker aBlockY(pSpinBoxDifY);
    pDepartmentGraph = pNewDepartmentGraph;
    pPreview->setDepartmentGraph(pNewDepartmentGraph);
    if (pNewDepartmentGraph)
    {
        pPreview->setBkdBrush(pNewDepartmentGraph->getBkdBrush());
        pPreview->setAlignment(pNewDepartmentGraph->getAlignment(false));
        pSpinBoxDifX->setValue(pNewDepartmentGraph->getDifX(false));
        pSpinBoxDifY->setValue(pNewDepartmentGraph->getDifY(false));
    }
    else
    {
        pPreview->setBkdBrush(DepartmentGraph::getDefaultBkdBrush());
        // The page's own copy has to be set along with the preview, since getPreviewAlignment
        // answers from it while there is no graph.
        eAlignmentWithoutGraph = DepartmentGraph::getDefaultAlignment();
        pPreview->setAlignment(eAlignmentWithoutGraph);
        pSpinBoxDifX->setValue(DepartmentGraph::getDefaultDifX());
        pSpinBoxDifY->setValue(DepartmentGraph::getDefaultDifY());
    }
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

ENUM_DEPARTMENT_GRAPH_ALIGNMENT PropertyTabDepartmentGraphFormat::getPreviewAlignment() const
{
    return pDepartmentGraph ? pPreview->getAlignment() : eAlignmentWithoutGraph;
}

bool PropertyTabDepartmentGraphFormat::isChangeDirectly() const
{
    return pCheckBoxChangeDirectly->isChecked();
}

void PropertyTabDepartmentGraphFormat::offerPermanentApply()
{
    if (pCheckBoxUsePermanently->isChecked())
        showApplyButton(true);
}

// Shared by the three alignment buttons. With a graph, the choice is either written at once or
// left for Apply; the preview shows it in both cases.
void PropertyTabDepartmentGraphFormat::alignClick(ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment)
{
    QM_GUARD_BEGIN
    pPreview->hide();
    if (pDepartmentGraph)
    {
        if (isChangeDirectly())
            pDepartmentGraph->setAlignment(eAlignment, false);
        else
            showApplyButton(true);
    }
    // Recorded with a graph too, so the last clicked alignment is still known if the graph goes
    // away while the page is open.
    eAlignmentWithoutGraph = eAlignment;
    pPreview->setAlignment(eAlignment);
    pPreview->show();
    // Without a graph the block above is skipped, so this is what can still offer Apply, to store
    // the choice as a default.
    offerPermanentApply();
    QM_GUARD_END_VOID
}

void PropertyTabDepartmentGraphFormat::alignSideBySideClickHdl()
{
    alignClick(DGA_SIDE_BY_SIDE);
}

void PropertyTabDepartmentGraphFormat::alignOneBelowEachOtherClickHdl()
{
    alignClick(DGA_BELOW_EACH_OTHER);
}

void PropertyTabDepartmentGraphFormat::alignMixedClickHdl()
{
    alignClick(DGA_MIXED);
}

// Example: 15 is raised to 16 in the horizontal box. The preview takes 16; then the graph gets
// setDifX(16, false) if "Change directly" is checked, otherwise Apply is shown and the graph keeps
// 15 until then.
void PropertyTabDepartmentGraphFormat::distanceChanged(bool bHorizontal, int iNewValue)
{
    QM_GUARD_BEGIN
    if (bHorizontal)
        pPreview->setDifX(iNewValue);
    else
        pPreview->setDifY(iNewValue);
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
    {
        if (!isChangeDirectly())
            showApplyButton(true);
        else if (bHorizontal)
            pGraph->setDifX(iNewValue, false);
        else
            pGraph->setDifY(iNewValue, false);
    }
    offerPermanentApply();
    QM_GUARD_END_VOID
}

void PropertyTabDepartmentGraphFormat::difXHdl(int iNewValue)
{
    distanceChanged(true, iNewValue);
}

void PropertyTabDepartmentGraphFormat::difYHdl(int iNewValue)
{
    distanceChanged(false, iNewValue);
}

void PropertyTabDepartmentGraphFormat::checkUsePermanentlyHdl()
{
    offerPermanentApply();
}

void PropertyTabDepartmentGraphFormat::defaultValuesHdl()
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    // Asked just in direct mode, where the defaults would overwrite the chart at once. In the
    // other mode nothing reaches the chart before Apply. Any answer but Yes leaves before the
    // first value is touched.
    if (isChangeDirectly() &&
        Prompter::question(nullptr, tr("Default Format Values"),
                           tr("Are you sure? Using default formatting will use predefined grid, colors, etc.\n"
                              "The current values will be discarded."),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    pPreview->setBkdBrush(FormatPageControls::predefinedDepartmentGraphBrush());
    pPreview->setDefaultDepartmentColor(Qt::white);
    pPreview->setDefaultDepartmentFontColor(Qt::black);
    pPreview->setDepartmentsCanBeWider(true);
    pPreview->setDepartmentsMultiLinesAllowed(true);
    pPreview->setDepartmentsCanBeHigher(false);
    // -1 stands for no limit on the characters.
    pPreview->setMaxDepartmentChars(-1);
    pPreview->setShowManager(true);
    pPreview->setShowMemberCount(true);
    pPreview->setShowMembers(true);
    pPreview->setDefaultDepartmentFontColor(Qt::black);
    eAlignmentWithoutGraph = DGA_MIXED;
    pPreview->setAlignment(DGA_MIXED);
    // Each spin box runs its handler when its value changes, as if the user
    // had changed it.
    pSpinBoxDifY->setValue(20);
    // Set again by hand because valueChanged is not emitted when the box already holds 20; the
    // handler would then not run and the preview could keep another distance.
    pPreview->setDifY(20);
    pSpinBoxDifX->setValue(15);
    pPreview->setDifX(15);
    // Zoom and minimum size are for the sample: applyToDepartmentGraph hands the graph its own
    // zoom factor back and passes no minimum size.
    pPreview->setZoomFactor(100);
    pPreview->setMinControlSize(QSize(120, 44));
    if (pDepartmentGraph)
    {
        // Runs after all preview values and both spin boxes are set, because
        // applyToDepartmentGraph collects the format from them.
        if (isChangeDirectly())
            applyToDepartmentGraph();
        else
            showApplyButton(true);
    }
    offerPermanentApply();
    QM_GUARD_END_VOID
}

bool PropertyTabDepartmentGraphFormat::applyToDepartmentGraph()
{
    QM_GUARD_BEGIN
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    if (!pGraph)
        return true;
    // The background goes to the workspace in a call of its own; the result returned below speaks
    // for the other format values alone.
    pGraph->getWorkspace()->setBkdBrush(Functions::getBkdBrush(pPreview));
    return pGraph->setFormatValuesGraph(false, pPreview->getDefaultDepartmentBkdColor(),
                                        pPreview->getDefaultDepartmentFontColor(), getPreviewAlignment(),
                                        pSpinBoxDifX->value(), pSpinBoxDifY->value(), pGraph->getZoomFactor(false));
    QM_GUARD_END(false)
}

// A page without changes returns true and stores nothing, not even the state of "Change directly",
// which has no handler connected here and is saved along with the next real change.
bool PropertyTabDepartmentGraphFormat::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    DepartmentGraph::setDefaultShowDirectly(isChangeDirectly());
    const bool bResult = applyToDepartmentGraph();
    // Does not depend on bResult: the defaults are stored even if the graph refuses the values.
    // Without a graph the push counts as successful, so the page can be used for setting defaults
    // alone.
    if (pCheckBoxUsePermanently->isChecked())
    {
        DepartmentGraph::setDefaultAlignment(getPreviewAlignment());
        DepartmentGraph::setDefaultDifY(pSpinBoxDifY->value());
        DepartmentGraph::setDefaultDifX(pSpinBoxDifX->value());
    }
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}
