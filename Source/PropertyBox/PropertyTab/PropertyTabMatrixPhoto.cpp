/*
 * Lets the user choose a background picture for a matrix graph, with its position, its size and a
 * transparent grid, and holds the choices until apply() sends them in one call. setMatrixGraph
 * loads the stored state and runs the same click handlers as the user would, because these
 * handlers decide which combinations of position and size can be picked. The ids in the two button
 * groups equal the list indexes, and the BP_ and BBS_ constants serve as such indexes, so list
 * order, slot order and constants must agree.
 */
#include "PropertyBox/PropertyTab/PropertyTabMatrixPhoto.h"

#include "Functions/Functions.h"
#include "Functions/PictureReader.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "PropertyBox/PropertyTab/PictureDrops.h"
#include "PropertyBox/PropertyTab/PropertyTabPhotoPreview.h"
#include "log4cxx/LogMacros.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

PropertyTabMatrixPhoto::PropertyTabMatrixPhoto(PropertyBox* pPropertyBox, MatrixGraph* pNewMatrixGraph)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    using PropertyTabControls::placed;
    resize(427, 248);
    bIgnoreChanges = true;
    setAcceptDrops(true);
    pPreview = placed(new PropertyTabPhotoPreview(this), QRect(5, 3, 320, 146));
    pButtonSelect = PropertyTabControls::button(this, tr("&Select"), QRect(336, 6, 80, 22));
    pButtonNoPhoto = PropertyTabControls::button(this, tr("&No photo"), QRect(336, 37, 80, 22));
    pLabelScale = PropertyTabControls::label(this, QString(), QRect(35, 154, 290, 16));
    // The frames first; the choices lie on them as children of the page.
    placed(new QGroupBox(tr("Position"), this), QRect(5, 172, 163, 56));
    placed(new QGroupBox(tr("Size"), this), QRect(170, 172, 156, 56));
    // Radio buttons with the same parent exclude one another. Without two groups, choosing a size
    // would uncheck the position.
    pGroupPositions = new QButtonGroup(this);
    pGroupSizes = new QButtonGroup(this);
    const struct
    {
        QString strText;
        QRect aRect;
    } aPositions[] = {{tr("upper left"), QRect(7, 187, 80, 20)},
                      {tr("lower left"), QRect(7, 205, 80, 20)},
                      {tr("centered"), QRect(87, 187, 76, 20)},
                      {tr("in the grid"), QRect(87, 205, 76, 20)}},
      aSizes[] = {{tr("original"), QRect(175, 187, 67, 20)},
                  {tr("fit to window"), QRect(242, 187, 80, 20)},
                  {tr("maximize"), QRect(175, 205, 69, 20)}};
    for (const auto& rChoice : aPositions)
    {
        listPositions << placed(new QRadioButton(rChoice.strText, this), rChoice.aRect);
        // The button has just been appended, so count() - 1 is its index: "upper left" gets 0 and
        // "in the grid" gets 3. apply() passes this id on as the position.
        pGroupPositions->addButton(listPositions.last(), listPositions.count() - 1);
    }
    for (const auto& rChoice : aSizes)
    {
        listSizes << placed(new QRadioButton(rChoice.strText, this), rChoice.aRect);
        pGroupSizes->addButton(listSizes.last(), listSizes.count() - 1);
    }
    pCheckTransparent = placed(new QCheckBox(tr("Grid is transparent"), this), QRect(182, 228, 179, 20));
    // Needs both lists filled, since it reaches into them by index, and runs before any signal is
    // connected.
    setMatrixGraph(pNewMatrixGraph);
    pPreview->show();
    pPreview->raise();

    connect(pButtonSelect, &QPushButton::clicked, this, &PropertyTabMatrixPhoto::pushButtonSelectClickHdl);
    connect(pButtonNoPhoto, &QPushButton::clicked, this, &PropertyTabMatrixPhoto::pushButtonNoPhotoClickHdl);
    // Must keep the order of aPositions, as must aSizeSlots that of aSizes: the loops below pair
    // button and slot by index alone.
    void (PropertyTabMatrixPhoto::*const aPositionSlots[])() = {
        &PropertyTabMatrixPhoto::radioUpperLeftClickedHdl, &PropertyTabMatrixPhoto::radioLowerLeftClickedHdl,
        &PropertyTabMatrixPhoto::radioCenteredClickedHdl, &PropertyTabMatrixPhoto::radioInTheGridClickedHdl};
    void (PropertyTabMatrixPhoto::*const aSizeSlots[])() = {&PropertyTabMatrixPhoto::radioOriginalClickedHdl,
                                                            &PropertyTabMatrixPhoto::radioFitToWindowClickedHdl,
                                                            &PropertyTabMatrixPhoto::radioFullScreenClickedHdl};
    // clicked comes from the user, not from setChecked. The handlers can therefore check other
    // buttons without setting off one another, and setMatrixGraph has to call them itself.
    for (int i = 0; i < listPositions.count(); ++i)
        connect(listPositions.at(i), &QRadioButton::clicked, this, aPositionSlots[i]);
    for (int i = 0; i < listSizes.count(); ++i)
        connect(listSizes.at(i), &QRadioButton::clicked, this, aSizeSlots[i]);
    connect(pCheckTransparent, &QCheckBox::clicked, this, &PropertyTabMatrixPhoto::checkBoxClickHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

PropertyTabMatrixPhoto::~PropertyTabMatrixPhoto()
{
    abortDownload();
}

// Gives null for an index outside the list, including the -1 that a button group reports when
// nothing is checked.
QRadioButton* PropertyTabMatrixPhoto::getPositionButton(int iPosition) const
{
    return iPosition >= 0 && iPosition < listPositions.count() ? listPositions.at(iPosition) : nullptr;
}

QRadioButton* PropertyTabMatrixPhoto::getSizeButton(int iSize) const
{
    return iSize >= 0 && iSize < listSizes.count() ? listSizes.at(iSize) : nullptr;
}

// Shows the stored state of a graph and drops edits not yet applied. Null, or a graph without a
// perspective, empties the preview and disables the page.
void PropertyTabMatrixPhoto::setMatrixGraph(MatrixGraph* pNewMatrixGraph)
{
    QM_GUARD_BEGIN
    resetDirty();
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pMatrixGraph = pNewMatrixGraph;
    const Perspective* pPerspective = pMatrixGraph ? pMatrixGraph->getPerspective() : nullptr;
    setEnabled(pPerspective != nullptr);
    if (!pPerspective)
    {
        pPreview->setPixmap(QPixmap());
        pLabelScale->clear();
        listPositions.at(BP_UPPER_LEFT)->setChecked(true);
    }
    else
    {
        const QPixmap aPicture = pMatrixGraph->getBackgroundPixmap();
        pPreview->setPixmap(aPicture);
        pCheckTransparent->setEnabled(true);
        pCheckTransparent->setChecked(pPerspective->isGridTransparent());
        // The position comes before the size because a size handler may overrule it: stored as
        // centered with fit to window, the page ends up showing upper left. Unknown stored values
        // fall back to upper left.
        switch (pPerspective->getBackgroundPixmapPosition())
        {
        case BP_LOWER_LEFT:
            listPositions.at(BP_LOWER_LEFT)->setChecked(true);
            radioLowerLeftClickedHdl();
            break;
        case BP_CENTERED:
            listPositions.at(BP_CENTERED)->setChecked(true);
            radioCenteredClickedHdl();
            break;
        case BP_IN_GRID:
            listPositions.at(BP_IN_GRID)->setChecked(true);
            radioInTheGridClickedHdl();
            break;
        default:
            listPositions.at(BP_UPPER_LEFT)->setChecked(true);
            radioUpperLeftClickedHdl();
            break;
        }
        // In the grid the size does not count: its choice is shown, but its
        // handler would mark another position than the stored one.
        if (pPerspective->getBackgroundPixmapPosition() == BP_IN_GRID)
            listSizes.at(qBound(0, int(pPerspective->getBackgroundPixmapSize()), 2))->setChecked(true);
        else
            switch (pPerspective->getBackgroundPixmapSize())
            {
            case BBS_FIT_TO_WINDOW:
                listSizes.at(BBS_FIT_TO_WINDOW)->setChecked(true);
                radioFitToWindowClickedHdl();
                break;
            case BBS_MAXIMIZED:
                listSizes.at(BBS_MAXIMIZED)->setChecked(true);
                radioFullScreenClickedHdl();
                break;
            default:
                listSizes.at(BBS_ORIGINAL)->setChecked(true);
                radioOriginalClickedHdl();
                break;
            }
        displayScale(aPicture);
    }
    // Puts back the earlier value, since the constructor calls this method with the flag already
    // set.
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

// Reads the perspective afresh, which also throws away choices made on the page since the last
// apply().
void PropertyTabMatrixPhoto::reload()
{
    setMatrixGraph(pMatrixGraph);
}

// Tells how far the picture is scaled for display: a zoom of 250 gives "(shown enlarged to 250
// %)", while 100 or a null picture leaves the label empty.
void PropertyTabMatrixPhoto::displayScale(const QPixmap& aPixmap)
{
    QM_GUARD_BEGIN
    if (aPixmap.isNull())
    {
        pLabelScale->clear();
        return;
    }
    const int iZoom = Functions::getHowThisPictureWouldBeZoomed(aPixmap, size());
    if (iZoom > 100)
        pLabelScale->setText(tr("(shown enlarged to %L1 %)").arg(iZoom));
    else if (iZoom < 100)
        pLabelScale->setText(tr("(shown shrinked to %L1 %)").arg(iZoom));
    else
        pLabelScale->clear();
    QM_GUARD_END_VOID
}

// Changes the page only; the graph gets the picture when apply() reads it back from the preview.
void PropertyTabMatrixPhoto::showNewPicture(const QPixmap& aPixmap)
{
    pPreview->setPixmap(aPixmap);
    displayScale(aPixmap);
    showApplyButton(true);
}

// A cancelled file dialog gives an empty name and changes nothing. An unreadable file brings up a
// message with the reader's reason, and the previous picture stays in the preview.
void PropertyTabMatrixPhoto::pushButtonSelectClickHdl()
{
    QM_GUARD_BEGIN
    if (!pMatrixGraph)
        return;
    const QString strFile = selectPictureFileDialog();
    if (strFile.isEmpty())
        return;
    PictureReader aReader;
    const QPixmap aPicture = aReader.readFilePixmap(strFile);
    if (aPicture.isNull())
    {
        PictureDrops::showPictureFileBox(strFile, aReader.refusal());
        return;
    }
    showNewPicture(aPicture);
    QM_GUARD_END_VOID
}

// Leaves a null pixmap in the preview, and apply() hands just that to the graph as the new
// background.
void PropertyTabMatrixPhoto::pushButtonNoPhotoClickHdl()
{
    QM_GUARD_BEGIN
    if (!pMatrixGraph)
        return;
    pPreview->setPixmap(QPixmap());
    pLabelScale->clear();
    showApplyButton(true);
    QM_GUARD_END_VOID
}

// Disables without unchecking: the marked size stays, and apply() still sends its id.
void PropertyTabMatrixPhoto::setSizesEnabled(bool bEnabled)
{
    for (QRadioButton* pButton : listSizes)
        pButton->setEnabled(bEnabled);
}

void PropertyTabMatrixPhoto::setPositionsEnabled(bool bEnabled)
{
    for (QRadioButton* pButton : listPositions)
        pButton->setEnabled(bEnabled);
}

// checkedId() is -1 while no button of the group is checked; an existing choice is left alone.
void PropertyTabMatrixPhoto::markSizeIfNone(int iSize)
{
    if (pGroupSizes->checkedId() < 0)
        listSizes.at(iSize)->setChecked(true);
}

// The only position that leaves all three sizes open.
void PropertyTabMatrixPhoto::radioUpperLeftClickedHdl()
{
    QM_GUARD_BEGIN
    pCheckTransparent->setEnabled(true);
    setSizesEnabled(true);
    markSizeIfNone(BBS_ORIGINAL);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabMatrixPhoto::radioLowerLeftClickedHdl()
{
    QM_GUARD_BEGIN
    // Fitting to the window only starts at the upper left.
    pCheckTransparent->setEnabled(true);
    listSizes.at(BBS_ORIGINAL)->setEnabled(true);
    listSizes.at(BBS_MAXIMIZED)->setEnabled(true);
    listSizes.at(BBS_FIT_TO_WINDOW)->setEnabled(false);
    // Moves the mark off the size just disabled. This happens, for example, when setMatrixGraph
    // refills a page on which fit to window was still checked.
    if (listSizes.at(BBS_FIT_TO_WINDOW)->isChecked())
        listSizes.at(BBS_ORIGINAL)->setChecked(true);
    markSizeIfNone(BBS_ORIGINAL);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

// Centered obeys the same limits on the size as lower left.
void PropertyTabMatrixPhoto::radioCenteredClickedHdl()
{
    radioLowerLeftClickedHdl();
}

// Forces the transparent grid and locks the box. The other handlers unlock it again but leave it
// checked, so the user has to clear it by hand after leaving this position.
void PropertyTabMatrixPhoto::radioInTheGridClickedHdl()
{
    QM_GUARD_BEGIN
    // The picture is stretched over the grid plane, which must let it through.
    pCheckTransparent->setChecked(true);
    pCheckTransparent->setEnabled(false);
    setSizesEnabled(false);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

// Opens all positions again after one of the other two sizes had disabled some or all of them.
void PropertyTabMatrixPhoto::radioOriginalClickedHdl()
{
    QM_GUARD_BEGIN
    pCheckTransparent->setEnabled(true);
    setPositionsEnabled(true);
    if (pGroupPositions->checkedId() < 0)
        listPositions.at(BP_UPPER_LEFT)->setChecked(true);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

// Moves the mark to the upper left at once, even from another position; "in the grid" stays open
// as the other way to go.
void PropertyTabMatrixPhoto::radioFitToWindowClickedHdl()
{
    QM_GUARD_BEGIN
    pCheckTransparent->setEnabled(true);
    listPositions.at(BP_UPPER_LEFT)->setEnabled(true);
    listPositions.at(BP_UPPER_LEFT)->setChecked(true);
    listPositions.at(BP_LOWER_LEFT)->setEnabled(false);
    listPositions.at(BP_CENTERED)->setEnabled(false);
    listPositions.at(BP_IN_GRID)->setEnabled(true);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

// A maximized picture leaves no position to choose. The marked one remains checked and is still
// sent by apply().
void PropertyTabMatrixPhoto::radioFullScreenClickedHdl()
{
    QM_GUARD_BEGIN
    pCheckTransparent->setEnabled(true);
    setPositionsEnabled(false);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabMatrixPhoto::checkBoxClickHdl()
{
    if (pMatrixGraph)
        showApplyButton(true);
}

// Returns true when there is nothing to send, so that an unchanged page does not count as a
// failure.
bool PropertyTabMatrixPhoto::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty() || !pMatrixGraph)
        return true;
    // With nothing checked the id is -1, which becomes 0: the upper left position and the original
    // size.
    const int iPosition = qMax(0, pGroupPositions->checkedId());
    const int iSize = qMax(0, pGroupSizes->checkedId());
    const bool bResult =
        pMatrixGraph->setBackgroundPixmap(pPreview->getPixmap(), iPosition, iSize, pCheckTransparent->isChecked());
    // After a refusal the page stays dirty, so another apply() sends the same choices again.
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}
