// The graph as a picture: painted off screen by a hidden preview, saved to
// a picture file through the shared picture writer or put on the system
// clipboard.

#include "WorkgroupGraph/WorkgroupGraph.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Graph/GraphPictureMessages.h"
#include "Graph/PictureWriter.h"
#include "Prompt/Prompter.h"
#include "WorkgroupGraph/WorkgroupGraphPreview.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>

#include <cmath>

namespace
{
// Larger pictures are offered to the clipboard only as the visible part.
constexpr int MAX_CLIPBOARD_SIDE = 32400;
// Added once to the width and once to the height, not per side: covered objects of 800 x 600 give
// a picture of 850 x 650.
constexpr int EXPORT_MARGIN = 50;
constexpr int CLIPBOARD_MARGIN = 20;
} // namespace

// Makes an image of aSize pixels, fills the background and lets the preview paint the graph at the
// window's zoom. A missing preview, a refused size or failed memory is logged and gives a null
// image, which the callers test for.
QImage WorkgroupGraph::renderToPixmap(bool bWhite, const QPoint& aOffset, const QSize& aSize,
                                      WorkgroupGraphPreview* pPreview)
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
        QM_LOG_ERROR(
            QStringLiteral("A picture of %1 x %2 pixels cannot be made").arg(aSize.width()).arg(aSize.height()));
        return QImage();
    }
    // The pixels of a new QImage are uninitialized and this format has no transparency, so the
    // whole image has to be filled before anything is painted.
    QImage aImage(aSize, QImage::Format_RGB32);
    if (aImage.isNull())
    {
        QM_LOG_ERROR(
            QStringLiteral("No memory for a picture of %1 x %2 pixels").arg(aSize.width()).arg(aSize.height()));
        return QImage();
    }
    QPainter aPainter(&aImage);
    if (bWhite)
    {
        aPainter.fillRect(aImage.rect(), Qt::white);
    }
    else
    {
        aPainter.setPen(Qt::NoPen);
        aPainter.fillRect(aImage.rect(), getBkdBrush());
    }
    const float f = float(iZoomFactor) * 0.01f;
    // Scaling comes after the fill, because aImage.rect() is in picture pixels; at 50 % a scaled
    // fill would cover only a quarter of the picture.
    aPainter.scale(double(f), double(f));
    pPreview->hide();
    pPreview->resize(aSize);
    // Has to precede doPrint(), which paints nothing without a graph.
    pPreview->setWorkgroupGraph(this);
    pPreview->aOffset = aOffset;
    AppWin::showWait(tr("Rendering graphic..."));
    // The picture's area expressed at 100 %, as doPrint() expects: 1000 pixels at a zoom of 80 %
    // cover 1250 units.
    const QRect aRect(0, 0, int(std::lround(aSize.width() / double(f))), int(std::lround(aSize.height() / double(f))));
    pPreview->doPrint(bWhite, &aPainter, aRect);
    // Ended before the image is returned, so that no painter is still active on it.
    aPainter.end();
    return aImage;
    QM_GUARD_END(QImage())
}

bool WorkgroupGraph::saveToOnePixmap(bool bWhite, WorkgroupGraphPreview* pPreview, const QString& strFileName)
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Rendering graphic..."));
    const QRect aCovered = aWorkspace.computeSizeCoveredByObjects(false, true);
    const QImage aImage = renderToPixmap(
        bWhite, QPoint(0, 0), QSize(aCovered.width() + EXPORT_MARGIN, aCovered.height() + EXPORT_MARGIN), pPreview);
    // A failed rendering is already logged, so only a failed write brings up the message below.
    if (aImage.isNull())
        return false;
    if (PictureWriter::writePicture(aImage, strFileName))
        return true;
    AppWin::endWait();
    Prompter::critical(
        this, tr("Saving Picture..."),
        tr("The picture could not be saved properly.\n\nOne reason could be a resource problem. You could try to "
           "decrease the resolution of your operating system and export again.\nPossibly the pixmap file would "
           "become too big. Microsoft Windows can only handle pixmaps approximately up to 32.000 x 32.000 "
           "pixels.\nIf you have a PDF software installed, you may try to print into a PDF file."),
        QMessageBox::Ok);
    return false;
    QM_GUARD_END(false)
}

bool WorkgroupGraph::exportToPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (strFileName.isEmpty())
    {
        QM_LOG_EMPTY(strFileName);
        return false;
    }
    AppWin::showWait(tr("Rendering graphic..."));
    // The question is asked only if the canvas is not white already; otherwise bWhite stays false
    // and the graph's own brush fills the picture.
    const bool bWhite = !Functions::hasWhiteBackground(&aWorkspace) &&
                        GraphPictureMessages::askForWhiteBackground(this, tr("Export to Picture File..."));
    bool bResult = false;
    {
        // The block ends the wait state and destroys the hidden preview before the result is
        // reported.
        const WaitState aWait(tr("Rendering graphic..."));
        WorkgroupGraphPreview aPreview(this);
        aPreview.hide();
        bResult = saveToOnePixmap(bWhite, &aPreview, strFileName);
    }
    GraphPictureMessages::tellExported(bResult, strFileName);
    return bResult;
    QM_GUARD_END(false)
}

bool WorkgroupGraph::copyAsPicture()
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Rendering graphic..."));
    const QRect aCovered = aWorkspace.computeSizeCoveredByObjects(false, false);
    QSize aSize(aCovered.width() + CLIPBOARD_MARGIN, aCovered.height() + CLIPBOARD_MARGIN);
    QPoint aOffset(0, 0);
    // The margin counts towards the limit: a covered width of 32380 gives 32400 and passes, 32381
    // brings up the question. Answering No keeps the full size, which renderToPixmap() may still
    // refuse.
    if (aSize.width() > MAX_CLIPBOARD_SIDE || aSize.height() > MAX_CLIPBOARD_SIDE)
    {
        AppWin::endWait();
        if (Prompter::question(nullptr, tr("Graphic too big..."),
                               tr("The graphic as a whole may be too big to be copied to the clipboard.\nWould you "
                                  "like to copy the visible part of the workgroup graphic instead?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes)
        {
            // The visible part: the canvas's position, at 100 %.
            aOffset = getUnzoomedPoint(aWorkspace.pos());
            // The window's own size in pixels; together with the offset it cuts out what the
            // window shows at the current zoom.
            aSize = size();
        }
    }
    bool bResult = false;
    {
        const WaitState aWait(tr("Rendering graphic..."));
        WorkgroupGraphPreview aPreview(parentWidget() ? parentWidget() : this);
        aPreview.hide();
        const QImage aImage = renderToPixmap(false, aOffset, aSize, &aPreview);
        bResult = !aImage.isNull() && aImage.width() != 0;
        AppWin::showWait(tr("Copying to clipboard..."));
        // A failed rendering leaves the clipboard's previous content in place.
        if (bResult)
            QApplication::clipboard()->setImage(aImage, QClipboard::Clipboard);
    }
    GraphPictureMessages::tellCopied(this, bResult);
    return bResult;
    QM_GUARD_END(false)
}
