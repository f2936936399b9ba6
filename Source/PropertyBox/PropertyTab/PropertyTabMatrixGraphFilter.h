#pragma once
// The "&Highlight" page of a perspective: which persons, materials,
// workgroups, departments, roles, tags, languages or countries the
// perspective graph highlights. Changes wait for Apply, which writes the
// perspective's filter and lets the graph mark the cells again. The filter
// lives in memory only, so the page stays usable where the database cannot
// be saved.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>

class Country;
class Language;
class MatrixFilter;
class MatrixGraph;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class PropertyTabMatrixGraphFilter : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabMatrixGraphFilter(PropertyBox* pPropertyBox, MatrixGraph* pMatrixGraph);

    // Shows the filter of the graph's perspective; a null graph disables the page.
    void setMatrixGraph(MatrixGraph* pMatrixGraph);
    bool apply() override;
    bool changesStoredData() const override { return false; }

    // Empties the list and, for one of the nine radio buttons, fills it
    // with the entries of its kind (languages and countries after an empty
    // first row).
    void handleRadioButtons(QRadioButton* pRadioButton);
    QStringList getSelectedEntriesStringList() const;
    QList<Language*> getSelectedLanguages() const;
    QList<Country*> getSelectedCountries() const;
    // Tag paths are selected by their text; every other kind by the
    // object each row carries.
    void selectTheseEntries(const QStringList& strListEntries);
    void selectTheseEntries(const QList<Item*>& aListItems);
    void selectTheseEntries(const QList<Language*>& aListLanguages);
    void selectTheseEntries(const QList<Country*>& aListCountries);

    // The radio buttons in the order persons, materials, workgroups,
    // departments, roles, categories, keywords, languages, countries.
    QList<QRadioButton*> getRadioButtons() const { return listRadioButtons; }
    QRadioButton* getRadioButton(int iFilterType) const;
    QPushButton* getNoHighlightsButton() const { return pButtonNoFilter; }
    QListWidget* getListWidget() const { return pListWidget; }
    QCheckBox* getMembersCheckBox() const { return pCheckBoxMembers; }

public slots:
    void noFilterClickedHdl();
    void radioFilterPersonsClickedHdl();
    void radioFilterMaterialsClickedHdl();
    void radioFilterWorkgroupsClickedHdl();
    void radioFilterDepartmentsClickedHdl();
    void radioRolesClickedHdl();
    void radioCategoriesClickedHdl();
    void radioKeywordsClickedHdl();
    void radioLanguagesClickedHdl();
    void radioCountriesClickedHdl();
    void listBoxSelectHdl();
    void listBoxDoubleClickHdl(QListWidgetItem* pItem);
    void checkBoxHdl();

private:
    // The filter of the graph's perspective; null without one.
    MatrixFilter* getFilter() const;
    // The filter type of one of the nine radio buttons, 0 for another.
    int getFilterType(const QRadioButton* pRadioButton) const;
    QRadioButton* getCheckedRadioButton() const;
    void checkOnly(QRadioButton* pRadioButton);
    // Fills the list for a filter type; false without a database.
    bool fillList(int iFilterType, bool bEmptyFirstRow);
    void radioClicked(int iFilterType);
    static bool isMembersKind(int iFilterType);
    // Selects, in one pass, every row whose object is in the set.
    void selectRowsCarrying(const QSet<const void*>& aSetObjects, bool bItems);

    QPointer<MatrixGraph> pMatrixGraph; // Not owned.
    QList<QRadioButton*> listRadioButtons;
    QList<int> listRadioTypes;
    QPushButton* pButtonNoFilter = nullptr;
    QListWidget* pListWidget = nullptr;
    QCheckBox* pCheckBoxMembers = nullptr;
};
