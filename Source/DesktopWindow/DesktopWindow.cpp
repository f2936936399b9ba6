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
