// DesktopWindowItem: painting the card, its shadow, picture, kind text and
// label; the mouse, the context menu, and the requests it hands to the main
// window (each with a clone, carried out after this icon's handler returned).

#include "DesktopWindow/DesktopWindowItem.h"

#include "AppWin/AppWin.h"
#include "DesktopWindow/DesktopWindow.h"
#include "Functions/Functions.h"
#include "Functions/TextFit.h"
#include "NotesLink/NotesLink.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegularExpression>

namespace
{
// Distance of the picture from the card's left and top edge. Selecting moves the whole icon by 2
// pixels as well (setSelected), so the picture shifts 4 pixels on the desktop in all. getLabelRect
// uses the same pair, which keeps the label in step with the picture.
const int PICTURE_OFFSET = 5;
const int PICTURE_OFFSET_SELECTED = 7;
} // namespace

DesktopWindow* DesktopWindowItem::getDesktopWindow() const
{
    // Null both without a parent and for a parent of another class, so each caller tests the
    // result and has a fallback.
    return qobject_cast<DesktopWindow*>(parentWidget());
}

bool DesktopWindowItem::isDesktopTextured() const
{
    const DesktopWindow* pDesktop = getDesktopWindow();
    // Without a desktop the icon counts as untextured and is painted with the rounded card.
    return pDesktop && pDesktop->isTextured();
}

QFont DesktopWindowItem::getLabelFont() const
{
    const DesktopWindow* pDesktop = getDesktopWindow();
    return pDesktop ? pDesktop->getLabelFont() : DesktopWindow::makeLabelFont();
}

// Starts at the size of the desktop's label font and goes down one point at a time until the
// wrapped lines fit. With a line spacing of 15 and a height of 40, three lines need 45, so the
// next smaller size is tried. Size 8 is taken without measuring; what still does not fit there is
// cut by the line limit in getLabelLines.
void DesktopWindowItem::computeLabel(const QSize& aSize)
{
    QM_GUARD_BEGIN
    strLabel = getLabel(false, false);
    QFont aFont = getLabelFont();
    iLabelPointSize = aFont.pointSize();
    // The label is measured wrapped to the width it is drawn in: measured on
    // one line it always seemed to fit, kept its largest size and was cut off
    // at the card's bottom edge.
    while (iLabelPointSize > 8)
    {
        // Must come before the measuring: both the wrapping and the line spacing depend on the
        // size.
        aFont.setPointSize(iLabelPointSize);
        const int iLines = TextFit::wrapToWidth(aFont, strLabel, aSize.width()).size();
        if (iLines * QFontMetrics(aFont).lineSpacing() <= aSize.height())
            break;
        --iLabelPointSize;
    }
    QM_GUARD_END_VOID
}

QFont DesktopWindowItem::getFittedLabelFont() const
{
    QFont aFont = getLabelFont();
    aFont.setPointSize(iLabelPointSize);
    return aFont;
}

QStringList DesktopWindowItem::getLabelLines()
{
    QM_GUARD_BEGIN
    // The label is fitted to the rectangle it is drawn in.
    const QRect aLabelRect = getLabelRect();
    // An empty strLabel means "not fitted yet". Once it is filled, later calls keep the text and
    // the point size and only wrap again.
    if (strLabel.isEmpty())
    {
        // Sets strLabel and iLabelPointSize, so it has to run before the hyphens are changed,
        // which it would overwrite, and before the fitted font is fetched below.
        computeLabel(aLabelRect.size());
        // A hyphenated name may then wrap after its hyphen.
        strLabel.replace(QLatin1Char('-'), QStringLiteral("- "));
    }
    // Words wrap at their boundaries, a word wider than the card (a file
    // name) anywhere; what the lines cannot hold ends in an ellipsis rather
    // than half a line. The tool tip has the whole label.
    const QFont aFont = getFittedLabelFont();
    // Whole lines only: a height of 50 with a spacing of 15 gives 3. The inner qMax prevents a
    // division by zero, the outer one keeps one line even when the rectangle is lower than a line.
    const int iLines = qMax(1, aLabelRect.height() / qMax(1, QFontMetrics(aFont).lineSpacing()));
    return TextFit::wrapToWidth(aFont, strLabel, aLabelRect.width(), iLines);
    QM_GUARD_END(QStringList())
}

QRect DesktopWindowItem::getLabelRect() const
{
    const int iPictureTop = bSelected ? PICTURE_OFFSET_SELECTED : PICTURE_OFFSET;
    // Both corners belong to the rectangle. An unselected icon of 120 x 100 gets (2, 40) to (112,
    // 91), which is 111 wide and 52 high; selected, the top moves to 42 and the height drops to
    // 50.
    return QRect(QPoint(2, iPictureTop + 35), QPoint(width() - 8, height() - 9));
}

// Measures each word alone with the font the painter has at the moment, so the caller sets the
// font first. A word exactly as wide as the limit passes, and so does an empty text.
bool DesktopWindowItem::areAllWordsWithinThisWidth(QPainter* pPainter, const QString& strText, int iWidth)
{
    QM_GUARD_BEGIN
    if (!pPainter)
    {
        QM_WARN_NULL(pPainter);
        return false;
    }
    const QFontMetrics aMetrics = pPainter->fontMetrics();
    static const QRegularExpression aWhiteSpace(QStringLiteral("\\s+"));
    for (const QString& strWord : strText.split(aWhiteSpace))
        if (aMetrics.horizontalAdvance(strWord) > iWidth)
            return false;
    return true;
    QM_GUARD_END(false)
}

// The move is relative, so the early return is needed: a second call with the same value would
// push the icon another 2 pixels. Selecting takes it from (10, 10) to (12, 12), deselecting brings
// it back.
void DesktopWindowItem::setSelected(bool bSelect)
{
    QM_GUARD_BEGIN
    if (bSelect == bSelected)
        return;
    bSelected = bSelect;
    bMouseOver = false;
    move(pos() + (bSelect ? QPoint(2, 2) : QPoint(-2, -2)));
    update();
    QM_GUARD_END_VOID
}

void DesktopWindowItem::setMouseOver(bool)
{
    QM_GUARD_BEGIN
    if (!bMouseOver)
        return;
    bMouseOver = false;
    update();
    QM_GUARD_END_VOID
}

void DesktopWindowItem::paintShadow(QPainter* pPainter)
{
    QM_GUARD_BEGIN
    const int w = width();
    const int h = height();
    // Opacity, pen and brush are changed below; without the save and restore the card would be
    // painted half transparent too.
    pPainter->save();
    pPainter->setPen(Qt::NoPen);
    if (!isDesktopTextured())
    {
        const DesktopWindow* pDesktop = getDesktopWindow();
        const QColor aShadow = pDesktop ? pDesktop->getDesktopItemShadowBrush().color() : QColor(203, 203, 203);
        QLinearGradient aGradient(QPointF(4, 4), QPointF(w - 1, h - 1));
        // The first 40 percent of the diagonal keep the background's colour; from there it runs
        // into the shadow's colour at the lower right corner.
        aGradient.setColorAt(0.4, Functions::getBkdBrush(this).color());
        aGradient.setColorAt(1.0, aShadow);
        pPainter->setOpacity(0.4);
        pPainter->setBrush(aGradient);
        pPainter->drawRoundedRect(QRect(QPoint(4, 4), QPoint(w - 1, h - 1)), 10, 10, Qt::AbsoluteSize);
    }
    else
    {
        pPainter->setOpacity(0.3);
        const auto fnStrip = [pPainter](const QPolygon& aPolygon, const QPointF& aStart, const QPointF& aStop)
        {
            QLinearGradient aGradient(aStart, aStop);
            aGradient.setColorAt(0.0, Qt::black);
            aGradient.setColorAt(1.0, Qt::lightGray);
            pPainter->setBrush(aGradient);
            pPainter->drawPolygon(aPolygon, Qt::OddEvenFill);
        };
        // The two strips share the slanted edge from (w - 4, h - 4) to (w, h). They meet there
        // without overlapping, since a doubly painted transparent corner would come out darker.
        fnStrip(QPolygon({QPoint(w - 4, 2), QPoint(w, 6), QPoint(w, h), QPoint(w - 4, h - 4)}), QPointF(w, h / 2.0),
                QPointF(w, h / 2.0));
        fnStrip(QPolygon({QPoint(2, h - 4), QPoint(2, h), QPoint(w, h), QPoint(w - 4, h - 4)}), QPointF(w / 2.0, h),
                QPointF(w / 2.0, h));
    }
    pPainter->restore();
    QM_GUARD_END_VOID
}

// The layers are painted from back to front, each over the one before: shadow, card, picture, kind
// text, label.
void DesktopWindowItem::paintEvent(QPaintEvent*)
{
    QM_GUARD_BEGIN
    QPainter aPainter(this);
    aPainter.setRenderHint(QPainter::Antialiasing, true);
    const QFont aLabelFont = getLabelFont();
    aPainter.setFont(aLabelFont);
    const int w = width();
    const int h = height();
    const bool bTextured = isDesktopTextured();

    // 1. and 2.
    paintShadow(&aPainter);
    // Selection wins over the hover mark.
    const QColor aCard = bSelected ? QColor(111, 160, 224) : bMouseOver ? QColor(254, 193, 79) : QColor(221, 226, 236);
    aPainter.setBrush(QBrush(aCard, Qt::SolidPattern));
    // Leaves 5 pixels free at the right and at the bottom, where the shadow shows.
    const QRect aCardRect(QPoint(0, 0), QPoint(w - 6, h - 6));
    if (bTextured)
    {
        aPainter.setPen(Qt::NoPen);
        aPainter.fillRect(aCardRect, aCard);
        // Only the right and bottom edges move out by a pixel, next to the filled area. Light
        // lines at the top and left and dark ones opposite make the card look raised.
        const QRect aEdge = aCardRect.adjusted(0, 0, 1, 1);
        aPainter.setPen(Qt::white);
        aPainter.drawLine(aEdge.topLeft(), aEdge.topRight());
        aPainter.drawLine(aEdge.topLeft(), aEdge.bottomLeft());
        aPainter.setPen(Qt::gray);
        aPainter.drawLine(aEdge.topRight(), aEdge.bottomRight());
        aPainter.drawLine(aEdge.bottomLeft(), aEdge.bottomRight());
    }
    else
    {
        aPainter.setPen(Qt::black);
        aPainter.drawRoundedRect(aCardRect, 10, 10, Qt::AbsoluteSize);
    }

    // 3.
    const int iPictureTop = bSelected ? PICTURE_OFFSET_SELECTED : PICTURE_OFFSET;
    if (!bmpRaw.isNull())
        aPainter.drawPixmap(iPictureTop, iPictureTop, bmpRaw);

    // 4.
    if (eType != DESKTOP_ITEM_DATABASE && !getDesktopItemTypeAsString().isEmpty())
    {
        const DesktopWindow* pDesktop = getDesktopWindow();
        aPainter.setFont(pDesktop ? pDesktop->getTypeFont() : DesktopWindow::makeTypeFont());
        aPainter.setPen(Qt::darkRed);
        aPainter.drawText(QRect(QPoint(41, iPictureTop), QPoint(w - 8, h - 11)),
                          Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, strTypeText);
        // The label step below compares against aLabelFont and sets a font only when the size
        // differs, so the painter must have that font again.
        aPainter.setFont(aLabelFont);
    }

    // 5. to 7.
    const QFont aFont = getFittedLabelFont();
    const QStringList aListLines = getLabelLines();
    if (aFont.pointSize() != aLabelFont.pointSize())
        aPainter.setFont(aFont);
    aPainter.setPen(Qt::black);
    // The lines are already broken, so no word wrap flag is given; the line breaks in the text
    // alone decide.
    aPainter.drawText(getLabelRect(), Qt::AlignHCenter | Qt::AlignVCenter, aListLines.join(QLatin1Char('\n')));
    QM_GUARD_END_VOID
}

// Any button records this icon as the pressed one, which mouseReleaseEvent checks. The left button
// selects at once, the right one only on release. Accepting the event keeps it from going on to
// the desktop.
void DesktopWindowItem::mousePressEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->pPressedObject = this;
    if (pEvent->button() == Qt::LeftButton)
    {
        if (DesktopWindow* pDesktop = getDesktopWindow())
            pDesktop->selectAll(false, this);
        setSelected(true);
    }
    pEvent->accept();
    QM_GUARD_END_VOID
}

void DesktopWindowItem::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    pEvent->accept();
    // A press on another icon opens nothing here.
    if (!pAppWin || pAppWin->pPressedObject != this || pEvent->button() != Qt::RightButton)
        return;
    if (DesktopWindow* pDesktop = getDesktopWindow())
        pDesktop->selectAll(false, this);
    setSelected(true);
    // setSelected returns early for an icon that is already selected and leaves the hover mark, so
    // it is cleared here as well.
    setMouseOver(false);
    executePopupMenu(pEvent->pos());
    QM_GUARD_END_VOID
}

void DesktopWindowItem::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    pEvent->accept();
    // The first press of the double click has already selected the icon; open() takes the
    // selection back.
    open();
    QM_GUARD_END_VOID
}

void DesktopWindowItem::mouseMoveEvent(QMouseEvent* pEvent)
{
    pEvent->accept();
}

void DesktopWindowItem::enterEvent(QEvent*)
{
    QM_GUARD_BEGIN
    if (bMouseOver)
        return;
    bMouseOver = true;
    update();
    if (pAppWin)
        pAppWin->myWait(false, getLabel(true, true));
    QM_GUARD_END_VOID
}

void DesktopWindowItem::leaveEvent(QEvent*)
{
    // Not tied to bMouseOver: selecting clears that flag while the mouse is still on the icon, and
    // the status text has to go all the same.
    QM_GUARD_BEGIN
    bMouseOver = false;
    update();
    if (pAppWin)
        pAppWin->clearStatusText();
    QM_GUARD_END_VOID
}

// Each call builds a new menu, but the actions are the icon's own members and are only shown in
// it; deleting the menu leaves them for the next one. As a child of the icon, the menu goes with
// it at the latest.
QMenu* DesktopWindowItem::createPopupMenu()
{
    QM_GUARD_BEGIN
    QMenu* pMenu = new QMenu(this);
    // 1.
    pMenu->addAction(pActionOpen);
    // 2.
    if (getDBInterfaceType() == INTF_NOTES)
    {
        if (eType == DESKTOP_ITEM_DATABASE || isItemKind())
        {
            pMenu->addSeparator();
            pMenu->addAction(eType == DESKTOP_ITEM_DATABASE ? pActionOpenDatabaseInNotes : pActionOpenItemInNotes);
        }
        else if (eType == DESKTOP_ITEM_UNKNOWN || eType == 3 || eType > DESKTOP_ITEM_LANGUAGE)
        {
            // Only logged: the menu still opens, without an entry for Notes.
            QM_LOG_WARN(QStringLiteral("Unhandled eType: %1").arg(eType));
        }
    }
    // 3.
    pMenu->addSeparator();
    pMenu->addAction(pActionRemove);
    pMenu->addAction(pActionClearRow);
    return pMenu;
    QM_GUARD_END(nullptr)
}

void DesktopWindowItem::executePopupMenu(const QPoint& aPosition)
{
    // The position is in this icon's coordinates, so the icon is passed along with it.
    DesktopWindow::popUpMenu(createPopupMenu(), this, aPosition);
}

// Only starts the request. The clone is made when there is a main window to take it, so none is
// left without an owner, and the request does not depend on this icon living on.
void DesktopWindowItem::open()
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->startOpenDesktopWindowItemTimer(clone());
    setSelected(false);
    releaseMouse();
    QM_GUARD_END_VOID
}

void DesktopWindowItem::removeMe()
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->startRemoveDesktopItemTimer(clone());
    QM_GUARD_END_VOID
}

// The whole row is meant, so its number is enough and no clone is made.
void DesktopWindowItem::clearRow()
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->startClearDesktopRowTimer(eRow);
    QM_GUARD_END_VOID
}

// The link names the database without a document. It is a local object, so its address is good
// only during the call.
void DesktopWindowItem::openDatabaseInLotusNotes()
{
    QM_GUARD_BEGIN
    const NotesLink aLink = makeNotesLink(false);
    if (pAppWin)
        pAppWin->openInLotusNotes(&aLink);
    QM_GUARD_END_VOID
}

// As for the database, but the link includes the document.
void DesktopWindowItem::openItemInLotusNotes()
{
    QM_GUARD_BEGIN
    const NotesLink aLink = makeNotesLink(true);
    if (pAppWin)
        pAppWin->openInLotusNotes(&aLink);
    QM_GUARD_END_VOID
}
