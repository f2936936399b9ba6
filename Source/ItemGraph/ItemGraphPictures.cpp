// The relation graph as a picture of any size: the export values dialog, an
// off-screen copy of the graph loaded for the picture's size, then a
// picture file or the clipboard.

#include "ItemGraph/ItemGraph.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "Dialogs/DlgSelectClipboardPictureValues.h"
#include "Functions/Functions.h"
#include "Graph/GraphPictureMessages.h"
#include "Graph/PictureWriter.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <QSpinBox>

#include <memory>

// Makes a picture of the graph in a chosen size by loading a second, off-screen ItemGraph for that
// size and painting it into a QImage. exportToPictureFile() and copyAsPicture() ask for the values
// in the same dialog, call renderPicture() and hand the image to a file or to the clipboard. This
// constructor takes over the source's settings but none of its cards; renderPicture() then gives
// the copy its geometry, computes its centre and loads its cards before myPaint() draws them. The
// copy lives only as long as that rendering.
ItemGraph::ItemGraph(ItemGraph* pSource, int iLevels, int iDistance, bool bWhiteBackground, bool bNewShowEllipse)
    : QFrame(nullptr), aHighlightItems(pSource ? pSource->getOrgaDB() : nullptr)
{
    QM_GUARD_BEGIN
    bOffscreenCopy = true;
    setAttribute(Qt::WA_DontShowOnScreen);
    setupTimers();
    // The initializer list runs before this check, which is why it tests pSource on its own.
    if (!pSource)
    {
        QM_LOG_NULL(pSource);
        return;
    }
    pOrgaDB = pSource->pOrgaDB;
    pExplorerMDI = pSource->pExplorerMDI;
    setFont(pSource->font());
    setFrameStyle(pSource->frameStyle());
    bShowPersons = pSource->bShowPersons;
    bShowMaterials = pSource->bShowMaterials;
    bShowRoles = pSource->bShowRoles;
    bShowKeywords = pSource->bShowKeywords;
    bShowCategories = pSource->bShowCategories;
    bShowDepartments = pSource->bShowDepartments;
    bShowWorkgroups = pSource->bShowWorkgroups;
    bShowCountries = pSource->bShowCountries;
    bShowLanguages = pSource->bShowLanguages;
    bCountDepartments = pSource->bCountDepartments;
    bCountWorkgroups = pSource->bCountWorkgroups;
    bCountRoles = pSource->bCountRoles;
    bCountKeywords = pSource->bCountKeywords;
    bCountCategories = pSource->bCountCategories;
    bCountCountries = pSource->bCountCountries;
    bCountLanguages = pSource->bCountLanguages;
    iOnlyLinesThickerThan = pSource->iOnlyLinesThickerThan;
    fZHeightEllipsoid = pSource->fZHeightEllipsoid;
    iBusinessCardHeight = pSource->iBusinessCardHeight;
    // These values belong to the source's size; renderPicture() calls computeCenter() once the
    // copy has its own.
    aMidpoint = pSource->aMidpoint;
    fRadiusX = pSource->fRadiusX;
    fRadiusY = pSource->fRadiusY;
    aShift = pSource->aShift;
    iMaxLevel = iLevels;
    iDistanceBetweenLevels = iDistance;
    bShowEllipse = bNewShowEllipse;
    if (bShowEllipse)
    {
        bShowEllipseBorder = pSource->bShowEllipseBorder;
        aColorEllipseBorder = pSource->aColorEllipseBorder;
        aColorEllipse = pSource->aColorEllipse;
        aColorEllipse2 = pSource->aColorEllipse2;
        bDrawEllipseIn3D = pSource->bDrawEllipseIn3D;
    }
    else
    {
        // The border has to go off as well, because repaintEllipsoidPixmap() draws a picture as
        // soon as either the ellipse or its border is on.
        bShowEllipseBorder = false;
        bDrawEllipseIn3D = false;
    }
    aColorLines = pSource->aColorLines;
    bStraightRelationLines = pSource->bStraightRelationLines;
    bShowBCRectangles = pSource->bShowBCRectangles;
    aBrushBusinessCards = pSource->aBrushBusinessCards;
    bColorizeBCs = pSource->bColorizeBCs;
    bNativeBCColors = pSource->bNativeBCColors;
    setAutoFillBackground(true);
    // repaintEllipsoidPixmap() fills its corners with this brush's colour, so they match the
    // background that renderPicture() gives the image.
    Functions::setBkdBrush(this, bWhiteBackground ? QBrush(Qt::white, Qt::SolidPattern)
                                                  : Functions::getBkdBrush(pSource));
    QM_GUARD_END_VOID
}

bool ItemGraph::renderPicture(const QSize& aSize, int iLevels, int iDistance, bool bWhite, bool bEllipse,
                              QImage* pImage)
{
    QM_GUARD_BEGIN
    if (!PictureWriter::isPictureSizeAllowed(aSize))
    {
        QM_LOG_ERROR(QStringLiteral("A picture of %1 x %2 pixels cannot be made").arg(aSize.width()).arg(aSize.height()));
        return false;
    }
    // This format takes four bytes a pixel: 4000 x 3000 pixels need 48,000,000 bytes. QImage
    // answers a failed allocation with a null image, hence the check that follows.
    QImage aImage(aSize, QImage::Format_RGB32);
    if (aImage.isNull())
    {
        QM_LOG_ERROR(QStringLiteral("No memory for a picture of %1 x %2 pixels").arg(aSize.width()).arg(aSize.height()));
        return false;
    }
    // myPaint() draws no background for the copy, so the image must be filled first; a new QImage
    // holds undefined pixels.
    aImage.fill(bWhite ? QColor(Qt::white) : Functions::getBkdBrush(this).color());
    bool bResult = true;
    {
        ItemGraph aCopy(this, iLevels, iDistance, bWhite, bEllipse);
        aCopy.setGeometry(0, 0, aSize.width(), aSize.height());
        aCopy.computeCenter();
        if (pAppWin)
            pAppWin->enableCancelAction(true);
        // A cancel request left from earlier work would still count here; prepareFrame(), for one,
        // refuses its work while one is set.
        AppWin::setCancelRequested(false);
        AppWin::showWait(tr("Rendering graphic..."));
        // Asked of this graph, not of the copy, which has no centre until loadCentre() gives it
        // one.
        const Centre aCentre = currentCentre();
        if (aCentre.isEmpty())
        {
            QM_LOG_WARN("Unhandled item graph type");
            bResult = false;
        }
        else
            bResult = aCopy.loadCentre(aCentre);
        AppWin::showWait(tr("Rendering graphic..."));
        // On screen paintEvent() makes this pixmap when it is missing. The copy is painted through
        // myPaint() directly, which skips a null pixmap and would leave out the shaded ellipse.
        if (aCopy.bShowEllipse && aCopy.aEllipsoidPixmap.isNull())
            aCopy.repaintEllipsoidPixmap();
        QPainter aPainter(&aImage);
        aCopy.myPaint(&aPainter, QRect(QPoint(0, 0), aSize));
        aPainter.end();
    }
    AppWin::endWait();
    *pImage = aImage;
    // A failed load does not stop the painting, so the caller can get an image together with false
    // and must check the result too. On the early returns above *pImage stays untouched.
    return bResult;
    QM_GUARD_END(false)
}

bool ItemGraph::exportToPictureFile(const QString& strFile)
{
    QM_GUARD_BEGIN
    if (strFile.isEmpty())
    {
        QM_WARN_EMPTY(strFile);
        return false;
    }
    AppWin::endWait();
    DlgSelectClipboardPictureValues aDialog(pAppWin, size(), iMaxLevel, iDistanceBetweenLevels);
    const int iAnswer = aDialog.exec();
    // Backing out of the dialog returns false without a message, while a failed export is reported
    // further down.
    if (iAnswer == 0 || iAnswer == QMessageBox::Cancel)
        return false;
    QImage aImage;
    bool bResult = renderPicture(aDialog.getNewSizeInPixels(), aDialog.pLevelsSpinBox->value(),
                                 aDialog.pDistanceSpinBox->value(), aDialog.pWhiteBackgroundCheckBox->isChecked(),
                                 aDialog.pPaintEllipseCheckBox->isChecked(), &aImage);
    // The file is written only after a successful rendering; the message follows in either case
    // and covers both steps.
    bResult = bResult && !aImage.isNull() && PictureWriter::writePicture(aImage, strFile);
    GraphPictureMessages::tellExported(bResult, strFile);
    return bResult;
    QM_GUARD_END(false)
}

bool ItemGraph::copyAsPicture()
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    DlgSelectClipboardPictureValues aDialog(pAppWin, size(), iMaxLevel, iDistanceBetweenLevels);
    const int iAnswer = aDialog.exec();
    if (iAnswer == 0 || iAnswer == QMessageBox::Cancel)
        return false;
    QImage aImage;
    bool bResult = renderPicture(aDialog.getNewSizeInPixels(), aDialog.pLevelsSpinBox->value(),
                                 aDialog.pDistanceSpinBox->value(), aDialog.pWhiteBackgroundCheckBox->isChecked(),
                                 aDialog.pPaintEllipseCheckBox->isChecked(), &aImage);
    // On failure the clipboard is not touched and keeps its former content.
    if (bResult && !aImage.isNull())
        QApplication::clipboard()->setImage(aImage);
    else
        bResult = false;
    GraphPictureMessages::tellCopied(this, bResult);
    return bResult;
    QM_GUARD_END(false)
}
