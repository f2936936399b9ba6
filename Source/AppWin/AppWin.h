#pragma once
// The application's single main window. Start-up creates it and stores it in
// pAppWin; every subsystem reaches the main window's services through that
// pointer, which is null before start-up and after the event loop returns.
// Services reached through pAppWin must check it first: model classes also
// run without a window (tests, tools).
//
// The class is split by concern: AppWin.cpp (construction, the document
// windows in the MDI area, window arrangement, shut-down), AppWinActions.cpp
// (actions, menus, tool bars and their enable rules), AppWinStatusBar.cpp
// (status bar, wait state, progress bar, zoom display), AppWinCommands.cpp
// (command slots, deferred requests, drag-and-drop tool windows),
// AppWinPictures.cpp (pictures, cursors, colour mode), AppWinCommandLine.cpp
// (the command line) and AppWinServices.cpp (directories, languages and
// countries, the debug report).

#include "DesktopWindow/DesktopWindowRow.h"
#include "ExplorerMDI/ExplorerWindowTypes.h"
#include "ExplorerMDI/HistoryGroupTypes.h"
#include "GarbageCollector/GarbageCollector.h"
#include "International/Countries.h"
#include "International/Languages.h"
#include "MySettings/MySettings.h"

#include <QColor>
#include <QCursor>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class AppWin;
class ColorToolBar;
class Country;
class DesktopWindow;
class DesktopWindowItem;
class DragListDlg;
class DragPool;
class MyClipboard;
class Databases;
class ExplorerMDI;
class Item;
class Language;
class NotesLink;
class OrganizationDB;
class PropertyBox;
class QAction;
class QComboBox;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QSignalMapper;
class QSlider;
class QToolBar;
enum ENUM_SEX : int;
extern AppWin* pAppWin;

class AppWin : public QMainWindow
{
    Q_OBJECT

public:
    // The window's 45 commands, in the order they are created.
    enum APP_ACTION
    {
        AA_FILE_NEW,
        AA_FILE_OPEN,
        AA_FILE_SAVE,
        AA_FILE_SAVE_AS,
        AA_FILE_SAVE_ALL,
        AA_FILE_IMPORT_VCF,
        AA_FILE_EXPORT_XML,
        AA_FILE_EXPORT_PICTURE,
        AA_FILE_EXIT,
        AA_EDIT_PROPERTIES,
        AA_EDIT_CUT,
        AA_EDIT_COPY,
        AA_EDIT_COPY_AS_PICTURE,
        AA_EDIT_PASTE,
        AA_EDIT_DELETE,
        AA_EDIT_SELECT_ALL,
        AA_CREATE_DEPARTMENT,
        AA_CREATE_MATERIAL,
        AA_CREATE_PERSON,
        AA_CREATE_ROLE,
        AA_CREATE_WORKGROUP,
        AA_CREATE_TEXT_BOX,
        AA_CREATE_PICTURE_BOX,
        AA_DATABASE_PROPERTIES,
        AA_DATABASE_CONSISTENCY,
        AA_DATABASE_STATISTICS,
        AA_DATABASE_ACCESS_RIGHTS,
        AA_VIEW_DRAG_AND_DROP_TOOL,
        AA_VIEW_TOOL_BAR_LABELS,
        AA_WINDOW_CASCADE,
        AA_WINDOW_TILE,
        AA_WINDOW_TILE_HORIZONTALLY,
        AA_WINDOW_TILE_VERTICALLY,
        AA_WINDOW_MINIMIZE_ALL,
        AA_WINDOW_SEPARATOR,
        AA_HELP_ABOUT,
        AA_HELP_ABOUT_QT,
        AA_NAVIGATE_BACK,
        AA_NAVIGATE_FORWARD,
        AA_ZOOM_IN,
        AA_ZOOM_OUT,
        AA_ZOOM_100,
        AA_COLORS,
        AA_CANCEL,
        AA_IBM_NOTES,
        AA_COUNT
    };
    // The nine tool bars, in the order they stand in the top area.
    enum APP_TOOL_BAR
    {
        TB_FILE,
        TB_EDIT,
        TB_NAVIGATE,
        TB_ZOOM,
        TB_CHECKS,
        TB_CREATE,
        TB_COLORS,
        TB_CANCEL,
        TB_IBM_NOTES,
        TB_COUNT
    };

    AppWin();
    ~AppWin() override;

    void showLoggingEnvironmentNotInitializedMessage();
    void initializeCountries();
    void initializeLanguages();
    bool createDesktopWindow();
    bool loadCommandLineDatabase();

    // --- The debug report and the system summary it writes into the log

    // Offers the report; false cancels the shut-down.
    bool askAndSendErrorReport();
    // The log file that exists, with native separators; empty when none
    // does and, with bAsk, the user chose none either.
    QString getErrorLogFile(bool bAsk);
    // The mail's body for the counts of the run.
    static QString getErrorReportBody(int iFatal, int iErrors, int iWarnings);
    static QString getSystemSummary();
    static int getCPUCount();
    static QString getCPUTypeAsString();
    static QString getOSCountryString();
    static QString getOSLanguageString();
    static QString getOperatingSystemAsString();
    static QString getWindowsVersionAsString(int iVersion);

    // --- Small services

    // True when the file's type is a picture format that can be read (or
    // written); else warns while the setting allows it.
    bool checkPluginDir(const QString& strFile, const QPixmap& aPixmap, bool bForWriting);
    // The autosave switch and interval, passed to every open database and stored.
    void enableAutoSave(bool bEnable);
    void setAutoSaveInterval(int iMinutes);

    // --- Document windows and their arrangement

    // Takes a new document window into the MDI area, shows it and arranges
    // it by the window arrangement mode.
    bool addExplorerMDI(ExplorerMDI* pExplorerMDI);
    QMdiSubWindow* activeMdiChild() const;
    // The document window of the current database; null without one.
    ExplorerMDI* getActiveExplorerMDI() const;
    int getDatabaseCount() const;
    QMdiSubWindow* getSubMDIWindowShowingThisWidget(QWidget* pWidget) const;
    // The document window a sub-window shows, or null (the desktop, others).
    static ExplorerMDI* getExplorerMDIOf(QMdiSubWindow* pSubWindow);
    bool restoreExplorerPositionAsLastUsed(QMdiSubWindow* pSubWindow);
    // 0 tiled, 1 cascaded, 2 minimized, 3 remember positions, 4 maximized,
    // 5 tabbed; stored in the settings.
    void setDefaultWindowArrangementMode(int iMode);
    QMdiArea* getMdiArea() { return &aMdiArea; }
    // Closes every document window (its database first); false when one stays.
    bool windowCloseAll();
    // The start desktop, null when there is none.
    DesktopWindow* getDesktopWindow() const { return pDesktopWindow; }
    // Called by the desktop when it is destroyed: forgets it, whatever the argument.
    void setDesktopWindow(DesktopWindow* pUnused);
    // The property box; with bCreate it is created (shown and raised) when
    // missing, else null until then.
    PropertyBox* getPropertyBox(bool bCreate);

    // --- Actions, menus and tool bars

    bool createActions();
    // Install one of the two menu sets: the short one while no database is
    // open, the long one while document windows exist.
    bool createShortMenus();
    bool createLongMenus();
    bool createToolBars();
    QAction* getAction(APP_ACTION eAction) const;
    QToolBar* getToolBar(APP_TOOL_BAR eToolBar) const;
    // The tool-bar action "Cancel": enabled while an operation that honours
    // the cancel flag runs.
    QAction* getCancelAction() const { return getAction(AA_CANCEL); }
    void enableCancelAction(bool bEnable);
    bool isLongMenusShown() const { return bLongMenusShown; }
    // Enables or disables "&Save"; enabling also enables "Save All",
    // disabling leaves it as it is.
    bool enableSaveFunctions(bool bEnable);
    // Enables or disables the Paste action (MyClipboard::clear disables it).
    void enablePasteAction(bool bEnable);
    // Enables or disables the actions that need a selection (cut, copy, delete).
    void setSomethingSelected(bool bCut, bool bCopy, bool bDelete);
    // Text beside the icons of all nine tool bars, or icons only; not stored.
    bool showToolBarLabels(bool bShow);
    // The colour tool bar while it is shown, else null.
    ColorToolBar* getColorToolBar() const { return pColorToolBar; }

    // --- Status bar, wait state and progress bar

    // Wait cursor on or off, and the text in the status bar for iTimeOut ms
    // ("Ready" when the text is empty).
    void myWait(bool bWait, const QString& strText = QString(), int iTimeOut = 0);
    // The same for code that also runs without a main window (tests, tools):
    // through pAppWin when there is one, else nothing. showWait puts the
    // wait cursor up with the status text; endWait takes it down and shows
    // the text ("Ready" when empty) for iTimeOut ms.
    static void showWait(const QString& strText);
    static void endWait(const QString& strText = QString(), int iTimeOut = 0);
    // The Cancel command's flag; callable without a main window, where it
    // is never set.
    static bool isCancelRequested();
    static void setCancelRequested(bool bCancel);
    void clearStatusText();
    // The status bar's progress bar: shown with the text and the range (the
    // wait state on); the caller sets its value. Null when there is none.
    QProgressBar* showProgressBar(const QString& strText, int iMinimum, int iMaximum);
    // Ends the wait state ("Ready") and hides the progress bar.
    void hideProgressBar();
    bool isProgressBarVisible() const;
    // The zoom of the active graph: percent > 0 shows the label, the slider
    // and its two buttons; 0 or less hides them.
    void showZoomFactor(int iPercent);

    // --- Deferred requests and drag-and-drop tool windows

    // Shows the item's relation graph a moment later; false without an item.
    bool startShowItemRelationsTimer(Item* pItem);
    // Opens a dropped Notes link a moment later; the main window owns the
    // link from now on, and a link still waiting is deleted unopened.
    bool startDroppedLotusNotesLinkTimer(NotesLink* pNotesLink);
    // Shows the document or database a dropped Notes link names; a database
    // that is not open is loaded after the user agreed.
    virtual bool showDroppedNotesDocumentOrDatabase(NotesLink* pNotesLink);

    // --- The IBM Notes client

    // The item's document in the client; false for an item that is not in
    // a Notes database or not stored there yet (the user is told).
    bool openInLotusNotes(Item* pItem);
    bool openInLotusNotes(const QString& strServer, const QString& strPath, const QString& strUNID);
    // A null link starts the client on the best target (openLotusNotes).
    bool openInLotusNotes(const NotesLink* pNotesLink);
    // Starts the client with the URL; when it cannot start, a Notes URL goes
    // to the system's URL opener. True when either took it.
    bool launchNotesURL(const QString& strURL);
    // Records the client's program directory in the program's "App Paths"
    // entry ("Path"), so that its libraries are found on the next start,
    // and adds it to the library paths now. Only an existing absolute
    // directory is taken; one listed already changes nothing.
    bool addLotusNotesAppDirToAppPath(const QString& strDirectory);
    // The entry's key below the per-user root, with "/" separators.
    static QString getAppPathsKey();
    DragListDlg* createNewDragDropBoxInstance(OrganizationDB* pOrgaDB);
    // Passes a list refresh to every drag-and-drop tool window that shows
    // the mode (a DRAG_MODE) for the database; true when all succeeded.
    bool updateDragDropBoxes(int iMode, OrganizationDB* pOrgaDB, bool bDepartments, bool bWorkgroups, bool bFlag3,
                             bool bFlag4, bool bFlag5, bool bFlag6);
    void removeThisOrgaFromDDLists(OrganizationDB* pOrgaDB);
    bool destroyDragDropBoxes();
    QList<DragListDlg*> getDragDropBoxes() const;

    // --- Pictures, cursors and the colour mode

    QCursor getCursorScissors();
    QCursor getCursorGrabColor();
    QCursor getCursorDropColor();
    QCursor getCursorLanguages(int iCount, bool bCopy);
    QCursor getCursorCountry(bool bCopy);
    QCursor getCursorTags(int iCount, bool bCopy);
    QCursor getCursorRoles(int iCount, bool bCopy);
    QCursor getCursorWorkgroups(int iCount, bool bCopy);
    QCursor getCursorDepartments(int iCount, bool bCopy);
    QCursor getCursorMaterials(int iCount, bool bCopy);
    QCursor getCursorPersons(int iCount, bool bCopy);

    // The standard pictures, loaded on first use and kept.
    QPixmap getPixmapLanguage();
    QPixmap getPixmapIBMNotes();
    QPixmap getPixmapXMLDatabase();
    QPixmap getPixmapServer();
    QPixmap getPixmapPerspective();
    QPixmap getPixmapSkill();
    QPixmap getPixmapKeyword();
    QPixmap getPixmapCategory(bool bSmall);
    QPixmap getPixmapDepartment();
    QPixmap getPixmapWorkgroup();
    // 1 mail, 2 access control, 3 deny access, 4 server group; any other
    // type the plain workgroup picture.
    QPixmap getPixmapWorkgroup(int iWorkgroupType, bool bSmall);
    QPixmap getPixmapMailWorkgroup(bool bSmall);
    QPixmap getPixmapAccessControlWorkgroup(bool bSmall);
    QPixmap getPixmapDenyAccessWorkgroup(bool bSmall);
    QPixmap getPixmapServerWorkgroup(bool bSmall);
    QPixmap getPixmapRole();
    QPixmap getPixmapDisabledRole();
    QPixmap getPixmapMaterial();
    QPixmap getPixmapDisabledMaterial();
    QPixmap getPixmapPerson(bool bManager, ENUM_SEX eSex);
    QPixmap getPixmapDisabledPerson(bool bManager, ENUM_SEX eSex);
    // How often a picture was read from the resources (the cache's misses).
    int getPixmapLoadCount() const { return iPixmapLoads; }

    // The colour picked in the colour tool bar; invalid while the colour
    // mode is off. Switching it tells the desktop and every database.
    void setDefiningColorMode(bool bOn, const QColor& aColor);
    bool changeToColorCursor(bool bColorCursor);
    QColor getCursorColor() const { return aDefiningColor; }

    // --- Services

    // The operating system's temporary directory with "/" separators, worked
    // out once; usable before the main window exists.
    static QString getOSTempDir();
    // The application data directory, and its sub-directory for the
    // pictures of the desktop's recent entries; both are created when
    // missing and kept for the run.
    static QString getAppDataDir();
    static QString getAppDataDir4DesktopItems();

    // The language of the user interface, decided once from the translation
    // of the marker "English_UK".
    QLocale::Language getApplicationLanguage();
    // Languages and countries by name, through the registries below.
    Language* getLanguageFromString(const QString& strName, int iLanguage) const;
    QList<Language*> convertStringsToLanguages(const QStringList& strListNames, int iLanguage) const;
    Country* getCountryFromString(const QString& strName, int iLanguage, bool bCreate = false);
    // The toolkit's country names (without "Unknown"), in case-insensitive order.
    static QStringList getCountriesAsSortedStringList();
    bool addCountriesToComboBox(QComboBox* pComboBox, bool bAddEmptyEntry = true, bool bUnused = false);
    Countries& getCountries() { return aCountries; }
    Languages& getLanguages() { return aLanguages; }

    // The program's item clipboard and the one drag pool, both owned here.
    MyClipboard* getMyClipboard() { return pMyClipboard.get(); }
    DragPool* getDragPool() { return pDragPool.get(); }

    // Refreshes one row of the start desktop; false without a desktop.
    bool updateDesktopWindowRow(DESKTOP_WINDOW_ROW eRow);

    // --- Requests of the desktop's icons, carried out a moment later, after
    // the icon's own event handler has returned. Open and remove take the
    // icon's clone and keep one pending request each: a newer request of
    // the same kind deletes the older clone.
    bool startOpenDesktopWindowItemTimer(DesktopWindowItem* pDesktopWindowItem);
    bool startRemoveDesktopItemTimer(DesktopWindowItem* pDesktopWindowItem);
    bool startClearDesktopRowTimer(DESKTOP_WINDOW_ROW eRow);
    // The database of a desktop entry: an open one, else loaded now (after
    // the question, with bAsk); null when there is none.
    OrganizationDB* openDatabaseShowingThisDesktopItem(DesktopWindowItem* pDesktopWindowItem, bool bAsk,
                                                       bool bShowDefaultView);
    // The list of open databases, kept for the program's whole run.
    Databases* getDatabases() const { return pDatabases; }

    // The command line: "-DB=" with a path or server!!path, one view
    // switch, "-INI=" with a notes.ini file, or the help. False when the
    // help was shown (nothing else is read then). Run as the last step of
    // the construction, on the application's arguments.
    bool processCommandLineParameters();
    bool processCommandLineParameters(const QStringList& strListArguments);
    static QString getCommandLineSyntax();
    // The syntax box; the program shows it alone when an argument asks for
    // help, without splash and main window, and ends after it.
    static void showCommandLineSyntax(QWidget* pParent);
    // The notes.ini file given with "-INI=", empty when none was.
    QString getNotesIniPath() const { return strNotesIniPath; }
    // Passes a show request to a document window; the one door the main
    // window uses, so that tests can see what it asked for.
    virtual bool showThisInExplorerMDI(ExplorerMDI* pExplorerMDI, void* pObject, EXPLORER_WINDOW_TYPES eWindowType,
                                       bool bRecord, bool bAddToHistory, HISTORY_GROUP_TYPES eGroup, bool bLater);

    // Set while closeEvent closes the application.
    bool bClosing = false;
    // Set by the Cancel command; read and cleared by long operations.
    bool bCancelRequested = false;
    // Set by the material import when a card's short names are refused.
    bool bImportAborted = false;
    // Set by a drag source just before it starts a drag, cleared afterwards.
    bool bDragInProgress = false;
    // Set by the databases once the first one has loaded: until then the
    // drag-and-drop tool windows are not refreshed.
    bool bDragDropToolsActive = false;
    // The card, box, desktop item or tool bar that took the last mouse press.
    QObject* pPressedObject = nullptr;
    // The state of the actions that need a selection (setSomethingSelected).
    bool bCutEnabled = false;
    bool bCopyEnabled = false;
    bool bDeleteEnabled = false;
    bool bPasteEnabled = false;

    // Read from the command line at construction.
    QString strCommandLineServer;
    QString strCommandLinePath;
    int iCommandLineView = EWT_NONE;
    QString strNotesIniPath;

    // The one settings store of the program, reached as pAppWin->aSettings.
    MySettings aSettings;

public slots:
    // Records the database among the recently opened ones.
    void updateLastOpenedFiles(OrganizationDB* pOrgaDB);
    // The enable rules: the actions follow the active document window.
    void updateMenusAndToolBars();
    void updateWindowMenu();
    void setActiveSubWindow(QWidget* pWindow);
    void removeSubWindow(QWidget* pWindow);

    void windowTile();
    void windowCascade();
    void windowTileHorizontally();
    void windowTileVertically();
    void windowMinimizeAll();
    // Back to the tabbed view after the windows were arranged.
    void showTabbedView();
    void slotWindowCloseAll();

    void fileNew();
    void fileOpen();
    void fileSave();
    void fileSaveAs();
    void fileSaveAll();
    void fileImportVCFiles();
    void fileExportToXML();
    void fileExportToPictureFile();
    void fileExit();
    void editShowProperties();
    void editCut();
    void editCopy();
    void editCopyAsPicture();
    void editPaste();
    void editDelete();
    void editSelectAll();
    void createDepartment();
    void createMaterial();
    void createPerson();
    void createRole();
    void createWorkgroup();
    void createTextBox();
    void createPictureBox();
    void showDatabaseProperties();
    void showDatabaseConsistency();
    void showDatabaseStatistics();
    void showDatabaseCurrentAccessRights();
    void viewDragAndDropTool();
    void viewToggleToolBarLabels();
    void helpAbout();
    void helpAboutQt();
    void navigateBack();
    void navigateForward();
    void zoomIn();
    void zoomOut();
    void zoom100Percent();
    void zoomSliderMoved(int iValue);
    void showOrHideColorToolBar();
    void hideColorToolBar();
    // The Cancel action: disables itself and sets the cancel flag, which the
    // running operation reads at its next check.
    void cancel();
    void openLotusNotes();
    // The handlers of the desktop's requests.
    void openDesktopItem();
    void deleteDesktopItem();
    void clearDesktopRow();

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private slots:
    void showItemRelationsTimeout();
    void openLotusNotesLink();
    void importVCFFileTimeout();

private:
    void leaveTabbedView();
    // What "-> IBM Notes" opens: a URL, a local database path, or nothing.
    QString getLotusNotesTarget() const;
    // The link of the desktop's selected icon; empty without one.
    QString getDesktopNotesTarget() const;
    // The desktop has the keyboard focus or is the active sub-window.
    bool isDesktopActive() const;
    // The report question; QMessageBox::Yes, QMessageBox::No or 0.
    int execSendDebugReportDialog(const QString& strLogFile);
    bool createStatusBar();
    // The shut-down steps that can still be refused: databases, document
    // windows and the debug report. Nothing is torn down before they passed.
    bool isCloseAccepted();
    void tearDown();
    void saveWindowState();
    void installMenus(bool bLong);
    // The cached picture of a resource path below ":/images/win".
    QPixmap getCachedPixmap(const QString& strPath);
    QCursor getCursor(const QString& strFile, int iHotX, int iHotY);
    QCursor getDragCursor(const QString& strKind, int iCount, bool bCopy, const QPoint& aSingularHotSpot,
                          const QPoint& aPluralHotSpot);

    QMdiArea aMdiArea;
    QSignalMapper* pWindowMapper = nullptr; // A child of the window.
    DesktopWindow* pDesktopWindow = nullptr; // Owned.
    GarbageCollector aGarbageCollector;
    QColor aDefiningColor;
    bool bWaiting = false;
    bool bLongMenusShown = true;
    // Items hold pointers into both registries.
    Languages aLanguages;
    Countries aCountries;
    QLocale::Language eApplicationLanguage = QLocale::AnyLanguage;
    bool bApplicationLanguageKnown = false;
    PropertyBox* pPropertyBox = nullptr; // A child of the window.
    // Declared last, so destroyed first: the clipboard's copies point into
    // the registries above.
    std::unique_ptr<MyClipboard> pMyClipboard;
    std::unique_ptr<DragPool> pDragPool;
    Databases* pDatabases = nullptr; // Owned.
    QList<QPointer<DragListDlg>> aListDragListDlgs; // Children of the window.
    ColorToolBar* pColorToolBar = nullptr;          // A child of the window.
    // The pending deferred requests, one each.
    QPointer<Item> pTempItem;
    NotesLink* pTempNotesLink = nullptr; // Owned.
    QTimer aTimerItemRelations;
    QTimer aTimerNotesLink;
    QTimer aTimerVCFImport;
    QTimer aTimerClose;
    DesktopWindowItem* pDesktopWindowItemToOpen = nullptr;   // Owned: a clone.
    DesktopWindowItem* pDesktopWindowItemToRemove = nullptr; // Owned: a clone.
    DESKTOP_WINDOW_ROW eDesktopRowToClear = DESKTOP_ROW_UNDEFINED;
    QTimer aTimerOpenDesktopItem;
    QTimer aTimerRemoveDesktopItem;
    QTimer aTimerClearDesktopRow;

    QAction* aActions[AA_COUNT] = {};
    QToolBar* aToolBars[TB_COUNT] = {};
    QMenu* pMenuFile = nullptr;
    QMenu* pMenuImport = nullptr;
    QMenu* pMenuExport = nullptr;
    QMenu* pMenuEdit = nullptr;
    QMenu* pMenuDatabase = nullptr;
    QMenu* pMenuCreate = nullptr;
    QMenu* pMenuView = nullptr;
    QMenu* pMenuWindow = nullptr;
    QMenu* pMenuHelp = nullptr;

    // Owned by the status bar.
    QPushButton* pZoomOutButton = nullptr;
    QSlider* pZoomSlider = nullptr;
    QPushButton* pZoomInButton = nullptr;
    QLabel* pZoomLabel = nullptr;
    QProgressBar* pProgressBar = nullptr;

    QHash<QString, QPixmap> aPixmapCache;
    // The pictures of aPixmapCache loaded for literal paths, by the
    // address of the path's text.
    QHash<const void*, QPixmap> aLiteralPixmaps;
    int iPixmapLoads = 0;
};

// The wait state of a scope, ended on every way out. With a text it is put
// up at once; without, the scope only ends it, for code whose questions
// take it down and put it up again.
class WaitState
{
public:
    WaitState() = default;
    explicit WaitState(const QString& strText) { AppWin::showWait(strText); }
    ~WaitState() { AppWin::endWait(); }
    WaitState(const WaitState&) = delete;
    WaitState& operator=(const WaitState&) = delete;
};
