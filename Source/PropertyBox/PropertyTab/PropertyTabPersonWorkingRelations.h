/*
 * Declares a page that pairs a relation with a kind of unit and shows the matching people. Each of
 * the six fillers replaces the list for one such pair, and fillListBox selects the filler from the
 * checked buttons. setPerson comes first, since without a person the fillers do nothing.
 */
#pragma once
// The "&Relations" page of a person, read-only: the people it manages,
// works for or works with, through its departments or its workgroups.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class Person;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

class PropertyTabPersonWorkingRelations : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabPersonWorkingRelations(PropertyBox* pPropertyBox, Person* pPerson);

    void setPerson(Person* pNewPerson);
    Person* getPerson() const;
    // There are no edits to write, so applying succeeds at once.
    bool apply() override { return true; }

    void setLeaderOfDepartments();
    void setLeaderOfWorkgroups();
    void setWorksForDepartmentManagers();
    void setWorksForWorkgroupManagers();
    void setCoWorkersDepartments();
    void setCoWorkersWorkgroups();

    // Calling setChecked on a button emits no clicked signal, so code that does this has to call
    // fillListBox itself.
    QRadioButton* getManagerOfRadio() const { return pRadioManagerOf; }
    QRadioButton* getWorksForRadio() const { return pRadioWorksFor; }
    QRadioButton* getCoWorkerRadio() const { return pRadioCoWorker; }
    QRadioButton* getDepartmentsRadio() const { return pRadioDepartments; }
    QRadioButton* getWorkgroupsRadio() const { return pRadioWorkgroups; }
    QListWidget* getList() const { return pList; }
    QCheckBox* getIncludeCheckBox() const { return pCheckBoxInclude; }

public slots:
    void fillListBox();
    void radioClickedHdl();
    void personDoubleClickHdl(QListWidgetItem* pEntry);

private:
    // Turns null when the person is deleted elsewhere, which the fillers check.
    QPointer<Person> pPerson; // Not owned.
    QRadioButton* pRadioManagerOf = nullptr;
    QRadioButton* pRadioWorksFor = nullptr;
    QRadioButton* pRadioCoWorker = nullptr;
    QGroupBox* pGroupBoxRelation = nullptr;
    QButtonGroup* pButtonGroupRelation = nullptr;
    QRadioButton* pRadioDepartments = nullptr;
    QRadioButton* pRadioWorkgroups = nullptr;
    QGroupBox* pGroupBoxShow = nullptr;
    QButtonGroup* pButtonGroupShow = nullptr;
    QListWidget* pList = nullptr;
    QCheckBox* pCheckBoxInclude = nullptr;
};
