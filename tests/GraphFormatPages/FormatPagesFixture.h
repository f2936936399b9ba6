#pragma once
// The sample database in its document window, with its department chart or
// its workgroup graph shown and the property box on their format pages.

#include "PropertyBoxFixture.h"

#include "DepartmentGraph/DepartmentGraph.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "WorkgroupGraph/WorkgroupGraph.h"

#include <QPushButton>
#include <QSettings>

class FormatPagesFixture : public PropertyBoxFixture
{
public:
    DepartmentGraph* showChart()
    {
        if (!pOrgaDB && !loadSample())
            return nullptr;
        ExplorerMDI* pExplorer = pOrgaDB->getExplorerMDI();
        if (!pExplorer)
            return nullptr;
        pExplorer->showThis(nullptr, EWT_DEPARTMENT_GRAPH, false, false, HGT_NONE, false);
        return pOrgaDB->getDepartmentGraph();
    }
    WorkgroupGraph* showWorkgroupGraph()
    {
        if (!pOrgaDB && !loadSample())
            return nullptr;
        ExplorerMDI* pExplorer = pOrgaDB->getExplorerMDI();
        if (!pExplorer)
            return nullptr;
        pExplorer->showThis(nullptr, EWT_WORKGROUP_GRAPH, false, false, HGT_NONE, false);
        return pOrgaDB->getWorkgroupGraph();
    }
    // The box in the graph's mode, its pages built, on the given tab.
    template <class Graph>
    bool showMode(Graph* pGraph, ENUM_PROPERTIES eMode, int iTab = 0)
    {
        PropertyBox* pBox = box();
        pBox->setMode(pGraph, true, true, iTab);
        return QTest::qWaitFor([&]() {
            return !pBox->isRequestPending() && pBox->getCurrentMode() == eMode && pBox->countPropertyTabs() > 0;
        });
    }
    bool applyShown() const { return box()->getApplyButton()->isVisibleTo(box()); }
    // Presses Apply; true when every page applied (the button went away).
    bool applyAll()
    {
        if (!applyShown())
            return false;
        box()->getApplyButton()->click();
        return !applyShown();
    }
    static QVariant setting(const char* strGroup, const QString& strKey)
    {
        QSettings aSettings;
        aSettings.beginGroup(QLatin1String(strGroup));
        return aSettings.value(strKey);
    }
    static bool hasSetting(const char* strGroup, const QString& strKey)
    {
        QSettings aSettings;
        aSettings.beginGroup(QLatin1String(strGroup));
        return aSettings.contains(strKey);
    }
};
