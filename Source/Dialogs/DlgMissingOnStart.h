#pragma once
// The dialog at the end of loading that lists the names no item carries,
// shows who refers to the selected one, and lets the user define names as
// new items, rename one first, or remove them from the database. Every
// action goes through the collector; the dialog keeps only the list, the
// selection and its size.

#include <QDialog>
#include <QString>
#include <QStringList>

class MissingObjectsOnStart;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QResizeEvent;

class DlgMissingOnStart : public QDialog
{
    Q_OBJECT

public:
    // The widget argument is not used: the dialog's parent is the main window.
    DlgMissingOnStart(QWidget* pUnused, MissingObjectsOnStart* pMissingObjects);
    ~DlgMissingOnStart() override;

    // For tests: the controls by their job.
    QListWidget* getMissingList() const { return pListMissing; }
    QListWidget* getDetailsList() const { return pListDetails; }
    QLineEdit* getNewNameEdit() const { return pEditNewName; }
    QPushButton* getConfirmButton() const { return pButtonConfirm; }
    QPushButton* getPersonButton() const { return pButtonPerson; }
    QPushButton* getDepartmentButton() const { return pButtonDepartment; }
    QPushButton* getWorkgroupButton() const { return pButtonWorkgroup; }
    QPushButton* getRoleButton() const { return pButtonRole; }
    QPushButton* getMaterialButton() const { return pButtonMaterial; }
    QPushButton* getServerButton() const { return pButtonServer; }
    QPushButton* getRemoveButton() const { return pButtonRemove; }

public slots:
    void accept() override;
    void objectSelectHdl();
    void nameModifiedHdl(const QString& rString);
    void confirmNameHdl();
    void definePersonsHdl();
    void defineDepartmentsHdl();
    void defineWorkgroupsHdl();
    void defineRolesHdl();
    void defineMaterialsHdl();
    void defineServersHdl();
    void removeFromDatabaseHdl();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    QString getNewlySelectedItem() const;
    void saveSelectedItems();
    void removeSelectedEntries(QListWidget* pListWidget);
    void setDefineButtonsEnabled(bool bEnabled);
    // Calls the definition on every selected name; the defined ones leave.
    void defineSelected(bool (MissingObjectsOnStart::*pDefine)(QWidget*, const QString&));
    static QString sizeKey();

    MissingObjectsOnStart* pMissingObjects = nullptr; // Not owned.
    QStringList strListSelected;

    QLabel* pLabelIcon = nullptr;
    QLabel* pLabelMessage = nullptr;
    QListWidget* pListMissing = nullptr;
    QLabel* pLabelDefine = nullptr;
    QPushButton* pButtonPerson = nullptr;
    QPushButton* pButtonDepartment = nullptr;
    QPushButton* pButtonWorkgroup = nullptr;
    QPushButton* pButtonRole = nullptr;
    QPushButton* pButtonMaterial = nullptr;
    QPushButton* pButtonServer = nullptr;
    QPushButton* pButtonRemove = nullptr;
    QLabel* pLabelRename = nullptr;
    QLineEdit* pEditNewName = nullptr;
    QPushButton* pButtonConfirm = nullptr;
    QLabel* pLabelDetails = nullptr;
    QListWidget* pListDetails = nullptr;
    QPushButton* pButtonDone = nullptr;
};
