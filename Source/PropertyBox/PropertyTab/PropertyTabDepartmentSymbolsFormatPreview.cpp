/*
 * Draws one sample department box from the check boxes of the parent page and from the font,
 * colours and label limit of the graph. getSampleSize measures the box and paintEvent paints it at
 * that size, both reading the same controls. No value is cached here, so a change shows with the
 * next repaint.
 */
#include "PropertyBox/PropertyTab/PropertyTabDepartmentSymbolsFormatPreview.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphPreview.h"
#include "PropertyBox/PropertyTab/PropertyTabDepartmentSymbolsFormat.h"
#include "PropertyBox/PropertyTab/FormatPageControls.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QPaintEvent>
#include <QPainter>

PropertyTabDepartmentSymbolsFormatPreview::PropertyTabDepartmentSymbolsFormatPreview(
    QWidget* pParent, DepartmentGraph* pNewDepartmentGraph)
    : QWidget(pParent), pDepartmentGraph(pNewDepartmentGraph)
{
    // Qt fills the strip with the palette's window colour before paintEvent, so no trace of a
    // larger earlier sample stays behind.
    setAutoFillBackground(true);
}

PropertyTabDepartmentSymbolsFormat* PropertyTabDepartmentSymbolsFormatPreview::page() const
{
    // The strip must be a direct child of the page: under any other parent the cast gives null,
    // and no sample is measured or painted.
    return qobject_cast<PropertyTabDepartmentSymbolsFormat*>(parentWidget());
}

QSize PropertyTabDepartmentSymbolsFormatPreview::getSampleSize() const
{
    QM_GUARD_BEGIN
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    const PropertyTabDepartmentSymbolsFormat* pPage = page();
    if (!pGraph || !pPage)
        return QSize();
    // The character limit comes from the graph, the wrap and growth switches straight from the
    // page. A changed limit therefore has to reach the graph before the box is measured.
    return DepartmentControl::calculateOptimalSize(
        true, pGraph, pGraph->getMaxDepartmentChars(true), pPage->getWiderCheckBox()->isChecked(),
        pPage->getSplitCheckBox()->isChecked(), pPage->getHigherCheckBox()->isChecked(),
        pPage->getManagerCheckBox()->isChecked(), false, FormatPageControls::sampleDepartmentName(),
        FormatPageControls::sampleManagerName(), pPage->getNamePartsCheckBox()->isChecked(), false);
    QM_GUARD_END(QSize())
}

void PropertyTabDepartmentSymbolsFormatPreview::paintEvent(QPaintEvent* pEvent)
{
    QM_GUARD_BEGIN
    QWidget::paintEvent(pEvent);
    QPainter aPainter(this);
    // Until setPen is called this is Qt's default pen, a solid black line.
    aPainter.setPen(aPen);
    DepartmentGraph* pGraph = pDepartmentGraph.data();
    const PropertyTabDepartmentSymbolsFormat* pPage = page();
    if (!pGraph || !pPage)
    {
        // Without a chart the strip stays empty; saying so on every paint
        // would only fill the log.
        if (!bMissingGraphLogged)
            QM_WARN_NULL(pDepartmentGraph);
        bMissingGraphLogged = true;
        return;
    }
    // The box font of the chart, which the size was measured with.
    aPainter.setFont(pGraph->getFontDepartmentControl(true));
    const QColor aFill = pGraph->getDefaultDepartmentBkdColor(true);
    const QColor aFontColor = pGraph->getDefaultDepartmentFontColor(true);
    // Keep the names and switches in step with getSampleSize, or the text is laid out for a
    // different box than the one measured.
    DepartmentGraphPreview::paintRegularDepartment(
        getSamplePosition(), getSampleSize(), FormatPageControls::sampleDepartmentName(),
        FormatPageControls::sampleManagerName(), 12, &aPainter, true, QBrush(aFill, Qt::SolidPattern), aFontColor,
        pPage->getManagerCheckBox()->isChecked(), pPage->getMemberCountCheckBox()->isChecked(),
        pPage->getWiderCheckBox()->isChecked(),
        pPage->getSplitCheckBox()->isChecked(), pPage->getHigherCheckBox()->isChecked(),
        pGraph->getMaxDepartmentChars(true), pPage->getNamePartsCheckBox()->isChecked(), 0, QPixmap());
    QM_GUARD_END_VOID
}
