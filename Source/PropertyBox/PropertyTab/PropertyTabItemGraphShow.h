/*
 * Couples check boxes and a threshold bar to one graph. Four slots take the user's input, and
 * updateItemGraph is the single place where they reach the graph. The three private setup methods
 * depend on each other's order: create, load, connect. The getters hand out the live child
 * widgets, which stay owned by the page.
 */
#pragma once
// The "&Show" page of the relation graph: which kinds of related things
// it loads as cards around its centre, which common relations it counts,
// and a threshold below which connections are hidden. Every change reloads
// the graph at once; the values live in the graph.

#include "PropertyBox/PropertyTab/PropertyTabItemGraphPage.h"

#include <QList>

class ItemGraph;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

class PropertyTabItemGraphShow : public PropertyTabItemGraphPage
{
    Q_OBJECT

public:
    // Upper end of the threshold bar, whose lower end is 0.
    static constexpr int MAX_THRESHOLD = 200;

    // The graph may be null. It is not owned and must outlive neither the page nor the call, as
    // the base holds it guarded.
    PropertyTabItemGraphShow(PropertyBox* pPropertyBox, ItemGraph* pNewItemGraph);

    // Writes every control into the graph, which reloads; nothing without
    // a graph.
    void updateItemGraph();

    // Calling setChecked on a returned box changes only the display, since clicked is not emitted.
    // Use click(), or call updateItemGraph afterwards, to reach the graph.
    QCheckBox* getPersonsCheckBox() const { return pCheckBoxPersons; }
    QCheckBox* getMaterialsCheckBox() const { return pCheckBoxMaterials; }
    QCheckBox* getDepartmentsCheckBox() const { return pCheckBoxDepartments; }
    QCheckBox* getWorkgroupsCheckBox() const { return pCheckBoxWorkgroups; }
    QCheckBox* getRolesCheckBox() const { return pCheckBoxRoles; }
    QCheckBox* getKeywordsCheckBox() const { return pCheckBoxKeywords; }
    QCheckBox* getCategoriesCheckBox() const { return pCheckBoxCategories; }
    QCheckBox* getCountriesCheckBox() const { return pCheckBoxCountries; }
    QCheckBox* getLanguagesCheckBox() const { return pCheckBoxLanguages; }
    QPushButton* getPersonsOnlyButton() const { return pButtonPersonsOnly; }
    QPushButton* getResetButton() const { return pButtonReset; }
    QGroupBox* getCommonBox() const { return pGroupBoxCommon; }
    QCheckBox* getCommonDepartmentsCheckBox() const { return pCheckBoxCommonDepartments; }
    QCheckBox* getCommonWorkgroupsCheckBox() const { return pCheckBoxCommonWorkgroups; }
    QCheckBox* getCommonRolesCheckBox() const { return pCheckBoxCommonRoles; }
    QCheckBox* getCommonKeywordsCheckBox() const { return pCheckBoxCommonKeywords; }
    QCheckBox* getCommonCategoriesCheckBox() const { return pCheckBoxCommonCategories; }
    QCheckBox* getCommonCountriesCheckBox() const { return pCheckBoxCommonCountries; }
    QCheckBox* getCommonLanguagesCheckBox() const { return pCheckBoxCommonLanguages; }
    QGroupBox* getThresholdBox() const { return pGroupBoxThreshold; }
    // Here setValue is enough to reach the graph, because valueChanged fires for changes made by
    // code too.
    QScrollBar* getThresholdScrollBar() const { return pScrollBarThreshold; }
    QLabel* getThresholdValueLabel() const { return pLabelThresholdValue; }

public slots:
    // Also the last step of resetHdl and showOnlyPersonsHdl, which only set boxes themselves.
    void checkBoxHdl();
    void scrollHdl(int iNewValue);
    void resetHdl();
    void showOnlyPersonsHdl();

private:
    // Must come first, as the other two use the pointers it sets.
    void createControls();
    void loadControls(ItemGraph* pGraph);
    void connectSignals();
    // The nine kind boxes, "Persons" first.
    QList<QCheckBox*> kindBoxes() const;

    // These stay null until createControls has run; afterwards they are valid for as long as the
    // page keeps its children.
    QCheckBox* pCheckBoxPersons = nullptr;
    QCheckBox* pCheckBoxMaterials = nullptr;
    QCheckBox* pCheckBoxDepartments = nullptr;
    QCheckBox* pCheckBoxWorkgroups = nullptr;
    QCheckBox* pCheckBoxRoles = nullptr;
    QCheckBox* pCheckBoxKeywords = nullptr;
    QCheckBox* pCheckBoxCategories = nullptr;
    QCheckBox* pCheckBoxCountries = nullptr;
    QCheckBox* pCheckBoxLanguages = nullptr;
    QPushButton* pButtonPersonsOnly = nullptr;
    QPushButton* pButtonReset = nullptr;
    QGroupBox* pGroupBoxCommon = nullptr;
    QCheckBox* pCheckBoxCommonDepartments = nullptr;
    QCheckBox* pCheckBoxCommonWorkgroups = nullptr;
    QCheckBox* pCheckBoxCommonRoles = nullptr;
    QCheckBox* pCheckBoxCommonKeywords = nullptr;
    QCheckBox* pCheckBoxCommonCategories = nullptr;
    QCheckBox* pCheckBoxCommonCountries = nullptr;
    QCheckBox* pCheckBoxCommonLanguages = nullptr;
    // Not the parent of the bar and the label, so checking it does not enable them by itself;
    // checkBoxHdl does.
    QGroupBox* pGroupBoxThreshold = nullptr;
    QScrollBar* pScrollBarThreshold = nullptr;
    QLabel* pLabelThresholdValue = nullptr;
};
