/*
 * Paints cards into images off screen and checks single pixels, or compares an area with the same
 * text drawn by hand into a second image. A test creates its items through a CardFixture, sets
 * what the card should see on the item or the chart, makes the card with makeCard() and paints it
 * with paintCard(). Cards are declared after the fixture, so they are destroyed before the chart
 * canvas they point to. Most positions in the checks follow from a card at (20, 20) that is 130
 * pixels wide.
 */
#include "tst_BusinessCardControl.h"

#include "CardFixture.h"

#include "../support/LogCapture.h"
#include "../support/TestSupport.h"

#include "Functions/Functions.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <memory>

namespace
{
const QSize aImageSize(300, 200);

// Size, format and white fill have to be the same for painted and expected images, since isBlank()
// and the area checks compare whole images or cut-outs of them.
QImage blankImage()
{
    QImage aImage(aImageSize, QImage::Format_ARGB32);
    aImage.fill(Qt::white);
    return aImage;
}

QImage paintCard(BusinessCardControl* pCard)
{
    QImage aImage = blankImage();
    QPainter aPainter(&aImage);
    pCard->doPaint(&aPainter, false);
    return aImage;
}

bool isBlank(const QImage& rImage)
{
    return rImage == blankImage();
}

// A card of the chart's canvas that belongs to no box.
std::unique_ptr<BusinessCardControl> makeCard(CardFixture& f, Item* pItem, const QSize& aSize,
                                              const QPoint& aPos = QPoint(20, 20), bool bManager = false)
{
    // The card keeps a pointer to the canvas, which belongs to the chart in f. The caller
    // therefore has to let go of the card before f ends.
    auto pCard = std::make_unique<BusinessCardControl>(pItem, aSize, bManager, f.canvas(), nullptr);
    pCard->move(aPos, false);
    return pCard;
}

// A QColor made from a QRgb ignores alpha, so the result compares directly with opaque colours.
QColor pixel(const QImage& rImage, int x, int y)
{
    return QColor(rImage.pixel(x, y));
}
} // namespace

void TestBusinessCardControl::pointSizeFollowsHeight_data()
{
    QTest::addColumn<int>("iHeight");
    QTest::addColumn<int>("iPointSize");

    // The heights lie on both sides of each step: from 18 to 19 the size goes from 3 to 5, from 25
    // to 26 from 5 to 6, and from 31 to 32 from 6 to 8.
    QTest::newRow("18") << 18 << 3;
    QTest::newRow("19") << 19 << 5;
    QTest::newRow("25") << 25 << 5;
    QTest::newRow("26") << 26 << 6;
    QTest::newRow("31") << 31 << 6;
    QTest::newRow("32") << 32 << 8;
}

void TestBusinessCardControl::pointSizeFollowsHeight()
{
    QFETCH(int, iHeight);
    QFETCH(int, iPointSize);

    CardFixture f;
    auto pCard = makeCard(f, f.person(QStringLiteral("Ann Archer")), QSize(130, iHeight));
    // The font is read after painting, so the check covers the size the card really painted with.
    // The static function has to give the same answer.
    paintCard(pCard.get());
    QCOMPARE(pCard->getFont().pointSize(), iPointSize);
    QCOMPARE(BusinessCardControl::getPointSizeForHeight(iHeight), iPointSize);
}

void TestBusinessCardControl::tinyCards_data()
{
    QTest::addColumn<int>("iHeight");
    QTest::addColumn<bool>("bPainted");

    QTest::newRow("2 pixels: nothing") << 2 << false;
    QTest::newRow("3 pixels: the framed rectangle") << 3 << true;
    QTest::newRow("4 pixels: the framed rectangle") << 4 << true;
}

void TestBusinessCardControl::tinyCards()
{
    QFETCH(int, iHeight);
    QFETCH(bool, bPainted);

    CardFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann Archer"));
    // A red ground sets the fill apart from both the white image and the grey frame.
    pAnn->setBkdColor(Qt::red);
    auto pCard = makeCard(f, pAnn, QSize(130, iHeight));
    const QImage aImage = paintCard(pCard.get());
    if (!bPainted)
    {
        // At 2 pixels the image must stay untouched, and the pixel checks below don't apply.
        QVERIFY(isBlank(aImage));
        return;
    }
    // Frame in light grey, the item's colour inside, no shadow, no picture.
    QCOMPARE(pixel(aImage, 20, 20), QColor(Qt::lightGray));
    // The frame's far corner lies at position plus size: a height of 3 puts it at (150, 23).
    QCOMPARE(pixel(aImage, 150, 20 + iHeight), QColor(Qt::lightGray));
    QCOMPARE(pixel(aImage, 80, 22), QColor(Qt::red));
    // Two pixels beyond that corner, where a shadow would show, the image has to be white still.
    QCOMPARE(pixel(aImage, 152, 22 + iHeight), QColor(Qt::white));
    // Walks the whole first row inside the frame, from x 21 to 149. A single pixel of a picture or
    // name would break the red line.
    for (int x = 21; x < 150; ++x)
        QCOMPARE(pixel(aImage, x, 21), QColor(Qt::red));
}

void TestBusinessCardControl::cardsBeforeTheOrigin_data()
{
    QTest::addColumn<QPoint>("aPos");
    QTest::addColumn<bool>("bPainted");

    // The rows test position plus size against zero. For the width, -130 + 130 = 0 paints nothing
    // and -129 + 130 = 1 paints; for the height of 33, the same holds for -33 and -32.
    QTest::newRow("wholly left of the origin") << QPoint(-130, 20) << false;
    QTest::newRow("wholly above the origin") << QPoint(20, -33) << false;
    QTest::newRow("one pixel across the left edge") << QPoint(-129, 20) << true;
    QTest::newRow("one pixel across the top edge") << QPoint(20, -32) << true;
}

void TestBusinessCardControl::cardsBeforeTheOrigin()
{
    QFETCH(QPoint, aPos);
    QFETCH(bool, bPainted);

    CardFixture f;
    auto pCard = makeCard(f, f.person(QStringLiteral("Ann Archer")), QSize(130, 33), aPos);
    QImage aImage = blankImage();
    {
        // The block ends the painter before the image is compared.
        QPainter aPainter(&aImage);
        // Shifted so that what the card paints before the origin shows.
        aPainter.translate(150, 50);
        pCard->doPaint(&aPainter, false);
    }
    QCOMPARE(!isBlank(aImage), bPainted);
}

void TestBusinessCardControl::zeroWidthCard()
{
    CardFixture f;
    BusinessCardControl aCard(f.person(QStringLiteral("Ann Archer")), QSize(0, 50), false, nullptr, nullptr);
    // A width of 0 makes the card fall back to its default size, and the given height of 50 is
    // dropped along with it.
    QCOMPARE(aCard.size(false), QSize(130, 33));
    // The argument true asks for the preview values. They stand at -1 until resetPreviewValues()
    // gives them the actual size.
    QCOMPARE(aCard.size(true), QSize(-1, -1));
    QCOMPARE(aCard.pos(false), QPoint(0, 0));
    QVERIFY(aCard.resetPreviewValues());
    QCOMPARE(aCard.size(true), QSize(130, 33));
    // Without a department graph: hierarchical names on, no attributes.
    QVERIFY(aCard.isShowHierarchicalNameParts());
    QVERIFY(!aCard.isThereMoreToPaint());
    QCOMPARE(aCard.parent(), nullptr);
}

void TestBusinessCardControl::fadedCard_data()
{
    QTest::addColumn<int>("iState");
    QTest::addColumn<double>("fOpacity");

    // The states travel as int, so the enumeration needs no registration with Qt's type system;
    // the test casts them back.
    QTest::newRow("normal") << int(IDS_NORMAL) << 1.0;
    QTest::newRow("highlighted") << int(IDS_HIGHLIGHTED) << 1.0;
    QTest::newRow("faded") << int(IDS_FADED) << 0.3;
}

void TestBusinessCardControl::fadedCard()
{
    QFETCH(int, iState);
    QFETCH(double, fOpacity);

    CardFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann Archer"));
    pAnn->setBkdColor(Qt::red);
    auto pCard = makeCard(f, pAnn, QSize(130, 36));
    pCard->setItemDisplayState(ITEM_DISPLAY_STATE(iState));
    const QImage aImage = paintCard(pCard.get());
    // Fill, frame, shadow and picture all take the opacity.
    const auto over = [&](const QColor& aBelow, const QColor& aColor) {
        // Ordinary blending, one channel at a time. At 0.3, red over white keeps 255 in the red
        // channel and leaves 255 * 0.7, about 178, in the other two. At 1.0 the upper colour
        // simply replaces the lower.
        return QColor(qRound(aBelow.red() * (1 - fOpacity) + aColor.red() * fOpacity),
                      qRound(aBelow.green() * (1 - fOpacity) + aColor.green() * fOpacity),
                      qRound(aBelow.blue() * (1 - fOpacity) + aColor.blue() * fOpacity));
    };
    const auto blend = [&](const QColor& aColor) { return over(Qt::white, aColor); };
    // Painting rounds to whole channel values at each layer, so a difference of up to 2 is
    // accepted.
    const auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
    };
    // The point lies near the lower right corner, inside the card and away from its edge. When
    // faded, grey over white and then red over that give about (235, 159, 160).
    const QColor aFill = pixel(aImage, 140, 50);
    // Each layer takes the opacity: the shadow shows through the fill.
    QVERIFY2(near(aFill, over(blend(Qt::gray), Qt::red)), qPrintable(aFill.name()));
    // The card ends at x = 150, so this pixel shows the shadow with no fill above it.
    const QColor aShadow = pixel(aImage, 152, 55);
    QVERIFY2(near(aShadow, blend(Qt::gray)), qPrintable(aShadow.name()));
    if (iState != IDS_FADED)
        QCOMPARE(pixel(aImage, 20, 30), QColor(Qt::lightGray));
    // Picture and name fade too: their darkest pixels at 0.3 over the faded
    // fill and shadow stay light.
    int iDarkest = 255;
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 155; ++x)
            iDarkest = std::min(iDarkest, QColor(aImage.pixel(x, y)).lightness());
    // The bound follows from black at 0.3 over the faded fill: (235, 159, 160) becomes about (165,
    // 111, 112), with a lightness of (165 + 111) / 2 = 138, just above 130. At full opacity the
    // dark pixels have to fall below 100, which proves that something was drawn there.
    if (iState == IDS_FADED)
        QVERIFY2(iDarkest >= 130, qPrintable(QString::number(iDarkest)));
    else
        QVERIFY2(iDarkest < 100, qPrintable(QString::number(iDarkest)));
}

void TestBusinessCardControl::displayName_data()
{
    QTest::addColumn<QString>("strKind");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<bool>("bHierarchical");
    QTest::addColumn<QString>("strShown");

    // The same name runs with the setting off and on. The material row has the setting off too and
    // still keeps its slash, so the shortening applies to the person and not to any text with a
    // slash.
    QTest::newRow("hierarchical parts hidden") << "person" << "Ann Archer/Sales/Acme" << false << "Ann Archer";
    QTest::newRow("hierarchical parts shown") << "person" << "Ann Archer/Sales/Acme" << true << "Ann Archer/Sales/Acme";
    QTest::newRow("a material keeps its slash") << "material" << "Beamer/Room 4" << false << "Beamer/Room 4";
    QTest::newRow("skill marker removed") << "material" << "Skill:Welding" << false << "Welding";
    QTest::newRow("lower-case skill kept") << "material" << "skill:Welding" << false << "skill:Welding";
}

void TestBusinessCardControl::displayName()
{
    QFETCH(QString, strKind);
    QFETCH(QString, strName);
    QFETCH(bool, bHierarchical);
    QFETCH(QString, strShown);

    CardFixture f;
    Item* pItem = nullptr;
    if (strKind == QLatin1String("person"))
    {
        Person* pPerson = f.person(QStringLiteral("Ann Archer"));
        QVERIFY(pPerson->setFullNames({strName}, false));
        pItem = pPerson;
    }
    else
        pItem = f.material(strName);
    // The item itself has to hold the full text, so whatever is missing later was removed by the
    // card.
    QCOMPARE(pItem->getDisplayName(), strName);
    // Set before the card is made and computes its name, because the shown text depends on it.
    f.chart()->setDefaultShowHierarchicalNameParts(bHierarchical);
    auto pCard = makeCard(f, pItem, QSize(130, 36));
    QVERIFY(pCard->computeDisplayName());
    QCOMPARE(pCard->getDisplayName(), strShown);

    // The painted name: the same text, drawn where the picture ends.
    const QImage aImage = paintCard(pCard.get());
    QPixmap aPixmap = pCard->getPixmap(false);
    // The text starts where the picture ends, so the expected image needs the width of the picture
    // used: the item's own, or else the standard one.
    if (aPixmap.isNull())
        aPixmap = pCard->getStandardBitmap();
    const QSize aShown = Functions::getPictureSize(QSize(40, 33), aPixmap);
    QImage aExpected = blankImage();
    {
        QPainter aPainter(&aExpected);
        // Smoothed letter edges mix with the colour beneath them, so the text has to be drawn over
        // the card's own fill to match pixel by pixel.
        aPainter.fillRect(QRect(20, 20, 130, 36), pCard->brush());
        QFont aFont = pCard->getFont();
        aFont.setWeight(QFont::Light);
        aPainter.setFont(aFont);
        aPainter.setPen(Qt::black);
        const int iLine = std::min(QFontMetrics(aFont).height(), 36);
        // The text box holds whole lines only. With a line height of 15, 33 / 15 gives 2 and the
        // box is 30 pixels high, so no third line can appear cut in half. Limiting the line height
        // to 36 keeps it within the card.
        aPainter.drawText(QRect(20 + 1 + aShown.width(), 22, 130 - aShown.width() - 4, (33 / iLine) * iLine),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, strShown);
    }
    // The compared area starts one pixel to the right of the text box and ends one pixel before
    // it, which keeps picture and frame out of the comparison.
    const QRect aNameArea(20 + 2 + aShown.width(), 22, 130 - aShown.width() - 6, 30);
    QCOMPARE(aImage.copy(aNameArea), aExpected.copy(aNameArea));
}

void TestBusinessCardControl::attributeRows_data()
{
    QTest::addColumn<QStringList>("strListTelephones");
    QTest::addColumn<QString>("strEMail");
    QTest::addColumn<QString>("strTelephoneShown");
    QTest::addColumn<bool>("bEMailElided");

    QTest::newRow("two telephone numbers joined") << QStringList{"111", "222"} << "a@b.c" << "111, 222" << false;
    // This address has to be too wide for its column, while the short one above has to fit.
    QTest::newRow("a long address ends in an ellipsis")
        << QStringList{"111"} << "someone.with.a.very.long.name@departments.example.com" << "111" << true;
}

void TestBusinessCardControl::attributeRows()
{
    QFETCH(QStringList, strListTelephones);
    QFETCH(QString, strEMail);
    QFETCH(QString, strTelephoneShown);
    QFETCH(bool, bEMailElided);

    CardFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann Archer"));
    pAnn->setTelephoneNumbers(strListTelephones);
    pAnn->setEMailAddress(strEMail);
    f.chart()->setDefaultShowTelephoneNumbers(true);
    f.chart()->setDefaultShowEMailAddresses(true);
    // Asked for after both attributes are switched on, so that the height can include their two
    // rows.
    const int iHeight = f.chart()->calculateBusinessCardHeight();
    const int w = 130;
    auto pCard = makeCard(f, pAnn, QSize(w, iHeight));
    QVERIFY(pCard->isThereMoreToPaint());
    const QImage aImage = paintCard(pCard.get());

    // The rows as the card should paint them, with the font it used.
    const QFont aFont = pCard->getFont();
    const QFontMetrics aMetrics(aFont);
    const int iLine = std::min(aMetrics.height(), iHeight);
    const QSize aShown = Functions::getPictureSize(QSize(40, 33), pCard->getStandardBitmap());
    const int iFirstRow = 20 + aShown.height() + 1;
    // The value column starts 45 pixels into the card and is 130 - 47 = 83 wide, so it ends at 65
    // + 83 = 148, two pixels before the card's right edge.
    const QString strEMailShown = aMetrics.elidedText(strEMail, Qt::ElideRight, w - 47);
    // Checks the test data itself: 0x2026 is the ellipsis that elidedText() appends. With a font
    // so narrow that the long address fits, the row would no longer test shortening.
    QCOMPARE(strEMailShown.endsWith(QChar(0x2026)), bEMailElided);
    QImage aExpected = blankImage();
    {
        QPainter aPainter(&aExpected);
        aPainter.setFont(aFont);
        int iRow = iFirstRow;
        for (const auto& aRow : {qMakePair(QStringLiteral("Tel.:"), strTelephoneShown),
                                 qMakePair(QStringLiteral("E-mail:"), strEMailShown)})
        {
            aPainter.setPen(Qt::darkGray);
            aPainter.drawText(QRect(23, iRow, w - 47, iLine - 1), 0, aRow.first);
            aPainter.setPen(Qt::black);
            aPainter.drawText(QRect(65, iRow, w - 47, iLine - 1), Qt::TextWordWrap, aRow.second);
            // Rows are set one pixel closer than the line height: a height of 14 moves the next
            // row down by 13.
            iRow += iLine - 1;
        }
    }
    // Covers both rows from x 22 to 147, which leaves out the frame. The expected image has no
    // fill of its own, so the match also requires a white ground behind the rows.
    const QRect aRows(22, iFirstRow, w - 4, 2 * (iLine - 1));
    QCOMPARE(aImage.copy(aRows), aExpected.copy(aRows));
    // The separator above the rows, in dark red.
    QCOMPARE(pixel(aImage, 20 + w - 4, 20 + aShown.height() - 2), QColor(Qt::darkRed));
}

void TestBusinessCardControl::managerCardIsFramedBlack()
{
    CardFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann Archer"));
    auto pMember = makeCard(f, pAnn, QSize(130, 36));
    // Same person, size and place as the member card, so the differences found come from the
    // manager flag alone.
    auto pManager = makeCard(f, pAnn, QSize(130, 36), QPoint(20, 20), true);
    QCOMPARE(pixel(paintCard(pMember.get()), 100, 20), QColor(Qt::lightGray));
    const QImage aManagerImage = paintCard(pManager.get());
    QCOMPARE(pixel(aManagerImage, 100, 20), QColor(Qt::black));
    // The manager picture differs from the member's.
    QVERIFY(pManager->getStandardBitmap().toImage() != pMember->getStandardBitmap().toImage());
    pManager->setSelected(true);
    const QImage aSelected = paintCard(pManager.get());
    QCOMPARE(pixel(aSelected, 100, 20), QColor(Qt::darkBlue));
    // The second row of pixels is dark blue as well, so the frame of a selected card is at least
    // two pixels thick; selection also takes precedence over the manager's black.
    QCOMPARE(pixel(aSelected, 100, 21), QColor(Qt::darkBlue));
}

void TestBusinessCardControl::nameBesideAMissingPicture()
{
    CardFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann Archer"));
    auto pCard = makeCard(f, pAnn, QSize(130, 36));
    // Without a main window there are no standard pictures.
    AppWin* pWindow = pAppWin;
    // The card already exists at this point, so the missing window affects only the two paintings.
    pAppWin = nullptr;
    LogCapture aLog;
    QImage aImage = paintCard(pCard.get());
    // Painted a second time to pin down one warning for each painting, neither suppressed after
    // the first nor doubled.
    paintCard(pCard.get());
    // Put back before the first check, because a failing QCOMPARE leaves the function at once and
    // the fixture would then take down its objects with a null pAppWin.
    pAppWin = pWindow;
    QCOMPARE(aLog.warnings(), (QStringList{"aPixmap should not be NULL", "aPixmap should not be NULL"}));

    // The name starts 41 pixels right of the card's left edge.
    QImage aExpected = blankImage();
    {
        QPainter aPainter(&aExpected);
        QFont aFont = pCard->getFont();
        aFont.setWeight(QFont::Light);
        aPainter.setFont(aFont);
        aPainter.setPen(Qt::black);
        const int iLine = QFontMetrics(aFont).height();
        // The box is the name's usual one with a picture 40 pixels wide: it starts at 20 + 41 = 61
        // and is 130 - 44 = 86 wide, so it ends at 147.
        aPainter.drawText(QRect(20 + 41, 22, 130 - 44, (33 / iLine) * iLine),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, QStringLiteral("Ann Archer"));
    }
    // Starts at x 22, well left of the text, so the empty place of the picture is compared too and
    // has to be white.
    const QRect aNameArea(20 + 2, 22, 130 - 6, 30);
    QCOMPARE(aImage.copy(aNameArea), aExpected.copy(aNameArea));
}

void TestBusinessCardControl::typeNames_data()
{
    QTest::addColumn<QString>("strKind");
    QTest::addColumn<QString>("strTypeName");

    QTest::newRow("person") << "person" << "Pers.";
    QTest::newRow("material resource") << "material" << "Mat.";
    QTest::newRow("workgroup") << "workgroup" << "Group:";
    QTest::newRow("department") << "department" << "Dep.:";
    QTest::newRow("role") << "role" << "Role";
}

void TestBusinessCardControl::typeNames()
{
    // The kind is passed as text because the items can be created only once this test's fixture
    // and database exist.
    QFETCH(QString, strKind);
    QFETCH(QString, strTypeName);

    CardFixture f;
    Item* pItem = nullptr;
    if (strKind == QLatin1String("person"))
        pItem = f.person(QStringLiteral("Ann Archer"));
    else if (strKind == QLatin1String("material"))
        pItem = f.material(QStringLiteral("Beamer"));
    else if (strKind == QLatin1String("workgroup"))
        pItem = f.db()->createAWorkgroup(QStringLiteral("Team"), QString(), QString(), QString(), nullptr);
    else if (strKind == QLatin1String("department"))
        pItem = f.department(QStringLiteral("Sales"));
    else
        pItem = f.db()->createARole(QStringLiteral("Clerk"), QString());
    // The card is made the same way for all five kinds, so the type name can depend on the item
    // alone.
    auto pCard = makeCard(f, pItem, QSize(130, 36));
    QCOMPARE(pCard->getItemTypeName(), strTypeName);
    // Every kind has a picture of its own.
    QVERIFY(!pCard->getStandardBitmap().isNull());
    QCOMPARE(pCard->getOrgaDB(), f.db());
    QVERIFY(pCard->showsThis(pItem));
}

void TestBusinessCardControl::cardWithoutItem()
{
    CardFixture f;
    // Created before the log capture starts, so messages from the constructor don't count. It has
    // neither item, canvas nor box.
    BusinessCardControl aCard(nullptr, QSize(130, 36), false, nullptr, nullptr);
    LogCapture aLog;
    QCOMPARE(aCard.getName(), QStringLiteral("-"));
    QVERIFY(!aCard.computeDisplayName());
    QVERIFY(!aCard.dropPictureFile(QStringLiteral("/tmp/none.png")));
    QVERIFY(!aCard.setBkdColor(Qt::red));
    QVERIFY(!aCard.addKeywords({}));
    QVERIFY(!aCard.editCopy());
    QVERIFY(!aCard.editCut());
    QVERIFY(!aCard.editPaste());
    QVERIFY(!aCard.showsThis(nullptr));
    // The next three calls return nothing, so only the captured messages can show how they ended.
    aCard.openRelationsGraph();
    aCard.showProperties();
    aCard.openItemInLotusNotes();
    QCOMPARE(aCard.createPopupMenu(), nullptr);
    QVERIFY(!aCard.rearrangeParentWindow());
    QCOMPARE(aCard.brush().color(), QColor(Qt::white));
    // The messages are compared as one list in the order they were logged. Adding, removing or
    // moving a call above can therefore change what has to stand here.
    QCOMPARE(aLog.lines(),
             (QStringList{"ERROR !pItem, method should have been derived",
                          "WARN BusinessCard does not show an item. Dropping a picture file is not supported.",
                          "ERROR pItem is NULL", "WARN pItem is NULL", "ERROR getOrgaDB() is NULL",
                          "ERROR getOrgaDB() is NULL", "ERROR getOrgaDB() is NULL", "ERROR pItem is NULL",
                          "WARN No item given", "WARN pItem is NULL",
                          "WARN pItem is NULL (which is okay, if this is a BusinessCardControlItemGraph)",
                          "ERROR pDepartmentGraphWorkspace is NULL", "ERROR pDepartmentGraphWorkspace is NULL"}));
}
