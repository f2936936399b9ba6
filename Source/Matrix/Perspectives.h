#pragma once
// The perspectives of one organisation database, sorted by display name and
// then key (both compared ignoring case). The database holds one and drives
// it when it loads, saves, selectively saves, closes and deletes; the
// collection owns its perspectives, those deleted since loading included.

#include "DirtyMarker/DirtyMarker.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class DBDatabase;
class OrganizationDB;
class Perspective;
class PerspectiveLoadIndex;
class QListWidget;

class Perspectives : public QObject, public DirtyMarker
{
    Q_OBJECT

public:
    explicit Perspectives(OrganizationDB* pOrgaDB);
    ~Perspectives() override;

    // Destroys every perspective; true.
    bool close();

    // ---- loading and saving (PerspectivesStorage.cpp) ----
    // The flags are not used.
    bool load(DBDatabase* pDBDatabase, bool bUnused1 = false, bool bUnused2 = false);
    // Notes: every box document in one pass, each given to its perspective.
    bool loadAllTextBoxes(DBDatabase* pDBDatabase);
    // Every perspective (the whole list): what a full save writes.
    bool save(DBDatabase* pDBDatabase, bool bSaveAll, bool bExport);
    // The given perspectives. Without bSaveAll only new and changed ones
    // are written, and a new one after a question.
    bool saveThesePerspectives(DBDatabase* pDBDatabase, QList<Perspective*> aListGiven, bool bSaveAll, bool bExport);
    // After a save that wrote the whole XML file: the deleted perspectives
    // are out of it, nothing is pending any more.
    void fileRewritten();
    // The index of items while a load runs; null otherwise.
    const PerspectiveLoadIndex* getLoadIndex() const { return pLoadIndex.get(); }

    // ---- the list ----
    // The perspective of the key when the key is taken; else a new one.
    Perspective* createPerspective(const QString& strDisplayName, const QString& strKey);
    // False when the perspective is in the list already.
    bool addPerspective(Perspective* pPerspective);
    bool isThisPerspectiveIn(const Perspective* pPerspective) const;
    // In Notes asks and removes the stored documents first; false keeps it.
    bool deletePerspective(Perspective* pPerspective);
    // Every perspective to the deletion list (bToDeletionList) or destroyed.
    bool deleteAll(bool bToDeletionList);
    QList<Perspective*> getPerspectivesAsList() const { return aListPerspectives; }
    QList<Perspective*> getDeletedPerspectives() const { return aListDeletedPerspectives; }
    int count() const { return aListPerspectives.count(); }

    // ---- look-ups (case ignored; an empty text finds nothing) ----
    Perspective* getPerspectiveByKey(const QString& strKey) const;
    Perspective* getPerspectiveByDisplayName(const QString& strDisplayName) const;
    // Whether another perspective than pExcept carries the name.
    bool doesThisNameExist(const QString& strDisplayName, const Perspective* pExcept = nullptr) const;
    // Whether another perspective than pExcept, in the list or deleted,
    // carries the key.
    bool isKeyTaken(const QString& strKey, const Perspective* pExcept) const;
    Perspective* getARandomPerspective() const;

    // ---- pending changes ----
    // Its own mark (set by deleteAll), a new or changed perspective, or in
    // an XML file a deletion not yet written.
    bool isDirty() const override;
    bool countNewDirtyAndDeletedPerspectives(int* piNew, int* piDirty, int* piDeleted) const;
    // The detail rows of the selective save, the perspective in role 256.
    void addDirtyPerspectives(QListWidget* pListWidget) const;
    void addDeletedPerspectives(QListWidget* pListWidget) const;

private:
    bool insertPerspectiveSorted(Perspective* pPerspective);
    // A deleted perspective whose documents are gone is no longer pending.
    void deletionDone(Perspective* pPerspective);
    bool isXML() const;

    QList<Perspective*> aListPerspectives;
    // Deleted since loading and not stored as deleted yet.
    QList<Perspective*> aListDeletedPerspectives;
    // Deleted and stored so; kept until the database closes, since views
    // may still hold them.
    QList<Perspective*> aListDeletionsDone;
    OrganizationDB* pOrgaDB = nullptr; // Not owned: it owns the collection.
    std::unique_ptr<PerspectiveLoadIndex> pLoadIndex;
};
