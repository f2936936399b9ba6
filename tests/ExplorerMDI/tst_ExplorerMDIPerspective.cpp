#include "tst_ExplorerMDIPerspective.h"

#include "WindowFixture.h"

#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "MatrixGraph/MatrixGraph.h"

#include <QClipboard>
#include <QImage>
#include <QtTest>

void TestExplorerMDIPerspective::init()
{
    TestSupport::resetSettings();
    QApplication::clipboard()->clear();
}

void TestExplorerMDIPerspective::perspectiveIsShownAndCopiedAsPicture()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    Perspective* pPerspective =
        f.database()->getPerspectives().createPerspective(QStringLiteral("Budget 2027"), QStringLiteral("K-1"));
    QVERIFY(pPerspective);
    QVERIFY(pExplorer->showThis(pPerspective, EWT_PERSPECTIVE, false, true, HGT_NONE, false));
    QCOMPARE(pExplorer->showsWhat(), EWT_PERSPECTIVE);
    QVERIFY(pExplorer->getMatrixGraph());
    QCOMPARE(pExplorer->getMatrixGraph()->getPerspective(), pPerspective);
    QCOMPARE(pExplorer->getCurrentPerspective(), pPerspective);
    QVERIFY(pExplorer->isCopyAsPicturePossible());
    QVERIFY(pExplorer->editCopy());
    const QImage aImage = QApplication::clipboard()->image();
    QVERIFY(!aImage.isNull());
    QCOMPARE(aImage.size(), pExplorer->getMatrixGraph()->size());
    // Another view replaces the matrix.
    QVERIFY(pExplorer->showThis(nullptr, EWT_PERSON_TABLE, false, true, HGT_NONE, false));
    QCOMPARE(pExplorer->showsWhat(), EWT_PERSON_TABLE);
    QVERIFY(!pExplorer->getMatrixGraph());
}

void TestExplorerMDIPerspective::allPerspectivesDeletedWhileShownGoesBack()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    Perspective* pPerspective =
        f.database()->getPerspectives().createPerspective(QStringLiteral("Plan"), QStringLiteral("K-2"));
    QVERIFY(pPerspective);
    QVERIFY(pExplorer->showThis(nullptr, EWT_PERSON_TABLE, false, true, HGT_NONE, false));
    QVERIFY(pExplorer->showThis(pPerspective, EWT_PERSPECTIVE, false, true, HGT_NONE, false));
    QCOMPARE(pExplorer->showsWhat(), EWT_PERSPECTIVE);
    QVERIFY(pExplorer->allPerspectivesDeleted());
    QTRY_COMPARE(pExplorer->showsWhat(), EWT_PERSON_TABLE);
    QVERIFY(!pExplorer->getMatrixGraph());
}
