#pragma once
// The "&Photo" page of an item or of a perspective's text box: the picture
// (from a file, a drop, a download or removed) and, for an item, its
// background colour; a button opens the web image search for the object's
// name. Nothing is written before apply. Downloads are handled reply by
// reply: each one that ends reports its own address, and a picture that
// arrives after a later download's picture is not shown.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class MatrixTextBox;
class PropertyTabPhotoPreview;
class QLabel;
class QPushButton;
class QUrl;

class PropertyTabPhoto : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabPhoto(PropertyBox* pPropertyBox, Item* pItem, MatrixTextBox* pTextBox);

    void setItem(Item* pNewItem);
    void setTextBox(MatrixTextBox* pNewTextBox);
    Item* getItem() const;
    MatrixTextBox* getTextBox() const;
    bool apply() override;
    void reload() override;

    // Starts a download whose picture the page shows when it arrives; false
    // (nothing started) for an invalid address or one that is not http or
    // https.
    bool downloadPicture(const QUrl& aUrl);
    void displayScale(const QPixmap& aPixmap);
    // The search address for the object shown, empty when there is none.
    QUrl getSearchUrl() const;

    PropertyTabPhotoPreview* getPreview() const { return pPreview; }
    QPushButton* getBrowseButton() const { return pButtonBrowse; }
    QPushButton* getNoPhotoButton() const { return pButtonNoPhoto; }
    QPushButton* getSearchButton() const { return pButtonSearch; }
    QPushButton* getBkdColorButton() const { return pButtonBkdColor; }
    QPushButton* getNoBkdColorButton() const { return pButtonNoBkdColor; }
    QLabel* getZoomLabel() const { return pLabelZoom; }
    QLabel* getDropHintLabel() const { return pLabelDropHint; }

public slots:
    void pushButtonSelectClickHdl();
    void pushButtonNoPhotoClickHdl();
    void pushButtonSearchTheWebClickHdl();
    void pushButtonBkdColorHdl();
    void pushButtonNoBkdColorHdl();
    void downloadFinished();

protected:
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    // The preview shows the picture; No photo, zoom text and Apply follow.
    void showNewPicture(const QPixmap& aPixmap);

    QPointer<Item> pItem;               // Not owned.
    QPointer<MatrixTextBox> pTextBox;   // Not owned.
    PropertyTabPhotoPreview* pPreview = nullptr;
    QPushButton* pButtonBrowse = nullptr;
    QPushButton* pButtonNoPhoto = nullptr;
    QPushButton* pButtonSearch = nullptr;
    QLabel* pLabelDropHint = nullptr;
    QLabel* pLabelHintIcon = nullptr;
    QLabel* pLabelZoom = nullptr;
    QPushButton* pButtonBkdColor = nullptr;
    QPushButton* pButtonNoBkdColor = nullptr;
    // Downloads are numbered as they start; the number of the one whose
    // picture the preview shows.
    int iDownloadsStarted = 0;
    int iDownloadShown = 0;
};
