#pragma once
// The highlight filter of one graph: criteria (person status, manager
// roles, gender, item kinds, keywords, categories, languages, countries)
// against which every item, tag, country or language shown in the graph is
// tested; those that match are drawn normally, the others faded. Each graph
// window holds one by value; its boxes and cards ask it per item and set
// their display state.
//
// Criteria combine with AND; the item kinds among themselves and the
// genders among themselves with OR. The person criteria apply only together
// with the "people" kind.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Country;
class Item;
class Language;
class OrganizationDB;
class Person;
class Tag;

// The look of an item in a graph.
enum ITEM_DISPLAY_STATE
{
    IDS_NORMAL = 0,      // no filter applied
    IDS_HIGHLIGHTED = 1, // matches the active filter
    IDS_FADED = 2        // does not match: painted at opacity 0.3
};

class HighlightItems : public QObject
{
    Q_OBJECT

public:
    explicit HighlightItems(OrganizationDB* pNewOrgaDB);
    ~HighlightItems() override;

    bool reset();
    bool isAnyHighlightActive() const;
    bool isPersonSpecificHighlightRequested() const;
    // Keyword and category paths become the database's tags (created where
    // the database allows it); an empty list clears that criterion.
    void setHighlights(bool bWorkgroupManagers, bool bDepartmentManagers, int iPersonStatus, bool bWomen, bool bMen,
                       bool bGenderUnknown, bool bPeople, bool bMaterialResources, bool bDepartments,
                       bool bWorkgroups, bool bRoles, const QStringList& strListKeywordPaths,
                       const QStringList& strListCategoryPaths, const QList<Language*>& aListNewLanguages,
                       const QList<Country*>& aListNewCountries);
    // The active criteria in words, joined by " AND "; empty without any.
    QString toString() const;
    // Each answers true while the filter is not active.
    bool shallThisItemBeHighlighted(Item* pItem) const;
    bool shallThisTagBeHighlighted(Tag* pTag) const;
    bool shallThisCountryBeHighlighted(Country* pCountry) const;
    bool shallThisLanguageBeHighlighted(Language* pLanguage) const;

    // ---- the criteria as set ----
    int getPersonStatus() const { return iPersonStatus; }
    bool isWorkgroupManagers() const { return bWorkgroupManagers; }
    bool isDepartmentManagers() const { return bDepartmentManagers; }
    bool isWomen() const { return bWomen; }
    bool isMen() const { return bMen; }
    bool isGenderUnknown() const { return bGenderUnknown; }
    bool isMaterialResources() const { return bMaterialResources; }
    bool isPeople() const { return bPeople; }
    bool isRoles() const { return bRoles; }
    bool isDepartments() const { return bDepartments; }
    bool isWorkgroups() const { return bWorkgroups; }
    QList<Tag*> getKeywords() const { return aListKeywords; }
    QList<Tag*> getCategories() const { return aListCategories; }
    QList<Language*> getLanguages() const { return aListLanguages; }
    QList<Country*> getCountries() const { return aListCountries; }

private:
    bool isKindHighlighted(const Item* pItem) const;
    bool isPersonHighlighted(const Person* pPerson) const;

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    int iPersonStatus = -1;            // -1: no status criterion
    bool bWorkgroupManagers = false;
    bool bDepartmentManagers = false;
    bool bWomen = false;
    bool bMen = false;
    bool bGenderUnknown = false;
    bool bMaterialResources = false;
    bool bPeople = false;
    bool bRoles = false;
    bool bDepartments = false;
    bool bWorkgroups = false;
    QList<Tag*> aListKeywords;        // Not owned.
    QList<Tag*> aListCategories;      // Not owned.
    QList<Language*> aListLanguages;  // Not owned.
    QList<Country*> aListCountries;   // Not owned.
};
