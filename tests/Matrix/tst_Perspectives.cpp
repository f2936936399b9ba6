#include "tst_Perspectives.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "Dialogs/DlgEditPerspectiveName.h"
#include "LogCapture.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "MatrixFixture.h"
#include "ModalDriver.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace
{
std::unique_ptr<DBDatabase> newXMLDatabase(DBInterface* pInterface, const QString& strName)
{
    return std::unique_ptr<DBDatabase>(
        pInterface->createDatabase(QString(), TestSupport::tempDir() + QLatin1Char('/') + strName, nullptr));
}

int countRecords(DBDatabase* pDatabase)
{
    DBTable* pTable = pDatabase->openTable(DB_TABLE_PERSPECTIVES, QStringLiteral("Perspectives"), false);
    const int iCount = pTable ? pTable->countDocuments() : 0;
    if (pTable)
        pDatabase->closeTable(pTable);
    return iCount;
}
} // namespace

void TestPerspectives::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    qputenv("UserName", "tester");
}

void TestPerspectives::cleanup()
{
    qunsetenv("UserName");
}

void TestPerspectives::keys_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strStem");
    QTest::newRow("capital umlaut") << QStringLiteral("Übersicht") << QStringLiteral("Uebersicht");
    QTest::newRow("all umlauts and sharp s") << QStringLiteral("ÄÖÜäöüß") << QStringLiteral("AeOeUeaeoeuess");
    QTest::newRow("e acute stays") << QStringLiteral("Café") << QStringLiteral("Café");
    QTest::newRow("beyond Latin-1 stays") << QStringLiteral("Обзор") << QStringLiteral("Обзор");
    QTest::newRow("plain") << QStringLiteral("Plan") << QStringLiteral("Plan");
}

void TestPerspectives::keys()
{
    QFETCH(QString, strName);
    QFETCH(QString, strStem);
    MatrixFixture aFixture;
    Perspective* pPerspective = aFixture.db()->getPerspectives().createPerspective(strName, QString());
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase(&aInterface, QStringLiteral("keys.xml"));
    const QString strKey = pPerspective->computeKey(pDatabase.get());
    const QStringList strListParts = strKey.split(QLatin1Char('#'));
    QCOMPARE(strListParts.count(), 3);
    QCOMPARE(strListParts.at(0), strStem);
    QVERIFY(QDateTime::fromString(strListParts.at(1), Qt::ISODate).isValid());
    QCOMPARE(strListParts.at(2), QStringLiteral("tester"));
    QVERIFY(!strKey.contains(QChar(0)));
    QCOMPARE(Perspective::rewriteForKey(strName), strStem);
}

void TestPerspectives::takenKeyGetsANumber()
{
    MatrixFixture aFixture;
    Perspectives& rPerspectives = aFixture.db()->getPerspectives();
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase(&aInterface, QStringLiteral("taken.xml"));
    Perspective* pSecond = rPerspectives.createPerspective(QStringLiteral("Plan"), QString());
    // Retried across a change of the second.
    for (int iTry = 0; iTry < 3; ++iTry)
    {
        const QString strKey = pSecond->computeKey(pDatabase.get());
        // The key taken in other letter case.
        Perspective* pFirst = rPerspectives.createPerspective(QStringLiteral("Other"), strKey.toUpper());
        const QString strNext = pSecond->computeKey(pDatabase.get());
        if (strNext.startsWith(strKey))
        {
            QCOMPARE(strNext, strKey + QStringLiteral("#2"));
            Perspective* pThird = rPerspectives.createPerspective(QStringLiteral("Third"), strKey + QStringLiteral("#2"));
            QCOMPARE(pSecond->computeKey(pDatabase.get()).left(strKey.size() + 2), strKey + QStringLiteral("#3"));
            Q_UNUSED(pThird)
            return;
        }
        Q_UNUSED(pFirst)
    }
    QFAIL("the clock moved on at every try");
}

void TestPerspectives::defaults()
{
    MatrixFixture aFixture;
    // In the collection: its setters file it there.
    Perspective& aPerspective = *aFixture.db()->getPerspectives().createPerspective(QStringLiteral("p"), QString());
    QVERIFY(aPerspective.isNew());
    QVERIFY(!aPerspective.isDirty());
    QVERIFY(aPerspective.isValid());
    QCOMPARE(aPerspective.getNoteID(), -1);
    QCOMPARE(aPerspective.getZoom(), 100);
    QCOMPARE(aPerspective.getInclination(), 14);
    QCOMPARE(aPerspective.getVertGridSize(), 48);
    QCOMPARE(aPerspective.getHorGridSize(), 75);
    QCOMPARE(aPerspective.getZGridSize(), 1);
    QCOMPARE(aPerspective.getZGridSizeSelected(), 10);
    QCOMPARE(aPerspective.getBkdBrush(), QBrush(QColor(Qt::lightGray), Qt::SolidPattern));
    QCOMPARE(aPerspective.getBrush(), QBrush(QColor(255, 255, 191), Qt::SolidPattern));
    QCOMPARE(aPerspective.getSelectedItemsBrush().style(), Qt::NoBrush);
    const QPen aPen = Perspective::getDefaultGridLinePen();
    QCOMPARE(aPen.color(), QColor(192, 192, 192));
    QCOMPARE(aPen.style(), Qt::DotLine);
    QCOMPARE(aPen.capStyle(), Qt::SquareCap);
    QCOMPARE(aPen.joinStyle(), Qt::BevelJoin);
    QCOMPARE(aPerspective.getGridLinePen(), aPen);
    QVERIFY(!aPerspective.isShowMembersAtCrosspoints());
    QVERIFY(aPerspective.isPaintEmptyCells());
    QVERIFY(!aPerspective.isTransparent());
    QVERIFY(!aPerspective.getHideGridLines());
    QCOMPARE(aPerspective.getBackgroundPixmapPosition(), BP_UPPER_LEFT);
    QCOMPARE(aPerspective.getBackgroundPixmapSize(), BBS_ORIGINAL);
    QCOMPARE(aPerspective.getRowCount(), 30);
    QCOMPARE(aPerspective.getColumnCount(), 15);
    QVERIFY(!aPerspective.getMatrixGraphWorkspace());
    // The background picture sets the grid-transparent option, not the
    // painting of empty cells.
    aPerspective.setPaintEmptyCells(true);
    QVERIFY(aPerspective.setBackgroundPixmap(BP_CENTERED, BBS_FIT_TO_WINDOW, MatrixFixture::pixmap(Qt::red), true));
    QVERIFY(aPerspective.isTransparent());
    QVERIFY(aPerspective.isGridTransparent());
    QVERIFY(aPerspective.isPaintEmptyCells());
    aPerspective.setGridLinePen(QPen(Qt::NoPen));
    QVERIFY(aPerspective.getHideGridLines());
}

void TestPerspectives::collectionOrderAndLookUps()
{
    MatrixFixture aFixture;
    Perspectives& rPerspectives = aFixture.db()->getPerspectives();
    auto make = [&](const char* pszName, const char* pszKey) {
        Perspective* pPerspective =
            new Perspective(aFixture.db(), QString::fromUtf8(pszName), QString::fromUtf8(pszKey));
        rPerspectives.addPerspective(pPerspective);
        return pPerspective;
    };
    Perspective* pBeta = make("beta", "k9");
    make("Alpha", "k3");
    make("alpha", "k2");
    make("alpha", "k1");
    QStringList strListOrder;
    for (Perspective* pPerspective : rPerspectives.getPerspectivesAsList())
        strListOrder << pPerspective->getDisplayName() + QLatin1Char('/') + pPerspective->getKey();
    QCOMPARE(strListOrder, (QStringList{"alpha/k1", "alpha/k2", "Alpha/k3", "beta/k9"}));
    QVERIFY(!rPerspectives.addPerspective(pBeta));
    QCOMPARE(rPerspectives.count(), 4);
    QCOMPARE(rPerspectives.getPerspectiveByKey(QStringLiteral("K9")), pBeta);
    QVERIFY(!rPerspectives.getPerspectiveByKey(QString()));
    QCOMPARE(rPerspectives.getPerspectiveByDisplayName(QStringLiteral("BETA")), pBeta);
    QVERIFY(rPerspectives.doesThisNameExist(QStringLiteral("ALPHA")));
    QVERIFY(!rPerspectives.doesThisNameExist(QStringLiteral("beta"), pBeta));
    // Creating with a key that is there answers that perspective.
    QCOMPARE(rPerspectives.createPerspective(QStringLiteral("whatever"), QStringLiteral("k9")), pBeta);
    Perspective* pNew = rPerspectives.createPerspective(QStringLiteral("Unnamed"), QString());
    QVERIFY(pNew->isNew());
    QVERIFY(rPerspectives.isThisPerspectiveIn(pNew));
    QCOMPARE(aFixture.db()->getPerspectives().count(), 5);
    QVERIFY(!aFixture.db()->isEmpty());
}

void TestPerspectives::randomPerspective()
{
    MatrixFixture aFixture;
    Perspectives& rPerspectives = aFixture.db()->getPerspectives();
    QVERIFY(!aFixture.db()->getARandomPerspective());
    Perspective* pOnly = rPerspectives.createPerspective(QStringLiteral("only"), QStringLiteral("k1"));
    QCOMPARE(aFixture.db()->getARandomPerspective(), pOnly);
    Perspective* pSecond = rPerspectives.createPerspective(QStringLiteral("second"), QStringLiteral("k2"));
    // Each of them comes up, the last one too.
    bool bFirstSeen = false, bSecondSeen = false;
    for (int i = 0; i < 200 && !(bFirstSeen && bSecondSeen); ++i)
    {
        Perspective* pPicked = rPerspectives.getARandomPerspective();
        bFirstSeen = bFirstSeen || pPicked == pOnly;
        bSecondSeen = bSecondSeen || pPicked == pSecond;
    }
    QVERIFY(bFirstSeen && bSecondSeen);
}

void TestPerspectives::pendingChanges()
{
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Perspectives& rPerspectives = pDB->getPerspectives();
    Perspective* pStored = rPerspectives.createPerspective(QStringLiteral("stored"), QStringLiteral("k1"));
    pStored->resetNew();
    QVERIFY(!rPerspectives.isDirty());
    int iNew = -1, iDirty = -1, iDeleted = -1;
    QVERIFY(pDB->countNewDirtyAndDeletedPerspectives(&iNew, &iDirty, &iDeleted));
    QCOMPARE(QList<int>({iNew, iDirty, iDeleted}), QList<int>({0, 0, 0}));
    // Deleting the last perspective of an XML database leaves a deletion to save.
    QVERIFY(pDB->deletePerspective(pStored));
    QVERIFY(pStored->isDeleted());
    QVERIFY(rPerspectives.isDirty());
    QVERIFY(pDB->isThereSomethingToSave());
    rPerspectives.createPerspective(QStringLiteral("new"), QString());
    QVERIFY(pDB->countNewDirtyAndDeletedPerspectives(&iNew, &iDirty, &iDeleted));
    QCOMPARE(QList<int>({iNew, iDirty, iDeleted}), QList<int>({1, 0, 1}));
    // A changed deleted perspective stays out of the list.
    pStored->setComments(QStringLiteral("late"));
    QCOMPARE(rPerspectives.count(), 1);
    // A changed matrix changes the perspective.
    Perspective* pOther = rPerspectives.createPerspective(QStringLiteral("other"), QStringLiteral("k3"));
    pOther->resetNew();
    pOther->getMatrix()->setRowCount(40);
    QVERIFY(pOther->isDirty());
    QVERIFY(pDB->countNewDirtyAndDeletedPerspectives(&iNew, &iDirty, &iDeleted));
    QCOMPARE(QList<int>({iNew, iDirty, iDeleted}), QList<int>({1, 1, 1}));
    LogCapture aLog;
    QVERIFY(!rPerspectives.countNewDirtyAndDeletedPerspectives(nullptr, &iDirty, &iDeleted));
}

void TestPerspectives::detailRows()
{
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Perspectives& rPerspectives = pDB->getPerspectives();
    Perspective* pNew = rPerspectives.createPerspective(QStringLiteral("fresh"), QString());
    Perspective* pChanged = rPerspectives.createPerspective(QStringLiteral("changed"), QStringLiteral("k1"));
    Perspective* pNewAndChanged = rPerspectives.createPerspective(QStringLiteral("both"), QStringLiteral("k2"));
    Perspective* pGone = rPerspectives.createPerspective(QStringLiteral("gone"), QStringLiteral("k3"));
    Perspective* pQuiet = rPerspectives.createPerspective(QStringLiteral("quiet"), QStringLiteral("k4"));
    for (Perspective* pPerspective : {pChanged, pGone, pQuiet})
        pPerspective->resetNew();
    pChanged->setComments(QStringLiteral("x"));
    pNewAndChanged->setZoom(120);
    QVERIFY(pDB->deletePerspective(pGone));
    QListWidget aList;
    rPerspectives.addDirtyPerspectives(&aList);
    rPerspectives.addDeletedPerspectives(&aList);
    QStringList strListRows;
    for (int i = 0; i < aList.count(); ++i)
    {
        strListRows << aList.item(i)->text();
        QVERIFY(aList.item(i)->data(Qt::UserRole).value<void*>());
    }
    QCOMPARE(strListRows, (QStringList{"both (changed)", "changed (changed)", "fresh (new)", "gone (deleted)"}));
    QCOMPARE(static_cast<Perspective*>(aList.item(2)->data(Qt::UserRole).value<void*>()), pNew);
    QCOMPARE(static_cast<Perspective*>(aList.item(3)->data(Qt::UserRole).value<void*>()), pGone);
}

void TestPerspectives::renaming()
{
    MatrixFixture aFixture;
    Perspectives& rPerspectives = aFixture.db()->getPerspectives();
    Perspective* pPlan = rPerspectives.createPerspective(QStringLiteral("Plan"), QStringLiteral("k1"));
    rPerspectives.createPerspective(QStringLiteral("Other"), QStringLiteral("k2"));
    pPlan->resetNew();
    QVERIFY(pPlan->setDisplayName(QStringLiteral("Plan")));
    QVERIFY(!pPlan->isDirty());
    // Its own name in other letter case: no clash with itself.
    QVERIFY(pPlan->setDisplayName(QStringLiteral("PLAN")));
    QCOMPARE(pPlan->getDisplayName(), QStringLiteral("PLAN"));
    QVERIFY(pPlan->isDirty());
    QCOMPARE(TestSupport::prompts().count(), 0);
    // Another perspective's name, in any case, is refused.
    QVERIFY(!pPlan->setDisplayName(QStringLiteral("other")));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Setting Name..."));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("There already is a perspective 'other'."));
    QCOMPARE(pPlan->getDisplayName(), QStringLiteral("PLAN"));
    // The key stays what it was.
    QCOMPARE(pPlan->getKey(), QStringLiteral("k1"));
}

void TestPerspectives::nameDialog()
{
    MatrixFixture aFixture;
    Perspectives& rPerspectives = aFixture.db()->getPerspectives();
    Perspective* pPlan = rPerspectives.createPerspective(QStringLiteral("Plan"), QStringLiteral("k1"));
    rPerspectives.createPerspective(QStringLiteral("Other"), QStringLiteral("k2"));

    DlgEditPerspectiveName aCreate(nullptr, QString(), &rPerspectives);
    QCOMPARE(aCreate.windowTitle(), QStringLiteral("Create a Perspective"));
    QCOMPARE(aCreate.size(), QSize(304, 123));
    QCOMPARE(aCreate.getPromptLabel()->text(),
             QStringLiteral("Please enter a name under which the perspective shall be displayed:"));
    QVERIFY(!aCreate.getOKButton()->isEnabled());
    QVERIFY(aCreate.getCancelButton()->isDefault());
    QTest::keyClicks(aCreate.getNameEdit(), QStringLiteral("other"));
    QVERIFY(aCreate.getOKButton()->isEnabled());
    QVERIFY(aCreate.getOKButton()->isDefault());
    QVERIFY(!aCreate.getCancelButton()->isDefault());
    aCreate.accept();
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Quillmont"));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("There is already a perspective 'other'."));
    QCOMPARE(aCreate.result(), 0);
    aCreate.getNameEdit()->setText(QStringLiteral("Third"));
    aCreate.accept();
    QCOMPARE(aCreate.result(), 1024);
    QCOMPARE(aCreate.getName(), QStringLiteral("Third"));

    // Renaming: the unchanged name and a change of case are taken.
    TestSupport::prompts().clear();
    DlgEditPerspectiveName aRename(nullptr, QStringLiteral("Plan"), &rPerspectives, pPlan);
    QCOMPARE(aRename.windowTitle(), QStringLiteral("Rename Perspective"));
    QVERIFY(aRename.getOKButton()->isDefault());
    aRename.accept();
    QCOMPARE(aRename.result(), 1024);
    DlgEditPerspectiveName aByName(nullptr, QStringLiteral("Plan"), &rPerspectives);
    aByName.getNameEdit()->setText(QStringLiteral("pLAN"));
    aByName.accept();
    QCOMPARE(aByName.result(), 1024);
    QCOMPARE(TestSupport::prompts().count(), 0);
    // Without a collection every name is taken.
    DlgEditPerspectiveName aFree(nullptr, QStringLiteral("x"), nullptr);
    aFree.accept();
    QCOMPARE(aFree.result(), 1024);
    // Cancel answers 0.
    DlgEditPerspectiveName aCancelled(nullptr, QString(), &rPerspectives);
    aCancelled.getCancelButton()->click();
    QCOMPARE(aCancelled.result(), 0);
}

void TestPerspectives::saveAsksForAName()
{
    MatrixFixture aFixture;
    Perspectives& rPerspectives = aFixture.db()->getPerspectives();
    rPerspectives.createPerspective(QStringLiteral("Other"), QStringLiteral("k2"));
    Perspective* pNameless = rPerspectives.createPerspective(QString(), QString());
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase(&aInterface, QStringLiteral("names.xml"));
    DBTable* pTable = pDatabase->openTable(DB_TABLE_PERSPECTIVES, QStringLiteral("Perspectives"), true);
    {
        // Cancel: nothing is written.
        ModalDriver aDriver;
        aDriver.queue([](DlgEditPerspectiveName* pDialog) { pDialog->getCancelButton()->click(); });
        QVERIFY(!pNameless->save(pDatabase.get(), pTable, true, false));
        QCOMPARE(aDriver.titlesOf<DlgEditPerspectiveName>(), QStringList{QStringLiteral("Create a Perspective")});
        QVERIFY(pNameless->isNew());
        QVERIFY(pNameless->getKey().isEmpty());
        QCOMPARE(pTable->countDocuments(), 0);
    }
    {
        ModalDriver aDriver;
        aDriver.queue([](DlgEditPerspectiveName* pDialog) {
            QTest::keyClicks(pDialog->getNameEdit(), QStringLiteral("Named"));
            pDialog->getOKButton()->click();
        });
        LogCapture aLog;
        QVERIFY2(pNameless->save(pDatabase.get(), pTable, true, false), qPrintable(aLog.lines().join(QLatin1Char('\n'))));
        QCOMPARE(pNameless->getDisplayName(), QStringLiteral("Named"));
        QVERIFY(pNameless->getKey().startsWith(QStringLiteral("Named#")));
        QVERIFY(!pNameless->isNew());
        QCOMPARE(pTable->countDocuments(), 1);
    }
    // The key stays after a rename and the next save.
    const QString strKey = pNameless->getKey();
    QVERIFY(pNameless->setDisplayName(QStringLiteral("Renamed")));
    QVERIFY(pNameless->save(pDatabase.get(), pTable, true, false));
    QCOMPARE(pNameless->getKey(), strKey);
}

void TestPerspectives::saveQuestions_data()
{
    QTest::addColumn<int>("iAnswer");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<int>("iWritten");
    QTest::addColumn<bool>("bStillNew");
    QTest::newRow("Yes saves it") << int(QMessageBox::Yes) << true << 2 << false;
    QTest::newRow("No leaves it new") << int(QMessageBox::No) << true << 1 << true;
    QTest::newRow("Cancel stops") << int(QMessageBox::Cancel) << false << 0 << true;
}

void TestPerspectives::saveQuestions()
{
    QFETCH(int, iAnswer);
    QFETCH(bool, bResult);
    QFETCH(int, iWritten);
    QFETCH(bool, bStillNew);
    MatrixFixture aFixture;
    Perspectives& rPerspectives = aFixture.db()->getPerspectives();
    // In list order: the new one first, then a changed one, then an unchanged one.
    Perspective* pNew = rPerspectives.createPerspective(QStringLiteral("a new"), QString());
    Perspective* pChanged = rPerspectives.createPerspective(QStringLiteral("b changed"), QStringLiteral("k1"));
    Perspective* pQuiet = rPerspectives.createPerspective(QStringLiteral("c quiet"), QStringLiteral("k2"));
    pChanged->resetNew();
    pQuiet->resetNew();
    pChanged->setComments(QStringLiteral("x"));
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase(&aInterface, QStringLiteral("questions.xml"));
    TestSupport::prompts().queueButton(static_cast<QMessageBox::StandardButton>(iAnswer));
    QCOMPARE(rPerspectives.saveThesePerspectives(pDatabase.get(), rPerspectives.getPerspectivesAsList(), false, false),
             bResult);
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Save Perspective?"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The perspective 'a new' is new.\nWould you like to save it to the database?"));
    QCOMPARE(TestSupport::prompts().last().eDefaultButton, QMessageBox::Yes);
    QCOMPARE(countRecords(pDatabase.get()), iWritten);
    QCOMPARE(pNew->isNew(), bStillNew);
    QVERIFY(pQuiet->getKey() == QStringLiteral("k2"));

    // Asked again the next time.
    if (bStillNew)
    {
        TestSupport::prompts().clear();
        TestSupport::prompts().queueButton(QMessageBox::No);
        rPerspectives.saveThesePerspectives(pDatabase.get(), rPerspectives.getPerspectivesAsList(), false, false);
        QCOMPARE(TestSupport::prompts().count(), 1);
    }
    // The database refuses a selective save of an XML file.
    LogCapture aLog;
    QVERIFY(!aFixture.db()->saveThesePerspectives(rPerspectives.getPerspectivesAsList(), true));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Selective saving is currently not supported in XML")));
}

void TestPerspectives::deletingInXML()
{
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Perspectives& rPerspectives = pDB->getPerspectives();
    Perspective* pFirst = rPerspectives.createPerspective(QStringLiteral("first"), QStringLiteral("k1"));
    rPerspectives.createPerspective(QStringLiteral("second"), QStringLiteral("k2"));
    // No question in XML: the next save leaves it out.
    QVERIFY(pFirst->doDelete());
    QCOMPARE(TestSupport::prompts().count(), 0);
    QVERIFY(pDB->deleteAllPerspectives(false));
    QCOMPARE(rPerspectives.count(), 0);
    QCOMPARE(rPerspectives.getDeletedPerspectives().count(), 2);
    QVERIFY(rPerspectives.isDirty());
    rPerspectives.fileRewritten();
    QVERIFY(!rPerspectives.isDirty());
    int iNew = -1, iDirty = -1, iDeleted = -1;
    QVERIFY(rPerspectives.countNewDirtyAndDeletedPerspectives(&iNew, &iDirty, &iDeleted));
    QCOMPARE(iDeleted, 0);
}
