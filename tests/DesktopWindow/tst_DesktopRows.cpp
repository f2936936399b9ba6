/*
 * Checks the three icon rows of the desktop window against the recent lists kept in the settings:
 * databases in row 0, viewed items in row 1, dropped items in row 2. A test usually writes list
 * entries as semicolon-separated keys first and then builds the desktop, which reads them on
 * creation; lists changed later reach the icons through calls such as itemAdded() or updateRow().
 * Tests that need a known window size build a DesktopWindow by hand. Dialogs are answered by
 * replies queued in TestSupport::prompts() before the call that asks. Settings and prompts outlive
 * a single test, so init() resets both.
 */
#include "tst_DesktopRows.h"

#include "DesktopFixture.h"

#include "Functions/Functions.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "RecentThings/RecentThing.h"

#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QUrl>
#include <QtTest>

namespace
{
// arg() replaces both %1 marks, so databaseKey(2) is "Db 2;/data/db2.xml;;3;", with the title
// first and the path second. The tests create no such file; the icon has to come from the key
// alone.
QString databaseKey(int i)
{
    return QStringLiteral("Db %1;/data/db%1.xml;;3;").arg(i);
}

QStringList databaseKeys(int iCount)
{
    QStringList strList;
    for (int i = 0; i < iCount; ++i)
        strList.append(databaseKey(i));
    return strList;
}

// Each number gives another person of the same database; itemKey(1) holds "Person 1" and "U1".
// Icons made from such keys have the type DESKTOP_ITEM_PERSON.
QString itemKey(int i)
{
    return QStringLiteral("Db;/data/db.xml;;3;;Person %1;0;1;U%1;;0;").arg(i);
}

QStringList itemKeys(int iCount)
{
    QStringList strList;
    for (int i = 0; i < iCount; ++i)
        strList.append(itemKey(i));
    return strList;
}

QList<int> xOf(const QList<DesktopWindowItem*>* pRow)
{
    QList<int> listX;
    for (const DesktopWindowItem* pItem : *pRow)
        listX.append(pItem->x());
    return listX;
}

// Reads the stored value, not the desktop's own state. A missing key yields an empty string, and a
// bool comes back as "true" or "false".
QString setting(const QString& strKey)
{
    return QSettings().value(QStringLiteral("DesktopWindow/") + strKey).toString();
}

// Where the icon of the row and column is selected; (-1, -1) for none.
QPoint selection(DesktopFixture& rFixture)
{
    // In the result x is the column and y the row. The scan runs from the top row down and ends at
    // the first selected icon.
    for (int iRow = 0; iRow < 3; ++iRow)
        for (int i = 0; i < rFixture.row(iRow)->count(); ++i)
            if (rFixture.row(iRow)->at(i)->isSelected())
                return QPoint(i, iRow);
    return QPoint(-1, -1);
}
} // namespace

// Qt Test calls this before each test and before each row of a data-driven one, so neither list
// entries nor queued answers pass from one case to the next.
void TestDesktopRows::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestDesktopRows::emptyDesktopShowsCaptionsAndHint()
{
    DesktopFixture aFixture(false);
    DesktopWindow aDesktop(nullptr);
    aDesktop.resize(900, 600);
    QImage aImage(aDesktop.size(), QImage::Format_ARGB32);
    // A new QImage has undefined content; without the fill, leftover memory could pass for painted
    // pixels.
    aImage.fill(Qt::transparent);
    aDesktop.render(&aImage);
    // The captions' white boxes, and nothing but the background beside them.
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        QCOMPARE(aImage.pixelColor(10, DesktopWindow::getCaptionTop(iRow) + 2), QColor(Qt::white));
        QCOMPARE(aImage.pixelColor(600, DesktopWindow::getIconTop(iRow) + 50), DesktopWindow::getDefaultBkdColor());
    }
    // The hint in dark blue right of the third caption.
    int iHintPixels = 0;
    const int iTop = DesktopWindow::getCaptionTop(2);
    for (int y = iTop; y < iTop + 25; ++y)
        for (int x = 150; x < 600; ++x)
        {
            // White has equal red and blue, and the default background has more red than blue, so
            // neither passes the margin of 40. The limit of 100 hits among 25 * 450 = 11250 pixels
            // leaves room for different fonts.
            const QColor aColor = aImage.pixelColor(x, y);
            if (aColor.blue() > aColor.red() + 40)
                ++iHintPixels;
        }
    QVERIFY2(iHintPixels > 100, qPrintable(QString::number(iHintPixels)));
    // The window itself is never shown, so isVisible() would be false for any child; isHidden()
    // tells the bar's own state.
    QVERIFY(aDesktop.getScrollBar()->isHidden());
    for (int iRow = 0; iRow < 3; ++iRow)
        QVERIFY(aDesktop.getRowList(iRow)->isEmpty());
}

void TestDesktopRows::iconsStandOnTheGrid()
{
    DesktopTest::setEntries(HGT_RECENT_DATABASES, databaseKeys(3));
    DesktopTest::setEntries(HGT_RECENTLY_VIEWED_ITEMS, itemKeys(2));
    DesktopTest::setEntries(HGT_RECENTLY_DROPPED_ITEMS, itemKeys(1));
    DesktopFixture aFixture;
    QVERIFY(aFixture.desktop());
    QCOMPARE(aFixture.desktop()->windowTitle(), QStringLiteral("Recent Items"));
    // An icon is 101 px wide and 8 px from the next, which makes a pitch of 109: 8, 117, 226. The
    // rows below are 162 px apart: 44, 206, 368.
    QCOMPARE(xOf(aFixture.row(0)), (QList<int>{8, 117, 226}));
    QCOMPARE(DesktopTest::keysOf(aFixture.row(0)), databaseKeys(3));
    for (int iRow = 0; iRow < 3; ++iRow)
        for (const DesktopWindowItem* pItem : *aFixture.row(iRow))
        {
            QCOMPARE(pItem->y(), QList<int>({44, 206, 368}).at(iRow));
            QCOMPARE(pItem->size(), QSize(101, 103));
        }
    QCOMPARE(aFixture.row(0)->first()->getType(), DESKTOP_ITEM_DATABASE);
    QCOMPARE(aFixture.row(1)->first()->getType(), DESKTOP_ITEM_PERSON);
    // A second desktop is refused.
    QVERIFY(!aFixture.window()->createDesktopWindow());
}

// An entry that moves to the front gets a new icon there and its former icon is deleted, so the
// row shows it once. The QPointer turns null when that widget is destroyed, which tells a deleted
// icon from a moved one.
void TestDesktopRows::newFirstIconMovesTheEntryToTheFront()
{
    DesktopTest::setEntries(HGT_RECENTLY_VIEWED_ITEMS, itemKeys(3));
    DesktopFixture aFixture;
    QPointer<DesktopWindowItem> pOld = aFixture.row(1)->at(1);
    DesktopTest::setEntries(HGT_RECENTLY_VIEWED_ITEMS, {itemKey(1), itemKey(0), itemKey(2)});
    QVERIFY(aFixture.desktop()->itemAdded(DESKTOP_ROW_RECENTLY_VIEWED_ITEMS));
    QCOMPARE(DesktopTest::keysOf(aFixture.row(1)), (QStringList{itemKey(1), itemKey(0), itemKey(2)}));
    QVERIFY(!pOld);
    // After the insertion the row stands 9 px right of the grid (8 + 9 = 17) with the pitch still
    // 109, until arrange() puts it back.
    QCOMPARE(xOf(aFixture.row(1)), (QList<int>{17, 126, 235}));
    aFixture.desktop()->arrange();
    QCOMPARE(xOf(aFixture.row(1)), (QList<int>{8, 117, 226}));
    QVERIFY(!aFixture.desktop()->itemAdded(static_cast<DESKTOP_WINDOW_ROW>(5)));
}

// The list goes from databases 0 and 1 to 7 and 0. Adding an icon for 7 alone would leave three
// icons for two entries, so the one of database 1 has to go.
void TestDesktopRows::rowNeverHoldsMoreIconsThanItsList()
{
    DesktopTest::setEntries(HGT_RECENT_DATABASES, databaseKeys(2));
    DesktopFixture aFixture;
    // The list dropped its oldest entry for the new one.
    DesktopTest::setEntries(HGT_RECENT_DATABASES, {databaseKey(7), databaseKey(0)});
    QVERIFY(aFixture.desktop()->addNewFirstItem(DESKTOP_ROW_RECENT_DATABASES));
    QCOMPARE(DesktopTest::keysOf(aFixture.row(0)), (QStringList{databaseKey(7), databaseKey(0)}));
}

// A show that no list recorded (an object no recent list takes) leaves an
// empty row as it is, without a word in the log.
void TestDesktopRows::emptyListAddsNoFirstIcon()
{
    DesktopFixture aFixture;
    QVERIFY(aFixture.row(1)->isEmpty());
    // Created after the fixture, so that only messages of the call under test are collected.
    LogCapture aLog;
    QVERIFY(!aFixture.desktop()->addNewFirstItem(DESKTOP_ROW_RECENTLY_VIEWED_ITEMS));
    QVERIFY(aFixture.row(1)->isEmpty());
    QVERIFY2(aLog.warnings().isEmpty() && aLog.errors().isEmpty(), qPrintable(aLog.lines().join(QLatin1Char('\n'))));
}

// Five entries of one title: each names its file behind the title and
// carries its path as tool tip; a title of its own stays as it is.
void TestDesktopRows::databasesOfOneTitleAreToldApart()
{
    const QStringList strListKeys{QStringLiteral("Sample Organisation;/data/a/org.xml;;3;"),
                                  QStringLiteral("Sample Organisation;/data/b/copy.xml;;3;"),
                                  QStringLiteral("Other;/data/c/other.xml;;3;")};
    DesktopTest::setEntries(HGT_RECENT_DATABASES, strListKeys);
    DesktopFixture aFixture;
    QCOMPARE(aFixture.row(0)->count(), 3);
    QCOMPARE(aFixture.row(0)->at(0)->getLabel(false, false), QStringLiteral("Sample Organisation (org.xml)\non local"));
    QCOMPARE(aFixture.row(0)->at(1)->getLabel(false, false), QStringLiteral("Sample Organisation (copy.xml)\non local"));
    QCOMPARE(aFixture.row(0)->at(2)->getLabel(false, false), QStringLiteral("Other\non local"));
    for (int i = 0; i < 3; ++i)
        QVERIFY2(aFixture.row(0)->at(i)->toolTip().contains(strListKeys.at(i).section(QLatin1Char(';'), 1, 1)),
                 qPrintable(aFixture.row(0)->at(i)->toolTip()));
    // A new entry of another title leaves the two as they are.
    DesktopTest::setEntries(HGT_RECENT_DATABASES, QStringList{QStringLiteral("New;/data/d/new.xml;;3;")} + strListKeys);
    // The new icon shifts the others by one place: the entry for copy.xml, at index 1 before, is
    // checked at index 2.
    QVERIFY(aFixture.desktop()->addNewFirstItem(DESKTOP_ROW_RECENT_DATABASES));
    QCOMPARE(aFixture.row(0)->at(0)->getLabel(false, false), QStringLiteral("New\non local"));
    QCOMPARE(aFixture.row(0)->at(2)->getLabel(false, false), QStringLiteral("Sample Organisation (copy.xml)\non local"));
}

// Titles too long for a card at the label's usual size get a smaller one,
// and no word that fits the card is broken in two: measured on one line the
// label always seemed to fit and was cut off at the card's bottom edge.
void TestDesktopRows::longLabelsFitTheirCards()
{
    // The first two share a title, so their file names are appended and make a long label longer
    // still. The third is long by itself, and the last fits at the usual size.
    const QStringList strListKeys{QStringLiteral("Quillmont Sample Organisation;/data/a/A.xml;;3;"),
                                  QStringLiteral("Quillmont Sample Organisation;/data/b/B.xml;;3;"),
                                  QStringLiteral("Organisation of the Northern and Southern Regional Offices;/o.xml;;3;"),
                                  QStringLiteral("Short;/data/s.xml;;3;")};
    DesktopTest::setEntries(HGT_RECENT_DATABASES, strListKeys);
    DesktopFixture aFixture;
    QCOMPARE(aFixture.row(0)->count(), strListKeys.size());
    for (int i = 0; i < strListKeys.size(); ++i)
    {
        DesktopWindowItem* pItem = aFixture.row(0)->at(i);
        // getLabelLines() gives the lines the card draws, already broken and perhaps cut short,
        // while getLabel() gives the whole text. Both are measured in the fitted font, as the
        // usual one has other widths.
        const QStringList strListLines = pItem->getLabelLines();
        const QRect aRect = pItem->getLabelRect();
        const QFont aFont = pItem->getFittedLabelFont();
        const QFontMetrics aMetrics(aFont);
        const QString strLabel = pItem->getLabel(false, false);
        // Laid out as Qt paints a word-wrapped text, the label fits, unless
        // even the smallest size cannot hold it.
        const int iHeight = aMetrics.boundingRect(aRect, Qt::TextWordWrap, strLabel).height();
        // A label passes by fitting or by having reached 8 pt, the smallest size used. In the
        // second case the drawn lines may end in an ellipsis (U+2026), and then the word check
        // below is skipped.
        QVERIFY2(iHeight <= aRect.height() || aFont.pointSize() == 8,
                 qPrintable(QStringLiteral("%1: %2 px in %3 px at %4 pt")
                                .arg(strLabel)
                                .arg(iHeight)
                                .arg(aRect.height())
                                .arg(aFont.pointSize())));
        // What the card draws stays inside it, line by line.
        QVERIFY(strListLines.size() * aMetrics.lineSpacing() <= aRect.height());
        for (const QString& strLine : strListLines)
            QVERIFY2(aMetrics.horizontalAdvance(strLine) <= aRect.width(), qPrintable(strLine));
        // No word that fits the card is broken in two, unless the label
        // had to be cut short.
        if (!strListLines.last().endsWith(QChar(0x2026)))
            for (const QString& strWord : strLabel.split(QRegularExpression(QStringLiteral("\\s+"))))
                if (aMetrics.horizontalAdvance(strWord) <= aRect.width())
                    QVERIFY2(strListLines.join(QLatin1Char(' ')).split(QLatin1Char(' ')).contains(strWord),
                             qPrintable(strListLines.join(QLatin1Char('|'))));
    }
    // The loop alone would also pass if the usual size had fitted every label; this makes sure
    // that a reduction took place.
    QVERIFY(aFixture.row(0)->at(0)->getFittedLabelFont().pointSize() < aFixture.desktop()->getLabelFont().pointSize());
    // A short title keeps the usual size.
    QCOMPARE(aFixture.row(0)->at(3)->getFittedLabelFont().pointSize(), aFixture.desktop()->getLabelFont().pointSize());
}

void TestDesktopRows::scrollBarCoversTheExtent()
{
    DesktopTest::setEntries(HGT_RECENT_DATABASES, databaseKeys(12));
    DesktopFixture aFixture(false);
    DesktopWindow aDesktop(nullptr);
    aDesktop.resize(600, 560);
    // The last icon at 8 + 11 * 109, one pitch more for the extent.
    QCOMPARE(aDesktop.getMaxDesktopItemExtend(), 8 + 11 * 109 + 109);
    QVERIFY(!aDesktop.getScrollBar()->isHidden());
    // The range is the extent less the window width: 8 + 12 * 109 = 1316, and 1316 - 600 = 716.
    QCOMPARE(aDesktop.getScrollBar()->maximum(), 8 + 12 * 109 - 600);
    QCOMPARE(aDesktop.getScrollBar()->geometry(), QRect(0, 560 - 18, 600, 18));
    // Moving the bar scrolls the desktop: the first icon goes from 8 to -92, so icon positions are
    // window coordinates with the offset already taken off.
    aDesktop.getScrollBar()->setValue(100);
    QCOMPARE(aDesktop.getHorizontalOffset(), 100);
    QCOMPARE(aDesktop.getRowList(0)->first()->x(), 8 - 100);
}

// The test window is 400 px wide. Icon i begins at 8 + i * 109 less the offset, and only icons
// that fit completely count: unscrolled, icon 2 ends at 327 and icon 3 at 436.
void TestDesktopRows::visibleRange_data()
{
    QTest::addColumn<int>("iCount");
    QTest::addColumn<int>("iOffset");
    QTest::addColumn<int>("iFirst");
    QTest::addColumn<int>("iLast");
    QTest::newRow("empty row") << 0 << 0 << -1 << -1;
    QTest::newRow("one icon") << 1 << 0 << 0 << 0;
    QTest::newRow("more than fit") << 10 << 0 << 0 << 2;
    QTest::newRow("scrolled by one pitch") << 10 << 109 << 1 << 3;
    // At an offset of 50 icon 0 begins at -42 and is cut off, while icon 3 ends at 285 + 101 = 386
    // and still fits.
    QTest::newRow("scrolled half an icon") << 10 << 50 << 1 << 3;
}

void TestDesktopRows::visibleRange()
{
    QFETCH(int, iCount);
    QFETCH(int, iOffset);
    DesktopTest::setEntries(HGT_RECENT_DATABASES, databaseKeys(iCount));
    DesktopFixture aFixture(false);
    DesktopWindow aDesktop(nullptr);
    aDesktop.resize(400, 560);
    aDesktop.scrollHdl(iOffset);
    const LRange aRange = aDesktop.getVisibleItems(0);
    QTEST(aRange.iFirst, "iFirst");
    QTEST(aRange.iLast, "iLast");
    // The rest needs an icon at index 5, which the cases with 0 and 1 icons lack.
    if (iCount < 6)
        return;
    // Making the sixth icon visible scrolls it in at the right edge.
    QVERIFY(aDesktop.ensureVisible(aDesktop.getRowList(0)->at(5), 0));
    // Icon 5 begins at 8 + 5 * 109 = 553 and ends at 654, so at least 254 px of scrolling are
    // needed to show it whole.
    QCOMPARE(aDesktop.getVisibleItems(0).iLast, 5);
    QVERIFY(aDesktop.ensureVisible(aDesktop.getRowList(0)->at(0), 0));
    // An offset of 8 would already show icon 0 completely; the expected 0 brings back the margin
    // left of it too.
    QCOMPARE(aDesktop.getHorizontalOffset(), 0);
}

void TestDesktopRows::moveFocus_data()
{
    QTest::addColumn<QList<int>>("listRowCounts");
    QTest::addColumn<QPoint>("aStart"); // (column, row); (-1, -1): none selected
    QTest::addColumn<int>("iRowDelta");
    QTest::addColumn<int>("iColumnDelta");
    // False means that no row with icons lies in that direction. Stopping at the end of a row
    // still gives true, although the selection stays where it was.
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QPoint>("aSelected");
    QTest::newRow("Down over an empty middle row")
        << QList<int>{3, 0, 2} << QPoint(1, 0) << 1 << 0 << true << QPoint(1, 2);
    QTest::newRow("Up over an empty middle row")
        << QList<int>{2, 0, 2} << QPoint(0, 2) << -1 << 0 << true << QPoint(0, 0);
    QTest::newRow("rows 1 and 2 empty") << QList<int>{3, 0, 0} << QPoint(0, 0) << 1 << 0 << false << QPoint(0, 0);
    QTest::newRow("Right on the last icon") << QList<int>{3, 0, 0} << QPoint(2, 0) << 0 << 1 << true << QPoint(2, 0);
    QTest::newRow("Left on the first icon") << QList<int>{3, 1, 0} << QPoint(0, 1) << 0 << -1 << true << QPoint(0, 1);
    // A row of two icons has no column 4, so its last icon, column 1, is selected.
    QTest::newRow("Down to a shorter row") << QList<int>{5, 2, 0} << QPoint(4, 0) << 1 << 0 << true << QPoint(1, 1);
    // Without a selection the move counts from the first icon of the first row, so Right ends at
    // column 1, not at column 0.
    QTest::newRow("nothing selected, Right") << QList<int>{3, 1, 1} << QPoint(-1, -1) << 0 << 1 << true << QPoint(1, 0);
}

void TestDesktopRows::moveFocus()
{
    QFETCH(QList<int>, listRowCounts);
    QFETCH(QPoint, aStart);
    QFETCH(int, iRowDelta);
    QFETCH(int, iColumnDelta);
    DesktopTest::setEntries(HGT_RECENT_DATABASES, databaseKeys(listRowCounts.at(0)));
    DesktopTest::setEntries(HGT_RECENTLY_VIEWED_ITEMS, itemKeys(listRowCounts.at(1)));
    DesktopTest::setEntries(HGT_RECENTLY_DROPPED_ITEMS, itemKeys(listRowCounts.at(2)));
    DesktopFixture aFixture;
    if (aStart.x() >= 0)
        aFixture.row(aStart.y())->at(aStart.x())->setSelected(true);
    QTEST(aFixture.desktop()->moveFocus(iRowDelta, iColumnDelta), "bResult");
    QTEST(selection(aFixture), "aSelected");
}

// Row 0 has no icon to go to, so Home leaves the selection at column 1 of row 1. Left then moves
// within that row, and the current item follows the selection.
void TestDesktopRows::homeWithAnEmptyFirstRow()
{
    DesktopTest::setEntries(HGT_RECENTLY_VIEWED_ITEMS, itemKeys(2));
    DesktopFixture aFixture;
    aFixture.row(1)->at(1)->setSelected(true);
    QTest::keyClick(aFixture.desktop(), Qt::Key_Home);
    QCOMPARE(selection(aFixture), QPoint(1, 1));
    QTest::keyClick(aFixture.desktop(), Qt::Key_Left);
    QCOMPARE(selection(aFixture), QPoint(0, 1));
    QCOMPARE(aFixture.desktop()->getCurrentDesktopWindowItem(), aFixture.row(1)->at(0));
}

void TestDesktopRows::menuOnlyWhereTheRightPressBegan()
{
    DesktopTest::setEntries(HGT_RECENT_DATABASES, databaseKeys(2));
    DesktopFixture aFixture;
    DesktopWindowItem* pFirst = aFixture.row(0)->at(0);
    DesktopWindowItem* pSecond = aFixture.row(0)->at(1);
    QTest::mousePress(pFirst, Qt::RightButton);
    QTest::mouseRelease(pSecond, Qt::RightButton);
    QVERIFY(pFirst->findChildren<QMenu*>().isEmpty());
    QVERIFY(pSecond->findChildren<QMenu*>().isEmpty());
    QTest::mousePress(pSecond, Qt::RightButton);
    QTest::mouseRelease(pSecond, Qt::RightButton);
    QVERIFY(pSecond->isSelected());
    // The menu is found as a child of its icon. It opens without blocking, since the test goes on
    // while it is visible, and is closed so that no popup stays open.
    const QList<QMenu*> listMenus = pSecond->findChildren<QMenu*>();
    QCOMPARE(listMenus.count(), 1);
    QVERIFY(listMenus.first()->isVisible());
    listMenus.first()->close();
}

void TestDesktopRows::backgroundIsStored()
{
    DesktopFixture aFixture;
    DesktopWindow* pDesktop = aFixture.desktop();
    pDesktop->setDefaultBkdColor();
    QCOMPARE(setting(QStringLiteral("TexturedWorkspace")), QStringLiteral("false"));
    // The channels are on QColor's 16-bit scale, where an 8-bit value is multiplied by 257: 64764
    // = 252 * 257.
    QCOMPARE(setting(QStringLiteral("BkdColor")), QStringLiteral("64764;60909;50886"));
    pDesktop->toggleShowTexture();
    QVERIFY(pDesktop->isTextured());
    QCOMPARE(setting(QStringLiteral("TexturedWorkspace")), QStringLiteral("true"));
    // Switching the texture on overwrites the stored colour with black. A colour chosen earlier is
    // lost that way, which is why toggling twice below ends at the default one.
    QCOMPARE(setting(QStringLiteral("BkdColor")), QStringLiteral("0;0;0"));
    // lighter() scales the HSV value, which is 0 for black, so the expected shadow colour is black
    // itself.
    QCOMPARE(pDesktop->getDesktopItemShadowBrush().color(), QColor(Qt::black).lighter(150));
    // Twice back to the default colour, not the one chosen before.
    TestSupport::prompts().queueChoice(QColor(10, 200, 30));
    pDesktop->chooseBkdColor();
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Please select a color"));
    QCOMPARE(Functions::getBkdBrush(pDesktop).color(), QColor(10, 200, 30));
    pDesktop->toggleShowTexture();
    pDesktop->toggleShowTexture();
    QCOMPARE(Functions::getBkdBrush(pDesktop).color(), DesktopWindow::getDefaultBkdColor());
    // A new desktop reads what was stored.
    TestSupport::prompts().queueChoice(QColor(40, 50, 60));
    pDesktop->chooseBkdColor();
    DesktopWindow aSecond(nullptr);
    QVERIFY(!aSecond.isTextured());
    QCOMPARE(Functions::getBkdBrush(&aSecond).color(), QColor(40, 50, 60));
}

void TestDesktopRows::colourOfTheColourModeBecomesTheBackground()
{
    DesktopFixture aFixture;
    aFixture.window()->setDefiningColorMode(true, QColor(200, 10, 10));
    // The lists are empty after init(), so no icon can catch the click and it reaches the desktop
    // itself.
    QTest::mouseClick(aFixture.desktop(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 150));
    QCOMPARE(Functions::getBkdBrush(aFixture.desktop()).color(), QColor(200, 10, 10));
    QCOMPARE(setting(QStringLiteral("BkdColor")), Functions::getColorAsString(QColor(200, 10, 10)));
    aFixture.window()->setDefiningColorMode(false, QColor());
}

void TestDesktopRows::dragsThatAreNotTaken()
{
    DesktopFixture aFixture;
    // The event is set to ignored before it is sent, so an accepted state afterwards can only come
    // from its handling.
    const auto fnAccepted = [&aFixture](QMimeData* pMimeData)
    {
        QDragEnterEvent aEvent(QPoint(50, 50), Qt::CopyAction, pMimeData, Qt::LeftButton, Qt::NoModifier);
        aEvent.ignore();
        QCoreApplication::sendEvent(aFixture.desktop(), &aEvent);
        return aEvent.isAccepted();
    };
    QMimeData aOther;
    aOther.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/person.vcf"))});
    QVERIFY(!fnAccepted(&aOther));
    QMimeData aShortcut;
    aShortcut.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/Mail.URL"))});
    QVERIFY(fnAccepted(&aShortcut));
    QMimeData aNotes;
    aNotes.setData(QStringLiteral("XMLData"), QByteArray("<id>Notes:///85256A2B0045C1D2/0/</id>"));
    QVERIFY(fnAccepted(&aNotes));
}

void TestDesktopRows::closingAsksToCloseTheApplication()
{
    DesktopFixture aFixture;
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    aFixture.desktop()->close();
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Close Application"));
    QCOMPARE(aRecord.strText, QStringLiteral("Would you like to close the Quillmont?"));
    QCOMPARE(aRecord.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok | QMessageBox::Cancel));
    QCOMPARE(aRecord.eDefaultButton, QMessageBox::Ok);
    QVERIFY(aFixture.desktop());
    // While the main window closes nothing is asked.
    aFixture.window()->bClosing = true;
    aFixture.desktop()->close();
    aFixture.window()->bClosing = false;
    QCOMPARE(TestSupport::prompts().count(), 1);
    // OK starts the main window's close, which takes the desktop down.
    // Errors logged by earlier tests would offer the debug report.
    aFixture.window()->aSettings.setErrorReportingEnabled(false);
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    aFixture.desktop()->close();
    // The desktop still exists right after close(), because the main window's close runs later
    // from the event loop; QTRY_VERIFY keeps that loop going until the desktop is gone.
    QVERIFY(aFixture.desktop());
    QTRY_VERIFY(!aFixture.desktop());
}

void TestDesktopRows::newPhotoReloadsTheRowShowingIt()
{
    DesktopFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.window()->getDatabases()->loadXMLDatabase(DesktopTest::tinyCopy());
    QVERIFY(pOrgaDB);
    Person* pPerson = static_cast<Person*>(pOrgaDB->getPersons().at(0));
    RecentThings(HGT_RECENTLY_VIEWED_ITEMS).addItem(pPerson);
    DesktopTest::setEntries(HGT_RECENTLY_DROPPED_ITEMS, itemKeys(1));
    // The fixture's desktop was built while both lists were empty, so the rows have to be filled
    // from the new entries here.
    QVERIFY(aFixture.desktop()->updateRow(DESKTOP_ROW_RECENTLY_VIEWED_ITEMS));
    QVERIFY(aFixture.desktop()->updateRow(DESKTOP_ROW_RECENTLY_DROPPED_ITEMS));
    QCOMPARE(aFixture.row(2)->count(), 1);
    QVERIFY(aFixture.desktop()->doesRowContainThisItem(DESKTOP_ROW_RECENTLY_VIEWED_ITEMS, pPerson));
    QVERIFY(!aFixture.desktop()->doesRowContainThisItem(DESKTOP_ROW_RECENTLY_DROPPED_ITEMS, pPerson));
    QPointer<DesktopWindowItem> pViewed = aFixture.row(1)->first();
    QPointer<DesktopWindowItem> pDropped = aFixture.row(2)->first();
    QVERIFY(pOrgaDB->photoChanged(pPerson));
    // The viewed icon was replaced by a new widget. The dropped one, a person of another database,
    // is still the same widget, so its row was not rebuilt.
    QVERIFY(!pViewed);
    QVERIFY(pDropped);
    QCOMPARE(aFixture.row(1)->count(), 1);
}
