/*
 * Shows the basic facts of a database as rows of a caption and a value, all of them labels that
 * cannot be edited. The constructor builds the rows through addRow, and setOrgaDB fills them and
 * can be called again for another database. Most values come straight from OrganizationDB, but
 * size and date of change require opening the database through its back end. The rows for replica
 * id, version and language are hidden when they have no value.
 */
#include "PropertyBox/PropertyTab/PropertyTabDatabaseBasics.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QLocale>

#include <memory>

PropertyTabDatabaseBasics::PropertyTabDatabaseBasics(PropertyBox* pPropertyBox, OrganizationDB* pOrgaDB)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    bIgnoreChanges = true;
    resize(427, 248);
    pTitle = addRow(tr("Title:"), {14, 3, 83, 26}, {106, 3, 317, 26}, true, true);
    pServer = addRow(tr("Server:"), {14, 30, 317, 26}, {108, 30, 313, 26}, true, true);
    pPath = addRow(tr("File + path:"), {14, 58, 83, 26}, {108, 58, 310, 26}, true, true);
    pReplicaID = addRow(tr("Replica id:"), {14, 86, 71, 26}, {108, 86, 310, 26}, false, false);
    pType = addRow(tr("Type:"), {14, 114, 83, 26}, {108, 114, 313, 26}, true, true);
    pSize = addRow(tr("Size:"), {14, 142, 83, 26}, {108, 142, 312, 26}, false, false);
    pLastModified = addRow(tr("Last modified:"), {14, 170, 83, 26}, {108, 170, 313, 26}, true, false);
    pVersion = addRow(tr("Version:"), {14, 198, 81, 26}, {108, 198, 315, 26}, true, true);
    pLanguage = addRow(tr("Language:"), {14, 222, 85, 26}, {108, 222, 361, 26}, false, false);
    // The rows must exist before this call, which uses the value labels and looks up some captions
    // without a null test.
    setOrgaDB(pOrgaDB);
    QM_GUARD_END_VOID
}

// Appends to both lists in the same step, so that a caption and its value have the same index;
// getValueLabel relies on this. The labels are children of the page, and the lists only point to
// them.
QLabel* PropertyTabDatabaseBasics::addRow(const QString& strCaption, const QRect& aCaption, const QRect& aValue,
                                          bool bWrapCaption, bool bWrapValue)
{
    auto* pCaption = new QLabel(strCaption, this);
    pCaption->setGeometry(aCaption);
    pCaption->setWordWrap(bWrapCaption);
    auto* pValue = new QLabel(this);
    pValue->setGeometry(aValue);
    pValue->setWordWrap(bWrapValue);
    listCaptions << pCaption;
    listValues << pValue;
    return pValue;
}

// Compares the whole translated caption including its colon, so "Size:" finds the row in English
// and "Size" gives null.
QLabel* PropertyTabDatabaseBasics::getValueLabel(const QString& strCaption) const
{
    for (int i = 0; i < listCaptions.size(); ++i)
        if (listCaptions.at(i)->text() == strCaption)
            return listValues.at(i);
    return nullptr;
}

QLabel* PropertyTabDatabaseBasics::getCaptionLabel(const QString& strCaption) const
{
    for (QLabel* pCaption : listCaptions)
        if (pCaption->text() == strCaption)
            return pCaption;
    return nullptr;
}

void PropertyTabDatabaseBasics::setOrgaDB(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    bIgnoreChanges = true;
    if (pPropertyBox)
        pPropertyBox->setOrgaDB(pOrgaDB);
    if (!pOrgaDB)
    {
        for (QLabel* pValue : {pServer, pPath, pTitle, pType, pLastModified})
            pValue->clear();
    }
    else
    {
        pTitle->setText(pOrgaDB->getTitle());
        const QString strServer = pOrgaDB->getServer();
        // An empty server name stands for a database on this computer.
        pServer->setText(strServer.isEmpty() ? tr("Local") : strServer);
        const QString strPath = pOrgaDB->getPath(false, false);
        pPath->setText(strPath);
        // Emptied before the look into the database, so that a failed opening leaves blanks and
        // not the figures of the database shown before.
        pSize->clear();
        pLastModified->clear();
        {
            // The block ends the life of the database and then of the interface before the
            // remaining rows are filled.
            DBInterface aDBInterface(pOrgaDB->getInterfaceType());
            if (!aDBInterface.hasFailed())
            {
                std::unique_ptr<DBDatabase> pDatabase(aDBInterface.openDatabase(
                    strServer, strPath, pOrgaDB->getReplicaID(), pOrgaDB->getDBMapper(), true));
                if (pDatabase)
                {
                    pLastModified->setText(pDatabase->getLastModifiedTimeDateAsString());
                    // 1048576 is 1024 times 1024. The cast to double keeps the fraction: 5767168
                    // bytes become "5.50 MB".
                    QString strSize =
                        QString::number(static_cast<double>(pDatabase->getSizeBytes()) / 1048576.0, 'f', 2) +
                        QStringLiteral(" MB");
                    const double dUsed = pDatabase->getPercentageUsed();
                    // A share of zero or less is left out. Otherwise 87.5 adds "87.5 % used",
                    // where %L1 writes the decimal sign of the default locale, while
                    // QString::number above uses a point in any locale.
                    if (dUsed > 0)
                        strSize += tr("  -  %L1 % used").arg(dUsed, 0, 'f', 1);
                    pSize->setText(strSize);
                }
            }
        }
        // The first match wins, so the order matters: an XML database loaded with a mapping file
        // is reported as mapped, and XML is named only when none of the earlier tests applies.
        if (pOrgaDB->isRegularBriselOrganizationDB())
            pType->setText(tr("Brisel Organization Database"));
        else if (pOrgaDB->isLotusNotesAddressbook() && !pOrgaDB->isDominoDirectory())
            pType->setText(tr("Personal address book"));
        else if (pOrgaDB->isDominoDirectory())
            pType->setText(tr("Domino Directory (server address book)"));
        else if (pOrgaDB->getDBMapper())
            pType->setText(tr("loaded with a mapping file"));
        else if (pOrgaDB->getInterfaceType() == INTF_XML)
            // The program's own file: its kind is known.
            pType->setText(tr("XML database"));
        else
            pType->setText(tr("unknown type"));

        QString strReplicaID = pOrgaDB->getReplicaID();
        const bool bReplica = !strReplicaID.isEmpty();
        // The text must equal the caption given to addRow in the constructor, as the lookup
        // returns null for any other and the result is used at once. The same holds for the
        // version and language rows.
        getCaptionLabel(tr("Replica id:"))->setVisible(bReplica);
        pReplicaID->setVisible(bReplica);
        // Splits an id without a colon into two halves: "0123456789ABCDEF" has 16 characters, so
        // the colon goes in at 8 and gives "01234567:89ABCDEF". An id that already has a colon
        // stays as it is.
        if (bReplica && !strReplicaID.contains(QLatin1Char(':')))
            strReplicaID.insert(strReplicaID.size() / 2, QLatin1Char(':'));
        pReplicaID->setText(strReplicaID);

        QString strVersion = pOrgaDB->getVersion();
        const bool bVersion = !strVersion.isEmpty();
        getCaptionLabel(tr("Version:"))->setVisible(bVersion);
        pVersion->setVisible(bVersion);
        // A negative build number is taken as none, while 0 is shown. Version "2.1" with build 45
        // reads "2.1 (Build 45)" in English; without a version the build number is not shown at
        // all.
        if (bVersion && pOrgaDB->getBuildNumber() >= 0)
            strVersion += tr(" (Build %1)").arg(pOrgaDB->getBuildNumber());
        pVersion->setText(strVersion);

        // This is the language set in the application, not a property of the database. Without a
        // main window the text is empty and the row is hidden.
        const QString strLanguage =
            pAppWin ? QLocale::languageToString(pAppWin->getApplicationLanguage()) : QString();
        getCaptionLabel(tr("Language:"))->setVisible(!strLanguage.isEmpty());
        pLanguage->setVisible(!strLanguage.isEmpty());
        pLanguage->setText(strLanguage);
    }
    AppWin::endWait();
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}
