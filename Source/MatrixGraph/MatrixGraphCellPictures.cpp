// The pictures the cells show and the member slots group cells record,
// for a paint on one thread and for one band of a paint in bands. A band
// runs on a thread of its own: it draws images made beforehand on the
// windows' thread (a pixmap belongs to that thread) and keeps the member
// slots, which are written to the cells once every band is done.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "International/Country.h"
#include "Items/Item.h"
#include "Items/Person.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QPainter>

namespace
{
// Bounds the image cache in updatePictures; makeCellPhotos skips a matrix with more than half as
// many items.
constexpr int MAX_PICTURE_IMAGES = 1000000;
} // namespace

// Each thread starts with null and sees only the context set on that thread.
thread_local MatrixGraphWorkspace::PaintContext* MatrixGraphWorkspace::pThreadPaintContext = nullptr;

// A context counts only for the workspace it was made for. Another workspace painting on the same
// thread gets null and works as in a plain paint.
MatrixGraphWorkspace::PaintContext* MatrixGraphWorkspace::paintContext() const
{
    PaintContext* pContext = pThreadPaintContext;
    return pContext && pContext->pWorkspace == this ? pContext : nullptr;
}

// Keeps the pointer that was set before, so that scopes can be nested. The context is not copied
// and has to outlive the scope, which must end on the thread it began on.
MatrixGraphWorkspace::ScopedPaintContext::ScopedPaintContext(PaintContext* pContext)
    : pPrevious(pThreadPaintContext)
{
    pThreadPaintContext = pContext;
}

MatrixGraphWorkspace::ScopedPaintContext::~ScopedPaintContext()
{
    pThreadPaintContext = pPrevious;
}

// Takes the projection, scroll offset, pen width and shadow colour once, so that code painting
// with the context can read them from there. The band flag, the picture table and the slot list
// are not set here.
MatrixGraphWorkspace::PaintContext MatrixGraphWorkspace::makePaintContext(QPainter* pPainter,
                                                                          const QRect& aRect) const
{
    PaintContext aContext;
    // The device first: the scroll offsets, and with them the projection,
    // depend on it.
    aContext.bOnWidget = pPainter->device() == this;
    {
        // A provisional context that tells computeProjection and getScrolledY which device is
        // painted on. It needs pWorkspace, or paintContext() would ignore it. The braces end the
        // scope before aDevice is gone, so no pointer to it stays behind.
        PaintContext aDevice;
        aDevice.pWorkspace = this;
        aDevice.bOnWidget = aContext.bOnWidget;
        const ScopedPaintContext aScope(&aDevice);
        aContext.aProjection = computeProjection();
        aContext.iScrolledY = getScrolledY();
    }
    aContext.pWorkspace = this;
    aContext.iPenWidth = pPerspective ? pPerspective->getGridLinePen().width() : 0;
    aContext.aBand = aRect;
    aContext.aShadow = QApplication::palette().color(QPalette::Active, QPalette::Shadow);
    return aContext;
}

// Inside a paint the answer is the colour taken when the context was made, so a palette changed
// meanwhile does not show until the next context.
QColor MatrixGraphWorkspace::shadowColor() const
{
    if (const PaintContext* pContext = paintContext())
        return pContext->aShadow;
    return QApplication::palette().color(QPalette::Active, QPalette::Shadow);
}

// Works with pixmaps, so it belongs on the windows' thread; cellPictureOf calls it only outside a
// band. A missing owner, a missing pAppWin or an unknown kind gives a null pixmap.
QPixmap MatrixGraphWorkspace::pictureOf(const PictureKey& aKey) const
{
    QM_GUARD_BEGIN
    switch (aKey.iKind)
    {
    // The kind tells what pOwner points to, and the cast must name the type cellPicture stored: an
    // Item for photos, a Country for country pictures. These two kinds come first because they do
    // not need pAppWin.
    case PICTURE_PHOTO:
        return aKey.pOwner ? static_cast<const Item*>(aKey.pOwner)->getPhoto(true, false, false) : QPixmap();
    case PICTURE_COUNTRY:
        return aKey.pOwner ? static_cast<const Country*>(aKey.pOwner)->getPixmap() : QPixmap();
    default:
        break;
    }
    if (!pAppWin)
        return QPixmap();
    switch (aKey.iKind)
    {
    case PICTURE_DISABLED_PERSON:
    case PICTURE_DISABLED_MANAGER:
        // The pointer was stored as an Item, so it goes back to Item before the step down to
        // Person. A key of these kinds must therefore belong to a person.
        return aKey.pOwner ? pAppWin->getPixmapDisabledPerson(aKey.iKind == PICTURE_DISABLED_MANAGER,
                                                              static_cast<const Person*>(
                                                                  static_cast<const Item*>(aKey.pOwner))
                                                                  ->getSex())
                           : QPixmap();
    case PICTURE_DISABLED_MATERIAL:
        return pAppWin->getPixmapDisabledMaterial();
    case PICTURE_KEYWORD:
        return pAppWin->getPixmapKeyword();
    case PICTURE_CATEGORY:
        return pAppWin->getPixmapCategory(false);
    case PICTURE_LANGUAGE:
        return pAppWin->getPixmapLanguage();
    case PICTURE_ROLE:
        return pAppWin->getPixmapRole();
    case PICTURE_DISABLED_ROLE:
        return pAppWin->getPixmapDisabledRole();
    default:
        return QPixmap();
    }
    QM_GUARD_END(QPixmap())
}

// Outside a band the result holds a pixmap, inside one a pointer to an image in the shared table.
// That table must not change while a band may still use the pointer.
MatrixGraphWorkspace::CellPicture MatrixGraphWorkspace::cellPictureOf(const PictureKey& aKey) const
{
    PaintContext* pContext = paintContext();
    CellPicture aPicture;
    if (!pContext || !pContext->bInBand)
    {
        aPicture.aPixmap = pictureOf(aKey);
        return aPicture;
    }
    // Every picture a band draws is checked afterwards; one not made yet
    // is made then, and the frame painted once more.
    if (pContext->pUsedPictures)
        pContext->pUsedPictures->append(aKey);
    const auto it = pContext->pPictures ? pContext->pPictures->constFind(aKey)
                                        : QHash<PictureKey, CachedPicture>::const_iterator();
    // The table is tested first, so the default iterator is never compared.
    if (!pContext->pPictures || it == pContext->pPictures->constEnd())
    {
        pContext->bFailed = true;
        // An empty image keeps pImage set, so that drawCellPicture stays off the pixmap path in a
        // band. Nothing is drawn for it, and the key is already noted for updatePictures.
        static const QImage aNone;
        aPicture.pImage = &aNone;
        return aPicture;
    }
    aPicture.pImage = &it.value().aImage;
    return aPicture;
}

MatrixGraphWorkspace::CellPicture MatrixGraphWorkspace::cellPicture(const Item* pItem, int iKind) const
{
    PictureKey aKey;
    aKey.pOwner = pItem;
    aKey.iKind = iKind;
    return cellPictureOf(aKey);
}

MatrixGraphWorkspace::CellPicture MatrixGraphWorkspace::cellPicture(const Country* pCountry, int iKind) const
{
    PictureKey aKey;
    aKey.pOwner = pCountry;
    aKey.iKind = iKind;
    return cellPictureOf(aKey);
}

// An overload of its own, as a bare nullptr would fit both the Item and the Country version. Cells
// asking for the same kind this way share one entry.
MatrixGraphWorkspace::CellPicture MatrixGraphWorkspace::cellPicture(std::nullptr_t, int iKind) const
{
    PictureKey aKey;
    aKey.iKind = iKind;
    return cellPictureOf(aKey);
}

void MatrixGraphWorkspace::drawCellPicture(QPainter* pPainter, const QRect& aTarget, const CellPicture& aPicture)
{
    if (aPicture.pImage)
        pPainter->drawImage(aTarget, *aPicture.pImage);
    else
        pPainter->drawPixmap(aTarget, aPicture.aPixmap);
}

// Returns true when the images held for these keys were all current, false when at least one had
// to be made. A key listed twice is converted once as long as its pixmap stays the same.
bool MatrixGraphWorkspace::updatePictures(const QVector<PictureKey>& aListKeys)
{
    QM_GUARD_BEGIN
    bool bUpToDate = true;
    // Items deleted since leave their images behind: a cache grown far
    // beyond what a frame shows starts again.
    if (aPictureImages.size() > MAX_PICTURE_IMAGES)
        aPictureImages.clear();
    for (const PictureKey& rKey : aListKeys)
    {
        const QPixmap aPixmap = pictureOf(rKey);
        const auto it = aPictureImages.constFind(rKey);
        // cacheKey() identifies a pixmap's contents, so a changed photo is noticed, as is a new
        // item at the address of a deleted one.
        if (it != aPictureImages.constEnd() && it.value().iPixmapKey == aPixmap.cacheKey())
            continue;
        CachedPicture aPicture;
        aPicture.iPixmapKey = aPixmap.cacheKey();
        // A null pixmap is stored too, as a null image: a band then finds the key and does not
        // fail over it.
        aPicture.aImage = aPixmap.toImage();
        aPictureImages.insert(rKey, aPicture);
        bUpToDate = false;
    }
    return bUpToDate;
    QM_GUARD_END(false)
}

// Prepares the photos of the matrix's items ahead of their use in bands. The work is repeated only
// when the matrix or its count of cell changes differs from the last call.
void MatrixGraphWorkspace::makeCellPhotos()
{
    QM_GUARD_BEGIN
    if (!pMatrix || (pPhotosMatrix == pMatrix && iPhotosCellChanges == pMatrix->getCellChanges()))
        return;
    // Noted before the size test, so that a matrix that is too large is not counted again at each
    // call.
    pPhotosMatrix = pMatrix;
    iPhotosCellChanges = pMatrix->getCellChanges();
    if (pMatrix->countItems() > MAX_PICTURE_IMAGES / 2)
        return;
    QVector<PictureKey> aListKeys;
    pMatrix->forEachItem([&aListKeys](int, int, MatrixItem* pMatrixItem) {
        if (pMatrixItem && !pMatrixItem->getTag() && pMatrixItem->getItem())
        {
            PictureKey aKey;
            // Cast to Item so that the address equals the one cellPicture puts in its key;
            // otherwise the lookup could miss.
            aKey.pOwner = static_cast<const Item*>(pMatrixItem->getItem());
            aKey.iKind = PICTURE_PHOTO;
            aListKeys.append(aKey);
        }
    });
    updatePictures(aListKeys);
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::clearMemberSlots(MatrixItem* pMatrixItem) const
{
    if (!pMatrixItem)
        return;
    PaintContext* pContext = paintContext();
    if (pContext && pContext->pMemberSlots)
    {
        // Clearing is noted in the same list as the added slots. Their order counts: replayed
        // after the additions, it would wipe them out.
        MemberSlotRecord aRecord;
        aRecord.pMatrixItem = pMatrixItem;
        aRecord.bClear = true;
        pContext->pMemberSlots->append(aRecord);
        return;
    }
    pMatrixItem->clearMemberLists();
}

// Outside a context with a slot list the slot goes straight into the cell. Otherwise the record
// keeps bare pointers, so the cell and the member must live until the list has been written out.
void MatrixGraphWorkspace::addMemberSlot(MatrixItem* pMatrixItem, const QRect& aSlot, const QString& strLabel,
                                         Item* pMember) const
{
    if (!pMatrixItem)
        return;
    PaintContext* pContext = paintContext();
    if (pContext && pContext->pMemberSlots)
    {
        MemberSlotRecord aRecord;
        aRecord.pMatrixItem = pMatrixItem;
        aRecord.aSlot = aSlot;
        aRecord.strLabel = strLabel;
        aRecord.pMember = pMember;
        pContext->pMemberSlots->append(aRecord);
        return;
    }
    pMatrixItem->addToMemberList(aSlot, strLabel, pMember);
}
