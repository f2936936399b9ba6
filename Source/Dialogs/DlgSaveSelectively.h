#pragma once
// "Database Changed": what waits to be saved in one open database (a changed
// title, and per kind the number of new, changed and deleted entries), with
// the choices to save everything, to discard, to cancel, or to open the
// details and save or delete only chosen entries. The database's close and
// autosave open it; they act on the result:
//   0 (Cancel, Escape, the close box), QMessageBox::Yes ("Save all"),
//   QMessageBox::No ("Discard", or nothing left after a selective save).

#include <QDialog>
#include <QString>

class OrganizationDB;
class QLabel;
class QListWidget;
class QPushButton;
class QResizeEvent;

// Which row of the pending-changes list the details list shows; stored as
// each row's integer user data.
enum ENUM_DETAIL_MODE : int
{
    DM_TITLE = 0,
    DM_PERSONS = 1,
    DM_MATERIALS = 2,
    DM_WORKGROUPS = 3,
    DM_DEPARTMENTS = 4,
    DM_ROLES = 5,
    DM_PERSPECTIVES = 6,
    DM_KEYWORDS = 7,
    DM_NONE = 8
};

class DlgSaveSelectively : public QDialog
{
    Q_OBJECT

public:
    DlgSaveSelectively(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~DlgSaveSelectively() override;

    bool addPendingChange(QListWidget* pBox, const QString& strText, ENUM_DETAIL_MODE eMode);
    bool fillListBoxWithPendingChanges();
    ENUM_DETAIL_MODE getDetailMode() const { return eDetailMode; }

    // The controls, for tests that drive the dialog.
    QListWidget* getPendingList() const { return pListPending; }
    QListWidget* getDetailsList() const { return pListDetails; }
    QPushButton* getDetailsButton() const { return pButtonDetails; }
    QPushButton* getSaveAllButton() const { return pButtonSaveAll; }
    QPushButton* getSaveSelectedButton() const { return pButtonSaveSelected; }
    QPushButton* getDiscardButton() const { return pButtonDiscard; }
    QPushButton* getCancelButton() const { return pButtonCancel; }
    QLabel* getMessageLabel() const { return pLabelMessage; }

    static QString sizeKey();

public slots:
    void listBoxSelectHdl();
    void detailsClickHdl();
    void detailsSelectHdl();
    void saveSelectedHdl();
    void saveAllHdl();
    void dontSaveHdl();
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    bool fillDetails(ENUM_DETAIL_MODE eMode);
    QString countsText(const QString& strLabel, int iNew, int iDirty, int iDeleted) const;

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    ENUM_DETAIL_MODE eDetailMode = DM_NONE;
    QLabel* pLabelIcon = nullptr; // The controls are children of the dialog.
    QLabel* pLabelMessage = nullptr;
    QLabel* pLabelChanges = nullptr;
    QListWidget* pListPending = nullptr;
    QPushButton* pButtonDetails = nullptr;
    QListWidget* pListDetails = nullptr;
    QPushButton* pButtonSaveAll = nullptr;
    QPushButton* pButtonSaveSelected = nullptr;
    QPushButton* pButtonDiscard = nullptr;
    QPushButton* pButtonCancel = nullptr;
};
