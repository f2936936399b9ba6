// Person attributes: status, sex, salutation, title, employee ID, login,
// position and birthday; the selection; the photo file name.

#include "Items/Person.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

namespace
{
// Stores a changed value and marks the person the way every plain setter does.
template <typename T>
bool storeIfChanged(T* pField, const T& rNewValue, bool* pbChanged)
{
    *pbChanged = !(*pField == rNewValue);
    // An equal value is not written and *pbChanged becomes false, which is how the setters know to
    // skip markModified() and any refresh.
    if (*pbChanged)
        *pField = rNewValue;
    return true;
}
} // namespace

bool Person::setStatus(int iNewStatus)
{
    QM_GUARD_BEGIN
    bool bChanged = false;
    storeIfChanged(&eStatus, iNewStatus, &bChanged);
    if (bChanged)
        markModified();
    return true;
    QM_GUARD_END(false)
}

// Turns the label into its number through the database and hands over to the int overload, which
// does the comparing and marking. A person without a database cannot resolve a label, so the
// status stays as it was and the result is false.
bool Person::setStatus(const QString& strLabel)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return setStatus(pOrgaDB->getPersonStatusFromLabel(strLabel));
    QM_GUARD_END(false)
}

// The database's own label for status and sex wins. The built-in texts below serve a person
// without a database, and a status for which the database gives an empty label.
QString Person::getStatus4Display() const
{
    QM_GUARD_BEGIN
    if (OrganizationDB* pOrgaDB = getOrgaDB())
    {
        const QString strLabel = pOrgaDB->getPersonStatusLabel(eStatus, eSex, false);
        if (!strLabel.isEmpty())
            return strLabel;
    }
    switch (eStatus)
    {
    // -1 shows nothing and is accepted silently, while an unknown number such as 7 also shows
    // nothing but logs an error.
    case -1:
        return QString();
    case 0:
        return tr("former member");
    case 1:
    case 2:
        // The text does not depend on the sex: this switch just reports a value outside the
        // enumeration, and the status text is returned in that case too.
        switch (eSex)
        {
        case SEX_NOT_SPECIFIED:
        case SEX_MALE:
        case SEX_FEMALE:
        case SEX_NOT_APPLICABLE:
            break;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled this->eSex: %1").arg(int(eSex)));
            break;
        }
        return eStatus == 1 ? tr("employee") : tr("contractor");
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eStatus: %1").arg(eStatus));
        return QString();
    }
    QM_GUARD_END(QString())
}

bool Person::setSex(ENUM_SEX eNewSex)
{
    QM_GUARD_BEGIN
    bool bChanged = false;
    storeIfChanged(&eSex, eNewSex, &bChanged);
    if (bChanged)
        markModified();
    return true;
    QM_GUARD_END(false)
}

bool Person::setSex(const QString& strSex)
{
    QM_GUARD_BEGIN
    return setSex(getSexFromString(strSex));
    QM_GUARD_END(false)
}

// Gives the code that getSexFromString() reads back: SEX_MALE becomes "2", and "2" becomes
// SEX_MALE again. Both tables have to change together, or the sex flips on the way back.
QString Person::getSexAsChar(ENUM_SEX eSex)
{
    QM_GUARD_BEGIN
    // The stored codes swap male and female against the enumeration.
    switch (eSex)
    {
    case SEX_NOT_SPECIFIED:
        return QStringLiteral("0");
    case SEX_MALE:
        return QStringLiteral("2");
    case SEX_FEMALE:
        return QStringLiteral("1");
    case SEX_NOT_APPLICABLE:
        return QStringLiteral("9");
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled sex: ") + QString::number(int(eSex)));
        return QString();
    }
    QM_GUARD_END(QString())
}

// Accepts the codes of getSexAsChar() and, in any letter case, the words "male" and "female" and
// their translations, so "Female" gives SEX_FEMALE. Empty text means not specified and is not
// logged; unknown text gives the same value with a warning.
ENUM_SEX Person::getSexFromString(const QString& strSex)
{
    QM_GUARD_BEGIN
    if (strSex.isEmpty())
        return SEX_NOT_SPECIFIED;
    // The stored codes swap male and female against the enumeration.
    if (strSex == QLatin1String("1") || strSex.compare(QLatin1String("female"), Qt::CaseInsensitive) == 0 ||
        strSex.compare(tr("female"), Qt::CaseInsensitive) == 0)
        return SEX_FEMALE;
    if (strSex == QLatin1String("2") || strSex.compare(QLatin1String("male"), Qt::CaseInsensitive) == 0 ||
        strSex.compare(tr("male"), Qt::CaseInsensitive) == 0)
        return SEX_MALE;
    if (strSex == QLatin1String("9"))
        return SEX_NOT_APPLICABLE;
    if (strSex == QLatin1String("0") || strSex == QLatin1String("-"))
        return SEX_NOT_SPECIFIED;
    QM_LOG_WARN(QStringLiteral("Gender not catched: ") + strSex);
    return SEX_NOT_SPECIFIED;
    QM_GUARD_END(SEX_NOT_SPECIFIED)
}

QString Person::getSexAsString(const QString& strDefault) const
{
    QM_GUARD_BEGIN
    switch (eSex)
    {
    case SEX_MALE:
        return tr("male");
    case SEX_FEMALE:
        return tr("female");
    default:
        return strDefault;
    }
    QM_GUARD_END(strDefault)
}

bool Person::setSalutation(const QString& strNewSalutation)
{
    QM_GUARD_BEGIN
    bool bChanged = false;
    storeIfChanged(&strSalutation, strNewSalutation, &bChanged);
    if (bChanged)
        markModified();
    return true;
    QM_GUARD_END(false)
}

bool Person::setTitle(const QString& strNewTitle)
{
    QM_GUARD_BEGIN
    bool bChanged = false;
    storeIfChanged(&strTitle, strNewTitle, &bChanged);
    if (!bChanged)
        return true;
    markModified();
    // The title is part of the display name on the department boxes.
    updateBusinessCards();
    return true;
    QM_GUARD_END(false)
}

bool Person::setEmployeeID(const QString& strNewEmployeeID)
{
    QM_GUARD_BEGIN
    bool bChanged = false;
    storeIfChanged(&strEmployeeID, strNewEmployeeID, &bChanged);
    if (bChanged)
        markModified();
    return true;
    QM_GUARD_END(false)
}

bool Person::setPosition(const QString& strNewPosition)
{
    QM_GUARD_BEGIN
    bool bChanged = false;
    storeIfChanged(&strPosition, strNewPosition, &bChanged);
    if (bChanged)
        markModified();
    return true;
    QM_GUARD_END(false)
}

// Unlike the plain setters this one can refuse: a login held by another person of the database
// leaves the old one in place, warns the user and returns false. Empty logins skip the check, so
// many persons may have none. Without a database there is nobody to compare with, and the login is
// stored unchecked.
bool Person::setLogin(const QString& strNewLogin)
{
    QM_GUARD_BEGIN
    if (strNewLogin == strLogin)
        return true;
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!strNewLogin.isEmpty() && pOrgaDB)
    {
        Person* pOther = pOrgaDB->getPersonByLogin(strNewLogin);
        if (pOther && pOther != this)
        {
            Prompter::warning(nullptr, tr("Setting Login..."),
                              tr("The login '%1' has already been assigned to '%2'.\nPlease choose a different "
                                 "login for '%3'.")
                                  .arg(strNewLogin, pOther->getFirstFullName(), getFirstFullName()),
                              QMessageBox::Ok);
            return false;
        }
    }
    strLogin = strNewLogin;
    markModified();
    return true;
    QM_GUARD_END(false)
}

bool Person::setBirthday(const QDate& aNewBirthday)
{
    QM_GUARD_BEGIN
    bool bChanged = false;
    storeIfChanged(&aBirthday, aNewBirthday, &bChanged);
    if (bChanged)
        markModified();
    return true;
    QM_GUARD_END(false)
}

// 1 January 1900 counts as no birthday, just like an invalid date. setBirthday() stores both
// without complaint, so ask here before using the date.
bool Person::isBirthdaySet() const
{
    QM_GUARD_BEGIN
    return aBirthday.isValid() && aBirthday != QDate(1900, 1, 1);
    QM_GUARD_END(false)
}

// Deselecting a person that is not selected ends at once. Selecting one again runs through, so the
// table and the other kinds are still brought in line.
void Person::setSelected(bool bSelect, bool bSelectInTable, bool bAddToTableSelection, bool bUnselectOthers)
{
    QM_GUARD_BEGIN
    if (bSelect == isSelected() && !bSelect)
        return;
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Only selecting takes the selection away from the other kinds.
    if (bUnselectOthers && bSelect && pOrgaDB)
    {
        pOrgaDB->selectAllWorkgroups(false);
        pOrgaDB->selectAllDepartments(false);
        pOrgaDB->selectAllRoles(false);
        pOrgaDB->selectAllMaterials(false);
    }
    // The flag has to be set before isSomethingSelected() is asked below, or the application
    // window could get the state from before this call.
    setSelectedFlag(bSelect);
    if (bSelectInTable && pOrgaDB)
    {
        if (Browser* pBrowser = pOrgaDB->getPersonBrowser())
            pBrowser->selectItem(this, bSelect, bAddToTableSelection);
    }
    if (pAppWin)
    {
        const bool bSomethingSelected = pOrgaDB && pOrgaDB->isSomethingSelected();
        pAppWin->setSomethingSelected(bSomethingSelected, bSomethingSelected, bSomethingSelected);
    }
    QM_GUARD_END_VOID
}

// The last name comes before the first: "Ann" and "Smith" give "Person.Smith.Ann". With both
// empty, the full name up to its first comma is used, so "Smith, Ann" gives "Person.Smith". No
// extension is added, and two persons with the same names get the same file name.
QString Person::computePhotoFileName(const QString& strFullName, const QString& strFirstName,
                                     const QString& strLastName)
{
    QM_GUARD_BEGIN
    QString strFileName = QStringLiteral("Person");
    if (!strLastName.isEmpty())
        strFileName += QLatin1Char('.') + strLastName;
    if (!strFirstName.isEmpty())
        strFileName += QLatin1Char('.') + strFirstName;
    if (strLastName.isEmpty() && strFirstName.isEmpty())
        strFileName += QLatin1Char('.') + strFullName.section(QLatin1Char(','), 0, 0);
    // The name becomes an attachment and a file beside the database: no part
    // of it may name another directory or a device. "/" has always become
    // "-"; the other separators and reserved characters go the same way.
    for (QChar& rChar : strFileName)
    {
        // One character replaces one, so the length stays: last name "Miller/Jones" with first
        // name "Ann" ends as "Person.Miller-Jones.Ann". Control characters below 0x20 turn into
        // "-" as well.
        if (rChar.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(rChar))
            rChar = QLatin1Char('-');
    }
    return strFileName;
    QM_GUARD_END(QString())
}

QString Person::computePhotoFileName() const
{
    QM_GUARD_BEGIN
    return computePhotoFileName(getFirstFullName(), strFirstName, strLastName);
    QM_GUARD_END(QString())
}

bool Person::setNewPhoto(const QPixmap& aNewPhoto)
{
    QM_GUARD_BEGIN
    const bool bResult = Item::setNewPhoto(aNewPhoto);
    if (bResult)
        invalidatePersonControls();
    return bResult;
    QM_GUARD_END(false)
}
