#pragma once
// The common part of the "&Members" pages of departments and workgroups:
// a list of persons and one of material resources, each with Add, Remove
// selected and Remove all, and the member counts. The lists are edited on
// screen; apply compares them with the stored members and writes the
// difference through the members' own setters. The kinds supply the
// picker, the setters and what their counts mean.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class DlgAddSomething;
class GroupWithSubGroups;
class Material;
class Person;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class PropertyTabGroupMembers : public PropertyTab
{
    Q_OBJECT

public:
    bool apply() override;
    void reload() override;
    // The counts of the two lists (and, where the overall count follows
    // the lists, that one too).
    void refreshMemberCount();

    QListWidget* getPersonsList() const { return pListWidgetPersons; }
    QListWidget* getMaterialsList() const { return pListWidgetMaterials; }
    QPushButton* getAddPersonsButton() const { return pButtonAddPersons; }
    QPushButton* getRemoveSelectedPersonsButton() const { return pButtonRemoveSelectedPersons; }
    QPushButton* getRemoveAllPersonsButton() const { return pButtonRemoveAllPersons; }
    QPushButton* getAddMaterialsButton() const { return pButtonAddMaterials; }
    QPushButton* getRemoveSelectedMaterialsButton() const { return pButtonRemoveSelectedMaterials; }
    QPushButton* getRemoveAllMaterialsButton() const { return pButtonRemoveAllMaterials; }
    QLabel* getPersonsCountLabel() const { return pLabelPersons; }
    QLabel* getMaterialsCountLabel() const { return pLabelMaterials; }
    QLabel* getOverallCountLabel() const { return pLabelOverall; }

public slots:
    void personSelectHdl();
    void personDoubleClickHdl(QListWidgetItem* pItem);
    void materialSelectHdl();
    void materialDoubleClickHdl(QListWidgetItem* pItem);
    void addPersonsHdl();
    void removeSelectedPersonsHdl();
    void removeAllPersonsHdl();
    void addMaterialsHdl();
    void removeSelectedMaterialsHdl();
    void removeAllMaterialsHdl();

protected:
    // bOverallFollowsLists: the overall count is the number of entries of
    // both lists, refreshed with every change; otherwise the kind sets it
    // when the page fills. bPersonNeedsSelection: a current persons entry
    // enables "Remove &selected" only when it is selected.
    PropertyTabGroupMembers(PropertyBox* pPropertyBox, int iListHeight, bool bOverallFollowsLists,
                            bool bPersonNeedsSelection);

    void setGroup(GroupWithSubGroups* pNewGroup);
    GroupWithSubGroups* getGroup() const { return pGroup; }

    // What the kinds differ in.
    virtual void fillPersonsPicker(DlgAddSomething& rDialog) = 0;
    virtual void fillMaterialsPicker(DlgAddSomething& rDialog) = 0;
    virtual bool addPerson(Person* pPerson, bool bAsManager) = 0;
    virtual bool removePerson(Person* pPerson) = 0;
    virtual bool addMaterial(Material* pMaterial) = 0;
    virtual bool removeMaterial(Material* pMaterial) = 0;
    // The overall count at fill time, for a kind whose count does not
    // follow the lists.
    virtual int countOverallMembers() const { return 0; }
    // After the writes of an apply.
    virtual void membersApplied() {}

    QLabel* pLabelOverall = nullptr;

private:
    void addByPicker(bool bPersons);
    void removeSelected(QListWidget* pList, QPushButton* pRemoveSelected, QPushButton* pRemoveAll);
    void removeAll(QListWidget* pList, QPushButton* pRemoveSelected, QPushButton* pRemoveAll);
    void showEntry(QListWidgetItem* pItem);
    bool applyPersons();
    bool applyMaterials();

    QPointer<GroupWithSubGroups> pGroup; // Not owned.
    bool bOverallFollowsLists = false;
    bool bPersonNeedsSelection = true;
    QLabel* pLabelPersons = nullptr;
    QLabel* pLabelMaterials = nullptr;
    QListWidget* pListWidgetPersons = nullptr;
    QListWidget* pListWidgetMaterials = nullptr;
    QPushButton* pButtonAddPersons = nullptr;
    QPushButton* pButtonRemoveSelectedPersons = nullptr;
    QPushButton* pButtonRemoveAllPersons = nullptr;
    QPushButton* pButtonAddMaterials = nullptr;
    QPushButton* pButtonRemoveSelectedMaterials = nullptr;
    QPushButton* pButtonRemoveAllMaterials = nullptr;
};
