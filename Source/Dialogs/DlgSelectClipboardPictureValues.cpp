/*
 * Lets the user set the size, levels, level distance and drawing options for exporting a graphic,
 * starting from the values it is given. The width and height fields hold percentages or pixels
 * depending on the unit combo box, so their numbers mean nothing without it; getNewSizeInPixels()
 * resolves them. A change in one field runs its handler, which adjusts the other one while the
 * aspect ratio is locked, and then changeHdl(), which rewrites the group box title. Fields changed
 * by code go through setQuietly(), so the handlers do not set each other off, and the code that
 * does so refreshes title and warning itself.
 */
#include "Dialogs/DlgSelectClipboardPictureValues.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>

namespace
{
// These helpers place a new control at a fixed position in the parent. The parent owns it, so
// callers may ignore the returned pointer.
QLabel* makeLabel(QWidget* pParent, const QString& strText, const QRect& aGeometry)
{
    QLabel* pLabel = new QLabel(strText, pParent);
    pLabel->setGeometry(aGeometry);
    return pLabel;
}

// The picture comes from the compiled-in resources. If the path does not exist there, the pixmap
// is null and the label stays blank.
QLabel* makePicture(QWidget* pParent, const QString& strResource, const QRect& aGeometry)
{
    QLabel* pLabel = new QLabel(pParent);
    pLabel->setPixmap(QPixmap(QStringLiteral(":/images/win") + strResource));
    pLabel->setGeometry(aGeometry);
    return pLabel;
}

QSpinBox* makeSpinBox(QWidget* pParent, int iMinimum, int iMaximum, int iValue, const QRect& aGeometry)
{
    QSpinBox* pSpinBox = new QSpinBox(pParent);
    // The range must come before the value: a new QSpinBox ends at 99, so an initial 100 would be
    // cut to 99.
    pSpinBox->setRange(iMinimum, iMaximum);
    pSpinBox->setValue(iValue);
    pSpinBox->setGeometry(aGeometry);
    return pSpinBox;
}
} // namespace

// The parent argument is ignored and the main window is used instead.
DlgSelectClipboardPictureValues::DlgSelectClipboardPictureValues(QWidget*, QSize aSourceSize, int iLevels,
                                                                 int iDistance)
    : QDialog(pAppWin, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      iSourceWidth(aSourceSize.width()), iSourceHeight(aSourceSize.height())
{
    // The ratio is width divided by height, 2 for a source of 800 x 400. A height of 0 would
    // divide by zero and gets a ratio of 1.
    QM_GUARD_BEGIN
    r = iSourceHeight != 0 ? static_cast<float>(iSourceWidth) / static_cast<float>(iSourceHeight) : 1.0f;
    // The size is fixed because the controls have absolute positions and nothing moves them later.
    setFixedSize(340, 400);
    setWindowTitle(tr("Export Graphic"));

    QLabel* pIntro = makeLabel(this, tr("You can change the export graphic's dimensions, levels, etc.:"),
                               QRect(7, 5, 306, 40));
    pIntro->setWordWrap(true);
    QFont aFont(QStringLiteral("Arial"), 10, QFont::Bold);
    pIntro->setFont(aFont);
    Functions::changeLabelFontColor(pIntro, Qt::darkBlue);

    QGroupBox* pOriginal = new QGroupBox(tr("Original values"), this);
    pOriginal->setGeometry(2, 50, 336, 105);
    makeLabel(this, tr("Width"), QRect(7, 70, 135, 16));
    makeLabel(this, tr("Height"), QRect(7, 91, 135, 16));
    makeLabel(this, tr("Levels"), QRect(7, 113, 135, 16));
    makeLabel(this, tr("Distance between Levels"), QRect(7, 134, 135, 16));
    makeLabel(this, tr("%L1 pixels").arg(iSourceWidth), QRect(143, 70, 113, 16));
    makeLabel(this, tr("%L1 pixels").arg(iSourceHeight), QRect(143, 91, 113, 16));
    makeLabel(this, tr("%L1").arg(iLevels), QRect(143, 113, 113, 16));
    makeLabel(this, tr("%L1 pixels").arg(iDistance), QRect(143, 134, 113, 16));

    // Created before the controls shown inside it, which are its siblings: Qt puts later siblings
    // on top. Its title is filled in by setResizeGroupBoxLabel().
    pResizeGroupBox = new QGroupBox(this);
    pResizeGroupBox->setGeometry(2, 166, 336, 100);
    makePicture(this, QStringLiteral("/dialogs/Resources/ResizeHor.png"), QRect(7, 173, 53, 52));
    makePicture(this, QStringLiteral("/dialogs/Resources/ResizeVert.png"), QRect(7, 209, 53, 52));
    makeLabel(this, tr("Horizontal"), QRect(44, 185, 64, 16));
    // Both fields start at 100 because the unit starts as percent. The upper limit is this large
    // since the same field also takes pixels.
    pWidthSpinBox = makeSpinBox(this, 1, 2000000000, 100, QRect(133, 183, 60, 20));
    makeLabel(this, tr("Vertical"), QRect(44, 218, 64, 16));
    pHeightSpinBox = makeSpinBox(this, 1, 2000000000, 100, QRect(133, 216, 60, 20));
    pUnitComboBox = new QComboBox(this);
    // The order is fixed: the handlers and getNewSizeInPixels() take index 0 as percent and 1 as
    // pixels.
    pUnitComboBox->addItem(tr("Percent"));
    pUnitComboBox->addItem(tr("Pixels"));
    pUnitComboBox->setCurrentIndex(0);
    pUnitComboBox->setGeometry(205, 183, 70, 20);
    pWarningLabel = makeLabel(this, tr("These values may be too big for your graphic card.\nPlease check the result."),
                              QRect(198, 204, 138, 41));
    pWarningLabel->setWordWrap(true);
    pWarningLabel->hide();
    pLockAspectRatioCheckBox = new QCheckBox(tr("Lock aspect ratio"), this);
    pLockAspectRatioCheckBox->setGeometry(108, 245, 193, 20);
    pLockAspectRatioCheckBox->setChecked(true);
    pLockLabel = makePicture(this, QStringLiteral("/dialogs/Resources/LockAspectRatio.png"), QRect(108, 176, 39, 69));

    makeLabel(this, tr("Levels"), QRect(7, 275, 135, 16));
    // The spin box limits the value to 1 to 100, as the distance field does with its own range, so
    // the starting value can differ from the original shown above.
    pLevelsSpinBox = makeSpinBox(this, 1, 100, iLevels, QRect(165, 273, 42, 20));
    makeLabel(this, tr("Distance between Levels"), QRect(7, 303, 135, 16));
    pDistanceSpinBox = makeSpinBox(this, 1, 32000000, iDistance, QRect(147, 301, 60, 20));
    makeLabel(this, tr("pixels"), QRect(214, 303, 101, 16));
    pWhiteBackgroundCheckBox = new QCheckBox(tr("White background"), this);
    pWhiteBackgroundCheckBox->setGeometry(7, 322, 193, 20);
    pPaintEllipseCheckBox = new QCheckBox(tr("Paint ellipse"), this);
    pPaintEllipseCheckBox->setGeometry(7, 346, 193, 20);
    pPaintEllipseCheckBox->setChecked(true);
    pCancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this);
    pCancelButton->setGeometry(260, 370, 71, 23);
    pOKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pOKButton->setGeometry(173, 370, 71, 23);
    // Return triggers OK.
    pOKButton->setDefault(true);

    connect(pWidthSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &DlgSelectClipboardPictureValues::numericFieldWidthHdl);
    connect(pHeightSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &DlgSelectClipboardPictureValues::numericFieldHeightHdl);
    connect(pUnitComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DlgSelectClipboardPictureValues::listBoxPercentOrPixelsHdl);
    connect(pLockAspectRatioCheckBox, &QCheckBox::clicked, this,
            &DlgSelectClipboardPictureValues::checkBoxLockAspectRatioHdl);
    connect(pOKButton, &QPushButton::clicked, this, &DlgSelectClipboardPictureValues::accept);
    connect(pCancelButton, &QPushButton::clicked, this, &DlgSelectClipboardPictureValues::reject);
    // The width and height handlers rewrite the title only while the ratio is locked. This second
    // connection keeps it current when the lock is off.
    for (QSpinBox* pSpinBox : {pWidthSpinBox, pHeightSpinBox, pLevelsSpinBox, pDistanceSpinBox})
        connect(pSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &DlgSelectClipboardPictureValues::changeHdl);
    connect(pUnitComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DlgSelectClipboardPictureValues::changeHdl);
    connect(pWhiteBackgroundCheckBox, &QCheckBox::clicked, this, &DlgSelectClipboardPictureValues::changeHdl);
    connect(pPaintEllipseCheckBox, &QCheckBox::clicked, this, &DlgSelectClipboardPictureValues::changeHdl);
    // The starting values were set before the connections existed, so no handler has written the
    // title yet.
    setResizeGroupBoxLabel();
    QM_GUARD_END_VOID
}

// Sets a field without its valueChanged() signal. Otherwise the locked fields would answer each
// other and rounding would alter the user's entry: with a ratio of 1.5, a width of 100 gives a
// height of 66, which would turn the width into 99. Since changeHdl() does not run either, the
// caller must update title and warning.
void DlgSelectClipboardPictureValues::setQuietly(QSpinBox* pSpinBox, int iValue)
{
    const QSignalBlocker aBlocker(pSpinBox);
    pSpinBox->setValue(iValue);
}

QSize DlgSelectClipboardPictureValues::getNewSizeInPixels() const
{
    QM_GUARD_BEGIN
    const int w = pWidthSpinBox->value();
    const int h = pHeightSpinBox->value();
    if (pUnitComboBox->currentIndex() != 0)
        return QSize(w, h);
    // Returns the exact source size for the untouched 100 percent, without the float arithmetic
    // below, whose truncation might lose a pixel.
    if (w == 100 && h == 100)
        return QSize(iSourceWidth, iSourceHeight);
    // Fractions are cut off, not rounded. For a source of 800 x 600, 50 percent in both fields
    // gives 400 x 300.
    return QSize(static_cast<int>(w * (iSourceWidth * 0.01f)), static_cast<int>(h * (iSourceHeight * 0.01f)));
    QM_GUARD_END(QSize(iSourceWidth, iSourceHeight))
}

// Shows the size in the unit that is not selected. With a source of 640 x 480, entering 50 percent
// shows 320 x 240 pixels, and entering 320 x 240 pixels shows 50% x 50%.
void DlgSelectClipboardPictureValues::setResizeGroupBoxLabel()
{
    QM_GUARD_BEGIN
    const int w = pWidthSpinBox->value();
    const int h = pHeightSpinBox->value();
    const int iUnit = pUnitComboBox->currentIndex();
    // Multiplied in 64 bits, because a source of 800 pixels times the largest entry of 2000000000
    // does not fit into an int. In the pixel branch a source dimension of 0 shows 0 percent
    // instead of dividing by it.
    if (iUnit == 0)
        pResizeGroupBox->setTitle(tr("Resize (%1 x %2 pixels)")
                                      .arg(qint64(iSourceWidth) * w / 100)
                                      .arg(qint64(iSourceHeight) * h / 100));
    else if (iUnit == 1)
        pResizeGroupBox->setTitle(
            tr("Resize (%1% x %2%)")
                .arg(iSourceWidth > 0 ? static_cast<qint64>(w * 100.0f / iSourceWidth) : 0)
                .arg(iSourceHeight > 0 ? static_cast<qint64>(h * 100.0f / iSourceHeight) : 0));
    else
    {
        QM_LOG_WARN(QStringLiteral("Unhandled index: %1").arg(iUnit));
        pResizeGroupBox->setTitle(QString());
    }
    QM_GUARD_END_VOID
}

// The limit applies to the resulting pixels in either unit, and one dimension of 3000 or more is
// enough.
void DlgSelectClipboardPictureValues::showOrHideWarning()
{
    QM_GUARD_BEGIN
    const QSize aSize = getNewSizeInPixels();
    pWarningLabel->setVisible(aSize.width() > 2999 || aSize.height() > 2999);
    QM_GUARD_END_VOID
}

// While locked, percentages are simply copied, since equal percentages keep the ratio. Pixels are
// divided by the ratio and truncated: for a source of 800 x 400, a width of 300 gives a height of
// 150. A result of 0 is raised to 1 by the field's minimum.
void DlgSelectClipboardPictureValues::numericFieldWidthHdl(int iValue)
{
    QM_GUARD_BEGIN
    showOrHideWarning();
    if (pLockAspectRatioCheckBox->isChecked())
    {
        if (pUnitComboBox->currentIndex() == 0)
            setQuietly(pHeightSpinBox, iValue);
        else
            setQuietly(pHeightSpinBox, static_cast<int>(iValue / r));
        // The first check still saw the old height, so the warning is decided again with the new
        // one.
        showOrHideWarning();
        setResizeGroupBoxLabel();
    }
    QM_GUARD_END_VOID
}

// The counterpart of numericFieldWidthHdl(): pixels are multiplied by the ratio here, so a height
// of 150 at ratio 2 gives a width of 300.
void DlgSelectClipboardPictureValues::numericFieldHeightHdl(int iValue)
{
    QM_GUARD_BEGIN
    showOrHideWarning();
    if (pLockAspectRatioCheckBox->isChecked())
    {
        if (pUnitComboBox->currentIndex() == 0)
            setQuietly(pWidthSpinBox, iValue);
        else
            setQuietly(pWidthSpinBox, static_cast<int>(iValue * r));
        showOrHideWarning();
        setResizeGroupBoxLabel();
    }
    QM_GUARD_END_VOID
}

// Converts both numbers so that the size stays about the same when the unit changes. For a source
// width of 800, 50 percent becomes 400 pixels and back. Truncation can shift other values: 333
// pixels become 41 percent, which is 328 pixels.
void DlgSelectClipboardPictureValues::listBoxPercentOrPixelsHdl()
{
    QM_GUARD_BEGIN
    const int iUnit = pUnitComboBox->currentIndex();
    const int w = pWidthSpinBox->value();
    const int h = pHeightSpinBox->value();
    if (iUnit == 1)
    {
        setQuietly(pWidthSpinBox, static_cast<int>(w * iSourceWidth * 0.01f));
        setQuietly(pHeightSpinBox, static_cast<int>(h * iSourceHeight * 0.01f));
    }
    else if (iUnit == 0)
    {
        // A source dimension of 0 has no percentage, so that field keeps its number.
        if (iSourceWidth > 0)
            setQuietly(pWidthSpinBox, static_cast<int>(w * (100.0f / iSourceWidth)));
        if (iSourceHeight > 0)
            setQuietly(pHeightSpinBox, static_cast<int>(h * (100.0f / iSourceHeight)));
    }
    else
    {
        QM_LOG_WARN(QStringLiteral("Unhandled index: %1").arg(iUnit));
        return;
    }
    showOrHideWarning();
    setResizeGroupBoxLabel();
    QM_GUARD_END_VOID
}

// Switching the lock on takes the width as the leading value and overwrites the height: 120 and 80
// percent become 120 and 120. Switching it off changes neither number and just hides the picture.
void DlgSelectClipboardPictureValues::checkBoxLockAspectRatioHdl()
{
    QM_GUARD_BEGIN
    const bool bLocked = pLockAspectRatioCheckBox->isChecked();
    pLockLabel->setVisible(bLocked);
    if (bLocked)
        numericFieldWidthHdl(pWidthSpinBox->value());
    QM_GUARD_END_VOID
}

void DlgSelectClipboardPictureValues::reject()
{
    QDialog::reject();
}

// Only closes the dialog with the accepted result; the entered values remain in the controls.
void DlgSelectClipboardPictureValues::accept()
{
    QDialog::accept();
}

// Takes no argument so that it can serve the int signals of the fields as well as the bool signals
// of the check boxes.
void DlgSelectClipboardPictureValues::changeHdl()
{
    setResizeGroupBoxLabel();
}
