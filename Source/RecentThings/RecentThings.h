#pragma once
// One recent list, kept in its group of the settings file: up to 26 entries
// under the letters "a" to "z", and "order", the letters most recently used
// first. Nothing is cached: every operation reads and writes the file.

#include "ExplorerMDI/HistoryGroupTypes.h"

#include <QObject>
#include <QSettings>
#include <QString>

class Country;
class Item;
class Language;
class OrganizationDB;
class Perspective;
class RecentThing;
class Tag;

class RecentThings : public QObject
{
    Q_OBJECT

public:
    explicit RecentThings(HISTORY_GROUP_TYPES eGroupType);

    static int getMaxEntries() { return 26; }
    QString getSortChars();
    void setSortChars(const QString& strSortChars);
    int count();
    QString getEntry(int iIndex);
    char getFirstFreeSortChar();
    char getSortCharForThisEntry(const RecentThing* pRecentThing);
    bool replaceEntry(QChar cLetter, const QString& strEntry);
    QChar addItem(RecentThing* pRecentThing);

    bool addDatabase(OrganizationDB* pOrgaDB);
    bool addPerspective(Perspective* pPerspective);
    bool addTag(Tag* pTag);
    bool addCountry(Country* pCountry, OrganizationDB* pOrgaDB);
    bool addLanguage(Language* pLanguage, OrganizationDB* pOrgaDB);
    bool addItem(Item* pItem);
    bool photoChanged(Item* pItem);
    bool removeEntry(const QString& strEntryRemove);
    bool clear();

    QString getGroupName() const { return strGroupName; }

private:
    QString readValue(const QString& strKey);
    void writeValue(const QString& strKey, const QString& strValue);

    QSettings aSettings;
    QString strGroupName;
    HISTORY_GROUP_TYPES eGroup;
};
