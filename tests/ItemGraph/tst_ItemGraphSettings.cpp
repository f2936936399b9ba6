/*
 * Follows the graph's settings from the stored keys into a graph, through its setters, and back
 * into the keys. A graph takes its values over when the fixture builds it and writes them when it
 * is closed. Tests that prepare keys therefore do so before the fixture exists, and tests that
 * check written keys first end the fixture's scope or call closeGraph(). The skins are checked
 * from a table with one row per skin, each on a fresh graph with default settings.
 */
#include "tst_ItemGraphSettings.h"

#include "GraphFixture.h"

#include "../support/LogCapture.h"
#include "../support/TestSupport.h"

#include "Functions/Functions.h"

#include <QSettings>

namespace
{
// Leaves the group open on the caller's object, so that childKeys() and value() then work with
// bare names such as "MaxLevel" instead of "ItemGraph/MaxLevel".
QSettings* group(QSettings* pSettings)
{
    pSettings->beginGroup(QStringLiteral("ItemGraph"));
    return pSettings;
}
} // namespace

void TestItemGraphSettings::init()
{
    // Runs before every test function and every data row, so keys written by one graph never
    // become the starting values of the next.
    TestSupport::resetSettings();
}

void TestItemGraphSettings::defaultsAndTheKeysWritten()
{
    {
        // The inner scope is needed: the keys are written when the fixture's graph goes, and the
        // checks behind the brace read them.
        GraphFixture f;
        ItemGraph* pGraph = f.graph();
        QVERIFY(pGraph->isShowPersons() && pGraph->isShowMaterials() && !pGraph->isShowRoles());
        QVERIFY(pGraph->isShowKeywords() && pGraph->isShowCategories() && pGraph->isShowDepartments());
        QVERIFY(pGraph->isShowWorkgroups() && pGraph->isShowCountries() && pGraph->isShowLanguages());
        QVERIFY(pGraph->isCountDepartments() && pGraph->isCountWorkgroups() && !pGraph->isCountRoles());
        QVERIFY(!pGraph->isCountKeywords() && !pGraph->isCountCategories() && !pGraph->isCountCountries());
        QVERIFY(!pGraph->isCountLanguages());
        QCOMPARE(pGraph->getOnlyLinesThickerThan(), 0);
        QCOMPARE(pGraph->getDistanceBetweenLevels(), 130);
        // QCOMPARE wants the same type on both sides, hence the float literal.
        QCOMPARE(pGraph->getZHeightEllipsoid(), 500.0f);
        QVERIFY(!pGraph->isShowEllipse() && !pGraph->isShowEllipseBorder() && !pGraph->isDrawEllipseIn3D());
        QCOMPARE(pGraph->getColorEllipseBorder(), QColor(160, 160, 164));
        QCOMPARE(pGraph->getColorEllipse(), QColor(247, 245, 219));
        QCOMPARE(pGraph->getColorEllipse2(), QColor(0, 0, 128));
        QCOMPARE(pGraph->getLineColor(), QColor(162, 162, 162));
        QVERIFY(!pGraph->isStraightRelationLines());
        QCOMPARE(pGraph->getMaxLevel(), 3);
        QVERIFY(pGraph->isShowBCRectangles() && pGraph->isColorizeBCs() && !pGraph->isNativeBCColors());
        QCOMPARE(pGraph->getBusinessCardBrush(), QBrush(Qt::white, Qt::SolidPattern));
        QCOMPARE(Functions::getBkdBrush(pGraph).color(), QColor(160, 160, 164));
    }
    QSettings aSettings;
    group(&aSettings);
    // Catches a key that is added or dropped, even though only some of the values are compared
    // below.
    QCOMPARE(aSettings.childKeys().size(), 33);
    // Colours are stored with 16 bits per channel, which is the 8-bit value times 257: 247 * 257 =
    // 63479, 245 * 257 = 62965 and 219 * 257 = 56283.
    QCOMPARE(aSettings.value(QStringLiteral("ColorEllipse")).toString(), QStringLiteral("63479;62965;56283"));
    QCOMPARE(aSettings.value(QStringLiteral("ColorLines")).toString(), QStringLiteral("41634;41634;41634"));
    // Brushes use commas and add the style as a fourth number; 1 is Qt::SolidPattern. White gives
    // 255 * 257 = 65535.
    QCOMPARE(aSettings.value(QStringLiteral("BrushBusinessCards")).toString(), QStringLiteral("65535,65535,65535,1"));
    // The grey (160, 160, 164) of the background in the same form: 160 * 257 = 41120 and 164 * 257
    // = 42148.
    QCOMPARE(aSettings.value(QStringLiteral("BkdBrush")).toString(), QStringLiteral("41120,41120,42148,1"));
    QCOMPARE(aSettings.value(QStringLiteral("MaxLevel")).toInt(), 3);
    QCOMPARE(aSettings.value(QStringLiteral("ZHeightEllipsoid")).toFloat(), 500.0f);
}

void TestItemGraphSettings::offscreenCopyWritesNothing()
{
    GraphFixture f;
    {
        // Only the copy is destroyed at the end of this scope. The fixture's own graph is still
        // open when the keys are counted, so a key found there could only come from the copy.
        ItemGraph aCopy(f.graph(), 2, 100, true, false);
        QVERIFY(aCopy.isOffscreenCopy());
    }
    QSettings aSettings;
    group(&aSettings);
    QVERIFY(aSettings.childKeys().isEmpty());
}

void TestItemGraphSettings::skins_data()
{
    // The rows below stream their values by position, so their order and types must match these
    // columns. skins() fetches them by name.
    QTest::addColumn<int>("iSkin");
    QTest::addColumn<QColor>("aBackground");
    QTest::addColumn<bool>("bShowEllipse");
    QTest::addColumn<QColor>("aColorEllipse");
    QTest::addColumn<bool>("bIn3D");
    QTest::addColumn<QColor>("aColorEllipse2");
    QTest::addColumn<bool>("bBorder");
    QTest::addColumn<QColor>("aCards");
    QTest::addColumn<bool>("bRectangles");
    QTest::addColumn<QColor>("aLines");
    QTest::addColumn<bool>("bStraight");
    QTest::addColumn<bool>("bColorize");
    QTest::addColumn<bool>("bNative");
    QTest::addColumn<float>("fDome");

    // Named once because the rows share them. Several equal the defaults, such as grey for the
    // background and lines for the relation lines.
    const QColor grey(160, 160, 164);
    const QColor ellipse(247, 245, 219);
    const QColor olive(169, 169, 141);
    const QColor light(238, 238, 238);
    const QColor darkRed(128, 0, 0);
    const QColor lines(162, 162, 162);
    const QColor darkGrey(128, 128, 128);
    const QColor mint(242, 254, 229);
    const QColor smoke(111, 110, 110);
    const QColor orange(242, 138, 19);
    const QColor teal(0, 64, 64);
    const QColor lightGrey(192, 192, 192);
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // Skin 0 keeps the shaded ellipse's switch and centre colour: the
    // defaults (false, dark blue) here.
    QTest::newRow("0") << 0 << grey << true << ellipse << false << QColor(0, 0, 128) << false << white << true
                       << darkRed << true << true << true << 500.0f;
    QTest::newRow("1") << 1 << white << false << ellipse << false << olive << false << light << true << lines << false
                       << true << false << 500.0f;
    QTest::newRow("2") << 2 << grey << true << ellipse << false << olive << false << white << false << lines << false
                       << false << false << 500.0f;
    QTest::newRow("3") << 3 << grey << true << darkGrey << true << mint << false << white << true << white << false
                       << true << false << 500.0f;
    // This skin and 11 are the flat ones: their dome height is 0, which makes skins() expect cards
    // of full size.
    QTest::newRow("4 flat") << 4 << white << false << ellipse << false << olive << false << light << true << darkRed
                            << true << true << false << 0.0f;
    QTest::newRow("5") << 5 << darkGrey << true << darkGrey << true << mint << false << white << true << white
                       << false << true << true << 500.0f;
    QTest::newRow("6") << 6 << smoke << true << orange << true << white << false << white << true << darkRed << true
                       << true << true << 500.0f;
    QTest::newRow("7") << 7 << grey << false << white << true << teal << false << white << false << darkGrey << true
                       << false << false << 500.0f;
    QTest::newRow("8") << 8 << smoke << true << smoke << true << orange << false << white << true << darkRed << true
                       << true << true << 500.0f;
    QTest::newRow("9") << 9 << black << true << black << true << white << true << white << true << lightGrey << true
                       << true << true << 500.0f;
    QTest::newRow("10") << 10 << black << false << white << true << darkRed << true << white << true << lightGrey
                        << true << true << true << 500.0f;
    QTest::newRow("11 flat") << 11 << lightGrey << false << smoke << true << orange << false << white << false << grey
                             << false << true << true << 0.0f;
    QTest::newRow("12") << 12 << smoke << true << orange << false << teal << false << white << true << smoke << true
                        << true << true << 500.0f;
}

void TestItemGraphSettings::skins()
{
    QFETCH(int, iSkin);
    QFETCH(QColor, aBackground);
    QFETCH(bool, bShowEllipse);
    QFETCH(QColor, aColorEllipse);
    QFETCH(bool, bIn3D);
    QFETCH(QColor, aColorEllipse2);
    QFETCH(bool, bBorder);
    QFETCH(QColor, aCards);
    QFETCH(bool, bRectangles);
    QFETCH(QColor, aLines);
    QFETCH(bool, bStraight);
    QFETCH(bool, bColorize);
    QFETCH(bool, bNative);
    QFETCH(float, fDome);

    GraphFixture f;
    // The sub department is there to get a second card, whose size shows further down whether the
    // dome height was really applied.
    Department* pTop = f.department(QStringLiteral("Top"));
    f.department(QStringLiteral("Top\\Sub"));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(pTop));
    // The item has to be set before the skin: the skin then has something to load again, and the
    // checks on the centre and its sub card have a graph to look at.
    QVERIFY(pGraph->setSkin(iSkin));
    QCOMPARE(Functions::getBkdBrush(pGraph).color(), aBackground);
    QCOMPARE(pGraph->isShowEllipse(), bShowEllipse);
    QCOMPARE(pGraph->getColorEllipse(), aColorEllipse);
    QCOMPARE(pGraph->isDrawEllipseIn3D(), bIn3D);
    QCOMPARE(pGraph->getColorEllipse2(), aColorEllipse2);
    QCOMPARE(pGraph->isShowEllipseBorder(), bBorder);
    // Not a column of the table, since the border colour is the same for all skins.
    QCOMPARE(pGraph->getColorEllipseBorder(), QColor(160, 160, 164));
    QCOMPARE(pGraph->getBusinessCardBrush(), QBrush(aCards, Qt::SolidPattern));
    QCOMPARE(pGraph->isShowBCRectangles(), bRectangles);
    QCOMPARE(pGraph->getLineColor(), aLines);
    QCOMPARE(pGraph->isStraightRelationLines(), bStraight);
    QCOMPARE(pGraph->isColorizeBCs(), bColorize);
    QCOMPARE(pGraph->isNativeBCColors(), bNative);
    QCOMPARE(pGraph->getZHeightEllipsoid(), fDome);
    // The centre is loaded again with the new values.
    QCOMPARE(pGraph->getCurrentItem(), pTop);
    // Fetched only now, because loading again replaces the cards and a root taken before setSkin()
    // would no longer be valid.
    BusinessCardControlItemGraph* pSub = f.root()->getSubBusinessCard(0);
    QVERIFY(pSub);
    // On a flat view a sub card keeps its full 130 x 36. With the dome at 500 it is drawn smaller
    // with its distance from the centre, so only "narrower than 130" is asked for. The exact
    // comparison with 0 works because the table holds the literal 0.0f.
    if (fDome == 0.0f)
        QCOMPARE(pSub->size(false), QSize(130, 36));
    else
        QVERIFY(pSub->size(false).width() < 130);
}

void TestItemGraphSettings::unsupportedSkinReloadsUnchanged_data()
{
    QTest::addColumn<int>("iSkin");
    // The two numbers just outside the supported range of 0 to 12.
    QTest::newRow("13") << 13;
    QTest::newRow("-1") << -1;
}

void TestItemGraphSettings::unsupportedSkinReloadsUnchanged()
{
    QFETCH(int, iSkin);
    GraphFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(pTop));
    // A QPointer turns null when its object is destroyed. That is how the test sees below that the
    // cards were rebuilt, although the skin number was refused.
    QPointer<BusinessCardControlItemGraph> pOldRoot(f.root());
    // Has to exist before setSkin(), or the error line would be missed.
    LogCapture aLog;
    pGraph->setSkin(iSkin);
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("Unsupported iSkin (%1)").arg(iSkin)));
    QVERIFY(!pOldRoot);
    QCOMPARE(pGraph->getCurrentItem(), pTop);
    // Line colour and dome height stand for the rest: both must still have their defaults.
    QCOMPARE(pGraph->getLineColor(), QColor(162, 162, 162));
    QCOMPARE(pGraph->getZHeightEllipsoid(), 500.0f);
}

void TestItemGraphSettings::showValuesStoreEveryRelationFlag()
{
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    // Sixteen flags in a row are easily mixed up. Their values alternate almost throughout, so
    // exchanging two neighbours nearly always fails a check. The getters below are asked in the
    // order of the arguments: materials, departments, workgroups and so on, then the counts, and
    // last the line threshold of 2.
    pGraph->setShowValues(false, true, false, true, false, true, false, true, true, false, true, false, true, true,
                          false, true, 2);
    QVERIFY(!pGraph->isShowMaterials() && pGraph->isShowDepartments() && !pGraph->isShowWorkgroups());
    QVERIFY(pGraph->isShowRoles() && !pGraph->isShowKeywords() && pGraph->isShowCategories());
    QVERIFY(!pGraph->isShowCountries() && pGraph->isShowLanguages() && pGraph->isShowPersons());
    QVERIFY(!pGraph->isCountDepartments() && pGraph->isCountWorkgroups() && !pGraph->isCountRoles());
    QVERIFY(pGraph->isCountKeywords() && pGraph->isCountCategories() && !pGraph->isCountCountries());
    QVERIFY(pGraph->isCountLanguages());
    QCOMPARE(pGraph->getOnlyLinesThickerThan(), 2);
    // The keys are written on closing, so this has to happen before the settings are read.
    f.closeGraph();
    QSettings aSettings;
    // The default is false, so a stored true can only come from the call above.
    QCOMPARE(aSettings.value(QStringLiteral("ItemGraph/CountCategories")).toBool(), true);
}

void TestItemGraphSettings::negativeStoredDomeReadsFlat()
{
    {
        QSettings aSettings;
        // Stored before the fixture is built, because the graph reads its dome height at that
        // point.
        aSettings.setValue(QStringLiteral("ItemGraph/ZHeightEllipsoid"), -40.0);
    }
    GraphFixture f;
    QCOMPARE(f.graph()->getZHeightEllipsoid(), 0.0f);
    // The setter accepts a negative height and returns true, but stores 0, just as reading does.
    QVERIFY(f.graph()->setZHeightEllipsoid(-20, false));
    QCOMPARE(f.graph()->getZHeightEllipsoid(), 0.0f);
}

void TestItemGraphSettings::brushWithoutStyle()
{
    // A default QBrush has the style Qt::NoBrush. Letting the program turn it into text keeps the
    // test independent of the stored format.
    const QString strNoBrush = Functions::getBrushAsString(QBrush());
    {
        QSettings aSettings;
        aSettings.setValue(QStringLiteral("ItemGraph/BrushBusinessCards"), strNoBrush);
        aSettings.setValue(QStringLiteral("ItemGraph/BkdBrush"), strNoBrush);
    }
    GraphFixture f;
    // For the cards, a brush without a style counts as not set, and the default of solid white
    // takes its place.
    QCOMPARE(f.graph()->getBusinessCardBrush(), QBrush(Qt::white, Qt::SolidPattern));
    // The background is applied as read.
    QCOMPARE(Functions::getBkdBrush(f.graph()).style(), Functions::getBrushFromString(strNoBrush).style());
}
