// What a card shows and how it paints itself: the display name, the type
// name, the picture, the fill and the attribute rows.

#include "BusinessCards/BusinessCardControl.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/CardFonts.h"
#include "BusinessCards/CardLookPaint.h"
#include "BusinessCards/CardTextLayout.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "Functions/Functions.h"
#include "Functions/Prefetch.h"
#include "Graph/PlainRaster.h"
#include "Graph/RectPaint.h"
#include "Items/Group/Workgroup.h"
#include "Items/Item.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace
{
// Pen shared by doPaint, drawCardFrame and CardLookPaint, so that both ways of painting a card
// draw lines with the same caps and joins.
QPen cardPen(const QColor& aColor, int iWidth)
{
    return QPen(QBrush(aColor), iWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
// Whether a card at aCard draws anything: at least three pixels high and
// not wholly left of or above the device.
bool isDrawnAt(const QRect& aCard)
{
    return aCard.height() >= 3 && aCard.x() > -aCard.width() && aCard.y() > -aCard.height();
}

// The card's frame over its fill, with a shadow below a card higher than
// ten pixels; a selected card's frame is wider, a manager's darker.
void drawCardFrame(QPainter* pPainter, const QRect& aCard, const QBrush& aFill, bool bSelected, bool bManager)
{
    if (aCard.height() > 10)
    {
        // The shadow is drawn first and moved by three pixels, so the frame painted over it leaves
        // just a strip at the right and at the bottom.
        pPainter->setBrush(QBrush(Qt::gray, Qt::SolidPattern));
        pPainter->setPen(Qt::NoPen);
        RectPaint::drawRect(pPainter, aCard.translated(3, 3));
    }
    pPainter->setBrush(aFill);
    // Selection is tested first: a selected manager's card gets the blue frame, not the black one.
    if (bSelected)
        pPainter->setPen(cardPen(Qt::darkBlue, 3));
    else if (bManager)
        pPainter->setPen(cardPen(Qt::black, 1));
    else
        pPainter->setPen(cardPen(Qt::lightGray, 1));
    RectPaint::drawRect(pPainter, aCard);
}
} // namespace

// ---------------------------------------------------------------------------
// Names

bool BusinessCardControl::computeDisplayName()
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_ERROR("!pItem, method should have been derived");
        return false;
    }
    QString strName = pItem->getDisplayName();
    // Only a person's name is cut, at its first slash: "Ann Lee/Sales/North" becomes "Ann Lee".
    // Other items keep their slashes, and a name without one stays whole.
    if (pItem->getItemType() == ORGA_ITEM_PERSON && !isShowHierarchicalNameParts())
    {
        const int iSlash = strName.indexOf(QLatin1Char('/'));
        if (iSlash >= 0)
            strName.truncate(iSlash);
    }
    // Skills are shown without their marker; the check is case-sensitive.
    if (strName.startsWith(QLatin1String("Skill:")))
        strName.remove(0, 6);
    // Kept in the card because doPaint, finishLook and finishName read it from there;
    // computeDisplayName must run before them whenever the name or its flag may have changed.
    strDisplayName = strName;
    return true;
    QM_GUARD_END(false)
}

// The name is looked up once and then kept, so a later change of the item's type does not show. An
// unhandled type leaves it empty, and the next call tries and logs again.
QString BusinessCardControl::getItemTypeName()
{
    QM_GUARD_BEGIN
    if (!strItemTypeName.isEmpty())
        return strItemTypeName;
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return QString();
    }
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        strItemTypeName = tr("Pers.");
        break;
    case ORGA_ITEM_MATERIAL:
        strItemTypeName = tr("Mat.");
        break;
    case ORGA_ITEM_WORKGROUP:
        strItemTypeName = tr("Group:");
        break;
    case ORGA_ITEM_DEPARTMENT:
        strItemTypeName = tr("Dep.:");
        break;
    case ORGA_ITEM_ROLE:
        strItemTypeName = tr("Role");
        break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_-type: %1").arg(int(pItem->getItemType())));
        break;
    }
    return strItemTypeName;
    QM_GUARD_END(QString())
}

// ---------------------------------------------------------------------------
// Pictures and fill

QPixmap BusinessCardControl::getPixmap(bool bStandardIfNone) const
{
    QM_GUARD_BEGIN
    return pItem ? pItem->getPhoto(bStandardIfNone, false, false) : QPixmap();
    QM_GUARD_END(QPixmap())
}

// The picture for a card without a photo, as getShownPixmap uses it. A workgroup's own photo still
// goes first here, and a server has a picture apart from other material. What is read here must
// also be compared in getPictureInputs.
QPixmap BusinessCardControl::getStandardBitmap() const
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return QPixmap();
    }
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return pItem->getPhoto(true, bManager, false);
    case ORGA_ITEM_MATERIAL:
        if (static_cast<Material*>(pItem)->isServer())
            return pAppWin ? pAppWin->getPixmapServer() : QPixmap();
        return pItem->getPhoto(true, false, false);
    case ORGA_ITEM_WORKGROUP:
    {
        if (pItem->hasPhoto())
            return pItem->getPhoto(false, false, false);
        // The 32 x 32 picture of the workgroup's type.
        return pAppWin ? pAppWin->getPixmapWorkgroup(static_cast<Workgroup*>(pItem)->getWorkgroupType(), false)
                       : QPixmap();
    }
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
        return pItem->getPhoto(true, false, false);
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_-type: %1").arg(int(pItem->getItemType())));
        return QPixmap();
    }
    QM_GUARD_END(QPixmap())
}

// Decides in doPaint and startLook whether the card has a frame and a shadow, and so whether it
// can hide what lies beneath it.
bool BusinessCardControl::isShowBCRectangle() const
{
    return true;
}

// White unless the graph shows native colours and the item has a valid one. That colour may be
// translucent, which is why startLook checks its alpha.
QBrush BusinessCardControl::brush() const
{
    QM_GUARD_BEGIN
    if (pItem && pDepartmentGraph && pDepartmentGraph->isShowNativePersonColors() && pItem->getBkdColor().isValid())
        return QBrush(pItem->getBkdColor(), Qt::SolidPattern);
    return QBrush(Qt::white, Qt::SolidPattern);
    QM_GUARD_END(QBrush(Qt::white, Qt::SolidPattern))
}

// True as soon as one of the eight row flags is set, even without an item; the dividing line is
// then drawn with no rows below. The flag for hierarchical names is not asked, as it changes the
// name and adds no row.
bool BusinessCardControl::isThereMoreToPaint() const
{
    return isShowEMailAddresses() || isShowInitials() || isShowMobileNumbers() || isShowEmployeeIDs() ||
           isShowSalutations() || isShowShortNames() || isShowStatus() || isShowTelephoneNumbers();
}

// ---------------------------------------------------------------------------
// Painting

CardTextLayout& BusinessCardControl::nameLayout()
{
    // Created at the first use, so a card that never lays out its name has none. The const methods
    // cannot create it and test pNameLayout for null.
    if (!pNameLayout)
        pNameLayout = std::make_unique<CardTextLayout>();
    return *pNameLayout;
}

// Steps down with the height of the card: 32 pixels give 8 points, 31 give 6, 25 give 5 and 18
// give 3.
int BusinessCardControl::getPointSizeForHeight(int iHeight)
{
    if (iHeight >= 32)
        return 8;
    if (iHeight >= 26)
        return 6;
    if (iHeight >= 19)
        return 5;
    return 3;
}

QPixmap BusinessCardControl::getShownPixmap() const
{
    // The photo, else the picture of the kind (the manager picture for the
    // manager's card).
    QPixmap aPixmap = getPixmap(false);
    if (aPixmap.isNull())
        aPixmap = getStandardBitmap();
    return aPixmap;
}

// A null pixmap reports 0 x 0, which QSize counts as valid. It is turned into an invalid size so
// that the other overload reserves the whole box for it.
QSize BusinessCardControl::getShownPictureSize(const QPixmap& aPixmap, int h)
{
    return getShownPictureSize(aPixmap.isNull() ? QSize() : aPixmap.size(), h);
}

QSize BusinessCardControl::getShownPictureSize(const QSize& aPicture, int h)
{
    // The box is 40 wide and at most 33 high, less on low cards: a height of 50 gives 33, a height
    // of 20 gives 18.
    const QSize aPictureBox(40, std::min(33, h - 2));
    // Without a picture the full box is kept free, so the name starts 40 pixels further right even
    // then.
    return aPicture.isValid() ? Functions::getPictureSize(aPictureBox, aPicture) : aPictureBox;
}

// Holds whole lines only, within the top 33 pixels. With a card 50 high and lines of 13, 33 / 13
// gives 2 lines and a height of 26; a width of 150 and a picture of 40 leave 106 for the text. A
// line height of 0 gives an empty rectangle instead of a division by zero.
QRect BusinessCardControl::nameRect(int x, int y, int w, int h, int iPictureWidth, int iLineHeight)
{
    const int iNameLines = iLineHeight > 0 ? std::min(h, 33) / iLineHeight : 0;
    return QRect(x + 1 + iPictureWidth, y + 2, w - iPictureWidth - 4, iNameLines * iLineHeight);
}

// Paints the card in one pass. The two-step way below has to give the same picture, so a change of
// layout, colour or order here must be repeated in startLook, placeStarted, finishLook and
// drawLook.
void BusinessCardControl::doPaint(QPainter* pPainter, bool bPreview)
{
    QM_GUARD_BEGIN
    if (!pPainter)
    {
        QM_LOG_NULL(pPainter);
        return;
    }
    const QRect aCard = rect(bPreview);
    const int w = aCard.width();
    const int h = aCard.height();
    const int x = aCard.x();
    const int y = aCard.y();
    if (!isDrawnAt(aCard) || (iHiddenParts & HP_ALL))
        return;
    pPainter->save();
    pPainter->setOpacity(eDisplayState == IDS_FADED ? 0.3 : 1.0);
    const bool bFramed = isShowBCRectangle();
    const QBrush aFill = brush();
    // Cards 3 or 4 pixels high are a bare rectangle without picture, text or selection frame. This
    // branch leaves early and has to restore the painter itself.
    if (h < 5)
    {
        pPainter->setBrush(aFill);
        if (bFramed)
            pPainter->setPen(cardPen(Qt::lightGray, 1));
        else
            pPainter->setPen(Qt::NoPen);
        RectPaint::drawRect(pPainter, QRect(x, y, w, h));
        pPainter->restore();
        return;
    }
    aFont.setPointSize(getPointSizeForHeight(h));
    aFont.setWeight(QFont::Normal);
    pPainter->setFont(aFont);
    // The height is taken with the normal weight font set just above, before the name's weight is
    // chosen, and is limited to the card's height.
    const int iLineHeight = std::min(nameLayout().lineHeight(pPainter), h);
    if (bFramed)
        drawCardFrame(pPainter, QRect(x, y, w, h), aFill, bSelected, bManager);

    const QPixmap aPixmap = getShownPixmap();
    const QSize aShown = getShownPictureSize(aPixmap, h);
    if (aPixmap.isNull())
        QM_LOG_WARN("aPixmap should not be NULL");
    else if (!(iHiddenParts & HP_PICTURE))
        pPainter->drawPixmap(QRect(x + 1, y + 1, aShown.width(), aShown.height()), aPixmap);
    const int pw = aShown.width();
    const int ph = aShown.height();

    aFont.setWeight(bManager ? QFont::Bold : QFont::Light);
    pPainter->setFont(aFont);
    pPainter->setPen(cardPen(Qt::black, 1));
    computeDisplayName();
    if (!(iHiddenParts & HP_NAME))
        nameLayout().draw(pPainter, nameRect(x, y, w, h, pw, iLineHeight), strDisplayName);
    // aFont is a member and outlives this call; the rows below also need the normal weight back.
    aFont.setWeight(QFont::Normal);

    if (isThereMoreToPaint())
    {
        pPainter->setFont(aFont);
        pPainter->setPen(cardPen(Qt::darkRed, 1));
        pPainter->drawLine(x + pw + 3, y + ph - 2, x + w - 3, y + ph - 2);
        if (pItem)
        {
            // The value column starts at x + 45 and ends two pixels before the card's right edge:
            // a card 150 wide leaves 103.
            const int iValueWidth = w - 47;
            const int iRowHeight = iLineHeight - 1;
            // Rows start one pixel below the picture and follow each other at the line height less
            // one. With y = 0, a picture 33 high and lines of 13 they begin at 34, 46 and 58.
            int iRow = y + ph + 1;
            const QFontMetrics aMetrics = pPainter->fontMetrics();
            auto paintRow = [&](bool bShown, const QString& strLabel, const QString& strValue) {
                // A hidden row returns before iRow moves on, so the shown rows close up without
                // gaps.
                if (!bShown)
                    return;
                pPainter->setPen(cardPen(Qt::darkGray, 1));
                pPainter->drawText(QRect(x + 3, iRow, iValueWidth, iRowHeight), 0, strLabel);
                pPainter->setPen(cardPen(Qt::black, 1));
                pPainter->drawText(QRect(x + 45, iRow, iValueWidth, iRowHeight), Qt::TextWordWrap,
                                   aMetrics.elidedText(strValue, Qt::ElideRight, iValueWidth));
                iRow += iRowHeight;
            };
            forEachDetailRow(paintRow);
        }
    }

    // Drawn again after the content, because the picture starts at x + 1 and covers the inner part
    // of the wide outline drawn by drawCardFrame.
    if (bSelected)
    {
        pPainter->setBrush(Qt::NoBrush);
        pPainter->setPen(cardPen(Qt::darkBlue, 3));
        pPainter->drawRect(x, y, w, h);
    }
    pPainter->restore();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Painting in two steps: doPaint's picture, prepared on this thread and
// drawn by any

void BusinessCardControl::prefetchLook() const
{
    // Steps through aLook in strides of 64 bytes. As the object may begin in the middle of a cache
    // line, its last byte is fetched as well: 200 bytes that begin 60 into a line end in a line
    // the strides do not touch. These are hints and change no value.
    const char* pLook = reinterpret_cast<const char*>(&aLook);
    for (size_t n = 0; n < sizeof(Look); n += 64)
        Prefetch::lineForWrite(pLook + n);
    Prefetch::lineForWrite(pLook + sizeof(Look) - 1);
    Prefetch::lineForWrite(&strDisplayName);
    Prefetch::lineForWrite(&aFont);
    Prefetch::line(&eDisplayState);
}

// First step of painting a frame in two steps, for the application's thread: startLook picks fonts
// and name, placeLook the picture and rectangles. startLookApart and placeLookApart do the same on
// other threads where nothing has to be fetched. finishLook then prepares the content, finishName
// or breakNameLines complete a name left for later, and drawLook paints. drawLook does not test
// bStarted, so it is meant for cards whose finishLook returned true.
BusinessCardControl::PaintParts BusinessCardControl::beginLook(QPainter* pPainter, CardFonts* pFonts)
{
    QM_GUARD_BEGIN
    aLook.bStarted = false;
    aLook.iNameFont = -1;
    aLook.iTextFont = -1;
    if (!pPainter)
    {
        QM_LOG_NULL(pPainter);
        return PaintParts();
    }
    if (!pFonts)
    {
        QM_LOG_NULL(pFonts);
        return PaintParts();
    }
    if (!startLook(pPainter, pFonts, *pFonts))
        return PaintParts();
    return placeLook();
    QM_GUARD_END(PaintParts())
}

// Passes no painter and no font set to add to, so a font can only be looked up. On false a font
// was missing or an exception came up, and the card still needs beginLook.
bool BusinessCardControl::startLookApart(const CardFonts& rFonts)
{
    // Any thread, for its own cards: writes this card only, logs nothing.
    try
    {
        return startLook(nullptr, nullptr, rFonts);
    }
    catch (const std::exception&)
    {
        aLook.bStarted = false;
        return false;
    }
}

// True with bStarted unset means that the card has nothing to draw; false means that a font is not
// in the set. Callers have to tell the two apart, since only the second calls for another try.
bool BusinessCardControl::startLook(QPainter* pPainter, CardFonts* pFonts, const CardFonts& rFonts)
{
    Look& rLook = aLook;
    rLook.bStarted = false;
    rLook.iNameFont = -1;
    rLook.iTextFont = -1;
    // -1 stands for a name whose ink has no known bounds; placeStarted then reports no bounds for
    // the card.
    rLook.iNameSide = -1;
    const QRect aCard = rect(false);
    const int h = aCard.height();
    if (!isDrawnAt(aCard))
        return true;
    rLook.bStarted = true;
    rLook.aCard = aCard;
    rLook.fOpacity = eDisplayState == IDS_FADED ? 0.3 : 1.0;
    rLook.bFramed = isShowBCRectangle();
    rLook.aFill = brush();
    rLook.bSmall = h < 5;
    // True only if the fill hides what is beneath: not faded, a solid pattern and full alpha. It
    // becomes bCovering in the parts, so a wrong true here would let a caller take visible cards
    // for hidden ones.
    rLook.bOpaque = eDisplayState != IDS_FADED && rLook.aFill.style() == Qt::SolidPattern &&
                    rLook.aFill.color().alpha() == 255;
    // A small card draws no text and so needs neither fonts nor a name.
    if (rLook.bSmall)
        return true;
    // Gives the font's number in the set. A missing font is added only if pFonts was passed;
    // otherwise the result stays negative.
    auto fontOf = [&](const QFont& rCardFont) {
        const int iFound = rFonts.findCardFont(rCardFont);
        return iFound >= 0 || !pFonts ? iFound : pFonts->cardFont(pPainter, rCardFont);
    };
    // The same order of size and weights as in doPaint: normal for the rows, bold or light for the
    // name, then back to normal.
    aFont.setPointSize(getPointSizeForHeight(h));
    aFont.setWeight(QFont::Normal);
    rLook.iTextFont = fontOf(aFont);
    aFont.setWeight(bManager ? QFont::Bold : QFont::Light);
    rLook.iNameFont = fontOf(aFont);
    aFont.setWeight(QFont::Normal);
    if (rLook.iTextFont < 0 || rLook.iNameFont < 0)
    {
        rLook.bStarted = false;
        return false;
    }
    rLook.iLineHeight = std::min(rFonts.lineHeight(rLook.iTextFont), h);
    // The name is clipped to its rectangle unless it fits in it; a text
    // that fits may still reach past its line box by a glyph's bearing at
    // the sides and by a pixel of rounding above and below. Marks stacked
    // above or below letters, as other scripts have them, are not bounded
    // here: such a name is never left out.
    computeDisplayName();
    // Covers Latin letters up to U+017F: a name with "é" (U+00E9) has bounds, one with "Ω"
    // (U+03A9) has none. An empty name passes.
    const bool bBoundedScript = std::all_of(strDisplayName.cbegin(), strDisplayName.cend(),
                                            [](QChar c) { return c.unicode() < 0x0180; });
    if (bBoundedScript)
        rLook.iNameSide = rFonts.overhang(rLook.iNameFont) + 1;
    return true;
}

// Fetches pixmaps and therefore belongs to the application's thread. It must follow startLook,
// whose rectangle and line height placeStarted reads.
BusinessCardControl::PaintParts BusinessCardControl::placeLook()
{
    QM_GUARD_BEGIN
    Look& rLook = aLook;
    if (!rLook.bStarted)
        return PaintParts();
    if (rLook.bSmall)
        return placeStarted();
    // The picture of the kind is kept between frames while what it is
    // fetched from stays: thousands of cards fetch one at every frame.
    PictureInputs aInputs;
    // False for a card with a photo or without an item; its picture is then fetched at each call
    // and not marked as kept.
    const bool bKeepable = getPictureInputs(&aInputs);
    if (!bKeepable || !rLook.bPictureKept || !(aInputs == rLook.aPictureInputs))
    {
        rLook.aPixmap = getShownPixmap();
        // An image: pixmaps belong to the application's thread.
        rLook.aShownPicture = rLook.aPixmap.toImage();
        // A null pixmap is again stored as an invalid size, which placeStarted takes as no picture
        // to draw.
        rLook.aPictureSize = rLook.aPixmap.isNull() ? QSize() : rLook.aPixmap.size();
        // A picture that could not be loaded is asked for again.
        rLook.bPictureKept = bKeepable && !rLook.aPixmap.isNull();
        rLook.aPictureInputs = aInputs;
    }
    return placeStarted();
    QM_GUARD_END(PaintParts())
}

// False means that the picture must be fetched first: pParts is then untouched and the card has to
// go through placeLook. A card that has not been started gives empty parts and true, as it needs
// no further work.
bool BusinessCardControl::placeLookApart(PaintParts* pParts)
{
    // Any thread, for its own cards: writes this card only, logs nothing.
    Look& rLook = aLook;
    if (!rLook.bStarted)
    {
        *pParts = PaintParts();
        return true;
    }
    PictureInputs aInputs;
    // The tests run from left to right: a small card has no picture and passes at once, and the
    // inputs are read only if a picture was kept at all.
    if (!rLook.bSmall &&
        (!rLook.bPictureKept || !getPictureInputs(&aInputs) || !(aInputs == rLook.aPictureInputs)))
        return false;
    *pParts = placeStarted();
    return true;
}

// The key under which a kept picture stays valid. Whatever getStandardBitmap begins to read has to
// be added here, or cards go on showing the old picture. pInputs is written only when the result
// is true.
bool BusinessCardControl::getPictureInputs(PictureInputs* pInputs) const
{
    // What getPixmap(false) and getStandardBitmap read for a card with an
    // item and without a photo; the card of the relation graph shows the
    // pictures of tags, countries and languages only on cards without an
    // item. The photo, whose pixels may change with it, is fetched anew.
    if (!pItem || pItem->hasPhoto())
        return false;
    PictureInputs aInputs;
    aInputs.pWindow = pAppWin;
    aInputs.iKind = pItem->getItemType();
    aInputs.bManager = bManager;
    aInputs.bSkill = pItem->isSkill();
    // The same number can mean a sex, a workgroup type or a server; iKind, stored beside it, tells
    // them apart. Kinds without a case keep the default.
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        aInputs.iVariant = static_cast<const Person*>(pItem)->getSex();
        break;
    case ORGA_ITEM_WORKGROUP:
        aInputs.iVariant = static_cast<const Workgroup*>(pItem)->getWorkgroupType();
        break;
    case ORGA_ITEM_MATERIAL:
        aInputs.iVariant = static_cast<const Material*>(pItem)->isServer() ? 1 : 0;
        break;
    default:
        break;
    }
    *pInputs = aInputs;
    return true;
}

// Works out the rectangles from aLook without fetching anything, which lets both placeLook and
// placeLookApart end here. They are stored for finishLook and drawLook and also returned. An
// invalid aBounds means that the card may draw anywhere.
BusinessCardControl::PaintParts BusinessCardControl::placeStarted()
{
    Look& rLook = aLook;
    const int x = rLook.aCard.x();
    const int y = rLook.aCard.y();
    const int w = rLook.aCard.width();
    const int h = rLook.aCard.height();
    PaintParts aParts;
    // For a card at (10,10) of 100 x 40 the bounds are (8,8) with 106 x 46: they reach to x = 113,
    // past the shadow, which ends at 112.
    aParts.bPainted = true;
    // With the shadow and the wide outline of a selected card.
    aParts.aBounds = QRect(x - 2, y - 2, w + 6, h + 6);
    if (rLook.bSmall)
    {
        // A framed rectangle covers its outline too.
        aParts.aFrame = rLook.bFramed ? QRect(x, y, w + 1, h + 1) : QRect(x, y, w, h);
        aParts.bCovering = rLook.bOpaque;
        rLook.aBounds = aParts.aBounds;
        return aParts;
    }
    if (rLook.bFramed)
    {
        aParts.aFrame = QRect(x, y, w + 1, h + 1);
        // The same limit of ten pixels as in drawCardFrame and drawLookFrame; the three must
        // change together.
        if (h > 10)
            aParts.aShadow = QRect(x + 3, y + 3, w, h);
        // Only a framed card can cover, because without the frame the fill is not drawn.
        aParts.bCovering = rLook.bOpaque;
    }
    // Computed even without a picture, since the name, the dividing line and the rows are placed
    // relative to this size.
    const QSize aShown = getShownPictureSize(rLook.aPictureSize, h);
    rLook.aPictureRect = QRect(x + 1, y + 1, aShown.width(), aShown.height());
    if (rLook.aPictureSize.isValid())
        aParts.aPicture = rLook.aPictureRect;
    rLook.aNameRect = nameRect(x, y, w, h, aShown.width(), rLook.iLineHeight);
    if (rLook.iNameSide >= 0)
    {
        // With a side margin of 4 a name rectangle at (51,12) of 56 x 26 grows to (47,10) and 64 x
        // 30. The two rows above and below are the ones drawLook allows for when it decides to
        // skip a name.
        aParts.aNameInk = rLook.aNameRect.adjusted(-rLook.iNameSide, -2, rLook.iNameSide, 2);
        aParts.aBounds |= aParts.aNameInk;
    }
    else
        aParts.aBounds = QRect();
    rLook.aBounds = aParts.aBounds;
    return aParts;
}

// Turns the placed card into what drawLook reads: picture, name and rows. With bNameLater the name
// is left entirely to finishName; otherwise bBreakLater is passed on to the layout, and
// needsNameBreak tells whether breakNameLines is still due. False means that the card is not to be
// drawn.
bool BusinessCardControl::finishLook(const CardFonts& rFonts, Qt::LayoutDirection eDirection, bool bBreakLater,
                                     bool bNameLater)
{
    QM_GUARD_BEGIN
    Look& rLook = aLook;
    rLook.bNamePending = false;
    if (!rLook.bStarted || (iHiddenParts & HP_ALL))
        return false;
    // aLook lives on between frames, so the content of the last one is cleared first; rows would
    // otherwise pile up.
    rLook.aPicture = QImage();
    rLook.bName = false;
    rLook.bMore = false;
    rLook.aListRows.clear();
    if (rLook.bSmall)
        return true;
    // The numbers were given out in startLook and are only good for the set used there; one beyond
    // the count shows that another set was passed.
    if (rLook.iNameFont < 0 || rLook.iNameFont >= rFonts.count() || rLook.iTextFont < 0 ||
        rLook.iTextFont >= rFonts.count())
    {
        QM_LOG_ERROR("the card's fonts are not the frame's");
        return false;
    }
    const int x = rLook.aCard.x();
    const int y = rLook.aCard.y();
    const int w = rLook.aCard.width();
    const int pw = rLook.aPictureRect.width();
    const int ph = rLook.aPictureRect.height();
    if (rLook.aPixmap.isNull())
        QM_LOG_WARN("aPixmap should not be NULL");
    else if (!(iHiddenParts & HP_PICTURE))
        rLook.aPicture = rLook.aShownPicture;
    if (!(iHiddenParts & HP_NAME))
    {
        rLook.bName = true;
        if (bNameLater)
            rLook.bNamePending = true;
        else
            nameLayout().prepare(rFonts.font(rLook.iNameFont), rFonts.dpi(), eDirection, rLook.aNameRect,
                                 strDisplayName, bBreakLater);
    }
    if (isThereMoreToPaint())
    {
        rLook.bMore = true;
        rLook.aMoreLine = QLine(x + pw + 3, y + ph - 2, x + w - 3, y + ph - 2);
        if (pItem)
        {
            // The columns and row steps repeat those of doPaint. The values are shortened here, so
            // drawLook needs no font metrics.
            const int iValueWidth = w - 47;
            const int iRowHeight = rLook.iLineHeight - 1;
            int iRow = y + ph + 1;
            const QFontMetrics aMetrics(rFonts.font(rLook.iTextFont));
            auto addRow = [&](bool bShown, const QString& strLabel, const QString& strValue) {
                if (!bShown)
                    return;
                rLook.aListRows.append({QRect(x + 3, iRow, iValueWidth, iRowHeight), strLabel,
                                        QRect(x + 45, iRow, iValueWidth, iRowHeight),
                                        aMetrics.elidedText(strValue, Qt::ElideRight, iValueWidth)});
                iRow += iRowHeight;
            };
            forEachDetailRow(addRow);
            // Rows of text are not clipped: they may reach anywhere below.
            if (!rLook.aListRows.isEmpty())
                rLook.aBounds = QRect();
        }
    }
    return true;
    QM_GUARD_END(false)
}

bool BusinessCardControl::needsNameBreak() const
{
    return aLook.bName && pNameLayout && pNameLayout->needsBreak();
}

// The list is indexed by the same font numbers as CardFonts. True also means that there was
// nothing to break; false, that the list has no font for this name, whose lines then remain
// unbroken.
bool BusinessCardControl::breakNameLines(const QVector<CardFonts::ThreadFont>& aListFonts)
{
    // Any thread, for its own cards: writes this card's name only, logs
    // nothing.
    if (!needsNameBreak())
        return true;
    const int iFont = aLook.iNameFont;
    if (iFont < 0 || iFont >= aListFonts.size() || !aListFonts.at(iFont).pFont)
        return false;
    pNameLayout->breakPrepared(*aListFonts.at(iFont).pFont, aListFonts.at(iFont).aRawFont);
    return true;
}

// Does the work finishLook put off with bNameLater: it lays out the name with the breaking
// deferred and then breaks it with the caller's fonts. If the font number is out of range, the
// name stays pending and drawLook leaves it out.
bool BusinessCardControl::finishName(const CardFonts& rFonts, Qt::LayoutDirection eDirection,
                                     const QVector<CardFonts::ThreadFont>& aListFonts)
{
    // Any thread, for its own cards: writes this card's name only, logs
    // nothing (finishLook checked the fonts).
    Look& rLook = aLook;
    if (!rLook.bNamePending)
        return true;
    if (rLook.iNameFont < 0 || rLook.iNameFont >= rFonts.count())
        return false;
    rLook.bNamePending = false;
    nameLayout().prepare(rFonts.font(rLook.iNameFont), rFonts.dpi(), eDirection, rLook.aNameRect, strDisplayName,
                         true);
    return breakNameLines(aListFonts);
}

// While a name is pending the layout may still hold the lines of an earlier frame, so an empty
// list is returned.
QVector<CardTextLayout::PreparedLine> BusinessCardControl::getPreparedNameLines() const
{
    return aLook.bName && !aLook.bNamePending && pNameLayout ? pNameLayout->preparedLines()
                                                             : QVector<CardTextLayout::PreparedLine>();
}

// Pens, brushes and the span target are made once here and reused for the cards drawn with this
// object. The colours and widths repeat those of doPaint. Without a valid kept rectangle the
// target is a default one.
CardLookPaint::CardLookPaint(QPainter* pPainter, const QRect& aKept,
                             const QVector<CardFonts::ThreadFont>& aListFonts)
    : pPainter(pPainter), aKept(aKept), aListFonts(aListFonts),
      aSpans(aKept.isValid() ? RectPaint::targetOf(pPainter, aKept) : RectPaint::Target()),
      aFramePen(cardPen(Qt::lightGray, 1)), aManagerPen(cardPen(Qt::black, 1)),
      aSelectedPen(cardPen(Qt::darkBlue, 3)),
      aTextPen(cardPen(Qt::black, 1)), aMoreLinePen(cardPen(Qt::darkRed, 1)), aLabelPen(cardPen(Qt::darkGray, 1)),
      aShadowBrush(Qt::gray, Qt::SolidPattern), aShadowColor(Qt::gray)
{
}

namespace
{
// drawCardFrame with the frame's pens, the rectangles written as spans
// where the painter would fill them so.
void drawLookFrame(CardLookPaint& rPaint, const QRect& aCard, const QBrush& aFill, bool bSelected, bool bManager)
{
    QPainter* pPainter = rPaint.pPainter;
    // writeRect reports whether it wrote the rectangle; the painter steps in only when it did not.
    // The null last argument stands for a shadow without an outline.
    if (aCard.height() > 10 &&
        !RectPaint::writeRect(rPaint.aSpans, aCard.translated(3, 3), &rPaint.aShadowColor, nullptr))
    {
        pPainter->setBrush(rPaint.aShadowBrush);
        pPainter->setPen(Qt::NoPen);
        RectPaint::drawRect(pPainter, aCard.translated(3, 3));
    }
    const QPen& rPen = bSelected ? rPaint.aSelectedPen : (bManager ? rPaint.aManagerPen : rPaint.aFramePen);
    // A selected card's frame is three pixels wide and goes to the painter; writeRect is given
    // only a colour for the outline, no width.
    if (!bSelected && PlainRaster::isOpaqueSolid(aFill))
    {
        const QColor aFillColor = aFill.color();
        const QColor aPenColor = rPen.color();
        if (RectPaint::writeRect(rPaint.aSpans, aCard, &aFillColor, &aPenColor))
            return;
    }
    pPainter->setBrush(aFill);
    pPainter->setPen(rPen);
    RectPaint::drawRect(pPainter, aCard);
}
} // namespace

// Paints what the earlier steps have stored, in the order of doPaint: frame, picture, name, rows
// and last the selection. The steps that write the card must be over before it is drawn, since
// nothing is locked here.
void BusinessCardControl::drawLook(CardLookPaint& rPaint) const
{
    // Reads the card only, and logs nothing: painters of several threads
    // draw at once. Each step sets what it draws with, as doPaint does
    // after its save; a rectangle written as spans sets nothing.
    QPainter* pPainter = rPaint.pPainter;
    if (!pPainter)
        return;
    const Look& rLook = aLook;
    const int x = rLook.aCard.x();
    const int y = rLook.aCard.y();
    const int w = rLook.aCard.width();
    const int h = rLook.aCard.height();
    pPainter->setOpacity(rLook.fOpacity);
    if (rLook.bSmall)
    {
        if (PlainRaster::isOpaqueSolid(rLook.aFill))
        {
            const QColor aFillColor = rLook.aFill.color();
            const QColor aPenColor = rPaint.aFramePen.color();
            if (RectPaint::writeRect(rPaint.aSpans, rLook.aCard, &aFillColor, rLook.bFramed ? &aPenColor : nullptr))
                return;
        }
        pPainter->setBrush(rLook.aFill);
        if (rLook.bFramed)
            pPainter->setPen(rPaint.aFramePen);
        else
            pPainter->setPen(Qt::NoPen);
        RectPaint::drawRect(pPainter, rLook.aCard);
        return;
    }
    if (rLook.bFramed)
        drawLookFrame(rPaint, rLook.aCard, rLook.aFill, bSelected, bManager);
    // A card that reaches into a band may hold its picture or its name
    // wholly in rows outside it: the picture is drawn within its
    // rectangle, and a name whose card has bounds (its ink known to lie
    // within two rows of its rectangle, see beginLook) within those rows.
    if (!rLook.aPicture.isNull() && rPaint.reaches(rLook.aPictureRect))
        pPainter->drawImage(rLook.aPictureRect, rLook.aPicture);
    const QVector<CardFonts::ThreadFont>& aListFonts = rPaint.aListFonts;
    // Null for a number outside the list or an entry without a font; the text concerned is then
    // skipped.
    auto fontOf = [&](int i) -> const CardFonts::ThreadFont* {
        return i >= 0 && i < aListFonts.size() && aListFonts.at(i).pFont ? &aListFonts.at(i) : nullptr;
    };
    // Without valid bounds the name is drawn whatever the band, as its ink could reach into it.
    // That also holds for cards with detail rows, whose bounds finishLook clears.
    const bool bNameReaches = !rLook.aBounds.isValid() || rPaint.reaches(rLook.aNameRect.adjusted(0, -2, 0, 2));
    if (rLook.bName && !rLook.bNamePending && pNameLayout && bNameReaches && fontOf(rLook.iNameFont))
    {
        pPainter->setPen(rPaint.aTextPen);
        pNameLayout->drawPrepared(pPainter, *fontOf(rLook.iNameFont)->pFont, fontOf(rLook.iNameFont)->aRawFont,
                                  &rPaint.aRun);
    }
    // The line and the rows are not tested against the band, because rows of text are not clipped.
    if (rLook.bMore && fontOf(rLook.iTextFont))
    {
        pPainter->setFont(*fontOf(rLook.iTextFont)->pFont);
        pPainter->setPen(rPaint.aMoreLinePen);
        pPainter->drawLine(rLook.aMoreLine);
        for (const Look::Row& rRow : rLook.aListRows)
        {
            pPainter->setPen(rPaint.aLabelPen);
            pPainter->drawText(rRow.aLabel, 0, rRow.strLabel);
            pPainter->setPen(rPaint.aTextPen);
            pPainter->drawText(rRow.aValue, Qt::TextWordWrap, rRow.strValue);
        }
    }
    if (bSelected)
    {
        pPainter->setBrush(Qt::NoBrush);
        pPainter->setPen(rPaint.aSelectedPen);
        pPainter->drawRect(x, y, w, h);
    }
}

// The one source of order, labels and values for doPaint and finishLook, so the two show the same
// rows. fRow is called for hidden rows too, with false, and must skip them itself. Several
// telephone numbers share one row: "11" and "12" become "11, 12".
void BusinessCardControl::forEachDetailRow(
    const std::function<void(bool, const QString&, const QString&)>& fRow) const
{
    if (!pItem)
        return;
    fRow(isShowSalutations(), tr("Salutat.:"), pItem->getSalutation());
    fRow(isShowInitials(), tr("Initials:"), pItem->getInitials());
    fRow(isShowShortNames(), tr("Short N.:"), pItem->getFirstShortName());
    fRow(isShowStatus(), tr("Status:"), pItem->getStatus4Display());
    fRow(isShowEmployeeIDs(), tr("Pers.id:"), pItem->getEmployeeID());
    fRow(isShowTelephoneNumbers(), tr("Tel.:"), pItem->getTelephoneNumbers().join(QStringLiteral(", ")));
    fRow(isShowMobileNumbers(), tr("Mobile:"), pItem->getMobileNumber());
    fRow(isShowEMailAddresses(), tr("E-mail:"), pItem->getEMailAddress());
}
