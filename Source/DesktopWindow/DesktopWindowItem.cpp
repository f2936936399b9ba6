// DesktopWindowItem: the key of a recent entry as the desktop reads it, the
// entry's kind, picture and label, and whether an icon shows an entry or an
// item.

#include "DesktopWindow/DesktopWindowItem.h"

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "DesktopWindow/DesktopWindow.h"
#include "Items/Item.h"
#include "NotesLink/NotesLink.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QAction>

namespace
{
// Divides a key into numbered sections. Read here are 0 (a database's name), 1 (server and path),
// 3 (interface type), 4 (replica ID), 5 (the other entries' name), 6 (sex, or the word
// Perspective), 7 (kind), 8 (universal ID, or a country or language code), 10 (kind of workgroup)
// and 11 (server mark). Section 9 is the picture file. The methods below rely on these positions.
const QChar SEPARATOR = QLatin1Char(';');
const int PICTURE_SIZE = 32;

// Empty text, "12x" and "0" all give 0, so a caller cannot tell a missing number from a zero.
int toIntOrZero(const QString& strText)
{
    bool bNumber = false;
    const int iValue = strText.toInt(&bNumber);
    return bNumber ? iValue : 0;
}
} // namespace

// Builds the icon from its key in a fixed order: sections, name, kind, type text, picture, tool
// tip, each resting on the ones before. A database has to be passed as DESKTOP_ITEM_DATABASE,
// since getTypeFromKey cannot yield that kind and the name would come from section 5. The parent
// may be null, as it is for a clone.
DesktopWindowItem::DesktopWindowItem(const QWidget* pParent, const QString& strNewKey, RECENT_ITEM_TYPE eNewType,
                                     const QPixmap& aPicture, DESKTOP_WINDOW_ROW eNewRow)
    : QWidget(const_cast<QWidget*>(pParent), Qt::CustomizeWindowHint | Qt::FramelessWindowHint)
{
    QM_GUARD_BEGIN
    // 1.
    eType = eNewType;
    eRow = eNewRow;
    // Nobody is told of a half-built icon; the former state is kept and put back at the end.
    const bool bOldBlocked = blockSignals(true);
    setMouseTracking(true);
    // Qt no longer clears the widget before painting, so whatever paintEvent leaves out keeps its
    // old pixels.
    setAttribute(Qt::WA_NoSystemBackground);

    // 2.
    pActionOpen = new QAction(tr("Open"), this);
    pActionOpenDatabaseInNotes = new QAction(tr("Open Database in IBM Notes"), this);
    pActionOpenItemInNotes = new QAction(tr("Open this Item in IBM Notes"), this);
    pActionRemove = new QAction(tr("Remove This Entry"), this);
    pActionClearRow = new QAction(tr("Clear This Row"), this);
    connect(pActionOpen, &QAction::triggered, this, &DesktopWindowItem::open);
    connect(pActionOpenDatabaseInNotes, &QAction::triggered, this, &DesktopWindowItem::openDatabaseInLotusNotes);
    connect(pActionOpenItemInNotes, &QAction::triggered, this, &DesktopWindowItem::openItemInLotusNotes);
    connect(pActionRemove, &QAction::triggered, this, &DesktopWindowItem::removeMe);
    connect(pActionClearRow, &QAction::triggered, this, &DesktopWindowItem::clearRow);

    // 3.
    strKey = strNewKey;
    // Has to come before any getSection call, which reads this list.
    strListSections = splitKey(strNewKey);
    strName = eNewType == DESKTOP_ITEM_DATABASE ? getSection(0) : getSection(5);
    // Needed before the type text and the picture are made, as both depend on it for workgroups.
    iSection10 = toIntOrZero(getSection(10));

    // 4. to 7.
    if (eType == DESKTOP_ITEM_UNKNOWN)
        eType = getTypeFromKey();
    bSelected = false;
    bMouseOver = false;
    // The server mark overrules the kind found so far: an entry of kind 3 with "1" here becomes a
    // server, not a workgroup. It must be read before the type text, which is cached and would
    // keep the old word.
    if (getSection(11) == QLatin1String("1"))
        eType = DESKTOP_ITEM_SERVER;
    // Called for its effect of filling strTypeText; the result is not needed.
    getDesktopItemTypeAsString();

    // 8. and 9.
    if (aPicture.isNull())
        setDefaultBitmap(eType, eType == DESKTOP_ITEM_PERSON ? getSex() : SEX_NOT_APPLICABLE, getDBInterfaceType());
    else
        bmpRaw = aPicture;
    // Pictures of another size are fitted into 32 by 32 with their proportions kept: 64 by 48
    // becomes 32 by 24, and smaller ones are enlarged.
    if (eNewType == 3 || eNewType > DESKTOP_ITEM_LANGUAGE)
        QM_LOG_WARN(QStringLiteral("Unhandled eType: %1").arg(eNewType));
    else if (!bmpRaw.isNull() && bmpRaw.size() != QSize(PICTURE_SIZE, PICTURE_SIZE))
        bmpRaw = bmpRaw.scaled(PICTURE_SIZE, PICTURE_SIZE, Qt::KeepAspectRatio, Qt::FastTransformation);

    // Which database and file an icon stands for, also where several of one
    // title are listed.
    setToolTip(getLabel(true, true));

    // 10.
    blockSignals(bOldBlocked);
    QM_GUARD_END_VOID
}

// Empty parts are kept because sections are found by position: "a;;b" has b at 2, not at 1.
// Decoding follows the split, so a semicolon that comes out of decoding stays inside its field.
QStringList DesktopWindowItem::splitKey(const QString& strKey)
{
    QStringList strListParts = strKey.split(SEPARATOR, Qt::KeepEmptyParts);
    for (QString& rPart : strListParts)
        rPart = RecentThing::decodeField(rPart);
    return strListParts;
}

// Derives the kind in three steps: the word Perspective in section 6, then a word in section 7,
// then a number there. The words of section 7 must match in case. Other text becomes 0 and is
// unknown without a warning, while a number outside 0 to 5 is logged.
RECENT_ITEM_TYPE DesktopWindowItem::getTypeFromKey() const
{
    QM_GUARD_BEGIN
    if (getSection(6).compare(QLatin1String("Perspective"), Qt::CaseInsensitive) == 0)
        return DESKTOP_ITEM_PERSPECTIVE;
    const QString strKind = getSection(7);
    if (strKind == QLatin1String("Keyword"))
        return DESKTOP_ITEM_KEYWORD;
    if (strKind == QLatin1String("Category"))
        return DESKTOP_ITEM_CATEGORY;
    if (strKind == QLatin1String("Country"))
        return DESKTOP_ITEM_COUNTRY;
    if (strKind == QLatin1String("Language"))
        return DESKTOP_ITEM_LANGUAGE;
    const int iKind = toIntOrZero(strKind);
    switch (iKind)
    {
    case 0: return DESKTOP_ITEM_UNKNOWN;
    case 1: return DESKTOP_ITEM_PERSON;
    case 2: return DESKTOP_ITEM_MATERIAL;
    case 3: return DESKTOP_ITEM_WORKGROUP;
    case 4: return DESKTOP_ITEM_DEPARTMENT;
    case 5: return DESKTOP_ITEM_ROLE;
    default: QM_LOG_WARN(QStringLiteral("Unhandled orga-item-type: %1").arg(iKind)); return DESKTOP_ITEM_UNKNOWN;
    }
    QM_GUARD_END(DESKTOP_ITEM_UNKNOWN)
}

// A section beyond the end reads as empty, so the getters work on short keys without checking the
// count.
QString DesktopWindowItem::getSection(int iSection) const
{
    return iSection >= 0 && iSection < strListSections.count() ? strListSections.at(iSection) : QString();
}

QString DesktopWindowItem::getDBServer() const
{
    QString strServer;
    QString strPath;
    Databases::splitServerAndPath(getSection(1), &strServer, &strPath);
    return strServer;
}

QString DesktopWindowItem::getDBPathAndFilename() const
{
    QString strServer;
    QString strPath;
    Databases::splitServerAndPath(getSection(1), &strServer, &strPath);
    return strPath;
}

// Colons are taken out, "AB12:CD34" becoming "AB12CD34", so that IDs compare equal however they
// were written. The section is a copy; the stored list keeps its colons.
QString DesktopWindowItem::getDBReplicaID() const
{
    return getSection(4).remove(QLatin1Char(':'));
}

// An empty section counts as Notes. INTF_UNKNOWN makes setDefaultBitmap refuse a picture for a
// database.
INTERFACE_TYPE DesktopWindowItem::getDBInterfaceType() const
{
    const QString strType = getSection(3);
    if (strType.isEmpty())
        return INTF_NOTES;
    // A hand-edited number that names no interface is none.
    const int iType = toIntOrZero(strType);
    return iType == INTF_NOTES ? INTF_NOTES : iType == INTF_XML ? INTF_XML : INTF_UNKNOWN;
}

// Meaningful for persons alone: in a perspective's key the same section holds the word
// Perspective, which is why the constructor asks for the sex only when the kind is a person.
ENUM_SEX DesktopWindowItem::getSex() const
{
    const QString strSex = getSection(6);
    return strSex.isEmpty() ? SEX_NOT_SPECIFIED : Person::getSexFromString(strSex);
}

ORGA_ITEM_TYPE DesktopWindowItem::getItemType() const
{
    const int iKind = toIntOrZero(getSection(7));
    // The known kinds are listed one by one so that a number from the key is cast only when it
    // names a real value; the rest becomes ORGA_ITEM_UNKNOWN.
    switch (iKind)
    {
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE: return static_cast<ORGA_ITEM_TYPE>(iKind);
    default: return ORGA_ITEM_UNKNOWN;
    }
}

// Section 8 is a universal ID only for entries that stand for a document. For countries and
// languages it holds their code, so check the kind before using this result.
QString DesktopWindowItem::getDocumentUNID() const
{
    return getSection(8).remove(QLatin1Char(':'));
}

// Depends on eType being settled; for other kinds the result is 0 even if section 8 starts with
// digits.
int DesktopWindowItem::getCountryCode() const
{
    return eType == DESKTOP_ITEM_COUNTRY ? toIntOrZero(getSection(8)) : 0;
}

int DesktopWindowItem::getLanguageCode() const
{
    return eType == DESKTOP_ITEM_LANGUAGE ? toIntOrZero(getSection(8)) : 0;
}

HISTORY_GROUP_TYPES DesktopWindowItem::getHistoryGroupType(DESKTOP_WINDOW_ROW eRow)
{
    switch (eRow)
    {
    case DESKTOP_ROW_RECENT_DATABASES: return HGT_RECENT_DATABASES;
    case DESKTOP_ROW_RECENTLY_VIEWED_ITEMS: return HGT_RECENTLY_VIEWED_ITEMS;
    case DESKTOP_ROW_RECENTLY_DROPPED_ITEMS: return HGT_RECENTLY_DROPPED_ITEMS;
    default:
        logWarn(QStringLiteral("Unhandled eDesktopWindowRow: ") + QString::number(eRow), __FILE__, Q_FUNC_INFO,
                __LINE__);
        return HGT_NONE;
    }
}

// The text is made once and then kept, so eType and iSection10 must be final before the first
// call. An unknown kind leaves it empty and is looked at again on the next call.
QString DesktopWindowItem::getDesktopItemTypeAsString()
{
    QM_GUARD_BEGIN
    if (!strTypeText.isEmpty())
        return strTypeText;
    switch (eType)
    {
    case DESKTOP_ITEM_UNKNOWN: break;
    case DESKTOP_ITEM_DATABASE: strTypeText = tr("Database"); break;
    // The hyphen and space inside the word give line wrapping a place to break it.
    case DESKTOP_ITEM_PERSPECTIVE: strTypeText = tr("Perspec- tive"); break;
    case DESKTOP_ITEM_KEYWORD: strTypeText = tr("Keyword"); break;
    case DESKTOP_ITEM_CATEGORY: strTypeText = tr("Category"); break;
    case DESKTOP_ITEM_PERSON: strTypeText = tr("Person"); break;
    case DESKTOP_ITEM_MATERIAL: strTypeText = tr("Material resource"); break;
    case DESKTOP_ITEM_WORKGROUP:
        // Section 10 refines a workgroup; 0, which also stands for a missing number, and values
        // above 4 give the general word.
        switch (iSection10)
        {
        case 1: strTypeText = tr("Mail group"); break;
        case 2: strTypeText = tr("Access control group"); break;
        case 3: strTypeText = tr("Deny access group"); break;
        case 4: strTypeText = tr("Server group"); break;
        default: strTypeText = tr("Workgroup"); break;
        }
        break;
    case DESKTOP_ITEM_DEPARTMENT: strTypeText = tr("Depart- ment"); break;
    case DESKTOP_ITEM_ROLE: strTypeText = tr("Role"); break;
    case DESKTOP_ITEM_SERVER: strTypeText = tr("Server"); break;
    case DESKTOP_ITEM_COUNTRY: strTypeText = tr("Country"); break;
    case DESKTOP_ITEM_LANGUAGE: strTypeText = tr("Language"); break;
    default: QM_LOG_WARN("Unhandled DESKTOP_ITEM_xxx"); break;
    }
    return strTypeText;
    QM_GUARD_END(QString())
}

// Fills an empty bmpRaw with the standard picture of the kind and refuses to replace an existing
// one. True does not promise a picture: an unknown kind and a program without main window return
// true and leave bmpRaw null.
bool DesktopWindowItem::setDefaultBitmap(RECENT_ITEM_TYPE eKind, ENUM_SEX eSex, INTERFACE_TYPE eDBType)
{
    QM_GUARD_BEGIN
    if (!bmpRaw.size().isEmpty())
    {
        QM_LOG_WARN("bmpRaw has already been set.");
        return false;
    }
    // Without a main window (tools, tests) there are no standard pictures.
    AppWin* pWindow = pAppWin;
    switch (eKind)
    {
    case DESKTOP_ITEM_UNKNOWN: return true;
    case DESKTOP_ITEM_DATABASE:
        if (eDBType != INTF_NOTES && eDBType != INTF_XML)
        {
            QM_LOG_WARN(QStringLiteral("Unhandled eDBType: %1").arg(eDBType));
            return false;
        }
        if (pWindow)
            bmpRaw = eDBType == INTF_NOTES ? pWindow->getPixmapIBMNotes() : pWindow->getPixmapXMLDatabase();
        return true;
    case DESKTOP_ITEM_COUNTRY:
        // getCountryCode looks at the member eType, not at eKind, so the flag is right only when
        // both name a country.
        if (pWindow)
            bmpRaw = pWindow->getCountries().getNationalFlag(getCountryCode());
        return true;
    default: break;
    }
    if (eKind == 3 || eKind > DESKTOP_ITEM_LANGUAGE)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled eType: %1").arg(eKind));
        return false;
    }
    if (!pWindow)
        return true;
    switch (eKind)
    {
    case DESKTOP_ITEM_PERSPECTIVE: bmpRaw = pWindow->getPixmapPerspective(); break;
    case DESKTOP_ITEM_KEYWORD: bmpRaw = pWindow->getPixmapKeyword(); break;
    case DESKTOP_ITEM_CATEGORY: bmpRaw = pWindow->getPixmapCategory(false); break;
    case DESKTOP_ITEM_PERSON:
        bmpRaw = pWindow->getPixmapPerson(false, eSex == SEX_MALE || eSex == SEX_FEMALE ? eSex : SEX_NOT_SPECIFIED);
        break;
    case DESKTOP_ITEM_MATERIAL: bmpRaw = pWindow->getPixmapMaterial(); break;
    case DESKTOP_ITEM_WORKGROUP: bmpRaw = pWindow->getPixmapWorkgroup(iSection10, false); break;
    case DESKTOP_ITEM_DEPARTMENT: bmpRaw = pWindow->getPixmapDepartment(); break;
    case DESKTOP_ITEM_ROLE: bmpRaw = pWindow->getPixmapRole(); break;
    case DESKTOP_ITEM_SERVER: bmpRaw = pWindow->getPixmapServer(); break;
    case DESKTOP_ITEM_LANGUAGE: bmpRaw = pWindow->getPixmapLanguage(); break;
    default: break;
    }
    return true;
    QM_GUARD_END(false)
}

// Builds the text under the icon or, with bWithDetails, the one-line tool tip. A short label
// already in strLabel is returned as it is; bFull passes over that copy and also keeps a
// department's whole path.
QString DesktopWindowItem::getLabel(bool bFull, bool bWithDetails)
{
    QM_GUARD_BEGIN
    // 1.
    if (!bFull && !strLabel.isEmpty())
        return strLabel;
    // 2.
    QString strText;
    if (eType == 3 || eType > DESKTOP_ITEM_LANGUAGE)
        QM_LOG_WARN(QStringLiteral("Unhandled eType = %1").arg(eType));
    else if (eType == DESKTOP_ITEM_DEPARTMENT && !bFull)
        strText = strName.mid(strName.lastIndexOf(QLatin1Char('\\')) + 1);
    else
        strText = strName;
    if (eType == DESKTOP_ITEM_DATABASE && !strTitleSuffix.isEmpty())
        strText += tr(" (%1)").arg(strTitleSuffix);
    // 3.
    if (!strText.isEmpty())
    {
        // A path without "!!" names no server and is shown as local. The label then reads "East",
        // a new line and "on local"; the tool tip has " on local" in the same line.
        const QString strServer = getSection(1).contains(QLatin1String("!!")) ? getDBServer() : QStringLiteral("local");
        strText += bWithDetails ? QString(tr(" on ") + strServer) : QString(QLatin1Char('\n') + tr("on ") + strServer);
    }
    // 4.
    if (bWithDetails)
    {
        strText += tr(". Database path: ") + getDBPathAndFilename();
        if (!getDBMappingFile().isEmpty())
            strText += tr(". Mapping file: %1").arg(getDBMappingFile());
    }
    return strText;
    QM_GUARD_END(QString())
}

// Sets the addition that tells databases of one title apart; getLabel shows it for databases only.
// An empty suffix takes it away again.
void DesktopWindowItem::setTitleSuffix(const QString& strSuffix)
{
    QM_GUARD_BEGIN
    if (strSuffix == strTitleSuffix)
        return;
    strTitleSuffix = strSuffix;
    // Dropped before anything is rebuilt, since getLabel would otherwise return the old text. An
    // icon that has no size yet skips the layout below.
    strLabel.clear();
    if (!size().isEmpty())
        computeLabel(getLabelRect().size());
    setToolTip(getLabel(true, true));
    update();
    QM_GUARD_END_VOID
}

// The kinds that stand for an item of the organization. Both showsThis methods depend on it, one
// for its looser comparison, the other to rule out databases, keywords and the like.
bool DesktopWindowItem::isItemKind() const
{
    switch (eType)
    {
    case DESKTOP_ITEM_PERSON:
    case DESKTOP_ITEM_MATERIAL:
    case DESKTOP_ITEM_WORKGROUP:
    case DESKTOP_ITEM_DEPARTMENT:
    case DESKTOP_ITEM_ROLE:
    case DESKTOP_ITEM_SERVER: return true;
    default: return false;
    }
}

// Compares with another entry's sections, which must be decoded as splitKey returns them. Lists of
// different length never match, and this test also lets one index serve both lists below.
bool DesktopWindowItem::showsThis(const QStringList& strListOther) const
{
    QM_GUARD_BEGIN
    if (strListOther.isEmpty())
    {
        QM_LOG_WARN("strListKey is empty");
        return false;
    }
    if (strListOther.count() != strListSections.count())
        return false;
    const bool bItem = isItemKind();
    // An item is one object however its entry was made: without a universal
    // ID (before the item's first save) its name tells it, with two IDs they
    // decide alone.
    const bool bBothIDs = bItem && strListSections.count() > 8 && !strListSections.at(8).isEmpty() &&
                          !strListOther.at(8).isEmpty();
    for (int i = 0; i < strListSections.count(); ++i)
    {
        // Section 9 is the entry's picture file, which a new photo changes;
        // an item's kind number may name a role or its dummy.
        if (i == 9 || (bItem && i == 7))
            continue;
        // Exactly one of name and universal ID is compared for an item. "Ann" without ID matches
        // "Ann" with ID X1, because section 8 is skipped; "Ann" and "Anne" match if both carry X1,
        // because section 5 is skipped. The remaining sections still have to agree.
        if (bItem && ((i == 8 && !bBothIDs) || (i == 5 && bBothIDs)))
            continue;
        if (strListSections.at(i) != strListOther.at(i))
            return false;
    }
    return true;
    QM_GUARD_END(false)
}

// Tells whether the icon stands for a loaded item. The kind must agree first; then an equal
// universal ID settles it, and otherwise database and entry name must both match.
bool DesktopWindowItem::showsThis(Item* pItem) const
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_WARN("pItem is NULL");
        return false;
    }
    if (!isItemKind() || pItem->getItemType() != getItemType())
        return false;
    const QString strUNID = getDocumentUNID();
    if (!strUNID.isEmpty() &&
        strUNID.compare(QString(pItem->getUNID()).remove(QLatin1Char(':')), Qt::CaseInsensitive) == 0)
        return true;
    // Without its organization database the item's replica ID cannot be read, so the comparison by
    // name ends here.
    const OrganizationDB* pOrgaDB = pItem->getOrgaDB();
    if (!pOrgaDB)
        return false;
    const QString strReplicaID = getDBReplicaID();
    // An entry with a replica ID is judged by that alone. Without one, server and path decide,
    // with slashes made alike so that "data\orga.nsf" equals "data/orga.nsf".
    const bool bSameDatabase =
        !strReplicaID.isEmpty()
            ? strReplicaID.compare(QString(pOrgaDB->getReplicaID()).remove(QLatin1Char(':')), Qt::CaseInsensitive) == 0
            : getDBServer().compare(pItem->getServerName(), Qt::CaseInsensitive) == 0 &&
                  QString(getDBPathAndFilename()).replace(QLatin1Char('\\'), QLatin1Char('/')) ==
                      QString(pItem->getDatabasePathAndFilename()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The name as the recent list writes it for the item's kind.
    return bSameDatabase && !getName().isEmpty() &&
           getName().compare(RecentThing::getEntryName(pItem), Qt::CaseInsensitive) == 0;
    QM_GUARD_END(false)
}

// Without the document the universal ID stays empty and the link names the database alone.
NotesLink DesktopWindowItem::makeNotesLink(bool bWithDocument) const
{
    return NotesLink(getDBServer(), getDBPathAndFilename(), getDBReplicaID(), getDBTitle(), QString(), QString(),
                     bWithDocument ? getDocumentUNID() : QString(), QString());
}

NotesLink DesktopWindowItem::getNotesLink() const
{
    QM_GUARD_BEGIN
    switch (eType)
    {
    case DESKTOP_ITEM_DATABASE: return makeNotesLink(false);
    case DESKTOP_ITEM_KEYWORD:
    case DESKTOP_ITEM_CATEGORY:
    case DESKTOP_ITEM_PERSON:
    case DESKTOP_ITEM_MATERIAL:
    case DESKTOP_ITEM_WORKGROUP:
    case DESKTOP_ITEM_DEPARTMENT:
    case DESKTOP_ITEM_ROLE:
    case DESKTOP_ITEM_SERVER: return makeNotesLink(true);
    // These have no document to link to, as their section 8 is a code and not a universal ID; they
    // get an empty link without a warning.
    case DESKTOP_ITEM_COUNTRY:
    case DESKTOP_ITEM_LANGUAGE: return NotesLink();
    default: QM_LOG_WARN(QStringLiteral("Unhandled eType = %1").arg(eType)); return NotesLink();
    }
    QM_GUARD_END(NotesLink())
}

// Makes a second icon from the same key with the kind already settled, so a database keeps its
// name from section 0. It has no parent, and whoever asks for it has to delete it or give it one.
// Selection and hover mark start cleared.
DesktopWindowItem* DesktopWindowItem::clone() const
{
    QM_GUARD_BEGIN
    DesktopWindowItem* pClone = new DesktopWindowItem(nullptr, strKey, eType, bmpRaw, eRow);
    pClone->bClone = true;
    return pClone;
    QM_GUARD_END(nullptr)
}
