#include "ItemGroup/PassProgress.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Functions/LargeHeap.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>

namespace
{
// How long the bar of a save stands at least between two moves: ten moves a
// second show the progress as well as a thousand.
const qint64 iSaveBarIntervalMs = 100;
} // namespace

PassProgress::PassProgress(bool bShow, const QString& strText, int iCount, int iFirst)
    : iStep(Functions::getProgressBarDivider(iCount)), iCounter(iFirst)
{
    QM_GUARD_BEGIN
    if (bShow && pAppWin)
        pProgressBar = pAppWin->showProgressBar(strText, 0, iCount);
    QM_GUARD_END_VOID
}

PassProgress::~PassProgress()
{
    if (pProgressBar && pAppWin)
        pAppWin->hideProgressBar();
}

bool PassProgress::step(int iValue)
{
    if (!pProgressBar || iStep <= 0 || iValue % iStep != 0)
        return false;
    pProgressBar->setValue(iValue);
    return true;
}

bool PassProgress::next()
{
    // A pass of a load builds items step by step: what it grows the heap by
    // is asked for huge pages as it goes, not after the pass.
    LargeHeapScope::adviseGrowth();
    if (!pProgressBar)
        return false;
    return step(iCounter++);
}

void PassProgress::nextAndBreathe()
{
    if (next())
        letTheWindowBreathe();
}

void PassProgress::nextAndBreatheWhenDue()
{
    LargeHeapScope::adviseGrowth();
    if (!pProgressBar)
        return;
    const int iValue = iCounter++;
    if (iStep <= 0 || iValue % iStep != 0)
        return;
    if (aSinceMoved.isValid() && aSinceMoved.elapsed() < iSaveBarIntervalMs)
        return;
    aSinceMoved.start();
    pProgressBar->setValue(iValue);
    letTheWindowBreathe();
}

void PassProgress::letTheWindowBreathe()
{
    if (!pAppWin)
        return;
    QCoreApplication::sendPostedEvents(pAppWin, QEvent::Paint);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::ExcludeUserInputEvents, 50);
}
