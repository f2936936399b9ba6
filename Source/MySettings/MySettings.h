#pragma once
// Typed access to the per-user settings file (INI, named after organisation
// and application). The one instance is a member of AppWin; everything else
// reaches it through pAppWin. Each accessor opens its one group, reads or
// writes one key and closes the group again; nothing is cached, so a setter's
// value is seen by the next getter at once. Group and key names and the
// defaults live in SettingsKeys.h.
//
// Accessors never call one another while their group is open: the group is
// a state of the one QSettings object.

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

// The encodings of an XML database file (DBInterfaces/XML/XMLInterface.h).
enum XML_ENCODING : int;

class MySettings : public QObject
{
    Q_OBJECT

public:
    MySettings();
    // Writes pending changes to the file.
    ~MySettings() override;

    // Puts strDir first in *pStrList (exact, case-sensitive duplicates
    // removed) and cuts the list to iMaxEntries.
    static bool addDirToStringList(const QString& strDir, QStringList* pStrList, int iMaxEntries);

    // --- "Startup"
    bool isShowSplashScreen();
    void setShowSplashScreen(bool bShow);
    bool isCheckOrgaDBOnSaving();
    void setCheckOrgaDBOnSaving(bool bCheck);
    bool isCheckOrgaDBOnLoading();
    void setCheckOrgaDBOnLoading(bool bCheck);

    // --- "Compatibility" (failure: false)
    bool canPersonsAndMaterialsBeInMultipleDepartments();
    void setPersonsAndMaterialsCanBeInMultipleDepartments(bool bCan);

    // --- "Trashcan"
    bool isAskBeforeDeletion();
    void setAskBeforeDeletion(bool bAsk);

    // --- "AutoSave"
    bool isAutoSaveEnabled(); // failure: false
    // Switching off also sets the interval to 0, so new databases start
    // without an autosave timer.
    void enableAutoSave(bool bEnable);
    bool isAskBeforeAutosave();
    void setAskBeforeAutosave(bool bAsk);
    int getAutoSaveInterval(); // minutes
    void setAutoSaveInterval(int iMinutes);

    // --- "Logging" (read by logging when it starts: effective at the next start)
    bool getLoggingIsClearLogFileOnApplicationStart();
    void setLoggingIsClearLogFileOnApplicationStart(bool bClear);
    int getLoggingMaxLogFileIndex();
    void setLoggingMaxLogFileIndex(int iIndex);
    int getLoggingMaxTargetFileSize(); // KB
    void setLoggingMaxTargetFileSize(int iSize);
    // "${TEMP}/Quillmont.log" only when the key is missing; a stored empty
    // text is returned as it is.
    QString getLoggingTargetFile();
    void setLoggingTargetFile(QString strTargetFile);
    // A log4cxx level number; the logging page writes it for the next start.
    int getLoggingLogLevel();
    void setLoggingLogLevel(int iLevel);
    QString getLoggingPropertiesFile();
    void setLoggingPropertiesFile(QString strPropertiesFile);
    bool isLoggingUsePropertiesFile();
    void setLoggingUsePropertiesFile(bool bUse);
    bool isErrorReportingEnabled();
    void setErrorReportingEnabled(bool bEnabled);
    // Empty when none is stored: there is no built-in recipient.
    QString getErrorReportEMailAddress();
    void setErrorReportEMailAddress(QString strAddress);

    // --- "Paths"
    QString getHelpFileTitle();
    void setHelpFileTitle(QString strTitle);
    QString getHelpFilePath();
    void setHelpFilePath(QString strPath);
    QString getLastVCFImportDir();
    void setLastVCFImportDir(QString strDir);
    // The recent-directory lists: at most 5, most recent first, no duplicates.
    // An empty directory is not added.
    QStringList getLastPictureImportDirs();
    void addPictureImportDir(QString strDir);
    QStringList getLastPictureExportDirs();
    void addPictureExportDir(QString strDir);
    QStringList getLastXMLImportDirs();
    QString getLastXMLImportDir(); // the first entry, or empty
    void addXMLImportDir(QString strDir);
    QStringList getLastXMLExportDirs();
    void addXMLExportDir(QString strDir);

    // --- "XML"
    XML_ENCODING getDefaultXMLEncoding();
    void setDefaultXMLEncoding(XML_ENCODING eEncoding);
    bool isEncodePicturesInXMLFiles();
    void setEncodePicturesInXMLFiles(bool bEncode);
    bool isCompressPicturesInXMLFiles();
    void setCompressPicturesInXMLFiles(bool bCompress);

    // --- "Lotus Notes" (false when the value could not be written to the file)
    QString getLotusNotesAppDir();
    bool setLotusNotesAppDir(const QString& strDir);
    QString getLotusNotesDataDir();
    bool setLotusNotesDataDir(const QString& strDir);
    QString getLotusNotesIniFile();

    // --- "AddressBooks": the n-th path belongs to the n-th title. No entry
    // may be empty or contain ';' (the stored text has no escaping).
    QStringList getAddressBookTitles();
    QStringList getAddressBookPaths();
    void setAddressBooks(QStringList strListTitles, QStringList strListPaths);

    // --- "HierarchicalIDs"
    bool isIncludeCountryFromHierIDs();
    void setIncludeCountryFromHierIDs(bool bInclude);
    bool isIncludeOrganizationFromHierIDs();
    void setIncludeOrganizationFromHierIDs(bool bInclude);
    bool isIncludeCountryBelowOrganization();
    void setIncludeCountryBelowOrganization(bool bBelow);

    // --- "PictureHandling"
    QString getPictureWebsiteSearchString();
    void setPictureSearchWebsite(QString strWebsite);
    bool isShowPictureImportExportErrors();
    void setShowPictureImportExportErrors(bool bShow);

    // --- "DatabaseAppearance"
    int getDefaultWindowToShow(); // an EXPLORER_WINDOW_TYPES value
    void setDefaultWindowToShow(int iWindowType);
    bool isRememberLastWindowType();
    void setRememberLastWindowType(bool bRemember);
    int getDefaultWindowArrangementMode(); // failure: 1
    void setDefaultWindowArrangementMode(int iMode);
    QPoint getLastExplorerMDIPosition();
    void setLastExplorerMDIPosition(QPoint aPosition);
    QSize getLastExplorerMDISize();
    void setLastExplorerMDISize(QSize aSize);
    bool isShowMDisMaximized();
    void setShowMDIsMaximized(bool bMaximized);
    QByteArray getSplitterState();
    void setSplitterState(QByteArray aState);

    // --- "AppWin"
    bool isShowToolBarLabels(); // read once while the main window is built
    void saveAppWindowState(QByteArray aState); // never read back

    // --- "TourBar"
    int getTourBarInterval(); // seconds
    void setTourBarInterval(int iSeconds);

    // --- "ColorToolBar": keys "Color0", "Color1", ... as "r;g;b"
    QList<QColor> loadColorToolBarColors();
    bool saveColorToolBarColors(QList<QColor>* pListColors);

    // --- "DepartmentGraph", "WorkgroupGraph" (failure: an empty brush)
    QBrush getDefaultDepartmentGraphBkdBrush();
    QBrush getDefaultWorkgroupGraphBkdBrush();
    // The workgroup boxes' background: a key of its own, not the graph's.
    QBrush getDefaultWorkgroupBrush();
    void setDefaultWorkgroupBrush(QBrush aBrush);

private:
    QVariant readValue(const char* strGroup, const char* strKey, const QVariant& aDefault = QVariant());
    void writeValue(const char* strGroup, const char* strKey, const QVariant& aValue);
    void addDir(const char* strKey, const QStringList& strListCurrent, const QString& strDir);
    bool writeAndCheck(const char* strGroup, const char* strKey, const QString& strValue);
    QBrush readBackgroundBrush(const char* strGroup, const char* strKey, const QColor& aDefaultColor);

    QSettings aQSettings;
};
