#pragma once
// The "&Groups" page of a person: the workgroups and departments it is a
// member or manager of, and the roles it holds. The lists are edited on
// screen and written into the person only on apply.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class DlgAddSomething;
class Person;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class PropertyTabPersonMemberships : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabPersonMemberships(PropertyBox* pPropertyBox, Person* pPerson, int iUnused);

    // Always opens on workgroups.
    void setMode(int iUnused);
    void setPerson(Person* pNewPerson);
    Person* getPerson() const;
    bool apply() override;
    void reload() override;
    bool applyWorkgroups();
    bool applyDepartments();
    bool applyRoles();

    // One list with its three buttons.
    struct MemberList
    {
        QListWidget* pList = nullptr;
        QPushButton* pButtonAdd = nullptr;
        QPushButton* pButtonRemove = nullptr;
        QPushButton* pButtonRemoveAll = nullptr;
    };
    const MemberList& getWorkgroupMembers() const { return aWorkgroupMembers; }
    const MemberList& getWorkgroupManagers() const { return aWorkgroupManagers; }
    const MemberList& getDepartmentMembers() const { return aDepartmentMembers; }
    const MemberList& getDepartmentManagers() const { return aDepartmentManagers; }
    const MemberList& getRoles() const { return aRoles; }
    QRadioButton* getWorkgroupsRadio() const { return pRadioWorkgroups; }
    QRadioButton* getDepartmentsRadio() const { return pRadioDepartments; }
    QRadioButton* getRolesRadio() const { return pRadioRoles; }

public slots:
    void radioClickedHdl();
    void workgroupMemberSelectHdl();
    void workgroupMemberDoubleClickHdl(QListWidgetItem* pEntry);
    void workgroupAddMemberHdl();
    void workgroupRemoveSelectedMemberHdl();
    void workgroupRemoveAllMemberHdl();
    void workgroupManagerSelectHdl();
    void workgroupManagerDoubleClickHdl(QListWidgetItem* pEntry);
    void workgroupAddManagerHdl();
    void workgroupRemoveSelectedManagerHdl();
    void workgroupRemoveAllManagerHdl();
    void departmentMemberSelectHdl();
    void departmentMemberDoubleClickHdl(QListWidgetItem* pEntry);
    void departmentAddMemberHdl();
    void departmentRemoveSelectedMemberHdl();
    void departmentRemoveAllMemberHdl();
    void departmentManagerSelectHdl();
    void departmentManagerDoubleClickHdl(QListWidgetItem* pEntry);
    void departmentAddManagerHdl();
    void departmentRemoveSelectedManagerHdl();
    void departmentRemoveAllManagerHdl();
    void roleSelectHdl();
    void roleDoubleClickHdl(QListWidgetItem* pEntry);
    void roleAddHdl();
    void roleRemoveSelectedHdl();
    void roleRemoveAllHdl();

private:
    enum PICK
    {
        PICK_WORKGROUP_MEMBER,
        PICK_WORKGROUP_MANAGER,
        PICK_DEPARTMENT_MEMBER,
        PICK_DEPARTMENT_MANAGER,
        PICK_ROLE
    };
    MemberList makeList(const QRect& aList, int iButtonY0, int iButtonY1, int iButtonY2, const QColor& aColor);
    // Opens the picker for the kind and adds what the user chose.
    void addByPicker(PICK ePick);
    // Adds an entry for the item unless the list holds one for it; true
    // when it added one.
    static bool addEntry(QListWidget* pList, Item* pItem, const QString& strText);
    static bool listHolds(const QListWidget* pList, const Item* pItem);
    // The text an entry of the item shows.
    static QString entryText(Item* pItem);
    void removeSelected(MemberList& rList, MemberList* pManagers);
    void removeAll(MemberList& rList, MemberList* pManagers);
    void showTheItem(QListWidgetItem* pEntry);
    void setShown(const MemberList& rList, bool bShow);
    void updateRemoveAll(MemberList& rList);

    QPointer<Person> pPerson; // Not owned.
    QRadioButton* pRadioWorkgroups = nullptr;
    QRadioButton* pRadioDepartments = nullptr;
    QRadioButton* pRadioRoles = nullptr;
    MemberList aWorkgroupMembers;
    QGroupBox* pGroupBoxMemberOf = nullptr;
    MemberList aWorkgroupManagers;
    QGroupBox* pGroupBoxManagerOf = nullptr;
    MemberList aDepartmentMembers;
    MemberList aDepartmentManagers;
    MemberList aRoles;
};
