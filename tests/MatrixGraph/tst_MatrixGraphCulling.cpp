#include "tst_MatrixGraphCulling.h"

#include "TestSupport.h"

#include "SampleOrganization.h"

#include "Databases/Databases.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "MatrixGraph/MatrixGraph.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QImage>
#include <QtTest>

#include <memory>

namespace
{
Databases& databases()
{
    static Databases aDatabases;
    return aDatabases;
}

OrganizationDB* sample()
{
    static QString strFile;
    if (strFile.isEmpty())
    {
        strFile = TestSupport::newEmptyDir(QStringLiteral("culling-sample")) + QStringLiteral("/Sample.xml");
        SampleOrganizationOptions aOptions;
        aOptions.bPerspectives = true;
        QString strError;
        if (!SampleOrganization::write(strFile, aOptions, &strError))
            qWarning() << "sample not written:" << strError;
    }
    return databases().loadXMLDatabase(strFile);
}

QImage paintWith(MatrixGraphWorkspace* pCanvas, bool bCulling)
{
    pCanvas->setCulling(bCulling);
    QImage aImage(pCanvas->size(), QImage::Format_RGB32);
    aImage.fill(Qt::magenta);
    pCanvas->render(&aImage);
    pCanvas->setCulling(true);
    return aImage;
}

// Culled and full paintings of the graph of pPerspective at the bottom
// left and at a few scroll positions are the same, pixel for pixel.
void compareAt(OrganizationDB* pOrgaDB, Perspective* pPerspective)
{
    MatrixGraph aGraph(nullptr, nullptr, pOrgaDB, pPerspective);
    aGraph.resize(900, 640);
    MatrixGraphWorkspace* pCanvas = aGraph.getWorkspace();
    QVERIFY(pCanvas);
    const QList<QPair<int, int>> aScrolls = {{0, 0}, {0, 3}, {600, 0}, {300, 40}};
    for (const QPair<int, int>& rScroll : aScrolls)
    {
        aGraph.scrollToLeftBottom();
        aGraph.scroll(rScroll.first, rScroll.second);
        QVERIFY2(paintWith(pCanvas, true) == paintWith(pCanvas, false),
                 qPrintable(QStringLiteral("%1 scrolled by (%2, %3)")
                                .arg(pPerspective->getDisplayName())
                                .arg(rScroll.first)
                                .arg(rScroll.second)));
    }
}
} // namespace

void TestMatrixGraphCulling::cleanup()
{
    databases().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMatrixGraphCulling::theSamplePerspectivesPaintAlike()
{
    OrganizationDB* pOrgaDB = sample();
    QVERIFY(pOrgaDB);
    const QList<Perspective*> aPerspectives = pOrgaDB->getPerspectives().getPerspectivesAsList();
    QCOMPARE(aPerspectives.size(), 3);
    for (Perspective* pPerspective : aPerspectives)
    {
        compareAt(pOrgaDB, pPerspective);
        // With the crossings' display switched the other way too.
        pPerspective->setShowMembersAtCrosspoints(!pPerspective->isShowMembersAtCrosspoints());
        compareAt(pOrgaDB, pPerspective);
    }
}

void TestMatrixGraphCulling::theBenchmarkShapesPaintAlike_data()
{
    QTest::addColumn<bool>("bGrid");
    QTest::newRow("every person on the Y axis") << false;
    QTest::newRow("1,000 rows by 100 columns of persons") << true;
}

void TestMatrixGraphCulling::theBenchmarkShapesPaintAlike()
{
    QFETCH(bool, bGrid);
    OrganizationDB* pOrgaDB = sample();
    QVERIFY(pOrgaDB);
    const QList<Item*> aPersons = pOrgaDB->getPersons().getMembersAsList(true);
    QVERIFY(!aPersons.isEmpty());
    Perspective* pPerspective =
        pOrgaDB->getPerspectives().createPerspective(QStringLiteral("Bench"), QStringLiteral("K-bench"));
    Matrix* pMatrix = pPerspective->getMatrix();
    if (bGrid)
    {
        for (int i = 0; i < 1000 * 100; ++i)
            pMatrix->put(new MatrixItem(aPersons.at(i % aPersons.size())), Cell(i / 100, i % 100));
    }
    else
    {
        for (int i = 0; i < aPersons.size(); ++i)
            pMatrix->put(new MatrixItem(aPersons.at(i)), Cell(i + 1, 0));
    }
    compareAt(pOrgaDB, pPerspective);
}
