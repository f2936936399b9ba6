#pragma once
// The database chooser: a file dialog whose file system is the Notes
// directory of one server (or the local data directory), which also takes a
// typed XML file. It checks that a chosen database is of the wanted kind
// (organisation database, address book) and offers the mapping-file chooser
// for one that is not. It hands back one path ("server!!path" on a server),
// the database title and the mapping file.
//
// The dialog runs a Notes session of its own (owned, ended by the
// destructor). Callers construct it, test bReady, and only then run it.

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class NotesInterface;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QResizeEvent;
struct ITEM_TABLE;
struct SEARCH_MATCH;

// The mode of the chooser.
enum DB_PREDEFINED_TYPE
{
    DBP_ORGANIZATION_DB = 3,
    DBP_ADDRESSBOOK = 5,
    DBP_HELPFILE = 6,
    DBP_ORGANIZATION_DB_NO_MAPPING = 7
};

class DlgSelectDB : public QDialog
{
    Q_OBJECT

public:
    // One entry of a directory listing. The listing is kept as entries from
    // the search on, so that a ';' in a title or name cannot shift anything.
    struct ListingEntry
    {
        QString strFileName;
        QString strTitle; // the raw "$Info" of a database; the name of a directory
        bool bDirectory = false;
        bool operator==(const ListingEntry& r) const
        {
            return strFileName == r.strFileName && strTitle == r.strTitle && bDirectory == r.bDirectory;
        }
    };
    // Row data: the file name under the user role, the kind one role later.
    enum
    {
        ROLE_FILE_NAME = 256,
        ROLE_IS_DIRECTORY = 257
    };

    // strFile: the database to show preselected (a local path, or a path
    // relative to the remembered server); strTitle its title.
    DlgSelectDB(QWidget* pParent, DB_PREDEFINED_TYPE eType, const QString& strFile, const QString& strTitle);
    ~DlgSelectDB() override;

    // Runs the chooser in the mode and hands back the chosen path, the first
    // line of its title and its mapping file. False when the user cancelled
    // or the chooser could not start; *pbNotesUnavailable then tells whether
    // Notes is missing altogether.
    static bool chooseDatabase(QWidget* pParent, DB_PREDEFINED_TYPE eType, QString* pstrPath, QString* pstrTitle,
                               QString* pstrMappingFile = nullptr, bool* pbNotesUnavailable = nullptr,
                               const QString& strFile = QString(), const QString& strTitle = QString());

    QString getDatabaseFullFilePath();
    QString getTitle() const { return strTitle; }
    QString getMappingFile() const { return strMappingFile; }

    bool bReady = true;
    bool bNotesUnavailable = false;

    // The server and directory of the last database that passed the final
    // check; read by the next construction. Memory only.
    static QString strLastServer;
    static QString strLastDirectory;
    // The remembered server and directory and the last search result back
    // to their start (for tests).
    static void resetProcessValues();

    // --- the directory listing
    // "Directory" of notes.ini; empty when not set.
    QString getNTSDataDirectory();
    QString getNTSServerPath(const QString& strPort, const QString& strServer, const QString& strFile);
    // Lists the directory into the listing; the Notes status.
    int getNTSDirectory(const QString& strPath);
    static std::uint16_t directory_action(void* pParam, SEARCH_MATCH* pMatch, ITEM_TABLE* pSummary);
    // Databases by title (the first line before '#'), then directories; ".." dropped.
    static QList<ListingEntry> sortInNotesOrder(const QList<ListingEntry>& listRaw);
    static bool insertThisFilenameAndTitleSorted(QList<ListingEntry>* pList, const ListingEntry& rEntry);
    bool readDir(QString strDir);
    bool selectTitleBelongingToThisName(const QString& strFileName);
    // From the kind the row was listed with.
    static bool isThisADirectory(const QListWidgetItem* pRow);
    QList<ListingEntry> getListing() const { return listListing; }

    // --- for tests and callers that look in
    QComboBox* getServerBox() const { return pServerBox; }
    QListWidget* getFileList() const { return pFileList; }
    QLineEdit* getFileNameEdit() const { return pFileNameEdit; }
    QCheckBox* getMappingSwitch() const { return pMappingSwitch; }
    QPushButton* getOKButton() const { return pOKButton; }
    QPushButton* getCancelButton() const { return pCancelButton; }
    QPushButton* getUpButton() const { return pUpButton; }
    QPushButton* getBrowseButton() const { return pBrowseButton; }
    QString getServer() const { return strServer; }
    QString getDirectory() const { return strDirectory; }
    QString getFileName() const { return strFileName; }
    DB_PREDEFINED_TYPE getType() const { return eType; }

public slots:
    void serverSelectHdl(int iIndex);
    void serverSelectHdl(const QString& rString);
    void serverModifiedHdl(const QString& rString);
    void filesSelectHdl();
    void filesDoubleClickHdl(QListWidgetItem* pItem);
    void checkBoxHdl();
    void reject() override;
    void okButtonClickHdl();
    void upButtonHdl();
    void browseButtonHdl();
    void fileNameModifiedHdl(const QString& rString);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void buildControls();
    void applyMode();
    void connectSignals();
    bool openServer();
    bool openServer(const QString& strNewServer);
    void fillServerBox(bool bSearch);
    QStringList getServerNamesFromAddressbooks();
    QStringList getServerNamesFromIniFile();
    QStringList getConnectedServers();
    void storeServerNames(QStringList strListNames);
    bool showThisFileSelected(const QString& strPath, const QString& strGivenTitle, bool bUnused = false);
    QString computeFullDBAccessPath(const QString& strForServer, QString strDir, const QString& strFile);
    bool isDBOfKind(const QString& strDir, const QString& strFile, bool* pbChecked);
    bool dbFileSelected(const QString& strFile, const QString& strDir);
    QString queryMappingFile(const QString& strFile);
    QString askForLotusNotesApplicationDir();
    void startWithoutNotes();
    void setCurrentServerEntry(const QString& strName);
    void selectRow(int iRow);
    // The Notes open call on a path; the handle or the status.
    std::uint32_t openNotesDatabase(const QString& strPath, std::uint32_t* phDb);
    // First line of the database information; empty when it cannot be read.
    QString readDatabaseTitle(std::uint32_t hDb, bool* pbRead);
    void showCouldNotOpen(const QString& strPath, std::uint32_t uStatus);
    void showSelectFailure();
    void status(const QString& strText);
    bool isServerLocal() const;

    QString strServer;
    QString strTitle;
    QString strFileName;
    QString strDirectory;
    QList<ListingEntry> listListing;
    QString strKindViewName;
    QString strNotOfKindMessage;
    QString strMappingFile;
    QString strShownServer; // the server whose directory the list shows
    NotesInterface* pNotesInterface = nullptr; // Owned.
    DB_PREDEFINED_TYPE eType = DBP_ORGANIZATION_DB;
    bool bLocal = true;
    bool bFilling = false;
    QIcon aDatabaseIcon;
    QIcon aFolderIcon;

    QLabel* pLookInLabel = nullptr;
    QComboBox* pServerBox = nullptr;
    QPushButton* pUpButton = nullptr;
    QListWidget* pFileList = nullptr;
    QLabel* pFileNameLabel = nullptr;
    QLineEdit* pFileNameEdit = nullptr;
    QCheckBox* pMappingSwitch = nullptr;
    QPushButton* pBrowseButton = nullptr;
    QPushButton* pOKButton = nullptr;
    QPushButton* pCancelButton = nullptr;

    // Collected by the search callback; copied into the listing at its end.
    static QList<ListingEntry> listSearchResult;
};
