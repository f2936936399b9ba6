#include "DragAndDrop/DragExecutor.h"

namespace
{
DragExecutor::Runner& runner()
{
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
