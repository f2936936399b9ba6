#pragma once
// The document window of one open organisation database: the navigator on
// the left and one view on the right. So far the notifications that items
// and their database send it, and the commands and questions of the main
// window: those of the database work, those of the views answer false until
// the views and the navigator come.

#include "ExplorerMDI/ExplorerWindowTypes.h"
#include "ExplorerMDI/HistoryGroupTypes.h"

#include <QList>
#include <QMdiSubWindow>
#include <QString>
#include <QStringList>

class Country;
class Item;
class Language;
class OrganizationDB;
class Perspective;
class Tag;

class ExplorerMDI : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit ExplorerMDI(OrganizationDB* pOrgaDB, QWidget* pParent = nullptr);
    ~ExplorerMDI() override = default;

    bool isValid() const { return pOrgaDB != nullptr; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }

    // Passed on to the shown view and the navigator.
    void itemChanged(Item* pItem);
    // A new item was filed in one of the database's collections.
    void itemAdded(Item* pItem);
    void itemAddedToLanguages(Item* pItem, const QList<Language*>& aListLanguages);
    void itemAddedToCountry(Item* pItem, Country* pCountry);
    void itemsHaveBeenTagged(Item* pItem, const QList<Tag*>& aListTags);
    void itemDeleted(Item* pItem);
    // Changes of the keyword and category trees, for the navigator.
    void keywordCreated(const QStringList& strListPath, Tag* pTag);
    void keywordsCreated(const QList<Tag*>& aListTags);
    void keywordDeleted(const QStringList& strListPath);
    void keywordRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    void allKeywordsDeleted();
    void categoryCreated(const QStringList& strListPath, Tag* pTag);
    void categoriesCreated(const QList<Tag*>& aListTags);
    void categoryDeleted(const QStringList& strListPath);
    void categoryRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    void allCategoriesDeleted();
    // The database got a new title (the window caption follows it).
    void databaseTitleChanged();
    // Changes of the perspectives, for the navigator.
    bool perspectiveRenamed(Perspective* pPerspective);
    bool perspectiveDeleted(Perspective* pPerspective);
    bool allPerspectivesDeleted();

    // Asks for a data window: the object, the view, whether to record the
    // object in the recent lists and the history, and whether to show it
    // from the event loop instead of now.
    virtual bool showThis(void* pObject, EXPLORER_WINDOW_TYPES eWindowType, bool bRecord, bool bAddToHistory,
                          HISTORY_GROUP_TYPES eHistoryListGroup, bool bShowLater);

    // The main window's questions for its enable rules.
    virtual bool isThereSomethingToSave() const;
    virtual bool isCutPossible() const;
    virtual bool isCopyPossible() const;
    virtual bool isCopyAsPicturePossible() const;
    virtual bool isPastePossible() const;
    virtual bool isDeletePossible() const;
    virtual bool isCreateTextBoxPossible() const;
    virtual bool isCreatePictureBoxPossible() const;
    virtual bool isNavigateBackPossible() const;
    virtual bool isNavigateForwardPossible() const;
    virtual bool isZoomingPossible() const;
    virtual bool isZoomInPossible() const;
    virtual bool isZoomOutPossible() const;

    // The main window's commands, each passed on to the view or the database.
    virtual bool save();
    virtual bool saveAs(bool bExport);
    virtual bool exportToXMLFile();
    virtual bool exportToPictureFile();
    virtual bool editCut();
    virtual bool editCopy();
    virtual bool copyAsPicture();
    virtual bool editPaste();
    virtual bool editDelete(bool bUnused);
    virtual bool editSelectAll();
    virtual bool createDepartment();
    virtual bool createMaterial();
    virtual bool createPerson();
    virtual bool createRole();
    virtual bool createWorkgroup();
    virtual bool createTextBox();
    virtual bool createPictureBox();
    virtual bool showProperties();
    virtual bool showDatabaseProperties();
    virtual bool showDatabaseAccessRights();
    virtual bool checkDatabaseConsistency();
    virtual bool showDatabaseStatistics();
    virtual bool navigateBack();
    virtual bool navigateForward();
    // Stops a running tour of the navigator's tour bar; true.
    virtual bool stopTourBar();
    virtual bool zoomIn();
    virtual bool zoomOut();
    virtual bool setZoomFactor(int iPercent);

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
};
