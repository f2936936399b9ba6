/*
 * Keeps a most-recently-used list as plain settings values: one entry text per letter, plus a
 * string of letters whose order is the ranking. The typed add methods build a RecentThing on the
 * stack and hand it to addItem, which finds or allots a letter, stores the text if it is new and
 * moves the letter to the front. Look-ups run the other way: they walk the order string, parse
 * each stored text back into a RecentThing and compare the objects, not the texts. A letter counts
 * as taken while it stands in the order string, whatever is stored under it.
 */
#include "RecentThings/RecentThings.h"

#include "Items/Item.h"
#include "RecentThings/RecentThing.h"
#include "log4cxx/LogMacros.h"

namespace
{
const char* const ORDER_KEY = "order";
} // namespace

RecentThings::RecentThings(HISTORY_GROUP_TYPES eGroupType) : eGroup(eGroupType)
{
    QM_GUARD_BEGIN
    switch (eGroup)
    {
    case HGT_RECENT_DATABASES: strGroupName = QStringLiteral("FILES"); break;
    case HGT_RECENTLY_VIEWED_ITEMS: strGroupName = QStringLiteral("ITEMS"); break;
    case HGT_RECENTLY_DROPPED_ITEMS: strGroupName = QStringLiteral("RECENTLYDROPPED"); break;
    default: QM_LOG_WARN(QStringLiteral("Unhandled eGroupType: %1").arg(eGroup)); break;
    }
    QM_GUARD_END_VOID
}

QString RecentThings::readValue(const QString& strKey)
{
    // QSettings groups nest, so a group left open would make the next call address a group inside
    // this one. A key that does not exist reads as an empty text, which the callers treat as no
    // entry.
    aSettings.beginGroup(strGroupName);
    const QString strValue = aSettings.value(strKey).toString();
    aSettings.endGroup();
    return strValue;
}

void RecentThings::writeValue(const QString& strKey, const QString& strValue)
{
    aSettings.beginGroup(strGroupName);
    aSettings.setValue(strKey, strValue);
    aSettings.endGroup();
}

QString RecentThings::getSortChars()
{
    QM_GUARD_BEGIN
    return readValue(QString::fromLatin1(ORDER_KEY));
    QM_GUARD_END(QString())
}

void RecentThings::setSortChars(const QString& strSortChars)
{
    QM_GUARD_BEGIN
    writeValue(QString::fromLatin1(ORDER_KEY), strSortChars);
    QM_GUARD_END_VOID
}

int RecentThings::count()
{
    QM_GUARD_BEGIN
    return qMin(getSortChars().length(), getMaxEntries());
    QM_GUARD_END(0)
}

QString RecentThings::getEntry(int iIndex)
{
    QM_GUARD_BEGIN
    const QString strOrder = getSortChars();
    // The index is a rank, not a letter: with the order "cab", index 0 reads the value under "c",
    // the latest entry.
    if (iIndex < 0 || iIndex >= strOrder.length())
    {
        QM_LOG_WARN(QStringLiteral("QString is shorter than %1 characters.").arg(iIndex + 1));
        return QString();
    }
    return readValue(QString(strOrder.at(iIndex)));
    QM_GUARD_END(QString())
}

char RecentThings::getFirstFreeSortChar()
{
    QM_GUARD_BEGIN
    const QString strOrder = getSortChars();
    // Takes the lowest letter missing from the order: "ba" gives 'c', "ca" gives 'b'. Whatever is
    // still stored under that letter gets overwritten.
    for (char c = 'a'; c <= 'z'; ++c)
        if (!strOrder.contains(QLatin1Char(c)))
            return c;
    // All 26 in use: the least recently used entry is overwritten.
    return strOrder.at(getMaxEntries() - 1).toLatin1();
    QM_GUARD_END(0)
}

char RecentThings::getSortCharForThisEntry(const RecentThing* pRecentThing)
{
    QM_GUARD_BEGIN
    const QString strOrder = getSortChars();
    for (const QChar& cLetter : strOrder)
    {
        const QString strEntry = readValue(QString(cLetter));
        if (strEntry.isEmpty())
            continue;
        // The text is parsed before comparing, so a stored entry can match although its text
        // differs from the key of the new one.
        const RecentThing aStored(strEntry, eGroup);
        if (aStored.isValid() && aStored == pRecentThing)
            return cLetter.toLatin1();
    }
    // 0 means not in the list; it cannot be mistaken for a letter.
    return 0;
    QM_GUARD_END(0)
}

bool RecentThings::replaceEntry(QChar cLetter, const QString& strEntry)
{
    QM_GUARD_BEGIN
    writeValue(QString(cLetter), strEntry);
    return true;
    QM_GUARD_END(false)
}

QChar RecentThings::addItem(RecentThing* pRecentThing)
{
    QM_GUARD_BEGIN
    if (!pRecentThing || !pRecentThing->isValid())
    {
        QM_LOG_ERROR("pRecentThing is NULL or invalid");
        return QChar(0);
    }
    char cLetter = getSortCharForThisEntry(pRecentThing);
    if (cLetter == 0)
    {
        cLetter = getFirstFreeSortChar();
        if (cLetter == 0)
            return QChar(0);
        // Only a new entry is written here. One that was found keeps its stored text, which is why
        // addItem(Item*) writes it again afterwards.
        writeValue(QString(QLatin1Char(cLetter)), pRecentThing->getKey());
    }
    QString strOrder = getSortChars();
    // Entries written before the item's key was complete (no universal ID
    // yet) are the same object: one entry stays.
    for (int i = strOrder.length() - 1; i >= 0; --i)
    {
        // The loop runs from the end so that removing position i does not shift the positions
        // still to be visited.
        const QChar cOther = strOrder.at(i);
        if (cOther == QLatin1Char(cLetter))
            continue;
        const QString strEntry = readValue(QString(cOther));
        if (strEntry.isEmpty())
            continue;
        const RecentThing aStored(strEntry, eGroup);
        if (aStored.isValid() && aStored == pRecentThing)
        {
            writeValue(QString(cOther), QString());
            strOrder.remove(i, 1);
        }
    }
    if (strOrder.startsWith(QLatin1Char(cLetter)))
    {
        // Already in front: the settings are written only if a duplicate was dropped above.
        if (strOrder != getSortChars())
            setSortChars(strOrder);
        return QLatin1Char(cLetter);
    }
    // With the order "cab", using "b" gives "ca" and then "bca"; a new letter "d" gives "dcab".
    // When all 26 are taken, the reused last letter moves to the front and the length stays 26.
    strOrder.remove(QLatin1Char(cLetter));
    strOrder.prepend(QLatin1Char(cLetter));
    setSortChars(strOrder);
    return QLatin1Char(cLetter);
    QM_GUARD_END(QChar(0))
}

bool RecentThings::addDatabase(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    RecentThing aEntry(pOrgaDB, eGroup);
    return !addItem(&aEntry).isNull();
    QM_GUARD_END(false)
}

bool RecentThings::addPerspective(Perspective* pPerspective)
{
    QM_GUARD_BEGIN
    if (!pPerspective)
    {
        QM_LOG_NULL(pPerspective);
        return false;
    }
    RecentThing aEntry(pPerspective, eGroup);
    return !addItem(&aEntry).isNull();
    QM_GUARD_END(false)
}

bool RecentThings::addTag(Tag* pTag)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_LOG_NULL(pTag);
        return false;
    }
    RecentThing aEntry(pTag, eGroup);
    return !addItem(&aEntry).isNull();
    QM_GUARD_END(false)
}

bool RecentThings::addCountry(Country* pCountry, OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pCountry)
    {
        QM_LOG_NULL(pCountry);
        return false;
    }
    // Country and language share one constructor; this method and addLanguage each pass exactly
    // one of the two.
    RecentThing aEntry(pCountry, nullptr, pOrgaDB, eGroup);
    return !addItem(&aEntry).isNull();
    QM_GUARD_END(false)
}

bool RecentThings::addLanguage(Language* pLanguage, OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pLanguage)
    {
        QM_LOG_NULL(pLanguage);
        return false;
    }
    RecentThing aEntry(nullptr, pLanguage, pOrgaDB, eGroup);
    return !addItem(&aEntry).isNull();
    QM_GUARD_END(false)
}

bool RecentThings::addItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    RecentThing aEntry(pItem, eGroup);
    if (!aEntry.isValid())
        return false;
    const QChar cLetter = addItem(&aEntry);
    if (cLetter.isNull())
        return false;
    // The picture needs the letter, so it can be saved only after addItem. The entry is then
    // written once more, which also refreshes a text that addItem had found and left alone.
    aEntry.savePixmap(pItem->getPhoto(false, false, false), cLetter);
    return replaceEntry(cLetter, aEntry.getKey());
    QM_GUARD_END(false)
}

bool RecentThings::photoChanged(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    RecentThing aEntry(pItem, eGroup);
    if (!aEntry.isValid())
    {
        QM_LOG_WARN("aRecentThing is not valid");
        return false;
    }
    // A changed photo must not bring an item into the list, so an item without an entry ends here.
    // For one that has an entry, addItem returns its letter and moves it to the front.
    if (getSortCharForThisEntry(&aEntry) == 0)
        return false;
    const QChar cLetter = addItem(&aEntry);
    if (!cLetter.isNull())
        aEntry.savePixmap(pItem->getPhoto(false, false, false), cLetter);
    return true;
    QM_GUARD_END(false)
}

bool RecentThings::removeEntry(const QString& strEntryRemove)
{
    QM_GUARD_BEGIN
    if (strEntryRemove.isEmpty())
    {
        QM_LOG_WARN("strEntryRemove is empty");
        return true;
    }
    const RecentThing aRemove(strEntryRemove, eGroup);
    const QString strOrder = getSortChars();
    // The new order collects the letters that stay: removing "a" from "cab" leaves "cb". Letters
    // with an empty value are kept as well.
    QString strNewOrder;
    bool bRemoved = false;
    for (const QChar& cLetter : strOrder)
    {
        const QString strEntry = readValue(QString(cLetter));
        if (!strEntry.isEmpty() && RecentThing(strEntry, eGroup) == &aRemove)
        {
            writeValue(QString(cLetter), QString());
            bRemoved = true;
        }
        else
        {
            strNewOrder += cLetter;
        }
    }
    if (bRemoved)
        setSortChars(strNewOrder);
    return true;
    QM_GUARD_END(false)
}

bool RecentThings::clear()
{
    QM_GUARD_BEGIN
    const QString strOrder = getSortChars();
    // The photos go first, because the entries can be found only through the order. Emptying the
    // order then empties the list, since each look-up here starts from it.
    for (const QChar& cLetter : strOrder)
    {
        RecentThing aEntry(readValue(QString(cLetter)), eGroup);
        if (aEntry.isValid())
            aEntry.deletePhoto();
    }
    setSortChars(QString());
    return true;
    QM_GUARD_END(false)
}
