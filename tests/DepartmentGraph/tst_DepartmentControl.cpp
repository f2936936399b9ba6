/*
 * Tests a department box in two ways: the static functions of DepartmentControl for texts,
 * measures and painting are called directly, and real boxes are read from a chart opened through
 * ChartFixture. Widths and heights depend on the fonts at hand, so the expected ones are worked
 * out with QFontMetrics from the font of the graph instead of being written down. Painting goes
 * into a QImage whose pixels are then read. The last tests change or delete departments while the
 * chart is open and expect boxes and layout to follow.
 */
#include "tst_DepartmentControl.h"

#include "ChartFixture.h"

#include "../support/TestSupport.h"

#include "Items/Group/Department.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QImage>
#include <QPainter>

namespace
{
// Returns a copy, so the font of the graph stays as it is. The weights are on the scale of Qt 5,
// where 75 is QFont::Bold and 25 is QFont::Light.
QFont weighted(const QFont& rFont, int iWeight)
{
    QFont aFont(rFont);
    aFont.setWeight(iWeight);
    return aFont;
}

QImage whiteImage(int iWidth, int iHeight)
{
    // A new QImage holds undefined pixels until it is filled, so the checks for white need the
    // fill.
    QImage aImage(iWidth, iHeight, QImage::Format_ARGB32);
    aImage.fill(Qt::white);
    return aImage;
}

bool isRed(QRgb aPixel)
{
    // Leaves some room around pure red, but a pixel half mixed with white, about (255, 127, 127),
    // does not pass.
    return qRed(aPixel) > 200 && qGreen(aPixel) < 60 && qBlue(aPixel) < 60;
}
} // namespace

void TestDepartmentControl::managerLabel_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<bool>("bHierarchical");
    QTest::addColumn<QString>("strLabel");
    // Without a name a dash with a blank on each side follows the prefix, which gives two blanks
    // after the colon.
    QTest::newRow("empty") << QString() << false << QStringLiteral("Manager:  - ");
    // With the parts off, the name ends before the first slash, and "CN=" stays.
    QTest::newRow("hierarchical name, parts off")
        << QStringLiteral("CN=Ann Lee/OU=Sales/O=Acme") << false << QStringLiteral("Manager: CN=Ann Lee");
    QTest::newRow("hierarchical name, parts on")
        << QStringLiteral("CN=Ann Lee/OU=Sales/O=Acme") << true << QStringLiteral("Manager: CN=Ann Lee/OU=Sales/O=Acme");
    // Only the first line of a name with several lines gets into the label.
    QTest::newRow("several lines") << QStringLiteral("Ann Lee\nBob Marsh") << true << QStringLiteral("Manager: Ann Lee");
}

void TestDepartmentControl::managerLabel()
{
    QFETCH(QString, strName);
    QFETCH(bool, bHierarchical);
    QFETCH(QString, strLabel);
    QCOMPARE(DepartmentControl::getManagerLabel(strName, bHierarchical), strLabel);
}

void TestDepartmentControl::memberCountAndToolTips()
{
    // A default-constructed QLocale is the current default, so this keeps it for putting back. The
    // count is grouped by the default locale, and US English makes 1234 read "1,234".
    const QLocale aOldLocale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(DepartmentControl::getMemberCountText(1234), QStringLiteral("Members: 1,234"));
    QLocale::setDefault(aOldLocale);

    ChartFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    Department* pService = f.department(QStringLiteral("Service"));
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"));
    QVERIFY(pSales->setManager(pAnn, true, true));
    f.chart();
    QCOMPARE(f.box(pSales)->getToolTipText(), QStringLiteral("Department 'Sales'\nManager: 'Ann Lee'"));
    QCOMPARE(f.box(pService)->getToolTipText(), QStringLiteral("Department 'Service'\nno manager"));
    // Null takes the manager away again. The chart stays open, so the tool tip has to follow the
    // department without a new box.
    QVERIFY(pSales->setManager(static_cast<Person*>(nullptr), true, true));
    QCOMPARE(f.box(pSales)->getToolTipText(), QStringLiteral("Department 'Sales'\nno manager"));
}

void TestDepartmentControl::paintedName_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<bool>("bStaff");
    QTest::addColumn<bool>("bCanBeWider");
    QTest::addColumn<int>("iMaxChars");
    QTest::addColumn<QString>("strPainted");
    QTest::newRow("staff position") << QStringLiteral("Sales") << true << true << -1 << QStringLiteral("Staff: 'Sales'");
    // The limit counts the letters kept, not the dots: 20 letters with a limit of 10 become ten
    // letters and "...", 13 characters in all.
    QTest::newRow("limit, fixed width")
        << QStringLiteral("ABCDEFGHIJKLMNOPQRST") << false << false << 10 << QStringLiteral("ABCDEFGHIJ...");
    // A box that can grow wider paints the whole name in spite of the limit.
    QTest::newRow("limit, grows wider")
        << QStringLiteral("ABCDEFGHIJKLMNOPQRST") << false << true << 10 << QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    QTest::newRow("no limit") << QStringLiteral("ABCDEFGHIJKLMNOPQRST") << false << false << -1
                              << QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    // The prefix up to and including the opening quote takes 8 of the 10 characters, so two
    // letters of the name are left and the closing quote is cut off.
    QTest::newRow("staff prefix counts") << QStringLiteral("Sales") << true << false << 10
                                         << QStringLiteral("Staff: 'Sa...");
    // Blanks at both ends go, and the line break with the blanks around it becomes a single blank.
    QTest::newRow("white space simplified") << QStringLiteral("  Sales \n North ") << false << true << -1
                                            << QStringLiteral("Sales North");
}

void TestDepartmentControl::paintedName()
{
    QFETCH(QString, strName);
    QFETCH(bool, bStaff);
    QFETCH(bool, bCanBeWider);
    QFETCH(int, iMaxChars);
    QFETCH(QString, strPainted);
    QCOMPARE(DepartmentControl::getPaintedName(strName, bStaff, bCanBeWider, iMaxChars), strPainted);
}

// In these calls the second argument is the limit of characters, the fourth lets the box grow
// wider and the sixth counts the manager line in; name and manager follow as texts.
void TestDepartmentControl::widthFollowsTheLabelLimit()
{
    ChartFixture f;
    DepartmentGraph* pGraph = f.chart();
    const QFont aBold = weighted(pGraph->getFontDepartmentControl(false), 75);
    const QString strWide = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    const QString strNarrow = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    // Without growing, the minimum width whatever the name.
    QCOMPARE(DepartmentControl::calculateOptimalWidth(pGraph, 10, false, false, false, false, false, strWide,
                                                      QString(), false, false),
             120);
    // Growing: the bold width of the first 13 characters plus 17, at least 120.
    for (const QString& strName : {strWide, strNarrow})
    {
        // The limit of 10 plus three places for the dots makes 13. Measured are the first 13
        // letters of the name itself, for example "ABCDEFGHIJKLM", not the shortened text with its
        // dots. Short results are raised to 120.
        const int iExpected = std::max(120, QFontMetrics(aBold).horizontalAdvance(strName.left(13)) + 17);
        QCOMPARE(DepartmentControl::calculateOptimalWidth(pGraph, 10, false, true, false, false, false, strName,
                                                          QString(), false, false),
                 iExpected);
    }
    // No limit: the whole name; the manager line widens too.
    QCOMPARE(DepartmentControl::calculateOptimalWidth(pGraph, -1, false, true, false, false, false, strWide, QString(),
                                                      false, false),
             std::max(120, QFontMetrics(aBold).horizontalAdvance(strWide) + 17));
    const QString strManager = QStringLiteral("Bartholomew Alexander Featherstonehaugh-Smythe");
    const QFont aLight = weighted(pGraph->getFontDepartmentControl(false), 25);
    // The name "A" is so short that the manager line decides the width. It is measured with its
    // prefix and in the light font, not in the bold one of the name.
    QCOMPARE(DepartmentControl::calculateOptimalWidth(pGraph, -1, false, true, false, true, false, QStringLiteral("A"),
                                                      strManager, false, false),
             std::max(120, QFontMetrics(aLight).horizontalAdvance(QStringLiteral("Manager: ") + strManager) + 17));
    // Without a graph there is no font to measure with, and the minimum width comes back however
    // long the texts are.
    QCOMPARE(DepartmentControl::calculateOptimalWidth(nullptr, -1, false, true, false, true, false, strWide, strManager,
                                                      false, false),
             120);

    // The box itself, with grow-wider on by default.
    Department* pWide = f.department(strWide);
    // The department was added while the first chart was open. The chart is closed and opened
    // again so that the box is built afresh, and the expected width is taken with the font of the
    // new graph.
    f.closeChart();
    DepartmentGraph* pNewGraph = f.chart();
    QCOMPARE(f.box(pWide)->size(false).width(),
             std::max(120, QFontMetrics(weighted(pNewGraph->getFontDepartmentControl(false), 75))
                                   .horizontalAdvance(strWide) +
                               17));
    QCOMPARE(f.box(pWide)->size(false).height(), 44);
}

void TestDepartmentControl::heightWithSeveralLines()
{
    ChartFixture f;
    DepartmentGraph* pGraph = f.chart();
    const QString strName = QStringLiteral("Research and Development of Very Long Department Names");
    // Several lines off, or growing higher off: the minimum height.
    QCOMPARE(DepartmentControl::calculateOptimalHeight(false, pGraph, false, true, strName, QString(), false), 44);
    // The third argument allows several lines, the fourth lets the box grow higher. Either of them
    // being off is enough for the minimum.
    QCOMPARE(DepartmentControl::calculateOptimalHeight(false, pGraph, true, false, strName, QString(), false), 44);
    // This QRect constructor takes both corners as inside, so 0 to 105 is a width of 106. The
    // bottom is far enough away not to limit the wrapped text.
    const QRect aMeasure(QPoint(0, 0), QPoint(120 - 15, 31999999));
    const int iFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QFontMetrics aBold(weighted(pGraph->getFontDepartmentControl(false), 75));
    const QFontMetrics aLight(weighted(pGraph->getFontDepartmentControl(false), 25));
    // The parts stack up: the wrapped name in bold, then the manager line and the member line in
    // light, each with 4 pixels added. An empty manager still takes a line, the one with the dash.
    const int iExpected = aBold.boundingRect(aMeasure, iFlags, strName).height() +
                          aLight.boundingRect(aMeasure, iFlags, QStringLiteral("Manager:  - ")).height() + 4 +
                          aLight.boundingRect(aMeasure, iFlags, QStringLiteral("Members: 99")).height() + 4;
    QCOMPARE(DepartmentControl::calculateOptimalHeight(false, pGraph, true, true, strName, QString(), false),
             std::max(44, iExpected));
}

void TestDepartmentControl::photoWidensTheBox()
{
    ChartFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    QPixmap aPhoto(88, 44);
    aPhoto.fill(Qt::red);
    QVERIFY(pSales->setNewPhoto(aPhoto));
    f.chart();
    // A photo as high as the box: H - 10 wide; another height: scaled into H x H.
    QCOMPARE(f.box(pSales)->getPhotoWidth(), 34);
    QCOMPARE(f.box(pSales)->size(false).width(), 120 + 34);
    QPixmap aWide(200, 100);
    aWide.fill(Qt::red);
    // Replaced while the chart is open: the box has to take the new width without being opened
    // again.
    QVERIFY(pSales->setNewPhoto(aWide));
    QCOMPARE(f.box(pSales)->getPhotoWidth(), 44);
    QCOMPARE(f.box(pSales)->size(false).width(), 120 + 44);
}

void TestDepartmentControl::photoAndTextMargin()
{
    QImage aImage = whiteImage(260, 80);
    QPixmap aPhoto(100, 100);
    aPhoto.fill(Qt::red);
    {
        // The painter ends with this block, so the drawing is finished before the pixels are read.
        QPainter aPainter(&aImage);
        aPainter.setFont(QFont(QStringLiteral("Arial"), 8));
        DepartmentControl::myPaint(&aPainter, QPoint(10, 10), QSize(200, 44), false, false, 0, Qt::white, Qt::black,
                                   3, QStringLiteral("Sales"), QStringLiteral("Ann Lee"), true, true, true, false,
                                   true, -1, aPhoto, false, IDS_NORMAL, false);
    }
    // At most 34 x 34 at (x + 4, y + 3).
    QVERIFY(isRed(aImage.pixel(14, 13)));
    // From 14 the 34 columns reach to 47, and from 13 the 34 rows reach to 46. This is the last
    // red corner; column 48, row 47 and column 13 are just outside.
    QVERIFY(isRed(aImage.pixel(14 + 33, 13 + 33)));
    QVERIFY(!isRed(aImage.pixel(14 + 34, 20)));
    QVERIFY(!isRed(aImage.pixel(20, 13 + 34)));
    QVERIFY(!isRed(aImage.pixel(13, 20)));
    // The texts start at x + 42: nothing dark between the photo and there.
    int iFirstDark = -1;
    // Searches the columns from left to right and stops at the first one with a dark pixel. Rows
    // 12 to 49 stay clear of the upper and lower edge of the box, whose outline would otherwise be
    // taken for text.
    for (int x = 10 + 38; x < 10 + 120 && iFirstDark < 0; ++x)
        for (int y = 12; y < 50; ++y)
            if (qGray(aImage.pixel(x, y)) < 100)
            {
                iFirstDark = x;
                break;
            }
    // The text starts at column 52; the ten columns allowed leave room for the blank edge of the
    // first letter. If nothing dark was found, the value is still -1 and fails too.
    QVERIFY2(iFirstDark >= 10 + 42 && iFirstDark < 10 + 52, qPrintable(QString::number(iFirstDark)));
}

void TestDepartmentControl::fadedBoxKeepsThePlainOutline()
{
    QImage aImage = whiteImage(200, 80);
    {
        QPainter aPainter(&aImage);
        aPainter.setFont(QFont(QStringLiteral("Arial"), 8));
        // A selected box first leaves its thick green pen behind.
        DepartmentControl::myPaint(&aPainter, QPoint(300, 300), QSize(120, 44), false, true, 0, Qt::white, Qt::black,
                                   0, QStringLiteral("A"), QString(), false, false, true, false, true, -1, QPixmap(),
                                   false, IDS_NORMAL, false);
        // A thick green pen is set on purpose: if the faded box drew with the pen it finds, its
        // outline would turn green.
        aPainter.setPen(QPen(Qt::darkGreen, 3));
        DepartmentControl::myPaint(&aPainter, QPoint(10, 10), QSize(120, 44), false, true, 0, Qt::white, Qt::black,
                                   0, QStringLiteral("B"), QString(), false, false, true, false, true, -1, QPixmap(),
                                   false, IDS_FADED, false);
        aPainter.setPen(Qt::NoPen);
        DepartmentControl::myPaint(&aPainter, QPoint(10, 10), QSize(1, 1), false, false, 0, Qt::white, Qt::black, 0,
                                   QString(), QString(), false, false, true, false, true, -1, QPixmap(), false,
                                   IDS_NORMAL, false);
    }
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
        {
            const QRgb aPixel = aImage.pixel(x, y);
            // White, grey and black have as much red as green and pass. Qt::darkGreen is (0, 128,
            // 0) and is caught. The message gives the position of the pixel.
            QVERIFY2(!(qGreen(aPixel) > qRed(aPixel) + 30), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    // Faded: no shadow below the box.
    QCOMPARE(aImage.pixel(10 + 60, 10 + 44 + 3), qRgb(255, 255, 255));
}

void TestDepartmentControl::reactionsToChanges()
{
    ChartFixture f;
    Department* pSales = f.department(QStringLiteral("Alpha"));
    Department* pNorth = f.department(QStringLiteral("Beta"));
    f.chart();
    // The same pointer serves for the whole test, so the changes must reach the existing box and
    // not a new one.
    DepartmentControl* pBox = f.box(pSales);
    QCOMPARE(pBox->getDepartment(), pSales);
    // Still sorts before "Beta", so the other box stays on the right and has to give way when this
    // one grows.
    const QString strLong = QStringLiteral("Alpha and Marketing of Everything Everywhere");
    QVERIFY(pSales->setName(strLong, false, false));
    QVERIFY(pBox->size(false).width() > 120);
    QCOMPARE(pBox->getToolTipText(), QStringLiteral("Department '%1'\nno manager").arg(strLong));
    // The neighbour moved with the wider box.
    QCOMPARE(f.box(pNorth)->pos(false).x(), pBox->pos(false).x() + pBox->size(false).width() + 15);

    pSales->setBkdColor(Qt::blue);
    QCOMPARE(pSales->getBkdColor(), QColor(Qt::blue));
    // The colour is set on the box this time and must arrive at the department: the box writes
    // through to its department. The selection below is tried in both directions as well.
    pBox->setBkdColor(Qt::green);
    QCOMPARE(pSales->getBkdColor(), QColor(Qt::green));

    pSales->setSelected(true, false, true, false);
    QVERIFY(pBox->isSelected());
    pBox->setSelected(false, true, false);
    QVERIFY(!pSales->isSelected());

    QVERIFY(pSales->setStaffPosition(true));
    QVERIFY(pBox->isStaffPosition());
}

void TestDepartmentControl::deletingTheDepartmentDeletesTheBox()
{
    ChartFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    Department* pNorth = f.department(QStringLiteral("North"));
    DepartmentGraphWorkspace* pCanvas = f.canvas();
    QCOMPARE(pCanvas->getDepartmentControls().size(), 2);
    // "North" stands first although it was created second. Its box starts at 8 and is 120 wide,
    // and with the distance of 15 the next one starts at 143.
    QCOMPARE(f.box(pSales)->pos(false).x(), 143);
    QVERIFY(pNorth->doDelete());
    // The remaining box moves up to the left edge without the test asking for an arrangement.
    QCOMPARE(f.box(pSales)->pos(false).x(), 8);
    QCOMPARE(pCanvas->getDepartmentControls().size(), 1);
    // The test still reads pNorth after doDelete(), so it counts on the department object
    // outliving its box.
    QVERIFY(!pNorth->getDepartmentControl());
    QCOMPARE(pCanvas->getRootDepartment()->getSubDepartments().getDepartments(), QList<Department*>{pSales});
}
