#include "Items/Person.h"

#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

namespace
{
// The forbidden characters of a short name, as the user is told them.
QString shortNameForbiddenText()
{
    return QStringLiteral("char(0) char(13) char(13) @ / \\ \" , ; { } [ ] ( )");
}

QString charAsText(QChar cChar)
{
    const ushort iCode = cChar.unicode();
    if (iCode == 0 || iCode == 10 || iCode == 13)
        return QStringLiteral("char(%1)").arg(iCode);
    return QString(cChar);
}
} // namespace

Person::Person(OrganizationDB* pOrgaDB, const QString& strNewFirstName, const QString& strNewMiddleInitials,
               const QString& strNewLastName, const QStringList& strListNewFullNames, Department*, Department*,
               bool, bool bStandInsEnabled, int iIcon)
    : Item(QPixmap(), ORGA_ITEM_PERSON, QColor(Qt::white), QString(), QColor(Qt::black),
           strListNewFullNames.isEmpty() ? QString() : strListNewFullNames.first(), pOrgaDB, QString(), QString(),
           true, bStandInsEnabled, QStringList(), QStringList(), QString(), QString(), QList<Tag*>(),
           QList<Tag*>(), iIcon, QList<Language*>(), nullptr, QString(), QStringList(), QStringList(),
           QStringList()),
      strFirstName(strNewFirstName), strMiddleInitials(strNewMiddleInitials), strLastName(strNewLastName),
      strListFullNames(strListNewFullNames)
{
}

bool Person::isValid() const
{
    QM_GUARD_BEGIN
    return Item::isValid() && !getFirstFullName().isEmpty();
    QM_GUARD_END(false)
}

void Person::setDirty()
{
    setDirty(false);
}

void Person::setDirty(bool bEvenWhileLoading)
{
    QM_GUARD_BEGIN
    updatePropertyBox();
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pOrgaDB && (bEvenWhileLoading || !pOrgaDB->isLoading()) && !isClipboardCopy())
        pOrgaDB->itemChanged(this);
    if (!isDirty())
        DirtyMarker::setDirty();
    QM_GUARD_END_VOID
}

QString Person::getFirstFullName() const
{
    return strListFullNames.isEmpty() ? QString() : strListFullNames.first();
}

bool Person::hasThisFullName(const QString& strFullName) const
{
    for (const QString& strEntry : strListFullNames)
        if (QString::compare(strEntry, strFullName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Person::getNameWithLastNameFirst() const
{
    QM_GUARD_BEGIN
    if (!strLastName.isEmpty() && !strFirstName.isEmpty())
        return strLastName + QStringLiteral(", ") + strFirstName;
    if (!strLastName.isEmpty())
        return strLastName;
    if (!strFirstName.isEmpty())
        return strFirstName;
    return getFirstFullName();
    QM_GUARD_END(QString())
}

QString Person::getDisplayName() const
{
    QM_GUARD_BEGIN
    if (!strTitle.isEmpty())
        return strTitle + QLatin1Char(' ') + getFirstFullName();
    return getFirstFullName();
    QM_GUARD_END(getFirstFullName())
}

QString Person::getStatus4Display() const
{
    QM_GUARD_BEGIN
    switch (eStatus)
    {
    case -1:
        return QString();
    case 0:
        return tr("former member");
    case 1:
        return tr("employee");
    case 2:
        return tr("contractor");
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eStatus: %1").arg(eStatus));
        return QString();
    }
    QM_GUARD_END(QString())
}

bool Person::areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QString& strName, bool bShowMessages) const
{
    QM_GUARD_BEGIN
    if (eNamePart != INP_SHORT_NAME)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled eNamePart: %1").arg(eNamePart));
        return true;
    }
    static const QString strForbidden = QStringLiteral("\"(),/;@[\\]{}");
    for (const QChar cChar : strName)
    {
        // A character outside Latin-1 counts as char(0).
        const QChar cLatin1 = cChar.unicode() > 0xFF ? QChar(0) : cChar;
        const ushort iCode = cLatin1.unicode();
        if (iCode == 0 || iCode == 10 || iCode == 13 || strForbidden.contains(cLatin1))
        {
            if (bShowMessages)
                critisizeThisChar(cLatin1, shortNameForbiddenText(), strName, eNamePart);
            return false;
        }
    }
    return true;
    QM_GUARD_END(false)
}

bool Person::areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QStringList& strListNames, bool bShowMessages) const
{
    QM_GUARD_BEGIN
    // Every name is checked, so several messages may appear.
    bool bOK = true;
    for (const QString& strName : strListNames)
        bOK = areAllCharsOK(eNamePart, strName, bShowMessages) && bOK;
    return bOK;
    QM_GUARD_END(false)
}

void Person::critisizeThisChar(QChar cChar, const QString& strForbidden, const QString& strName,
                               ITEM_NAME_PARTS eNamePart) const
{
    critisizeThisChar(charAsText(cChar), strForbidden, strName, eNamePart);
}

void Person::critisizeThisChar(const QString& strChar, const QString& strForbidden, const QString& strName,
                               ITEM_NAME_PARTS eNamePart) const
{
    QM_GUARD_BEGIN
    QString strText;
    switch (eNamePart)
    {
    case INP_SHORT_NAME:
        strText = tr("A person's short name must not contain the character '%1'.\nPlease remove this character in: "
                     "'%2'.")
                      .arg(strChar, strName);
        break;
    case INP_NAME:
        strText = tr("A person's name must not contain the character '%1'.\nPlease remove this character in: '%2'.")
                      .arg(strChar, strName);
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eNamePart: %1").arg(eNamePart));
        return;
    }
    if (strForbidden.length() > 1)
        strText += tr("\n\nThese characters are not allowed:\n%1").arg(strForbidden);
    Prompter::warning(nullptr, tr("Invalid Character..."), strText, QMessageBox::Ok);
    QM_GUARD_END_VOID
}

bool Person::updateBusinessCards()
{
    // No graph shows business cards yet.
    return true;
}
