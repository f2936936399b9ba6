// A box on the canvas's painter (already scaled by the zoom), the static
// disc painter that the preview shares, and the repaint requests.

#include "WorkgroupGraph/WorkgroupControl.h"

#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "WorkgroupGraph/PersonControl.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

// The disc comes first and the tiles go on top of it. The frame for a manager is drawn only while
// the workgroup has none and the place is highlighted.
void WorkgroupControl::paint(QPainter* pPainter, const QRect&)
{
    QM_GUARD_BEGIN
    if (!pWorkspace || !pPainter)
        return;
    if (!pWorkgroup)
    {
        QM_LOG_ERROR("pWorkgroup is NULL");
        return;
    }
    if (pWorkgroup->isDeleted())
        return;
    myPaint(pPainter, getPosition(), aSize, bMouseOver, isSelected(), eItemDisplayState, pWorkgroup,
            getZoomFactor(), QBrush(pWorkgroup->getBkdColor(), Qt::SolidPattern));
    paintMembers(pPainter, QPoint(0, 0));
    if (!pWorkgroup->hasManager() && bManagerRectHighlighted)
    {
        pPainter->setPen(QPen(Qt::black));
        pPainter->drawRect(getZoomedManagerRect());
    }
    QM_GUARD_END_VOID
}

// Works from its arguments alone, so it can draw a disc without a box object. The painter is
// expected to be scaled already; iZoom only decides whether the hint for an empty workgroup
// appears.
void WorkgroupControl::myPaint(QPainter* pPainter, const QPoint& aPos, const QSize& aBoxSize, bool bMouseOver,
                               bool bSelected, ITEM_DISPLAY_STATE eState, Workgroup* pWorkgroup, int iZoom,
                               const QBrush& aBrush)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_ERROR("pWorkgroup is NULL");
        return;
    }
    if (!pPainter || pWorkgroup->isDeleted())
        return;
    const int W = aBoxSize.width();
    const int H = aBoxSize.height();
    // The disc is 80 % as high as the box and is drawn twice, 10 apart, to look like a thick
    // plate. With H = 100, e is 80: the lower ellipse starts at y = 20 and the upper one at y =
    // 10.
    const int e = int(0.8 * H);
    const bool bFaded = eState == IDS_FADED;
    // Paired with restore() at the end. Without it the opacity of a faded box would carry over to
    // the tiles and boxes painted next.
    pPainter->save();
    pPainter->setOpacity(bFaded ? 0.3 : 1.0);
    if (eState == IDS_HIGHLIGHTED || bSelected || bMouseOver)
    {
        pPainter->setPen(QPen(QBrush(Qt::darkBlue), 1, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin));
        pPainter->setBrush(QBrush(Qt::white, Qt::Dense4Pattern));
        pPainter->drawRect(QRect(aPos, aBoxSize));
    }
    pPainter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    pPainter->setBrush(aBrush);
    // A faded box gets neither the lower ellipse nor the sides: at 30 % opacity they would show
    // through the upper one.
    if (!bFaded)
        pPainter->drawEllipse(QRect(aPos.x(), aPos.y() + H - e, W - 1, e - 1));
    // Only the upper ellipse takes the selection colour; the lower one is already drawn, and the
    // brush is set back right after. Dark colours are lightened and others darkened, but a
    // highlighted selected box is lightened in both cases.
    if (bSelected)
    {
        const QColor c = aBrush.color();
        QColor aSelected;
        if (Functions::isThisADarkColor(c))
            aSelected = eState == IDS_HIGHLIGHTED ? c.lighter(250) : c.lighter(150);
        else
            aSelected = eState == IDS_HIGHLIGHTED ? c.lighter(250) : c.darker(150);
        pPainter->setBrush(QBrush(aSelected, Qt::SolidPattern));
    }
    pPainter->drawEllipse(QRect(aPos.x(), aPos.y() + H - e - 10, W - 1, e));
    pPainter->setBrush(aBrush);
    if (!bFaded)
    {
        // Height of the upper ellipse's middle, where it is widest. With H = 100 and e = 80 this
        // is 50, so the two sides run from 50 to 60 and join both ellipses.
        const int h2 = H - (e >> 1) - 10;
        pPainter->drawLine(aPos.x(), aPos.y() + h2, aPos.x(), aPos.y() + h2 + 10);
        pPainter->drawLine(aPos.x() + W - 1, aPos.y() + h2, aPos.x() + W - 1, aPos.y() + h2 + 10);
    }

    pPainter->setPen(QPen(Qt::black));
    const QString strName = pWorkgroup->getName(false, false, false);
    const QFontMetrics aMetrics = pPainter->fontMetrics();
    const int tw = aMetrics.horizontalAdvance(strName);
    const int th = aMetrics.height();
    const int p = pWorkgroup->getMembers().countPersons();
    const int q = pWorkgroup->getMembers().countMaterials();
    const QPixmap aPhoto = pWorkgroup->getPhoto(true, false, true);
    if (!aPhoto.isNull())
        pPainter->drawPixmap(getWhereToPaintPhoto(aPos, aBoxSize, p, q, pWorkgroup->hasManager()), aPhoto);

    // Set after the photo is drawn, so only the name is clipped to the inside of the box.
    pPainter->setClipRect(QRect(QPoint(aPos.x() + 3, aPos.y() + 3), QPoint(aPos.x() + W - 6, aPos.y() + H - 6)));
    const int n = p + q;
    // Centres the name on the upper ellipse. With H = 100, e = 80 and th = 16, y is 42, so the
    // text line spans 42 to 58 around the middle at 50.
    int y = H - (th >> 1) - (e >> 1) - 10;
    if (n > 3 && n < 26)
        y -= 5;
    else if (n == 0)
        y -= 2;
    const QString strShown = tw > W - 6 ? aMetrics.elidedText(strName, Qt::ElideRight, W - 6) : strName;
    pPainter->setPen(QPen(pWorkgroup->getFontColor().isValid() ? pWorkgroup->getFontColor() : QColor(Qt::black)));
    pPainter->drawText(QRect(aPos.x() + 3, aPos.y() + y, W - 6, th), Qt::AlignCenter | Qt::TextWordWrap, strShown);
    pPainter->setClipping(false);

    // The hint sits right under the name: with H = 100 and a text height of 16 the name, moved up
    // by 2, ends at 56, and the hint starts at 56.
    if (iZoom > 90 && n == 0)
    {
        const QString strEmpty = tr("(empty)");
        const int th2 = aMetrics.height();
        pPainter->setPen(QPen(Functions::isThisADarkColor(aBrush.color()) ? Qt::red : Qt::darkRed));
        pPainter->drawText(QRect(aPos.x() + 3, aPos.y() + ((th2 + H) >> 1) - 2, W - 6, th2),
                           Qt::AlignCenter | Qt::TextWordWrap, strEmpty);
    }
    pPainter->restore();
    QM_GUARD_END_VOID
}

void WorkgroupControl::paintMembers(QPainter* pPainter, const QPoint& aOffset)
{
    QM_GUARD_BEGIN
    if (pManagerControl)
        pManagerControl->paint(pPainter, aOffset, bManagerRectHighlighted);
    for (PersonControl* pTile : aStandInControls)
        pTile->paint(pPainter, aOffset, false);
    for (PersonControl* pTile : aMemberControls)
        pTile->paint(pPainter, aOffset, false);
    QM_GUARD_END_VOID
}

QPixmap WorkgroupControl::getPixmap() const
{
    QM_GUARD_BEGIN
    return pWorkgroup ? pWorkgroup->getPhoto(true, false, false) : QPixmap();
    QM_GUARD_END(QPixmap())
}

// The rectangle is built at 100 % and then converted to the zoomed view. The extra 4 at the right
// and bottom cover pens that draw on or just beyond the edge.
void WorkgroupControl::update()
{
    QM_GUARD_BEGIN
    if (pWorkspace)
        pWorkspace->update(getZoomedRect(QRect(getPosition(), aSize + QSize(4, 4))));
    QM_GUARD_END_VOID
}

void WorkgroupControl::repaint()
{
    QM_GUARD_BEGIN
    if (!pWorkspace)
        return;
    // A loop over many boxes delivers its paint events once at the end.
    if (pWorkspace->isBulkSelection())
        update();
    else
        pWorkspace->repaint(getZoomedRect(QRect(getPosition(), aSize + QSize(4, 4))));
    QM_GUARD_END_VOID
}

void WorkgroupControl::forcePaint()
{
    if (pWorkspace)
        QCoreApplication::sendPostedEvents(pWorkspace, QEvent::Paint);
}

void WorkgroupControl::updateManagerRect()
{
    QM_GUARD_BEGIN
    if (pWorkspace)
        pWorkspace->update(getZoomedRect(getZoomedManagerRect().adjusted(-2, -2, 2, 2)));
    QM_GUARD_END_VOID
}
