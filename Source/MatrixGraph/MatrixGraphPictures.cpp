// The perspective graph as a picture: the rectangle its cells and free
// boxes cover, and the whole graph rendered unscrolled at 100 % for the
// clipboard and for picture files.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Graph/PictureWriter.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QImage>
#include <QPainter>

namespace
{
// Beyond this some clipboards cannot take a picture.
constexpr int MAX_PICTURE_SIDE = 32400;
// The margin on every side of the picture.
constexpr int PICTURE_MARGIN = 10;
} // namespace

// Takes the union of the grid's outline and the text boxes' rectangles, then zooms the result.
// Both flags are ignored. Without a matrix it returns a rectangle of width and height 0, which
// getAllAsPixmap turns into a picture of margins alone.
QRect MatrixGraphWorkspace::computeRectCoveredByObjects(bool, bool) const
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return QRect(QPoint(0, 0), QPoint(-1, -1));
    // The grid gives the starting bounds: row 0 supplies the bottom and the far edge of the last
    // row the top, as y grows downwards on screen. Boxes can only widen these bounds, so the left
    // never exceeds 0.
    int iLeft = 0;
    int iRight = get2DPoint(float(pMatrix->getColumnCount()), 0.0f, 0.0f).x();
    int iBottom = get2DPoint(0.0f, 0.0f, 0.0f).y();
    int iTop = get2DPoint(0.0f, float(pMatrix->getRowCount()), 0.0f).y();
    for (const MatrixTextBox* pTextBox : pMatrix->getTextBoxes())
    {
        if (!pTextBox)
            continue;
        const QRect aBox = getTextBoxRect(pTextBox);
        iLeft = qMin(iLeft, aBox.left());
        iTop = qMin(iTop, aBox.top());
        iRight = qMax(iRight, aBox.right());
        iBottom = qMax(iBottom, aBox.bottom());
    }
    // QRect's right and bottom are inclusive, hence the + 1: edges 0 and 99 make a width of 100.
    return QRect(getZoomedPoint(QPoint(iLeft, iTop)), getZoomedSize(QSize(iRight - iLeft + 1, iBottom - iTop + 1)));
    QM_GUARD_END(QRect(QPoint(0, 0), QPoint(-1, -1)))
}

QImage MatrixGraphWorkspace::getAllAsPixmap()
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Rendering graphic..."));
    // From here the geometry reads no scroll offsets and zoom 100, the
    // covered rectangle as well as the painting.
    bRenderingPicture = true;
    const QRect aCovered = computeRectCoveredByObjects();
    const QSize aSize(aCovered.width() + 2 * PICTURE_MARGIN, aCovered.height() + 2 * PICTURE_MARGIN);
    // Only a warning: rendering goes on afterwards. A side of exactly 32400 passes without it.
    if (aSize.width() > MAX_PICTURE_SIDE || aSize.height() > MAX_PICTURE_SIDE)
    {
        // The wait display is ended for the message and started again after it.
        AppWin::endWait();
        Prompter::information(nullptr, tr("Grabbing Picture"),
                              tr("The graphic may be too big to be copied to the clipboard. This is a limitation of "
                                 "some Microsoft Windows versions which can not handle virtual graphic tableaus "
                                 "which are bigger than 32.768 x 32.768 pixels."));
    }
    AppWin::showWait(tr("Rendering graphic..."));
    QImage aImage;
    // A refused size leaves the image null, so it ends in the same branch as a failed allocation.
    if (PictureWriter::isPictureSizeAllowed(aSize))
        aImage = QImage(aSize, QImage::Format_RGB32);
    if (aImage.isNull())
    {
        QM_LOG_ERROR(QStringLiteral("A picture of %1 x %2 pixels cannot be made").arg(aSize.width()).arg(aSize.height()));
        bRenderingPicture = false;
        return QImage();
    }
    {
        QPainter aPainter(&aImage);
        // A new QImage holds undefined pixels, so all of it is filled, before the translation
        // moves the origin.
        aPainter.fillRect(aImage.rect(), Functions::getBkdBrush(this));
        aPainter.setBackground(pPerspective ? pPerspective->getBkdBrush() : QBrush(Qt::white));
        aPainter.setPen(Qt::NoPen);
        // Moves the covered corner to the margin. With a left of -30 the shift is 40, so x = -30
        // lands on pixel 10, and the rectangle given to paintAll starts at -40, which is pixel 0.
        const QPoint aShift(PICTURE_MARGIN - aCovered.left(), PICTURE_MARGIN - aCovered.top());
        aPainter.translate(aShift);
        paintAll(&aPainter, QRect(-aShift, aSize));
    }
    bRenderingPicture = false;
    return aImage;
    QM_GUARD_END(QImage())
}

bool MatrixGraphWorkspace::exportToPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (strFileName.isEmpty())
    {
        QM_LOG_EMPTY(strFileName);
        return false;
    }
    const QImage aImage = getAllAsPixmap();
    // A failed rendering ends here, before the writer is called.
    if (aImage.isNull() || aImage.width() == 0)
        return false;
    AppWin::showWait(tr("Saving file..."));
    return PictureWriter::writePicture(aImage, strFileName);
    QM_GUARD_END(false)
}
