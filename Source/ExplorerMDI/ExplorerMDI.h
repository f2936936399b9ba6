#pragma once
// The document window of one open organisation database: the navigator on
// the left and one data window on the right, side by side in a splitter.
// The data window is the view of the current window type or, without one,
// the placeholder. The main window puts the document window into a
// sub-window of its MDI area; the database owns it.
//
// Everything that wants a view shown asks through showThis. The window also
// carries out the main window's commands on its view, answers the enable
// questions for them and passes the database's change notifications on to
// the navigator and the view.
//
// ExplorerMDI.cpp: construction, showing a view, closing, the settings;
// ExplorerMDICommands.cpp: the forwarded commands and enable questions;
// ExplorerMDICreate.cpp: the create, file and database commands;
// ExplorerMDINotifications.cpp: the database's change notifications.

#include "ExplorerMDI/ExplorerDummyDataWin.h"
#include "ExplorerMDI/ExplorerMDIHistory.h"
#include "ExplorerMDI/ExplorerWindowTypes.h"
#include "ExplorerMDI/HistoryGroupTypes.h"
#include "ExplorerMDI/ShownObject.h"
#include "Navigator/ShowsWhat.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class Browser;
class Country;
class DepartmentGraph;
class Item;
class ItemGraph;
class Language;
class MatrixGraph;
class MySettings;
class Navigator;
class OrganizationDB;
class Perspective;
class QSplitter;
class QTimer;
class Tag;
class WorkgroupGraph;

class ExplorerMDI : public QWidget
{
    Q_OBJECT

public:
    // The parent is not used: the window's parent is the main window. With
    // bOpenDefaultView the first view is the one of the mapping file or of
    // the settings, else the placeholder.
    ExplorerMDI(QWidget* pUnusedParent, OrganizationDB* pOrgaDB, bool bOpenDefaultView);
    ~ExplorerMDI() override;

    bool isValid() const { return pOrgaDB != nullptr; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    EXPLORER_WINDOW_TYPES showsWhat() const { return eWhat; }
    Navigator* getNavigator() { return pNavigator.get(); }
    ExplorerDummyDataWin* getDummyDataWin() { return &aDummyDataWin; }
    QSplitter* getSplitter() const { return pSplitter; }
    ExplorerMDIHistory& getHistory() { return aHistory; }
    // The current view; at most one is set.
    DepartmentGraph* getDepartmentGraph() const { return pDepartmentGraph; }
    WorkgroupGraph* getWorkgroupGraph() const { return pWorkgroupGraph; }
    Browser* getBrowser() const { return pBrowser; }
    MatrixGraph* getMatrixGraph() const { return pMatrixGraph; }
    ItemGraph* getItemGraph() const { return pItemGraph; }
    // The widget on the right: the view, else the placeholder.
    QWidget* getDataWin() const;

    // Asks for a data window: the object, the view, whether to record the
    // object in the recent lists and in the history, the recent list, and
    // whether to show it from the event loop (the show timer) instead of now.
    // A request still waiting is replaced. True unless an exception struck.
    virtual bool showThis(void* pObject, EXPLORER_WINDOW_TYPES eWindowType, bool bRecord, bool bAddToHistory,
                          HISTORY_GROUP_TYPES eHistoryListGroup, bool bShowLater);
    static SHOWS_WHAT convertWindowTypeToShowsWhat(EXPLORER_WINDOW_TYPES eWindowType);
    // The splitter sizes a new view gets from the current ones: a navigator
    // of no width, or one as wide as the window, gets 172 pixels, and a
    // missing or empty data pane 5000.
    static QList<int> adjustSplitterSizes(QList<int> aListSizes, int iWindowWidth);
    // Deletes the view and shows the placeholder; false when the view
    // refused to close, which then stays.
    bool deleteDataWin();
    // Null settings: the main window's.
    void restoreSplitterState(MySettings* pSettings);
    // The window type, the sub-window's geometry and the splitter, to the
    // settings.
    bool saveWhatIsShown();
    bool updatePropertyBox(void* pObject, EXPLORER_WINDOW_TYPES eUnused);
    // Type 1: the department the chart starts from; 2: the workgroup of the
    // workgroup graph; 9: the relation graph's item; otherwise null.
    Item* getCurrentItem() const;
    Perspective* getCurrentPerspective() const;

    // ---- navigation (history) ----
    virtual bool navigateBack();
    virtual bool navigateForward();
    virtual bool isNavigateBackPossible() const;
    virtual bool isNavigateForwardPossible() const;

    // ---- the main window's questions for its enable rules ----
    virtual bool isThereSomethingToSave() const;
    virtual bool isCutPossible() const;
    virtual bool isCopyPossible() const;
    virtual bool isCopyAsPicturePossible() const;
    virtual bool isPastePossible() const;
    virtual bool isDeletePossible() const;
    virtual bool isCreateTextBoxPossible() const;
    virtual bool isCreatePictureBoxPossible() const;
    virtual bool isZoomingPossible() const;
    virtual bool isZoomInPossible() const;
    virtual bool isZoomOutPossible() const;

    // ---- commands passed on to the view ----
    virtual bool editCut();
    virtual bool editCopy();
    virtual bool copyAsPicture();
    virtual bool editPaste();
    virtual bool editDelete(bool bUnused);
    virtual bool editSelectAll();
    virtual bool zoomIn();
    virtual bool zoomOut();
    virtual bool setZoomFactor(int iPercent);

    // ---- create commands ----
    virtual bool createDepartment();
    virtual bool createMaterial();
    virtual bool createPerson();
    virtual bool createRole();
    virtual bool createWorkgroup();
    virtual bool createTextBox();
    virtual bool createPictureBox();

    // ---- file and database commands ----
    virtual bool save();
    virtual bool saveAs(bool bExport);
    virtual bool exportToXMLFile();
    virtual bool exportToPictureFile();
    // The proposed file name of the picture export (without directory).
    QString getDefaultPictureFileName() const;
    virtual bool showProperties();
    virtual bool showDatabaseProperties();
    virtual bool showDatabaseAccessRights();
    virtual bool checkDatabaseConsistency();
    virtual bool showDatabaseStatistics();
    bool createPerspective();
    bool addGroupFilter();
    bool expandKeywordsNode();
    void workgroupFilterChanged();
    bool refreshBrowser();
    bool resetHighlights();
    // Stops a running tour of the navigator's tour bar; true.
    virtual bool stopTourBar();

    // ---- the database's change notifications ----
    bool itemChanged(Item* pItem);
    void itemAdded(Item* pItem);
    void itemDeleted(Item* pItem);
    bool itemsHaveBeenTagged(const QList<Item*>& aListItems, const QList<Tag*>& aListTags);
    // One item got the tags.
    bool itemsHaveBeenTagged(Item* pItem, const QList<Tag*>& aListTags);
    void itemAddedToLanguages(Item* pItem, const QList<Language*>& aListLanguages);
    void itemAddedToCountry(Item* pItem, Country* pCountry);
    bool tagRemovedFromItems(Tag* pTag);
    void keywordCreated(Tag* pTag, const QString& strPath);
    void keywordCreated(Tag* pTag, const QStringList& strListPath);
    void keywordsCreated(const QList<Tag*>& aListTags);
    void keywordRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    void keywordDeleted(Tag* pTag, const QString& strPath);
    bool allKeywordsDeleted();
    void categoryCreated(Tag* pTag, const QString& strPath);
    void categoryCreated(Tag* pTag, const QStringList& strListPath);
    void categoriesCreated(const QList<Tag*>& aListTags);
    void categoryRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    void categoryDeleted(Tag* pTag, const QString& strPath);
    bool allCategoriesDeleted();
    bool perspectiveRenamed(Perspective* pPerspective);
    bool perspectiveDeleted(Perspective* pPerspective);
    bool allPerspectivesDeleted();
    // The caption follows the database's title; its "[*]" shows the mark
    // while the database has unsaved changes.
    void databaseTitleChanged();

public slots:
    void showThisTimeoutHdl();

protected:
    void focusInEvent(QFocusEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    // What the window asks of its perspective graph.
    enum MATRIX_COMMAND
    {
        MC_COPY_AS_PICTURE,
        MC_DELETE,
        MC_ZOOM_IN,
        MC_ZOOM_OUT,
        MC_SET_ZOOM_FACTOR,
        MC_IS_CUT_POSSIBLE,
        MC_IS_COPY_POSSIBLE,
        MC_IS_DELETE_POSSIBLE,
        MC_CREATE_TEXT_BOX,
        MC_CREATE_PICTURE_BOX,
        MC_RESET_HIGHLIGHTS,
        MC_NONE // the perspective graph has no part in the command
    };

    // The pending show request.
    struct ShowRequest
    {
        ShownObject aObject;
        EXPLORER_WINDOW_TYPES eWindowType = EWT_NONE;
        bool bRecord = false;
        bool bAddToHistory = false;
        HISTORY_GROUP_TYPES eHistoryListGroup = HGT_NONE;
    };

    EXPLORER_WINDOW_TYPES decideInitialWindowType(bool bOpenDefaultView) const;
    void insertView(QWidget* pView, const QList<int>& aListSizes);
    bool recordInRecentLists(const ShowRequest& rRequest);
    // The table of the window type, shown at once when another view is
    // shown; then a new row at its bottom. bFocusTable gives the table the
    // focus first (the role table).
    bool createInTable(EXPLORER_WINDOW_TYPES eTableType, bool bFocusTable);
    // Whether the view that the current window type needs exists.
    bool hasViewOfCurrentType() const;
    // A deleted object leaves the history and the pending request.
    void forgetObject(const void* pObject);
    bool restoreIfMinimized();
    // The perspective graph (ExplorerMDIMatrix.cpp).
    QWidget* getMatrixGraphWidget() const;
    QWidget* createMatrixGraph(Perspective* pPerspective);
    // Asks the graph to close and deletes it; false when it refused.
    bool deleteMatrixGraph();
    // The graph's answer; false without a graph.
    bool callMatrixGraph(MATRIX_COMMAND eCommand, int iValue = 0) const;
    bool matrixItemChanged(Item* pItem);
    void matrixItemDeleted(Item* pItem);
    bool matrixExportToPictureFile(const QString& strFileName);
    // Zoom in, zoom out or set the zoom of the current graph.
    bool zoom(MATRIX_COMMAND eCommand, int iPercent);
    void logMissingEditView() const;
    // Asks the view of the current window type: fAsk gets the department
    // graph, the workgroup graph or the table, and with bAlsoOtherGraphs the
    // relation graph, while the perspective graph answers eMatrixCommand.
    // No view, no answer.
    template <bool bAlsoOtherGraphs, typename F>
    bool askEditView(F fAsk, MATRIX_COMMAND eMatrixCommand) const;
    // Carries an edit command out on the graph or the table of the current
    // window type (the perspective graph through eMatrixCommand); a view
    // that should be there and is not is logged.
    template <typename F>
    bool runEditCommand(F fRun, MATRIX_COMMAND eMatrixCommand,
                        QString (*fUnhandled)(EXPLORER_WINDOW_TYPES));

    ExplorerMDIHistory aHistory;
    EXPLORER_WINDOW_TYPES eWhat = EWT_NONE;
    OrganizationDB* pOrgaDB = nullptr; // Not owned: the database owns its window.
    std::unique_ptr<Navigator> pNavigator; // A child of the window, deleted with it.
    ItemGraph* pItemGraph = nullptr;           // Owned, types 9 to 13.
    MatrixGraph* pMatrixGraph = nullptr;       // Owned, type 8.
    DepartmentGraph* pDepartmentGraph = nullptr; // Owned, type 1.
    WorkgroupGraph* pWorkgroupGraph = nullptr; // Owned, type 2.
    Browser* pBrowser = nullptr;               // Owned, types 3 to 7.
    QSplitter* pSplitter = nullptr;            // A child of the window.
    ExplorerDummyDataWin aDummyDataWin;
    QTimer* pShowTimer = nullptr; // A child of the window.
    ShowRequest aPendingRequest;
};
