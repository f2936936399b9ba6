#pragma once
// All material resources (and servers) of a database, or a temporary list of them.
// The kind's own passes (second load pass, saving), short-name look-ups,
// the search for duplicates and the list fillers; the sorted storage is
// ItemGroup's.

#include "ItemGroup/ItemGroup.h"

#include <functional>

class DBDatabase;
class Department;
class Material;
class QListWidget;
class Workgroup;

class MaterialGroup : public ItemGroup
{
    Q_OBJECT

public:
    explicit MaterialGroup(OrganizationDB* pOrgaDB);
    ~MaterialGroup() override;
    int countMaterials() const override;

    // After loading: every material resolves the group names it read.
    bool computeMembershipsOnStart();
    // Writes the new and changed material resources (every one with bSaveAll)
    // into the material table; servers go into it as records of their kind.
    // Nameless members are never written. The results are ANDed: one failed
    // write does not stop the others.
    bool saveDirtyMembers(DBDatabase* pDBDatabase, const QString& strAuthor, const QString& strSourceDatabases,
                          bool bSaveAll, bool bSaveAs, bool bShowProgress);

    // The name of the first member other than pExcept with that short name
    // (with one of these short names); empty when there is none.
    QString getFullNameForThisShortName(const QString& strShortName, const Item* pExcept) const;
    QString getFullNameForTheseShortNames(const QStringList& strListShortNames, const Item* pExcept) const;

    bool selectAll(bool bSelect, bool bUnused);
    // The names of members whose name equals (case ignored) that of their
    // neighbour before them in collection order, each name once.
    QStringList searchIdenticalMaterials(bool bUnused) const;

    // ---- list fillers ----
    // The pickers of the add-members dialogs: the material resources that
    // are not yet in the group.
    bool addMaterialsNotInThisWorkgroup(QListWidget* pListWidget, const Workgroup* pWorkgroup) const;
    bool addMaterialsNotInThisDepartment(QListWidget* pListWidget, const Department* pDepartment) const;
    // The members that are modified, new or deleted, with " (deleted)",
    // " (new)" or " (changed)" behind the name.
    bool addDirtyMaterials(QListWidget* pListWidget) const;
    // Every member; with bWithDepartments its departments follow the name.
    bool addMaterialsToListWidget(QListWidget* pListWidget, bool bWithDepartments) const;
    using ItemGroup::addMaterialsToListWidget;

private:
    // The fillers' common frame. rText answers whether the member is listed
    // and sets the text of its entry (its name when left empty).
    bool fillMaterials(QListWidget* pListWidget,
                       const std::function<bool(const Material*, QString*)>& rText) const;
};
