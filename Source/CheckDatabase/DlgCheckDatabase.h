#pragma once
// The consistency check of one open database: up to eleven searches over
// its item collections (five for items that exist twice, the errors; six for
// weaker defects, the warnings), a short report in its own list, and the
// names each search found, which feed the statistics report. It works as an
// interactive dialog and as a silent checker: built with bStartAtOnce it runs
// the whole check in its constructor, and the caller reads whether anything
// was found or shows the statistics.
//
// A run yields to the event loop between searches (never inside one) so
// that Cancel and the main window's cancel command work; the database may
// go away meanwhile, which ends the run like a cancel.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class OrganizationDB;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QResizeEvent;

// What a check presets: every search, every search with the warnings only
// after an error (the automatic check at loading and saving), or one kind.
enum CHECK_MODE : int
{
    CHECK_MODE_ALL = 0,
    CHECK_MODE_ALL_WARNINGS_AFTER_ERRORS = 1,
    CHECK_MODE_PERSONS = 2,
    CHECK_MODE_DEPARTMENTS = 3,
    CHECK_MODE_WORKGROUPS = 4,
    CHECK_MODE_ROLES = 5,
    CHECK_MODE_MATERIALS = 6
};

class DlgCheckDatabase : public QDialog
{
    Q_OBJECT

public:
    DlgCheckDatabase(QWidget* pParent, OrganizationDB* pOrgaDB, CHECK_MODE eCheckMode, bool bStartAtOnce);
    ~DlgCheckDatabase() override;

    // Whether the last run found anything, errors and warnings alike.
    bool isInconsistenciesFound() const { return bInconsistenciesFound; }
    bool isRunning() const { return bRunning; }
    bool isReady() const { return bReady; }
    CHECK_MODE getCheckMode() const { return eCheckMode; }
    // Hands the findings to the database's statistics dialog and shows it.
    void showBugReport();

    // The findings of the searches, each kept until a run performs it again.
    QStringList getIdenticalDepartments() const { return strListIdenticalDepartments; }
    QStringList getIdenticalWorkgroups() const { return strListIdenticalWorkgroups; }
    QStringList getIdenticalPersons() const { return strListIdenticalPersons; }
    QStringList getIdenticalRoles() const { return strListIdenticalRoles; }
    QStringList getIdenticalMaterials() const { return strListIdenticalMaterials; }
    QStringList getDepartmentsWithoutManager() const { return strListDepartmentsWithoutManager; }
    QStringList getEmptyDepartments() const { return strListEmptyDepartments; }
    QStringList getEmptyWorkgroups() const { return strListEmptyWorkgroups; }
    QStringList getUnreferencedRoles() const { return strListUnreferencedRoles; }
    QStringList getPersonsWithoutDepartment() const { return strListPersonsWithoutDepartment; }
    QStringList getPersonsInMultipleDepartments() const { return strListPersonsInMultipleDepartments; }

    // For tests: the controls by their job.
    QCheckBox* getPersonsBox() const { return pCheckPersons; }
    QCheckBox* getDepartmentsBox() const { return pCheckDepartments; }
    QCheckBox* getWorkgroupsBox() const { return pCheckWorkgroups; }
    QCheckBox* getRolesBox() const { return pCheckRoles; }
    QCheckBox* getMaterialsBox() const { return pCheckMaterials; }
    QCheckBox* getAllBox() const { return pCheckAll; }
    QListWidget* getReportList() const { return pListReport; }
    QPushButton* getOKButton() const { return pButtonOK; }
    QPushButton* getCancelButton() const { return pButtonCancel; }
    QPushButton* getDetailsButton() const { return pButtonDetails; }

public slots:
    void checkBoxHdl();
    void checkBoxAllHdl();
    void reject() override;
    void detailsHdl();
    void accept() override;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // One search of a run: its report lines, the search and the list that
    // takes its result.
    struct SearchStep
    {
        QString strStepLine;
        QString strFoundLine;
        std::function<QStringList(OrganizationDB*)> fnSearch;
        QStringList* pResult;
        bool bStepLineAsStatus;
        bool bStatusAgainAfterwards;
    };
    void presetBoxes();
    void run();
    void runSearches();
    // False when the run was cancelled during this step; *pbFound is set
    // when the search found something.
    bool runStep(const SearchStep& rStep, bool* pbFound);
    void stopCancelled();
    bool isKindSelected(const QCheckBox* pBox) const;
    void addLine(const QString& strLine, bool bSelect);
    void insertLine(int iRow, const QString& strLine, bool bSelect);
    static QString sizeKey();

    QPointer<OrganizationDB> pOrgaDB; // Not owned; null once the database is gone.
    bool bCancelRequest = false;
    bool bReady = true;
    bool bRunning = false;
    CHECK_MODE eCheckMode = CHECK_MODE_ALL;
    QStringList strListIdenticalDepartments;
    QStringList strListIdenticalWorkgroups;
    QStringList strListIdenticalPersons;
    QStringList strListIdenticalRoles;
    QStringList strListIdenticalMaterials;
    QStringList strListDepartmentsWithoutManager;
    QStringList strListEmptyDepartments;
    QStringList strListEmptyWorkgroups;
    QStringList strListUnreferencedRoles;
    QStringList strListPersonsWithoutDepartment;
    QStringList strListPersonsInMultipleDepartments;
    QGroupBox* pGroupBox = nullptr;
    QCheckBox* pCheckPersons = nullptr;
    QCheckBox* pCheckDepartments = nullptr;
    QCheckBox* pCheckWorkgroups = nullptr;
    QCheckBox* pCheckRoles = nullptr;
    QCheckBox* pCheckMaterials = nullptr;
    QCheckBox* pCheckAll = nullptr;
    QListWidget* pListReport = nullptr;
    QPushButton* pButtonDetails = nullptr;
    QPushButton* pButtonCancel = nullptr;
    QPushButton* pButtonOK = nullptr;
    bool bInconsistenciesFound = false;
};
