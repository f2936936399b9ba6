#pragma once
// The names that no item carried while a database loaded, each one
// MissingObject with everything that refers to it. The relation pass records
// them; after it, handleMissingObjects offers them in the missing-objects
// dialog, where the user defines each as a new item (linked to its
// referrers), renames it first, or removes the dangling references.
//
// Names are found ignoring case; an empty name is never entered.

#include "Missing/MissingObject.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class DBMapper;
class OrganizationDB;
class QListWidget;
class QWidget;

class MissingObjectsOnStart : public QObject
{
    Q_OBJECT

public:
    // pOrgaDB: not owned; may be null (the collector then only collects).
    explicit MissingObjectsOnStart(OrganizationDB* pOrgaDB = nullptr);
    ~MissingObjectsOnStart() override;
    MissingObjectsOnStart(const MissingObjectsOnStart&) = delete;
    MissingObjectsOnStart& operator=(const MissingObjectsOnStart&) = delete;

    void setOrgaDB(OrganizationDB* pNewOrgaDB) { pOrgaDB = pNewOrgaDB; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    DBMapper* getDBMapper() const;
    MissingObject* getThisObject(const QString& strName) const;
    bool insertInList(MissingObject* pMissingObject);
    // Deletes every collected object (a new load starts empty).
    void clear();
    bool isEmpty() const { return aListMissingObjects.isEmpty(); }
    int count() const { return aListMissingObjects.count(); }
    // The names in the order of their first reference.
    QStringList getNamesInOrder() const;

    // ---- recording ----
    bool insertWorkgroupsReferencedByPerson(const QStringList& strListWorkgroups, const QString& strPerson,
                                            bool bManager);
    bool insertWorkgroupsReferencedByMaterial(const QStringList& strListWorkgroups, const QString& strMaterial);
    bool insertDepartmentsReferencedByPerson(const QStringList& strListMember, const QStringList& strListManager,
                                             const QString& strPerson);
    bool insertDepartmentsReferencedByMaterial(const QStringList& strListDepartments, const QString& strMaterial);
    bool insertRolesReferencedByPerson(const QStringList& strListRoles, const QString& strPerson);
    bool insertRefByWorkgroup(const QString& strMissing, const QString& strWorkgroup, bool bMember, bool bManager,
                              bool bHoldsMember);
    bool insertRefByDepartment(const QString& strMissing, const QString& strDepartment, bool bMember, bool bManager,
                               bool bHoldsMember);
    bool insertRefByRole(const QString& strMissing, const QString& strRole);

    // ---- the dialog's side ----
    // With nothing collected true at once; otherwise the dialog, and true
    // whatever the user did there.
    bool handleMissingObjects();
    void addMissingObjects(QListWidget* pListWidget);
    void displayReferencesOfThisItem(const QString& strName, QListWidget* pListWidget);
    bool renameObject(const QString& strOld, const QString& strNew);
    bool defineAsPerson(QWidget* pParent, const QString& strName);
    bool defineAsMaterial(QWidget* pParent, const QString& strName);
    bool defineAsServer(QWidget* pParent, const QString& strName);
    bool defineAsDepartment(QWidget* pParent, const QString& strName);
    bool defineAsWorkgroup(QWidget* pParent, const QString& strName);
    bool defineAsRole(QWidget* pParent, const QString& strName);
    bool removeFromDatabase(const QString& strName);
    bool removeRoleFromThisPersons(const QString& strName, const QStringList& strListNames);
    bool removeDepartmentFromThisMaterials(const QString& strName, const QStringList& strListNames);
    bool removeDepartmentFromThisPersons(const QString& strName, const QStringList& strListNames);
    bool removeWorkgroupFromThisMaterials(const QString& strName, const QStringList& strListNames);
    bool removeWorkgroupFromThisPersons(const QString& strName, const QStringList& strListNames);
    bool removePersonFromThisRoles(const QString& strName, const QStringList& strListNames);
    bool removePersonFromThisDepartments(const QString& strName, const QStringList& strListNames);
    bool removePersonFromThisWorkgroups(const QString& strName, const QStringList& strListNames);

    // ---- the earlier, group-only view of the references ----
    enum REFERRER_TYPE
    {
        REFERRER_WORKGROUP = 0,
        REFERRER_DEPARTMENT = 1,
        REFERRER_ROLE = 2
    };
    struct Reference
    {
        REFERRER_TYPE eReferrerType = REFERRER_WORKGROUP;
        QString strReferrer;
        bool bAsMember = false;
        bool bAsManager = false;
        bool bHoldsNameAsMember = false;
    };
    // The collected names sorted ignoring case, and the groups' references
    // of one of them.
    QStringList getMissingNames() const;
    QList<Reference> getReferences(const QString& strMissingName) const;
    // Missing name -> the persons and material resources that name it as
    // their department, managed department, workgroup, managed workgroup or
    // role (the lists of each MissingObject, by name).
    QMap<QString, QStringList> getDepartmentsReferencedByMaterials() const;
    QMap<QString, QStringList> getWorkgroupsReferencedByMaterials() const;
    QMap<QString, QStringList> getDepartmentsReferencedByPersons() const;
    QMap<QString, QStringList> getDepartmentsManagedByPersons() const;
    QMap<QString, QStringList> getWorkgroupsReferencedByPersons() const;
    QMap<QString, QStringList> getWorkgroupsManagedByPersons() const;
    QMap<QString, QStringList> getRolesReferencedByPersons() const;

private:
    MissingObject* getOrCreate(const QString& strName);
    QMap<QString, QStringList> byName(QStringList (MissingObject::*pGetter)() const) const;
    static QString withoutLeading(QString strText, QChar cChar);

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QList<MissingObject*> aListMissingObjects;
};
