// The chart as a picture: rendered off screen by a hidden preview in the
// graph's values, saved to a picture file or put on the system clipboard.

#include "DepartmentGraph/DepartmentGraph.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraphPreview.h"
#include "Functions/Functions.h"
#include "Graph/GraphPictureMessages.h"
#include "Graph/PictureWriter.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QClipboard>
#include <QPaintEvent>
#include <QPainter>

namespace
{
// Larger pictures are offered to the clipboard only as the visible part.
constexpr int MAX_CLIPBOARD_SIDE = 32400;
// The margin around the covered rectangle (right and bottom inclusive).
constexpr int PICTURE_MARGIN = 21;
} // namespace

// Fills an image of aSize with the background, attaches the preview to this graph and has it paint
// the departments through a painter on the image instead of on a widget. A null image is the one
// sign of failure, for a missing preview, a refused size or lack of memory, so callers test
// isNull() before using the result.
QImage DepartmentGraph::renderToPixmap(bool bWhiteBackground, const QPoint& aOrigin, const QSize& aSize,
                                       DepartmentGraphPreview* pPreview)
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Rendering graphic..."));
    if (!pPreview)
    {
        QM_LOG_NULL(pPreview);
        return QImage();
    }
    if (!PictureWriter::isPictureSizeAllowed(aSize))
    {
        QM_LOG_ERROR(QStringLiteral("A picture of %1 x %2 pixels cannot be made").arg(aSize.width()).arg(aSize.height()));
        return QImage();
    }
    // A new QImage holds undefined pixels, and this format has no transparency, so the whole area
    // is filled below before anything is drawn on it.
    QImage aImage(aSize, QImage::Format_RGB32);
    if (aImage.isNull())
    {
        QM_LOG_ERROR(QStringLiteral("No memory for a picture of %1 x %2 pixels").arg(aSize.width()).arg(aSize.height()));
        return QImage();
    }
    QPainter aPainter(&aImage);
    if (bWhiteBackground)
        aPainter.fillRect(aImage.rect(), Qt::white);
    else
        aPainter.fillRect(aImage.rect(), Functions::getBkdBrush(&aWorkspace));

    pPreview->hide();
    pPreview->resize(aSize);
    pPreview->setDepartmentGraph(this);
    pPreview->setOrigin(aOrigin);
    // Read only after setDepartmentGraph has renewed the preview set, since getZoomFactor answers
    // from that set.
    const int iZoom = pPreview->getZoomFactor();
    pPreview->setZoomFactor(iZoom);
    // The origin is where the canvas stands in the window: the part from
    // there is what the picture shows.
    aPainter.translate(aOrigin);
    // paintRealDepartments does not scale the painter it gets; paintEvent does that for the
    // widget, and here it is done by hand. Because the translation was set first, aOrigin counts
    // in picture pixels: with origin (-30, 0) and zoom 50, chart point (200, 100) lands at (70,
    // 50).
    aPainter.scale(iZoom / 100.0, iZoom / 100.0);
    // The rectangle is the origin reversed: a canvas standing at (-300, -100) gives a rectangle
    // starting at (300, 100), the first point that shows in the picture.
    QPaintEvent aEvent(QRect(-aOrigin, aSize));
    pPreview->paintRealDepartments(bWhiteBackground, &aPainter, &aEvent);
    aPainter.end();
    return aImage;
    QM_GUARD_END(QImage())
}

bool DepartmentGraph::saveToOnePixmap(bool bWhiteBackground, DepartmentGraphPreview* pPreview,
                                      const QString& strFileName)
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Exporting to picture file..."));
    if (!pPreview)
    {
        QM_LOG_NULL(pPreview);
        return false;
    }
    const QRect aCovered = aWorkspace.computeSizeCoveredByObjects(false, false);
    // QRect::right() is left + width - 1, so the difference is one short of the width: a rectangle
    // from 0 to 99 gives 99 + 21 = 120 pixels, its 100 and 20 of margin.
    const QSize aSize(aCovered.right() - aCovered.left() + PICTURE_MARGIN,
                      aCovered.bottom() - aCovered.top() + PICTURE_MARGIN);
    pPreview->resize(aSize);
    const QImage aImage = renderToPixmap(bWhiteBackground, QPoint(0, 0), aSize, pPreview);
    // A failed rendering ends here, before the writer is called with the file name.
    if (aImage.isNull() || aImage.width() == 0)
        return false;
    return PictureWriter::writePicture(aImage, strFileName);
    QM_GUARD_END(false)
}

bool DepartmentGraph::exportToPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (strFileName.isEmpty())
    {
        QM_LOG_EMPTY(strFileName);
        return false;
    }
    // The user is asked only when the canvas is not white already; otherwise the answer would
    // change nothing and false keeps the canvas's own brush.
    const bool bWhiteBackground = !Functions::hasWhiteBackground(&aWorkspace) &&
                                  GraphPictureMessages::askForWhiteBackground(this, tr("Export as Picture..."));
    bool bResult = false;
    {
        // The block ends the wait state and destroys the hidden preview before the result message
        // is shown. The preview has this graph as its parent but lives on the stack, and its
        // destructor takes it off the parent again.
        const WaitState aWait(tr("Exporting to picture file..."));
        DepartmentGraphPreview aPreview(this, PT_OFF_SCREEN, this);
        aPreview.hide();
        bResult = saveToOnePixmap(bWhiteBackground, &aPreview, strFileName);
    }
    GraphPictureMessages::tellExported(bResult, strFileName);
    return bResult;
    QM_GUARD_END(false)
}

bool DepartmentGraph::copyAsPicture()
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Rendering graphic..."));
    const QRect aCovered = aWorkspace.computeSizeCoveredByObjects(false, false);
    QSize aSize(aCovered.right() - aCovered.left() + PICTURE_MARGIN,
                aCovered.bottom() - aCovered.top() + PICTURE_MARGIN);
    QPoint aOrigin(0, 0);
    // One side over the limit is enough. A side of exactly 32400 still passes; a covered
    // difference of 32380 gives 32401 and brings up the question.
    if (aSize.width() > MAX_CLIPBOARD_SIDE || aSize.height() > MAX_CLIPBOARD_SIDE)
    {
        // The wait started above is ended before the question, which needs the user's answer; the
        // block further down starts a new one for the rendering.
        AppWin::endWait();
        const QMessageBox::StandardButton eButton = Prompter::question(
            nullptr, tr("Copy as Picture..."),
            tr("The graphic as a whole may be too big to be copied to the clipboard.\nWould you like to copy only "
               "the visible part of the department graphic?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        switch (eButton)
        {
        case QMessageBox::Yes:
            // The canvas's position in the window becomes the origin and the window's size the
            // picture size, so the picture holds what the window shows at the moment.
            aOrigin = aWorkspace.pos();
            aSize = size();
            break;
        case QMessageBox::No:
        case QMessageBox::Cancel:
            return false;
        default:
            // Any other answer is logged and the whole graphic is tried, as aOrigin and aSize are
            // still unchanged.
            QM_LOG_WARN(QStringLiteral("Unhandled eButton: %1").arg(int(eButton)));
            break;
        }
    }
    bool bResult = false;
    {
        const WaitState aWait(tr("Rendering graphic..."));
        DepartmentGraphPreview aPreview(this, PT_OFF_SCREEN, this);
        aPreview.hide();
        // The clipboard picture keeps the canvas's own background; white is offered only for the
        // file export.
        const QImage aImage = renderToPixmap(false, aOrigin, aSize, &aPreview);
        bResult = !aImage.isNull() && aImage.width() != 0;
        AppWin::showWait(tr("Copying to clipboard..."));
        QClipboard* pClipboard = QApplication::clipboard();
        pClipboard->clear();
        pClipboard->setImage(aImage);
    }
    GraphPictureMessages::tellCopied(this, bResult);
    return bResult;
    QM_GUARD_END(false)
}
