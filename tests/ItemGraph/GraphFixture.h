#pragma once
// A main window, a database with its document window and a relation graph
// of 800 x 600 shown off screen (an arrangement needs a visible graph), made
// on the settings the test wrote; the counters the cards and graphs share
// start anew.

#include "AppWin/AppWin.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "ItemGraph/ItemGraph.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QPointer>
#include <QStringList>

#include <memory>


class GraphFixture
{
public:
    GraphFixture();
    ~GraphFixture();
    GraphFixture(const GraphFixture&) = delete;
    GraphFixture& operator=(const GraphFixture&) = delete;

    AppWin* window() const { return pWindow.get(); }
    OrganizationDB* db() const { return pOrgaDB.get(); }
    ExplorerMDI* explorer() const { return pExplorer.data(); }

    // A path of names joined by a backslash; missing parents are made.
    Department* department(const QString& strPath);
    Person* person(const QString& strFullName);
    Workgroup* workgroup(const QString& strName);
    Tag* keyword(const QString& strPath);

    // The graph, made on first use with the settings the test has written.
    ItemGraph* graph();
    void closeGraph() { pGraph.reset(); }
    BusinessCardControlItemGraph* root() { return graph()->getStartBusinessCardControl(); }
    // The names the sub cards of a card show, in card order.
    static QStringList subNames(const BusinessCardControlItemGraph* pCard);
    // The card showing this name below pCard (depth first), or null.
    static BusinessCardControlItemGraph* find(BusinessCardControlItemGraph* pCard, const QString& strName);
    // The graph painted into a picture of its size.
    QImage paint();

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<AppWin> pWindow;
    std::unique_ptr<OrganizationDB> pOrgaDB;
    QPointer<ExplorerMDI> pExplorer;
    std::unique_ptr<ItemGraph> pGraph;
};
