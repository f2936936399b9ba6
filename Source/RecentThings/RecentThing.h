#pragma once
// One entry of a recent list: built from an object (database, perspective,
// tag, item, country or language) or read back from its stored text, one
// line of fields joined with ';'.

#include "DBInterfaces/InterfaceType.h"
#include "ExplorerMDI/HistoryGroupTypes.h"
#include "Items/Item.h"
#include "Items/Person.h"

#include <QObject>
#include <QPixmap>
#include <QString>

class Country;
class Language;
class OrganizationDB;
class Perspective;
class Tag;

enum RECENT_ITEM_TYPE
{
    DESKTOP_ITEM_UNKNOWN = 0,
    DESKTOP_ITEM_DATABASE = 1,
    DESKTOP_ITEM_PERSPECTIVE = 2,
    DESKTOP_ITEM_KEYWORD = 4,
    DESKTOP_ITEM_CATEGORY = 5,
    DESKTOP_ITEM_PERSON = 6,
    DESKTOP_ITEM_MATERIAL = 7,
    DESKTOP_ITEM_WORKGROUP = 8,
    DESKTOP_ITEM_DEPARTMENT = 9,
    DESKTOP_ITEM_ROLE = 10,
    DESKTOP_ITEM_SERVER = 11,
    DESKTOP_ITEM_COUNTRY = 12,
    DESKTOP_ITEM_LANGUAGE = 13
};

class RecentThing : public QObject
{
    Q_OBJECT

public:
    RecentThing(OrganizationDB* pOrgaDB, HISTORY_GROUP_TYPES eGroup);
    RecentThing(Perspective* pPerspective, HISTORY_GROUP_TYPES eGroup);
    RecentThing(Tag* pTag, HISTORY_GROUP_TYPES eGroup);
    RecentThing(Item* pItem, HISTORY_GROUP_TYPES eGroup);
    RecentThing(Country* pCountry, Language* pLanguage, OrganizationDB* pOrgaDB, HISTORY_GROUP_TYPES eGroup);
    RecentThing(const QString& strKey, HISTORY_GROUP_TYPES eGroup);

    bool getValuesFromOrgaDB(OrganizationDB* pOrgaDB);
    QString getKey() const;
    bool operator==(const RecentThing* pOther) const;

    bool savePixmap(const QPixmap& aPixmap, QChar cLetter);
    bool deletePhoto();
    QPixmap getPixmap() const;

    bool isValid() const { return bValid; }
    RECENT_ITEM_TYPE getType() const { return eType; }
    HISTORY_GROUP_TYPES getGroup() const { return eGroup; }
    QString getTitle() const { return strTitle; }
    QString getPath() const { return strPath; }
    QString getMappingFile() const { return strMappingFile; }
    INTERFACE_TYPE getInterfaceType() const { return eInterfaceType; }
    QString getReplicaID() const { return strReplicaID; }
    QString getName() const { return strName; }
    ENUM_SEX getSex() const { return eSex; }
    ORGA_ITEM_TYPE getOrgaItemType() const { return eOrgaItemType; }
    QString getUniversalID() const { return strUniversalID; }
    QString getPictureFile() const { return strPictureFile; }
    int getWorkgroupType() const { return iWorkgroupType; }
    bool isServer() const { return bServer; }
    QString getPerspectiveKey() const { return strPerspectiveKey; }
    int getCountryCode() const { return iCountryCode; }
    int getLanguageCode() const { return iLanguageCode; }

    // A field as it is stored: ';' (the separator) and '%' are written as
    // "%3B" and "%25", so that a name holding a ';' stays one field.
    static QString encodeField(const QString& strField);
    // The name an entry of the item carries: a person's first full name, a
    // department's name with its path, a role's name with its parameter,
    // else the item's name.
    static QString getEntryName(const Item* pItem);
    static QString decodeField(const QString& strField);

private:
    void readKey(const QString& strKey);
    bool isInsideDesktopItemsDir(const QString& strFile) const;

    RECENT_ITEM_TYPE eType = DESKTOP_ITEM_UNKNOWN;
    HISTORY_GROUP_TYPES eGroup = HGT_NONE;
    bool bValid = false;
    QString strTitle;
    QString strPath;
    QString strMappingFile;
    INTERFACE_TYPE eInterfaceType = INTF_NOTES;
    QString strReplicaID;
    QString strName;
    ENUM_SEX eSex = SEX_NOT_SPECIFIED;
    ORGA_ITEM_TYPE eOrgaItemType = ORGA_ITEM_UNKNOWN;
    QString strUniversalID;
    QString strPictureFile;
    int iWorkgroupType = 0;
    bool bServer = false;
    QString strPerspectiveKey;
    int iCountryCode = 0;
    int iLanguageCode = 0;
};
