// The current user's rights to the database: what the user is told when the
// database loads, and what the edit commands and saving are refused.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

// Turns the access control list held in aDatabaseACL into what the user is told and may do.
// reloadDatabaseACL has a DBDatabase fill that member, and evaluateCurrentUsersAccessRights reads
// it to decide whether loading goes on, naming the limits to the user on the way.
// isCreatingAllowed and isDeletingAllowed read the same member and grant the right as long as no
// list has been loaded. isSavingRefused builds on isSavingAllowed and adds the message, so its
// caller has to stop on true.
bool OrganizationDB::evaluateCurrentUsersAccessRights(const QString& strLoginName)
{
    QM_GUARD_BEGIN
    if (eInterfaceType == INTF_XML)
        return true;
    // The title may still be empty at this point; the mapping file's title then stands in, so that
    // the messages can name the database.
    QString strName = strTitle;
    if (strName.isEmpty() && pDBMapper)
        strName = pDBMapper->getTitle();
    const QString strBoxTitle =
        strLoginName.isEmpty() ? tr("Verifying Access Rights") : tr("Notes-Login: ") + strLoginName;
    const bool bCanDelete = aDatabaseACL.canDeleteDocuments();
    const QString strNoDelete = tr("You cannot delete any items (persons, roles, perspectives etc.).");
    const QString strLimited = tr("You have limited access to this database: '%1'.").arg(strName);
    AppWin::endWait();

    const int eAccessLevel = aDatabaseACL.getAccessLevel();
    switch (eAccessLevel)
    {
    case DatabaseACL::ACL_NOT_EVALUATED:
    {
        QString strText = tr("Your access rights for the database '%1' cannot be evaluated. It may be that you will "
                             "not be able to open it properly, or to save any changes.\n\nWould you like to open it "
                             "nevertheless?")
                              .arg(strName);
        if (!bCanDelete)
            strText += QStringLiteral("\n\n") + strNoDelete;
        // Only an explicit Ok opens the database; Cancel is the preset button.
        return Prompter::question(nullptr, strBoxTitle, strText, QMessageBox::Ok | QMessageBox::Cancel,
                                  QMessageBox::Cancel) == QMessageBox::Ok;
    }
    case DatabaseACL::ACL_NO_ACCESS:
        // The answer cannot change anything: the database is not loaded.
        Prompter::question(
            nullptr, strBoxTitle,
            tr("The database '%1' cannot be loaded because you do not have the appropriate access-rights.")
                .arg(strName),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        return false;
    case DatabaseACL::ACL_DEPOSITOR:
    {
        QString strText = strLimited + QStringLiteral("\n") +
                          tr("Maybe not all organizational units will be displayed and you are neither allowed to "
                             "save any changes nor to create new items.");
        if (!bCanDelete)
            strText += QStringLiteral("\n\n") + strNoDelete;
        Prompter::warning(nullptr, strBoxTitle, strText, QMessageBox::Ok);
        return true;
    }
    // Unlike the depositor, a reader gets no extra sentence about deleting, even if bCanDelete is
    // false.
    case DatabaseACL::ACL_READER:
        Prompter::warning(nullptr, strBoxTitle,
                          strLimited + QStringLiteral("\n") +
                              tr("All organizational units will be displayed but you are neither allowed to save "
                                 "any changes nor to create new items."),
                          QMessageBox::Ok);
        return true;
    case DatabaseACL::ACL_AUTHOR:
    case DatabaseACL::ACL_EDITOR:
    case DatabaseACL::ACL_DESIGNER:
    case DatabaseACL::ACL_MANAGER:
        // From author upwards the database opens without a message unless deleting is denied.
        if (!bCanDelete)
            Prompter::warning(nullptr, strBoxTitle, strLimited + QStringLiteral("\n\n") + strNoDelete,
                              QMessageBox::Ok);
        return true;
    // A level without a case of its own is logged and does not keep the database from loading.
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled database access level: %1").arg(eAccessLevel));
        return true;
    }
    QM_GUARD_END(false)
}

// The list is read straight into aDatabaseACL, which the rights queries use from then on. With a
// null database it stays as it was and the result is false.
bool OrganizationDB::reloadDatabaseACL(DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_WARN_NULL(pDBDatabase);
        return false;
    }
    return pDBDatabase->loadDatabaseACL(&aDatabaseACL);
    QM_GUARD_END(false)
}

bool OrganizationDB::isCreatingAllowed() const
{
    QM_GUARD_BEGIN
    return !aDatabaseACL.hasBeenLoaded() || aDatabaseACL.canCreateDocuments();
    QM_GUARD_END(false)
}

bool OrganizationDB::isDeletingAllowed() const
{
    QM_GUARD_BEGIN
    return !aDatabaseACL.hasBeenLoaded() || aDatabaseACL.canDeleteDocuments();
    QM_GUARD_END(false)
}

// Example: an author without the right to create fails the first test and passes the second, so
// saving is allowed; a reader without that right fails both.
bool OrganizationDB::isSavingAllowed() const
{
    // An author whose entry forbids creating still changes the documents
    // that exist; a new item of his is refused when its document is saved.
    return isCreatingAllowed() || aDatabaseACL.getAccessLevel() == DatabaseACL::ACL_AUTHOR;
}

// The sense is reversed against isSavingAllowed: true means stop, and the user has already been
// told.
bool OrganizationDB::isSavingRefused() const
{
    if (isSavingAllowed())
        return false;
    QM_LOG_WARN(QStringLiteral("No right to save documents in this database: saving refused"));
    AppWin::endWait();
    Prompter::information(nullptr, tr("Saving Database..."),
                          tr("You are not allowed to save changes in this database."), QMessageBox::Ok);
    return true;
}
