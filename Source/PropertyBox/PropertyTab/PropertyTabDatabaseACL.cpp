/*
 * Shows which rights the current user has in a database, without letting them be changed.
 * setOrgaDB opens the database through its back end and has OrganizationDB reload its access list;
 * showAccessRights then reads the level and flags from there and sets the buttons, check boxes and
 * description. Without a database, or with an XML one, nothing is opened and the level reads "Can
 * not be evaluated". The order of the radio buttons links a level to its button, so both methods
 * depend on how the constructor builds the list.
 */
#include "PropertyBox/PropertyTab/PropertyTabDatabaseACL.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DatabaseACL.h"
#include "Functions/Functions.h"
#include "Functions/Placed.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <memory>

PropertyTabDatabaseACL::PropertyTabDatabaseACL(PropertyBox* pPropertyBox, OrganizationDB* pOrgaDB)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    bIgnoreChanges = true;
    resize(427, 248);
    pUserLabel = placed(new QLabel(tr("Current user:"), this), 204, 8, 173, 16);
    pUserField = placed(new QLineEdit(this), 204, 31, 207, 20);
    pUserField->setEnabled(false);
    pDescriptionLabel = placed(new QLabel(tr("Description:"), this), 204, 70, 101, 18);
    pDescription = placed(new QTextEdit(this), 204, 89, 207, 151);
    pDescription->setEnabled(false);
    pLevelBox = placed(new QGroupBox(tr("Access level"), this), 5, 5, 180, 160);
    pLevelBox->setEnabled(false);
    // The positions count: showAccessRights selects buttons by index 0 to 6, and setOrgaDB takes
    // the last one as "Can not be evaluated". A level added or moved here needs the same change
    // there.
    const QStringList strListLevels = {tr("Manager"), tr("Designer"), tr("Editor"), tr("Author"),
                                       tr("Reader"),  tr("Depositor"), tr("Can not be evaluated")};
    // The buttons are children of the page, as the box around them is only a frame.
    auto* pGroup = new QButtonGroup(this);
    // Qt refuses to uncheck the checked button of an exclusive group, and an auto-exclusive button
    // behaves the same way. Both are switched off so that all buttons can be cleared before one is
    // checked, or left clear for an unknown level.
    pGroup->setExclusive(false);
    for (int i = 0; i < strListLevels.size(); ++i)
    {
        // The seven buttons stand at y 20, 40 and so on to 140; the last ends at 160, inside the
        // frame that ends at 165.
        QRadioButton* pRadio = placed(new QRadioButton(strListLevels.at(i), this), 15, 20 + 20 * i, 142, 20);
        pRadio->setAutoExclusive(false);
        pRadio->setEnabled(false);
        pGroup->addButton(pRadio);
        listRadios << pRadio;
        connect(pRadio, &QRadioButton::clicked, this, &PropertyTabDatabaseACL::radioClickedHdl);
    }
    pFlagsBox = placed(new QGroupBox(tr("Access flags"), this), 5, 180, 180, 61);
    pFlagsBox->setEnabled(false);
    pCanCreate = placed(new QCheckBox(tr("Can create documents"), this), 15, 200, 142, 16);
    pCanCreate->setEnabled(false);
    pCanDelete = placed(new QCheckBox(tr("Can delete documents"), this), 15, 220, 142, 16);
    pCanDelete->setEnabled(false);
    // The frames go beneath their siblings, or they could cover the buttons and check boxes drawn
    // inside them.
    pLevelBox->lower();
    pFlagsBox->lower();
    // Must come last, as it fills the controls made above; it also ends the bIgnoreChanges phase.
    setOrgaDB(pOrgaDB);
    QM_GUARD_END_VOID
}

// The result is the translated caption, so it can only be compared with a text in the same
// language.
QString PropertyTabDatabaseACL::getCheckedLevel() const
{
    for (QRadioButton* pRadio : listRadios)
        if (pRadio->isChecked())
            return pRadio->text();
    return QString();
}

void PropertyTabDatabaseACL::setOrgaDB(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    bIgnoreChanges = true;
    if (pPropertyBox)
        pPropertyBox->setOrgaDB(pOrgaDB);
    // No access list is read in this case, so user, description and flags are emptied to leave
    // nothing from a database shown before. The early return has to clear bIgnoreChanges itself.
    if (!pOrgaDB || pOrgaDB->getInterfaceType() == INTF_XML)
    {
        for (QRadioButton* pRadio : listRadios)
            pRadio->setChecked(false);
        listRadios.last()->setChecked(true);
        pDescription->clear();
        pUserField->clear();
        pCanCreate->setChecked(false);
        pCanDelete->setChecked(false);
        bIgnoreChanges = false;
        return;
    }
    QString strUser;
    {
        // The back end and the second database go before the page shows
        // anything, so that no Notes object outlives this look.
        DBInterface aDBInterface(pOrgaDB->getInterfaceType());
        // If the back end fails, the user field stays empty. In that case, or when the database
        // does not open, no reload takes place and the page shows the rights that OrganizationDB
        // already holds.
        if (!aDBInterface.hasFailed())
        {
            strUser = Functions::abbreviateHierName(aDBInterface.getUserName(true));
            // Declared after aDBInterface and in an inner block, so the database is deleted before
            // the interface that opened it.
            std::unique_ptr<DBDatabase> pDatabase(aDBInterface.openDatabase(
                pOrgaDB->getServer(), pOrgaDB->getPath(false, false), pOrgaDB->getReplicaID(),
                pOrgaDB->getDBMapper(), false));
            if (pDatabase)
                pOrgaDB->reloadDatabaseACL(pDatabase.get());
        }
    }
    pUserField->setText(strUser);
    showAccessRights();
    AppWin::endWait();
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Works only on the access list held by OrganizationDB and opens nothing, so it can be repeated at
// little cost, as the click handler does.
void PropertyTabDatabaseACL::showAccessRights()
{
    QM_GUARD_BEGIN
    for (QRadioButton* pRadio : listRadios)
        pRadio->setChecked(false);
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        pDescription->clear();
        return;
    }
    const DatabaseACL& rACL = pOrgaDB->getDatabaseACL();
    // The flags are read on their own and not derived from the level, so two users with the same
    // level can show different check boxes.
    pCanCreate->setChecked(rACL.canCreateDocuments());
    pCanDelete->setChecked(rACL.canDeleteDocuments());
    // Stays -1 when no button fits. ACL_READER, for example, gives 4 and checks the fifth button,
    // while a level outside the cases leaves all buttons clear and the description empty.
    int iRadio = -1;
    QString strDescription;
    switch (rACL.getAccessLevel())
    {
    case DatabaseACL::ACL_MANAGER:
        iRadio = 0;
        strDescription =
            tr("You can create and/or maintain any type of data set or document, including the ACL.");
        break;
    case DatabaseACL::ACL_DESIGNER:
        iRadio = 1;
        strDescription = tr("You can create and/or edit any data document and/or design document.");
        break;
    case DatabaseACL::ACL_EDITOR:
        iRadio = 2;
        strDescription = tr("You can create and/or edit any data document.");
        break;
    case DatabaseACL::ACL_AUTHOR:
        iRadio = 3;
        strDescription = tr("You can create and/or edit your own data documents and examine existing ones in the "
                            "database.");
        break;
    case DatabaseACL::ACL_READER:
        iRadio = 4;
        strDescription = tr("You can view data but cannot change anything.");
        break;
    case DatabaseACL::ACL_DEPOSITOR:
        iRadio = 5;
        strDescription = tr("You can add new data documents to a database, but cannot read any.");
        break;
    case DatabaseACL::ACL_NOT_EVALUATED: iRadio = 6; break;
    default:
        // No access, or a level outside the scale: nothing to check, and no
        // description left over from another database.
        QM_LOG_WARN(QStringLiteral("Unhandled iNotesDBAccessLevel: %1").arg(rACL.getAccessLevel()));
        break;
    }
    if (iRadio >= 0)
        listRadios.at(iRadio)->setChecked(true);
    pDescription->setPlainText(strDescription);
    QM_GUARD_END_VOID
}

// Undoes the effect of a click: the buttons are not exclusive, so a click could leave two checked
// or none, and the stored level is shown again instead.
void PropertyTabDatabaseACL::radioClickedHdl()
{
    showAccessRights();
}
