#pragma once
// The highlight filter of one perspective: a choice of items, tags,
// languages or countries whose cells the perspective graph highlights. It
// lives in memory only (nothing stores it with the perspective) and owns
// none of the objects it lists.

#include "DirtyMarker/DirtyMarker.h"

#include <QList>
#include <QStringList>

class Country;
class Item;
class Language;

// What the filter holds; 1 to 5 are the item kinds of ORGA_ITEM_TYPE.
enum MATRIX_FILTER_TYPE : int
{
    MFT_NONE = 0,
    MFT_PERSONS = 1,
    MFT_MATERIALS = 2,
    MFT_WORKGROUPS = 3,
    MFT_DEPARTMENTS = 4,
    MFT_ROLES = 5,
    // Reload the left column / the bottom row with every item of the
    // filter's axis kind; no page sets these.
    MFT_Y_AXIS = 6,
    MFT_X_AXIS = 7,
    MFT_KEYWORDS = 8,
    MFT_CATEGORIES = 9,
    MFT_LANGUAGES = 10,
    MFT_COUNTRIES = 11
};

class MatrixFilter : public DirtyMarker
{
public:
    MatrixFilter() = default;
    virtual ~MatrixFilter() = default;

    MATRIX_FILTER_TYPE getType() const { return eType; }
    void setType(MATRIX_FILTER_TYPE eNewType);
    // The axis kinds of types 6 and 7 (0 while not set).
    int getYAxisType() const { return iYAxisType; }
    int getXAxisType() const { return iXAxisType; }

    // Empties the five item lists; the tag, language and country lists stay,
    // the type decides which list counts.
    void clearLists();

    void setPersons(const QList<Item*>& aListItems);
    void setMaterials(const QList<Item*>& aListItems);
    void setDepartments(const QList<Item*>& aListItems);
    void setWorkgroups(const QList<Item*>& aListItems);
    void setRoles(const QList<Item*>& aListItems);
    void setKeywords(const QStringList& strListPaths);
    void setCategories(const QStringList& strListPaths);
    bool setLanguages(const QList<Language*>& aListNewLanguages);
    bool setCountries(const QList<Country*>& aListNewCountries);
    void setAlsoHighlightMembers(bool bAlso);

    QList<Item*> getPersons() const { return aListPersons; }
    QList<Item*> getMaterials() const { return aListMaterials; }
    QList<Item*> getDepartments() const { return aListDepartments; }
    QList<Item*> getWorkgroups() const { return aListWorkgroups; }
    QList<Item*> getRoles() const { return aListRoles; }
    QStringList getKeywords() const { return strListKeywords; }
    QStringList getCategories() const { return strListCategories; }
    QList<Language*> getLanguages() const { return aListLanguages; }
    QList<Country*> getCountries() const { return aListCountries; }
    bool isAlsoHighlightMembers() const { return bAlsoHighlightMembers; }

    // One text per chosen object, in list order, for the filter page.
    QStringList getPersonsAsStringList() const;
    QStringList getMaterialsAsStringList() const;
    QStringList getWorkgroupsAsStringList() const;
    QStringList getDepartmentsAsStringList() const;
    QStringList getRolesAsStringList() const;

    // Whether this very item is in the list of its kind (the type is not
    // consulted).
    bool isThisItemInFilter(const Item* pItem) const;

private:
    MATRIX_FILTER_TYPE eType = MFT_NONE;
    int iYAxisType = 0;
    int iXAxisType = 0;
    QList<Item*> aListPersons;
    QList<Item*> aListMaterials;
    QList<Item*> aListDepartments;
    QList<Item*> aListWorkgroups;
    QList<Item*> aListRoles;
    QStringList strListCategories;
    QStringList strListKeywords;
    QList<Language*> aListLanguages;
    QList<Country*> aListCountries;
    bool bAlsoHighlightMembers = false;
};
