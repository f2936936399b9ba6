/*
 * Clicks the import page's buttons and checks the matrix, the prompts and the dialogs that result.
 * Tests that must show an axis untouched note its keys with axis() before the click and compare
 * them afterwards. Answers to prompts and dialogs are queued before the click, since the click
 * runs the whole exchange. The Apply button is checked after the actions because each of them
 * works directly on the matrix or the perspective.
 */
#pragma once
// The import page of a perspective: the sorted kind lists and the kind they
// pass, each fill using its own box, the tag pickers, the common members,
// the page without a graph, and that nothing on it waits for Apply.

#include "PerspectivePagesFixture.h"

#include "Dialogs/DlgAddSomething.h"
#include "LogCapture.h"
#include "ModalDriver.h"
#include "PropertyBox/PropertyTab/PropertyTabMatrixGraphImport.h"

#include <QCheckBox>
#include <QComboBox>

class TestMatrixImportPage : public QObject
{
    Q_OBJECT

    static void choose(QComboBox* pBox, const QString& strText)
    {
        // An unknown text gives -1, which clears the selection instead of keeping the old one, so
        // a misspelt kind does not pass unnoticed.
        pBox->setCurrentIndex(pBox->findText(strText));
    }

    // Collects the keys of the header items: down column 0 if bColumn is true, along row 0
    // otherwise. Empty cells are skipped, so items in rows 1 and 3 give two keys and the gap is
    // not recorded.
    static QStringList axis(const Matrix* pMatrix, bool bColumn)
    {
        QStringList strList;
        const int iCount = bColumn ? pMatrix->getRowCount() : pMatrix->getColumnCount();
        // Starts at 1 because cell (0, 0) is the corner where both axes meet and belongs to
        // neither.
        for (int i = 1; i < iCount; ++i)
            if (const MatrixItem* pCell = bColumn ? pMatrix->get(i, 0) : pMatrix->get(0, i))
                strList << pCell->getKey();
        return strList;
    }

private slots:
    void init()
    {
        TestSupport::resetSettings();
        // Also brings the prompt count back to 0, on which the check for exactly one question
        // relies.
        TestSupport::prompts().clear();
    }

    void theKindListsAreSortedAndCarryTheirKind()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphImport>();
        QVERIFY(pPage);
        QCOMPARE(r.f.box()->getPropertyTabWindow(3), pPage);
        const QStringList strListSorted{"Categories", "Countries", "Departments", "Keywords", "Languages",
                                        "Materials",  "Persons",   "Roles",       "Workgroups"};
        // Paired by position with the texts above: Categories carries 9, Countries 11. The numbers
        // are out of order because the list is sorted by text, so the kind must come from the item
        // data, not from the index.
        const QList<int> listKinds{9, 11, 4, 8, 10, 2, 1, 5, 3};
        for (QComboBox* pBox : {pPage->getColumnKindBox(), pPage->getRowKindBox()})
        {
            QStringList strListTexts;
            QList<int> listData;
            for (int i = 0; i < pBox->count(); ++i)
            {
                strListTexts << pBox->itemText(i);
                listData << pBox->itemData(i).toInt();
            }
            QCOMPARE(strListTexts, strListSorted);
            QCOMPARE(listData, listKinds);
            QCOMPARE(pBox->currentText(), QStringLiteral("Categories"));
        }
    }

    void eachFillUsesItsOwnKind_data()
    {
        QTest::addColumn<bool>("bColumn");
        QTest::addColumn<QString>("strKind");
        QTest::addColumn<QString>("strQuestion");
        QTest::newRow("languages into the column") << true << "Languages" << "Load Languages...";
        QTest::newRow("countries into the column") << true << "Countries" << "Load Countries...";
        QTest::newRow("languages into the row") << false << "Languages" << "Load Languages...";
        QTest::newRow("countries into the row") << false << "Countries" << "Load Countries...";
    }

    // The prompt's title tells which kind the page passed on. The question is answered with No,
    // and the axis that was not clicked must keep its keys.
    void eachFillUsesItsOwnKind()
    {
        QFETCH(bool, bColumn);
        QFETCH(QString, strKind);
        QFETCH(QString, strQuestion);
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphImport>();
        const Matrix* pMatrix = r.pPerspective->getMatrix();
        const QStringList strListOtherAxis = axis(pMatrix, !bColumn);
        // The other box names another kind: only the clicked box counts.
        choose(bColumn ? pPage->getColumnKindBox() : pPage->getRowKindBox(), strKind);
        // Were the wrong box read, the title would name Persons and the comparison below would
        // fail.
        choose(bColumn ? pPage->getRowKindBox() : pPage->getColumnKindBox(), QStringLiteral("Persons"));
        TestSupport::prompts().queueButton(QMessageBox::No);
        (bColumn ? pPage->getFillColumnButton() : pPage->getFillRowButton())->click();
        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, strQuestion);
        QCOMPARE(axis(pMatrix, !bColumn), strListOtherAxis);
        QVERIFY(!r.applyShown());
    }

    void thePickers()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphImport>();
        Matrix* pMatrix = r.pPerspective->getMatrix();
        const QStringList strListColumn = axis(pMatrix, true);
        const QStringList strListRow = axis(pMatrix, false);
        {
            ModalDriver aDriver;
            aDriver.queue([](DlgAddSomething* pDialog) { pDialog->getCancelButton()->click(); });
            pPage->getByKeywordsButton()->click();
            // Nothing left in the queue proves that the dialog really opened; otherwise unchanged
            // axes would say nothing about cancelling.
            QCOMPARE(aDriver.pending(), 0);
        }
        QCOMPARE(axis(pMatrix, true), strListColumn);
        QCOMPARE(axis(pMatrix, false), strListRow);
        {
            ModalDriver aDriver;
            // Confirms without picking anything.
            aDriver.queue([](DlgAddSomething* pDialog) { pDialog->getOKButton()->click(); });
            pPage->getByCategoriesButton()->click();
            QCOMPARE(aDriver.pending(), 0);
        }
        QVERIFY(!r.applyShown());
    }

    void theCommonMembersSwitchAtOnce()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphImport>();
        const bool bShown = r.pPerspective->isShowMembersAtCrosspoints();
        QCOMPARE(pPage->getCommonMembersCheck()->isChecked(), bShown);
        pPage->getCommonMembersCheck()->click();
        QCOMPARE(r.pPerspective->isShowMembersAtCrosspoints(), !bShown);
        QVERIFY(!r.applyShown());
        pPage->getClearAllButton()->click();
        // The condition accepts any item, so the answer (-1, -1) means that no cell is filled any
        // more.
        QCOMPARE(PerspectivePagesFixture::findCell(pMatrix(r), [](const MatrixItem*) { return true; }), Cell(-1, -1));
        QVERIFY(!r.applyShown());
    }

    void withoutAGraphNothingHappens()
    {
        PropertyBoxFixture f;
        PropertyTabMatrixGraphImport aPage(f.box(), nullptr);
        QVERIFY(!aPage.isEnabled());
        QVERIFY(!aPage.getCommonMembersCheck()->isChecked());
        // Created after the page, so that only warnings from the four calls below are counted.
        LogCapture aLog;
        aPage.importAllHdl();
        aPage.importDepartmentsHierHdl();
        aPage.fillYAxisHdl();
        aPage.clearAll();
        // Four calls but two warnings: the others must return without this message, and none may
        // crash on the null graph.
        QCOMPARE(aLog.warnings().filter(QStringLiteral("pMatrixGraph is NULL")).count(), 2);
    }

    void aReadOnlyDatabaseOffersNoImport()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow(true));
        auto* pPage = r.page<PropertyTabMatrixGraphImport>();
        QVERIFY(!pPage->getAllButton()->isEnabled());
        QVERIFY(!pPage->getFillRowButton()->isEnabled());
        QVERIFY(!pPage->getColumnKindBox()->isEnabled());
        QVERIFY(!pPage->getCommonMembersCheck()->isEnabled());
    }

private:
    // Gives read access to the fixture's matrix. In tests with a local variable of the same name,
    // that variable hides this function.
    static const Matrix* pMatrix(const PerspectivePagesFixture& r) { return r.pPerspective->getMatrix(); }
};
