/*
 * Sends a drag to the installed runner or else to Qt, and recognises the program's own drags.
 */
#include "DragAndDrop/DragExecutor.h"

#include "AppWin/AppWin.h"

#include <QDropEvent>

namespace
{
DragExecutor::Runner& runner()
{
    // Created at the first use, so a runner can be set even during static initialisation.
    static DragExecutor::Runner aRunner;
    return aRunner;
}
} // namespace

Qt::DropAction DragExecutor::exec(QDrag* pDrag, Qt::DropActions eActions, Qt::DropAction eDefault)
{
    if (!pDrag)
        return Qt::IgnoreAction;
    if (runner())
        return runner()(pDrag, eActions, eDefault);
    return pDrag->exec(eActions, eDefault);
}

void DragExecutor::setRunner(const Runner& aRunner)
{
    runner() = aRunner;
}

bool DragExecutor::isInternalDrag(const QDropEvent* pEvent)
{
    if (pEvent && pEvent->source())
        return true;
    return pAppWin && pAppWin->bDragInProgress;
}
