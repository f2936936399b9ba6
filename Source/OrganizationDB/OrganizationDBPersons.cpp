// The organisation database's services for persons: the login
// look-up, the person status labels and the answers that depend on the
// mapping file.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

// Answers questions about persons: who has a given login, which label belongs to a status number
// and the reverse, and what the database can store about them. Status labels come from
// strListPersonStatusLabels, set through setPersonStatusLabels, with three built-in labels as long
// as that list is empty. Questions of capability go to pDBMapper if there is one and otherwise get
// a fixed answer.
Person* OrganizationDB::getPersonByLogin(const QString& strLogin) const
{
    QM_GUARD_BEGIN
    if (strLogin.isEmpty())
    {
        QM_WARN_EMPTY(strLogin);
        return nullptr;
    }
    for (Item* pItem : aPersons.getMembersAsList())
    {
        // The unchecked cast relies on aPersons holding nothing but Person objects.
        Person* pPerson = static_cast<Person*>(pItem);
        // The comparison is exact, upper and lower case included. If two persons share a login,
        // the first in the list is returned.
        if (pPerson->getLogin() == strLogin)
            return pPerson;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

// A mapper has the last word; the interface type counts only without one. A type other than the
// two listed is logged and answered with false.
bool OrganizationDB::canAPersonHaveMultipleFullNames() const
{
    QM_GUARD_BEGIN
    if (pDBMapper)
        return pDBMapper->isPersonsAndWorkgroupsHaveMultipleFullNames();
    switch (eInterfaceType)
    {
    case INTF_NOTES:
        return false;
    case INTF_XML:
        return true;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled INTF_XXX: ") + QString::number(int(eInterfaceType)));
        return false;
    }
    QM_GUARD_END(false)
}

// An entry has the form label|number, such as "employee|1". Setting an empty list brings the
// built-in labels back.
void OrganizationDB::setPersonStatusLabels(const QStringList& strListLabels)
{
    strListPersonStatusLabels = strListLabels;
}

QString OrganizationDB::getPersonStatusLabel(int iStatus, ENUM_SEX eSex, bool) const
{
    // -1 stands for no status and gives an empty text without a warning; getPersonStatusFromLabel
    // returns the same value for an unknown label.
    QM_GUARD_BEGIN
    if (iStatus == -1)
        return QString();
    if (strListPersonStatusLabels.isEmpty())
    {
        // The sex does not change the label. An unexpected value is merely logged, and only for
        // status 1 and 2.
        const bool bKnownSex = eSex == SEX_NOT_SPECIFIED || eSex == SEX_MALE || eSex == SEX_FEMALE ||
                               eSex == SEX_NOT_APPLICABLE;
        switch (iStatus)
        {
        case 0:
            return tr("former member");
        case 1:
        case 2:
            if (!bKnownSex)
                QM_LOG_WARN(QStringLiteral("Unhandled eSex: %1").arg(int(eSex)));
            return iStatus == 1 ? tr("employee") : tr("contractor");
        default:
            QM_LOG_WARN(QStringLiteral("Unknown person status: %1").arg(iStatus));
            return QString();
        }
    }
    const QString strNumber = QString::number(iStatus);
    for (const QString& strEntry : strListPersonStatusLabels)
    {
        // Takes what follows the first bar and drops leading spaces, so "guest| 3" matches status
        // 3 and yields "guest".
        QString strCode = strEntry.section(QLatin1Char('|'), 1);
        while (strCode.startsWith(QLatin1Char(' ')))
            strCode.remove(0, 1);
        if (strCode.compare(strNumber, Qt::CaseInsensitive) == 0)
            return strEntry.section(QLatin1Char('|'), 0, 0).trimmed();
    }
    QM_LOG_WARN(QStringLiteral("Status label N° %1 not found").arg(iStatus));
    return QString();
    QM_GUARD_END(QString())
}

int OrganizationDB::getPersonStatusFromLabel(const QString& strLabel) const
{
    QM_GUARD_BEGIN
    const QString strSearch = strLabel.section(QLatin1Char('|'), 0, 0).simplified();
    QStringList strListLabels = strListPersonStatusLabels;
    if (strListLabels.isEmpty())
        strListLabels = QStringList{tr("former member") + QStringLiteral("|0"), tr("employee") + QStringLiteral("|1"),
                                    tr("contractor") + QStringLiteral("|2")};
    for (const QString& strEntry : strListLabels)
    {
        // Case and surplus spaces do not matter: "Contractor" finds "contractor|2" and gives 2.
        // Labels are tried before numbers, so "7" becomes 7 only if no label reads "7".
        if (strEntry.section(QLatin1Char('|'), 0, 0).simplified().compare(strSearch, Qt::CaseInsensitive) == 0)
            return strEntry.section(QLatin1Char('|'), 1, 1).simplified().toInt();
    }
    // A number is accepted as it stands.
    bool bNumber = false;
    const int iStatus = strSearch.toInt(&bNumber);
    return bNumber ? iStatus : -1;
    QM_GUARD_END(-1)
}

bool OrganizationDB::supportsPersonPhotos() const
{
    return pDBMapper ? pDBMapper->supportsPersonPhotos() : true;
}

// The one capability here that is denied when there is no mapper; the others default to true.
bool OrganizationDB::supportsPersonManagers() const
{
    return pDBMapper ? pDBMapper->supportsPersonManagers() : false;
}

bool OrganizationDB::supportsPersonKeywords() const
{
    return pDBMapper ? pDBMapper->supportsPersonKeywords() : true;
}

bool OrganizationDB::supportsPersonCategories() const
{
    return pDBMapper ? pDBMapper->supportsPersonCategories() : true;
}

bool OrganizationDB::supportsPersonCostRates() const
{
    return pDBMapper ? pDBMapper->supportsPersonCostRates() : true;
}

bool OrganizationDB::areUnitManagersStoredInPersonDocs() const
{
    return pDBMapper ? pDBMapper->isUnitManagersStandInPersonDocs() : true;
}

bool OrganizationDB::areWorkgroupManagersStoredInPersonDocs() const
{
    return pDBMapper ? pDBMapper->isWGManagersStandInPersonDocs() : true;
}

bool OrganizationDB::areRoleHoldersStoredInPersonDocs() const
{
    return pDBMapper ? pDBMapper->isRoleHoldersStandInPersonDocs() : true;
}
