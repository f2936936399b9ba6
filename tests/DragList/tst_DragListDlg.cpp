/*
 * Checks the tool window itself: its layout and stored size, how a requested mode is kept or
 * translated, and when its list is filled again. The tests work on windows made by the fixture and
 * use the fill counter as evidence, comparing it before and after a step. updateEntries() only
 * marks a refresh as pending and the filling follows from the event loop, so these tests wait
 * until nothing is pending before they read the counter. The data-driven tests pass modes as plain
 * numbers.
 */
#include "tst_DragListDlg.h"

#include "DragListFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QSettings>
#include <QtTest>

void TestDragListDlg::windowAndCombo()
{
    DragListFixture aFixture;
    aFixture.fill();
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    QVERIFY(pToolWindow);
    QCOMPARE(pToolWindow->windowTitle(), QStringLiteral("Drag & Drop Tool"));
    QStringList strListEntries;
    for (int i = 0; i < pToolWindow->getModeComboBox()->count(); ++i)
        strListEntries << pToolWindow->getModeComboBox()->itemText(i);
    // The entries are sorted by their text and not by mode number, so an index in the combo box
    // must not be taken for a mode.
    QCOMPARE(strListEntries, QStringList({"Categories", "Countries", "Departments", "Keywords", "Languages",
                                          "Material Resources", "Persons", "Persons from Address Books", "Roles",
                                          "Workgroups", "Workgroups from Address Books"}));
    QCOMPARE(pToolWindow->getMode(), int(DRAG_MODE_DEPARTMENTS));
    QCOMPARE(pToolWindow->getModeComboBox()->currentText(), QStringLiteral("Departments"));
    DragListWidget* pList = pToolWindow->getListWidget();
    QCOMPARE(pList->palette().color(QPalette::AlternateBase), QColor(212, 212, 246));
    QCOMPARE(pList->count(), 2);
    // Filling the list selects nothing.
    QCOMPARE(pList->getSelectedItemsAsList(), QList<Item*>());
    QCOMPARE(pToolWindow->getNotInDepartmentCheckBox()->text(), QStringLiteral("Not in any &department"));
    QCOMPARE(pToolWindow->getNotInWorkgroupCheckBox()->text(), QStringLiteral("Not in any &workgroup"));
    QCOMPARE(pToolWindow->getCertifierCheckBox()->text(), QStringLiteral("&Show with certifiers"));
    // The list starts below the combo box and ends 4 pixels above the bottom.
    QCOMPARE(pList->geometry(), QRect(2, 26, pToolWindow->width() - 4, pToolWindow->height() - 30));
}

void TestDragListDlg::sizeIsStoredAndWindowsStagger()
{
    DragListFixture aFixture;
    DragListDlg* pFirst = aFixture.newToolWindow();
    // At least the standard size; wider where its check boxes need it.
    QVERIFY(pFirst->width() >= 168);
    QCOMPARE(pFirst->height(), 361);
    DragListDlg* pSecond = aFixture.newToolWindow();
    // Each further window is moved 20 pixels to the left and 20 down, so it does not cover the one
    // before it completely.
    QCOMPARE(pSecond->pos(), pFirst->pos() + QPoint(-20, 20));
    pSecond->resize(200, 400);
    // The new size may only settle once events have been handled, so the check is repeated for a
    // while.
    QTRY_COMPARE(pSecond->size(), QSize(200, 400));
    // Destroying the windows is what stores the size. pFirst and pSecond must not be used after
    // this.
    aFixture.window()->destroyDragDropBoxes();
    // The two windows differ in size, and it is the size of the second that remains stored.
    QCOMPARE(QSettings().value(QStringLiteral("Windows/DragList/size")).toSize(), QSize(200, 400));
    QCOMPARE(aFixture.newToolWindow()->size(), QSize(200, 400));
}

void TestDragListDlg::firstWindowFitsItsEntries()
{
    DragListFixture aFixture;
    // A long name, so that the text of the entry and not the standard size decides how wide the
    // list has to be.
    aFixture.db()->createADepartment(QStringLiteral("Research Laboratories"), false, QString(), true,
                                     false, nullptr, QString());
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    DragListWidget* pList = pToolWindow->getListWidget();
    QCOMPARE(pList->count(), 1);
    // The entry fits beside the vertical scroll bar, and the window stays
    // within the right edge of the main window as before.
    const int iText = pList->fontMetrics().horizontalAdvance(pList->item(0)->text());
    // The width of the scroll bar is subtracted even if none is shown. A text of 150 pixels with a
    // bar of 14 needs a viewport of at least 164.
    QVERIFY2(pList->viewport()->width() - pList->verticalScrollBar()->sizeHint().width() >= iText,
             qPrintable(QStringLiteral("viewport %1, text %2").arg(pList->viewport()->width()).arg(iText)));
    // Growing to fit the text has an upper limit of 360 pixels.
    QVERIFY(pToolWindow->width() <= 360);
    const QRect aMain = aFixture.window()->geometry();
    QCOMPARE(pToolWindow->x() + pToolWindow->width(), aMain.x() + aMain.width());
    // Every check box shows its whole text.
    for (QCheckBox* pCheck : {pToolWindow->getNotInDepartmentCheckBox(), pToolWindow->getNotInWorkgroupCheckBox(),
                              pToolWindow->getCertifierCheckBox()})
        QVERIFY2(pCheck->width() >= pCheck->sizeHint().width(), qPrintable(pCheck->text()));
}

// Requests 9 and 10 come from the department and workgroup graphs and are not modes that end up
// shown. The window either keeps its present mode or falls back to departments (0) or workgroups
// (1): with persons (2) shown, request 9 gives 0, while keywords (7) stay 7.
void TestDragListDlg::setModeKeepsOrTranslates_data()
{
    QTest::addColumn<int>("iShown");
    QTest::addColumn<int>("iRequest");
    QTest::addColumn<int>("iResult");
    QTest::newRow("department graph keeps keywords") << 7 << 9 << 7;
    QTest::newRow("department graph turns persons into departments") << 2 << 9 << 0;
    QTest::newRow("department graph keeps address-book persons") << 5 << 9 << 5;
    QTest::newRow("department graph turns workgroups into departments") << 1 << 9 << 0;
    QTest::newRow("workgroup graph keeps categories") << 8 << 10 << 8;
    QTest::newRow("workgroup graph turns departments into workgroups") << 0 << 10 << 1;
    QTest::newRow("workgroup graph turns countries into workgroups") << 14 << 10 << 1;
    QTest::newRow("any other request is taken") << 0 << 15 << 15;
}

void TestDragListDlg::setModeKeepsOrTranslates()
{
    QFETCH(int, iShown);
    QFETCH(int, iRequest);
    QFETCH(int, iResult);
    DragListFixture aFixture;
    // Used by the row that shows mode 5: no books are configured there, which raises a box.
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    // Brings the window into the starting mode, so that the second call tests only the
    // translation.
    QVERIFY(pToolWindow->setMode(iShown, aFixture.db()));
    QCOMPARE(pToolWindow->getMode(), iShown);
    // The call succeeds even when the request is not taken literally, so the resulting mode has to
    // be checked separately.
    QVERIFY(pToolWindow->setMode(iRequest, aFixture.db()));
    QCOMPARE(pToolWindow->getMode(), iResult);
}

void TestDragListDlg::sameModeAndDatabaseRefillNothing()
{
    DragListFixture aFixture;
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    QVERIFY(pToolWindow->setMode(DRAG_MODE_ROLES, aFixture.db()));
    // Taken after the first setMode(), so that filling is not counted below.
    const int iFills = pToolWindow->getFillCount();
    QVERIFY(pToolWindow->setMode(DRAG_MODE_ROLES, aFixture.db()));
    QCOMPARE(pToolWindow->getFillCount(), iFills);
    // Another database refills.
    OrganizationDB aOther(nullptr, nullptr, true, true);
    QVERIFY(pToolWindow->setMode(DRAG_MODE_ROLES, &aOther));
    // The mode is unchanged, so this one additional fill is due to the other database alone.
    QCOMPARE(pToolWindow->getFillCount(), iFills + 1);
    QCOMPARE(pToolWindow->getOrgaDB(), &aOther);
    // aOther is declared after the fixture and so destroyed before it; without this line the
    // window would be left with a pointer to a dead database.
    pToolWindow->setOrgaDB(nullptr);
}

// Each row names the shown mode, the kind of entry that changed and the flags sent along, packed
// into one number: 0x4 sets only the third flag, 0x3f all six. The rows with 0x3f show that
// address books, countries and languages are not refreshed whatever the flags say.
void TestDragListDlg::updateEntriesRules_data()
{
    QTest::addColumn<int>("iShown");
    QTest::addColumn<int>("iKind");
    QTest::addColumn<int>("iFlags"); // bit 0 = first flag ... bit 5 = sixth
    QTest::addColumn<bool>("bRefresh");
    QTest::newRow("persons, first flag, roles shown") << 3 << 2 << 0x1 << true;
    QTest::newRow("persons, third flag") << 0 << 2 << 0x4 << true;
    // Same shown mode and kind as the first row; only the flag differs, so the flag decides.
    QTest::newRow("persons, fourth flag only") << 3 << 2 << 0x8 << false;
    QTest::newRow("roles shown, roles changed") << 3 << 3 << 0 << true;
    QTest::newRow("departments shown, roles changed") << 0 << 3 << 0 << false;
    QTest::newRow("keywords with the fifth flag") << 7 << 7 << 0x10 << true;
    QTest::newRow("keywords without it") << 7 << 7 << 0x20 << false;
    QTest::newRow("categories with the sixth flag") << 8 << 8 << 0x20 << true;
    QTest::newRow("address-book persons never") << 5 << 5 << 0x3f << false;
    QTest::newRow("address-book groups never") << 6 << 6 << 0x3f << false;
    QTest::newRow("countries never") << 14 << 14 << 0x3f << false;
    QTest::newRow("languages never") << 15 << 15 << 0x3f << false;
    // Kind 99 stands for a value without a rule of its own, which leads to a refresh even with no
    // flag set.
    QTest::newRow("any other kind always") << 4 << 99 << 0 << true;
}

void TestDragListDlg::updateEntriesRules()
{
    QFETCH(int, iShown);
    QFETCH(int, iKind);
    QFETCH(int, iFlags);
    QFETCH(bool, bRefresh);
    DragListFixture aFixture;
    // The address-book modes tell that no books are configured.
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(iShown, aFixture.db());
    // Read after setMode(), which fills the list itself.
    const int iFills = pToolWindow->getFillCount();
    // Each mask leaves zero or a single bit, and any bit set converts to true: 0x20 & 0x20 is 32
    // and arrives as true. The call returns true whether or not a refresh follows.
    QVERIFY(pToolWindow->updateEntries(iKind, aFixture.db(), iFlags & 0x1, iFlags & 0x2, iFlags & 0x4, iFlags & 0x8,
                                       iFlags & 0x10, iFlags & 0x20));
    QCOMPARE(pToolWindow->isRefreshPending(), bRefresh);
    // Handles events until the refresh has run. In rows without one, nothing is pending and this
    // passes at once.
    QTRY_VERIFY(!pToolWindow->isRefreshPending());
    QCOMPARE(pToolWindow->getFillCount(), iFills + (bRefresh ? 1 : 0));
}

void TestDragListDlg::manyChangesRefillOnce()
{
    DragListFixture aFixture;
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_PERSONS, aFixture.db());
    const int iFills = pToolWindow->getFillCount();
    // The updates go through the main window here, so its flag for active tools is set first.
    aFixture.window()->bDragDropToolsActive = true;
    // The loop does not return to the event loop, so all 50 calls meet the same pending refresh
    // and cost one fill instead of 50.
    for (int i = 0; i < 50; ++i)
        aFixture.window()->updateDragDropBoxes(DRAG_MODE_PERSONS, aFixture.db(), true, false, false, false, false,
                                               false);
    QTRY_VERIFY(!pToolWindow->isRefreshPending());
    QCOMPARE(pToolWindow->getFillCount(), iFills + 1);
}

void TestDragListDlg::filtersShowForPersons()
{
    DragListFixture aFixture;
    aFixture.fill();
    // Makes sure that fill() really created the persons before their rows are counted.
    Person* pAnn = aFixture.db()->getPersonByFullName(QStringLiteral("Ann Smith"), false);
    QVERIFY(pAnn);
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_PERSONS, aFixture.db());
    QVERIFY(!pToolWindow->getNotInDepartmentCheckBox()->isHidden());
    QVERIFY(!pToolWindow->getNotInWorkgroupCheckBox()->isHidden());
    QVERIFY(pToolWindow->getCertifierCheckBox()->isHidden());
    QCOMPARE(pToolWindow->getListWidget()->count(), 3);
    // QRect::bottom() is the last row of pixels inside the box, so the difference of 5 leaves 4
    // free. A box with bottom 69 puts the list at 74, with 70 to 73 between them.
    QCOMPARE(pToolWindow->getListWidget()->geometry().top(), pToolWindow->getNotInWorkgroupCheckBox()->geometry().bottom() + 5);
    pToolWindow->setMode(DRAG_MODE_DEPARTMENTS, aFixture.db());
    // Leaving the persons mode has to hide the filter again, not just leave it unused.
    QVERIFY(pToolWindow->getNotInDepartmentCheckBox()->isHidden());
}
