#pragma once
// The "&Highlight" page of the department chart, the workgroup graph and the
// relation graph: it edits the graph's highlight filter. Every change goes
// into the filter at once and the graph refreshes its marks. The page shows
// one graph at a time; which item-kind boxes it shows depends on the graph.

#include "PropertyBox/PropertyTab/PropertyTabActingAtOnce.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class Country;
class DepartmentGraph;
class HighlightItems;
class ItemGraph;
class Language;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class Tag;
class WorkgroupGraph;

class PropertyTabHighlights : public PropertyTabActingAtOnce
{
    Q_OBJECT

public:
    // Exactly one graph is given: the one of the box's mode.
    PropertyTabHighlights(PropertyBox* pPropertyBox, DepartmentGraph* pNewDepartmentGraph,
                          ItemGraph* pNewItemGraph, WorkgroupGraph* pNewWorkgroupGraph);

    // Each remembers its graph, forgets the other two and shows the
    // graph's filter.
    void setDepartmentGraph(DepartmentGraph* pGraph);
    void setItemGraph(ItemGraph* pGraph);
    void setWorkgroupGraph(WorkgroupGraph* pGraph);
    // The graph is going: the page lets go of it and offers nothing more.
    void graphClosed(QObject* pGraph);
    void setValues(const HighlightItems* pHighlightItems);

    // The status index of the combo's text; -1 for none.
    int getPersonStatus() const;
    // The tag paths of the selected rows.
    QStringList getKeywords() const;
    QStringList getCategories() const;
    // The things of the selected rows; the empty first row carries none.
    QList<Language*> getLanguagesAsList() const;
    QList<Country*> getCountriesAsList() const;
    void selectKeywords(const QList<Tag*>& aListTags);
    void selectCategories(const QList<Tag*>& aListTags);
    void selectLanguages(const QList<Language*>& aListLanguages);
    void selectCountries(const QList<Country*>& aListCountries);

    DepartmentGraph* getDepartmentGraph() const;
    ItemGraph* getItemGraph() const;
    WorkgroupGraph* getWorkgroupGraph() const;
    QGroupBox* getKindBox() const { return pGroupBoxKinds; }
    QCheckBox* getPeopleCheckBox() const { return pCheckBoxPeople; }
    QCheckBox* getMaterialsCheckBox() const { return pCheckBoxMaterials; }
    QCheckBox* getDepartmentsCheckBox() const { return pCheckBoxDepartments; }
    QCheckBox* getWorkgroupsCheckBox() const { return pCheckBoxWorkgroups; }
    QCheckBox* getRolesCheckBox() const { return pCheckBoxRoles; }
    QGroupBox* getPersonBox() const { return pGroupBoxPersons; }
    QCheckBox* getDepartmentManagersCheckBox() const { return pCheckBoxDepartmentManagers; }
    QCheckBox* getWorkgroupManagersCheckBox() const { return pCheckBoxWorkgroupManagers; }
    QLabel* getStatusLabel() const { return pLabelStatus; }
    QComboBox* getStatusComboBox() const { return pComboBoxStatus; }
    QCheckBox* getWomenCheckBox() const { return pCheckBoxWomen; }
    QCheckBox* getMenCheckBox() const { return pCheckBoxMen; }
    QCheckBox* getUnknownGenderCheckBox() const { return pCheckBoxUnknownGender; }
    QPushButton* getResetButton() const { return pButtonReset; }
    QListWidget* getKeywordList() const { return pListKeywords; }
    QListWidget* getCategoryList() const { return pListCategories; }
    QListWidget* getCountryList() const { return pListCountries; }
    QListWidget* getLanguageList() const { return pListLanguages; }

public slots:
    void changeHdl();
    void resetHdl();
    void peopleClickHdl();

private:
    // The filter of the graph shown; null without one.
    HighlightItems* getHighlightItems() const;
    // Shows the filter of the graph shown again.
    void showGraphAgain();
    void createControls();
    void fillLists();
    void connectSignals();

    QPointer<DepartmentGraph> pDepartmentGraph; // Not owned.
    QPointer<ItemGraph> pItemGraph;             // Not owned.
    QPointer<WorkgroupGraph> pWorkgroupGraph;   // Not owned.
    QGroupBox* pGroupBoxKinds = nullptr;
    QCheckBox* pCheckBoxPeople = nullptr;
    QCheckBox* pCheckBoxMaterials = nullptr;
    QCheckBox* pCheckBoxDepartments = nullptr;
    QCheckBox* pCheckBoxWorkgroups = nullptr;
    QCheckBox* pCheckBoxRoles = nullptr;
    QGroupBox* pGroupBoxPersons = nullptr;
    QCheckBox* pCheckBoxDepartmentManagers = nullptr;
    QCheckBox* pCheckBoxWorkgroupManagers = nullptr;
    QLabel* pLabelStatus = nullptr;
    QComboBox* pComboBoxStatus = nullptr;
    QCheckBox* pCheckBoxWomen = nullptr;
    QCheckBox* pCheckBoxMen = nullptr;
    QCheckBox* pCheckBoxUnknownGender = nullptr;
    QPushButton* pButtonReset = nullptr;
    QLabel* pLabelKeywords = nullptr;
    QListWidget* pListKeywords = nullptr;
    QLabel* pLabelCategories = nullptr;
    QListWidget* pListCategories = nullptr;
    QLabel* pLabelCountries = nullptr;
    QListWidget* pListCountries = nullptr;
    QLabel* pLabelLanguages = nullptr;
    QListWidget* pListLanguages = nullptr;
};
