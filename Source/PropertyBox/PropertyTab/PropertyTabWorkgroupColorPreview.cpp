/*
 * Paints a single workgroup box with the drawing code of the graph preview. The colour is kept
 * here apart from the workgroup, so the page can try one out before it is applied. setWorkgroup
 * and setWorkgroupColor store their value and ask for a repaint; paintEvent then draws either the
 * workgroup or the sample.
 */
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupColorPreview.h"

#include "Items/Group/Workgroup.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphPreview.h"
#include "log4cxx/LogMacros.h"

#include <QFontMetrics>
#include <QPainter>

PropertyTabWorkgroupColorPreview::PropertyTabWorkgroupColorPreview(QWidget* pParent, Workgroup* pNewWorkgroup,
                                                                   WorkgroupGraph* pNewWorkgroupGraph)
    : QWidget(pParent), pWorkgroupGraph(pNewWorkgroupGraph)
{
    QM_GUARD_BEGIN
    setAutoFillBackground(true);
    // The cast cuts off the fraction: a font height of 15 gives 82.5 and so 82 pixels.
    aBoxSize = QSize(230, int(QFontMetrics(font()).height() * 5.5));
    setWorkgroup(pNewWorkgroup);
    QM_GUARD_END_VOID
}

void PropertyTabWorkgroupColorPreview::setWorkgroup(Workgroup* pNewWorkgroup)
{
    QM_GUARD_BEGIN
    pWorkgroup = pNewWorkgroup;
    setEnabled(pNewWorkgroup != nullptr);
    // With null the last colour stays, and the sample is painted in it.
    if (pNewWorkgroup)
        aColor = pNewWorkgroup->getBkdColor();
    update();
    QM_GUARD_END_VOID
}

void PropertyTabWorkgroupColorPreview::setWorkgroupColor(const QColor& aNewColor)
{
    aColor = aNewColor;
    update();
}

QSize PropertyTabWorkgroupColorPreview::getBoxSize() const
{
    const Workgroup* pShown = pWorkgroup.data();
    // A named workgroup with a control in the graph is shown in that control's size; otherwise the
    // size from the constructor is used.
    if (pShown && !pShown->getName(false, false, false).isEmpty() && pShown->getWorkgroupControl())
        return pShown->getWorkgroupControl()->getSize();
    return aBoxSize;
}

void PropertyTabWorkgroupColorPreview::paintEvent(QPaintEvent* pEvent)
{
    QM_GUARD_BEGIN
    QWidget::paintEvent(pEvent);
    QPainter aPainter(this);
    const QBrush aBrush(aColor, Qt::SolidPattern);
    const QRect aVisible(0, 0, width(), height());
    Workgroup* pShown = pWorkgroup.data();
    if (!pShown || pShown->getName(false, false, false).isEmpty())
    {
        WorkgroupGraphPreview::paintWorkgroup(getBoxPosition(), getBoxSize(), tr("CeBIT Fair"), false, 12, 3, 2,
                                              nullptr, aBrush, Qt::black, &aPainter, aVisible, true, QPixmap());
        return;
    }
    // Name, counts and photo are read from the workgroup at each paint; only the colour comes from
    // this widget.
    WorkgroupGraphPreview::paintWorkgroup(getBoxPosition(), getBoxSize(), pShown->getName(false, false, false),
                                          pShown->hasManager(), pShown->getMembers().countPersons(),
                                          pShown->getMembers().countMaterials(),
                                          WorkgroupGraphPreview::countStandIns(pShown), pShown, aBrush, Qt::black,
                                          &aPainter, aVisible, true, pShown->getPhoto(true, false, false));
    QM_GUARD_END_VOID
}
