/*
 * Checks the colour tool bar's buttons, its settings and the grabbing of a screen colour. A test
 * makes the fixture, then a bar on its window, and compares the bar's actions with the window's
 * cursor colour and the stored list. Grabbing is driven by synthetic mouse events, with the reader
 * installed by setScreenColorReader standing in for the screen. What the bar writes is read only
 * after an inner scope has ended it.
 */
#include "tst_ColorToolBar.h"

#include "ColorBarFixture.h"

#include <QMouseEvent>
#include <QStatusBar>
#include <QtTest>

namespace
{
// Sends a mouse event straight to the bar, so its effect is there on return. The local position is
// fixed at (2, 2); the bar reports the global one. A move carries no button, and a release names
// the left button but has none held down any more.
void sendMouse(ColorToolBar* pBar, QEvent::Type eType, const QPoint& aGlobalPos)
{
    const Qt::MouseButton eButton = eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent aEvent(eType, QPointF(2, 2), QPointF(aGlobalPos), eButton,
                       eType == QEvent::MouseButtonRelease ? Qt::NoButton : eButton, Qt::NoModifier);
    QApplication::sendEvent(pBar, &aEvent);
}
} // namespace

void TestColorToolBar::emptySettingsShowPredefinedColors()
{
    ColorBarFixture aFixture;
    {
        ColorToolBar aBar(aFixture.window());
        const QList<QAction*> aListActions = aBar.actions();
        QVERIFY(aListActions.count() >= 3);
        QCOMPARE(aListActions.at(0)->text(), QStringLiteral("Manage colors"));
        QCOMPARE(aListActions.at(1)->text(), QStringLiteral("Grab Color"));
        QVERIFY(!aListActions.at(0)->icon().isNull());
        QVERIFY(!aListActions.at(1)->icon().isNull());
        const QList<QAction*> aListButtons = ColorBarFixture::colorButtons(aBar);
        // 26 predefined colours; the department default is one of them, the
        // workgroup default follows.
        QCOMPARE(aListButtons.count(), 27);
        QCOMPARE(aListButtons.first()->text(), QStringLiteral("#000000"));
        QCOMPARE(aListButtons.at(25)->text(), QStringLiteral("#ffffff"));
        QCOMPARE(aListButtons.at(26)->text(), QStringLiteral("#c4cbaa"));
        QCOMPARE(aListButtons.first()->toolTip(), QStringLiteral("R: 0, G: 0, B: 0"));
        // getFirstColorAction() skips the two actions without a colour in front.
        QCOMPARE(aBar.getFirstColorAction(), aListButtons.first());
        QCOMPARE(aBar.getCurrentColors().at(8), QColor(252, 237, 198));
        QCOMPARE(aBar.getIconColor(aListButtons.at(3)->icon()), QColor(255, 0, 0));
    }
    const QStringList strListStored = ColorBarFixture::storedColors();
    QCOMPARE(strListStored.count(), 27);
    QCOMPARE(strListStored.first(), QStringLiteral("0;0;0"));
    // This is #c4cbaa, the last button: c4 = 196, cb = 203, aa = 170.
    QCOMPARE(strListStored.last(), QStringLiteral("196;203;170"));
}

void TestColorToolBar::storedColorsKeepOrExtend_data()
{
    QTest::addColumn<int>("iStored");
    QTest::addColumn<int>("iExpected");
    // Four stored colours are too few: the predefined ones follow; the two
    // graph defaults are added unless present.
    QTest::newRow("four") << 4 << 4 + 26 + 1;
    // Five are enough to keep the stored list as it is, so only the two defaults follow: 7 in all,
    // against 31 for four.
    QTest::newRow("five") << 5 << 5 + 2;
}

void TestColorToolBar::storedColorsKeepOrExtend()
{
    QFETCH(int, iStored);
    QFETCH(int, iExpected);
    ColorBarFixture aFixture;
    QList<QColor> aListStored;
    for (int i = 0; i < iStored; ++i)
        aListStored << QColor(10 + i, 20, 30);
    // Stored after the fixture, which clears the settings, and before the bar, which loads them
    // when it is made.
    ColorBarFixture::storeColors(aListStored);
    ColorToolBar aBar(aFixture.window());
    const QList<QColor> aListCurrent = aBar.getCurrentColors();
    QCOMPARE(aListCurrent.count(), iExpected);
    // The stored colours keep their order and come first; with four, black as the first predefined
    // colour is at index 4.
    QCOMPARE(aListCurrent.mid(0, iStored), aListStored);
    if (iStored < 5)
        QCOMPARE(aListCurrent.at(iStored), QColor(0, 0, 0));
}

void TestColorToolBar::buttonsSwitchTheColorMode()
{
    ColorBarFixture aFixture;
    ColorToolBar aBar(aFixture.window());
    QAction* pRed = aBar.getActionWithThisColor(QColor(255, 0, 0));
    QAction* pBlue = aBar.getActionWithThisColor(QColor(0, 0, 255));
    QVERIFY(pRed && pBlue);
    QCOMPARE(pRed->toolTip(), QStringLiteral("R: 255, G: 0, B: 0"));

    pRed->setChecked(true);
    QCOMPARE(aFixture.window()->getCursorColor(), QColor(255, 0, 0));
    pRed->setChecked(false);
    // Unchecking ends the colour mode, which shows as an invalid cursor colour.
    QVERIFY(!aFixture.window()->getCursorColor().isValid());

    pRed->setChecked(true);
    pBlue->setChecked(true);
    // Checking blue unchecks red, and that must not clear the colour blue has just set.
    QVERIFY(!pRed->isChecked());
    QCOMPARE(aFixture.window()->getCursorColor(), QColor(0, 0, 255));
}

void TestColorToolBar::grabbingAKnownColorChecksItsButton()
{
    ColorBarFixture aFixture;
    ColorToolBar aBar(aFixture.window());
    const int iButtons = ColorBarFixture::colorButtons(aBar).count();
    QColor aScreen(255, 0, 0);
    // Captured by reference, so that assigning aScreen later changes what the bar sees on the
    // screen.
    ColorToolBar::setScreenColorReader([&aScreen](const QPoint&) { return aScreen; });

    aBar.grabAColor();
    QVERIFY(aBar.isGrabMode());
    sendMouse(&aBar, QEvent::MouseMove, QPoint(40, 50));
    // The preview stands in front of the first colour button while grabbing,
    // even for a colour the bar has.
    QCOMPARE(ColorBarFixture::colorButtons(aBar).count(), iButtons + 1);
    QCOMPARE(aBar.getActionColor(aBar.getFirstColorAction()), QColor(255, 0, 0));
    QCOMPARE(aFixture.window()->statusBar()->currentMessage(),
             QStringLiteral("Grabbing color: red=255, green=0, blue=0, Position=(40, 50)"));
    aScreen = QColor(0, 0, 255);
    sendMouse(&aBar, QEvent::MouseMove, QPoint(41, 50));
    QCOMPARE(aBar.getActionColor(aBar.getFirstColorAction()), QColor(0, 0, 255));

    // The screen turns red again without a move, so the red button below can be checked only if
    // the release reads the colour itself; the last move left blue in the preview.
    aScreen = QColor(255, 0, 0);
    sendMouse(&aBar, QEvent::MouseButtonRelease, QPoint(42, 50));
    QVERIFY(!aBar.isGrabMode());
    QCOMPARE(ColorBarFixture::colorButtons(aBar).count(), iButtons);
    QAction* pRed = aBar.getActionWithThisColor(QColor(255, 0, 0));
    QVERIFY(pRed->isChecked());
    QCOMPARE(pRed->toolTip(), QStringLiteral("R: 255, G: 0, B: 0"));
    // Grabbing picks the colour; it does not start the colour mode.
    QVERIFY(!aFixture.window()->getCursorColor().isValid());
}

void TestColorToolBar::grabbingANewColorAppendsIt()
{
    ColorBarFixture aFixture;
    ColorToolBar aBar(aFixture.window());
    const int iButtons = ColorBarFixture::colorButtons(aBar).count();
    // A colour mode of another button ends when the grabbed one is checked.
    ColorBarFixture::colorButtons(aBar).first()->setChecked(true);
    QCOMPARE(aFixture.window()->getCursorColor(), QColor(0, 0, 0));
    ColorToolBar::setScreenColorReader([](const QPoint&) { return QColor(1, 2, 3); });
    aBar.grabAColor();
    sendMouse(&aBar, QEvent::MouseMove, QPoint(5, 5));
    sendMouse(&aBar, QEvent::MouseButtonRelease, QPoint(5, 5));
    const QList<QAction*> aListButtons = ColorBarFixture::colorButtons(aBar);
    QCOMPARE(aListButtons.count(), iButtons + 1);
    // An added colour has its hex name as tool tip, where black and red have their R, G and B
    // values.
    QCOMPARE(aListButtons.last()->toolTip(), QStringLiteral("#010203"));
    QVERIFY(aListButtons.last()->isChecked());
    // Black is first again, so the preview has gone.
    QCOMPARE(aBar.getActionColor(aListButtons.first()), QColor(0, 0, 0));
    QVERIFY(!aListButtons.first()->isChecked());
    QVERIFY(!aFixture.window()->getCursorColor().isValid());
    QVERIFY(aBar.isDirty());
}

void TestColorToolBar::databaseColorsAreAdded()
{
    ColorBarFixture aFixture;
    ColorToolBar aBar(aFixture.window());
    const int iActions = aBar.actions().count();
    // Known colours, or none, add nothing.
    QVERIFY(aBar.checkOrgaDBIn(nullptr, {QColor(255, 0, 0)}, {QColor(0, 0, 0)}));
    QVERIFY(aBar.checkOrgaDBIn(nullptr, {}, {}));
    QCOMPARE(aBar.actions().count(), iActions);

    // Red is on the bar already, so two colours and a separator make the three new actions.
    QVERIFY(aBar.checkOrgaDBIn(nullptr, {QColor(1, 1, 1), QColor(255, 0, 0)}, {QColor(2, 2, 2)}));
    const QList<QAction*> aListActions = aBar.actions();
    QCOMPARE(aListActions.count(), iActions + 3);
    // In front of "Manage colors", and a separator at the end.
    QCOMPARE(aBar.getActionColor(aListActions.at(0)), QColor(1, 1, 1));
    // The second list's colour follows the first list's.
    QCOMPARE(aBar.getActionColor(aListActions.at(1)), QColor(2, 2, 2));
    QCOMPARE(aListActions.at(2), aBar.getManageColorsAction());
    QVERIFY(aListActions.last()->isSeparator());
    QCOMPARE(aListActions.at(0)->toolTip(), QStringLiteral("#010101"));
}

void TestColorToolBar::mainWindowWritesTheColorsAtTheEnd()
{
    {
        ColorBarFixture aFixture;
        aFixture.window()->showOrHideColorToolBar();
        ColorToolBar* pBar = aFixture.window()->getColorToolBar();
        QVERIFY(pBar);
        QVERIFY(pBar->checkOrgaDBIn(nullptr, {QColor(1, 1, 1)}, {}));
        pBar->getActionWithThisColor(QColor(1, 1, 1))->setChecked(true);
        QCOMPARE(aFixture.window()->getCursorColor(), QColor(1, 1, 1));
    }
    // The window and its bar are gone here, but the fixture leaves the settings alone when it
    // ends. The 27 colours of an empty start and the added one make 28, with the database colour
    // in front.
    const QStringList strListStored = ColorBarFixture::storedColors();
    QCOMPARE(strListStored.count(), 28);
    QCOMPARE(strListStored.first(), QStringLiteral("1;1;1"));
}
