#pragma once
// "Export Graphic": the size of a picture of the relation graph, in percent
// of the graph window or in pixels, with its levels, ring distance,
// background and ellipse, asked before the picture is rendered off screen.
// The caller reads the chosen values from the public widgets.

#include <QDialog>
#include <QSize>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

class DlgSelectClipboardPictureValues : public QDialog
{
    Q_OBJECT

public:
    // The parent is always the main window.
    DlgSelectClipboardPictureValues(QWidget* pParent, QSize aSourceSize, int iLevels, int iDistance);

    QSize getNewSizeInPixels() const;
    void setResizeGroupBoxLabel();
    void showOrHideWarning();

    QSpinBox* pWidthSpinBox = nullptr;
    QSpinBox* pHeightSpinBox = nullptr;
    QComboBox* pUnitComboBox = nullptr;
    QCheckBox* pLockAspectRatioCheckBox = nullptr;
    QSpinBox* pLevelsSpinBox = nullptr;
    QSpinBox* pDistanceSpinBox = nullptr;
    QCheckBox* pWhiteBackgroundCheckBox = nullptr;
    QCheckBox* pPaintEllipseCheckBox = nullptr;
    QLabel* pWarningLabel = nullptr;
    QLabel* pLockLabel = nullptr;
    QGroupBox* pResizeGroupBox = nullptr;
    QPushButton* pCancelButton = nullptr;
    QPushButton* pOKButton = nullptr;

public slots:
    void numericFieldWidthHdl(int iValue);
    void numericFieldHeightHdl(int iValue);
    void listBoxPercentOrPixelsHdl();
    void checkBoxLockAspectRatioHdl();
    void reject() override;
    void accept() override;
    void changeHdl();

private:
    // Sets a spin box without the linking reacting to it.
    static void setQuietly(QSpinBox* pSpinBox, int iValue);

    int iSourceWidth = -1;
    int iSourceHeight = -1;
    float r = 1.0f;
    // The unit shown before the last switch.
    int iLastUnit = 0;
};
