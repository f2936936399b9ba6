#pragma once
// The "Drag & Drop Tool": a small tool window beside the main window that
// lists the objects of one kind for dragging them onto a graph, a table or
// the navigator: the departments, workgroups, persons, roles or material
// resources of one database, its keywords or categories, the program's
// countries or languages, or the persons or groups of the Notes address
// books that the settings name.
//
// Every change of the organisation data reaches updateEntries; a refresh it
// decides on runs once, when the event loop next runs, however many changes
// asked for it.

#include "DragAndDrop/DragMode.h"

#include <QDialog>
#include <QPixmap>
#include <QStringList>

#include <bitset>

class DataSet;
class DBInterface;
class DragListWidget;
class OrganizationDB;
class QCheckBox;
class QComboBox;

class DragListDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MAX_ADDRESSBOOKS = 256;

    DragListDlg(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~DragListDlg() override;

    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    // Forgets its database (the argument is not used) and empties its list.
    void setOrgaDB(OrganizationDB* pUnused);
    // The kind now listed (a DRAG_MODE); DRAG_MODE_NONE without one.
    int getMode() const;
    void selectMode(int iMode);
    // Shows a kind of a database; the graphs' requests keep the kinds they
    // can take and turn the others into their own.
    bool setMode(int iNewMode, OrganizationDB* pNewOrgaDB);
    // Called for every change of the organisation data; decides by the kind
    // of change whether the list must be refreshed. True.
    bool updateEntries(int iKind, OrganizationDB* pNewOrgaDB, bool bFlag1, bool bFlag2, bool bFlag3, bool bFlag4,
                       bool bFlag5, bool bFlag6);
    bool isRefreshPending() const { return bRefreshPending; }
    // How often the list was filled (for the refresh rules' tests).
    int getFillCount() const { return iFillCount; }

    DragListWidget* getListWidget() const { return pListWidget; }
    QComboBox* getModeComboBox() const { return pComboMode; }
    QCheckBox* getNotInDepartmentCheckBox() const { return pCheckNoDepartment; }
    QCheckBox* getNotInWorkgroupCheckBox() const { return pCheckNoWorkgroup; }
    QCheckBox* getCertifierCheckBox() const { return pCheckCertifier; }

    // ---- address books ----
    // Whether address-book persons are shown with their certifiers: one
    // choice for every tool window, for as long as the program runs.
    static bool isShowWithCertifiers();
    static void setShowWithCertifiers(bool bShow);
    bool loadObjectsOfAddressbooks();
    bool loadAddressbooks();
    bool loadAddressbook(DBInterface* pDBInterface, const QString& strName, const QString& strTitle, bool bOpen);
    bool loadPersonIntoListBox(DataSet* pDataSet, const QString& strKeySuffix);
    bool loadWorkgroupIntoListBox(DataSet* pDataSet, const QString& strKeySuffix);
    static QString getNameWithLastNameFirst(const QString& strLastName, const QString& strFirstName,
                                            const QString& strMiddleInitial);
    int whichNoIsThisBook(const QString& strTitleText) const;
    bool isAddressbookOpen(const QString& strTitleText, const QString& strName) const;
    bool openAddressbook(const QString& strTitleText, const QString& strName);
    // The name of a configured book as it is opened: no leading blanks or
    // department-path delimiters, no backslash after "!!".
    QString cleanAddressbookName(const QString& strName) const;

public slots:
    void listBoxSelectHdl();
    void fillItemListBox();
    void checkBoxCertifierHdl();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // The width of a first window: its check boxes and first entries whole,
    // at least the standard 168 and at most 360 pixels.
    int fittingWidth() const;
    void fillPersonsIn();
    void refreshNow();
    void scheduleRefresh();
    QPixmap loadAddressbookPhoto(DataSet* pDataSet);
    // The number of the book with that header text; -1 (logged) when there
    // is none or it is beyond the books a window keeps.
    int checkedBookNo(const QString& strTitleText) const;

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    DragListWidget* pListWidget = nullptr;
    QComboBox* pComboMode = nullptr;
    QCheckBox* pCheckNoDepartment = nullptr;
    QCheckBox* pCheckNoWorkgroup = nullptr;
    QCheckBox* pCheckCertifier = nullptr;
    std::bitset<MAX_ADDRESSBOOKS> aAddressbookOpen;
    QStringList strListAddressbookTitles;
    QPixmap aPixmapBookClosed;
    QPixmap aPixmapBookOpen;
    // While address books are read: the private directory photos are
    // detached into, one at a time.
    QString strPhotoDir;
    bool bRefreshPending = false;
    int iFillCount = 0;
};
