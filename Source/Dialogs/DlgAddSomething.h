#pragma once
// The check-list picker through which the property pages add things to an
// item: groups and roles to a person or material resource, persons and
// material resources to a group, categories to an item, categories or
// keywords to a matrix import. The caller fills it by one of the set...
// operations, runs it modally and reads back the selected entries. Its
// size is kept in the settings.

#include <QDialog>
#include <QList>
#include <QStringList>

class Department;
class Material;
class OrganizationDB;
class Person;
class QListWidget;
class QPushButton;
class Role;
class Workgroup;

class DlgAddSomething : public QDialog
{
    Q_OBJECT

public:
    explicit DlgAddSomething(QWidget* pParent);
    // Stores the size.
    ~DlgAddSomething() override;

    void setCategories(OrganizationDB* pOrgaDB);
    void setKeywords(OrganizationDB* pOrgaDB);
    void setCategoriesForMatrixImport(OrganizationDB* pOrgaDB);
    void setKeywordsForMatrixImport(OrganizationDB* pOrgaDB);
    void setPersonRoles(Person* pPerson);
    void setPersonWorkgroups(Person* pPerson);
    void setPersonManagerOfWorkgroups(Person* pPerson);
    void setPersonDepartments(Person* pPerson);
    void setPersonManagerOfDepartments(Person* pPerson);
    void setMaterialDepartments(Material* pMaterial);
    void setMaterialWorkgroups(Material* pMaterial);
    void setRoleHolders(Role* pRole);
    void setWorkgroupPersons(Workgroup* pWorkgroup);
    void setDepartmentPersons(Department* pDepartment);
    void setWorkgroupMaterials(Workgroup* pWorkgroup);
    void setDepartmentMaterials(Department* pDepartment);

    // The items of the selected entries (null for an entry without one).
    QList<void*> getSelectedEntryList() const;
    QStringList getSelectedEntries() const;

    QListWidget* getList() const { return pListWidget; }
    QPushButton* getSelectAllButton() const { return pButtonSelectAll; }
    QPushButton* getDeselectAllButton() const { return pButtonDeselectAll; }
    QPushButton* getOKButton() const { return pButtonOK; }
    QPushButton* getCancelButton() const { return pButtonCancel; }
    static QString sizeKey();

public slots:
    void selectAllHdl();
    void deselectAllHdl();
    void accept() override;
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // Empties the list and gives its alternate rows the colour (an invalid
    // colour keeps the default).
    void prepare(const QColor& aAlternateColor);

    QListWidget* pListWidget = nullptr;
    QPushButton* pButtonSelectAll = nullptr;
    QPushButton* pButtonDeselectAll = nullptr;
    QPushButton* pButtonCancel = nullptr;
    QPushButton* pButtonOK = nullptr;
};
