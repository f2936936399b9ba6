#pragma once
// The "&Background Picture" page of a perspective: the picture behind its
// graph (from a file, a drop or a download), where it lies, how large it is
// drawn and whether the grid is transparent over it. Nothing reaches the
// graph before Apply.
//
// PropertyTabMatrixPhoto.cpp: the controls, their interlocks and apply;
// PropertyTabMatrixPhotoDrops.cpp: drops and downloads. One download runs
// at a time: a new one aborts the one before, and the page's end aborts a
// running one and ends its wait state.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class MatrixGraph;
class PropertyTabPhotoPreview;
class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QUrl;

class PropertyTabMatrixPhoto : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabMatrixPhoto(PropertyBox* pPropertyBox, MatrixGraph* pMatrixGraph);
    ~PropertyTabMatrixPhoto() override;

    // Shows the graph's stored picture, position, size and transparency;
    // pending edits are dropped.
    void setMatrixGraph(MatrixGraph* pMatrixGraph);
    void reload() override;
    bool apply() override;
    void displayScale(const QPixmap& aPixmap);
    // Starts fetching a picture; false (nothing started) for an invalid
    // address or one that is not http or https.
    bool downloadPicture(const QUrl& aUrl);
    bool isDownloading() const { return pDownloadReply != nullptr; }

    PropertyTabPhotoPreview* getPreview() const { return pPreview; }
    QPushButton* getSelectButton() const { return pButtonSelect; }
    QPushButton* getNoPhotoButton() const { return pButtonNoPhoto; }
    QLabel* getScaleLabel() const { return pLabelScale; }
    // By BACKGROUND_BMP_POSITIONS and BACKGROUND_BMP_SIZES.
    QRadioButton* getPositionButton(int iPosition) const;
    QRadioButton* getSizeButton(int iSize) const;
    QCheckBox* getTransparentCheck() const { return pCheckTransparent; }

public slots:
    void pushButtonSelectClickHdl();
    void pushButtonNoPhotoClickHdl();
    void radioUpperLeftClickedHdl();
    void radioLowerLeftClickedHdl();
    void radioCenteredClickedHdl();
    void radioInTheGridClickedHdl();
    void radioOriginalClickedHdl();
    void radioFitToWindowClickedHdl();
    void radioFullScreenClickedHdl();
    void checkBoxClickHdl();
    void downloadFinished();

protected:
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    void showNewPicture(const QPixmap& aPixmap);
    // Stops the running download without reporting it.
    void abortDownload();
    void setSizesEnabled(bool bEnabled);
    void setPositionsEnabled(bool bEnabled);
    void markSizeIfNone(int iSize);

    QPointer<MatrixGraph> pMatrixGraph; // Not owned.
    PropertyTabPhotoPreview* pPreview = nullptr;
    QPushButton* pButtonSelect = nullptr;
    QPushButton* pButtonNoPhoto = nullptr;
    QLabel* pLabelScale = nullptr;
    QButtonGroup* pGroupPositions = nullptr; // Child.
    QButtonGroup* pGroupSizes = nullptr;     // Child.
    QList<QRadioButton*> listPositions;
    QList<QRadioButton*> listSizes;
    QCheckBox* pCheckTransparent = nullptr;
};
