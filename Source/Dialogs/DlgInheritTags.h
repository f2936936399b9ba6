#pragma once
// The picker from which an item adopts the keywords or the categories of
// another item: all items of one kind, the kind chosen by radio buttons.
// Built on the caller's stack, run modally, read back with
// getSelectedItem. Its size is kept in the settings.

#include <QDialog>

class Item;
class OrganizationDB;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

enum TAGGING_MODE
{
    TM_KEYWORDS = 0,
    TM_CATEGORIES = 1
};

class DlgInheritTags : public QDialog
{
    Q_OBJECT

public:
    DlgInheritTags(QWidget* pParent, OrganizationDB* pOrgaDB, TAGGING_MODE eMode);
    // Stores the size.
    ~DlgInheritTags() override;

    // The item of the first selected entry; null when none is selected.
    Item* getSelectedItem() const;
    // Asks for the item to adopt from; null (logged when the dialog was
    // accepted without one) when the user chose none.
    static Item* askForItem(QWidget* pParent, OrganizationDB* pOrgaDB, TAGGING_MODE eMode);

    QListWidget* getList() const { return pListWidget; }
    QRadioButton* getPersonsRadio() const { return pRadioPersons; }
    QRadioButton* getWorkgroupsRadio() const { return pRadioWorkgroups; }
    QRadioButton* getDepartmentsRadio() const { return pRadioDepartments; }
    QRadioButton* getRolesRadio() const { return pRadioRoles; }
    QRadioButton* getMaterialsRadio() const { return pRadioMaterials; }
    QPushButton* getOKButton() const { return pButtonOK; }
    QPushButton* getCancelButton() const { return pButtonCancel; }
    static QString sizeKey();

public slots:
    void radioClickedHdl();
    void accept() override;
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    TAGGING_MODE eMode = TM_KEYWORDS;
    QListWidget* pListWidget = nullptr;
    QRadioButton* pRadioPersons = nullptr;
    QRadioButton* pRadioWorkgroups = nullptr;
    QRadioButton* pRadioDepartments = nullptr;
    QRadioButton* pRadioRoles = nullptr;
    QRadioButton* pRadioMaterials = nullptr;
    QGroupBox* pGroupBoxShow = nullptr;
    QPushButton* pButtonCancel = nullptr;
    QPushButton* pButtonOK = nullptr;
};
