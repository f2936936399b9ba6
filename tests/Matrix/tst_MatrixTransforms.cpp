#include "tst_MatrixTransforms.h"

#include "Functions/SlotPool.h"
#include "International/Country.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixRow.h"
#include "Matrix/MatrixRowPool.h"

#include <QPointer>
#include <QtTest>

#include <cstring>

#include <functional>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(CellMapping)

namespace
{
MatrixItem* label(const QString& strText)
{
    return new MatrixItem(strText, static_cast<Country*>(nullptr));
}

// A grid given as rows of text from row 0 up, "." for an empty cell: the
// column count is the length of the first row, a longer row holds items
// past the column count. A grid with a row "-" has one column, deleted:
// its rows have length 0 but where items lengthen them.
void build(Matrix* pMatrix, const QString& strLayout)
{
    const QStringList strListRows = strLayout.split(QLatin1Char('|'));
    const bool bLengthZero = strListRows.contains(QStringLiteral("-"));
    pMatrix->resize(strListRows.size(), bLengthZero ? 1 : qMax(1, strListRows.value(0).size()));
    if (bLengthZero)
        pMatrix->deleteColumn(0);
    for (int iRow = 0; iRow < strListRows.size(); ++iRow)
    {
        const QString& strRow = strListRows.at(iRow);
        for (int iColumn = 0; iColumn < strRow.size(); ++iColumn)
            if (strRow.at(iColumn) != QLatin1Char('.') && strRow.at(iColumn) != QLatin1Char('-'))
                pMatrix->put(label(strRow.mid(iColumn, 1)), Cell(iRow, iColumn));
    }
}

// Everything a view or a save can read of the grid: the counts, each
// row's length-zero mark, highest item and plain stretch, and every cell
// up to the longest row.
QString state(const Matrix& rMatrix)
{
    QStringList strList;
    strList << QStringLiteral("%1x%2").arg(rMatrix.getRowCount()).arg(rMatrix.getColumnCount());
    strList << QStringLiteral("highest row %1, highest column %2")
                   .arg(rMatrix.getHighestNonEmptyRow())
                   .arg(rMatrix.getHighestNonEmptyColumn());
    const int iWidth = qMax(rMatrix.getColumnCount(), rMatrix.getHighestNonEmptyColumn() + 1) + 2;
    for (int iRow = 0; iRow < rMatrix.getRowCount(); ++iRow)
    {
        QString strRow;
        for (int iColumn = 0; iColumn < iWidth; ++iColumn)
        {
            const MatrixItem* pItem = rMatrix.get(iRow, iColumn);
            strRow += pItem ? pItem->getLabel() : QStringLiteral(".");
        }
        // The painting's row summary reads the empty cells of a row's
        // length too.
        strList << QStringLiteral("%1 %2, highest %3, plain to %4")
                       .arg(strRow)
                       .arg(rMatrix.isThisRowEmpty(iRow) ? QStringLiteral("length 0") : QStringLiteral("cells"))
                       .arg(rMatrix.getHighestEntryPos(iRow))
                       .arg(rMatrix.getEndOfPlainStretch(iRow));
    }
    return strList.join(QLatin1Char('\n'));
}

// What the grid's commands did before turning in place: the cells go into
// an empty borrowing matrix, the grid gets its counts again (interchanged
// for a quarter turn and the interchange) and the items come back through
// the copy.
bool transformThroughCopy(Matrix* pMatrix, CellMapping eMapping)
{
    const int iRows = pMatrix->getRowCount();
    const int iColumns = pMatrix->getColumnCount();
    Matrix aTemporary(nullptr, 1, 1);
    aTemporary.setBorrowedItems(true);
    bool bResult = pMatrix->exchangeCells(&aTemporary);
    const bool bInterchange = eMapping == CellMapping::Interchange || eMapping == CellMapping::Rotate90 ||
                              eMapping == CellMapping::Rotate270;
    bResult = (bInterchange ? pMatrix->resize(iColumns, iRows) : pMatrix->resize(iRows, iColumns)) && bResult;
    switch (eMapping)
    {
    case CellMapping::Interchange:
        return aTemporary.copyItemsInterchangingRowsNColumns(pMatrix) && bResult;
    case CellMapping::MirrorVertically:
        return aTemporary.copyItemsMirrorVertically(pMatrix) && bResult;
    case CellMapping::MirrorHorizontally:
        return aTemporary.copyItemsMirrorHorizontally(pMatrix) && bResult;
    case CellMapping::Rotate90:
        return aTemporary.copyItemsAndRotate(pMatrix, 90) && bResult;
    case CellMapping::Rotate180:
        return aTemporary.copyItemsAndRotate(pMatrix, 180) && bResult;
    case CellMapping::Rotate270:
        return aTemporary.copyItemsAndRotate(pMatrix, 270) && bResult;
    }
    return false;
}
} // namespace

void TestMatrixTransforms::transformInPlaceEqualsTheCopy_data()
{
    QTest::addColumn<QString>("strLayout");
    QTest::addColumn<CellMapping>("eMapping");
    const QList<QPair<const char*, QString>> aListGrids = {
        {"Y axis", QStringLiteral(".|A|B|C|D")},
        {"X axis", QStringLiteral(".ABCD")},
        {"axes and crossings", QStringLiteral(".AB|CD.|E.F")},
        {"crossing with an empty cell afterwards", QStringLiteral(".A.B|...C|D...")},
        {"items past the column count", QStringLiteral("AB.|C....D|.|E.")},
        {"empty rows on top", QStringLiteral("A..|.B.|...|...")},
        {"rows of length 0", QStringLiteral("-|-|.C.D|-")},
        {"no item", QStringLiteral("...|...")},
        {"one cell", QStringLiteral("A")}};
    const QList<QPair<const char*, CellMapping>> aListMappings = {
        {"interchange", CellMapping::Interchange},
        {"vertical mirror", CellMapping::MirrorVertically},
        {"horizontal mirror", CellMapping::MirrorHorizontally},
        {"90", CellMapping::Rotate90},
        {"180", CellMapping::Rotate180},
        {"270", CellMapping::Rotate270}};
    for (const auto& rGrid : aListGrids)
        for (const auto& rMapping : aListMappings)
            QTest::addRow("%s, %s", rGrid.first, rMapping.first) << rGrid.second << rMapping.second;
}

void TestMatrixTransforms::transformInPlaceEqualsTheCopy()
{
    QFETCH(QString, strLayout);
    QFETCH(CellMapping, eMapping);
    Matrix aInPlace(nullptr);
    Matrix aCopied(nullptr);
    build(&aInPlace, strLayout);
    build(&aCopied, strLayout);
    QCOMPARE(state(aInPlace), state(aCopied));
    aInPlace.setFocus(Cell(0, 0));
    QVERIFY(transformThroughCopy(&aCopied, eMapping));
    const quint64 iChangesBefore = aInPlace.getCellChanges();
    aInPlace.resetDirty();
    QVERIFY(aInPlace.transformCells(eMapping));
    QCOMPARE(state(aInPlace), state(aCopied));
    QCOMPARE(aInPlace.countItems(), aCopied.countItems());
    // What is kept about the cells is made again; the grid is to be saved.
    QVERIFY(aInPlace.getCellChanges() != iChangesBefore);
    QVERIFY(aInPlace.isDirty());
    QCOMPARE(aInPlace.getFocus(), Cell(0, 0));
    // Twice in a row too: the first result is a grid like any other.
    QVERIFY(transformThroughCopy(&aCopied, eMapping));
    QVERIFY(aInPlace.transformCells(eMapping));
    QCOMPARE(state(aInPlace), state(aCopied));
}

void TestMatrixTransforms::transformKeepsEveryItemAliveAndOwned()
{
    std::vector<QPointer<MatrixItem>> aListItems;
    {
        Matrix aMatrix(nullptr, 40, 3);
        for (int iRow = 1; iRow < 40; ++iRow)
        {
            MatrixItem* pItem = label(QString::number(iRow));
            aListItems.emplace_back(pItem);
            QVERIFY(aMatrix.put(pItem, Cell(iRow, iRow % 3)));
        }
        for (CellMapping eMapping : {CellMapping::Rotate90, CellMapping::MirrorVertically, CellMapping::Rotate270,
                                     CellMapping::Interchange, CellMapping::Rotate180,
                                     CellMapping::MirrorHorizontally})
            QVERIFY(aMatrix.transformCells(eMapping));
        QCOMPARE(aMatrix.countItems(), 39);
        for (const QPointer<MatrixItem>& pItem : aListItems)
            QVERIFY(!pItem.isNull());
    }
    // The grid still owns them: they go with it.
    for (const QPointer<MatrixItem>& pItem : aListItems)
        QVERIFY(pItem.isNull());
}

void TestMatrixTransforms::rowsOfManyGridsKeepTheirCells()
{
    // Rows of several grids made and freed in turn share the row memory:
    // each row must keep its own cells whatever was freed around it.
    constexpr int ROWS = 1500;
    std::vector<std::unique_ptr<Matrix>> aListGrids;
    for (int iGrid = 0; iGrid < 3; ++iGrid)
    {
        aListGrids.push_back(std::make_unique<Matrix>(nullptr, ROWS, 2));
        for (int iRow = 0; iRow < ROWS; ++iRow)
            QVERIFY(aListGrids.back()->put(label(QStringLiteral("%1:%2").arg(iGrid).arg(iRow)), Cell(iRow, 1)));
    }
    // Every other row of the middle grid goes, new rows come in between,
    // and the first grid is cut down and grown again.
    Matrix* pMiddle = aListGrids.at(1).get();
    for (int iRow = ROWS - 1; iRow >= 0; iRow -= 2)
        QVERIFY(pMiddle->deleteRow(iRow));
    for (int iRow = 0; iRow < ROWS / 2; iRow += 3)
        QVERIFY(pMiddle->insertNewRow(iRow));
    QVERIFY(aListGrids.at(0)->setRowCount(10));
    QVERIFY(aListGrids.at(0)->setRowCount(ROWS));
    for (int iRow = 10; iRow < ROWS; ++iRow)
        QVERIFY(aListGrids.at(0)->put(label(QStringLiteral("again:%1").arg(iRow)), Cell(iRow, 0)));

    for (int iRow = 0; iRow < ROWS; ++iRow)
    {
        const MatrixItem* pFirst = aListGrids.at(0)->get(iRow, iRow < 10 ? 1 : 0);
        QVERIFY(pFirst);
        QCOMPARE(pFirst->getLabel(),
                 iRow < 10 ? QStringLiteral("0:%1").arg(iRow) : QStringLiteral("again:%1").arg(iRow));
        QCOMPARE(aListGrids.at(2)->get(iRow, 1)->getLabel(), QStringLiteral("2:%1").arg(iRow));
    }
    QStringList strListMiddle;
    for (int iRow = 0; iRow < pMiddle->getRowCount(); ++iRow)
        if (const MatrixItem* pItem = pMiddle->get(iRow, 1))
            strListMiddle << pItem->getLabel();
    QStringList strListExpected;
    for (int iRow = 0; iRow < ROWS; iRow += 2)
        strListExpected << QStringLiteral("1:%1").arg(iRow);
    QCOMPARE(strListMiddle, strListExpected);
    QCOMPARE(pMiddle->getRowCount(), ROWS / 2 + (ROWS / 2 + 2) / 3);
}

void TestMatrixTransforms::rowMemoryIsGivenBack()
{
    // Every grid of the tests before is gone, and so are its rows.
    QCOMPARE(MatrixRowPool::countSlotsUsed(), std::size_t(0));
    QVERIFY(MatrixRowPool::countBlocks() <= 1);
    int iBlocksFull = 0;
    {
        Matrix aLarge(nullptr, 20000, 1);
        iBlocksFull = MatrixRowPool::countBlocks();
        // Rows of one cell: 20,000 of them fill several blocks.
        QVERIFY(iBlocksFull > 5);
        QCOMPARE(MatrixRowPool::countSlotsUsed(), std::size_t(20000));
        // A quarter turn leaves one row; the memory of the others is kept
        // for the next rows, and a grid as large again needs no more.
        QVERIFY(aLarge.put(label(QStringLiteral("A")), Cell(19999, 0)));
        QVERIFY(aLarge.transformCells(CellMapping::Rotate90));
        QCOMPARE(aLarge.getRowCount(), 1);
        QCOMPARE(MatrixRowPool::countSlotsUsed(), std::size_t(1));
        // Kept although this grid holds the only rows: the turn made its
        // new row before it let go of the old ones.
        QVERIFY(MatrixRowPool::countBlocks() >= iBlocksFull);
        QVERIFY(aLarge.transformCells(CellMapping::Rotate270));
        QCOMPARE(aLarge.getRowCount(), 20000);
        QVERIFY(aLarge.get(19999, 0));
        QCOMPARE(aLarge.get(19999, 0)->getLabel(), QStringLiteral("A"));
        QVERIFY(MatrixRowPool::countBlocks() <= iBlocksFull + 1);
    }
    // No row is left: one empty block is kept, the others go.
    QCOMPARE(MatrixRowPool::countSlotsUsed(), std::size_t(0));
    QCOMPARE(MatrixRowPool::countBlocks(), 1);
}

void TestMatrixTransforms::clearingARowDestroysEachItemOnce_data()
{
    // Rows shorter and longer than the distance the clear reads ahead,
    // with empty cells among the items and at the end.
    QTest::addColumn<int>("iLength");
    QTest::addColumn<int>("iEvery");
    for (int iLength : {0, 1, 7, 8, 9, 15, 16, 17, 33, 100})
        for (int iEvery : {1, 3})
            QTest::addRow("%d cells, an item every %d", iLength, iEvery) << iLength << iEvery;
}

void TestMatrixTransforms::clearingARowDestroysEachItemOnce()
{
    QFETCH(int, iLength);
    QFETCH(int, iEvery);
    std::vector<QPointer<MatrixItem>> aListItems;
    MatrixRow aRow(iLength);
    for (int i = 0; i < iLength; i += iEvery)
    {
        aListItems.emplace_back(label(QString::number(i)));
        QVERIFY(aRow.put(i, aListItems.back().data()));
    }
    // Kept: the cells are emptied and the items left alone.
    QVERIFY(aRow.clear(false));
    QCOMPARE(aRow.size(), iLength);
    for (int i = 0; i < iLength; ++i)
        QVERIFY(!aRow.at(i));
    for (const QPointer<MatrixItem>& pItem : aListItems)
        QVERIFY(!pItem.isNull());
    for (const QPointer<MatrixItem>& pItem : aListItems)
        QVERIFY(aRow.put(pItem->getLabel().toInt(), pItem.data()));
    // Destroyed: each item once (a second time would crash), every cell
    // empty afterwards and the row as long as before.
    QVERIFY(aRow.clear(true));
    QCOMPARE(aRow.size(), iLength);
    for (int i = 0; i < iLength; ++i)
        QVERIFY(!aRow.at(i));
    for (const QPointer<MatrixItem>& pItem : aListItems)
        QVERIFY(pItem.isNull());
    QVERIFY(aRow.clear(true));
}

void TestMatrixTransforms::clearingAGridDestroysEachItemOnce_data()
{
    // Grids with fewer and more rows than the clear reads ahead, of one
    // cell (an axis) or longer, with empty cells and rows among the items:
    // rows x columns, an item every iEvery cells counted row by row.
    QTest::addColumn<int>("iRows");
    QTest::addColumn<int>("iColumns");
    QTest::addColumn<int>("iEvery");
    for (int iRows : {1, 8, 9, 16, 17, 25, 300})
        for (int iColumns : {1, 3})
            for (int iEvery : {1, 2, 5})
                QTest::addRow("%d x %d, an item every %d", iRows, iColumns, iEvery) << iRows << iColumns << iEvery;
}

void TestMatrixTransforms::clearingAGridDestroysEachItemOnce()
{
    QFETCH(int, iRows);
    QFETCH(int, iColumns);
    QFETCH(int, iEvery);
    auto fill = [&](Matrix* pMatrix, std::vector<QPointer<MatrixItem>>* pListItems) {
        for (int i = 0; i < iRows * iColumns; i += iEvery)
        {
            pListItems->emplace_back(label(QString::number(i)));
            QVERIFY(pMatrix->put(pListItems->back().data(), Cell(i / iColumns, i % iColumns)));
        }
    };
    const std::size_t iItemsBefore = MatrixItem::memory().countSlotsUsed();
    std::vector<QPointer<MatrixItem>> aListItems;
    Matrix aMatrix(nullptr, iRows, iColumns);
    fill(&aMatrix, &aListItems);
    QCOMPARE(MatrixItem::memory().countSlotsUsed(), iItemsBefore + aListItems.size());
    // A borrowing grid lets go of the items without destroying them.
    {
        Matrix aBorrowing(nullptr, iRows, iColumns);
        aBorrowing.setBorrowedItems(true);
        QVERIFY(aMatrix.copy(&aBorrowing));
        QVERIFY(aBorrowing.clear(true, false));
        QCOMPARE(aBorrowing.countItems(), 0);
    }
    for (const QPointer<MatrixItem>& pItem : aListItems)
        QVERIFY(!pItem.isNull());
    // Kept: the cells are emptied and the items left alone.
    QVERIFY(aMatrix.clear(false, false));
    QCOMPARE(aMatrix.countItems(), 0);
    for (const QPointer<MatrixItem>& pItem : aListItems)
        QVERIFY(!pItem.isNull());
    qDeleteAll(aListItems.begin(), aListItems.end());
    aListItems.clear();
    // Destroyed: each item once (a second time would crash), every cell
    // empty and the grid as large as before.
    fill(&aMatrix, &aListItems);
    QVERIFY(aMatrix.clear(true, false));
    QCOMPARE(aMatrix.countItems(), 0);
    QCOMPARE(aMatrix.getRowCount(), iRows);
    QCOMPARE(aMatrix.getColumnCount(), iColumns);
    for (const QPointer<MatrixItem>& pItem : aListItems)
        QVERIFY(pItem.isNull());
    QCOMPARE(MatrixItem::memory().countSlotsUsed(), iItemsBefore);
    QVERIFY(aMatrix.clear(true, false));
}

void TestMatrixTransforms::itemsOfManyGridsKeepTheirContents()
{
    // Items of several grids made and destroyed in turn share the item
    // memory: each item keeps its own contents whatever was freed around it.
    constexpr int ROWS = 2000;
    const std::size_t iItemsBefore = MatrixItem::memory().countSlotsUsed();
    std::vector<std::unique_ptr<Matrix>> aListGrids;
    for (int iGrid = 0; iGrid < 3; ++iGrid)
    {
        aListGrids.push_back(std::make_unique<Matrix>(nullptr, ROWS, 1));
        for (int iRow = 0; iRow < ROWS; ++iRow)
            QVERIFY(aListGrids.back()->put(label(QStringLiteral("%1:%2").arg(iGrid).arg(iRow)), Cell(iRow, 0)));
    }
    QCOMPARE(MatrixItem::memory().countSlotsUsed(), iItemsBefore + 3 * ROWS);
    // Every third item of the middle grid goes, the first grid is cleared
    // and filled again, and the middle grid gets new items where it lost
    // some.
    Matrix* pMiddle = aListGrids.at(1).get();
    for (int iRow = 0; iRow < ROWS; iRow += 3)
        QVERIFY(pMiddle->remove(Cell(iRow, 0)));
    QVERIFY(aListGrids.at(0)->clear(true, false));
    for (int iRow = 0; iRow < ROWS; ++iRow)
        QVERIFY(aListGrids.at(0)->put(label(QStringLiteral("again:%1").arg(iRow)), Cell(iRow, 0)));
    for (int iRow = 0; iRow < ROWS; iRow += 3)
        QVERIFY(pMiddle->put(label(QStringLiteral("new:%1").arg(iRow)), Cell(iRow, 0)));
    for (int iRow = 0; iRow < ROWS; ++iRow)
    {
        QCOMPARE(aListGrids.at(0)->get(iRow, 0)->getLabel(), QStringLiteral("again:%1").arg(iRow));
        QCOMPARE(pMiddle->get(iRow, 0)->getLabel(),
                 iRow % 3 == 0 ? QStringLiteral("new:%1").arg(iRow) : QStringLiteral("1:%1").arg(iRow));
        QCOMPARE(aListGrids.at(2)->get(iRow, 0)->getLabel(), QStringLiteral("2:%1").arg(iRow));
    }
    // Items made outside a grid, kept by a smart pointer, go back too.
    {
        auto pLoose = std::make_unique<MatrixItem>(QStringLiteral("loose"), static_cast<Country*>(nullptr));
        QCOMPARE(MatrixItem::memory().countSlotsUsed(), iItemsBefore + 3 * ROWS + 1);
    }
    aListGrids.clear();
    QCOMPARE(MatrixItem::memory().countSlotsUsed(), iItemsBefore);
}

void TestMatrixTransforms::emptyBlocksAreKeptUpToTheGivenSize()
{
    // A pool of its own: slots of 100 bytes, 655 to a block, and up to
    // three empty blocks kept when no slot is left.
    constexpr std::size_t KEEP = 3 * 64 * 1024;
    auto* pPool = new SlotPool(100, KEEP);
    std::vector<void*> aListSlots;
    for (int i = 0; i < 6000; ++i)
    {
        aListSlots.push_back(pPool->allocate());
        std::memset(aListSlots.back(), i % 251, 100);
    }
    QCOMPARE(pPool->countSlotsUsed(), std::size_t(6000));
    const int iBlocksFull = pPool->countBlocks();
    QVERIFY(iBlocksFull >= 9);
    for (int i = 0; i < 6000; ++i)
        QCOMPARE(int(static_cast<unsigned char*>(aListSlots.at(i))[99]), i % 251);
    // Half given back: the empty blocks stay for the slots to come.
    for (int i = 0; i < 6000; i += 2)
        pPool->release(aListSlots.at(i));
    QCOMPARE(pPool->countBlocks(), iBlocksFull);
    for (int i = 1; i < 6000; i += 2)
        pPool->release(aListSlots.at(i));
    // None left: three kept, the others given back.
    QCOMPARE(pPool->countSlotsUsed(), std::size_t(0));
    QCOMPARE(pPool->countBlocks(), 3);
    // The kept ones hand out their slots one after another again.
    void* pFirst = pPool->allocate();
    void* pSecond = pPool->allocate();
    QCOMPARE(static_cast<char*>(pSecond) - static_cast<char*>(pFirst), std::ptrdiff_t(104));
    QCOMPARE(pPool->countBlocks(), 3);
    pPool->release(pFirst);
    pPool->release(pSecond);
    delete pPool;
    // Without room to keep, one block stays.
    auto* pSmall = new SlotPool(24);
    for (int i = 0; i < 6000; ++i)
        aListSlots.at(i) = pSmall->allocate();
    for (void* pSlot : aListSlots)
        pSmall->release(pSlot);
    QCOMPARE(pSmall->countBlocks(), 1);
    delete pSmall;
}

void TestMatrixTransforms::itemsOfAFillLieInFillOrder()
{
    // A grid filled after a clear gets its items one after another, as a
    // fresh one does: the clear and the turns then walk memory in order.
    Matrix aMatrix(nullptr, 3000, 1);
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        for (int iRow = 0; iRow < 3000; ++iRow)
            QVERIFY(aMatrix.put(label(QString::number(iRow)), Cell(iRow, 0)));
        int iInOrder = 0;
        for (int iRow = 1; iRow < 3000; ++iRow)
            if (reinterpret_cast<const char*>(aMatrix.get(iRow, 0)) -
                    reinterpret_cast<const char*>(aMatrix.get(iRow - 1, 0)) ==
                std::ptrdiff_t(sizeof(MatrixItem)))
                ++iInOrder;
        // Only where one block of the memory ends and the next begins, and
        // where the items of other tests still lie, may an item not follow
        // the one before.
        QVERIFY2(iInOrder > 2900, qPrintable(QStringLiteral("%1 of 2999 in order").arg(iInOrder)));
        QVERIFY(aMatrix.clear(true, false));
    }
}
