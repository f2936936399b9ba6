/*
 * Describes one entry of a history list, be it a database, perspective, tag, item, country or
 * language, and turns it into a text and back. The constructors copy names and IDs out of the live
 * object, so an entry can outlive it. getKey() writes fields by position and readKey() reads them
 * by the same positions, so the two must change together. operator== decides whether two entries
 * mean the same thing. The picture methods keep a PNG file for an entry, and an item's key carries
 * its path.
 */
#include "RecentThings/RecentThing.h"

#include "AppWin/AppWin.h"
#include "Functions/PictureReader.h"
#include "International/Country.h"
#include "International/Language.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Matrix/Perspective.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Startup/ApplicationInfo.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
// encodeField() and decodeField() spell this character as "%3B", its hexadecimal code. Another
// separator needs another escape in both, and keys already stored would no longer split correctly.
const QChar SEPARATOR = QLatin1Char(';');

// English is the fallback while there is no application window to ask.
int applicationLanguage()
{
    return pAppWin ? int(pAppWin->getApplicationLanguage()) : int(QLocale::English);
}
} // namespace

RecentThing::RecentThing(OrganizationDB* pOrgaDB, HISTORY_GROUP_TYPES eGroupType) : eGroup(eGroupType)
{
    QM_GUARD_BEGIN
    eType = DESKTOP_ITEM_DATABASE;
    // A database entry needs nothing beyond these values, so their success alone decides whether
    // it is valid.
    bValid = getValuesFromOrgaDB(pOrgaDB);
    QM_GUARD_END_VOID
}

RecentThing::RecentThing(Perspective* pPerspective, HISTORY_GROUP_TYPES eGroupType) : eGroup(eGroupType)
{
    QM_GUARD_BEGIN
    if (!pPerspective)
    {
        QM_LOG_NULL(pPerspective);
        // Returning here leaves bValid unset, which marks the entry as unusable; the other
        // constructors do the same for a missing object.
        return;
    }
    eType = DESKTOP_ITEM_PERSPECTIVE;
    strName = pPerspective->getDisplayName();
    strPerspectiveKey = pPerspective->getKey();
    bValid = getValuesFromOrgaDB(pPerspective->getOrgaDB());
    QM_GUARD_END_VOID
}

RecentThing::RecentThing(Tag* pTag, HISTORY_GROUP_TYPES eGroupType) : eGroup(eGroupType)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_LOG_NULL(pTag);
        return;
    }
    // The whole tag path serves as the name, so tags that share a name under different parents
    // stay apart.
    strName = pTag->getTagPathAsString();
    eType = pTag->isKeyword() ? DESKTOP_ITEM_KEYWORD : DESKTOP_ITEM_CATEGORY;
    bValid = getValuesFromOrgaDB(pTag->getOrgaDB());
    QM_GUARD_END_VOID
}

RecentThing::RecentThing(Item* pItem, HISTORY_GROUP_TYPES eGroupType) : eGroup(eGroupType)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return;
    }
    // Checked first because an entry without its database could not be found again later.
    if (!getValuesFromOrgaDB(pItem->getOrgaDB()))
        return;
    // May be empty for an item that was not saved yet; operator== then falls back to the name.
    strUniversalID = pItem->getUNID();
    eOrgaItemType = pItem->getItemType();
    switch (eOrgaItemType)
    {
    case ORGA_ITEM_PERSON:
        eType = DESKTOP_ITEM_PERSON;
        strName = getEntryName(pItem);
        eSex = static_cast<const Person*>(pItem)->getSex();
        break;
    case ORGA_ITEM_MATERIAL:
        eType = DESKTOP_ITEM_MATERIAL;
        strName = getEntryName(pItem);
        bServer = static_cast<const Material*>(pItem)->isServer();
        // A server is still a material: only eType changes, while eOrgaItemType stays
        // ORGA_ITEM_MATERIAL. getKey() therefore writes the material number plus a "1" at the end,
        // from which readKey() restores the server.
        if (bServer)
            eType = DESKTOP_ITEM_SERVER;
        break;
    case ORGA_ITEM_WORKGROUP:
        eType = DESKTOP_ITEM_WORKGROUP;
        strName = getEntryName(pItem);
        iWorkgroupType = static_cast<const Workgroup*>(pItem)->getWorkgroupType();
        break;
    case ORGA_ITEM_DEPARTMENT:
        eType = DESKTOP_ITEM_DEPARTMENT;
        strName = getEntryName(pItem);
        break;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        eType = DESKTOP_ITEM_ROLE;
        strName = getEntryName(pItem);
        break;
    // No name is set here, so the check below rejects the item.
    case ORGA_ITEM_UNKNOWN:
        eType = DESKTOP_ITEM_UNKNOWN;
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(eOrgaItemType));
        return;
    }
    // The name is what the user sees and what identifies an item that has no ID, so an entry
    // without one is not made valid.
    if (strName.isEmpty())
    {
        QM_LOG_WARN("Item has no name. It cannot be added to the history list.");
        return;
    }
    bValid = true;
    QM_GUARD_END_VOID
}

RecentThing::RecentThing(Country* pCountry, Language* pLanguage, OrganizationDB* pOrgaDB,
                         HISTORY_GROUP_TYPES eGroupType)
    : eGroup(eGroupType)
{
    QM_GUARD_BEGIN
    if (!pCountry && !pLanguage)
    {
        QM_LOG_ERROR("country and language are 0");
        return;
    }
    if (!getValuesFromOrgaDB(pOrgaDB))
        return;
    // The country wins when both are given.
    if (pCountry)
    {
        eType = DESKTOP_ITEM_COUNTRY;
        strName = pCountry->getName(applicationLanguage());
        iCountryCode = pCountry->getId();
    }
    else
    {
        eType = DESKTOP_ITEM_LANGUAGE;
        strName = pLanguage->getName(applicationLanguage());
        iLanguageCode = pLanguage->getId();
    }
    bValid = true;
    QM_GUARD_END_VOID
}

RecentThing::RecentThing(const QString& strKey, HISTORY_GROUP_TYPES eGroupType) : eGroup(eGroupType)
{
    QM_GUARD_BEGIN
    readKey(strKey);
    QM_GUARD_END_VOID
}

bool RecentThing::getValuesFromOrgaDB(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // Stored entries carry "untitled" for an empty title: the entry built
    // from the database must compare equal to its own stored text.
    strTitle = pOrgaDB->getTitle().isEmpty() ? tr("untitled") : pOrgaDB->getTitle();
    strPath = pOrgaDB->getPath(true, false);
    strMappingFile = pOrgaDB->getDBMappingFile();
    eInterfaceType = pOrgaDB->getInterfaceType();
    strReplicaID = pOrgaDB->getReplicaID();
    return true;
    QM_GUARD_END(false)
}

// The text becomes part of the stored key and decides equality when an ID is missing. A different
// wording here would stop such older entries from matching.
QString RecentThing::getEntryName(const Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
        return QString();
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return static_cast<const Person*>(pItem)->getFirstFullName();
    case ORGA_ITEM_DEPARTMENT:
        return static_cast<const Department*>(pItem)->getNameAndPath();
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return static_cast<const Role*>(pItem)->getNameAndParameter();
    default:
        return pItem->getName(false, false, false);
    }
    QM_GUARD_END(QString())
}

QString RecentThing::encodeField(const QString& strField)
{
    QString strEncoded = strField;
    // The percent sign must be escaped first, or the one in a fresh "%3B" would be escaped again.
    // "a;50%" becomes "a;50%25" and then "a%3B50%25".
    strEncoded.replace(QLatin1Char('%'), QStringLiteral("%25"));
    strEncoded.replace(SEPARATOR, QStringLiteral("%3B"));
    return strEncoded;
}

QString RecentThing::decodeField(const QString& strField)
{
    if (!strField.contains(QLatin1Char('%')))
        return strField;
    // Only the two escapes this program writes are read back, so that a '%'
    // in a text written before escaping existed stays as it is.
    QString strDecoded;
    strDecoded.reserve(strField.size());
    for (int i = 0; i < strField.size(); ++i)
    {
        // Near the end of the text this is shorter than three characters and matches neither
        // escape, so a trailing '%' is copied as it is.
        const QStringRef strNext = strField.midRef(i, 3);
        if (strNext.compare(QLatin1String("%3B"), Qt::CaseInsensitive) == 0)
        {
            strDecoded += SEPARATOR;
            // Two here and one from the loop skip the whole escape. A decoded character is never
            // looked at again: "%253B" gives '%' and then the plain "3B", so the original "%3B"
            // comes back.
            i += 2;
        }
        else if (strNext == QLatin1String("%25"))
        {
            strDecoded += QLatin1Char('%');
            i += 2;
        }
        else
        {
            strDecoded += strField.at(i);
        }
    }
    return strDecoded;
}

// Positions 0 to 4 are title, path, mapping file, interface and replica ID. The name follows at 5,
// then the fields its type needs. An XML database "Sales" at "C:/a;b" with neither mapping file
// nor replica ID gives "Sales;C:/a%3Bb;;3;".
QString RecentThing::getKey() const
{
    QM_GUARD_BEGIN
    QStringList strListFields;
    strListFields << (strTitle.isEmpty() ? tr("untitled") : strTitle) << strPath << strMappingFile;
    switch (eInterfaceType)
    {
    case INTF_NOTES: strListFields << QString(); break;
    case INTF_XML: strListFields << QStringLiteral("3"); break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eInterfaceType: ") + QString::number(eInterfaceType));
        // The position stays, empty, so the fields after it keep their places.
        strListFields << QString();
        break;
    }
    strListFields << strReplicaID;

    switch (eType)
    {
    // A database key ends after the five common fields; with no kind at position 7, readKey()
    // keeps the database type.
    case DESKTOP_ITEM_UNKNOWN:
    case DESKTOP_ITEM_DATABASE:
        break;
    case DESKTOP_ITEM_PERSPECTIVE:
        // The word stands at position 6 and the key at 7, unlike the other types, which have their
        // kind at 7.
        strListFields << strName << QStringLiteral("Perspective") << strPerspectiveKey;
        break;
    case DESKTOP_ITEM_KEYWORD:
    case DESKTOP_ITEM_CATEGORY:
        // The empty field keeps position 6, where persons have their sex, so that the kind lands
        // at 7.
        strListFields << strName << QString()
                      << (eType == DESKTOP_ITEM_KEYWORD ? QStringLiteral("Keyword") : QStringLiteral("Category")) << QString();
        break;
    case DESKTOP_ITEM_PERSON:
    case DESKTOP_ITEM_MATERIAL:
    case DESKTOP_ITEM_WORKGROUP:
    case DESKTOP_ITEM_DEPARTMENT:
    case DESKTOP_ITEM_ROLE:
    case DESKTOP_ITEM_SERVER:
        // Position 6 is "0" for everything but a person. Then come the item type at 7, the ID at
        // 8, the picture at 9, the workgroup type at 10 and the server flag at 11.
        strListFields << strName << (eType == DESKTOP_ITEM_PERSON ? Person::getSexAsChar(eSex) : QStringLiteral("0"))
                      << QString::number(eOrgaItemType) << strUniversalID << strPictureFile
                      << QString::number(iWorkgroupType) << (eType == DESKTOP_ITEM_SERVER ? QStringLiteral("1") : QString());
        break;
    case DESKTOP_ITEM_COUNTRY:
        strListFields << strName << QString() << QStringLiteral("Country") << QString::number(iCountryCode);
        break;
    case DESKTOP_ITEM_LANGUAGE:
        strListFields << strName << QString() << QStringLiteral("Language") << QString::number(iLanguageCode);
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eType: ") + QString::number(eType));
        break;
    }
    // Escaped field by field before joining, so the only bare separators in the result are those
    // between fields.
    for (QString& rField : strListFields)
        rField = encodeField(rField);
    return strListFields.join(SEPARATOR);
    QM_GUARD_END(QString())
}

// Finds the type in steps: it starts as a database, a sex makes it a person, the kind at position
// 7 can replace that, and the server flag comes last. A later step overrules an earlier one, so
// their order must stay.
void RecentThing::readKey(const QString& strKey)
{
    // Split first, decode afterwards: the other way round, a ';' inside a title would cut the
    // field in two. Empty parts are kept because a field is known only by its position.
    QStringList strListParts = strKey.split(SEPARATOR, Qt::KeepEmptyParts);
    for (QString& rPart : strListParts)
        rPart = decodeField(rPart);
    // A position past the end reads as empty, so short keys, such as that of a database, need no
    // checks of their own below.
    const auto part = [&strListParts](int i) { return i < strListParts.count() ? strListParts.at(i) : QString(); };
    if (strListParts.count() < 5)
        QM_LOG_ERROR(QStringLiteral("pStrListItemSections is invalid (too short): ") + strListParts.join(SEPARATOR));

    strTitle = part(0);
    strPath = part(1);
    strMappingFile = part(2);
    // The settings file can be edited by hand: a number that names no
    // interface is none.
    const int iInterfaceType = part(3).toInt();
    eInterfaceType = iInterfaceType == INTF_NOTES ? INTF_NOTES : iInterfaceType == INTF_XML ? INTF_XML : INTF_UNKNOWN;
    strReplicaID = part(4);
    bValid = true;
    eType = DESKTOP_ITEM_DATABASE;

    strName = part(5);
    const QString strSex = part(6);
    // Items other than persons have "0" here and tags, countries and languages nothing, so none of
    // them passes this test.
    if (strSex == QLatin1String("1") || strSex == QLatin1String("2") || strSex == QLatin1String("9"))
    {
        eSex = strSex == QLatin1String("1") ? SEX_FEMALE : strSex == QLatin1String("2") ? SEX_MALE : SEX_NOT_APPLICABLE;
        eType = DESKTOP_ITEM_PERSON;
    }

    const QString strKind = part(7);
    if (strSex == QLatin1String("Perspective"))
    {
        // The program writes "Perspective" before the key: the key may be any
        // text, also a number or "Keyword", and is read as the key.
        eType = DESKTOP_ITEM_PERSPECTIVE;
        strPerspectiveKey = strKind;
    }
    else if (strKind == QLatin1String("Perspective"))
        eType = DESKTOP_ITEM_PERSPECTIVE;
    else if (strKind == QLatin1String("Category"))
        eType = DESKTOP_ITEM_CATEGORY;
    else if (strKind == QLatin1String("Keyword"))
        eType = DESKTOP_ITEM_KEYWORD;
    else if (strKind == QLatin1String("Country"))
        eType = DESKTOP_ITEM_COUNTRY;
    else if (strKind == QLatin1String("Language"))
        eType = DESKTOP_ITEM_LANGUAGE;
    else if (strKind == QLatin1String("Unknown") || strKind.isEmpty())
        eOrgaItemType = ORGA_ITEM_UNKNOWN;
    else
    {
        bool bNumber = false;
        const int iKind = strKind.toInt(&bNumber);
        // A number is an item type as getKey() writes it. Any other text that reaches this point
        // is taken as a perspective's key, even though the word "Perspective" is missing before
        // it.
        if (bNumber)
        {
            // Only a kind the program knows becomes the item kind: any other
            // number (an edited file) would be no value of the enumeration.
            eOrgaItemType = ORGA_ITEM_UNKNOWN;
            switch (iKind)
            {
            case ORGA_ITEM_PERSON: eType = DESKTOP_ITEM_PERSON; eOrgaItemType = ORGA_ITEM_PERSON; break;
            case ORGA_ITEM_MATERIAL: eType = DESKTOP_ITEM_MATERIAL; eOrgaItemType = ORGA_ITEM_MATERIAL; break;
            case ORGA_ITEM_WORKGROUP: eType = DESKTOP_ITEM_WORKGROUP; eOrgaItemType = ORGA_ITEM_WORKGROUP; break;
            case ORGA_ITEM_DEPARTMENT: eType = DESKTOP_ITEM_DEPARTMENT; eOrgaItemType = ORGA_ITEM_DEPARTMENT; break;
            case ORGA_ITEM_ROLE: eType = DESKTOP_ITEM_ROLE; eOrgaItemType = ORGA_ITEM_ROLE; break;
            // Both role types are shown as a role, but eOrgaItemType keeps them apart, and
            // operator== compares it.
            case ORGA_ITEM_DUMMY_ROLE: eType = DESKTOP_ITEM_ROLE; eOrgaItemType = ORGA_ITEM_DUMMY_ROLE; break;
            case ORGA_ITEM_UNKNOWN: break;
            default:
                QM_LOG_WARN(QStringLiteral("Unhandled this->eOrgaItemType: ") + QString::number(iKind));
                break;
            }
        }
        else
        {
            strPerspectiveKey = strKind;
            eType = DESKTOP_ITEM_PERSPECTIVE;
        }
    }

    // Position 8 depends on the type found above: the code of a country or language, otherwise the
    // universal ID. toInt() gives 0 for a text that is no number, so a damaged field does not stop
    // the reading.
    if (strListParts.count() > 8)
    {
        const QString strEight = part(8);
        if (eType == DESKTOP_ITEM_COUNTRY)
            iCountryCode = strEight.toInt();
        else if (eType == DESKTOP_ITEM_LANGUAGE)
            iLanguageCode = strEight.toInt();
        else
            strUniversalID = strEight;
        strPictureFile = part(9);
        iWorkgroupType = part(10).toInt();
        // The item type at position 7 has made this a material; only this flag turns it into a
        // server.
        if (part(11) == QLatin1String("1"))
        {
            bServer = true;
            eType = DESKTOP_ITEM_SERVER;
        }
    }
}

// Compares what identifies the thing and leaves out what only describes it: another picture or sex
// does not make another entry.
bool RecentThing::operator==(const RecentThing* pOther) const
{
    QM_GUARD_BEGIN
    if (!pOther)
    {
        QM_LOG_WARN("pRecentThing is NULL");
        return false;
    }
    // Takes copies because replace() changes its string. "C:\a\b" and "C:/a/b" count as the same
    // path, while upper and lower case still differ.
    const auto samePath = [](QString strA, QString strB) {
        return strA.replace(QLatin1Char('\\'), QLatin1Char('/')) == strB.replace(QLatin1Char('\\'), QLatin1Char('/'));
    };
    if (eType != pOther->eType || strTitle != pOther->strTitle || !samePath(strPath, pOther->strPath) ||
        strMappingFile != pOther->strMappingFile || eInterfaceType != pOther->eInterfaceType ||
        strReplicaID != pOther->strReplicaID)
        return false;
    // The database fields compared above say it all for a database.
    if (eType == DESKTOP_ITEM_DATABASE)
        return true;
    if (bServer != pOther->bServer || eOrgaItemType != pOther->eOrgaItemType || iWorkgroupType != pOther->iWorkgroupType)
        return false;
    // An item is one object however its entry was made: an entry written
    // before the item's first save has no universal ID and is the same
    // object by its name; two IDs decide alone (a renamed item stays one).
    if (!strUniversalID.isEmpty() && !pOther->strUniversalID.isEmpty())
    {
        if (strUniversalID != pOther->strUniversalID)
            return false;
    }
    else if (strName != pOther->strName)
        return false;
    if (eType == DESKTOP_ITEM_PERSPECTIVE)
        return strPerspectiveKey == pOther->strPerspectiveKey;
    // An unexpected type is only logged; entries that match this far still count as equal.
    if (eType == 3 || eType > DESKTOP_ITEM_LANGUAGE)
        QM_LOG_WARN(QStringLiteral("Unhandled eType: ") + QString::number(eType));
    return true;
    QM_GUARD_END(false)
}

// The letter names the file, so saving again under the same letter replaces the earlier picture.
// The prefix keeps dropped items apart from the other groups: 'A' gives "DroppedA.png" there and
// "A.png" elsewhere.
bool RecentThing::savePixmap(const QPixmap& aPixmap, QChar cLetter)
{
    // Cleared first and set again only after a successful save, so the entry never names a picture
    // that this call failed to write.
    QM_GUARD_BEGIN
    strPictureFile.clear();
    const QString strFileName =
        eGroup == HGT_RECENTLY_DROPPED_ITEMS ? QStringLiteral("Dropped") + cLetter : QString(cLetter);
    const QString strDir = AppWin::getAppDataDir4DesktopItems();
    if (!QDir().mkpath(strDir))
    {
        QM_LOG_ERROR(QStringLiteral("The path '") + strDir + QStringLiteral("' could not be created."));
        return false;
    }
    const QString strFile = strDir + QLatin1Char('/') + strFileName + QStringLiteral(".png");
    if (QFile::exists(strFile))
        QFile::remove(strFile);
    if (!aPixmap.save(strFile, "PNG"))
        return false;
    strPictureFile = strFile;
    return true;
    QM_GUARD_END(false)
}

bool RecentThing::isInsideDesktopItemsDir(const QString& strFile) const
{
    // cleanPath() resolves ".." before the comparison, so a path that starts in the directory but
    // climbs out of it does not match.
    const QString strDir = QDir::cleanPath(QFileInfo(AppWin::getAppDataDir4DesktopItems()).absoluteFilePath());
    const QString strCandidate = QDir::cleanPath(QFileInfo(strFile).absoluteFilePath());
    // The slash belongs to the test: without it, a neighbour directory whose name merely begins
    // the same would match.
    return strCandidate.startsWith(strDir + QLatin1Char('/'));
}

// True when no picture is left afterwards, which includes an entry that never had one. The path in
// strPictureFile is not cleared.
bool RecentThing::deletePhoto()
{
    QM_GUARD_BEGIN
    if (strPictureFile.isEmpty() || !QFile::exists(strPictureFile))
        return true;
    // The picture file comes from the settings file: only our own pictures
    // are ever removed.
    if (!isInsideDesktopItemsDir(strPictureFile))
    {
        QM_LOG_WARN(QStringLiteral("Not removed, it is outside the desktop pictures: ") + strPictureFile);
        return false;
    }
    return QFile::remove(strPictureFile);
    QM_GUARD_END(false)
}

// Perspectives give a null pixmap, databases a picture by interface type, and the rest the file
// saved for the entry, or a null pixmap if there is none.
QPixmap RecentThing::getPixmap() const
{
    QM_GUARD_BEGIN
    switch (eType)
    {
    case DESKTOP_ITEM_PERSPECTIVE:
        return QPixmap();
    case DESKTOP_ITEM_DATABASE:
        switch (eInterfaceType)
        {
        case INTF_XML:
            return QPixmap(QString::fromLatin1(ApplicationInfo::RESOURCE_PREFIX) +
                           QStringLiteral("/Resources/XML_DB_Desktop.png"));
        case INTF_NOTES:
            // The file is named after the replica ID without its colons, which Windows does not
            // allow in file names. The ID is copied first because remove() would change the member
            // in this const method.
            return PictureReader().readFilePixmap(AppWin::getAppDataDir4DesktopItems() + QLatin1Char('/') +
                                                  QString(strReplicaID).remove(QLatin1Char(':')) +
                                                  QStringLiteral(".png"));
        default:
            QM_LOG_ERROR(QStringLiteral("Unhandled eInterfaceType = ") + QString::number(eInterfaceType));
            return QPixmap();
        }
    default:
        return strPictureFile.isEmpty() ? QPixmap() : PictureReader().readFilePixmap(strPictureFile);
    }
    QM_GUARD_END(QPixmap())
}
