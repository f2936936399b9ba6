#pragma once
// The common base of the group kinds workgroup, department and role: an
// item that holds the sorted list of its members, keeps the member names
// read at load until the second load pass resolves them, and keeps the
// members' own group lists, its table row and its graph box in step when
// members change. Members are held by identity: a second person with the
// same name as a member can still join.

#include "ItemGroup/GroupMembers.h"
#include "Items/Item.h"

class DragPool;
class MissingObjectsOnStart;
class QListWidget;

class Group : public Item
{
    Q_OBJECT

public:
    // Exactly the values of Item's full constructor, handed on unchanged.
    // Kinds other than workgroup, department, role and dummy role leave an
    // invalid item.
    Group(const QPixmap& aPhoto, ORGA_ITEM_TYPE eItemType, const QColor& aBkdColor,
          const QString& strPhotoAttachmentName, const QColor& aFontColor, const QString& strName,
          OrganizationDB* pOrgaDB, const QString& strDescription, const QString& strComments,
          bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
          const QStringList& strListStandInGroups, const QString& strURL, const QString& strEMailAddress,
          const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon,
          const QList<Language*>& aListLanguages, Country* pCountry, const QString& strCompany,
          const QStringList& strListLocations, const QStringList& strListShortNames,
          const QStringList& strListTelephoneNumbers);
    ~Group() override;

    virtual bool hasManager() const;
    virtual Person* getManager() const;
    virtual bool removeManager(Person* pPerson, bool bUpdatePerson) = 0;
    virtual bool addMember(Item* pItem, bool bUpdateItem, bool bUpdatePropertyBox);
    virtual bool extractTempMembersOnStart(MissingObjectsOnStart* pMissingObjects);

    // ---- members ----
    void setTempMembers(const QStringList& strListNames) { strListTempMembers = strListNames; }
    QStringList getTempMembers() const { return strListTempMembers; }
    bool addMembers(const QList<Item*>& aListItems, bool bUpdateItem);
    bool startupAddMember(Item* pItem);
    bool removeMember(Item* pItem, bool bUpdateItem);
    bool removeAllMembers(bool bUpdateItem);
    // The drag pool's items of one kind join as members, those of another
    // database as their namesakes in this group's database (a drop on the
    // group); the AND of the joins, true for none.
    bool addMembersFromDragPool(DragPool* pDragPool, ORGA_ITEM_TYPE eKind, bool bUpdatePropertyBox);
    void membersChanged();
    bool updateNameInMemberItems();
    void refreshControl(bool bUnused = false);

    GroupMembers& getMembers() { return aMembers; }
    const GroupMembers& getMembers() const { return aMembers; }
    bool isMembersChanged() const { return bMembersChanged; }
    // The workgroup graph resets the flag once it has refreshed the tiles.
    void setMembersChanged(bool bChanged) { bMembersChanged = bChanged; }

    // ---- load-time resolution ----
    bool extractTempMembersFromUids(bool bUnused);

    // ---- queries and list fillers ----
    bool hasMemberFromOneOfTheseCountries(const QList<Country*>& aListCountries) const;
    bool hasMemberSpeakingOneOfTheseLanguages(const QList<Language*>& aListLanguages) const;
    bool addPersonsToListWidget(QListWidget* pListWidget, bool bManagerFirst);
    bool addMembersToListWidget(QListWidget* pListWidget, bool bUnused);
    bool addPersonsNonMembersToListWidget(QListWidget* pListWidget);
    bool addMaterialsNonMembersToListWidget(QListWidget* pListWidget);

protected:
    // A member item records this group among its own groups.
    bool tellItemJoined(Item* pItem, bool bNotify);

    QStringList strListTempMembers;
    bool bMembersChanged = false;
    GroupMembers aMembers;
};
