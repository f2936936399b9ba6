/*
 * Checks the conversions of colours, pens and brushes to text and back, then the brightness tests
 * and the helpers that change widget palettes. Slots ending in _data supply the rows for the slot
 * of the same name, which fetches the columns by name, so column names and types must agree in
 * both. Fixed texts pin the stored format, while the round trips show that reading undoes writing.
 * Where a fallback is expected, a LogCapture made before the call also checks what is logged, or
 * that nothing is.
 */
#pragma once
// Colours, pens and brushes as text; colour tests; palette helpers.

#include "Functions/Functions.h"
#include "LogCapture.h"

#include <QFrame>
#include <QLabel>
#include <QTextEdit>
#include <QWidget>
#include <QtTest>

class TestFunctionsColors : public QObject
{
    Q_OBJECT

private slots:
    // Each 8-bit component is written as its 16-bit value, which is the component times 257: 128
    // becomes 32896 and 1 becomes 257. The alpha of 100 leaves no trace in the text.
    void colorToText_data()
    {
        QTest::addColumn<QColor>("aColor");
        QTest::addColumn<QString>("strSeparator");
        QTest::addColumn<QString>("strText");
        QTest::newRow("orange with ;") << QColor(255, 128, 0) << ";" << "65535;32896;0";
        QTest::newRow("red with ;") << QColor(255, 0, 0) << ";" << "65535;0;0";
        QTest::newRow("blue with ,") << QColor(0, 0, 255) << "," << "0,0,65535";
        QTest::newRow("alpha not stored") << QColor(1, 2, 3, 100) << ";" << "257;514;771";
        QTest::newRow("invalid colour is empty") << QColor() << ";" << "";
    }

    void colorToText()
    {
        QFETCH(QColor, aColor);
        QFETCH(QString, strSeparator);
        QFETCH(QString, strText);
        // at(0) needs at least one character, so no row may leave the separator empty.
        QCOMPARE(Functions::getColorAsString(aColor, strSeparator.at(0)), strText);
    }

    // The rows fit an integer division of each piece by 257. 256 gives 0, hence black; 65792 gives
    // 256 and -300 gives -1, both outside 0 to 255, so the result is the gray fallback plus a
    // warning.
    void colorFromText_data()
    {
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QString>("strSeparator");
        QTest::addColumn<QColor>("aColor");
        QTest::addColumn<QString>("strWarning");
        // The components of Qt::gray, expected for empty, too short and out-of-range text. Pieces
        // that are not numbers do not lead here; they count as 0.
        const QColor aGray(160, 160, 164);
        QTest::newRow("written form") << "65535;32896;0" << ";" << QColor(255, 128, 0) << "";
        QTest::newRow("comma separator") << "0,0,65535" << "," << QColor(0, 0, 255) << "";
        QTest::newRow("empty gives gray silently") << "" << ";" << aGray << "";
        QTest::newRow("wrong separator: one piece")
            << "65535,0,0" << ";" << aGray << "strColor too small: 65535,0,0";
        QTest::newRow("two pieces") << "1;2" << ";" << aGray << "strColor too small: 1;2";
        QTest::newRow("small values divide to black") << "256;256;256" << ";" << QColor(0, 0, 0) << "";
        QTest::newRow("out of range") << "65792;0;0" << ";" << aGray << "Color is not valid: 65792;0;0";
        QTest::newRow("negative") << "-300;0;0" << ";" << aGray << "Color is not valid: -300;0;0";
        QTest::newRow("not numbers count as 0") << "x;y;z" << ";" << QColor(0, 0, 0) << "";
        QTest::newRow("extra pieces ignored") << "65535;0;0;99" << ";" << QColor(255, 0, 0) << "";
    }

    void colorFromText()
    {
        QFETCH(QString, strText);
        QFETCH(QString, strSeparator);
        QFETCH(QColor, aColor);
        QFETCH(QString, strWarning);
        LogCapture aLog;
        const QColor aRead = Functions::getColorFromString(strText, strSeparator.at(0));
        QCOMPARE(aRead, aColor);
        // The text carries no alpha, so whatever is read must come back opaque, the fallback
        // included.
        QCOMPARE(aRead.alpha(), 255);
        // The whole list is compared: a row without a warning text demands that no warning is
        // logged, and a row with one demands exactly that single line.
        QCOMPARE(aLog.warnings(), strWarning.isEmpty() ? QStringList() : QStringList({strWarning}));
    }

    void colorRoundTripAllComponents()
    {
        // Red and green run through 0 to 255 in opposite directions. 7 and 256 have no common
        // factor, so blue also takes each value once, in a different order: i = 37 gives 259 % 256
        // = 3.
        for (int i = 0; i <= 255; ++i)
        {
            const QColor aColor(i, 255 - i, (i * 7) % 256);
            QCOMPARE(Functions::getColorFromString(Functions::getColorAsString(aColor, QLatin1Char(';')),
                                                   QLatin1Char(';')),
                     aColor);
        }
        // The default separator of the readers that store item colours is ';'.
        QCOMPARE(Functions::getColorFromString(QStringLiteral("0;65535;0")), QColor(0, 255, 0));
        // An invalid colour does not survive the round trip: it is written as empty text, and
        // empty text is read as gray.
        QCOMPARE(Functions::getColorFromString(Functions::getColorAsString(QColor(), QLatin1Char(';'))),
                 QColor(Qt::gray));
    }

    // The pen text is colour;width;style, with commas inside the colour so that the semicolons can
    // separate the three parts. The last two parts may be missing. The style is the number of the
    // Qt::PenStyle value, for example 4 for DashDotLine.
    void penText_data()
    {
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QColor>("aColor");
        QTest::addColumn<int>("iWidth");
        QTest::addColumn<int>("iStyle");
        QTest::newRow("full") << "65535,0,0;2;1" << QColor(255, 0, 0) << 2 << int(Qt::SolidLine);
        QTest::newRow("dash dot") << "0,0,65535;5;4" << QColor(0, 0, 255) << 5 << int(Qt::DashDotLine);
        // A missing width is read as 0, not as the 1 of a default QPen. Qt draws width 0 one pixel
        // wide under any transformation.
        QTest::newRow("colour only: cosmetic solid") << "65535,0,0" << QColor(255, 0, 0) << 0 << int(Qt::SolidLine);
        QTest::newRow("no style") << "0,0,0;3" << QColor(0, 0, 0) << 3 << int(Qt::SolidLine);
        QTest::newRow("no line") << "0,0,0;1;0" << QColor(0, 0, 0) << 1 << int(Qt::NoPen);
    }

    void penText()
    {
        QFETCH(QString, strText);
        QFETCH(QColor, aColor);
        QFETCH(int, iWidth);
        QFETCH(int, iStyle);
        const QPen aPen = Functions::getPenFromString(strText);
        QCOMPARE(aPen.color(), aColor);
        QCOMPARE(aPen.width(), iWidth);
        QCOMPARE(int(aPen.style()), iStyle);
    }

    void penRoundTripAndEmpty()
    {
        const QPen aPen(QColor(255, 0, 0), 2, Qt::SolidLine);
        QCOMPARE(Functions::getPenAsString(aPen), QStringLiteral("65535,0,0;2;1"));
        // Runs through the pen styles 0 to 6. For CustomDashLine only the style number is
        // compared, as the text has no part for a dash pattern.
        for (int iStyle = Qt::NoPen; iStyle <= Qt::CustomDashLine; ++iStyle)
        {
            const QPen aOriginal(QColor(10, 20, 30), 4, static_cast<Qt::PenStyle>(iStyle));
            const QPen aRead = Functions::getPenFromString(Functions::getPenAsString(aOriginal));
            QCOMPARE(aRead.color(), aOriginal.color());
            QCOMPARE(aRead.width(), 4);
            QCOMPARE(aRead.style(), aOriginal.style());
        }

        // Created after the loop, so the list holds only what reading the empty text logs.
        LogCapture aLog;
        const QPen aDefault = Functions::getPenFromString(QString());
        QCOMPARE(aLog.warnings(), QStringList({QStringLiteral("strPen is empty.")}));
        // Colour, style and width here are those of a default-constructed QPen.
        QCOMPARE(aDefault.color(), QColor(Qt::black));
        QCOMPARE(aDefault.style(), Qt::SolidLine);
        QCOMPARE(aDefault.width(), 1);
    }

    // The brush text has the style as a fourth piece after the colour, all split by the same
    // separator, which may be a comma or a semicolon. Three pieces mean a solid brush. Empty text
    // gives solid gray, but two pieces give a default QBrush, which is black with NoBrush.
    void brushText_data()
    {
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QColor>("aColor");
        QTest::addColumn<int>("iStyle");
        QTest::newRow("written form") << "65535,65535,65535,1" << QColor(255, 255, 255) << int(Qt::SolidPattern);
        QTest::newRow("pattern") << "0,65535,0,14" << QColor(0, 255, 0) << int(Qt::DiagCrossPattern);
        QTest::newRow("semicolons, no style: solid") << "0;0;65535" << QColor(0, 0, 255) << int(Qt::SolidPattern);
        QTest::newRow("semicolons with style") << "0;0;65535;9" << QColor(0, 0, 255) << int(Qt::HorPattern);
        QTest::newRow("empty: solid gray") << "" << QColor(160, 160, 164) << int(Qt::SolidPattern);
        QTest::newRow("too short: empty brush") << "0,0" << QColor(Qt::black) << int(Qt::NoBrush);
        QTest::newRow("no brush") << "0,0,0,0" << QColor(0, 0, 0) << int(Qt::NoBrush);
    }

    void brushText()
    {
        QFETCH(QString, strText);
        QFETCH(QColor, aColor);
        QFETCH(int, iStyle);
        LogCapture aLog;
        const QBrush aBrush = Functions::getBrushFromString(strText);
        QCOMPARE(aBrush.color(), aColor);
        QCOMPARE(int(aBrush.style()), iStyle);
        // Unlike the colour and pen readers, the brush reader is expected to fall back without
        // logging at any level.
        QCOMPARE(aLog.count(), 0);
    }

    void brushRoundTrip()
    {
        QCOMPARE(Functions::getBrushAsString(QBrush(Qt::white, Qt::SolidPattern)),
                 QStringLiteral("65535,65535,65535,1"));
        // Stops at DiagCrossPattern (14), because the gradient and texture styles that follow need
        // more than a colour and a style number.
        for (int iStyle = Qt::NoBrush; iStyle <= Qt::DiagCrossPattern; ++iStyle)
        {
            const QBrush aOriginal(QColor(200, 100, 50), static_cast<Qt::BrushStyle>(iStyle));
            const QBrush aRead = Functions::getBrushFromString(Functions::getBrushAsString(aOriginal));
            QCOMPARE(aRead.color(), aOriginal.color());
            QCOMPARE(aRead.style(), aOriginal.style());
        }
        // The empty text reads as a solid gray brush, the colour reader gives plain gray.
        QCOMPARE(Functions::getBrushFromString(QString()).color(), Functions::getColorFromString(QString(), ';'));
    }

    // Both tests depend on the sum of red, green and blue. 3 * 233 = 699 is just below very light
    // and 234 + 233 + 233 = 700 reaches it; 128 + 127 + 127 = 382 is still dark and 383 is not.
    void colorThresholds_data()
    {
        QTest::addColumn<QColor>("aColor");
        QTest::addColumn<bool>("bVeryLight");
        QTest::addColumn<bool>("bDark");
        QTest::newRow("699 not very light") << QColor(233, 233, 233) << false << false;
        QTest::newRow("700 very light") << QColor(234, 233, 233) << true << false;
        QTest::newRow("382 dark") << QColor(128, 127, 127) << false << true;
        QTest::newRow("383 not dark") << QColor(128, 128, 127) << false << false;
        QTest::newRow("black") << QColor(0, 0, 0) << false << true;
        QTest::newRow("white") << QColor(255, 255, 255) << true << false;
    }

    void colorThresholds()
    {
        QFETCH(QColor, aColor);
        QFETCH(bool, bVeryLight);
        QFETCH(bool, bDark);
        QCOMPARE(Functions::isThisAVeryLightColor(aColor), bVeryLight);
        QCOMPARE(Functions::isThisADarkColor(aColor), bDark);
    }

    void colorList()
    {
        const QList<QColor> listColors = {QColor(1, 2, 3), QColor(Qt::red)};
        QVERIFY(Functions::isThisColorInTheList(QColor(255, 0, 0), &listColors));
        QVERIFY(!Functions::isThisColorInTheList(QColor(1, 2, 4), &listColors));
        // The colour is one the list contains, so the false comes from the null list alone.
        QVERIFY(!Functions::isThisColorInTheList(QColor(1, 2, 3), nullptr));
    }

    void screenColorWithoutDisplayIsBlack()
    {
        // Offscreen there is nothing to grab: the answer is black, not a crash.
        QCOMPARE(Functions::getColorAtThisScreenPosition(QPoint(5, 5)).rgb(), QColor(Qt::black).rgb());
        // The whole QColor is compared here, whereas the check above compares only the rgb()
        // values.
        QCOMPARE(Functions::getColorAtThisScreenPosition(QPoint(-1, -1)), QColor(Qt::black));
    }

    // The steps build on each other: each setter returns the brush or colour it replaces, so the
    // expected old value is the one set just before. Reordering the calls changes those
    // expectations.
    void paletteHelpers()
    {
        QWidget aWidget;
        QPalette aPalette = aWidget.palette();
        aPalette.setBrush(QPalette::Window, QBrush(Qt::white));
        aWidget.setPalette(aPalette);
        QVERIFY(Functions::hasWhiteBackground(&aWidget));

        const QBrush aOld = Functions::setBkdBrush(&aWidget, QBrush(Qt::blue, Qt::Dense3Pattern));
        QCOMPARE(aOld.color(), QColor(Qt::white));
        QVERIFY(!Functions::hasWhiteBackground(&aWidget));
        // Window and Base must change in all three colour groups; otherwise the old background
        // would return when the widget is disabled or its window loses focus.
        for (QPalette::ColorGroup eGroup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        {
            QCOMPARE(aWidget.palette().brush(eGroup, QPalette::Window).color(), QColor(Qt::blue));
            QCOMPARE(aWidget.palette().brush(eGroup, QPalette::Base).style(), Qt::Dense3Pattern);
        }
        QCOMPARE(Functions::getBkdBrush(&aWidget).color(), QColor(Qt::blue));

        // The result of this first call is ignored because the initial alternate brush comes from
        // the platform's palette. It only sets a known green for the next call to return.
        Functions::setAlternateBkdBrush(&aWidget, QBrush(Qt::green));
        const QBrush aOldAlternate = Functions::setAlternateBkdBrush(&aWidget, QBrush(Qt::yellow));
        QCOMPARE(aOldAlternate.color(), QColor(Qt::green));
        QCOMPARE(aWidget.palette().brush(QPalette::Disabled, QPalette::AlternateBase).color(), QColor(Qt::yellow));

        QFrame aFrame;
        Functions::setBorderColor(&aFrame, QColor(Qt::red));
        QCOMPARE(aFrame.palette().color(QPalette::WindowText), QColor(Qt::red));
        {
            // An invalid colour is refused with an error, and the red border set before must stay
            // in place.
            LogCapture aLog;
            Functions::setBorderColor(&aFrame, QColor());
            QCOMPARE(aLog.errors(), QStringList({QStringLiteral("aColor is not valid.")}));
            QCOMPARE(aFrame.palette().color(QPalette::WindowText), QColor(Qt::red));
        }

        QLabel aLabel;
        QVERIFY(Functions::changeLabelFontColor(&aLabel, QColor(Qt::darkCyan)));
        QCOMPARE(aLabel.palette().color(QPalette::WindowText), QColor(Qt::darkCyan));

        QTextEdit aEdit;
        // The text colour is set first because setBkdColor writes it into the style sheet together
        // with the new background.
        aEdit.setTextColor(QColor(1, 2, 3));
        Functions::setBkdBrush(&aEdit, QBrush(QColor(9, 9, 9)));
        QCOMPARE(Functions::setBkdColor(&aEdit, QColor(10, 20, 30)), QColor(9, 9, 9));
        QCOMPARE(aEdit.styleSheet(), QStringLiteral("color: rgb(1, 2, 3); background-color: rgb(10, 20, 30)"));
    }

    void paletteHelpersRefuseNull()
    {
        LogCapture aLog;
        QCOMPARE(Functions::getBkdBrush(nullptr).style(), Qt::NoBrush);
        QCOMPARE(Functions::setBkdBrush(nullptr, QBrush(Qt::red)).style(), Qt::NoBrush);
        QVERIFY(!Functions::hasWhiteBackground(nullptr));
        Functions::setBorderColor(nullptr, QColor(Qt::red));
        QVERIFY(!Functions::setBkdColor(nullptr, QColor(Qt::red)).isValid());
        // One error for each of the five calls above, in call order, so moving a call means moving
        // its message.
        QCOMPARE(aLog.errors(), QStringList({QStringLiteral("pWidget is NULL"), QStringLiteral("pWidget is NULL"),
                                            QStringLiteral("pWindow is NULL"), QStringLiteral("pFrame is NULL"),
                                            QStringLiteral("pTextEdit is NULL")}));
        QVERIFY(!Functions::changeLabelFontColor(nullptr, QColor(Qt::red)));
        // The label helper reports null as a warning, not an error. As the capture spans the whole
        // test, this also shows that the earlier null calls logged no warnings.
        QCOMPARE(aLog.warnings(), QStringList({QStringLiteral("pLabel is NULL")}));
    }
};
