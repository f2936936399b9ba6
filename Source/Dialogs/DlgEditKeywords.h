#pragma once
// The keyword editor: which keywords of one theme (a keyword group, or
// "Other keywords" for the rest) an item carries. The available keywords
// stand on the left, the assigned ones on the right; under "Other
// keywords" a new keyword can be typed. The dialog changes neither the item
// nor the database: the caller reads back getTheme and getAssignedKeywords.

#include <QDialog>
#include <QStringList>

class Item;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class DlgEditKeywords : public QDialog
{
    Q_OBJECT

public:
    DlgEditKeywords(QWidget* pParent, Item* pItem, QString strTheme, QStringList strListThemes);

    // The theme chosen in the combo box (empty when none is current).
    QString getTheme() const;
    // The assigned rows, top to bottom.
    QStringList getAssignedKeywords() const;

    QComboBox* getThemeBox() const { return pComboBoxTheme; }
    QListWidget* getAvailableList() const { return pListWidgetAvailable; }
    QListWidget* getAssignedList() const { return pListWidgetAssigned; }
    QPushButton* getAddButton() const { return pButtonAdd; }
    QPushButton* getRemoveButton() const { return pButtonRemove; }
    QPushButton* getRemoveAllButton() const { return pButtonRemoveAll; }
    QPushButton* getSelectAllButton() const { return pButtonSelectAll; }
    QPushButton* getDeselectAllButton() const { return pButtonDeselectAll; }
    QLineEdit* getCreateEdit() const { return pLineEditCreate; }
    QLabel* getCreateLabel() const { return pLabelCreate; }
    QPushButton* getCreateButton() const { return pButtonCreate; }
    QPushButton* getOKButton() const { return pButtonOK; }
    QPushButton* getCancelButton() const { return pButtonCancel; }

    static QString otherKeywordsTheme();

public slots:
    void selectThemeHdl(const QString& rStringTheme);
    void symbolButtonAddSelectedHdl();
    void removeSelectedHdl();
    void removeAllHdl();
    void selectAllHdl();
    void deselectAllHdl();
    void editModifiedHdl(const QString& rString);
    void addNewKeywordHdl();
    void currentKeywordsSelectHdl();
    void availableKeywordsSelectHdl();
    void reject() override;
    void accept() override;

private:
    // The text up to the first keyword path separator.
    QString firstSection(const QString& strKeyword) const;
    void addRow(QListWidget* pList, const QString& strText) const;
    static bool holds(const QListWidget* pList, const QString& strText);

    Item* pItem = nullptr; // Not owned.
    QStringList strListThemes;
    QLabel* pLabelTheme = nullptr;
    QComboBox* pComboBoxTheme = nullptr;
    QListWidget* pListWidgetAvailable = nullptr;
    QPushButton* pButtonSelectAll = nullptr;
    QPushButton* pButtonDeselectAll = nullptr;
    QPushButton* pButtonAdd = nullptr;
    QPushButton* pButtonRemove = nullptr;
    QPushButton* pButtonRemoveAll = nullptr;
    QListWidget* pListWidgetAssigned = nullptr;
    QLabel* pLabelCreate = nullptr;
    QLineEdit* pLineEditCreate = nullptr;
    QPushButton* pButtonCreate = nullptr;
    QGroupBox* pGroupBoxRule = nullptr;
    QPushButton* pButtonCancel = nullptr;
    QPushButton* pButtonOK = nullptr;
};
