// The tool window's rows of Notes address books: a header row per book the
// settings name, and below the one open book its persons or groups.

#include "DragAndDrop/DragListDlg.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "DragAndDrop/DragListWidget.h"
#include "Functions/Functions.h"
#include "Functions/PictureReader.h"
#include "Items/Person.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace
{
// strCharacters is a set and not a prefix: leading characters go as long as each is in the set, in
// whatever order they come. A text made only of such characters becomes empty.
QString withoutLeading(const QString& strText, const QString& strCharacters)
{
    int iStart = 0;
    while (iStart < strText.size() && strCharacters.contains(strText.at(iStart)))
        ++iStart;
    return strText.mid(iStart);
}

// The quote in front and the colon and quote behind are what DragListWidget::isAddressbook
// recognises a header by, so both must change together. A title of " Names" becomes "NAMES:" with
// the quotes included.
QString headerText(const QString& strTitle)
{
    return QLatin1Char('"') + withoutLeading(strTitle, QStringLiteral(" ")).toUpper() + QStringLiteral(":\"");
}

// A title as the header shows it or as configured, for comparing.
QString bareTitle(QString strTitle)
{
    // Blanks at the ends go and runs of blanks shrink to one, so spacing alone does not keep two
    // titles apart.
    strTitle = strTitle.simplified();
    if (strTitle.startsWith(QLatin1Char('"')))
        strTitle.remove(0, 1);
    // Colons and quotes at the end are removed in any order. The header text "NAMES:" with its
    // quotes is thus reduced to NAMES, which matches a configured title Names once case is
    // ignored.
    while (strTitle.endsWith(QLatin1Char('"')) || strTitle.endsWith(QLatin1Char(':')))
        strTitle.chop(1);
    return strTitle;
}
} // namespace

// The list is emptied here already because loadAddressbooks returns before its own clear when no
// books are configured.
bool DragListDlg::loadObjectsOfAddressbooks()
{
    QM_GUARD_BEGIN
    pListWidget->clear();
    return loadAddressbooks();
    QM_GUARD_END(false)
}

QString DragListDlg::cleanAddressbookName(const QString& strName) const
{
    // Without a database the delimiter is not known: only blanks go.
    QString strLeading = QStringLiteral(" ");
    if (pOrgaDB)
        strLeading += pOrgaDB->getDepartmentPathDelimiter();
    // With a backslash as delimiter, " \names.nsf" becomes "names.nsf". The next step turns
    // "Srv!!\mail\names.nsf" into "Srv!!mail\names.nsf", so the path behind the server does not
    // start with a backslash.
    QString strClean = withoutLeading(strName, strLeading);
    strClean.replace(QStringLiteral("!!\\"), QStringLiteral("!!"));
    return strClean;
}

// Adds the header rows of the configured books and the entries of an open one. A book that fails
// is gathered into one message at the end and the result is still true; false means that the Notes
// interface could not be used.
bool DragListDlg::loadAddressbooks()
{
    QM_GUARD_BEGIN
    MySettings aSettings;
    // The cut at MAX_ADDRESSBOOKS keeps each index below within the bitset, whose test and set
    // throw beyond it.
    const QStringList strListNames = aSettings.getAddressBookPaths().mid(0, MAX_ADDRESSBOOKS);
    const QStringList strListTitles = aSettings.getAddressBookTitles();
    if (strListNames.isEmpty())
    {
        Prompter::information(nullptr, tr("Loading Address Book(s)..."),
                              tr("There are no address books defined.\nThey can be set in 'EDIT -> PROPERTIES."));
        return true;
    }
    // A single configured book is opened without being asked for; with several, the bits set by
    // openAddressbook decide.
    if (strListNames.count() == 1)
        aAddressbookOpen.set(0);
    if (pAppWin)
        pAppWin->myWait(true, tr("Loading address books..."));
    pListWidget->clear();
    DBInterface aDBInterface(INTF_NOTES);
    // This return comes before the title list is cleared, so the titles of the previous load stay.
    // It also has to end the wait message begun above.
    if (aDBInterface.hasFailed())
    {
        if (pAppWin)
            pAppWin->myWait(false, QString());
        return false;
    }
    strListAddressbookTitles.clear();
    // Photos are detached one at a time into a directory of this fill only,
    // which goes with everything in it when the fill ends.
    QTemporaryDir aPhotoDir;
    // If no directory could be made the path stays empty. loadAddressbookPhoto then returns no
    // picture and the rows get the standard icon.
    strPhotoDir = aPhotoDir.isValid() ? aPhotoDir.path() : QString();
    QStringList strListFailures;
    for (int i = 0; i < strListNames.count(); ++i)
    {
        const QString strName = cleanAddressbookName(strListNames.at(i));
        const QString strTitle = withoutLeading(strListTitles.value(i), QStringLiteral(" "));
        // The title is kept even when the name turns out empty and the book is skipped. A title's
        // position must equal the book's index in the settings, since that same number selects its
        // bit in aAddressbookOpen. A missing title counts as empty.
        strListAddressbookTitles.append(strTitle);
        if (strName.isEmpty())
            continue;
        if (!loadAddressbook(&aDBInterface, strName, strTitle, aAddressbookOpen.test(static_cast<size_t>(i))))
            strListFailures.append(QLatin1Char('\'') + strTitle + QLatin1Char('\''));
    }
    // The directory vanishes with this call, so its path must not outlive it.
    strPhotoDir.clear();
    if (pAppWin)
        pAppWin->myWait(false, QString());
    if (!strListFailures.isEmpty())
        Prompter::information(nullptr, tr("Loading Address Books..."),
                              tr("The following address book databases\ncould not properly be loaded. Maybe some "
                                 "(or all) entries are missing:\n%1.")
                                  .arg(strListFailures.join(QLatin1Char('\n'))));
    return true;
    QM_GUARD_END(false)
}

bool DragListDlg::loadAddressbook(DBInterface* pDBInterface, const QString& strName, const QString& strTitle,
                                  bool bOpen)
{
    QM_GUARD_BEGIN
    if (!pDBInterface)
    {
        QM_LOG_NULL(pDBInterface);
        return false;
    }
    if (pAppWin)
        pAppWin->myWait(true, tr("Loading address book '%1'...").arg(strTitle));
    // The item adds itself at the end of the list, and the book's entries follow it directly.
    // getThisAddressBookAsStringLists depends on this order, which a sorted list would destroy.
    // The header comes before the book is opened, so a closed or failing book has its row as well.
    auto* pHeader = new QListWidgetItem(bOpen ? aPixmapBookOpen : aPixmapBookClosed, headerText(strTitle), pListWidget);
    pHeader->setData(Qt::UserRole, strName);
    if (!bOpen)
        return true;
    // "Srv!!mail\names.nsf" gives the server "Srv" and the path "mail\names.nsf". A name without
    // "!!" leaves the server empty and is the path as a whole.
    QString strServer;
    QString strPath = strName;
    if (strName.contains(QLatin1String("!!")))
    {
        strServer = strName.section(QStringLiteral("!!"), 0, 0);
        strPath = strName.section(QStringLiteral("!!"), 1);
    }
    std::unique_ptr<DBDatabase> pDBDatabase(pDBInterface->openAddressbook(strServer, strPath, QString(), true));
    if (!pDBDatabase)
        return false;
    const bool bPersons = getMode() == DRAG_MODE_ADDRESSBOOK_PERSONS;
    DBTable* pDBTable = bPersons ? pDBDatabase->loadAddressbookPersonsTable(false)
                                 : pDBDatabase->loadAddressbookWorkgroupsTable(false);
    // The smart pointer frees the database object, but each way out after a successful open closes
    // the database explicitly first.
    if (!pDBTable)
    {
        pDBDatabase->close();
        return false;
    }
    // The key names the book as configured, so that a drop opens the same
    // book, on its server when it has one.
    const QString strKeySuffix = QLatin1Char(';') + strName;
    // One failing record makes the result false but does not end the walk; the rows loaded so far
    // stay in the list.
    bool bResult = true;
    int iCount = 0;
    // The walk deletes each record when it moves on and the last at its end.
    for (DataSet* pDataSet = pDBTable->getFirstDocument(); pDataSet; pDataSet = pDBTable->getNextDocument(pDataSet))
    {
        ++iCount;
        if (pAppWin)
            pAppWin->myWait(true, tr("Loading address book '%1'...").arg(strTitle) +
                                      (bPersons ? tr(", person: ") : tr(", workgroup: ")) + QString::number(iCount));
        // The load call stands left of && on purpose. The other way round, the first failure would
        // keep all later records from being loaded.
        if (bPersons)
            bResult = loadPersonIntoListBox(pDataSet, strKeySuffix) && bResult;
        else
            bResult = loadWorkgroupIntoListBox(pDataSet, strKeySuffix) && bResult;
    }
    // The loop ends on a null record, which alone does not tell a finished walk from a broken one,
    // so the table is asked.
    if (pDBTable->hasWalkFailed())
        bResult = false;
    pDBDatabase->closeTable(pDBTable);
    pDBDatabase->close();
    return bResult;
    QM_GUARD_END(false)
}

// "Miller", "Anna" and "B" give "Miller, Anna B"; a last name alone stays without a comma. Without
// a last name the result is empty, whatever the other parts hold.
QString DragListDlg::getNameWithLastNameFirst(const QString& strLastName, const QString& strFirstName,
                                              const QString& strMiddleInitial)
{
    if (strLastName.isEmpty())
        return QString();
    QString strName = strLastName;
    if (!strFirstName.isEmpty() || !strMiddleInitial.isEmpty())
        strName += QStringLiteral(", ");
    strName += strFirstName;
    if (!strMiddleInitial.isEmpty())
        strName += QLatin1Char(' ') + strMiddleInitial;
    return strName;
}

// Returns a null pixmap when there is no directory or no photo, and the caller then falls back to
// the standard icon. The file is removed after each record, so that the next one finds the name
// free.
QPixmap DragListDlg::loadAddressbookPhoto(DataSet* pDataSet)
{
    if (strPhotoDir.isEmpty())
        return QPixmap();
    // A name of the program's own: a full name holds '/' and would make a path.
    const QString strFile = strPhotoDir + QStringLiteral("/photo");
    QPixmap aPhoto;
    if (pDataSet->detachGlobalAttachment(QStringLiteral("ContactPhoto"), strFile))
        aPhoto = PictureReader().readFilePixmap(strFile);
    QFile::remove(strFile);
    return aPhoto;
}

// Adds one row for a person record. False counts the book among the failed ones, which also
// happens when the window has no database or the record has no full name.
bool DragListDlg::loadPersonIntoListBox(DataSet* pDataSet, const QString& strKeySuffix)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_WARN("getOrgaDB() is NULL");
        return false;
    }
    if (!pDataSet)
    {
        QM_LOG_WARN("pDataSet is NULL");
        return false;
    }
    QString strFirstName = pDataSet->loadTextField(QStringLiteral("FirstName"));
    QString strMiddleInitial = pDataSet->loadTextField(QStringLiteral("MiddleInitial"));
    // A last name stored with a hierarchy is cut at the first slash: "Miller/Sales" becomes
    // "Miller". Line breaks at its end would spoil the one-line label.
    QString strLastName = pDataSet->loadTextField(QStringLiteral("LastName")).section(QLatin1Char('/'), 0, 0);
    while (strLastName.endsWith(QLatin1Char('\n')))
        strLastName.chop(1);
    const QStringList strListFullNames = pDataSet->loadTextList2(QStringLiteral("FullName"));
    if (strListFullNames.isEmpty())
    {
        QM_LOG_WARN("No fullname given.");
        return false;
    }
    // Address books store canonical names ("CN=.../OU=..."): the parts are
    // taken from the abbreviated form.
    const QString strFullName = Functions::abbreviateHierName(strListFullNames.first());
    // Only a record without a last name takes its name from the full name. The parts are expected
    // as last name, first name and middle initial, and they replace the fields read above
    // together, so the two sources are not mixed.
    if (strLastName.isEmpty())
    {
        const QStringList strListParts = Functions::extractHierNameParts(strFullName.section(QLatin1Char('/'), 0, 0));
        if (strListParts.count() >= 3)
        {
            strLastName = strListParts.at(0);
            strFirstName = strListParts.at(1);
            strMiddleInitial = strListParts.at(2);
        }
    }
    QString strLabel = getNameWithLastNameFirst(strLastName, strFirstName, strMiddleInitial);
    // For "Anna Miller/Sales/Main" the part behind the first slash is added, which gives "Miller,
    // Anna Sales/Main".
    if (isShowWithCertifiers())
        strLabel += QLatin1Char(' ') + strFullName.section(QLatin1Char('/'), 1);
    // Note ID 2314 in the book names.nsf gives the key "2314;names.nsf".
    // DragListWidget::addSelectedItems splits it again at the semicolon.
    const QString strKey = QString::number(pDataSet->getNoteID()) + strKeySuffix;
    QPixmap aIcon = loadAddressbookPhoto(pDataSet);
    if (aIcon.isNull() && pAppWin)
        aIcon = pAppWin->getPixmapPerson(false, SEX_NOT_SPECIFIED);
    auto* pEntry = aIcon.isNull() ? new QListWidgetItem(strLabel, pListWidget)
                                  : new QListWidgetItem(QIcon(aIcon), strLabel, pListWidget);
    pEntry->setData(Qt::UserRole, strKey);
    return true;
    QM_GUARD_END(false)
}

// Unlike the person rows, these need no database. A group whose name is empty or only blanks gets
// no row, but that does not count as a failure.
bool DragListDlg::loadWorkgroupIntoListBox(DataSet* pDataSet, const QString& strKeySuffix)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_WARN("pDataSet is NULL");
        return false;
    }
    const QString strLabel = withoutLeading(pDataSet->loadTextField(QStringLiteral("ListName")), QStringLiteral(" "));
    if (strLabel.isEmpty())
        return true;
    const QPixmap aIcon = pAppWin ? pAppWin->getPixmapWorkgroup() : QPixmap();
    auto* pEntry = new QListWidgetItem(QIcon(aIcon), strLabel, pListWidget);
    pEntry->setData(Qt::UserRole, QString(QString::number(pDataSet->getNoteID()) + strKeySuffix));
    return true;
    QM_GUARD_END(false)
}

// Searches the titles kept by the last load, so before the first load nothing is found. Of several
// books with equal titles the first one wins.
int DragListDlg::whichNoIsThisBook(const QString& strTitleText) const
{
    QM_GUARD_BEGIN
    const QString strWanted = bareTitle(strTitleText);
    for (int i = 0; i < strListAddressbookTitles.count(); ++i)
        if (bareTitle(strListAddressbookTitles.at(i)).compare(strWanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
    QM_GUARD_END(-1)
}

int DragListDlg::checkedBookNo(const QString& strTitleText) const
{
    const int iNo = whichNoIsThisBook(strTitleText);
    if (iNo == -1)
    {
        QM_LOG_ERROR(QStringLiteral("iAddressbookNo == -1, strAddressbookTitle = ") + strTitleText);
        return -1;
    }
    // The number goes straight into the bitset, which throws beyond its size, so the callers take
    // it only from here.
    if (iNo >= MAX_ADDRESSBOOKS)
    {
        QM_LOG_ERROR(QStringLiteral("iAddressbookNo > MAX_ADDRESSBOOKS, strAddressbookTitle = ") + strTitleText);
        return -1;
    }
    return iNo;
}

// The book is found by its title alone; the name is not used. An unknown title counts as closed.
bool DragListDlg::isAddressbookOpen(const QString& strTitleText, const QString&) const
{
    QM_GUARD_BEGIN
    const int iNo = checkedBookNo(strTitleText);
    if (iNo < 0)
        return false;
    return aAddressbookOpen.test(static_cast<size_t>(iNo));
    QM_GUARD_END(false)
}

// A book that is open already is not read again and its rows stay. In the other case the list is
// rebuilt, so pointers to its entries are no longer valid after this call.
bool DragListDlg::openAddressbook(const QString& strTitleText, const QString&)
{
    QM_GUARD_BEGIN
    const int iNo = checkedBookNo(strTitleText);
    if (iNo < 0)
        return false;
    if (aAddressbookOpen.test(static_cast<size_t>(iNo)))
        return true;
    // One address book is open at a time.
    aAddressbookOpen.reset();
    // The bit is set before the load because loadAddressbooks reads it to decide which book gets
    // its entries.
    aAddressbookOpen.set(static_cast<size_t>(iNo));
    const QSignalBlocker aBlocker(pListWidget);
    const bool bResult = loadObjectsOfAddressbooks();
    pListWidget->guardItems();
    return bResult;
    QM_GUARD_END(false)
}
