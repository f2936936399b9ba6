/*
 * Drives one chart through the actions a user repeats and hands back a median time for each. All
 * steps work on the same canvas and leave it ready for the next one: the toggled box is opened
 * again, the band is released and the format page's distance is put back. Mouse input goes in as
 * synthetic events, while the toggle and the selection are direct calls.
 */
#include "BenchRuns.h"
#include "ChartInteractions.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphPreview.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentGraphFormat.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QSpinBox>
#include <QVector>

#include <algorithm>
#include <functional>

namespace
{
using BenchRuns::medianOf;
void sendMouse(QWidget* pWidget, QEvent::Type eType, const QPoint& aPos, Qt::MouseButton eButton,
               Qt::MouseButtons eButtons)
{
    // sendEvent runs the handler before it returns and does not take over the event, so the event
    // can live on the stack and the handler's work falls inside the timed run.
    QMouseEvent aEvent(eType, aPos, eButton, eButtons, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &aEvent);
}
} // namespace

InteractionTimes ChartInteractions::measure(DepartmentGraph* pGraph, int iRuns)
{
    InteractionTimes aTimes;
    DepartmentGraphWorkspace* pCanvas = pGraph->getWorkspace();
    pCanvas->arrange(nullptr, false);

    // The first top-level box with sub-departments opens and closes.
    DepartmentControl* pToggled = nullptr;
    for (DepartmentControl* pControl : pCanvas->getDepartmentControls())
        if (pControl->getParentControl() == nullptr && pControl->hasSubDepartment())
        {
            pToggled = pControl;
            break;
        }
    if (pToggled)
        aTimes.fExpandCollapse = medianOf(
            iRuns, [](int) {},
            [&](int) {
                // Each run flips the state left by the one before, so the runs alternate between
                // closing and opening and the median covers both.
                pToggled->setShowSubDepartments(!pToggled->isShowSubs(false), false);
                pCanvas->arrange(nullptr, false);
            });
    // An odd number of flips leaves the box closed. It is opened again because the later steps are
    // meant to see the whole chart.
    if (pToggled && !pToggled->isShowSubs(false))
    {
        pToggled->setShowSubDepartments(true, false);
        pCanvas->arrange(nullptr, false);
    }

    aTimes.fSelectAll = medianOf(
        iRuns, [&](int) { pCanvas->selectAll(false, true); }, [&](int) { pCanvas->selectAll(true, false); });
    pCanvas->selectAll(false, true);

    // A band from the top-left corner of the view; every step spans the
    // visible part, alternately to its far corner and back a little.
    pCanvas->move(0, 0);
    const QSize aViewport = pCanvas->getViewport() ? pCanvas->getViewport()->size() : pGraph->size();
    const QPoint aStart(2, 2);
    // For a 1920 x 1080 view this is (1880, 1040), and the nearer end of the timed steps is (1850,
    // 1010).
    const QPoint aFar(aViewport.width() - 40, aViewport.height() - 40);
    sendMouse(pCanvas, QEvent::MouseButtonPress, aStart, Qt::LeftButton, Qt::LeftButton);
    // This first long move is left out of the timing, so the timed moves change a band that is
    // already drawn out. A move names no button of its own, but the held left button must stay in
    // the button state.
    sendMouse(pCanvas, QEvent::MouseMove, aFar, Qt::NoButton, Qt::LeftButton);
    aTimes.fRubberBand = medianOf(
        iRuns, [](int) {},
        [&](int i) {
            sendMouse(pCanvas, QEvent::MouseMove, (i % 2) ? aFar : aFar - QPoint(30, 30), Qt::NoButton,
                      Qt::LeftButton);
        });
    sendMouse(pCanvas, QEvent::MouseButtonRelease, aFar, Qt::LeftButton, Qt::NoButton);
    pCanvas->selectAll(false, true);

    // One step of the format page's horizontal distance: the preview
    // arranges and paints; with "Change directly" the chart arranges too.
    PropertyBox aBox(nullptr);
    PropertyTabDepartmentGraphFormat aPage(&aBox, pGraph);
    QSpinBox* pDifX = aPage.getDifXSpinBox();
    QImage aPreviewImage(aPage.getPreview()->size(), QImage::Format_RGB32);
    const int iDifX = pDifX->value();
    // Odd runs set the start value plus 1, even runs plus 2. Neighbouring runs thus differ, which
    // matters because a spin box signals a change only when its value really changes.
    const auto step = [&](int i) {
        pDifX->setValue(iDifX + ((i & 1) ? 1 : 2));
        aPage.getPreview()->render(&aPreviewImage);
    };
    aTimes.fFormatStep = medianOf(iRuns, [](int) {}, step);
    aPage.getChangeDirectlyCheckBox()->setChecked(true);
    aTimes.fFormatStepDirect = medianOf(iRuns, [](int) {}, step);
    // Restores the distance while "Change directly" is still checked. The caller reads the graph's
    // distances for the peers after this.
    pDifX->setValue(iDifX);
    return aTimes;
}
