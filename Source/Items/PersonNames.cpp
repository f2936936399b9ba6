// Person names: the derived forms of the full name, the character rules per
// name part, the uniqueness of full names and the name setters, which keep
// the person sorted in its database.

#include "Items/Person.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Functions/Functions.h"
#include "International/Countries.h"
#include "Items/Material.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

namespace
{
// The forbidden characters as the user is told them. The short-name text
// has always listed char(13) twice; it is the program's own wording.
QString shortNameForbiddenText()
{
    return QStringLiteral("char(0) char(13) char(13) @ / \\ \" , ; { } [ ] ( )");
}

// Differs from the short-name text only by the missing '/': a full name may be hierarchical, with
// its levels separated by slashes.
QString nameForbiddenText()
{
    return QStringLiteral("char(0) char(13) char(13) @ \\ \" , ; { } [ ] ( )");
}

// The printable forbidden characters; char(0), char(10) and char(13) are
// forbidden in every name part too.
const QString& shortNameForbiddenChars()
{
    // Built once and returned by reference, so checking many names does not create the text again.
    // A change here needs the same change in shortNameForbiddenText, or the message lists other
    // characters than the check refuses.
    static const QString strChars = QStringLiteral("\"(),/;@[\\]{}");
    return strChars;
}

const QString& nameForbiddenChars()
{
    static const QString strChars = QStringLiteral("\"(),;@[\\]{}");
    return strChars;
}

// Null, line feed and carriage return would be invisible in a message, so they are spelled out:
// code 10 becomes "char(10)". Other characters are shown as themselves.
QString charAsText(QChar cChar)
{
    const ushort iCode = cChar.unicode();
    if (iCode == 0 || iCode == 10 || iCode == 13)
        return QStringLiteral("char(%1)").arg(iCode);
    return QString(cChar);
}
} // namespace

// ---- derived names ----

QString Person::computeFullName(const QString& strNewFirstName, const QString& strNewMiddleInitials,
                                const QString& strNewLastName)
{
    QM_GUARD_BEGIN
    QString strFullName;
    // Empty parts add neither text nor blank, so "Ann", "" and "Lee" give "Ann Lee " with one
    // blank between the names. The pointers spare copies of the three texts.
    for (const QString* pPart : {&strNewFirstName, &strNewMiddleInitials, &strNewLastName})
    {
        if (!pPart->isEmpty())
            strFullName += *pPart + QLatin1Char(' ');
    }
    // Removes the blank that the last part left behind. If all parts are empty, the result is an
    // empty name.
    Functions::eraseTrailingChars(&strFullName, QLatin1Char(' '));
    return strFullName;
    QM_GUARD_END(QString())
}

QString Person::computeAFullName() const
{
    return computeFullName(strFirstName, strMiddleInitials, strLastName);
}

// Although const, this can change the person: the first call on an unnamed one stores a computed
// name, marks the person dirty and may notify the database. Callers that must not cause this read
// strListFullNames directly, as hasThisFullName does.
QString Person::getFirstFullName() const
{
    QM_GUARD_BEGIN
    const QString strFirst = strListFullNames.isEmpty() ? QString() : strListFullNames.first();
    if (!strFirst.isEmpty())
        return strFirst;
    // An unnamed person is named from its parts once; the name is kept so
    // that the sort key and the look-ups stay stable.
    const QString strComputed = computeAFullName();
    strListFullNames = QStringList(strComputed);
    // The first full name is part of the sort key, so the stamp must move with it, as it does in
    // the setters that change the key.
    ++iSortKeyStamp;
    Person* pThis = const_cast<Person*>(this);
    pThis->setDirty(false);
    // A loading database is told nothing: the loaders decide what counts as
    // changed once the load is through.
    if (OrganizationDB* pOrgaDB = getOrgaDB())
    {
        if (!pOrgaDB->isLoading())
            pOrgaDB->somethingChanged();
    }
    return strComputed;
    QM_GUARD_END(QString())
}

// Compares against last name, '#' and first full name without building that text. For last name
// "Lee" and full name "Ann Lee" the matching key is "Lee#Ann Lee". Any change to the key's layout
// must be made here and in getSortKey alike.
bool Person::hasSortKey(const QString& strKey) const
{
    QM_GUARD_BEGIN
    // An unnamed person's first full name is made the first time it is
    // asked for: getSortKey does that.
    if (strListFullNames.isEmpty() || strListFullNames.constFirst().isEmpty())
        return getSortKey() == strKey;
    const QString& strFirst = strListFullNames.constFirst();
    const QStringView aKey(strKey);
    // The length is tested first, 3 + 1 + 7 = 11 for "Lee#Ann Lee", which keeps the at() call
    // within the text for shorter keys.
    return aKey.size() == strLastName.size() + 1 + strFirst.size() && aKey.left(strLastName.size()) == strLastName &&
           aKey.at(strLastName.size()) == QLatin1Char('#') && aKey.mid(strLastName.size() + 1) == strFirst;
    QM_GUARD_END(false)
}

QString Person::getDisplayName() const
{
    QM_GUARD_BEGIN
    if (!strTitle.isEmpty())
        return strTitle + QLatin1Char(' ') + getFirstFullName();
    return getFirstFullName();
    QM_GUARD_END(getFirstFullName())
}

// Gives "Lee, Ann", or whichever of the two parts is set, and the full name only if both are
// empty. Middle initials are not shown.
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

QString Person::getCommonName() const
{
    QM_GUARD_BEGIN
    // The part before the first '/', without a leading "CN=". Most names
    // are flat and given back as they are, without a new text for each: a
    // frame of the perspective graph names thousands of cells.
    const QString strFullName = getFirstFullName();
    const int iSlash = strFullName.indexOf(QLatin1Char('/'));
    const int iFrom = strFullName.startsWith(QLatin1String("CN="), Qt::CaseInsensitive) ? 3 : 0;
    if (iSlash < 0 && iFrom == 0)
        return strFullName;
    // "CN=Ann Lee/Sales/DE" has iFrom 3 and iSlash 10, so 7 characters are taken: "Ann Lee".
    // Without a slash, -1 takes the rest. The length cannot become negative, because after a "CN="
    // prefix the first slash is at position 3 or later.
    return strFullName.mid(iFrom, iSlash < 0 ? -1 : iSlash - iFrom);
    QM_GUARD_END(QString())
}

// Returns the first name that contains a slash, not a yes or no; an empty text means there is
// none. All full names are searched, not just the first.
QString Person::hasHierarchicalFullName() const
{
    QM_GUARD_BEGIN
    for (const QString& strFullName : strListFullNames)
    {
        if (strFullName.contains(QLatin1Char('/')))
            return strFullName;
    }
    return QString();
    QM_GUARD_END(QString())
}

// With a last name the result reads "Lee, Ann B. (ID: Ann B. Lee)"; the initials appear only
// together with a first name. Without one, the full name is split at its first slash, or returned
// whole if it has none. The bool parameter is not used.
QString Person::getHierName2(bool) const
{
    QM_GUARD_BEGIN
    const QString strFullName = getFirstFullName();
    QString strResult;
    if (!strLastName.isEmpty())
    {
        strResult = strLastName;
        if (!strFirstName.isEmpty())
        {
            strResult += QStringLiteral(", ") + strFirstName;
            if (!strMiddleInitials.isEmpty())
                strResult += QLatin1Char(' ') + strMiddleInitials;
        }
        if (!strFullName.isEmpty())
            strResult += tr(" (ID: ") + strFullName + QLatin1Char(')');
        return strResult;
    }
    const int iSlash = strFullName.indexOf(QLatin1Char('/'));
    if (iSlash < 0)
        return strFullName;
    // The slash stays with the ID part: "Ann Lee/Sales/DE" becomes "Ann Lee (ID: /Sales/DE)".
    return strFullName.left(iSlash) + tr(" (ID: ") + strFullName.mid(iSlash) + QLatin1Char(')');
    QM_GUARD_END(QString())
}

// Compares whole names, case-sensitively, against every full name of the person. An unnamed person
// matches nothing and is not given a name by the question.
bool Person::hasThisFullName(const QString& strFullName) const
{
    QM_GUARD_BEGIN
    if (strFullName.isEmpty())
    {
        QM_WARN_EMPTY(strFullName);
        return false;
    }
    return strListFullNames.contains(strFullName, Qt::CaseSensitive);
    QM_GUARD_END(false)
}

// Looks for names that end in a slash and two characters. In "Ann Lee/Sales/DE", 16 characters
// long, position 13 is the slash and "DE" is looked up. The first name with a known country wins;
// an unknown code moves on to the next name.
Country* Person::getCountryFromHierName(const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    if (!pAppWin)
        return nullptr;
    for (const QString& strName : strListNames)
    {
        // The length test must come first, or the index of the third character from the end would
        // be negative.
        if (strName.length() < 3 || strName.at(strName.length() - 3) != QLatin1Char('/'))
            continue;
        if (Country* pCountry = pAppWin->getCountries().getCountryFrom2LetterString(strName.right(2)))
            return pCountry;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

// ---- character rules ----

bool Person::findForbiddenChar(const QString& strName, const QString& strForbidden, QChar* pFound) const
{
    for (const QChar cChar : strName)
    {
        // Only the listed characters are refused: a letter beyond Latin-1
        // (Polish, Cyrillic, ...) is a letter like any other.
        const ushort iCode = cChar.unicode();
        // pFound is written only on a hit, so callers may read it only after true. The search
        // stops at the first forbidden character, which is the one the message names.
        if (iCode == 0 || iCode == 10 || iCode == 13 || strForbidden.contains(cChar))
        {
            *pFound = cChar;
            return true;
        }
    }
    return false;
}

// Short names have their own fixed set. First name, initials and last name are tested for
// separators and then join the path of full names, where the database mapper's characters apply if
// there is a mapper and the built-in set otherwise.
bool Person::areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QString& strName, bool bShowMessages) const
{
    QM_GUARD_BEGIN
    QChar cFound;
    switch (eNamePart)
    {
    case INP_SHORT_NAME:
        if (findForbiddenChar(strName, shortNameForbiddenChars(), &cFound))
        {
            if (bShowMessages)
                critisizeThisChar(cFound, shortNameForbiddenText(), strName, INP_SHORT_NAME);
            return false;
        }
        return true;
    case INP_FIRST_NAME:
    case INP_MIDDLE_INITIALS:
    case INP_LAST_NAME:
    {
        // The parts are joined into full names with these separators.
        for (const QChar cSeparator : {QLatin1Char(','), QLatin1Char(';')})
        {
            // Refused even if the database mapper would allow them. The message is asked for with
            // INP_NAME because critisizeThisChar has wording only for short names and names;
            // passing the part itself would log a warning and show nothing.
            if (strName.contains(cSeparator))
            {
                // The user is told why, in the words of the name rule.
                if (bShowMessages)
                    critisizeThisChar(cSeparator, nameForbiddenText(), strName, INP_NAME);
                return false;
            }
        }
        break;
    }
    case INP_NAME:
        break;
    default:
        // An unknown part is logged and accepted, so it does not block the input.
        QM_LOG_WARN(QStringLiteral("Unhandled eNamePart: %1").arg(int(eNamePart)));
        return true;
    }

    OrganizationDB* pOrgaDB = getOrgaDB();
    // Stays null without a database or without a mapper; both cases lead to the built-in set
    // below.
    DBMapper* pDBMapper = pOrgaDB ? pOrgaDB->getDBMapper() : nullptr;
    if (pDBMapper)
    {
        const QString strNotAllowed = pDBMapper->getNotePersonNotAllowedChars();
        if (Functions::doesStringContainOneOfTheseChars(strName, strNotAllowed))
        {
            if (bShowMessages)
                Prompter::warning(nullptr, tr("Invalid Character Found..."),
                                  tr("The name '%1'\nis not valid.\nIt must not contain the character '%2'.")
                                      .arg(strName, strNotAllowed),
                                  QMessageBox::Ok);
            return false;
        }
        // The mapper's answer is final: the built-in set is not applied on top of it.
        return true;
    }
    if (findForbiddenChar(strName, nameForbiddenChars(), &cFound))
    {
        if (bShowMessages)
            critisizeThisChar(cFound, nameForbiddenText(), strName, INP_NAME);
        return false;
    }
    return true;
    QM_GUARD_END(false)
}

bool Person::areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QStringList& strListNames, bool bShowMessages) const
{
    QM_GUARD_BEGIN
    // Every name is checked, so several messages may appear.
    bool bOK = true;
    // The call stands before "&& bOK" so that an earlier refusal does not skip the remaining
    // names.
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

// Only INP_SHORT_NAME and INP_NAME have a text; another part is logged and no message box appears.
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
        QM_LOG_WARN(QStringLiteral("Unhandled eNamePart: %1").arg(int(eNamePart)));
        return;
    }
    // A list of a single character would only repeat the sentence above, so it is added from two
    // characters on.
    if (strForbidden.length() > 1)
        strText += tr("\n\nThese characters are not allowed:\n%1").arg(strForbidden);
    Prompter::warning(nullptr, tr("Invalid Character..."), strText, QMessageBox::Ok);
    QM_GUARD_END_VOID
}

// ---- uniqueness ----

bool Person::isNameAlreadyUsed(const QString& strName, bool bShowMessages) const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Without a database there is nobody to clash with, so the name counts as free.
    if (!pOrgaDB)
        return false;
    Person* pOther = pOrgaDB->getPersonByFullName(strName, true);
    // The person's own names do not count as taken, so one of them can be kept while others are
    // changed.
    if (pOther && pOther != this)
    {
        if (bShowMessages)
            Prompter::warning(nullptr, tr("Name Already in Use..."), tr("A person '%1'\nalready exists.").arg(strName),
                              QMessageBox::Ok);
        return true;
    }
    // Persons and material resources share one set of names, so a material blocks the name as
    // well.
    if (pOrgaDB->getMaterialByName(strName))
    {
        if (bShowMessages)
            Prompter::warning(nullptr, tr("Name Already in Use..."),
                              tr("A material resource '%1'\nalready exists.\nSo this name cannot be used here.")
                                  .arg(strName),
                              QMessageBox::Ok);
        return true;
    }
    return false;
    QM_GUARD_END(false)
}

// Stops at the first name in use, so the user sees at most one message, unlike the character
// check, which reports each bad name.
bool Person::areNamesAlreadyUsed(const QStringList& strListNames) const
{
    QM_GUARD_BEGIN
    for (const QString& strName : strListNames)
    {
        if (isNameAlreadyUsed(strName, true))
            return true;
    }
    return false;
    QM_GUARD_END(false)
}

// Tests the mapper's characters, or just '@' without a mapper, and warns on every refusal. It is
// narrower than areAllCharsOK, which setNewFullName runs in addition.
bool Person::checkNewFullName(const QString& strFullName) const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    DBMapper* pDBMapper = pOrgaDB ? pOrgaDB->getDBMapper() : nullptr;
    const QString strForbidden = pDBMapper ? pDBMapper->getNotePersonNotAllowedChars() : QStringLiteral("@");
    if (!Functions::doesStringContainOneOfTheseChars(strFullName, strForbidden))
        return true;
    Prompter::warning(nullptr, tr("Invalid Character Used..."),
                      tr("The name '%1'\nis not valid.\nIt must not contain the character '%2'.")
                          .arg(strFullName, strForbidden),
                      QMessageBox::Ok);
    return false;
    QM_GUARD_END(false)
}

// ---- setters ----

bool Person::setFirstName(QString strNewFirstName, bool)
{
    QM_GUARD_BEGIN
    strNewFirstName = strNewFirstName.simplified();
    // Compared after simplified(), which trims the ends and reduces inner whitespace to single
    // blanks: "  Ann   Mary " equals a stored "Ann Mary" and changes nothing.
    if (strNewFirstName == strFirstName)
        return true;
    if (!areAllCharsOK(INP_FIRST_NAME, strNewFirstName, true))
        return false;
    // The stored full names are left as they are, and the first name is not itself part of the
    // sort key, so neither the stamp nor the database's order is touched.
    strFirstName = strNewFirstName;
    markModified();
    return true;
    QM_GUARD_END(false)
}

// The initials are taken as typed, without simplified(), so a difference in blanks counts as a
// change. Like the first name, they do not alter the stored full names.
bool Person::setMiddleInitials(const QString& strNewMiddleInitials, bool)
{
    QM_GUARD_BEGIN
    if (strNewMiddleInitials == strMiddleInitials)
        return true;
    if (!areAllCharsOK(INP_MIDDLE_INITIALS, strNewMiddleInitials, true))
        return false;
    strMiddleInitials = strNewMiddleInitials;
    markModified();
    return true;
    QM_GUARD_END(false)
}

bool Person::setLastName(QString strNewLastName, bool)
{
    QM_GUARD_BEGIN
    strNewLastName = strNewLastName.simplified();
    // Old name and key must be read before strLastName changes, because sortKeyChanged is given
    // both. For an unnamed person this also fixes the full name from the old parts.
    const QString strOldFullName = getFirstFullName();
    const QString strOldSortKey = getSortKey();
    if (!areAllCharsOK(INP_LAST_NAME, strNewLastName, true))
        return false;
    if (strNewLastName == strLastName)
        return true;
    strLastName = strNewLastName;
    // The last name is the front part of the sort key: changing "Lee" to "Kim" turns "Lee#Ann Lee"
    // into "Kim#Ann Lee", while the full name stays.
    ++iSortKeyStamp;
    markModified();
    if (OrganizationDB* pOrgaDB = getOrgaDB())
        return pOrgaDB->sortKeyChanged(this, false, false, strOldFullName, strOldSortKey);
    return true;
    QM_GUARD_END(false)
}

QStringList Person::transformFullNames(QStringList strListNames)
{
    QM_GUARD_BEGIN
    // A single full name keeps its blanks as typed.
    if (strListNames.count() <= 1)
        return strListNames;
    // With two or more names each one is cleaned: "Ann  Lee" with two blanks becomes "Ann Lee".
    // Given alone, it would have kept both.
    for (QString& rName : strListNames)
        rName = rName.simplified();
    return strListNames;
    QM_GUARD_END(QStringList())
}

// Sets both list flags, where refreshGroupLists sets one, since a changed name can show up under
// departments and workgroups alike.
void Person::updateDragDropBoxes() const
{
    // The drag-and-drop tool windows list persons by name.
    if (pAppWin)
        pAppWin->updateDragDropBoxes(2, getOrgaDB(), true, true, false, false, false, false);
}

// All checks come before the first assignment, so a refused list leaves the stored names as they
// were. bShowMessages governs only the character check; the other refusals show their message
// regardless.
bool Person::setFullNames(QStringList strListNewFullNames, bool bShowMessages)
{
    QM_GUARD_BEGIN
    if (strListNewFullNames.isEmpty())
    {
        Prompter::warning(nullptr, tr("Setting Name..."), tr("There must be a user name given for this person."),
                          QMessageBox::Ok);
        return false;
    }
    if (!areAllCharsOK(INP_NAME, strListNewFullNames, bShowMessages))
        return false;
    OrganizationDB* pOrgaDB = getOrgaDB();
    // The limit to one name comes from the database, so a person without one may be given several.
    if (pOrgaDB && !pOrgaDB->canAPersonHaveMultipleFullNames() && strListNewFullNames.count() > 1)
    {
        Prompter::information(nullptr, tr("Setting Fullnames..."),
                              tr("In this kind of database a person can only have one name.\nSo there are no "
                                 "separators allowed in its name."),
                              QMessageBox::Ok);
        return false;
    }
    strListNewFullNames = transformFullNames(strListNewFullNames);
    // Compared after the clean-up, so extra blanks in a longer list are no change. The order does
    // count: swapping two names makes another one the first, and with it changes the sort key.
    if (strListNewFullNames == strListFullNames)
        return true;
    if (areNamesAlreadyUsed(strListNewFullNames))
        return false;

    // Must be read before the list is replaced: the database is given the old key, and the groups'
    // update the old name.
    const QString strOldFullName = getFirstFullName();
    const QString strOldSortKey = getSortKey();
    strListFullNames = strListNewFullNames;
    ++iSortKeyStamp;
    bool bResult = Item::setName(strListFullNames.isEmpty() ? QString() : strListFullNames.first(), false);
    // Told only after the new names are in place, so that the new sort key can already be
    // computed. Here and in the next step the call precedes "&& bResult", so a failure does not
    // keep the later updates from running.
    if (pOrgaDB)
        bResult = pOrgaDB->sortKeyChanged(this, false, false, strOldFullName, strOldSortKey) && bResult;
    bResult = updateNameInDepartmentsWorkgroupsRoles(strOldFullName) && bResult;
    if (pOrgaDB)
    {
        // The person browser may not exist; if it does, its visible part is repainted with the new
        // name.
        if (Browser* pBrowser = pOrgaDB->getPersonBrowser())
            pBrowser->viewport()->update();
    }
    updateDragDropBoxes();
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Sets the three parts and the full name together, so that they agree, whereas the single setters
// leave the stored full names alone. A person with several full names is left with just the new
// one.
bool Person::setNewFullName(const QString& strNewFirstName, const QString& strNewMiddleInitials,
                            const QString& strNewLastName)
{
    QM_GUARD_BEGIN
    const QString strFullName = computeFullName(strNewFirstName, strNewMiddleInitials, strNewLastName);
    // Read directly from the list, so an unnamed person has an empty old name here instead of one
    // computed on request.
    const QString strOldFullName = strListFullNames.isEmpty() ? QString() : strListFullNames.first();
    if (strFullName == strOldFullName)
        return true;
    // The checks stop at the first refusal, and nothing has been assigned by then, so parts and
    // full name stay as they were.
    if (!checkNewFullName(strFullName) || isNameAlreadyUsed(strFullName, true) ||
        !areAllCharsOK(INP_NAME, strFullName, true))
        return false;
    // The key has to be taken before the parts are overwritten, since it contains the last name
    // and the first full name.
    const QString strOldSortKey = getSortKey();
    strFirstName = strNewFirstName;
    strMiddleInitials = strNewMiddleInitials;
    strLastName = strNewLastName;
    strListFullNames = QStringList(strFullName);
    ++iSortKeyStamp;
    updateNameInDepartmentsWorkgroupsRoles(strOldFullName);
    updateDragDropBoxes();
    markModified();
    // Comes last, when parts, full name and stamp are all new; its result decides what the caller
    // gets.
    if (OrganizationDB* pOrgaDB = getOrgaDB())
        return pOrgaDB->sortKeyChanged(this, false, false, strOldFullName, strOldSortKey);
    return true;
    QM_GUARD_END(false)
}
