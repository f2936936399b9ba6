/*
 * Builds the context menus of the canvas and its text boxes without showing them, flattens them to
 * lists of strings, and checks which entries appear, in what order and with what effect. A test
 * puts the fixture into a state first, such as focus, filter or access level, then creates the
 * menu, looks an entry up by its path and triggers it. Commands that ask a question get their
 * answer from a queue in TestSupport, which also records what was asked. A menu reflects the state
 * at its creation, so a test that changes the state creates a new one.
 */
#include "tst_MatrixGraphCommands.h"

#include "GraphFixture.h"
#include "TestSupport.h"

#include "DBInterfaces/DatabaseACL.h"
#include "Items/Person.h"
#include "Matrix/MatrixFilter.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "PropertyBox/PropertyBox.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

#include <memory>

namespace
{
// The entries as "text", a separator as "-", a submenu's entries as
// "submenu>entry".
QStringList entries(const QMenu* pMenu, const QString& strPrefix = QString())
{
    // The list is in menu order, depth first: a submenu's title comes directly before its entries,
    // as in "Row...", "Row...>Insert", "Row...>Append".
    QStringList strList;
    for (QAction* pAction : pMenu->actions())
    {
        // A separator is tested for first, so it becomes "-" whatever text it may have.
        if (pAction->isSeparator())
            strList << strPrefix + QStringLiteral("-");
        else if (pAction->menu())
            strList << strPrefix + pAction->text() << entries(pAction->menu(), pAction->text() + QLatin1Char('>'));
        else
            strList << strPrefix + pAction->text();
    }
    return strList;
}

// Returns null when a part of the path is not found or when the path goes on below an entry
// without a submenu. Texts must match in full, including the ampersand of a mnemonic. Callers that
// expect an entry use the result directly.
QAction* findEntry(const QMenu* pMenu, const QString& strPath)
{
    // "Rotate...>90°" is split into "Rotate..." and "90°", and the search goes on in the submenu
    // with the second part. Without a '>' the rest is empty and the entry itself is the result.
    const QString strFirst = strPath.section(QLatin1Char('>'), 0, 0);
    const QString strRest = strPath.section(QLatin1Char('>'), 1);
    // The first entry with a matching text decides; a later one of the same text is not looked at.
    for (QAction* pAction : pMenu->actions())
        if (pAction->text() == strFirst)
            return strRest.isEmpty() ? pAction : (pAction->menu() ? findEntry(pAction->menu(), strRest) : nullptr);
    return nullptr;
}
} // namespace

// Runs before each test function and, for the test with data, before each of its rows, so a
// recorded prompt cannot be taken for one of the next row.
void TestMatrixGraphCommands::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestMatrixGraphCommands::theCanvasMenuListsItsEntriesInOrder()
{
    GraphFixture f;
    f.fillAxes();
    // The caller owns the menu. Declared after the fixture, it is destroyed before it, while the
    // canvas its entries act on still exists.
    std::unique_ptr<QMenu> pMenu(f.canvas()->createPopupMenu(f.inside(Cell(1, 0))));
    // The whole list is compared, so a new, moved or renamed entry has to be entered here as well.
    // A single & marks the mnemonic and && shows as one ampersand.
    const QStringList strListExpected = {
        "&Properties...", "-", "Show Item &Relations", "-", "Create Text Box...", "Add a Picture Box...", "-",
        "Clear Perspective", "-", "Highlight...", "-", "Import...", "-", "Copy as &Picture", "-", "Row...",
        "Row...>Insert", "Row...>Append", "Row...>Clear...", "Row...>Delete...", "Column...", "Column...>Insert",
        "Column...>Append", "Column...>Clear...", "Column...>Delete...", "-", "Rotate...", "Rotate...>90°",
        "Rotate...>180°", "Rotate...>270°", "-", "Mirror...", "Mirror...>Horizontally", "Mirror...>Vertically",
        "Mirror...>Interchange rows and columns", "-", "&Shrink to Fit...", "-", "Open a &Drag && Drop Tool"};
    QCOMPARE(entries(pMenu.get()), strListExpected);
    QAction* pProperties = findEntry(pMenu.get(), QStringLiteral("&Properties..."));
    // Tool tip and status tip are the same text, compared letter by letter.
    QCOMPARE(pProperties->toolTip(), QStringLiteral("Change appearance of the persepctive graph"));
    QCOMPARE(pProperties->statusTip(), pProperties->toolTip());
    QVERIFY(pProperties->shortcut().isEmpty());
    // The turns and mirrors carry their pictures.
    for (const char* pszEntry : {"Rotate...>90°", "Rotate...>180°", "Rotate...>270°", "Mirror...>Horizontally",
                                 "Mirror...>Vertically", "Mirror...>Interchange rows and columns"})
        QVERIFY2(!findEntry(pMenu.get(), QString::fromUtf8(pszEntry))->icon().isNull(), pszEntry);
}

void TestMatrixGraphCommands::entriesThatDependOnTheirCase()
{
    GraphFixture f;
    f.fillAxes();
    std::unique_ptr<QMenu> pMenu(f.canvas()->createPopupMenu(f.inside(Cell(1, 0))));
    // An XML database opens nothing in IBM Notes; no filter, nothing to clear.
    QVERIFY(!findEntry(pMenu.get(), QStringLiteral("Open this Item in IBM Notes")));
    QVERIFY(!findEntry(pMenu.get(), QStringLiteral("Clear Highlight")));
    // Setting a type is enough to make the filter count as set; no persons are chosen. The menu is
    // then built anew, since the old one was made without the entry.
    f.perspective()->getFilter()->setType(MFT_PERSONS);
    pMenu.reset(f.canvas()->createPopupMenu(f.inside(Cell(1, 0))));
    QAction* pClear = findEntry(pMenu.get(), QStringLiteral("Clear Highlight"));
    QVERIFY(pClear);
    // The position matters too: the new entry stands directly after "Highlight...", with no
    // separator between them.
    QCOMPARE(entries(pMenu.get()).indexOf(QStringLiteral("Clear Highlight")),
             entries(pMenu.get()).indexOf(QStringLiteral("Highlight...")) + 1);
    // Triggering the entry resets the type in the perspective's own filter.
    pClear->trigger();
    QCOMPARE(f.perspective()->getFilter()->getType(), MFT_NONE);
}

void TestMatrixGraphCommands::aReadOnlyDatabaseGetsNoEditingEntries()
{
    GraphFixture f;
    f.fillAxes();
    // Reading access has to be set before the menu is created, because that is when the entries
    // are chosen.
    f.db()->getDatabaseACLPointer()->setValues(DatabaseACL::ACL_READER, 0);
    std::unique_ptr<QMenu> pMenu(f.canvas()->createPopupMenu(f.inside(Cell(1, 0))));
    const QStringList strList = entries(pMenu.get());
    // contains() compares whole strings, so an entry is found only under its full text. Submenu
    // titles are in the list as well, which is why "Row..." stands for the submenu.
    for (const char* pszEntry : {"Create Text Box...", "Add a Picture Box...", "Clear Perspective", "Row...",
                                 "Column...", "Rotate...", "Mirror...", "&Shrink to Fit..."})
        QVERIFY2(!strList.contains(QLatin1String(pszEntry)), pszEntry);
    // What merely shows, selects or copies remains available to a reader. This also proves that
    // the menu is not simply empty, which would satisfy the loop above.
    for (const char* pszEntry : {"&Properties...", "Highlight...", "Import...", "Copy as &Picture"})
        QVERIFY2(strList.contains(QLatin1String(pszEntry)), pszEntry);
    // Nor do the commands run when called.
    QVERIFY(!f.canvas()->rotate(90));
    // Both the result and the number of boxes are checked, so a box that was made and inserted in
    // spite of a refusal would be noticed.
    QVERIFY(!f.canvas()->createTextBox(Cell(1, 1), QPoint(), 0));
    QCOMPARE(f.matrix()->countTextBoxes(), 0);
}

void TestMatrixGraphCommands::theTextBoxMenu()
{
    GraphFixture f;
    MatrixGraphWorkspace* pCanvas = f.canvas();
    auto* pBox = new MatrixTextBox(f.db(), f.matrix(), QPoint(100, 40));
    f.matrix()->insertTextBox(pBox);
    // The menu function takes no box as an argument: it works on the selected one, so the
    // selection has to come first.
    pCanvas->selectTextBox(pBox);
    std::unique_ptr<QMenu> pMenu(pCanvas->createTextBoxPopupMenu());
    QCOMPARE(entries(pMenu.get()), QStringList({"&Properties...", "-", "Delete"}));
    QCOMPARE(findEntry(pMenu.get(), QStringLiteral("Delete"))->toolTip(), QStringLiteral("Delete this text box"));
    // While the property box shows the box, only "Delete".
    findEntry(pMenu.get(), QStringLiteral("&Properties..."))->trigger();
    PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false);
    QVERIFY(pPropertyBox);
    // The property box takes the text box over with a delay, and the menu depends on it; created
    // too early, it would still offer "&Properties...".
    QTRY_VERIFY(pCanvas->isPropertyBoxShowingThis(pBox));
    pMenu.reset(pCanvas->createTextBoxPopupMenu());
    QCOMPARE(entries(pMenu.get()), QStringList({"Delete"}));
    // The box has to disappear from three places together: the matrix, the canvas's current text
    // box and the list of selected ones.
    findEntry(pMenu.get(), QStringLiteral("Delete"))->trigger();
    QCOMPARE(f.matrix()->countTextBoxes(), 0);
    QVERIFY(!pCanvas->getCurrentTextBox());
    QVERIFY(f.matrix()->getSelectedTextBoxes().isEmpty());
}

// Each row gives the path of a menu entry, then the title, text and default button its question
// must have. The button is passed as an int and compared as one. Texts are literal, line breaks
// included.
void TestMatrixGraphCommands::eachQuestionAsksAndCancelKeepsTheGrid_data()
{
    QTest::addColumn<QString>("strEntry");
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<int>("eDefault");
    QTest::newRow("clear grid") << "Clear Perspective"
                                << "Clearing Grid..."
                                << "Do you want to clear the perspective? - This would remove all items and the "
                                   "action cannot be undone."
                                << int(QMessageBox::Cancel);
    QTest::newRow("clear row") << "Row...>Clear..."
                               << "Clearing Row..."
                               << "Do you want to empty the current row?\n- The items represented will be removed, "
                                  "but not be deleted."
                               << int(QMessageBox::Cancel);
    QTest::newRow("clear column") << "Column...>Clear..."
                                  << "Clearing Column..."
                                  << "Do you want to empty the current column?\n- The items represented will be "
                                     "removed, but not be deleted."
                                  << int(QMessageBox::Cancel);
    QTest::newRow("delete row") << "Row...>Delete..."
                                << "Deleting Row..."
                                << "Do you want to delete the current row?" << int(QMessageBox::Cancel);
    QTest::newRow("delete column") << "Column...>Delete..."
                                   << "Deleting Column..."
                                   << "Do you want to delete the current column?" << int(QMessageBox::Cancel);
    // The one question with Ok as its default; the five above have Cancel, so that the Enter key
    // alone does not clear or delete anything.
    QTest::newRow("shrink") << "&Shrink to Fit..."
                            << "Shrink to Fit..."
                            << "Are you sure to remove empty rows on top and empty colunms on the right side?"
                            << int(QMessageBox::Ok);
}

void TestMatrixGraphCommands::eachQuestionAsksAndCancelKeepsTheGrid()
{
    QFETCH(QString, strEntry);
    QFETCH(QString, strTitle);
    QFETCH(QString, strText);
    QFETCH(int, eDefault);
    GraphFixture f;
    f.fillAxes();
    // A text box is added to the items, so that a command which loses boxes but keeps the items is
    // noticed.
    f.matrix()->insertTextBox(new MatrixTextBox(f.db(), f.matrix(), QPoint(100, 40)));
    // The row and column entries work on the current row and column, which the focus determines.
    f.canvas()->setFocus(Cell(1, 0), false);
    const int iRows = f.matrix()->getRowCount();
    const int iColumns = f.matrix()->getColumnCount();
    std::unique_ptr<QMenu> pMenu(f.canvas()->createPopupMenu(f.inside(Cell(1, 0))));
    QAction* pEntry = findEntry(pMenu.get(), strEntry);
    QVERIFY(pEntry);
    // The answer must be queued before the trigger: the question is asked and answered inside
    // trigger(), which returns when the command is over.
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    pEntry->trigger();
    const PromptRecord aAsked = TestSupport::prompts().last();
    QCOMPARE(aAsked.strTitle, strTitle);
    QCOMPARE(aAsked.strText, strText);
    QCOMPARE(aAsked.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok | QMessageBox::Cancel));
    QCOMPARE(int(aAsked.eDefaultButton), eDefault);
    // fillAxes() puts four items on the grid. Together with the box and both dimensions this shows
    // that Cancel stopped each of the six commands before its first change.
    QCOMPARE(f.matrix()->countItems(), 4);
    QCOMPARE(f.matrix()->countTextBoxes(), 1);
    QCOMPARE(f.matrix()->getRowCount(), iRows);
    QCOMPARE(f.matrix()->getColumnCount(), iColumns);
}

void TestMatrixGraphCommands::menuEntriesRunTheirCommands()
{
    GraphFixture f;
    f.fillAxes();
    // The menu entry "Row..." / "Insert" adds an empty row below the focus row.
    f.canvas()->setFocus(Cell(2, 0), false);
    const int iRows = f.matrix()->getRowCount();
    std::unique_ptr<QMenu> pMenu(f.canvas()->createPopupMenu(f.inside(Cell(2, 0))));
    // The new row takes the number of the focus row: row 2 becomes empty and Bob moves from 2 to
    // 3, while Ann in row 1 stays. Rows of a higher number lie farther away, so the new one
    // appears below Bob.
    findEntry(pMenu.get(), QStringLiteral("Row...>Insert"))->trigger();
    QCOMPARE(f.matrix()->getRowCount(), iRows + 1);
    QVERIFY(!f.matrix()->get(2, 0));
    QCOMPARE(f.matrix()->get(3, 0)->getItem(), static_cast<Item*>(MatrixFixture::bob(f.db())));
    QCOMPARE(f.matrix()->get(1, 0)->getItem(), static_cast<Item*>(MatrixFixture::ann(f.db())));
    QVERIFY(f.perspective()->isDirty());
    // "Rotate..." / "90°" turns the grid.
    const int iColumns = f.matrix()->getColumnCount();
    // The same menu serves again after the row was added: the command works on the grid as it is
    // now. A quarter turn exchanges the dimensions, so the column count becomes the row count and
    // iRows + 1 the column count.
    findEntry(pMenu.get(), QStringLiteral("Rotate...>90°"))->trigger();
    QCOMPARE(f.matrix()->getRowCount(), iColumns);
    QCOMPARE(f.matrix()->getColumnCount(), iRows + 1);
    // The turn moves items without dropping any, so there are still four.
    QCOMPARE(f.matrix()->countItems(), 4);
}
