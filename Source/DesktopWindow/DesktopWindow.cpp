#include "DesktopWindow/DesktopWindow.h"

#include "AppWin.h"
#include "log4cxx/LogMacros.h"

DesktopWindow::DesktopWindow(QWidget* pParent) : QWidget(pParent) {}

DesktopWindow::~DesktopWindow()
{
    if (pAppWin)
        pAppWin->setDesktopWindow(this);
}

bool DesktopWindow::changeToColorCursor(bool bColorCursor)
{
    QM_GUARD_BEGIN
    if (bColorCursor && pAppWin)
        setCursor(pAppWin->getCursorDropColor());
    else
        unsetCursor();
    return true;
    QM_GUARD_END(false)
}

bool DesktopWindow::itemAdded(int iRow)
{
    QM_GUARD_BEGIN
    if (iRow < 0 || iRow > 2)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled eRow: %1").arg(iRow));
        return false;
    }
    // The icons of the rows come with the desktop's items; until then the
    // row only counts its news.
    ++aiItemAddedCounts[iRow];
    update();
    return true;
    QM_GUARD_END(false)
}

int DesktopWindow::getItemAddedCount(int iRow) const
{
    return iRow >= 0 && iRow <= 2 ? aiItemAddedCounts[iRow] : 0;
}
