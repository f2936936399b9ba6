/*
 * Edits the address books held in the settings as two parallel lists, titles and paths, shown as
 * rows of titles. Row n, title n and path n belong together, so adding and removing must change
 * all three alike. A book comes in through a typed file name or through the selection dialog, and
 * both ways end in addBook. Changes stay in the page's lists until apply writes them to the
 * settings.
 */
#include "PropertyBox/PropertyTab/PropertyTabAddressBooks.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "Databases/Databases.h"
#include "Dialogs/DlgEditDatabaseTitle.h"
#include "Dialogs/DlgSelectDB.h"
#include "Functions/Placed.h"
#include "MySettings/MySettings.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

PropertyTabAddressBooks::PropertyTabAddressBooks(PropertyBox* pPropertyBox) : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    bIgnoreChanges = true;
    resize(427, 248);
    pList = placed(new QListWidget(this), 12, 7, 402, 153);
    pList->setAlternatingRowColors(true);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pAddButton = placed(new QPushButton(tr("&Add"), this), 18, 171, 74, 22);
    pRemoveButton = placed(new QPushButton(tr("&Remove"), this), 103, 171, 74, 22);
    pRemoveButton->setEnabled(false);
    pFileNameLabel = placed(new QLabel(tr("File name:"), this), 18, 200, 327, 16);
    pFileNameEdit = placed(new QLineEdit(this), 12, 220, 402, 20);
    pFileNameLabel->setBuddy(pFileNameEdit);

    MySettings aSettings;
    strListTitles = aSettings.getAddressBookTitles();
    // With three titles and two paths, for example, the third title is dropped; the mismatch
    // cannot be assigned to a certain row, so the tail goes.
    strListPaths = aSettings.getAddressBookPaths();
    // The n-th path belongs to the n-th title: a stored list of other
    // lengths keeps only the pairs.
    while (strListPaths.size() > strListTitles.size())
        strListPaths.removeLast();
    while (strListTitles.size() > strListPaths.size())
        strListTitles.removeLast();
    fillListBoxWithTitles(strListTitles);

    connect(pAddButton, &QPushButton::clicked, this, &PropertyTabAddressBooks::addHdl);
    connect(pRemoveButton, &QPushButton::clicked, this, &PropertyTabAddressBooks::removeHdl);
    connect(pList, &QListWidget::itemSelectionChanged, this, &PropertyTabAddressBooks::selectHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Compares the exact text, case included, so two spellings of one path count as two books. An
// empty path never counts as present.
bool PropertyTabAddressBooks::isThisAddressbookAlreadyIn(const QString& strPath) const
{
    if (strPath.isEmpty())
        return false;
    return strListPaths.contains(strPath, Qt::CaseSensitive);
}

// Returns a title that is free to use, not a yes or no: the given one if it is unused, else the
// first free number appended without a space. With "Sales" and "Sales2" in the list, "Sales" gives
// "Sales3".
QString PropertyTabAddressBooks::isThisTitleAlreadyIn(const QString& strTitle) const
{
    if (strTitle.isEmpty())
        return QString();
    if (!strListTitles.contains(strTitle, Qt::CaseSensitive))
        return strTitle;
    for (int i = 2;; ++i)
    {
        const QString strNumbered = strTitle + QString::number(i);
        if (!strListTitles.contains(strNumbered, Qt::CaseSensitive))
            return strNumbered;
    }
}

void PropertyTabAddressBooks::fillListBoxWithTitles(const QStringList& strListNewTitles)
{
    pList->clear();
    for (const QString& strTitle : strListNewTitles)
    {
        // Leading spaces are dropped for display only; strListTitles keeps the title as stored.
        int iStart = 0;
        while (iStart < strTitle.size() && strTitle.at(iStart) == QLatin1Char(' '))
            ++iStart;
        pList->addItem(strTitle.mid(iStart));
    }
}

void PropertyTabAddressBooks::addBook(const QString& strTitle, const QString& strPath)
{
    const QString strUnique = isThisTitleAlreadyIn(strTitle);
    pList->addItem(strUnique);
    strListTitles.append(strUnique);
    strListPaths.append(strPath);
    // Also marks the page dirty; without that, apply would skip the new book.
    showApplyButton(true);
}

// Finds a title by opening the database. An address book gives the first line of its own title;
// another database brings a message and an empty result; one that could not be opened lets the
// user enter a title, starting from the typed name. addHdl takes an empty result as "add nothing".
QString PropertyTabAddressBooks::titleOfTypedBook(const QString& strServer, const QString& strPath,
                                                  const QString& strTyped)
{
    QString strTitle;
    bool bOpened = false;
    {
        // The back end and the database it opens go on every path, so that
        // no Notes object outlives this look.
        DBInterface aDBInterface(INTF_NOTES);
        if (!aDBInterface.hasFailed())
        {
            std::unique_ptr<DBDatabase> pDatabase(aDBInterface.openAddressbook(strServer, strPath, QString(), false));
            if (pDatabase)
            {
                bOpened = true;
                strTitle = pDatabase->getTitle().section(QLatin1Char('\n'), 0, 0);
                // Whether the persons table loads is the test for an address book; its contents
                // are not read, so it is closed at once.
                DBTable* pTable = pDatabase->loadAddressbookPersonsTable(false);
                if (pTable)
                    pDatabase->closeTable(pTable);
                else
                    strTitle.clear();
                // Closes the database and ends the wait state before the message box below can
                // hold up the function.
                pDatabase.reset();
                AppWin::endWait();
                // By now pTable only tells whether the table had loaded; it must not be
                // dereferenced, as its database is gone.
                if (!pTable)
                {
                    Prompter::information(this, tr("Adding Address Book..."),
                                          tr("The selected database is not an address book."));
                    return QString();
                }
            }
        }
        AppWin::endWait();
    }
    if (bOpened)
        return strTitle;
    DlgEditDatabaseTitle aDlg(this, strTyped);
    const int iResult = aDlg.exec();
    // 1 is QDialog::Accepted; a dialog that ends with the message box code for OK counts as
    // confirmed as well.
    if (iResult == QMessageBox::Ok || iResult == 1)
        return aDlg.getTitle();
    return QString();
}

void PropertyTabAddressBooks::addHdl()
{
    QM_GUARD_BEGIN
    if (pFileNameEdit->text().isEmpty() || !pFileNameEdit->isModified())
    {
        browseHdl();
        return;
    }
    const QString strTyped = pFileNameEdit->text();
    QString strServer;
    QString strPath;
    Databases::splitServerAndPath(strTyped, &strServer, &strPath);
    const QString strTitle = titleOfTypedBook(strServer, strPath, strTyped);
    if (strTitle.isEmpty())
    {
        pFileNameEdit->setFocus();
        return;
    }
    // A book already in the list changes nothing, and the typed name stays in the field.
    if (isThisAddressbookAlreadyIn(strTyped))
        return;
    addBook(strTitle, strTyped);
    pFileNameEdit->clear();
    pFileNameEdit->setModified(false);
    pRemoveButton->setEnabled(false);
    QM_GUARD_END_VOID
}

void PropertyTabAddressBooks::browseHdl()
{
    QM_GUARD_BEGIN
    pFileNameEdit->clear();
    pFileNameEdit->setModified(false);
    pRemoveButton->setEnabled(false);
    // The selectHdl call this triggers finds no selection and returns, so the field stays empty
    // and Remove stays disabled.
    pList->clearSelection();
    DlgSelectDB aDlg(this, DBP_ADDRESSBOOK, QString(), QString());
    if (!aDlg.bReady)
        return;
    const int iResult = aDlg.exec();
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    if (iResult != QMessageBox::Ok && iResult != 1)
        return;
    const QString strPath = aDlg.getDatabaseFullFilePath();
    if (isThisAddressbookAlreadyIn(strPath))
        return;
    addBook(aDlg.getTitle().section(QLatin1Char('\n'), 0, 0), strPath);
    QM_GUARD_END_VOID
}

void PropertyTabAddressBooks::removeHdl()
{
    QM_GUARD_BEGIN
    QList<int> listRows;
    for (QListWidgetItem* pRow : pList->selectedItems())
        listRows << pList->row(pRow);
    // The order of selectedItems is not tied to the rows, so they are sorted and then removed from
    // the bottom up. With rows 1 and 3, taking 3 first leaves row 1 in place; the other way round,
    // row 3 would have moved to 2.
    std::sort(listRows.begin(), listRows.end());
    for (int i = listRows.size() - 1; i >= 0; --i)
    {
        const int iRow = listRows.at(i);
        // takeItem hands the entry over to the caller, who has to delete it.
        delete pList->takeItem(iRow);
        if (iRow < strListTitles.size())
            strListTitles.removeAt(iRow);
        if (iRow < strListPaths.size())
            strListPaths.removeAt(iRow);
    }
    showApplyButton(true);
    // Comes after the loop because taking selected rows can call selectHdl, which fills the field
    // and enables Remove again.
    pFileNameEdit->clear();
    pFileNameEdit->setModified(false);
    pRemoveButton->setEnabled(false);
    QM_GUARD_END_VOID
}

void PropertyTabAddressBooks::selectHdl()
{
    QM_GUARD_BEGIN
    const QList<QListWidgetItem*> listSelected = pList->selectedItems();
    if (listSelected.isEmpty())
        return;
    pRemoveButton->setEnabled(true);
    pFileNameEdit->setModified(false);
    const int iRow = pList->row(listSelected.first());
    // With several rows selected, the field shows the path of the first one in the returned list.
    pFileNameEdit->setText(iRow >= 0 && iRow < strListPaths.size() ? strListPaths.at(iRow) : QString());
    pFileNameEdit->setModified(false);
    QM_GUARD_END_VOID
}

bool PropertyTabAddressBooks::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    MySettings().setAddressBooks(strListTitles, strListPaths);
    resetDirty();
    return true;
    QM_GUARD_END(true)
}
