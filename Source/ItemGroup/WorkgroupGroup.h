#pragma once
// All workgroups of a database, sorted by name; the base of the workgroup
// memberships. A workgroup keeps only its parents, so the collection answers
// every sub-workgroup question by looking at all workgroups. It runs the
// workgroup steps of the second load pass, counts the depth of the
// hierarchy, gives statistics and name and path lists, fills list widgets,
// applies changes to all workgroups and saves the changed ones.
//
// Hierarchies may hold cycles and shared sub-workgroups: the walks here are
// iterative and remember what they met, so no data makes them recurse or
// loop without end.

#include "ItemGroup/ItemGroup.h"

#include <QHash>

#include <memory>

class DBDatabase;
class MissingObjectsOnStart;
class Workgroup;

class WorkgroupGroup : public ItemGroup
{
    Q_OBJECT

public:
    explicit WorkgroupGroup(OrganizationDB* pOrgaDB);
    ~WorkgroupGroup() override;

    // ---- second load pass ----
    bool extractTempWorkgroupManagers(MissingObjectsOnStart* pMissingObjects, bool bUnused);
    bool extractTempWorkgroupMembers(MissingObjectsOnStart* pMissingObjects, bool bUnused);
    bool extractParentWorkgroupRelations(bool bUnused);
    bool extractSubWorkgroupRelations(bool bFromMembers, bool bUnused);

    // ---- sub-workgroups: the workgroups that list W among their parents ----
    bool hasThisWorkgroupASubWorkgroup(const Workgroup* pWorkgroup) const;
    int countSubWorkgroups(const Workgroup* pWorkgroup) const;
    QStringList getSubWorkgroupsAsStringList(const Workgroup* pWorkgroup, bool bUnused) const;
    // With bRecursive each sub-workgroup is followed by its own sub-tree,
    // depth first; every workgroup once, W itself never.
    QList<Item*> getSubWorkgroupsAsList(const Workgroup* pWorkgroup, bool bRecursive, bool bUnused) const;
    bool updateSubWorkgroups(const Workgroup* pWorkgroup);
    void addSubWorkgroups(QListWidget* pBox, const Workgroup* pParentWorkgroup) const;

    // ---- hierarchy depth ----
    void setWorkgroupsVisited(bool bVisited);
    int dfsCountWorkgroupLevels(Workgroup* pWorkgroup, QList<Item*>* pRoute, int iLevel) const;
    // The number of workgroups on the longest chain down through
    // sub-workgroups (0 when none has a sub-workgroup).
    int countWorkgroupLevels(bool bUnused);
    // The chains followed by the level count are bounded: a dense hierarchy
    // has exponentially many; past this many steps the count stops with a
    // warning and answers the level found so far.
    static constexpr int iMaxLevelCountSteps = 1000000;

    // ---- top level and statistics ----
    int countTopLevelWorkgroups() const;
    QList<Item*> getTopLevelWorkgroupsAsList(bool bUnused) const;
    int countMainWorkgroups(bool bUnused) const;
    int getSizeOfBiggestWorkgroup(bool bUnused) const;
    int countGroupsOfThisType(int iType) const;
    QStringList getWorkgroupsWithXMembersAsStringList(int iNumber, bool bUnused) const;
    QStringList searchIdenticalWorkgroups(bool bUnused) const;

    // ---- names, paths and selections ----
    QStringList getWorkgroupNamesAsStringList() const;
    QStringList getWorkgroupPathsAsStringList() const;
    Workgroup* getWorkgroupByNames(const QString& strName, const QStringList& strListNames) const;
    QList<Item*> getWorkgroupsAsList(const QStringList& strListTypes, bool bSorted) const;
    QList<Item*> getSelectedWorkgroupsAsList(bool bSavePositions, bool bUnused) const;

    // ---- list fillers ----
    void addWorkgroups(QListWidget* pBox) const;
    void addWorkgroups(QComboBox* pBox) const;
    void addMainWorkgroups(QListWidget* pBox) const;
    void addWorkgroupsWithAParent(QListWidget* pBox) const;
    void addWorkgroupsWithXMembers(QListWidget* pBox, int iNumber) const;
    void addDirtyWorkgroups(QListWidget* pBox) const;

    // ---- changes over all workgroups ----
    bool removeGraphicallySelectedWorkgroupMembers(bool bUnused);
    bool areThereGraphicallySelectedMembers() const;
    bool removeItemFromWorkgroups(Item* pItem, bool bUnused);
    void updateMemberName(Item* pUnused);
    void setMembersChanged();
    void setManagerNameChanged();
    bool setBkdColor(const QColor& aColor);
    bool selectAll(bool bSelect, bool bUnused1, bool bUnused2);

    // ---- save ----
    bool saveDirtyMembers(DBDatabase* pDBDatabase, bool bSubWorkgroupsAsMembers, bool bAllNames,
                          const QString& strAuthor, const QString& strSourceDB, bool bAll, bool bAsNew,
                          bool bShowProgress);

private:
    using ChildIndex = QHash<const Item*, QList<Workgroup*>>;
    // Every workgroup's direct sub-workgroups, in collection order, built in
    // one pass over the parent lists.
    ChildIndex buildChildIndex() const;
    int countLevelsFrom(Workgroup* pWorkgroup, QList<Item*>* pRoute, int iLevel, const ChildIndex& rIndex,
                        int* pSteps) const;
    QList<Workgroup*> getWorkgroupsAsArray() const;
    // The child index of the current members and parent links, built again
    // only when either has changed since: the sub-workgroup questions are
    // asked for every workgroup (saving, views), each answer would walk all
    // workgroups.
    const ChildIndex& childIndex() const;
    struct CachedChildIndex
    {
        quint64 iChangeCount = 0;
        quint64 iParentLinksGeneration = 0;
        ChildIndex aIndex;
    };
    mutable std::unique_ptr<CachedChildIndex> pChildIndex;
    template <typename Filter> void fillListWidget(QListWidget* pBox, bool bCheckBox, Filter&& rFilter) const;
};
