#pragma once
// The list type of the whole organisation model: items kept in the order of
// their sort keys (SortKeyOrder), with the searches, queries and list
// fillers that views, pages and dialogs use. A collection refers to items
// that its organisation database owns; only deleteAllMembers destroys them.
//
// Membership is by identity: hasMember(Item*) asks whether this very item is
// in the list, so two distinct items with equal names can both be members.
// hasEqualMember asks the other question (an item with an equal key or
// name), for the callers that mean a uniqueness rule.
//
// Insertion is the hot path while a database loads: an append path for keys
// that sort last, per-letter counts that narrow the search range, an
// interpolation probe, the previous insertion position as first probe, and
// block storage (MemberList) so that inserting in the middle stays cheap.

#include "ItemGroup/MemberList.h"
#include "Items/Item.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

class Country;
class Language;
class OrganizationDB;
class Person;
class QComboBox;
class QListWidget;
class Tag;

// Arrays of members handed out: room for 256 before they allocate.
using ItemArray = QVarLengthArray<Item*, 256>;

class ItemGroup : public QObject
{
    Q_OBJECT

public:
    explicit ItemGroup(OrganizationDB* pOrgaDB);
    ~ItemGroup() override;

    virtual int countPersons() const;
    virtual int countMaterials() const;

    OrganizationDB* getOrgaDB() const { return pOrgaDB; }

    // ---- storage ----
    int count() const { return aMembers.size(); }
    bool isEmpty() const { return aMembers.isEmpty(); }
    // The member at a position in collection order (null outside the range).
    Item* at(int iPosition) const;
    // The key under which the member at that position is filed.
    QString keyAt(int iPosition) const;
    bool reserve(int iSize);
    bool reserveAdditional(int iSize);
    void clear();
    bool deleteAllMembers();
    int countItems(ORGA_ITEM_TYPE eItemType) const;
    QStringList getSavedMemberNames() const { return strListSavedMembers; }

    // ---- insertion ----
    bool insert(Item* pNewItem, bool bCheckFirst);
    bool insert(const QList<Item*>& aListNewItems, bool bCheckFirst);
    bool insert(const ItemArray& aNewItems, bool bCheckFirst);
    // Inserts into a caller's plain list kept in sort-key order; the
    // collection itself is not touched.
    static bool insertItemSorted(Item* pNewItem, QList<Item*>* pList);
    // The same for a caller that keeps the sort key of the list's last item
    // in *pLastKey (any text while the list is empty), brought up to date
    // here: a list made in sort order then makes each item's key once,
    // instead of once more for the item that was last.
    static bool insertItemSorted(Item* pNewItem, QList<Item*>* pList, QString* pLastKey);

    // ---- removal and re-sorting ----
    bool remove(const QString& strKey, Item* pItem);
    int nameChanged(Item* pItem, const QString& strUnused, const QString& strOldKey);

    // ---- look-ups ----
    int getPosition(const QString& strKey) const;
    Item* getItemBySortKey(const QString& strKey, const Item* pExclude) const;
    Item* getItemByName(const QString& strName, Qt::CaseSensitivity eCase) const;
    // The first member whose sort key equals the key with case ignored, by an
    // ordered search: keys equal but for case are equal at the first level of
    // the key order, so they lie in one run of the collection (a walk where a
    // key holds a letter whose case folding the order folds otherwise).
    Item* getItemByKeyIgnoringCase(const QString& strKey, const Item* pExclude = nullptr) const;
    QList<Item*> getItemsByName(const QString& strName, bool bWithPath, bool bWithParameter,
                                Qt::CaseSensitivity eCase) const;
    Item* getItemById(const QString& strId) const;
    Item* getItemByUniversalID(const QString& strUniversalID) const;
    // Whether this very item is a member.
    bool hasMember(const Item* pSearchItem) const;
    // Whether a member carries the key, or the name (case ignored).
    bool hasMember(const QString& strName, const QString& strKey) const;
    // Whether a member equal to the item exists: the same sort key, or
    // (except for departments) the same name with case ignored.
    bool hasEqualMember(const Item* pSearchItem) const;
    // Whether another member has a key identical to the item's.
    bool hasIdenticalMember(const Item* pSearchItem) const;
    static QString getItemName(const Item* pItem, bool bWithPath, bool bWithParameter);

    // ---- internal steps, callable for tests ----
    bool computeInitialBounds(QChar cLetter, int* pLow, int* pHigh) const;
    int computeMostLikelyPosition(int iLow, int iHigh, const QString& strKey) const;
    bool itemInserted(QChar cLetter);
    bool itemRemoved(QChar cLetter);
    // The first-letter counts as (letter, count), in letter order.
    QVector<QPair<QChar, int>> getFirstLetterCounts() const { return aListFirstLetterCounts; }
    int getLastInsertPosition() const { return iLastInsertPosition; }

    // ---- selection ----
    Item* getFirstSelected() const;
    int countSelectedItems() const;
    bool areThereSelectedItems() const;
    QList<Item*> getSelectedItemsAsList(bool bSorted) const;
    bool selectMembers(QListWidget* pListWidget, bool bUnselectOthers) const;

    // ---- languages and countries ----
    bool hasMemberWithAssignedLanguage() const;
    bool hasItemAssignedToACountry() const;
    bool hasMemberSpeakingThisLanguage(Language* pLanguage) const;
    int countItemsSpeakingThisLanguage(Language* pLanguage) const;
    bool addMembersSpeakingThisLanguage(QList<Item*>* pList, Language* pLanguage, bool bSorted) const;
    bool hasMemberSpeakingOneOfTheseLanguages(const QList<Language*>& aListLanguages) const;
    bool addMembersSpeakingOneOfTheseLanguages(QList<Item*>* pList, const QList<Language*>& aListLanguages,
                                               const Item* pLeaveOut, bool bSorted) const;
    bool hasMemberFromThisCountry(Country* pCountry) const;
    int countMembersFromThisCountry(Country* pCountry) const;
    bool addMembersFromThisCountry(QList<Item*>* pList, Country* pCountry, bool bSorted,
                                   const Item* pLeaveOut) const;
    bool hasMemberFromOneOfTheseCountries(const QList<Country*>& aListCountries) const;

    // ---- modification marks ----
    bool hasDirtyOrNewMember() const;
    bool setAllItemsDirty();
    bool countNewDirtyAndDeletedItems(int* pNew, int* pDirty, int* pDeleted) const;

    // ---- member lists ----
    QList<Item*> getMembersAsList(bool bSorted = false) const;
    QList<Item*> getMembersAsList(ORGA_ITEM_TYPE eItemType, bool bSorted) const;
    ItemArray getMembersAsArray() const;
    bool addMembers(QList<Item*>* pList, bool bUnused1, bool bUnused2) const;
    QList<Item*> getMemberRoles(bool bUnused1, bool bUnused2) const;
    QStringList getMembersAsStringList(bool bSorted, bool bWithPath, bool bWithParameter) const;
    QStringList getMemberLogins(bool bSorted) const;
    Item* getRandomItem() const;

    // ---- changes ----
    bool removeAllButTheseMembers(const QList<Item*>& aListKeep);
    bool removeSavedMember(const QString& strName);
    bool addCategoriesToSelectedItems(const QList<Tag*>& aListTags, bool bTellWindow);
    bool addKeywordsToSelectedItems(const QList<Tag*>& aListTags, bool bTellWindow);
    bool extractStandIns();

    // ---- list fillers ----
    bool addItemsToListWidget(QListWidget* pListWidget) const;
    bool addMaterialsToListWidget(QListWidget* pListWidget) const;
    bool addPersonsToListWidget(QListWidget* pListWidget, Person* pFirstPerson) const;
    bool addMembersToListWidget(QListWidget* pListWidget, Person* pFirstPerson) const;
    bool addPersonsToComboBox(QComboBox* pComboBox) const;

    // Advances with every change of the members (inserted, removed,
    // cleared): a result found in an unchanged collection is still the same.
    quint64 getChangeCount() const { return iChangeCount; }

protected:
    // One list-widget entry for an item: its photo (or the standard picture
    // of its kind), the text, and the item under the first user role.
    static void appendListEntry(QListWidget* pListWidget, Item* pItem, const QString& strText);

    // The names of members kept for later (see removeSavedMember).
    QStringList strListSavedMembers;

private:
    // Narrowed range [low, high] for a key, checked against its neighbours:
    // when the letter counts are out of step with the members the whole
    // range is searched instead.
    void computeSearchRange(const QString& strKey, int* pLow, int* pHigh) const;
    // The position of the entry of this very item, or -1; the key is the one
    // it is filed under (searched first), else every entry is scanned.
    int findEntryOf(const Item* pItem, const QString& strKey) const;
    void removeEntryAt(int iPosition);
    // Appends the members (with bOfOneKind those of eKind only) in
    // collection order while each one's filed key is still its item's sort
    // key; false at the first that is not (the list then holds the members
    // before it).
    bool appendWhileFiledKeysHold(QList<Item*>* pList, bool bOfOneKind, ORGA_ITEM_TYPE eKind) const;
    bool addTagsToSelectedItems(const QList<Tag*>& aListTags, bool bTellWindow, bool bKeywords);
    bool fillPersonsListWidget(QListWidget* pListWidget, Person* pFirstPerson) const;

    QVector<QPair<QChar, int>> aListFirstLetterCounts;
    int iLastLetterIndex = -1;
    int iLastInsertPosition = -1;
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    MemberList aMembers;
    // How often each item is in the list (the same item may be inserted
    // twice without the check); answers hasMember in constant time.
    QHash<const Item*, int> aHashMemberCounts;
    quint64 iChangeCount = 0;
    // How many entries are filed under a key that SortKeyOrder does not fold
    // as the case-insensitive comparison does: while there is none, the
    // search with case ignored stays within one run of the order.
    int iKeysFoldingApart = 0;
};
