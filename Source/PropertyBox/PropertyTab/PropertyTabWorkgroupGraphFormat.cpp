/*
 * Lets the user tune the grid distances, zoom and sized display of a workgroup graph and shows a
 * change in a preview first. setWorkgroupGraph() loads the controls from the graph, or from fixed
 * values when there is none. After that a control's handler updates the preview and then either
 * writes into the graph at once or shows the Apply button, depending on isChangeDirectly(). The
 * controls themselves hold the pending values; bSizedChanged is the extra state that must survive
 * until the graph gets the format. apply() sends the values in one call and can also store them as
 * defaults.
 */
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupGraphFormat.h"

#include "Functions/Functions.h"
#include "PropertyBox/PropertyTab/FormatPageControls.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphPreview.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

// The order matters: the controls are created, then loaded through setWorkgroupGraph(), and only
// then connected, so building the page cannot run a handler that would write to the graph.
PropertyTabWorkgroupGraphFormat::PropertyTabWorkgroupGraphFormat(PropertyBox* pPropertyBox,
                                                                 WorkgroupGraph* pNewWorkgroupGraph)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    pPreview = new WorkgroupGraphPreview(this);
    pPreview->setGeometry(0, 0, 218, 248);
    // The graph's background shows behind the boxes.
    pPreview->setAutoFillBackground(true);
    FormatPageControls::addGroupBox(this, tr("Grid size:"), QRect(223, 13, 196, 79));
    FormatPageControls::addLabel(this, tr("Horizontal:"), QRect(234, 31, 65, 16));
    pSpinBoxDifX = FormatPageControls::addSpinBox(this, 0, 500, QRect(304, 29, 57, 20));
    FormatPageControls::addLabel(this, tr("pixels"), QRect(366, 31, 48, 16));
    FormatPageControls::addLabel(this, tr("Vertical:"), QRect(234, 64, 65, 16));
    pSpinBoxDifY = FormatPageControls::addSpinBox(this, 0, 500, QRect(304, 62, 57, 20));
    FormatPageControls::addLabel(this, tr("pixels"), QRect(366, 62, 48, 16));
    pCheckBoxSized = FormatPageControls::addCheckBox(this, tr("Show workgroups sized"), QRect(234, 98, 188, 20));
    FormatPageControls::addGroupBox(this, tr("Zoom:"), QRect(223, 121, 87, 48));
    pSpinBoxZoom = FormatPageControls::addSpinBox(this, 5, 3000, QRect(234, 141, 48, 20));
    FormatPageControls::addLabel(this, tr("%"), QRect(285, 143, 19, 16));
    pCheckBoxChangeDirectly = FormatPageControls::addCheckBox(this, tr("Change directly"), QRect(234, 174, 189, 20));
    pCheckBoxUsePermanently = FormatPageControls::addCheckBox(this, tr("Use permanently"), QRect(234, 195, 189, 20));
    pButtonDefaults = FormatPageControls::addButton(this, tr("&Default values"), QRect(227, 222, 99, 22));
    bSizedChanged = false;
    setWorkgroupGraph(pNewWorkgroupGraph);
    // The remembered choice is taken over only when there is a graph that direct changes could
    // reach.
    if (pNewWorkgroupGraph && WorkgroupGraph::getDefaultChangeDirectly())
        pCheckBoxChangeDirectly->setChecked(true);
    connect(pSpinBoxDifX, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PropertyTabWorkgroupGraphFormat::difXHdl);
    connect(pSpinBoxDifY, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PropertyTabWorkgroupGraphFormat::difYHdl);
    connect(pSpinBoxZoom, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PropertyTabWorkgroupGraphFormat::zoomHdl);
    // clicked() comes from the user, not from setChecked(). Loading the page therefore runs no
    // check box handler, and code that sets the box must update the preview and bSizedChanged
    // itself. "Change directly" has no handler: it is read at the next change, so ticking it does
    // not send values already pending.
    connect(pCheckBoxSized, &QCheckBox::clicked, this, &PropertyTabWorkgroupGraphFormat::animateClickHdl);
    connect(pCheckBoxUsePermanently, &QCheckBox::clicked, this,
            &PropertyTabWorkgroupGraphFormat::checkUsePermanentlyHdl);
    connect(pButtonDefaults, &QPushButton::clicked, this, &PropertyTabWorkgroupGraphFormat::defaultValuesHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Null without a graph, and also once the graph was deleted, because the QPointer clears itself.
WorkgroupGraph* PropertyTabWorkgroupGraphFormat::getWorkgroupGraph() const
{
    return pWorkgroupGraph;
}

void PropertyTabWorkgroupGraphFormat::setWorkgroupGraph(WorkgroupGraph* pNewWorkgroupGraph)
{
    // The old flag value is restored at the end instead of false: the constructor calls this while
    // it is still filling and needs the flag to stay set.
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    // Loading the spin boxes runs no handler: nothing reaches the graph.
    const QSignalBlocker aBlockX(pSpinBoxDifX);
    const QSignalBlocker aBlockY(pSpinBoxDifY);
    const QSignalBlocker aBlockZoom(pSpinBoxZoom);
    pWorkgroupGraph = pNewWorkgroupGraph;
    pPreview->setWorkgroupGraph(pNewWorkgroupGraph);
    if (pNewWorkgroupGraph)
    {
        Functions::setBkdBrush(pPreview, pNewWorkgroupGraph->getBkdBrush());
        pSpinBoxDifX->setValue(pNewWorkgroupGraph->iDifX);
        pSpinBoxDifY->setValue(pNewWorkgroupGraph->iDifY);
        pSpinBoxZoom->setValue(pNewWorkgroupGraph->iZoomFactor);
        pCheckBoxSized->setChecked(pNewWorkgroupGraph->isAnimateWorkgroupControls());
    }
    else
    {
        // Without a graph the page still works on the preview alone, so it needs a background and
        // start values of its own.
        Functions::setBkdBrush(pPreview, FormatPageControls::predefinedWorkgroupGraphBrush());
        pSpinBoxDifX->setValue(15);
        pSpinBoxDifY->setValue(15);
        pSpinBoxZoom->setValue(100);
        pCheckBoxSized->setChecked(true);
    }
    // The values are read back from the controls, not from the graph, because a QSpinBox limits
    // what it is given to its range. A zoom of 4000 in the box made with 5 and 3000 becomes 3000,
    // and the preview then shows what the page shows.
    pPreview->setDifX(pSpinBoxDifX->value());
    pPreview->setDifY(pSpinBoxDifY->value());
    pPreview->setZoomFactor(pSpinBoxZoom->value());
    pPreview->changeAnimateWorkgroupControls(pCheckBoxSized->isChecked());
    pPreview->update();
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

bool PropertyTabWorkgroupGraphFormat::isChangeDirectly() const
{
    return pCheckBoxChangeDirectly->isChecked();
}

// Defaults are stored only in apply(), so Apply must be offered even when the graph already got
// the change directly.
void PropertyTabWorkgroupGraphFormat::offerPermanentApply()
{
    if (pCheckBoxUsePermanently->isChecked())
        showApplyButton(true);
}

void PropertyTabWorkgroupGraphFormat::distanceChanged()
{
    // The graph may be deleted while the page is open; the QPointer then gives null and only the
    // preview has changed.
    if (WorkgroupGraph* pGraph = pWorkgroupGraph.data())
    {
        if (isChangeDirectly())
        {
            // Both distances are written whichever of them changed, so a value left pending from
            // before "Change directly" was ticked goes in too. The members must be set before
            // arrange(), which lays out the workspace anew.
            pGraph->iDifX = pSpinBoxDifX->value();
            pGraph->iDifY = pSpinBoxDifY->value();
            pGraph->getWorkspace()->arrange(true, AM_STANDARD);
        }
        else
            showApplyButton(true);
    }
    offerPermanentApply();
}

void PropertyTabWorkgroupGraphFormat::difXHdl(int iNewValue)
{
    QM_GUARD_BEGIN
    pPreview->setDifX(iNewValue);
    distanceChanged();
    QM_GUARD_END_VOID
}

void PropertyTabWorkgroupGraphFormat::difYHdl(int iNewValue)
{
    QM_GUARD_BEGIN
    pPreview->setDifY(iNewValue);
    distanceChanged();
    QM_GUARD_END_VOID
}

void PropertyTabWorkgroupGraphFormat::zoomHdl(int iNewValue)
{
    QM_GUARD_BEGIN
    pPreview->setZoomFactor(iNewValue);
    if (WorkgroupGraph* pGraph = pWorkgroupGraph.data())
    {
        if (isChangeDirectly())
            pGraph->setZoomFactor(iNewValue);
        else
            showApplyButton(true);
    }
    offerPermanentApply();
    QM_GUARD_END_VOID
}

void PropertyTabWorkgroupGraphFormat::animateClickHdl()
{
    QM_GUARD_BEGIN
    pPreview->changeAnimateWorkgroupControls(pCheckBoxSized->isChecked());
    WorkgroupGraph* pGraph = pWorkgroupGraph.data();
    if (!pGraph)
        return;
    // Stays set while the click is only pending, so that a later applyToWorkgroupGraph() still
    // tells the graph about the switch. The direct way below passes true itself and clears the
    // flag.
    bSizedChanged = true;
    if (isChangeDirectly())
    {
        offerPermanentApply();
        pGraph->setFormatValues(pSpinBoxDifX->value(), pSpinBoxDifY->value(), pSpinBoxZoom->value(),
                                pCheckBoxSized->isChecked(), true);
        bSizedChanged = false;
    }
    else
        showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabWorkgroupGraphFormat::checkUsePermanentlyHdl()
{
    offerPermanentApply();
}

void PropertyTabWorkgroupGraphFormat::defaultValuesHdl()
{
    QM_GUARD_BEGIN
    // Each spin box runs its handler when its value changes.
    pSpinBoxDifX->setValue(20);
    pSpinBoxDifY->setValue(20);
    pSpinBoxZoom->setValue(100);
    // Ticked only after the spin boxes were set, so their handlers still followed the user's
    // earlier choice and may have left the graph untouched. The applyToWorkgroupGraph() call below
    // brings all values in, whatever the handlers did.
    pCheckBoxChangeDirectly->setChecked(true);
    pCheckBoxUsePermanently->setChecked(false);
    // Only a real switch sets bSizedChanged; a box that is already ticked does not announce a
    // change to the graph.
    if (!pCheckBoxSized->isChecked())
    {
        pCheckBoxSized->setChecked(true);
        bSizedChanged = true;
        // Checked from code, no click handler runs: the preview follows here.
        pPreview->changeAnimateWorkgroupControls(true);
    }
    if (isChangeDirectly())
        applyToWorkgroupGraph();
    else
        showApplyButton(true);
    QM_GUARD_END_VOID
}

// Having no graph counts as success, so apply() can go on to store defaults and reset the dirty
// state.
bool PropertyTabWorkgroupGraphFormat::applyToWorkgroupGraph()
{
    QM_GUARD_BEGIN
    WorkgroupGraph* pGraph = pWorkgroupGraph.data();
    if (!pGraph)
        return true;
    // All four values go in together. bSizedChanged tells the graph whether the sized display was
    // switched since it last got the format.
    const bool bResult = pGraph->setFormatValues(pSpinBoxDifX->value(), pSpinBoxDifY->value(),
                                                 pSpinBoxZoom->value(), pCheckBoxSized->isChecked(), bSizedChanged);
    bSizedChanged = false;
    return bResult;
    QM_GUARD_END(false)
}

bool PropertyTabWorkgroupGraphFormat::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    // The "Change directly" choice is remembered with each apply of a dirty page, independent of
    // "Use permanently", and is read again by the constructor.
    WorkgroupGraph::setDefaultChangeDirectly(isChangeDirectly());
    const bool bResult = applyToWorkgroupGraph();
    if (pCheckBoxUsePermanently->isChecked())
        WorkgroupGraph::setDefaultFormatValues(pSpinBoxDifY->value(), pSpinBoxDifX->value(),
                                               pCheckBoxSized->isChecked(), pSpinBoxZoom->value());
    bSizedChanged = false;
    // After a failure the page stays dirty, so the next apply() does not return early and tries
    // again.
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}
