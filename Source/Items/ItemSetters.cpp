// Item: the setters of contact data, colours, comments and description; the
// names and display texts; the short names with their uniqueness over the
// persons and material resources of a database; the refresh operations.

#include "Items/Item.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBoxNotices.h"
#include "log4cxx/LogMacros.h"

// Stores the item's texts and colours and spreads changes to what shows them. Plain values go
// through changeValue(); setters with more to do work by hand. What is read often depends on the
// kind, with eItemType deciding which class the item is cast to. Short names take the longest
// path: trimmed, checked for characters, compared, then looked up in the database, with a question
// to the user about a name already taken. The refresh methods at the end do nothing for a
// clipboard copy.
bool Item::setCompany(const QString& strNewCompany)
{
    QM_GUARD_BEGIN
    if (strNewCompany == strCompany)
        return true;
    strCompany = strNewCompany;
    if (pOrgaDB)
    {
        markModified();
        // Clearing the company stores the empty text, but only a real name is added to the
        // database's companies.
        if (!strCompany.isEmpty())
            pOrgaDB->addCompany(strCompany);
    }
    updatePropertyBox();
    return true;
    QM_GUARD_END(false)
}

// The contact setters share one rule: an equal value changes nothing;
// otherwise store it, mark the item modified, and refresh what shows it.
template <typename T>
bool Item::changeValue(T* pField, const T& aNewValue, int iRefresh)
{
    // True does not tell whether the value changed: an equal value returns it too.
    QM_GUARD_BEGIN
    if (*pField == aNewValue)
        return true;
    *pField = aNewValue;
    markModified();
    // iRefresh is a set of bits, each tested by itself. With REFRESH_CARDS | REFRESH_PROPERTY_BOX
    // a person refreshes both, a material only the property box.
    if ((iRefresh & REFRESH_CARDS) && eItemType == ORGA_ITEM_PERSON)
        static_cast<Person*>(this)->updateBusinessCards();
    if (iRefresh & REFRESH_PROPERTY_BOX)
        updatePropertyBox();
    return true;
    QM_GUARD_END(false)
}

// Lists are compared entry by entry, so the same locations in another order count as a change.
bool Item::setLocations(QStringList strListNewLocations)
{
    return changeValue(&strListLocations, strListNewLocations, REFRESH_PROPERTY_BOX);
}

bool Item::setURL(const QString& strNewURL)
{
    return changeValue(&strURL, strNewURL, REFRESH_NOTHING);
}

bool Item::setEMailAddress(const QString& strNewEMailAddress)
{
    return changeValue(&strEMailAddress, strNewEMailAddress, REFRESH_CARDS);
}

bool Item::setTelephoneNumbers(QStringList strListNewNumbers)
{
    return changeValue(&strListTelephoneNumbers, strListNewNumbers, REFRESH_CARDS);
}

bool Item::setMobileNumber(const QString& strNewMobileNumber)
{
    return changeValue(&strMobileNumber, strNewMobileNumber, REFRESH_CARDS | REFRESH_PROPERTY_BOX);
}

bool Item::setFax(const QString& strNewFax)
{
    return changeValue(&strFax, strNewFax, REFRESH_NOTHING);
}

void Item::setFontColor(QColor aNewColor)
{
    changeValue(&aFontColor, aNewColor, REFRESH_NOTHING);
}

// The font colour follows the background: white on a colour judged dark, black otherwise. This
// replaces a font colour set before, so a caller with its own choice must call setFontColor()
// afterwards. An unchanged background returns early and leaves the font colour as it is.
bool Item::setBkdColor(QColor aNewColor)
{
    QM_GUARD_BEGIN
    if (aNewColor == aBkdColor)
        return true;
    const QColor aNewFontColor = Functions::isThisADarkColor(aNewColor) ? QColor(Qt::white) : QColor(Qt::black);
    if (aNewFontColor != aFontColor)
        setFontColor(aNewFontColor);
    aBkdColor = aNewColor;
    if (hasOrgaDBNotLoading())
    {
        pOrgaDB->itemChanged(this);
        setDirty();
    }
    return true;
    QM_GUARD_END(false)
}

bool Item::setComments(QString strNewComments, bool bRichText)
{
    QM_GUARD_BEGIN
    if (!strNewComments.isEmpty())
        Functions::eraseTrailingChars(&strNewComments, QLatin1Char('\n'));
    // Trailing line feeds are cut before this comparison: with "abc" stored, "abc" plus a line
    // feed changes nothing.
    if (strNewComments == strComments)
        return true;
    strComments = strNewComments;
    bCommentsRichText = bRichText;
    bCommentsChanged = true;
    if (hasOrgaDBNotLoading())
    {
        setDirty();
        pOrgaDB->itemChanged(this);
    }
    return true;
    QM_GUARD_END(false)
}

bool Item::setDescription(const QString& strNewDescription)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // For a person the notices below are sent even when the comments are equal; for the other
    // known kinds an equal text ends the method.
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
        // A person's description is its comments.
        bResult = setComments(strNewDescription, true);
        break;
    case ORGA_ITEM_UNKNOWN:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        if (strNewDescription == strDescription)
            return true;
        strDescription = strNewDescription;
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eItemType));
        break;
    }
    // A database that is loading is not told: it would show as modified
    // right after it was opened.
    if (hasOrgaDBNotLoading())
    {
        pOrgaDB->itemChanged(this);
        pOrgaDB->somethingChanged();
    }
    updateBrowserRow();
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Must pick the same field as setDescription() for each kind, or a text just set would not be read
// back.
QString Item::getDescription() const
{
    QM_GUARD_BEGIN
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
        return strComments;
    case ORGA_ITEM_UNKNOWN:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return strDescription;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eItemType));
        return QString();
    }
    QM_GUARD_END(QString())
}

// There is no test for an equal name, so each call marks the item modified. strName and
// strNameAsGiven are set together. With bTellOrgaDB false, only the direct call to the database is
// left out.
bool Item::setName(const QString& strNewName, bool bTellOrgaDB)
{
    QM_GUARD_BEGIN
    strName = strNewName;
    strNameAsGiven = strNewName;
    if (bTellOrgaDB && pOrgaDB)
        pOrgaDB->itemChanged(this);
    markModified();
    return true;
    QM_GUARD_END(false)
}

QString Item::getName(bool bLastNameFirst, bool bWithParameter, bool) const
{
    QM_GUARD_BEGIN
    switch (eItemType)
    {
    case ORGA_ITEM_UNKNOWN:
        return QString();
    case ORGA_ITEM_PERSON:
    {
        const Person* pPerson = static_cast<const Person*>(this);
        if (bLastNameFirst)
        {
            // A person with a first name has a ready-made form. Without one, last name L and first
            // full name F give "L (F)"; with the last name empty too, F stands alone.
            if (!pPerson->getFirstName().isEmpty())
                return pPerson->getNameWithLastNameFirst();
            // The bracketed form is built for the answer only; the name
            // field keeps the first full name.
            const QString strLastName = pPerson->getLastName();
            if (strLastName.isEmpty())
                return pPerson->getFirstFullName();
            return strLastName + QStringLiteral(" (") + pPerson->getFirstFullName() + QLatin1Char(')');
        }
        // A person's full name is worked out at the first request and kept in strName, which the
        // cast allows in a const method. The item is not marked modified, since only a derived
        // text is filled in. Once filled, it is returned as it stands until strName is changed.
        if (strName.isEmpty())
            const_cast<Item*>(this)->strName = pPerson->getFirstFullName();
        return strName;
    }
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_DUMMY_ROLE:
        return strName;
    case ORGA_ITEM_ROLE:
        if (bWithParameter)
            return static_cast<const Role*>(this)->getNameAndParameter();
        return strName;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled item type: %1").arg(eItemType));
        return QString();
    }
    QM_GUARD_END(QString())
}

QString Item::getDisplayName() const
{
    QM_GUARD_BEGIN
    QString strDisplayName;
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
        strDisplayName = static_cast<const Person*>(this)->getDisplayName();
        break;
    case ORGA_ITEM_ROLE:
        strDisplayName = static_cast<const Role*>(this)->getNameAndParameter();
        break;
    case ORGA_ITEM_UNKNOWN:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_DUMMY_ROLE:
        strDisplayName = strName;
        break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled item type: %1").arg(eItemType));
        break;
    }
    // An empty result falls back to strName, which also covers a kind the switch does not know.
    return strDisplayName.isEmpty() ? strName : strDisplayName;
    QM_GUARD_END(QString())
}

namespace
{
enum PERSON_TEXT
{
    PT_SALUTATION,
    PT_INITIALS,
    PT_STATUS,
    PT_EMPLOYEE_ID
};

// The texts that only persons have; materials and groups answer empty.
QString getPersonText(const Item* pItem, PERSON_TEXT eText)
{
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
    {
        const Person* pPerson = static_cast<const Person*>(pItem);
        switch (eText)
        {
        case PT_SALUTATION:
            return pPerson->getSalutation();
        case PT_INITIALS:
            return pPerson->getMiddleInitials();
        case PT_STATUS:
            return pPerson->getStatus4Display();
        case PT_EMPLOYEE_ID:
            return pPerson->getEmployeeID();
        }
        // Reached only by a value outside the four enumerators.
        return QString();
    }
    case ORGA_ITEM_MATERIAL:
        return QString();
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
        // Groups answer the first three texts with an empty string and no log entry; a request for
        // their employee ID goes on to the error below, as do dummy roles and unknown kinds.
        if (eText != PT_EMPLOYEE_ID)
            return QString();
        break;
    default:
        break;
    }
    QM_LOG_ERROR(QStringLiteral("Unhandled item type: %1").arg(pItem->getItemType()));
    return QString();
}
} // namespace

// Person must have its own version of this method and of the three below: getPersonText() calls
// them through a Person pointer, and a call that ended up here again would never finish.
QString Item::getSalutation() const
{
    QM_GUARD_BEGIN
    return getPersonText(this, PT_SALUTATION);
    QM_GUARD_END(QString())
}

QString Item::getInitials() const
{
    QM_GUARD_BEGIN
    return getPersonText(this, PT_INITIALS);
    QM_GUARD_END(QString())
}

QString Item::getStatus4Display() const
{
    QM_GUARD_BEGIN
    return getPersonText(this, PT_STATUS);
    QM_GUARD_END(QString())
}

QString Item::getEmployeeID() const
{
    QM_GUARD_BEGIN
    return getPersonText(this, PT_EMPLOYEE_ID);
    QM_GUARD_END(QString())
}

// The new list is stored only at the very end; each earlier return leaves the old short names in
// place, because the changes are made in the parameter's own copy. bShowMessages goes to the
// character check only: the question about a name in use is asked in either case.
bool Item::setShortNames(QStringList strListNewShortNames, bool bShowMessages)
{
    QM_GUARD_BEGIN
    Functions::trim(&strListNewShortNames, QLatin1Char(' '));
    // Names set while the database is loading are taken without this check. It comes before the
    // comparison, so even an unchanged list can be refused.
    if (!strListNewShortNames.isEmpty() && hasOrgaDBNotLoading() &&
        !areAllCharsOK(INP_SHORT_NAME, strListNewShortNames, bShowMessages))
        return false;
    if (strListNewShortNames == strListShortNames)
        return true;
    if (!strListNewShortNames.isEmpty() && pOrgaDB)
    {
        bool bCursorRestored = false;
        for (int i = 0; i < strListNewShortNames.count(); ++i)
        {
            QString strShortName = strListNewShortNames.at(i);
            QString strOtherName = pOrgaDB->getFullNameForThisShortName(strShortName, this);
            if (strOtherName.isEmpty())
                continue;
            // Ends only with a free name or a cancel. Say AB is taken and the user types CD with
            // spaces around it: the spaces go, the characters are checked, the database is asked
            // about CD, and if that is free, CD replaces entry i.
            while (!strOtherName.isEmpty())
            {
                // Done once for the whole list, before the first question.
                if (!bCursorRestored && pAppWin)
                {
                    pAppWin->myWait(false, QString());
                    bCursorRestored = true;
                }
                bool bOk = false;
                QString strAnswer = Prompter::getText(
                    pAppWin, tr("Short Name Already in Use..."),
                    tr("The short name '%1' has already been assigned to '%2'.\n\nPlease choose a different short "
                       "name for '%3'.")
                        .arg(strShortName, strOtherName, getName(false, false, false)),
                    QLineEdit::Normal, strShortName, &bOk);
                // Cancelling one question gives up the whole list, including names already
                // replaced in it.
                if (!bOk || strAnswer.isNull())
                    return false;
                // The typed name is held to the same rules as the list: the
                // stored short names are joined with separators that a
                // typed character must not smuggle in.
                Functions::trim(&strAnswer, QLatin1Char(' '));
                // strShortName still holds the name in use, so the next round drops the answer and
                // asks the same question again.
                if (strAnswer.isEmpty())
                    continue;
                if (hasOrgaDBNotLoading() && !areAllCharsOK(INP_SHORT_NAME, QStringList(strAnswer), bShowMessages))
                    continue;
                strShortName = strAnswer;
                strOtherName = pOrgaDB->getFullNameForThisShortName(strShortName, this);
            }
            strListNewShortNames[i] = strShortName;
            if (eItemType == ORGA_ITEM_PERSON)
                static_cast<Person*>(this)->setDirty(true);
        }
    }
    strListShortNames = strListNewShortNames;
    if (eItemType == ORGA_ITEM_PERSON)
        static_cast<Person*>(this)->updateBusinessCards();
    markModified();
    return true;
    QM_GUARD_END(false)
}

bool Item::areAllCharsOK(ITEM_NAME_PARTS, const QStringList& strListNames, bool bShowMessages) const
{
    QM_GUARD_BEGIN
    if (strListNames.isEmpty())
    {
        QM_WARN_EMPTY(strListNames);
        // An empty list passes, and this early return keeps first() below from being called on it.
        return true;
    }
    // Every kind checks with the short-name rules, whatever part is asked.
    switch (eItemType)
    {
    // Only the person's check gets the whole list; the other kinds hand over the first entry.
    case ORGA_ITEM_PERSON:
        return static_cast<const Person*>(this)->areAllCharsOK(INP_SHORT_NAME, strListNames, bShowMessages);
    case ORGA_ITEM_MATERIAL:
        // A material's further short names are not examined.
        return static_cast<const Material*>(this)->areAllCharsOK(INP_SHORT_NAME, strListNames.first(),
                                                                 bShowMessages);
    // A group checks the first short name by its own name rules: the stored
    // short names are joined with ';' and ',', which must not get in.
    case ORGA_ITEM_WORKGROUP:
        return static_cast<const Workgroup*>(this)->areAllCharsOK(strListNames.first(), bShowMessages);
    case ORGA_ITEM_DEPARTMENT:
        return static_cast<const Department*>(this)->areAllCharsOK(strListNames.first(), bShowMessages);
    // The checked cast tells the two apart: a dummy role is no Role object, so it yields null and
    // passes without a check.
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        // A role's own check knows no short-name part: the name rules apply.
        if (const Role* pRole = qobject_cast<const Role*>(this))
            return pRole->areAllCharsOK(INP_ROLE_NAME, strListNames.first(), bShowMessages);
        return true;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eItemType));
        return true;
    }
    QM_GUARD_END(false)
}

// The comparison is exact and case-sensitive: ab does not find AB. An empty text is turned away
// first and matches nothing.
bool Item::hasThisShortName(const QString& strShortName) const
{
    QM_GUARD_BEGIN
    if (strShortName.isEmpty())
    {
        QM_LOG_DEBUG("strShortName is empty");
        return false;
    }
    return strListShortNames.contains(strShortName, Qt::CaseSensitive);
    QM_GUARD_END(false)
}

bool Item::hasOneOfTheseShortNames(const QStringList& strListShortNamesToFind) const
{
    QM_GUARD_BEGIN
    if (strListShortNamesToFind.isEmpty())
    {
        QM_LOG_DEBUG("strListShortNames is empty");
        return false;
    }
    for (const QString& strShortName : strListShortNamesToFind)
        if (strListShortNames.contains(strShortName, Qt::CaseSensitive))
            return true;
    return false;
    QM_GUARD_END(false)
}

// first() must not be called on an empty list, so that case is answered with an empty text.
QString Item::getFirstShortName() const
{
    return strListShortNames.isEmpty() ? QString() : strListShortNames.first();
}

QStringList Item::computeShortNames() const
{
    QM_GUARD_BEGIN
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
        // No rule makes up short names for persons.
        return QStringList();
    case ORGA_ITEM_MATERIAL:
        // The material stores the short name it makes up; every item is
        // created non-const, so the cast only lifts this method's promise.
        return const_cast<Material*>(static_cast<const Material*>(this))->computeShortNames();
    // Groups land here as well and get a warning and an empty list.
    default:
        QM_LOG_WARN(QStringLiteral("Shortnames are not supported for this item type: %1").arg(eItemType));
        return QStringList();
    }
    QM_GUARD_END(QStringList())
}

bool Item::updatePropertyBox()
{
    QM_GUARD_BEGIN
    if (bClipboardCopy)
        return true;
    PropertyBoxNotices::itemChanged(this, false, true);
    return true;
    QM_GUARD_END(false)
}

// False means that there is no database. A database without an explorer window still gives true,
// as there is nothing to refresh; a clipboard copy is answered before either is looked at.
bool Item::updateExplorerMDI()
{
    QM_GUARD_BEGIN
    if (bClipboardCopy)
        return true;
    if (!pOrgaDB)
        return false;
    if (ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI())
        pExplorerMDI->itemChanged(this);
    return true;
    QM_GUARD_END(false)
}

bool Item::updateBrowserRow()
{
    QM_GUARD_BEGIN
    if (bClipboardCopy)
        return true;
    if (!pOrgaDB)
        return false;
    Browser* pBrowser = nullptr;
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
        pBrowser = pOrgaDB->getPersonBrowser();
        break;
    case ORGA_ITEM_MATERIAL:
        pBrowser = pOrgaDB->getMaterialBrowser();
        break;
    case ORGA_ITEM_WORKGROUP:
        pBrowser = pOrgaDB->getWorkgroupBrowser();
        break;
    case ORGA_ITEM_DEPARTMENT:
        pBrowser = pOrgaDB->getDepartmentBrowser();
        break;
    case ORGA_ITEM_ROLE:
        pBrowser = pOrgaDB->getRoleBrowser();
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eItemType));
        return false;
    }
    // A null browser is no failure and gives true; a kind that has no browser, such as a dummy
    // role, has already left with a warning and false.
    if (pBrowser)
        pBrowser->updateRow(this);
    return true;
    QM_GUARD_END(false)
}
