// The pictures and cursors that views, the navigator, the desktop and the
// drag sources share, and the colour mode of the colour tool bar.

#include "AppWin/AppWin.h"

#include "Databases/Databases.h"
#include "DesktopWindow/DesktopWindow.h"
#include "Items/Person.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

namespace
{
// The middle part of a cursor's path: getCursor puts the resource prefix before it and the file
// name after it.
const QString CURSOR_FOLDER = QStringLiteral("/cursors/Resources/Cursors/");
}

// Looks a picture up in two stages: by the address of the literal, then by the text of the path,
// and loads it only if both fail. The result is a null pixmap if the file cannot be loaded.
// Returning by value is cheap, because copies of a QPixmap share their data.
QPixmap AppWin::getCachedPixmap(const QString& strPath)
{
    QM_GUARD_BEGIN
    // The getters name their paths as literals, whose text stays at its
    // place for as long as the program runs: its address finds a picture
    // loaded before without hashing the path (a relation graph asks for
    // the pictures of thousands of cards at every frame).
    const QString::DataPtr pData = const_cast<QString&>(strPath).data_ptr();
    // Only static string data may serve as an address key. The data of a string built at run time
    // can be freed and its address reused by another path, which would then find the wrong
    // picture. The size test keeps empty strings out.
    const bool bLiteral = pData->ref.isStatic() && pData->size > 0;
    if (bLiteral)
    {
        // Two literals with the same text may have different addresses. Each then gets its own
        // entry here, but the picture is loaded once, since both meet in aPixmapCache.
        const auto it = aLiteralPixmaps.constFind(pData);
        if (it != aLiteralPixmaps.constEnd())
            return it.value();
    }
    // A picture that could not be loaded is tried again on the next call.
    QPixmap& rPixmap = aPixmapCache[strPath];
    // Looking up a new path has just inserted a null pixmap, so this one test covers both a first
    // request and an earlier failure.
    if (rPixmap.isNull())
    {
        // Counts attempts, so a picture that fails to load is counted again on each further try.
        ++iPixmapLoads;
        rPixmap.load(QString::fromLatin1(ApplicationInfo::RESOURCE_PREFIX) + strPath);
    }
    // A failed picture must stay out of the fast map, or the lookup above would return the null
    // pixmap from then on and never reach the new attempt.
    if (bLiteral && !rPixmap.isNull())
        aLiteralPixmaps.insert(pData, rPixmap);
    return rPixmap;
    QM_GUARD_END(aPixmapCache.value(strPath))
}

// The hot spot is given in pixels from the picture's top left corner. Nothing is cached here: each
// call loads the picture anew.
QCursor AppWin::getCursor(const QString& strFile, int iHotX, int iHotY)
{
    QM_GUARD_BEGIN
    return QCursor(QPixmap(QString::fromLatin1(ApplicationInfo::RESOURCE_PREFIX) + CURSOR_FOLDER + strFile), iHotX,
                   iHotY);
    QM_GUARD_END(QCursor())
}

// Builds the file name from action, kind and number: "Tag" with a count of 3 and bCopy set gives
// "CopyTags.png", a count of 1 without it "MoveTag.png". A count of 0 also takes the singular. A
// new kind therefore needs four pictures named by this pattern.
QCursor AppWin::getDragCursor(const QString& strKind, int iCount, bool bCopy, const QPoint& aSingularHotSpot,
                              const QPoint& aPluralHotSpot)
{
    QM_GUARD_BEGIN
    const bool bPlural = iCount > 1;
    // The singular and the plural picture are drawn differently, so each brings its own hot spot.
    const QPoint& rHotSpot = bPlural ? aPluralHotSpot : aSingularHotSpot;
    return getCursor((bCopy ? QStringLiteral("Copy") : QStringLiteral("Move")) + strKind +
                         (bPlural ? QStringLiteral("s.png") : QStringLiteral(".png")),
                     rHotSpot.x(), rHotSpot.y());
    QM_GUARD_END(QCursor())
}

QCursor AppWin::getCursorScissors()
{
    return getCursor(QStringLiteral("Scissors.png"), 15, 13);
}

QCursor AppWin::getCursorGrabColor()
{
    return getCursor(QStringLiteral("GrabColor.png"), 6, 22);
}

QCursor AppWin::getCursorDropColor()
{
    return getCursor(QStringLiteral("DropColor_smaller.png"), 6, 22);
}

// Languages use the standard drag cursors of Qt, which look the same for any count; the first
// parameter is therefore unnamed.
QCursor AppWin::getCursorLanguages(int, bool bCopy)
{
    return QCursor(bCopy ? Qt::DragCopyCursor : Qt::DragMoveCursor);
}

QCursor AppWin::getCursorCountry(bool bCopy)
{
    return QCursor(bCopy ? Qt::DragCopyCursor : Qt::DragMoveCursor);
}

QCursor AppWin::getCursorTags(int iCount, bool bCopy)
{
    return getDragCursor(QStringLiteral("Tag"), iCount, bCopy, QPoint(13, 13), QPoint(13, 13));
}

// Three roles being copied give "CopyRoles.png" with the hot spot (12, 14), a single one
// "CopyRole.png" with (11, 18).
QCursor AppWin::getCursorRoles(int iCount, bool bCopy)
{
    return getDragCursor(QStringLiteral("Role"), iCount, bCopy, QPoint(11, 18), QPoint(12, 14));
}

QCursor AppWin::getCursorWorkgroups(int iCount, bool bCopy)
{
    return getDragCursor(QStringLiteral("Workgroup"), iCount, bCopy, QPoint(13, 15), QPoint(14, 14));
}

QCursor AppWin::getCursorDepartments(int iCount, bool bCopy)
{
    return getDragCursor(QStringLiteral("Department"), iCount, bCopy, QPoint(12, 15), QPoint(13, 13));
}

QCursor AppWin::getCursorMaterials(int iCount, bool bCopy)
{
    return getDragCursor(QStringLiteral("Material"), iCount, bCopy, QPoint(11, 17), QPoint(11, 14));
}

QCursor AppWin::getCursorPersons(int iCount, bool bCopy)
{
    return getDragCursor(QStringLiteral("Person"), iCount, bCopy, QPoint(12, 11), QPoint(11, 12));
}

// The path has to stay a QStringLiteral, here and in the getters below. A path put together at run
// time would still work, but would miss the fast lookup by address.
QPixmap AppWin::getPixmapLanguage()
{
    return getCachedPixmap(QStringLiteral("/Resources/Language.png"));
}

QPixmap AppWin::getPixmapIBMNotes()
{
    return getCachedPixmap(QStringLiteral("/Resources/IBM_Notes_9.png"));
}

QPixmap AppWin::getPixmapXMLDatabase()
{
    return getCachedPixmap(QStringLiteral("/Resources/XML_DB_Desktop.png"));
}

QPixmap AppWin::getPixmapServer()
{
    return getCachedPixmap(QStringLiteral("/Resources/Server32x32.png"));
}

QPixmap AppWin::getPixmapPerspective()
{
    return getCachedPixmap(QStringLiteral("/Resources/Perspective32x32.png"));
}

QPixmap AppWin::getPixmapSkill()
{
    return getCachedPixmap(QStringLiteral("/Resources/Skill32x32.png"));
}

QPixmap AppWin::getPixmapKeyword()
{
    return getCachedPixmap(QStringLiteral("/Resources/Keyword32x32.png"));
}

// Choosing between two whole literals, rather than assembling the size into the name, keeps both
// paths fit for the lookup by address.
QPixmap AppWin::getPixmapCategory(bool bSmall)
{
    return getCachedPixmap(bSmall ? QStringLiteral("/Resources/Category14x16.png")
                                  : QStringLiteral("/Resources/Category32x32.png"));
}

QPixmap AppWin::getPixmapDepartment()
{
    return getCachedPixmap(QStringLiteral("/department/Resources/Department32x32.png"));
}

QPixmap AppWin::getPixmapWorkgroup()
{
    return getCachedPixmap(QStringLiteral("/Resources/Workgroup32x32.png"));
}

// Types other than 1 to 4 get the general workgroup picture, which exists here in one size, so
// bSmall has no effect on them.
QPixmap AppWin::getPixmapWorkgroup(int iWorkgroupType, bool bSmall)
{
    switch (iWorkgroupType)
    {
    case 1:
        return getPixmapMailWorkgroup(bSmall);
    case 2:
        return getPixmapAccessControlWorkgroup(bSmall);
    case 3:
        return getPixmapDenyAccessWorkgroup(bSmall);
    case 4:
        return getPixmapServerWorkgroup(bSmall);
    default:
        return getPixmapWorkgroup();
    }
}

QPixmap AppWin::getPixmapMailWorkgroup(bool bSmall)
{
    return getCachedPixmap(bSmall ? QStringLiteral("/Resources/MailGroup14x16.png")
                                  : QStringLiteral("/Resources/MailGroup32x32.png"));
}

QPixmap AppWin::getPixmapAccessControlWorkgroup(bool bSmall)
{
    return getCachedPixmap(bSmall ? QStringLiteral("/Resources/AccessCtrlGroup14x16.png")
                                  : QStringLiteral("/Resources/AccessCtrlGroup32x32.png"));
}

QPixmap AppWin::getPixmapDenyAccessWorkgroup(bool bSmall)
{
    return getCachedPixmap(bSmall ? QStringLiteral("/Resources/DenyAccessGroup14x16.png")
                                  : QStringLiteral("/Resources/DenyAccessGroup32x32.png"));
}

QPixmap AppWin::getPixmapServerWorkgroup(bool bSmall)
{
    return getCachedPixmap(bSmall ? QStringLiteral("/Resources/ServerGroup14x16.png")
                                  : QStringLiteral("/Resources/ServerGroup32x32.png"));
}

QPixmap AppWin::getPixmapRole()
{
    return getCachedPixmap(QStringLiteral("/Resources/Role.png"));
}

QPixmap AppWin::getPixmapDisabledRole()
{
    return getCachedPixmap(QStringLiteral("/Resources/RoleDisabled.png"));
}

QPixmap AppWin::getPixmapMaterial()
{
    return getCachedPixmap(QStringLiteral("/Resources/Material.png"));
}

QPixmap AppWin::getPixmapDisabledMaterial()
{
    return getCachedPixmap(QStringLiteral("/Resources/MaterialDisabled.png"));
}

// The manager picture takes precedence, and eSex is then not looked at. A value other than male or
// female gives the neutral person.
QPixmap AppWin::getPixmapPerson(bool bManager, ENUM_SEX eSex)
{
    if (bManager)
        return getCachedPixmap(QStringLiteral("/Resources/Manager.png"));
    switch (eSex)
    {
    case SEX_MALE:
        return getCachedPixmap(QStringLiteral("/Resources/Man.png"));
    case SEX_FEMALE:
        return getCachedPixmap(QStringLiteral("/Resources/Woman.png"));
    default:
        return getCachedPixmap(QStringLiteral("/Resources/Person.png"));
    }
}

// Chooses in the same order as getPixmapPerson; a change to one has to be made in the other, or a
// person would change its figure when disabled.
QPixmap AppWin::getPixmapDisabledPerson(bool bManager, ENUM_SEX eSex)
{
    if (bManager)
        return getCachedPixmap(QStringLiteral("/Resources/ManagerDisabled.png"));
    switch (eSex)
    {
    case SEX_MALE:
        return getCachedPixmap(QStringLiteral("/Resources/ManDisabled.png"));
    case SEX_FEMALE:
        return getCachedPixmap(QStringLiteral("/Resources/WomanDisabled.png"));
    default:
        return getCachedPixmap(QStringLiteral("/Resources/PersonDisabled.png"));
    }
}

// An invalid colour stands for the mode being off. The cursor follows the validity of the stored
// colour and not bOn, so switching on with an invalid colour leaves the normal cursor.
void AppWin::setDefiningColorMode(bool bOn, const QColor& aColor)
{
    QM_GUARD_BEGIN
    aDefiningColor = bOn ? aColor : QColor();
    changeToColorCursor(aDefiningColor.isValid());
    QM_GUARD_END_VOID
}

// Passes the change to the desktop and the databases and returns true only if neither reports a
// failure. A part that does not exist counts as a success.
bool AppWin::changeToColorCursor(bool bColorCursor)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    if (pDesktopWindow)
        bResult = pDesktopWindow->changeToColorCursor(bColorCursor);
    // The call stands before "&& bResult" on purpose: the other way round, a failure of the
    // desktop would skip the databases and leave them with the old cursor.
    if (pDatabases)
        bResult = pDatabases->changeToColorCursor(bColorCursor) && bResult;
    return bResult;
    QM_GUARD_END(false)
}
