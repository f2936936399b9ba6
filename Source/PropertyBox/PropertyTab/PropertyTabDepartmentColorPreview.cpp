#include "PropertyBox/PropertyTab/PropertyTabDepartmentColorPreview.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphPreview.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "MySettings/MySettings.h"
#include "PropertyBox/PropertyTab/FormatPageControls.h"
#include "log4cxx/LogMacros.h"

#include <QPainter>

PropertyTabDepartmentColorPreview::PropertyTabDepartmentColorPreview(QWidget* pParent, Department* pNewDepartment,
                                                                     DepartmentGraph* pNewDepartmentGraph)
    : QFrame(pParent)
{
    QM_GUARD_BEGIN
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    Functions::setBorderColor(this, Qt::gray);
    setAutoFillBackground(true);
    bShowHierarchicalNameParts = pNewDepartmentGraph && pNewDepartmentGraph->isShowHierarchicalNameParts();
    setDepartment(pNewDepartment, pNewDepartmentGraph);
    QM_GUARD_END_VOID
}

void PropertyTabDepartmentColorPreview::setDepartment(Department* pNewDepartment,
                                                      DepartmentGraph* pNewDepartmentGraph)
{
    QM_GUARD_BEGIN
    pDepartment = pNewDepartment;
    pDepartmentGraph = pNewDepartmentGraph;
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
    {
        Functions::setBkdBrush(this, pGraph->getBkdBrush());
        aFontColor = pGraph->getDefaultDepartmentFontColor(false);
        bShowManager = pGraph->getDepartmentsShowManager(false);
        bShowMemberCount = pGraph->getDepartmentsShowMemberCount(false);
        bCanBeWider = pGraph->getDepartmentsCanBeWider(false);
        iMaxChars = pGraph->getMaxDepartmentChars(false);
        bMultiLines = pGraph->getDepartmentsMultiLinesAllowed(false);
        bCanBeHigher = pGraph->getDepartmentsCanBeHigher(false);
        aMinSize = pGraph->getMinDepartmentControlSize(false);
    }
    else
    {
        Functions::setBkdBrush(this, MySettings().getDefaultDepartmentGraphBkdBrush());
        bShowManager = DepartmentGraph::getDefaultShowManager();
        bShowMemberCount = DepartmentGraph::getDefaultShowMemberCount();
        bCanBeWider = DepartmentGraph::getDefaultDepartmentsCanBeWider();
        iMaxChars = DepartmentGraph::getDefaultMaxChars();
        bMultiLines = DepartmentGraph::getDefaultDepartmentsMultiLineAllowed();
        bCanBeHigher = DepartmentGraph::getDefaultDepartmentsCanBeHigher();
        aMinSize = DepartmentGraph::getDefaultMinDepartmentControlSize();
    }
    if (pNewDepartment)
    {
        aDepartmentColor = pNewDepartment->getBkdColor();
        setEnabled(true);
    }
    else
    {
        aDepartmentColor =
            pDepartmentGraph ? pDepartmentGraph->getDefaultDepartmentBkdColor(false) : QColor(Qt::white);
        setEnabled(false);
    }
    update();
    QM_GUARD_END_VOID
}

void PropertyTabDepartmentColorPreview::setDepartmentColor(const QColor& aColor)
{
    aDepartmentColor = aColor;
    repaint();
}

QSize PropertyTabDepartmentColorPreview::getBoxSize() const
{
    const Department* pShown = pDepartment.data();
    if (pShown && !pShown->getName(false, false, false).isEmpty() && pShown->getDepartmentControl())
        return pShown->getDepartmentControl()->size(true);
    return aMinSize;
}

void PropertyTabDepartmentColorPreview::paintEvent(QPaintEvent* pEvent)
{
    QM_GUARD_BEGIN
    QFrame::paintEvent(pEvent);
    QPainter aPainter(this);
    const QBrush aBrush(aDepartmentColor, Qt::SolidPattern);
    // The chart's box font, as its boxes are painted.
    if (DepartmentGraph* pGraph = pDepartmentGraph.data())
        aPainter.setFont(pGraph->getFontDepartmentControl(false));
    Department* pShown = pDepartment.data();
    if (!pShown || pShown->getName(false, false, false).isEmpty())
    {
        DepartmentGraphPreview::paintRegularDepartment(
            getBoxPosition(), getBoxSize(), FormatPageControls::sampleDepartmentName(),
            FormatPageControls::sampleManagerName(), 12, &aPainter, true, aBrush, aFontColor, bShowManager,
            bShowMemberCount, bCanBeWider, bMultiLines, bCanBeHigher, iMaxChars, bShowHierarchicalNameParts, 0,
            QPixmap());
        return;
    }
    DepartmentGraphPreview::paintRegularDepartment(
        getBoxPosition(), getBoxSize(), pShown->getName(false, false, false), pShown->getManagerName(),
        pShown->countMembers(false), &aPainter, true, aBrush, aFontColor, bShowManager, bShowMemberCount,
        bCanBeWider, bMultiLines, bCanBeHigher, iMaxChars, bShowHierarchicalNameParts, 0,
        pShown->getPhoto(false, false, false));
    QM_GUARD_END_VOID
}
