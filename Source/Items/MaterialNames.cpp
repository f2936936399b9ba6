// Material resource names: the rename with its uniqueness and character
// rules, and the short name made up from the name.

#include "Items/Material.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DragAndDrop/DragMode.h"
#include "Items/Group/Group.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

namespace
{
// The characters forbidden without a mapping file. Material names allow "/"
// (a room "A/1"); short names never do. Only codes up to 255 are examined.
bool isForbiddenChar(ITEM_NAME_PARTS eNamePart, QChar cChar)
{
    const ushort iCode = cChar.unicode();
    if (iCode > 255)
        return false;
    // Only three control codes, 0, 10 and 13, are refused; a tab, code 9, passes.
    if (iCode == 0 || iCode == 10 || iCode == 13)
        return true;
    // The two methods that return the forbidden characters as text repeat this set by hand, so a
    // character added or dropped here must be changed there as well.
    static const QString strCommon = QStringLiteral("@\\\",;{}[]()");
    if (strCommon.contains(cChar))
        return true;
    return eNamePart == INP_SHORT_NAME && cChar == QLatin1Char('/');
}

QString charText(QChar cChar)
{
    // The three control codes that isForbiddenChar refuses would show as nothing readable in a
    // message, so they are spelled out.
    switch (cChar.unicode())
    {
    case 0:
        return QStringLiteral("char(0)");
    case 10:
        return QStringLiteral("char(10)");
    case 13:
        return QStringLiteral("char(13)");
    default:
        return QString(cChar);
    }
}
} // namespace

QString Material::getForbiddenShortNameCharsText()
{
    return QStringLiteral("char(0) char(10) char(13) @ / \\ \" , ; { } [ ] ( )");
}

QString Material::getForbiddenNameCharsText()
{
    return QStringLiteral("char(0) char(10) char(13) @ \\ \" , ; { } [ ] ( )");
}

bool Material::setName(const QString& strNewName, bool bShowCharacterMessages)
{
    // Runs all refusals before the first change. An unchanged name succeeds without touching
    // anything, but only after the character check, so a present name that breaks the rule is
    // still refused.
    QM_GUARD_BEGIN
    if (strNewName.isEmpty())
    {
        Prompter::warning(nullptr, tr("Changing Name..."),
                          tr("There must be a name given for this material resource."));
        return false;
    }
    if (!areAllCharsOK(INP_MATERIAL_NAME, strNewName, bShowCharacterMessages))
        return false;
    // The old name, and the sort key below, must be read before Item::setName replaces them: the
    // database and the groups still have the material filed under the old values and are given
    // them to move it.
    const QString strOldName = getName(false, false, false);
    if (strNewName == strOldName)
        return true;
    if (isNameAlreadyUsed(strNewName))
        return false;
    const QString strOldSortKey = getSortKey();
    bool bResult = Item::setName(strNewName, false);
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pOrgaDB)
        bResult = pOrgaDB->sortKeyChanged(this, false, false, strOldName, strOldSortKey) && bResult;
    // Needs the new name already in place, since the groups receive only the old one as an
    // argument.
    updateNameInDepartmentsWorkgroups(strOldName);
    if (pOrgaDB)
    {
        if (Browser* pBrowser = pOrgaDB->getMaterialBrowser())
            pBrowser->viewport()->update();
    }
    if (pAppWin)
        bResult = pAppWin->updateDragDropBoxes(DRAG_MODE_MATERIALS, pOrgaDB, false, false, false, false, false,
                                               false) &&
                  bResult;
    // A name set while loading is not a change to be saved.
    if (pOrgaDB && !pOrgaDB->isLoading())
        setDirty();
    return bResult;
    QM_GUARD_END(false)
}

bool Material::isNameAlreadyUsed(const QString& strNewName, bool) const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Without a database there is nothing to compare with, so the name counts as free. Finding
    // this very material below is no clash either.
    if (!pOrgaDB)
        return false;
    const Material* pOther = pOrgaDB->getMaterialByName(strNewName);
    if (!pOther || pOther == this)
        return false;
    // Shown whatever the caller asked: a silent refusal would look like a
    // rename that did nothing.
    Prompter::warning(nullptr, tr("Changing Name..."),
                      tr("A material resource '%1'\nalready exists.\nSo this name cannot be used here.")
                          .arg(strNewName));
    return true;
    QM_GUARD_END(false)
}

bool Material::areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QString& strText, bool bShowMessage) const
{
    QM_GUARD_BEGIN
    switch (eNamePart)
    {
    case INP_MATERIAL_NAME:
    {
        OrganizationDB* pOrgaDB = getOrgaDB();
        DBMapper* pMapper = pOrgaDB ? pOrgaDB->getDBMapper() : nullptr;
        // A mapping file's list replaces the built-in rule completely: '@' is accepted in a name
        // unless that list holds it, and isForbiddenChar is not reached.
        if (pMapper)
        {
            const QString strNotAllowed = pMapper->getNoteMaterialNotAllowedChars();
            for (const QChar cChar : strNotAllowed)
            {
                if (!strText.contains(cChar))
                    continue;
                if (bShowMessage)
                    Prompter::warning(nullptr, tr("Invalid Character..."),
                                      tr("The name '%1'\nis not valid.\nIt must not contain the character '%2'.")
                                          .arg(strText, strNotAllowed));
                return false;
            }
            return true;
        }
        for (const QChar cChar : strText)
        {
            if (!isForbiddenChar(eNamePart, cChar))
                continue;
            if (bShowMessage)
                critisizeThisChar(cChar, strText, getForbiddenNameCharsText(), eNamePart);
            return false;
        }
        return true;
    }
    // Short names follow the built-in rule even when there is a mapping file.
    case INP_SHORT_NAME:
        for (const QChar cChar : strText)
        {
            if (!isForbiddenChar(eNamePart, cChar))
                continue;
            if (bShowMessage)
                critisizeThisChar(charText(cChar), strText, getForbiddenShortNameCharsText(), eNamePart);
            return false;
        }
        return true;
    // An unknown name part is logged but accepted, so it cannot block the caller.
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eNamePart: %1").arg(eNamePart));
        return true;
    }
    QM_GUARD_END(false)
}

void Material::critisizeThisChar(QChar cChar, const QString& strText, const QString& strForbiddenList,
                                 ITEM_NAME_PARTS eNamePart) const
{
    critisizeThisChar(QString(cChar), strText, strForbiddenList, eNamePart);
}

void Material::critisizeThisChar(const QString& strCharText, const QString& strText,
                                 const QString& strForbiddenList, ITEM_NAME_PARTS eNamePart) const
{
    QM_GUARD_BEGIN
    QString strMessage;
    switch (eNamePart)
    {
    case INP_SHORT_NAME:
        strMessage = tr("A material resource's short name must not contain the character '%1'.\nPlease remove this "
                        "character in: '%2'.")
                         .arg(strCharText, strText);
        break;
    case INP_MATERIAL_NAME:
        strMessage = tr("A material resource's name must not contain the character '%1'.\nPlease remove this "
                        "character in: '%2'.")
                         .arg(strCharText, strText);
        break;
    // Here an unknown part ends the method without a message to the user.
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eNamePart: %1").arg(eNamePart));
        return;
    }
    // A list of one character would only repeat the one named above, so it is added from two
    // characters on.
    if (strForbiddenList.length() > 1)
        strMessage += tr("\n\nThese characters are not allowed:\n") + strForbiddenList;
    Prompter::warning(nullptr, tr("Invalid Character..."), strMessage);
    QM_GUARD_END_VOID
}

QStringList Material::computeShortNames()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return QStringList();
    // Takes six characters at most and cuts them at the first blank: 'Lab 12 East' gives 'Lab 12',
    // then 'Lab'. 'A/1 East' becomes 'A/1' here and 'A1' after the cleaning below.
    QString strBase = getName(false, false, false).left(6);
    const int iBlank = strBase.indexOf(QLatin1Char(' '));
    if (iBlank >= 0)
        strBase.truncate(iBlank);
    // A short name must not hold the characters of the short-name rule: the
    // name may ("/" is allowed in names), so they go before the uniqueness
    // test; else the stored name could collide with one already in use.
    QString strClean;
    for (const QChar cChar : qAsConst(strBase))
        if (!isForbiddenChar(INP_SHORT_NAME, cChar))
            strClean.append(cChar);
    strBase = strClean;
    QString strCandidate = strBase;
    // The number is put after the base, not after the last candidate: with 'Lab' and 'Lab1' taken,
    // the result is 'Lab2'. It can take the name beyond six characters. An empty base ends the
    // loop at once, without any search.
    for (int iCount = 1; !strCandidate.isEmpty() && pOrgaDB->doesThisShortNameExist(strCandidate, this); ++iCount)
        strCandidate = strBase + QString::number(iCount);
    const QStringList strListResult(strCandidate);
    // Stored as well as returned, because writeShortNames ignores the returned list and reads the
    // names back from the material.
    setShortNames(strListResult, false);
    return strListResult;
    QM_GUARD_END(QStringList())
}

void Material::updateNameInDepartmentsWorkgroups(const QString& strOldName)
{
    QM_GUARD_BEGIN
    // A material is filed under its name: each group's member list moves it
    // from the old name to the new one, or later look-ups and sorted
    // insertions there would meet it out of order.
    auto resortIn = [this, &strOldName](const ItemArray& aGroups) {
        for (Item* pItem : aGroups)
        {
            // Entries that are not groups, and groups that do not list the material, are skipped:
            // there is no old entry to move.
            Group* pGroup = qobject_cast<Group*>(pItem);
            if (pGroup && pGroup->getMembers().hasMember(this))
                pGroup->getMembers().nameChanged(this, QString(), strOldName);
        }
    };
    // Re-sorting comes before the updateMemberName calls below, so a repaint meets lists already
    // in their new order.
    resortIn(aDepartments.getMembersAsArray());
    resortIn(aWorkgroups.getMembersAsArray());
    // Each group notes that its members changed, so it repaints the material.
    aDepartments.updateMemberName(this, false);
    aWorkgroups.updateMemberName(this);
    QM_GUARD_END_VOID
}
