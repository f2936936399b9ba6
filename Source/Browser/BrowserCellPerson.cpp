// The person table's columns: what a cell shows and which setter an edit
// calls.

#include "Browser/BrowserCell.h"

#include "AppWin/AppWin.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

// The getters that name a country or language and the look-ups of typed names all take the
// language from here, so that shown and typed names agree. Without an application window it falls
// back to English, as the number of QLocale::English.
int BrowserCell::applicationLanguage()
{
    return pAppWin ? static_cast<int>(pAppWin->getApplicationLanguage()) : static_cast<int>(QLocale::English);
}

// Outer spaces don't count: " France " is looked up as "France", and a text of spaces alone is
// treated as empty. For an empty text the null goes on to the item's setter as the new country.
Country* BrowserCell::countryFromText(const QString& strText)
{
    if (strText.trimmed().isEmpty() || !pAppWin)
        return nullptr;
    return pAppWin->getCountryFromString(strText.trimmed(), applicationLanguage());
}

// Works like countryFromText, with the same trimming and the same language, for the preferred
// language of a person.
Language* BrowserCell::languageFromText(const QString& strText)
{
    if (strText.trimmed().isEmpty() || !pAppWin)
        return nullptr;
    return pAppWin->getLanguageFromString(strText.trimmed(), applicationLanguage());
}

// The numbers are positions in aPersonColumns and are shared with setPersonData, so the three must
// be changed together. The cast is unchecked and relies on the caller choosing this method for
// persons only.
QVariant BrowserCell::getPersonData() const
{
    QM_GUARD_BEGIN
    const Person* pPerson = static_cast<const Person*>(pItem);
    // Lists are joined with ';' because splitNames and splitTelephoneNumbers both separate at it.
    // A comma would not do for telephone numbers, which are not split there.
    const QString strSeparator = QStringLiteral("; ");
    switch (iColumn)
    {
    case 0:
        return pPerson->getLastName();
    case 1:
        return pPerson->getFirstName();
    case 2:
        return pPerson->getInitials();
    case 3:
        return pPerson->getFullNames().join(strSeparator);
    case 4:
        return pPerson->getShortNames().join(strSeparator);
    case 5:
        return pPerson->getSexAsString(QString());
    case 6:
        return pPerson->getPosition();
    case 7:
        return pPerson->getTelephoneNumbers().join(strSeparator);
    case 8:
        return pPerson->getMobileNumber();
    case 9:
        return pPerson->getEMailAddress();
    case 10:
        return pPerson->getStatus4Display();
    case 11:
        return pPerson->getCountryAsString(applicationLanguage());
    case 12:
        return pPerson->getPreferredLanguageAsString(applicationLanguage());
    // The last three columns return integers, which lets them be sorted by size and not by their
    // digits.
    case 13:
        return pPerson->getDepartments().count();
    case 14:
        return pPerson->getWorkgroups().count();
    case 15:
        return pPerson->getRoles().count();
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled column: %1").arg(iColumn));
        return QStringLiteral("####");
    }
    QM_GUARD_END(QStringLiteral("####"))
}

// Turns the value into text once, since all writable columns of a person take text, and returns
// the answer of the setter it calls.
bool BrowserCell::setPersonData(const QVariant& aValue)
{
    QM_GUARD_BEGIN
    Person* pPerson = static_cast<Person*>(pItem);
    const QString strText = aValue.toString();
    switch (iColumn)
    {
    case 0:
        return pPerson->setLastName(strText);
    case 1:
        return pPerson->setFirstName(strText);
    case 2:
        return pPerson->setMiddleInitials(strText);
    // Empty parts are kept for both kinds of names: "A;;B" passes three parts with an empty one in
    // the middle, so B stays in third place.
    case 3:
        return pPerson->setFullNames(splitNames(strText, true), true);
    case 4:
        return pPerson->setShortNames(splitNames(strText, true), true);
    case 5:
        return pPerson->setSex(strText);
    case 6:
        return pPerson->setPosition(strText);
    // A comma stays part of a number here: "12,34; 56" gives the two numbers "12,34" and "56".
    case 7:
        return pPerson->setTelephoneNumbers(splitTelephoneNumbers(strText));
    case 8:
        return pPerson->setMobileNumber(strText);
    case 9:
        return pPerson->setEMailAddress(strText);
    case 10:
        return pPerson->setStatus(strText);
    case 11:
        return pPerson->setCountry(countryFromText(strText));
    case 12:
        return pPerson->setPreferredLanguage(languageFromText(strText));
    // Counts of departments, workgroups and roles can't be typed; they are refused without a
    // warning.
    case 13:
    case 14:
    case 15:
        return false;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled column: %1").arg(iColumn));
        return false;
    }
    QM_GUARD_END(false)
}
