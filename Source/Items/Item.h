#pragma once
// The base of every organisation object: its identity in the store, kind,
// names and short names, contact data, tags, languages, country, photo,
// colours, comments, description and stand-ins. An item belongs to one
// OrganizationDB, which creates and deletes it (clipboard copies belong to
// the item clipboard). Tags, languages, the country, the database and the
// clipboard source are borrowed; the item owns only its network manager.
//
// The modified rule: a change marks the item (setDirty, which also tells the
// database) only when the item has a database that is not loading;
// clipboard copies never tell their database.

#include "DirtyMarker/DirtyMarker.h"
#include "StandIns/StandIns.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class Country;
class DBDatabase;
class DBTable;
class DragPool;
class Group;
class Language;
class OrganizationDB;
class QListWidget;
class QNetworkAccessManager;
class QNetworkReply;
class Tag;
class VCFObject;

enum ORGA_ITEM_TYPE
{
    ORGA_ITEM_UNKNOWN = 0,
    ORGA_ITEM_PERSON = 1,
    ORGA_ITEM_MATERIAL = 2, // servers too
    ORGA_ITEM_WORKGROUP = 3,
    ORGA_ITEM_DEPARTMENT = 4,
    ORGA_ITEM_ROLE = 5,
    // 6 is not used.
    ORGA_ITEM_DUMMY_ROLE = 7 // a node of the role tree without a role behind it
};

// The part of a name that a character rule checks.
enum ITEM_NAME_PARTS
{
    INP_SHORT_NAME = 0,
    INP_NAME = 1,
    INP_FIRST_NAME = 2,
    INP_MIDDLE_INITIALS = 3,
    INP_LAST_NAME = 4,
    INP_ROLE_NAME = 5,
    INP_ROLE_PARAMETER = 6,
    INP_MATERIAL_NAME = 7
};

class Item : public QObject, public DirtyMarker
{
    Q_OBJECT

public:
    // Full constructor: persons' and materials' value constructors, groups.
    Item(const QPixmap& aPhoto, ORGA_ITEM_TYPE eItemType, const QColor& aBkdColor,
         const QString& strPhotoAttachmentName, const QColor& aFontColor, const QString& strName,
         OrganizationDB* pOrgaDB, const QString& strDescription, const QString& strComments,
         bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
         const QStringList& strListStandInGroups, const QString& strURL, const QString& strEMailAddress,
         const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon,
         const QList<Language*>& aListLanguages, Country* pCountry, const QString& strCompany,
         const QStringList& strListLocations, const QStringList& strListShortNames,
         const QStringList& strListTelephoneNumbers);
    // Name constructor: the loading constructors, which fill the rest.
    Item(const QString& strName, ORGA_ITEM_TYPE eItemType, OrganizationDB* pOrgaDB);
    // Dummy-role constructor: role-tree nodes without a role.
    Item(const QPixmap& aPhoto, ORGA_ITEM_TYPE eItemType, const QColor& aBkdColor, const QColor& aFontColor,
         const QString& strName, const QStringList& strListDummyRolePath, OrganizationDB* pOrgaDB, int iIcon);
    ~Item() override;

    // ---- identity (item data model) ----
    virtual bool isValid() const;
    bool isNew() const override;
    void setDirty() override;
    void resetDirty() override;
    bool existsInIBMNotes() const;
    QString getSortKey() const;
    // Whether strKey is the key getSortKey gives now; a person's is
    // compared piece by piece, without building it.
    bool hasSortKey(const QString& strKey) const;
    bool isDummy() const;
    bool isSkill() const;
    // A walk over thousands of items (a relation graph's frame) asks for
    // what a card reads of each item some items ahead, so that it is at
    // hand when read: first the item's own fields that its name, kind and
    // photo are read from, then, once those are, the name's text.
    void prefetchShownFields() const;
    void prefetchNameText() const;
    QString getReplicaID() const;
    QString getServerName() const;
    QString getDatabasePathAndFilename(bool bUnused = false) const;

    QString getId() const { return strId; }
    void setId(const QString& strNewId) { strId = strNewId; }
    int getNoteID() const { return iNoteID; }
    void setNoteID(int iNewNoteID) { iNoteID = iNewNoteID; }
    QString getUNID() const { return strUNID; }
    // The ID itself, not a copy: a pass over every item of a large database
    // (an index of their IDs) reads it without writing to its text's count.
    const QString& getUNIDRef() const { return strUNID; }
    void setUNID(const QString& strNewUNID) { strUNID = strNewUNID; }
    ORGA_ITEM_TYPE getItemType() const { return eItemType; }
    bool isSelected() const { return bSelected; }
    // Stores the selected flag only; the kinds' setSelected refresh the views.
    void setSelectedFlag(bool bNewSelected) { bSelected = bNewSelected; }
    QStringList getShortNames() const { return strListShortNames; }
    QStringList getLocations() const { return strListLocations; }
    QStringList getTelephoneNumbers() const { return strListTelephoneNumbers; }
    QString getURL() const { return strURL; }
    QString getEMailAddress() const { return strEMailAddress; }
    QString getFax() const { return strFax; }
    QString getMobileNumber() const { return strMobileNumber; }
    QString getCompany() const { return strCompany; }
    Country* getCountry() const { return pCountry; }
    QList<Tag*> getKeywords() const { return aListKeywords; }
    QList<Tag*> getCategories() const { return aListCategories; }
    QList<Language*> getLanguages() const { return aListLanguages; }
    QStringList getClpBdKeywords() const { return strListClpBdKeywords; }
    QStringList getClpBdCategories() const { return strListClpBdCategories; }
    QStringList getDummyRolePath() const { return strListDummyRolePath; }
    bool hasPhoto() const { return !aPhoto.isNull(); }
    QString getOriginalPhotoAttachmentName() const { return strPhotoAttachmentName; }
    bool isNewPhoto() const { return bNewPhoto; }
    QColor getBkdColor() const { return aBkdColor; }
    QColor getFontColor() const { return aFontColor; }
    QString getComments() const { return strComments; }
    bool isCommentsRichText() const { return bCommentsRichText; }
    bool isCommentsChanged() const { return bCommentsChanged; }
    StandIns& getStandIns() { return aStandIns; }
    const StandIns& getStandIns() const { return aStandIns; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    bool isClipboardCopy() const { return bClipboardCopy; }
    Item* getClipboardSource() const { return pClipboardSource; }
    // The item clipboard marks its copies; such items tell nobody about
    // changes and carry their tags only as paths (setClpBdTags).
    void markAsClipboardCopy(Item* pSource);

    // ---- setters, names and short names ----
    bool setCompany(const QString& strNewCompany);
    bool setLocations(QStringList strListNewLocations);
    bool setURL(const QString& strNewURL);
    bool setEMailAddress(const QString& strNewEMailAddress);
    bool setTelephoneNumbers(QStringList strListNewNumbers);
    bool setMobileNumber(const QString& strNewMobileNumber);
    bool setFax(const QString& strNewFax);
    bool setBkdColor(QColor aNewColor);
    void setFontColor(QColor aNewColor);
    virtual bool setComments(QString strNewComments, bool bRichText);
    virtual bool setDescription(const QString& strNewDescription);
    QString getDescription() const;

    virtual bool setName(const QString& strNewName, bool bTellOrgaDB);
    virtual QString getName(bool bLastNameFirst, bool bWithParameter, bool bUnused) const;
    QString getDisplayName() const;
    QString getSalutation() const;
    QString getInitials() const;
    QString getStatus4Display() const;
    QString getEmployeeID() const;

    bool setShortNames(QStringList strListNewShortNames, bool bShowMessages);
    bool areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QStringList& strListNames, bool bShowMessages) const;
    bool hasThisShortName(const QString& strShortName) const;
    bool hasOneOfTheseShortNames(const QStringList& strListShortNamesToFind) const;
    QString getFirstShortName() const;
    QStringList computeShortNames() const;

    bool updatePropertyBox();
    bool updateExplorerMDI();
    bool updateBrowserRow();

    // The contact data of a vCard that every imported kind but the person
    // takes alike (ItemVCard.cpp): e-mail addresses, telephone, fax and
    // mobile numbers, web address, note, languages and country.
    void takeVCardContactData(const VCFObject* pVCFObject);

    // ---- keywords, categories, languages and country ----
    bool addKeywords(const QStringList& strListPaths, bool bTellTags);
    bool addCategories(const QStringList& strListPaths, bool bTellTags);
    bool setKeywords(const QStringList& strListPaths, bool bTellTags);
    bool setCategories(const QStringList& strListPaths, bool bTellTags);
    bool addKeywords(const QList<Tag*>& aListTags, bool bTellTags);
    bool addCategories(const QList<Tag*>& aListTags, bool bTellTags);
    bool setCategories(const QList<Tag*>& aListTags, bool bTellTags);
    bool addToTheseTags(const QList<Tag*>& aListTags);
    bool addTagReference(Tag* pTag, bool bUnused = false);
    bool removeTagReference(Tag* pTag, bool bUnused = false);
    bool removeFromAllTags();
    bool removeFromAllTags(QList<Tag*>* pListTags);
    // A tag that is destroyed takes itself out of the item's lists; nothing
    // is marked (the tag tree or the database is going away).
    void forgetTag(Tag* pTag);

    bool hasThisTag(Tag* pTag) const;
    bool hasThisTagPath(Tag* pTagSearch) const;
    bool hasAllTheseKeywordPaths(const QList<Tag*>& aListTags) const;
    bool hasAllTheseCategoryPaths(const QList<Tag*>& aListTags) const;
    QStringList getKeywordsAsStringList(bool bSort) const;
    QStringList getKeywordsAsStringList(const QString& strGroup) const;
    QStringList getCategoriesAsStringList(bool bSort) const;
    QList<Item*> getItemsWithCommonTags(ORGA_ITEM_TYPE eType, const QList<Tag*>& aListTags) const;

    bool addCategories(QListWidget* pListBox) const;
    void setClpBdTags(const Item* pSourceItem);

    bool setLanguages(const QList<Language*>& aListNewLanguages);
    bool addLanguages(const QList<Language*>& aListNewLanguages);
    bool setPreferredLanguage(Language* pLanguage);
    bool speaksThisLanguage(Language* pLanguage, bool bUnused = false) const;
    bool speaksOneOfTheseLanguages(const QList<Language*>& aListSearch, bool bWithMembers) const;
    QString getPreferredLanguageAsString(int iLanguage) const;

    bool setCountry(Country* pNewCountry);
    bool belongsToThisCountry(Country* pSearch, bool bUnused = false) const;
    bool belongsToOneOfTheseCountries(const QList<Country*>& aListCountries, bool bWithMembers) const;
    QString getCountryAsString(int iLanguage) const;
    QPixmap getNationalFlag() const;

    // ---- photo, icon and picture download ----
    virtual bool setNewPhoto(const QPixmap& aNewPhoto);
    void photoLoaded(const QPixmap& aLoadedPhoto, const QString& strAttachmentName);
    void setOriginalPhotoAttachmentName(const QString& strName);
    QPixmap getPhoto(bool bStandardPicture, bool bManager, bool bNoPlainWorkgroupPicture) const;
    virtual QString computePhotoFileName() const;
    int getIcon();
    bool setIcon(int iNewIcon);
    bool dropPictureFile(const QString& strFileName);
    bool dropPictureURL(const QUrl& aUrl);

    // ---- drops onto an item, popup label, base save (ItemDrops.cpp) ----
    // The main window's drag pool dropped on this item's navigator node.
    bool dropDragPoolContent(Qt::DropAction eAction);
    bool dropDragPoolContent(DragPool* pDragPool, Qt::DropAction eAction);
    // Dropped items of one kind; this item's kind and the action decide
    // whether they become members, holders, parents or sub-groups.
    bool dropPersons(const QList<Item*>& aListPersons, Qt::DropAction eAction);
    bool dropMaterials(const QList<Item*>& aListMaterials, Qt::DropAction eAction);
    bool dropWorkgroups(const QList<Item*>& aListWorkgroups, Qt::DropAction eAction);
    bool dropDepartments(const QList<Item*>& aListDepartments, Qt::DropAction eAction);
    bool dropRoles(const QList<Item*>& aListRoles, Qt::DropAction eAction);
    // "Dept.: 'Sales'" (short) or "Department: 'Sales'".
    QString getPopupLabel(bool bShort) const;
    // Writes the item through its kind's saver; the table is not used.
    bool save(DBDatabase* pDBDatabase, DBTable* pDBTable);

    // ---- stand-ins ----
    virtual bool setStandIns(const QStringList& strListNames);
    virtual bool setTempStandIns(const QStringList& strListNames, const QStringList& strListGroupNames);

public slots:
    void downloadFinished();
    void downloadProgress(qlonglong iBytesReceived, qlonglong iBytesTotal);

    // ---- group links ----
    // A group this item belongs to has a new name.
    bool groupChanged(Group* pGroup);
    // Whether this item, as a group, has members; has this member.
    bool hasAnyMembers() const;
    bool hasThisMember(Item* pItem) const;
    // This item leaves the group on its own side (persons and materials).
    bool removeFromGroup(Group* pGroup, bool bUnused);

protected:
    // The modified rule: setDirty only when there is a database that is not loading.
    void markModified();
    bool isOrgaDBLoading() const;
    bool hasOrgaDBNotLoading() const;
    // The importers mark an item that could not be built completely, the
    // group constructors a group of a kind that is no group.
    void setValid(bool bNewValid) { bValid = bNewValid; }
    // The name field itself; persons fill it with their first full name.
    QString strName;

private:
    enum REFRESH_FLAGS
    {
        REFRESH_NOTHING = 0,
        REFRESH_CARDS = 1,       // the person's business cards
        REFRESH_PROPERTY_BOX = 2 // the property box, when it shows the item
    };
    template <typename T>
    bool changeValue(T* pField, const T& aNewValue, int iRefresh);
    // Empties one tag list (both sides), then adds the new tags, if any.
    bool replaceTags(QList<Tag*>* pList, bool bHasNewTags, const std::function<bool()>& fnAdd);
    void setRefusedState();
    void detachFromAllTags();
    QList<Tag*>* getTagListOfKind(const Tag* pTag);
    const QList<Tag*>* getTagListOfKind(const Tag* pTag) const;
    bool addTags(QList<Tag*>* pList, const QList<Tag*>& aListTags, bool bTellTags);
    void showPictureBox(const QString& strTitle, const QString& strText) const;

    QString strId;
    int iNoteID = -1;
    QString strUNID;
    ORGA_ITEM_TYPE eItemType = ORGA_ITEM_UNKNOWN;
    bool bSelected = false;
    QString strNameAsGiven;
    QStringList strListShortNames;
    int iIcon = -1;
    Item* pClipboardSource = nullptr; // Not owned.
    Country* pCountry = nullptr;      // Not owned.
    QString strCompany;
    QStringList strListLocations;
    QString strURL;
    QString strEMailAddress;
    QStringList strListTelephoneNumbers;
    QString strFax;
    QString strMobileNumber;
    QList<Tag*> aListKeywords;   // Not owned.
    QList<Tag*> aListCategories; // Not owned.
    QStringList strListDummyRolePath;
    QStringList strListClpBdKeywords;
    QStringList strListClpBdCategories;
    QPixmap aPhoto;
    QString strPhotoAttachmentName;
    bool bNewPhoto = false;
    QColor aBkdColor;
    QColor aFontColor;
    QString strComments;
    bool bCommentsChanged = false;
    bool bCommentsRichText = true;
    QString strDescription;
    StandIns aStandIns;
    QNetworkAccessManager* pNetworkAccessManager = nullptr; // Owned (Qt child).
    QNetworkReply* pReply = nullptr;
    QString strDownloadURL;
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    bool bValid = true;
    bool bClipboardCopy = false;
    QList<Language*> aListLanguages; // Not owned.
};
