/*
 * Checks the dialog that edits the tool bar's colours, both alone and opened by the bar. Where a
 * test makes the dialog itself, it clicks the buttons directly, and the chooser's answers come
 * from the queue in TestSupport::prompts(). Where the bar opens it, the dialog runs modally, so a
 * ModalDriver gets its steps beforehand. The bar and the settings are compared once that dialog
 * has closed.
 */
#include "tst_ColorToolBarDialog.h"

#include "ColorBarFixture.h"
#include "ColorToolBar/ColorToolBarDialog.h"
#include "ModalDriver.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace
{
// The answer has to be queued first, because the click on the choose button uses it before it
// returns.
void chooseAndAdd(ColorToolBarDialog* pDialog, const QColor& aColor)
{
    TestSupport::prompts().queueChoice(aColor);
    pDialog->getChooseButton()->click();
    pDialog->getAddButton()->click();
}
} // namespace

void TestColorToolBarDialog::listsTheBarsColors()
{
    ColorBarFixture aFixture;
    ColorToolBar aBar(aFixture.window());
    ColorToolBarDialog aDialog(&aBar);
    QCOMPARE(aDialog.windowTitle(), QStringLiteral("Add or Remove Colors"));
    QCOMPARE(aDialog.getColorsAsList(), aBar.getCurrentColors());
    const QListWidgetItem* pFirst = aDialog.getColorList()->item(0);
    QCOMPARE(pFirst->text(), QStringLiteral("#000000"));
    QCOMPARE(pFirst->icon().availableSizes().value(0), QSize(37, 34));
    // One past the last row gives an invalid colour.
    QVERIFY(!aDialog.getColor(aDialog.getColorList()->count()).isValid());
    // The dialog is never shown, so isVisible() would be false for every button; isHidden() tells
    // whether this one was hidden itself.
    QVERIFY(aDialog.getAddButton()->isHidden());
    QVERIFY(aDialog.getRemoveButton()->isHidden());
    QVERIFY(!aDialog.isTrashOpen());
    QVERIFY(!aDialog.getTrashLabel()->pixmap(Qt::ReturnByValue).isNull());
}

void TestColorToolBarDialog::addsAChosenColorOnce()
{
    ColorBarFixture aFixture;
    ColorToolBar aBar(aFixture.window());
    ColorToolBarDialog aDialog(&aBar);
    const int iRows = aDialog.getColorList()->count();

    TestSupport::prompts().queueChoice(QColor(10, 20, 30));
    aDialog.getChooseButton()->click();
    // With nothing chosen before, the prompt was recorded with white, not with the queued colour.
    QCOMPARE(TestSupport::prompts().last().aColor, QColor(Qt::white));
    QVERIFY(!aDialog.getAddButton()->isHidden());
    aDialog.getAddButton()->click();
    QVERIFY(aDialog.getAddButton()->isHidden());
    QCOMPARE(aDialog.getColorList()->count(), iRows + 1);
    // iRows was the count before, so it is the index of the appended row.
    QCOMPARE(aDialog.getColor(iRows), QColor(10, 20, 30));

    // A colour listed already is not added a second time.
    chooseAndAdd(&aDialog, QColor(10, 20, 30));
    chooseAndAdd(&aDialog, QColor(255, 0, 0));
    QCOMPARE(aDialog.getColorList()->count(), iRows + 1);
}

void TestColorToolBarDialog::cancelledChooserChangesNothing()
{
    ColorBarFixture aFixture;
    ColorToolBar aBar(aFixture.window());
    ColorToolBarDialog aDialog(&aBar);
    TestSupport::prompts().queueChoice(QColor(10, 20, 30));
    aDialog.getChooseButton()->click();
    // false makes this answer a cancel; the first choice gives the dialog something to keep.
    TestSupport::prompts().queueChoice(QColor(), false);
    aDialog.getChooseButton()->click();
    QCOMPARE(aDialog.getExampleLabel()->pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 0), QColor(10, 20, 30));
    QVERIFY(!aDialog.getAddButton()->isHidden());
}

void TestColorToolBarDialog::removesSelectedRows()
{
    ColorBarFixture aFixture;
    ColorToolBar aBar(aFixture.window());
    ColorToolBarDialog aDialog(&aBar);
    QListWidget* pList = aDialog.getColorList();
    const int iRows = pList->count();
    pList->item(0)->setSelected(true);
    pList->item(3)->setSelected(true);
    QVERIFY(!aDialog.getRemoveButton()->isHidden());
    QVERIFY(aDialog.isTrashOpen());
    aDialog.getRemoveButton()->click();
    QCOMPARE(pList->count(), iRows - 2);
    // Rows 0 and 3, black and red, are gone, so the old rows 1 and 2 are now at 0 and 1.
    QCOMPARE(aDialog.getColor(0), QColor(132, 0, 0));
    QCOMPARE(aDialog.getColor(1), QColor(191, 96, 0));
    QVERIFY(aDialog.getRemoveButton()->isHidden());
    QVERIFY(aDialog.isTrashOpen());
}

void TestColorToolBarDialog::okStoresAndTheBarFollows_data()
{
    QTest::addColumn<int>("iKeep");
    QTest::newRow("two colours") << 2;
    // An empty list is what the user stored: the bar shows none and does
    // not write its old colours back.
    QTest::newRow("empty") << 0;
}

void TestColorToolBarDialog::okStoresAndTheBarFollows()
{
    QFETCH(int, iKeep);
    ColorBarFixture aFixture;
    QList<QColor> aListKept;
    {
        ColorToolBar aBar(aFixture.window());
        ModalDriver aDriver;
        aDriver.queue([iKeep, &aListKept](ColorToolBarDialog* pDialog) {
            QListWidget* pList = pDialog->getColorList();
            // takeItem() hands the item over, so it is deleted here. Taking row 0 each time leaves
            // the last iKeep colours.
            while (pList->count() > iKeep)
                delete pList->takeItem(0);
            aListKept = pDialog->getColorsAsList();
            pDialog->getOkButton()->click();
        });
        // Returns only after the queued steps have closed the dialog, so aListKept is filled
        // below.
        aBar.getManageColorsAction()->trigger();
        QCOMPARE(aListKept.count(), iKeep);
        QCOMPARE(aBar.getCurrentColors(), aListKept);
        QCOMPARE(ColorBarFixture::storedColors().count(), iKeep);
        // The two are "Manage colors" and "Grab Color".
        QCOMPARE(aBar.actions().count(), 2 + iKeep);
    }
    QCOMPARE(ColorBarFixture::storedColors().count(), iKeep);
}

void TestColorToolBarDialog::cancelLeavesBarAndSettings()
{
    ColorBarFixture aFixture;
    ColorToolBar aBar(aFixture.window());
    const QList<QColor> aListBefore = aBar.getCurrentColors();
    ModalDriver aDriver;
    aDriver.queue([](ColorToolBarDialog* pDialog) {
        delete pDialog->getColorList()->takeItem(0);
        pDialog->getCancelButton()->click();
    });
    aBar.manageColors();
    QCOMPARE(aBar.getCurrentColors(), aListBefore);
    // The bar has not written its own colours either; it does so when it ends.
    QVERIFY(ColorBarFixture::storedColors().isEmpty());
}

void TestColorToolBarDialog::sizeIsStored()
{
    ColorBarFixture aFixture;
    ColorToolBar aBar(aFixture.window());
    {
        ColorToolBarDialog aDialog(&aBar);
        QCOMPARE(aDialog.size(), QSize(393, 261).expandedTo(aDialog.minimumSize()));
        aDialog.show();
        aDialog.resize(420, 330);
        QTRY_COMPARE(aDialog.size(), QSize(420, 330));
        // The buttons follow the bottom right corner.
        QCOMPARE(aDialog.getOkButton()->geometry().bottomRight() + QPoint(1, 1),
                 QPoint(420 - 4, 330 - 24));
    }
    // The size is written by the time the dialog has gone.
    QCOMPARE(QSettings().value(QStringLiteral("Windows/ColorToolBarDialog/size")).toSize(), QSize(420, 330));
}
