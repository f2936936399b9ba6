#pragma once
// The application's single main window. Start-up creates it and stores it in
// pAppWin; every subsystem reaches the main window's services through that
// pointer, which is null before start-up and after the event loop returns.
// Services reached through pAppWin must check it first: model classes also
// run without a window (tests, tools).

#include "GarbageCollector/GarbageCollector.h"
#include "International/Countries.h"
#include "International/Languages.h"
#include "MySettings/MySettings.h"

#include <QHash>
#include <QMainWindow>
#include <QList>
#include <QLocale>
#include <QMdiArea>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>

class AppWin;
class Country;
class DragPool;
class MyClipboard;
class Databases;
class ExplorerMDI;
class Language;
class OrganizationDB;
class PropertyBox;
class QAction;
class QProgressBar;
enum ENUM_SEX : int;
extern AppWin* pAppWin;

class AppWin : public QMainWindow
{
    Q_OBJECT

public:
    AppWin();
    ~AppWin() override;

    void showLoggingEnvironmentNotInitializedMessage();
    void initializeCountries();
    void initializeLanguages();
    bool createDesktopWindow();
    bool loadCommandLineDatabase();
    bool askAndSendErrorReport();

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
    // The tool-bar action "Cancel": enabled while an operation that honours
    // the cancel flag runs.
    QAction* getCancelAction() const { return pCancelAction; }
    void enableCancelAction(bool bEnable);

    // The operating system's temporary directory with "/" separators, worked
    // out once; usable before the main window exists.
    static QString getOSTempDir();
    // The application data directory, and its sub-directory for the
    // pictures of the desktop's recent entries.
    static QString getAppDataDir();
    static QString getAppDataDir4DesktopItems();

    // The language of the user interface, decided once from the translation
    // of the marker "English_UK".
    QLocale::Language getApplicationLanguage();
    // Languages and countries by name, through the registries below.
    Language* getLanguageFromString(const QString& strName, int iLanguage) const;
    QList<Language*> convertStringsToLanguages(const QStringList& strListNames, int iLanguage) const;
    Country* getCountryFromString(const QString& strName, int iLanguage, bool bCreate = false);
    Countries& getCountries() { return aCountries; }
    Languages& getLanguages() { return aLanguages; }
    // The property box; with bCreate it is created (shown and raised) when
    // missing, else null until then.
    PropertyBox* getPropertyBox(bool bCreate);

    // The standard pictures, loaded on first use and kept.
    QPixmap getPixmapSkill();
    QPixmap getPixmapKeyword();
    QPixmap getPixmapCategory(bool bSmall);
    QPixmap getPixmapDepartment();
    QPixmap getPixmapWorkgroup();
    QPixmap getPixmapMailWorkgroup(bool bSmall);
    QPixmap getPixmapAccessControlWorkgroup(bool bSmall);
    QPixmap getPixmapDenyAccessWorkgroup(bool bSmall);
    QPixmap getPixmapServerWorkgroup(bool bSmall);
    QPixmap getPixmapRole();
    QPixmap getPixmapMaterial();
    QPixmap getPixmapPerson(bool bManager, ENUM_SEX eSex);

    // The program's item clipboard and the one drag pool, both owned here.
    MyClipboard* getMyClipboard() { return pMyClipboard.get(); }
    DragPool* getDragPool() { return pDragPool.get(); }
    // Enables or disables the Paste action (MyClipboard::clear disables it).
    void enablePasteAction(bool bEnable);

    // Enables or disables the actions that need a selection (cut, copy, delete).
    void setSomethingSelected(bool bCut, bool bCopy, bool bDelete);
    // Passes a list refresh to every drag-and-drop tool window that shows
    // the mode (a DRAG_MODE) for the database; true when all succeeded.
    bool updateDragDropBoxes(int iMode, OrganizationDB* pOrgaDB, bool bDepartments, bool bWorkgroups, bool bFlag3,
                             bool bFlag4, bool bFlag5, bool bFlag6);

    // The Save actions follow the current database's modified state; the
    // menus come with the main window's actions.
    void enableSaveFunctions(bool bEnable);
    // Refreshes one row of the start desktop (0: the recent databases).
    void updateDesktopWindowRow(int iRow);
    // Records the database's file among the recently opened ones.
    void updateLastOpenedFiles(OrganizationDB* pOrgaDB);
    // The list of open databases, kept for the program's whole run.
    Databases* getDatabases() const { return pDatabases; }
    // Takes a new document window into the MDI area and shows it.
    void addExplorerMDI(ExplorerMDI* pExplorerMDI);

    // Reads the command line given to the program ("-DB=", view switches, "-INI=").
    void readCommandLine(const QStringList& strListArguments);

    // Set while closeEvent closes the application.
    bool bClosing = false;
    // Set by the Cancel command; read and cleared by long operations.
    bool bCancelRequested = false;
    // Set by the material import when a card's short names are refused.
    bool bImportAborted = false;
    // The state of the actions that need a selection (setSomethingSelected).
    bool bCutEnabled = false;
    bool bCopyEnabled = false;
    bool bDeleteEnabled = false;
    bool bPasteEnabled = false;

    QString strCommandLineServer;
    QString strCommandLinePath;
    int iCommandLineView = 0;
    QString strNotesIniPath;

    // The one settings store of the program, reached as pAppWin->aSettings.
    MySettings aSettings;

public slots:
    // The Cancel action: disables itself and sets the cancel flag, which the
    // running operation reads at its next check.
    void cancel();

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    bool closeAllDatabasesAndWindows();
    void saveWindowState();
    // The cached picture of a resource path below ":/images/win".
    QPixmap getCachedPixmap(const QString& strPath);

    QMdiArea aMdiArea;
    GarbageCollector aGarbageCollector;
    bool bWaiting = false;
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
    QProgressBar* pProgressBar = nullptr; // A child of the status bar.
    QAction* pCancelAction = nullptr;     // A child of the window.
    Databases* pDatabases = nullptr;      // Owned.
    QHash<QString, QPixmap> aPixmapCache;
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
