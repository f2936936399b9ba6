/*
 * Builds the world a relation graph test runs in and takes it down again. The constructor puts its
 * own main window into the global pAppWin, and the destructor puts the former one back. The
 * helpers fill the database with groups, persons and keywords. graph() makes the graph only when
 * it is first asked for, so settings and data can be prepared before that.
 */
#include "GraphFixture.h"

#include "../support/TestSupport.h"

#include "Databases/Databases.h"
#include "DragAndDrop/DragPool.h"
#include "ExplorerMDI/ExplorerMDI.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>

GraphFixture::GraphFixture() : pOldAppWin(pAppWin)
{
    // The settings are the test's: its init() empties them.
    TestSupport::prompts().clear();
    BusinessCardControlItemGraph::resetYieldCounterForTests();
    ItemGraph::resetIdleDeferralsForTests();
    AppWin::setCancelRequested(false);
    pWindow = std::make_unique<AppWin>();
    // Set before the database is made, so that code reaching the window through pAppWin finds the
    // new one.
    pAppWin = pWindow.get();
    pOrgaDB.reset(new OrganizationDB(pWindow->getDatabases(), nullptr, false, false));
    pOrgaDB->setTitle(QStringLiteral("Relations"));
    pExplorer = pOrgaDB->getExplorerMDI();
}

GraphFixture::~GraphFixture()
{
    // The graph goes first, as it was made with a plain pointer to the explorer that is deleted
    // below.
    pGraph.reset();
    pWindow->getDragPool()->clear();
    if (pExplorer)
    {
        // The sub window is looked up while the explorer still exists, since the explorer is the
        // key of the search.
        QMdiSubWindow* pSubWindow = pWindow->getSubMDIWindowShowingThisWidget(pExplorer);
        pOrgaDB->setExplorerMDI(nullptr);
        delete pExplorer.data();
        delete pSubWindow;
    }
    Databases* pDatabases = pWindow->getDatabases();
    // Neither the current database pointer nor the list may still name this database once it is
    // deleted.
    if (pDatabases->pCurrentOrgaDB == pOrgaDB.get())
        pDatabases->pCurrentOrgaDB = nullptr;
    pDatabases->removeDatabase(pOrgaDB.get());
    pOrgaDB->deleteListElementsPhysically();
    pOrgaDB.reset();
    pWindow.reset();
    pAppWin = pOldAppWin;
    AppWin::setCancelRequested(false);
}

Department* GraphFixture::department(const QString& strPath)
{
    // Level by level: a missing parent would be asked for.
    const QStringList strListParts = strPath.split(QLatin1Char('\\'));
    Department* pDepartment = nullptr;
    // "A\B\C" makes "A", then "A\B", then "A\B\C"; the department of the last pass is returned.
    for (int i = 1; i <= strListParts.size(); ++i)
        pDepartment = pOrgaDB->createADepartment(QStringList(strListParts.mid(0, i)).join(QLatin1Char('\\')), false,
                                                 QString(), true, false, nullptr, QString());
    return pDepartment;
}

Person* GraphFixture::person(const QString& strFullName)
{
    return pOrgaDB->createAPerson(strFullName, nullptr);
}

Workgroup* GraphFixture::workgroup(const QString& strName)
{
    Workgroup* pWorkgroup = new Workgroup(pOrgaDB.get(), strName, 0);
    pWorkgroup->resetDirty();
    pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, false);
    return pWorkgroup;
}

Tag* GraphFixture::keyword(const QString& strPath)
{
    return pOrgaDB->addKeyword(strPath.split(QLatin1Char('\\')), true, -1);
}

ItemGraph* GraphFixture::graph()
{
    if (!pGraph)
    {
        pGraph = std::make_unique<ItemGraph>(nullptr, pExplorer.data());
        pGraph->resize(800, 600);
        pGraph->show();
        pGraph->computeCenter();
    }
    return pGraph.get();
}

QStringList GraphFixture::subNames(const BusinessCardControlItemGraph* pCard)
{
    QStringList strList;
    // A null card gives an empty list, so a failed find() can be passed on.
    for (int i = 0; pCard && i < pCard->countSubBusinessCards(); ++i)
        strList.append(pCard->getSubBusinessCard(i)->getName());
    return strList;
}

BusinessCardControlItemGraph* GraphFixture::find(BusinessCardControlItemGraph* pCard, const QString& strName)
{
    if (!pCard)
        return nullptr;
    if (pCard->getName() == strName)
        return pCard;
    for (int i = 0; i < pCard->countSubBusinessCards(); ++i)
        if (BusinessCardControlItemGraph* pFound = find(pCard->getSubBusinessCard(i), strName))
            return pFound;
    return nullptr;
}

QImage GraphFixture::paint()
{
    // graph() makes the graph if there is none yet, so painting needs no earlier call.
    QImage aImage(graph()->size(), QImage::Format_RGB32);
    aImage.fill(Qt::white);
    QPainter aPainter(&aImage);
    graph()->myPaint(&aPainter, aImage.rect());
    return aImage;
}
