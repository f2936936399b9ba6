/*
 * Draws the invitation text itself on each paint event and leaves the hand picture to a child
 * label that scales its pixmap.
 */
#include "ExplorerMDI/ExplorerDummyDataWin.h"

#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QPainter>

ExplorerDummyDataWin::ExplorerDummyDataWin(QWidget* pParent) : QWidget(pParent)
{
    QM_GUARD_BEGIN
    setFont(QFont(QStringLiteral("Arial"), 12));
    setAutoFillBackground(true);
    pLabel = new QLabel(this);
    pLabel->setPixmap(QPixmap(QStringLiteral(":/images/win") + QStringLiteral("/Resources/Hand_pointing_left.png")));
    pLabel->setScaledContents(true);
    pLabel->setGeometry(30, 30, 22, 16);
    QM_GUARD_END_VOID
}

QString ExplorerDummyDataWin::getInvitationText()
{
    return tr("Click here to open a graphic or table.");
}

void ExplorerDummyDataWin::paintEvent(QPaintEvent* pEvent)
{
    QWidget::paintEvent(pEvent);
    QM_GUARD_BEGIN
    QPainter aPainter(this);
    aPainter.setFont(font());
    aPainter.setPen(QPen(Qt::darkBlue));
    // The label ends at x = 30 + 22 = 52, so text starting at 60 leaves a gap of 8 pixels.
    aPainter.drawText(QPoint(60, 44), getInvitationText());
    QM_GUARD_END_VOID
}
