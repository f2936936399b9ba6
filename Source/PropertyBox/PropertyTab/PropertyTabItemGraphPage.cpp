/*
 * Hands out the held graph and, when told that this very graph is closing, clears the pointer and
 * disables the page.
 */
#include "PropertyBox/PropertyTab/PropertyTabItemGraphPage.h"

#include "ItemGraph/ItemGraph.h"
#include "log4cxx/LogMacros.h"

ItemGraph* PropertyTabItemGraphPage::getItemGraph() const
{
    return pItemGraph;
}

void PropertyTabItemGraphPage::graphClosed(QObject* pGraph)
{
    QM_GUARD_BEGIN
    if (!pGraph || pGraph != pItemGraph)
        return;
    pItemGraph = nullptr;
    setEnabled(false);
    QM_GUARD_END_VOID
}
