#pragma once
// The sample database in its document window and the property box, with
// one of the three graphs shown in the window and its pages in the box:
// what the tests of the highlight page and the relation graph's pages share.

#include "../PropertyBox/PropertyBoxFixture.h"

#include "DepartmentGraph/DepartmentGraph.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "ItemGraph/ItemGraph.h"
#include "Items/Group/Workgroup.h"
#include "WorkgroupGraph/WorkgroupGraph.h"

#include <QtTest>

class PagesFixture : public PropertyBoxFixture
{
public:
    enum GRAPH
    {
        CHART,
        WORKGROUPS,
        RELATIONS
    };

    bool load()
    {
        if (!loadSample() || !pOrgaDB->getExplorerMDI())
            return false;
        pOrgaDB->getExplorerMDI()->resize(1000, 700);
        return true;
    }
    ExplorerMDI* explorer() const { return pOrgaDB->getExplorerMDI(); }

    // The graph of the kind in the document window, the relation graph
    // around the person; null when it did not come.
    QObject* showGraph(GRAPH eGraph, Item* pCentre = nullptr)
    {
        ExplorerMDI* pExplorer = explorer();
        switch (eGraph)
        {
        case CHART:
            pExplorer->showThis(pOrgaDB->getDepartmentsAsList().value(0), EWT_DEPARTMENT_GRAPH, false, true,
                                HGT_NONE, false);
            return pExplorer->getDepartmentGraph();
        case WORKGROUPS:
            pExplorer->showThis(pOrgaDB->getWorkgroupsAsList(false, true).value(0), EWT_WORKGROUP_GRAPH, false,
                                true, HGT_NONE, false);
            return pExplorer->getWorkgroupGraph();
        case RELATIONS:
            pExplorer->showThis(pCentre ? pCentre : person(QStringLiteral("Amira Albrecht")), EWT_ITEM_GRAPH,
                                false, true, HGT_NONE, false);
            return pExplorer->getItemGraph();
        }
        return nullptr;
    }

    // The box shows the graph's mode with its pages built, on the tab.
    bool showPages(QObject* pGraph, int iTab = -1)
    {
        PropertyBox* pBox = box();
        if (auto* pChart = qobject_cast<DepartmentGraph*>(pGraph))
            pBox->setMode(pChart, true, true, iTab);
        else if (auto* pWorkgroups = qobject_cast<WorkgroupGraph*>(pGraph))
            pBox->setMode(pWorkgroups, true, true, iTab);
        else if (auto* pRelations = qobject_cast<ItemGraph*>(pGraph))
            pBox->setMode(pRelations, true, iTab);
        else
            return false;
        return QTest::qWaitFor([&]() {
            return !pBox->isRequestPending() && pBox->getCurrentObject() == pGraph && pBox->countPropertyTabs() > 0;
        });
    }
};
