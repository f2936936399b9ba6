// Grabbing a colour from the screen, and the bar's own mouse handling.

#include "ColorToolBar/ColorToolBar.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

namespace
{
// One reader for all tool bars, created empty on the first call. Returning a reference lets
// setScreenColorReader assign to it.
ColorToolBar::ScreenColorReader& screenColorReader()
{
    static ColorToolBar::ScreenColorReader fnReader;
    return fnReader;
}
} // namespace

// An empty function brings back the reading through Functions.
void ColorToolBar::setScreenColorReader(const ScreenColorReader& fnReader)
{
    screenColorReader() = fnReader;
}

QColor ColorToolBar::readScreenColor(const QPoint& aGlobalPos)
{
    if (screenColorReader())
        return screenColorReader()(aGlobalPos);
    return Functions::getColorAtThisScreenPosition(aGlobalPos);
}

// Grabbing the mouse brings its events here even when the pointer is outside the bar. endGrab
// undoes the cursor, the mouse grab and bGrabMode, so a grab has to end there.
void ColorToolBar::grabAColor()
{
    QM_GUARD_BEGIN
    if (pAppWin)
        setCursor(pAppWin->getCursorGrabColor());
    grabMouse();
    bGrabMode = true;
    QM_GUARD_END_VOID
}

// Records where the press began: mouseReleaseEvent opens the menu only if the press was on this
// bar too.
void ColorToolBar::mousePressEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->pPressedObject = this;
    QToolBar::mousePressEvent(pEvent);
    QM_GUARD_END_VOID
}

void ColorToolBar::mouseMoveEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!bGrabMode)
    {
        QToolBar::mouseMoveEvent(pEvent);
        return;
    }
    // Global coordinates, since the pointer may be anywhere on the screen during a grab.
    const QPoint aGlobalPos = pEvent->globalPos();
    const QColor aColor = readScreenColor(aGlobalPos);
    if (!aColor.isValid())
    {
        QM_LOG_WARN("aColor is invalid");
        return;
    }
    // The first valid colour creates a single preview button in front of the colour buttons; later
    // moves only recolour it, and only when the colour differs.
    if (!pPreviewAction)
    {
        pPreviewAction = new QAction(createIcon(aColor), aColor.name(), this);
        pPreviewAction->setCheckable(true);
        pPreviewAction->setData(aColor);
        if (QAction* pFirst = getFirstColorAction())
            insertAction(pFirst, pPreviewAction);
        else
            addAction(pPreviewAction);
    }
    else if (getActionColor(pPreviewAction) != aColor)
        setActionColor(pPreviewAction, aColor);
    if (pAppWin)
        pAppWin->myWait(false, tr("Grabbing color: red=%L1, green=%L2, blue=%L3, Position=(%L4, %L5)")
                                   .arg(aColor.red())
                                   .arg(aColor.green())
                                   .arg(aColor.blue())
                                   .arg(aGlobalPos.x())
                                   .arg(aGlobalPos.y()));
    QM_GUARD_END_VOID
}

void ColorToolBar::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (bGrabMode)
    {
        endGrab(pEvent->globalPos());
        return;
    }
    if (pAppWin && pAppWin->pPressedObject == this && pEvent->button() == Qt::RightButton)
    {
        executePopupMenu(pEvent->pos());
        return;
    }
    QToolBar::mouseReleaseEvent(pEvent);
    QM_GUARD_END_VOID
}

void ColorToolBar::endGrab(const QPoint& aGlobalPos)
{
    const QColor aColor = readScreenColor(aGlobalPos);
    // The preview goes before the bar is searched, so that it is not the
    // button found for the colour.
    delete pPreviewAction;
    pPreviewAction = nullptr;
    if (aColor.isValid())
    {
        // A colour already on the bar gets its existing button checked instead of a second one.
        QAction* pAction = getActionWithThisColor(aColor);
        if (!pAction)
            pAction = addColor(aColor, nullptr);
        if (pAction)
        {
            // Checked without its signal: grabbing does not start the colour
            // mode. A mode of another button ends with that button's check.
            bool bOtherChecked = false;
            // Collected before setAllChecked below, which changes the check marks this loop looks
            // at.
            for (const QAction* pOther : actions())
                bOtherChecked = bOtherChecked || (pOther != pAction && pOther->isCheckable() && pOther->isChecked());
            const bool bBlocked = pAction->blockSignals(true);
            pAction->setChecked(true);
            pAction->blockSignals(bBlocked);
            setAllChecked(false, pAction);
            if (bOtherChecked && pAppWin)
                pAppWin->setDefiningColorMode(false, QColor());
        }
    }
    else
        QM_LOG_WARN("aColor is invalid");
    // Reached for an invalid colour as well; otherwise the bar would keep the mouse and the grab
    // cursor.
    bGrabMode = false;
    releaseMouse();
    unsetCursor();
}

// aPos is relative to the bar, while exec wants screen coordinates. The menu does not own the two
// actions, so they outlive it.
void ColorToolBar::executePopupMenu(const QPoint& aPos)
{
    QM_GUARD_BEGIN
    QMenu aMenu(this);
    aMenu.addAction(pActionManageColors);
    aMenu.addSeparator();
    aMenu.addAction(pActionClose);
    aMenu.exec(mapToGlobal(aPos));
    QM_GUARD_END_VOID
}
