#pragma once
// "Add or Remove Colors": the colour tool bar's list of colours, where new
// ones are chosen and added and selected ones removed. "&OK" stores the list
// in the settings; the bar then rebuilds its buttons from it.

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPixmap>

class ColorToolBar;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class ColorToolBarDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ColorToolBarDialog(ColorToolBar* pColorToolBar);
    ~ColorToolBarDialog() override;

    void fillColorListBox();
    // The colour of a row; invalid for a row that does not exist.
    QColor getColor(int iRow) const;
    QList<QColor> getColorsAsList() const;
    bool saveColorToolBarInSettings();
    bool isListed(const QColor& aColor) const;

    QListWidget* getColorList() const { return pListColors; }
    QPushButton* getAddButton() const { return pButtonAdd; }
    QPushButton* getChooseButton() const { return pButtonChoose; }
    QPushButton* getRemoveButton() const { return pButtonRemove; }
    QPushButton* getOkButton() const { return pButtonOk; }
    QPushButton* getCancelButton() const { return pButtonCancel; }
    QLabel* getExampleLabel() const { return pLabelExample; }
    QLabel* getTrashLabel() const { return pLabelTrash; }
    bool isTrashOpen() const { return bTrashOpen; }

public slots:
    void accept() override;
    void newColorHdl();
    void addHdl();
    void selectHdl();
    void removeHdl();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void addRow(const QColor& aColor);
    void showExamplePixmap(const QColor& aColor);
    void showTrash(bool bOpen);

    ColorToolBar* pColorToolBar = nullptr; // Not owned: the parent.
    QPixmap aPixmapTrashOpen;
    QPixmap aPixmapTrashClosed;
    bool bTrashOpen = false;
    QListWidget* pListColors = nullptr;
    QGroupBox* pGroupNewColor = nullptr;
    QPushButton* pButtonAdd = nullptr;
    QPushButton* pButtonChoose = nullptr;
    QLabel* pLabelExample = nullptr;
    QPushButton* pButtonRemove = nullptr;
    QLabel* pLabelTrash = nullptr;
    QPushButton* pButtonCancel = nullptr;
    QPushButton* pButtonOk = nullptr;
};
