/*
 * Drives a table of persons with direct calls, key presses and hand-made drag events, and checks
 * that rows, selection, window state and database agree afterwards. Each test builds its own
 * TableFixture and adds its first persons before it asks for the table, so the rows exist from the
 * start. Prompts and settings are shared between tests, which is why init() resets both. A test
 * that expects a question queues the answer first and then sends the key that raises it.
 */
#include "tst_TableInput.h"

#include "TableFixture.h"

#include "Functions/TextFit.h"

#include "PropertyBox/PropertyBox.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>

namespace
{
// Drops the data at a point of the viewport; true when the table took it.
bool drop(Browser* pTable, const QMimeData* pMimeData, const QPoint& aPoint)
{
    // Both events go to the viewport, because Qt delivers drags over an item view there and the
    // point is in viewport coordinates.
    QDragEnterEvent aEnter(aPoint, Qt::CopyAction, pMimeData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTable->viewport(), &aEnter);
    // Qt sends no drop to a target that refused the drag on entry, so the helper ends here with
    // false as well.
    if (!aEnter.isAccepted())
        return false;
    // Qt creates drop events as not accepted, so a true result below means that a handler took the
    // data.
    QDropEvent aDrop(aPoint, Qt::CopyAction, pMimeData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTable->viewport(), &aDrop);
    return aDrop.isAccepted();
}

// The row is the one shown at that position now. After sorting or adding a pending row, callers
// have to look an item's row up again before they aim at it.
QPoint centreOf(Browser* pTable, int iRow, int iColumn)
{
    return pTable->visualRect(pTable->model()->index(iRow, iColumn)).center();
}

// Returns the full path, or an empty string when the file can't be opened. The file is closed when
// aFile goes out of scope, so the content is on disk before the caller uses the path.
QString writeFile(const QString& strName, const QByteArray& aContent)
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("tableinput")) + QLatin1Char('/') + strName;
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::WriteOnly))
        return QString();
    aFile.write(aContent);
    return strFile;
}
} // namespace

// Qt Test calls this before each test function and again before each data row, so an answer left
// in the queue can't reach the next run.
void TestTableInput::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// Follows one selection into three places that have to change together: the database's list, the
// window's cut, copy and delete flags, and the status bar.
void TestTableInput::selectionReachesTheDatabase()
{
    TableFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Adams"));
    f.person(QStringLiteral("Bob"), QStringLiteral("Brown"));
    Person* pCid = f.person(QStringLiteral("Cid"), QStringLiteral("Clark"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    // Checked before anything is selected; without it, the flags found true below could have been
    // true from the start.
    QVERIFY(!f.window()->bCutEnabled);
    QVERIFY(pTable->selectRow(0, true));
    // The second call has to add to the selection, not replace it. Rows 0 and 2 give Ann and Cid,
    // while Bob in row 1 stays out.
    QVERIFY(pTable->selectRow(2, true));
    QCOMPARE(f.database()->getSelectedPersonsAsList(), (QList<Item*>{pAnn, pCid}));
    QVERIFY(f.window()->bCutEnabled && f.window()->bCopyEnabled && f.window()->bDeleteEnabled);
    QVERIFY(pTable->isDeletePossible());
    QCOMPARE(f.window()->statusBar()->currentMessage(), QStringLiteral("Selected: 2"));
    pTable->clearSelection();
    QVERIFY(f.database()->getSelectedPersonsAsList().isEmpty());
    QVERIFY(!f.window()->bCutEnabled && !f.window()->bCopyEnabled && !f.window()->bDeleteEnabled);
    QVERIFY(!pTable->isCutPossible());
    // Select All selects every row and every person.
    QVERIFY(pTable->editSelectAll());
    QCOMPARE(f.database()->getSelectedPersonsAsList().count(), 3);
    QCOMPARE(f.window()->statusBar()->currentMessage(), QStringLiteral("Selected: 3"));
    // Three persons fill rows 0 to 2, so row 3 doesn't exist and the call has to return false.
    QVERIFY(!pTable->selectRow(3, true));
}

void TestTableInput::propertyBoxFollowsOnlyWhileItExists()
{
    TableFixture f;
    f.person(QStringLiteral("Ann"), QStringLiteral("Adams"));
    Person* pBob = f.person(QStringLiteral("Bob"), QStringLiteral("Brown"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    pTable->setCurrentCell(0, 0);
    // Called with false, this only looks for a box. A null result shows that moving the current
    // cell didn't create one.
    QVERIFY(!f.window()->getPropertyBox(false));
    PropertyBox* pBox = f.window()->getPropertyBox(true);
    QVERIFY(pBox);
    pTable->setCurrentCell(1, 2);
    QCOMPARE(pTable->getCurrentItem(), pBob);
    // The comparison is repeated while events are processed, so the box may follow the current
    // cell with a delay. Object addresses are compared, not names.
    QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(pBob));
}

// Goes the opposite way to selectionReachesTheDatabase(): the item is selected first, and the
// table's rows have to follow.
void TestTableInput::selectingItemsSelectsTheirRows()
{
    TableFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Adams"));
    Person* pBob = f.person(QStringLiteral("Bob"), QStringLiteral("Brown"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    pAnn->setSelected(true, true, false, true);
    QVERIFY(pTable->selectionModel()->isRowSelected(pTable->whichRowIsThisItem(pAnn), QModelIndex()));
    // The third argument decides what happens to the earlier selection. With true, Ann stays
    // selected beside Bob and two rows are marked; with false, as further down, Bob alone remains.
    pBob->setSelected(true, true, true, true);
    QCOMPARE(pTable->selectionModel()->selectedRows().count(), 2);
    QCOMPARE(f.database()->getSelectedPersonsAsList(), (QList<Item*>{pAnn, pBob}));
    pBob->setSelected(true, true, false, true);
    QCOMPARE(f.database()->getSelectedPersonsAsList(), (QList<Item*>{pBob}));
    QCOMPARE(pTable->selectionModel()->selectedRows().count(), 1);
}

void TestTableInput::vCardDropsImport_data()
{
    QTest::addColumn<bool>("bOnEditRow");
    QTest::newRow("on an item row") << false;
    QTest::newRow("on an edit row") << true;
}

void TestTableInput::vCardDropsImport()
{
    QFETCH(bool, bOnEditRow);
    TableFixture f;
    f.person(QStringLiteral("Ann"), QStringLiteral("Adams"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    // The height leaves free space under the few rows, which the last drop of this test needs.
    pTable->resize(900, 400);
    if (bOnEditRow)
        QVERIFY(pTable->defineNewObject());
    // The pending row is expected at the top, so both data rows drop on row 0: once on Ann's row
    // and once on a row without an item.
    const int iEditRow = bOnEditRow ? 0 : -1;
    // The N field lists the last name before the first, while the lookup below uses the order of
    // FN, "Vera Quist". Lines in a vCard end with CR and LF.
    const QString strFile = writeFile(QStringLiteral("vera.vcf"),
                                      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Quist;Vera;;;\r\nFN:Vera Quist\r\n"
                                      "NICKNAME:VQ\r\nEND:VCARD\r\n");
    QMimeData aMimeData;
    aMimeData.setUrls({QUrl::fromLocalFile(strFile)});
    QVERIFY(drop(pTable, &aMimeData, centreOf(pTable, bOnEditRow ? iEditRow : 0, 1)));
    Person* pVera = f.database()->getPersonByFullName(QStringLiteral("Vera Quist"), false);
    QVERIFY(pVera);
    QVERIFY(pTable->containsThisItem(pVera));
    // Below the last row there is no cell to drop on.
    const int iCount = f.database()->getPersons().count();
    // The point lies two pixels above the viewport's lower edge. The same file is offered again,
    // so the unchanged count shows that a refused drop imports nothing.
    QVERIFY(!drop(pTable, &aMimeData, QPoint(10, pTable->viewport()->height() - 2)));
    QCOMPARE(f.database()->getPersons().count(), iCount);
}

void TestTableInput::pictureDrops()
{
    TableFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Adams"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    pTable->resize(900, 400);
    QImage aImage(24, 24, QImage::Format_RGB32);
    aImage.fill(Qt::red);
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("tablepicture")) + QStringLiteral("/ann.png");
    QVERIFY(aImage.save(strFile));
    QMimeData aMimeData;
    aMimeData.setUrls({QUrl::fromLocalFile(strFile)});
    // Ann has to start without a photo, or the checks after the drops would prove nothing.
    QVERIFY(!pAnn->hasPhoto());
    // An edit row has no item to take it.
    QVERIFY(pTable->defineNewObject());
    QVERIFY(!drop(pTable, &aMimeData, centreOf(pTable, 0, 1)));
    QVERIFY(!pAnn->hasPhoto());
    // Ann's row is looked up because the pending row now takes row 0 and has pushed hers down.
    QVERIFY(drop(pTable, &aMimeData, centreOf(pTable, pTable->whichRowIsThisItem(pAnn), 1)));
    QVERIFY(pAnn->hasPhoto());
    QVERIFY(!pTable->model()->index(pTable->whichRowIsThisItem(pAnn), 0).data(Qt::DecorationRole)
                 .value<QIcon>()
                 .isNull());
    // Plain text is not a drop for a table.
    QMimeData aText;
    aText.setText(QStringLiteral("hello"));
    // Row 1 holds a person by now, so the refusal is due to the kind of data and not to the place.
    QVERIFY(!drop(pTable, &aText, centreOf(pTable, 1, 1)));
}

void TestTableInput::tabStopsAtTheEnds()
{
    TableFixture f;
    f.person(QStringLiteral("Ann"), QStringLiteral("Adams"));
    f.person(QStringLiteral("Bob"), QStringLiteral("Brown"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    const int iLastRow = pTable->rowCount() - 1;
    const int iLastColumn = pTable->columnCount() - 1;
    // At the last cell Tab has nowhere to go: it must neither wrap round to the first cell nor
    // leave the row. Backtab at the first cell is the mirror case.
    pTable->setCurrentCell(iLastRow, iLastColumn);
    QTest::keyClick(pTable, Qt::Key_Tab);
    QCOMPARE(pTable->currentRow(), iLastRow);
    QCOMPARE(pTable->currentColumn(), iLastColumn);
    pTable->setCurrentCell(0, 0);
    QTest::keyClick(pTable, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(pTable->currentRow(), 0);
    QCOMPARE(pTable->currentColumn(), 0);
    // Tab after the last column goes on in the next row; Backtab goes back.
    pTable->setCurrentCell(0, iLastColumn);
    // With two rows, Tab at the last column of row 0 leads to row 1, column 0, and Backtab returns
    // to where it started.
    QTest::keyClick(pTable, Qt::Key_Tab);
    QCOMPARE(pTable->currentRow(), 1);
    QCOMPARE(pTable->currentColumn(), 0);
    QTest::keyClick(pTable, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(pTable->currentRow(), 0);
    QCOMPARE(pTable->currentColumn(), iLastColumn);
    // Ctrl+Home and End move without selecting.
    pTable->clearSelection();
    // The current cell is in the last column here, so reaching column 0 proves a move. Keyboard
    // moves in a Qt item view normally select as they go, hence the check for an empty selection
    // at the end.
    QTest::keyClick(pTable, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(pTable->currentColumn(), 0);
    QTest::keyClick(pTable, Qt::Key_End);
    QCOMPARE(pTable->currentColumn(), iLastColumn);
    QVERIFY(pTable->selectedItems().isEmpty());
}

void TestTableInput::deleteAsksThroughTheDatabase()
{
    TableFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Adams"));
    f.person(QStringLiteral("Bob"), QStringLiteral("Brown"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    pTable->selectRow(pTable->whichRowIsThisItem(pAnn), true);
    // The answer has to be queued before the key press, because the prompt takes it while the key
    // is being handled.
    TestSupport::prompts().queueButton(QMessageBox::No);
    QTest::keyClick(pTable, Qt::Key_Delete);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Delete Selected Persons"));
    QCOMPARE(f.database()->getPersons().count(), 2);
    // The row is still selected after No, so a second Delete raises the question again without a
    // new selection.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QTest::keyClick(pTable, Qt::Key_Delete);
    QCOMPARE(f.database()->getPersons().count(), 1);
    QCOMPARE(pTable->rowCount(), 1);
    QVERIFY(!pTable->containsThisItem(pAnn));
    // The one row left has moved up to row 0, and column 0 shows the last name.
    QCOMPARE(cellText(pTable, 0, 0), QStringLiteral("Brown"));
}

void TestTableInput::rowsFollowTheDatabase()
{
    TableFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Adams"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    // A setter refreshes the row, a new person gets one, another kind none.
    QVERIFY(pAnn->setPosition(QStringLiteral("Clerk")));
    QCOMPARE(cellText(pTable, 0, 6), QStringLiteral("Clerk"));
    Person* pBob = f.person(QStringLiteral("Bob"), QStringLiteral("Brown"));
    QVERIFY(pTable->addItem(pBob));
    // Adding a person who already has a row succeeds without making a second one: the count stays
    // at 2.
    QVERIFY(pTable->addItem(pBob));
    QCOMPARE(pTable->rowCount(), 2);
    QVERIFY(!pTable->addItem(f.role(QStringLiteral("Tester"))));
    QCOMPARE(pTable->rowCount(), 2);
    // This takes away the row but not the person. Ann is still in the database, which is why
    // reload() brings the count from 1 back to 2.
    QVERIFY(pTable->removeItem(pAnn));
    QCOMPARE(pTable->rowCount(), 1);
    QCOMPARE(pTable->whichRowIsThisItem(pBob), 0);
    QCOMPARE(pTable->whichRowIsThisItem(pAnn), -1);
    QVERIFY(pTable->reload());
    QCOMPARE(pTable->rowCount(), 2);
    QVERIFY(pTable->containsThisItem(pAnn));
}

void TestTableInput::contextMenuEntries()
{
    TableFixture f;
    f.person(QStringLiteral("Ann"), QStringLiteral("Adams"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    // Builds a fresh menu at each call, since the entries depend on the current cell, and deletes
    // it on return. Separators are left out; the & marks belong to the compared text.
    const auto fnTexts = [pTable]() {
        std::unique_ptr<QMenu> pMenu(pTable->createContextMenu());
        QStringList strListTexts;
        for (QAction* pAction : pMenu->actions())
            if (!pAction->isSeparator())
                strListTexts.append(pAction->text());
        return strListTexts;
    };
    pTable->setCurrentCell(0, 0);
    QCOMPARE(fnTexts(), (QStringList{"&New...", "&Properties...", "Show Item &Relations", "&Edit...",
                                     "Cut Selected Rows", "Copy Selected Rows", "&Reset"}));
    QVERIFY(pTable->defineNewObject());
    // NoUpdate moves the current cell without touching the selection. On a row without an item,
    // the entries that need one disappear and "Remove This Row" appears.
    pTable->setCurrentCell(0, 1, QItemSelectionModel::NoUpdate);
    QCOMPARE(fnTexts(), (QStringList{"&New...", "&Edit...", "Remove This Row", "&Reset"}));
    // Removes the pending row that holds the current cell, so only Ann's row is left.
    QVERIFY(pTable->removeEditRow());
    QCOMPARE(pTable->countEditRows(), 0);
    QCOMPARE(pTable->rowCount(), 1);
}

void TestTableInput::resetKeepsPendingRows()
{
    TableFixture f;
    f.person(QStringLiteral("Ann"), QStringLiteral("Adams"));
    f.person(QStringLiteral("Bob"), QStringLiteral("Brown"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    QVERIFY(pTable->defineNewObject());
    // Writes into the cell directly, without an editor, so the row stays pending and holds text
    // that no person in the database has.
    pTable->item(0, 0)->setData(Qt::EditRole, QStringLiteral("Zed"));
    // Order and width are both changed first, so that the checks below can tell a reset from a
    // table that was left alone.
    pTable->horizontalHeader()->moveSection(0, 3);
    pTable->setColumnWidth(1, 300);
    pTable->resetFormatting();
    QCOMPARE(pTable->rowCount(), 3);
    QCOMPARE(pTable->countEditRows(), 1);
    // A column is as wide as its header needs, but at least 70 pixels: a need of 50 gives 70, a
    // need of 95 gives 95.
    QCOMPARE(pTable->columnWidth(1), qMax(70, TextFit::neededHeaderWidth(pTable, 1)));
    QCOMPARE(pTable->horizontalHeader()->visualIndex(0), 0);
    // The pending row got its row back, with what was typed.
    int iEditRows = 0;
    for (int iRow = 0; iRow < pTable->rowCount(); ++iRow)
        if (!pTable->getItem(iRow))
        {
            // The pending row is found by its missing item, not by a fixed number, because the
            // reset may put it anywhere among the three rows.
            ++iEditRows;
            QCOMPARE(cellText(pTable, iRow, 0), QStringLiteral("Zed"));
        }
    QCOMPARE(iEditRows, 1);
}

void TestTableInput::sortingKeepsItemsTogether()
{
    TableFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Adams"));
    Person* pBob = f.person(QStringLiteral("Bob"), QStringLiteral("Brown"));
    Person* pCid = f.person(QStringLiteral("Cid"), QStringLiteral("Clark"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    QVERIFY(pTable->isSortingEnabled());
    QCOMPARE(pTable->getItem(0), pAnn);
    pTable->selectRow(pTable->whichRowIsThisItem(pBob), true);
    // NoUpdate keeps the row selection made just before, so selection and current cell can both be
    // followed through the sort.
    pTable->setCurrentCell(pTable->whichRowIsThisItem(pBob), 1, QItemSelectionModel::NoUpdate);
    // A header click sorts; each row keeps its cells, the selection and
    // the current cell their item.
    pTable->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    // Column 1 holds the first name, so descending order is Cid, Bob, Ann. The first and last rows
    // have swapped and Bob stays in the middle.
    QCOMPARE(pTable->getItem(0), pCid);
    QCOMPARE(cellText(pTable, 0, 1), QStringLiteral("Cid"));
    QCOMPARE(pTable->getItem(2), pAnn);
    QCOMPARE(pTable->getItem(pTable->currentRow()), pBob);
    QCOMPARE(f.database()->getSelectedPersonsAsList(), QList<Item*>{pBob});
    QVERIFY(pTable->selectionModel()->isRowSelected(pTable->whichRowIsThisItem(pBob), QModelIndex()));
    // Row numbers belong to the position and not to the item: Cid started in row 3 and now stands
    // beside number 1.
    QCOMPARE(pTable->model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("1"));
    // An edit of the sort column puts the row in place once the editor closed.
    editThroughEditor(pTable, pTable->whichRowIsThisItem(pAnn), 1, QStringLiteral("Dora"));
    // Dora comes after Cid and Bob in the alphabet, so descending order brings Ann's row to the
    // top. The move waits for the editor to close, hence the repeated check.
    QTRY_COMPARE(pTable->getItem(0), pAnn);
    // A change from elsewhere refreshes the row at once and sorts once the
    // changes are done.
    QVERIFY(pCid->setFirstName(QStringLiteral("Eve")));
    // The cell has to show the new text before the row moves, so this is a plain comparison; the
    // new place is waited for below. Eve, Dora, Bob is then the descending order.
    QCOMPARE(cellText(pTable, pTable->whichRowIsThisItem(pCid), 1), QStringLiteral("Eve"));
    QTRY_COMPARE(pTable->getItem(0), pCid);
    QCOMPARE(pTable->getItem(1), pAnn);
    // Sorting switched off leaves the rows where they are.
    pTable->setSortingEnabled(false);
    pTable->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
    // Ascending order would put Bob first, so Cid in row 0 shows that nothing moved.
    QCOMPARE(pTable->getItem(0), pCid);
}
