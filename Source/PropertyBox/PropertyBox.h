#pragma once
// The one floating tool window in which the user reads and edits whatever
// is selected: the application settings, a database, an item, a graph's
// format, a perspective, a text box or a list of items. Each of these is a
// mode; a mode is shown as a row of pages in a tab widget.
//
// Requests (the setMode overloads) are stored and carried out 1 ms later by
// a single-shot timer, so that a burst of selection changes costs one
// rebuild. The box owns its pages and none of the objects it shows: those
// are held as guarded pointers, so that one deleted elsewhere reads as gone.

#include "PropertyBox/PropertyModes.h"

#include <QIcon>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class Department;
class DepartmentGraph;
class Item;
class ItemGraph;
class Material;
class MatrixGraph;
class MatrixTextBox;
class OrganizationDB;
class Person;
class Perspective;
class PropertyTab;
class QComboBox;
class QPushButton;
class QTabWidget;
class Role;
class Workgroup;
class WorkgroupGraph;

class PropertyBox : public QWidget
{
    Q_OBJECT

public:
    explicit PropertyBox(QWidget* pParent);
    ~PropertyBox() override;

    // ---- requests: each carried out by the mode timer ----
    bool setMode(ENUM_PROPERTIES eMode, bool bShow, int iTab);
    bool setMode(OrganizationDB* pNewOrgaDB, bool bShow, bool bForce, int iTab);
    bool setMode(DepartmentGraph* pGraph, bool bShow, bool bForce, int iTab);
    // The relation graph's pages, on the given tab (-1: the current one).
    bool setMode(ItemGraph* pGraph, bool bRaise, int iTab);
    // The workgroup graph's format (the relations mode).
    bool setMode(WorkgroupGraph* pGraph, bool bShow, bool bForce, int iTab);
    bool setMode(MatrixGraph* pGraph, bool bShow, bool bForce, int iTab);
    bool setMode(Perspective* pPerspective, bool bShow, bool bForce, int iTab);
    bool setMode(MatrixTextBox* pNewTextBox, MatrixGraph* pGraph, OrganizationDB* pNewOrgaDB, bool bShow,
                 bool bForce, int iTab);
    bool setMode(const QList<Item*>& listNewItems, OrganizationDB* pNewOrgaDB, bool bShow);
    bool setMode(Item* pNewItem, ItemGraph* pNewItemGraph, DepartmentGraph* pNewDepartmentGraph,
                 WorkgroupGraph* pNewWorkgroupGraph, MatrixGraph* pNewMatrixGraph, bool bShow, bool bForce,
                 int iUnused);

    // ---- notifications: objects that disappear ----
    void itemDeleted(Item* pDeletedItem);
    void textBoxDeleted(MatrixTextBox* pDeletedTextBox);
    void perspectiveClosed(MatrixGraph* pGraph);
    void departmentGraphClosed(DepartmentGraph* pGraph);
    void workgroupGraphClosed(WorkgroupGraph* pGraph);
    void itemGraphClosed(ItemGraph* pGraph);

    // ---- queries ----
    Item* getCurrentItem() const;
    // The object shown now, by the current mode.
    void* getCurrentObject() const;
    bool showsThis(void* p) const { return p && p == getCurrentObject(); }
    // The mode of the combo's current entry.
    ENUM_PROPERTIES getMode() const;
    ENUM_PROPERTIES getCurrentMode() const { return eCurrentMode; }
    // The mode of the last request the box took.
    ENUM_PROPERTIES getRequestedMode() const { return eNewMode; }
    // Whether a request waits for the timer (tests wait on it instead of a
    // fixed time before they check that nothing changed).
    bool isRequestPending() const { return aModeTimer.isActive(); }
    PropertyTab* getPropertyTabWindow(int i) const;
    int countPropertyTabs() const { return listPropertyTabs.count(); }
    QTabWidget* getTabWidget() const { return pTabWidget; }
    QComboBox* getModeComboBox() const { return pComboBoxMode; }
    QPushButton* getApplyButton() const { return pButtonApply; }
    QPushButton* getCloseButton() const { return pButtonClose; }
    QPushButton* getPinButton() const { return pButtonPin; }
    OrganizationDB* getOrgaDB() const;
    MatrixTextBox* getTextBox() const;
    MatrixGraph* getMatrixGraph() const;
    DepartmentGraph* getDepartmentGraph() const;
    WorkgroupGraph* getWorkgroupGraph() const;
    bool isApplying() const { return bApplying; }

    static QString getLabelForThisMode(ENUM_PROPERTIES eMode);
    static ENUM_PROPERTIES getModeForThisItem(const Item* pItemOfMode);
    // Whether the pages may offer edits of the database: one that can never
    // be saved (opened read-only, or refused by its access rights) is shown
    // read-only. No database: editable (the application settings).
    static bool canBeEdited(const OrganizationDB* pOrgaDBShown);

    // ---- operations ----
    void setOrgaDB(OrganizationDB* pNewOrgaDB);
    // Forgets every object and empties the pages.
    void setNoActualItems();
    void showApplyButton(bool bShow);
    void resetHighlights();
    // Hides the box 3 ms later (Escape, Alt+F4), without asking.
    bool close();
    // Removes every page; each is released after the event being handled.
    bool clearCardWindowList();
    void setPinnedIn(bool bIn);
    // Builds the pages of a mode (PropertyBoxTabs.cpp).
    void setPropertyTabs(ENUM_PROPERTIES eMode);
    // Hand an object to the pages that exist.
    void setNewDepartment(Department* pDepartment, bool bUnused);
    void setNewWorkgroup(Workgroup* pWorkgroup, bool bUnused);
    void setNewPerson(Person* pPerson, bool bUnused);
    void setNewRole(Role* pRole, bool bUnused);
    void setNewMaterial(Material* pMaterial, bool bUnused);
    void setNewTextBox(MatrixTextBox* pNewTextBox, MatrixGraph* pUnused, bool bUnused);
    // Before the main window closes: unapplied changes are offered for
    // applying ("Confirm Changes"), so that the databases' own save
    // question covers them.
    void confirmChangesBeforeClosing();

public slots:
    void hideHdl();
    void setModeTimerHdl();
    void reject();
    void listBoxSelectHdl(int iIndex);
    void bitmapCloseHdl();
    void applyHdl();
    void pinInOutHdl();
    void currentTabChanged();

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void clearGraphs();
    void startModeTimer();
    // Shows and raises a hidden box when asked to; true when it is visible.
    bool showIfAsked(bool bShow);
    void setAvailableModes();
    void selectLabel(ENUM_PROPERTIES eMode);
    void rebuild(ENUM_PROPERTIES eMode);
    void setModeByTimer(ENUM_PROPERTIES eMode);
    void setModeByTimerDepartmentGraph(DepartmentGraph* pGraph);
    void setModeByTimerWorkgroupGraph(WorkgroupGraph* pGraph);
    void setModeByTimerMatrixGraph(MatrixGraph* pGraph);
    void setModeByTimerTextBox(MatrixTextBox* pNewTextBox);
    void setModeByTimerItem(Item* pNewItem);
    // The "Confirm Changes" question; Yes applies. The Apply button is
    // hidden afterwards.
    void askToConfirmChanges();
    void addPage(PropertyTab* pPage, const QString& strLabel, const QIcon& aIcon = QIcon());
    // Item modes: the item, unless it has gone from its database.
    Item* itemStillThere();
    // Pages of a database that can never be saved show read-only.
    void protectPages();
    // The pages that several item kinds share, each added when the database
    // supports it for the mode's kind (PropertyBoxSharedPages.cpp).
    void addStandInsPage(ENUM_PROPERTIES eMode, Item* pShown);
    void addCostRatesPage(ENUM_PROPERTIES eMode, Item* pShown);
    void addTagPages(ENUM_PROPERTIES eMode, Item* pShown);
    void addPhotoPage(ENUM_PROPERTIES eMode, Item* pShown, MatrixTextBox* pShownTextBox);
    // The "&Color" page of a department or a workgroup (PropertyBoxTabs.cpp).
    void addColorPage(ENUM_PROPERTIES eMode, Item* pShown);
    // Hands the item (or the text box) to the shared pages that exist.
    void setItemOnSharedPages(Item* pNewItem);
    void setTextBoxOnSharedPages(MatrixTextBox* pNewTextBox);

    bool bReloadOnly = false;
    bool bForceReload = false;
    bool bClosing = false;
    bool bApplying = false;
    int iTitleBarBottom = 22;
    QPointer<OrganizationDB> pOrgaDB;
    int iRequestedTab = -1;
    QTabWidget* pTabWidget = nullptr;
    QList<PropertyTab*> listPropertyTabs; // Owned.
    QPointer<Item> pItem;
    QPointer<DepartmentGraph> pDepartmentGraph;
    // Remembered only: its pages come with its graph.
    QPointer<ItemGraph> pItemGraph;
    QPointer<WorkgroupGraph> pWorkgroupGraph;
    QPointer<MatrixGraph> pMatrixGraph;
    QPointer<MatrixTextBox> pTextBox;
    ENUM_PROPERTIES eCurrentMode = PROP_NONE;
    ENUM_PROPERTIES eNewMode = PROP_NONE;
    // The object of the pending request; guarded, since the request waits
    // for the event loop.
    QPointer<QObject> pNewObject;
    QList<QPointer<Item>> listItems;
    QTimer aModeTimer;
    QPoint aPressPosition;
    QTimer aHideTimer;
    QComboBox* pComboBoxMode = nullptr;
    QPushButton* pButtonClose = nullptr;
    QPushButton* pButtonApply = nullptr;
    QPushButton* pButtonPin = nullptr;
    QIcon aIconPinIn;
    QIcon aIconPinOut;
};
