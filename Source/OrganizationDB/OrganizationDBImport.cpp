// Items brought in from vCard files: each card becomes a person, a material
// resource, a workgroup or a department of this database.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Prompt/Prompter.h"
#include "VCFiles/VCFObject.h"
#include "log4cxx/LogMacros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

namespace
{
QWidget* mainWindow()
{
    // Handing the pointer out as a QWidget needs the complete AppWin type, hence the include of
    // its header. The result is null whenever pAppWin is.
    return pAppWin;
}
} // namespace

// The answer of importVCFiles goes through unchanged, so false can also mean that cards did come
// in but one was refused, cut or lost its picture. An empty list is turned away here:
// importVCFiles would loop over nothing and then ask whether the vCard files are empty.
bool OrganizationDB::dropVisitCardFiles(const QStringList& strListFiles)
{
    QM_GUARD_BEGIN
    if (strListFiles.isEmpty())
    {
        QM_LOG_WARN("strListFiles is empty");
        return false;
    }
    return importVCFiles(strListFiles);
    QM_GUARD_END(false)
}

// Gathers the items of all files first and shows one summary at the end. The answer is false as
// soon as importVCard refused one card, one file was cut or one picture was lost: of 5 cards with
// 1 refused, 4 items are in the database and the answer is still false.
bool OrganizationDB::importVCFiles(const QStringList& strListFiles)
{
    QM_GUARD_BEGIN
    resetVCardImportAnswers();
    int iFailed = 0;
    QList<Item*> aListItems;
    // Files that end inside a card: the cut cards could not be read, which
    // the summary says and the answer shows.
    QStringList strListCutFiles;
    // The refused cards with their reasons, and the items made without the
    // picture their card could not give.
    QStringList strListRefused;
    QStringList strListWithoutPicture;
    for (const QString& strFile : strListFiles)
    {
        if (strFile.isEmpty())
            continue;
        // Fresh for each file, because importVCFile adds to the number it is handed. With one
        // counter for all files, the cut of the first would be reported for the later ones too.
        // iFailed is meant to run on over all files and therefore stands outside the loop.
        int iCutCards = 0;
        aListItems.append(importVCFile(strFile, &iFailed, &iCutCards, &strListRefused, &strListWithoutPicture));
        if (iCutCards > 0)
            strListCutFiles.append(tr("\nThe file '%1' ends inside a card: %L2 card(s) could not be read.")
                                       .arg(QDir::fromNativeSeparators(strFile))
                                       .arg(iCutCards));
    }
    // Called before the first file and after the last, but not between two files, so that a "Yes
    // to All" or "No to All" given in offerVCardPictureURL holds for the rest of the run.
    resetVCardImportAnswers();
    AppWin::endWait();

    // A refused card is named with its reason, a few of them: a file of
    // hundreds of refused cards gives a readable box and the full list in
    // the log.
    const auto listLines = [](const QStringList& strListEntries) {
        const int iShown = 10;
        QString strLines;
        for (int i = 0; i < strListEntries.count() && i < iShown; ++i)
            strLines += QStringLiteral("\n- ") + strListEntries.at(i);
        // With 12 entries the first 10 are listed, followed by "and 2 more"; with exactly 10 this
        // line is left out. The L in %L1 writes the number in the style of the default locale,
        // with its group separators.
        if (strListEntries.count() > iShown)
            strLines += tr("\n- ... and %L1 more").arg(strListEntries.count() - iShown);
        return strLines;
    };
    QString strFailures;
    // iFailed and strListRefused grow in step, since importVCFile adds to both for the same card.
    // The number is therefore the full count, even where listLines shortens the list.
    if (iFailed)
        strFailures += tr("\nItems that could not be imported: %L1").arg(iFailed) + listLines(strListRefused);
    if (!strListWithoutPicture.isEmpty())
        strFailures += tr("\nImported without their picture, which could not be read: %L1")
                           .arg(strListWithoutPicture.count()) +
                       listLines(strListWithoutPicture);
    // Worked out before the branch below, because both ways out give this answer.
    const bool bComplete = iFailed == 0 && strListCutFiles.isEmpty() && strListWithoutPicture.isEmpty();

    if (aListItems.isEmpty())
    {
        // Nothing came in: with refused cards that is a failure, which the
        // box names instead of hinting at empty files.
        QString strText = iFailed ? tr("No items have been imported.") + strFailures
                                  : tr("No items have been imported.\n\nHint: Are the vCard files empty?");
        // Each entry begins with a line break of its own, so joining them with nothing still puts
        // every file on a new line. The additional break in front leaves a blank line above the
        // first.
        if (!strListCutFiles.isEmpty())
            strText += QLatin1Char('\n') + strListCutFiles.join(QString());
        Prompter::information(mainWindow(), tr("Importing vCard Files..."), strText);
        // Nothing was added, so this way out does not call somethingChanged() as the one at the
        // end does.
        return bComplete;
    }
    QString strText = tr("The vCard file(s) have been imported.\n\nNewly created items:");
    const int iPersons = countItemsOfThisType(&aListItems, ORGA_ITEM_PERSON);
    const int iMaterials = countItemsOfThisType(&aListItems, ORGA_ITEM_MATERIAL);
    const int iWorkgroups = countItemsOfThisType(&aListItems, ORGA_ITEM_WORKGROUP);
    const int iDepartments = countItemsOfThisType(&aListItems, ORGA_ITEM_DEPARTMENT);
    // A kind of which nothing came in gets no line, so the summary shows no zeros.
    if (iPersons)
        strText += tr("\nPersons: %L1").arg(iPersons);
    if (iMaterials)
        strText += tr("\nMaterials: %L1").arg(iMaterials);
    if (iWorkgroups)
        strText += tr("\n(Work-)Groups: %L1").arg(iWorkgroups);
    if (iDepartments)
        strText += tr("\nDepartments: %L1").arg(iDepartments);
    strText += strFailures;
    if (!strListCutFiles.isEmpty())
        strText += QLatin1Char('\n') + strListCutFiles.join(QString());
    Prompter::information(mainWindow(), tr("Importing vCard Files..."), strText);
    somethingChanged();
    return bComplete;
    QM_GUARD_END(false)
}

// Collects the lines of a card until its END line and hands them to importVCard. The result holds
// persons and materials in card order, then the workgroups, then the departments. The two counters
// are added to and never reset, and each of the four output pointers may be null.
QList<Item*> OrganizationDB::importVCFile(QString strVCFile, int* piFailed, int* piCutCards,
                                          QStringList* pStrListRefused, QStringList* pStrListWithoutPicture)
{
    QM_GUARD_BEGIN
    if (strVCFile.isEmpty())
    {
        QM_LOG_WARN("strVCFile is empty");
        return QList<Item*>();
    }
    strVCFile = QDir::fromNativeSeparators(strVCFile);
    if (!QFileInfo::exists(strVCFile))
    {
        AppWin::endWait();
        Prompter::information(mainWindow(), tr("Loading VisitvCard (vcf) Files"),
                              tr("The file '%1' does not exist.").arg(strVCFile));
        return QList<Item*>();
    }
    QFile aFile(strVCFile);
    if (!aFile.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        AppWin::endWait();
        Prompter::information(mainWindow(), tr("Loading vCard (vcf) File"),
                              tr("The visit card file '%1' could not be opened.").arg(strVCFile));
        return QList<Item*>();
    }
    QTextStream aStream(&aFile);
    // Has to come before the first read. Otherwise the stream would decode with the codec of the
    // system's locale, and names with umlauts or accents could arrive damaged.
    aStream.setCodec("UTF-8");

    QList<Item*> aListResult;
    // Groups that importVCard has built but not inserted. Until the two passes below have dealt
    // with them, no database holds them.
    QList<Item*> aListLater;
    QStringList strListLines;
    int iCard = 0;
    // The cards begun since the last "END:VCARD": more than none at the end
    // of the file means it was cut inside a card.
    int iOpenCards = 0;
    QString strLine;
    while (aStream.readLineInto(&strLine))
    {
        if (strLine.compare(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive) == 0)
        {
            ++iOpenCards;
            continue;
        }
        if (strLine.compare(QLatin1String("END:VCARD"), Qt::CaseInsensitive) != 0)
        {
            strListLines.append(strLine);
            continue;
        }
        // An END line settles whatever was begun before it. BEGIN, END, BEGIN and then the end of
        // the file leaves 1 open card; with two BEGIN lines after the last END it would be 2.
        iOpenCards = 0;
        ++iCard;
        AppWin::showWait(tr("Importing visit card file. Item number: ") + QString::number(iCard));
        QString strRefusal;
        bool bPictureBroken = false;
        Item* pItem = importVCard(strListLines, &aListLater, &strRefusal, &bPictureBroken);
        if (!pItem)
        {
            if (piFailed)
                ++*piFailed;
            QM_LOG_WARN(QStringLiteral("vCard refused: ") + strRefusal + QStringLiteral(". File: ") + strVCFile);
            if (pStrListRefused)
                pStrListRefused->append(strRefusal);
        }
        else
        {
            // A group is in aListLater and joins the result only after its insertion below.
            // Appending it here as well would list and count it twice.
            if (!aListLater.contains(pItem))
                aListResult.append(pItem);
            if (bPictureBroken && pStrListWithoutPicture)
                pStrListWithoutPicture->append(pItem->getDisplayName());
        }
        // Also needed after a refused card, or its lines would become part of the next one.
        strListLines.clear();
    }
    aFile.close();
    if (iOpenCards > 0)
    {
        QM_LOG_WARN(QStringLiteral("The vCard file ends inside a card; cards not read: %1. File: %2")
                        .arg(QString::number(iOpenCards), strVCFile));
        if (piCutCards)
            *piCutCards += iOpenCards;
    }

    // The groups come last, so that the persons and materials they name by
    // ID exist; workgroups before departments, each in card order.
    for (int iPass = 0; iPass < 2; ++iPass)
    {
        // Walking the same list twice keeps the card order within each kind: cards for department
        // A, workgroup B and department C are inserted as B, A, C.
        const ORGA_ITEM_TYPE eKind = iPass == 0 ? ORGA_ITEM_WORKGROUP : ORGA_ITEM_DEPARTMENT;
        for (Item* pItem : qAsConst(aListLater))
        {
            if (pItem->getItemType() != eKind)
                continue;
            const bool bInserted =
                eKind == ORGA_ITEM_WORKGROUP
                    ? insertWorkgroupSorted(static_cast<Workgroup*>(pItem), false, true)
                    : insertDepartmentSorted(static_cast<Department*>(pItem), false, true);
            if (!bInserted)
            {
                QM_LOG_WARN(QStringLiteral("Imported group refused: ") + pItem->getDisplayName());
                delete pItem;
                continue;
            }
            // The same marks importVCard sets on persons and materials. Groups get them here
            // because they join the database only now.
            pItem->setNew();
            pItem->setDirty();
            static_cast<Group*>(pItem)->extractTempMembersFromUids(true);
            aListResult.append(pItem);
        }
    }
    return aListResult;
    QM_GUARD_END(QList<Item*>())
}

// Builds one item from the lines between BEGIN and END. Persons and materials are inserted at
// once; a workgroup or department is only built and put into pListLater, and the caller has to
// insert or delete it. Null means refused: the item, if one was made, is deleted again and
// *pStrRefusal says why.
Item* OrganizationDB::importVCard(const QStringList& strListLines, QList<Item*>* pListLater, QString* pStrRefusal,
                                 bool* pbPictureBroken)
{
    QM_GUARD_BEGIN
    VCFObject aVCFObject(strListLines);
    // The card as the summary names it, and why it is refused.
    const auto refuse = [&aVCFObject, pStrRefusal](const QString& strDefaultReason) -> Item* {
        if (!pStrRefusal)
            return nullptr;
        QString strCard = aVCFObject.getFirstFullName();
        if (strCard.isEmpty())
            strCard = aVCFObject.getName();
        // With only a family name the join gives a leading blank, which trimmed() takes off. With
        // neither name it gives a single blank, which becomes empty, so the last fallback below
        // applies.
        if (strCard.isEmpty())
            strCard = QStringList{aVCFObject.getGivenName(), aVCFObject.getFamilyName()}
                          .join(QLatin1Char(' '))
                          .trimmed();
        if (strCard.isEmpty())
            strCard = tr("a card without a name");
        // A reason found by the parser is more exact than the general one of the calling line, so
        // it goes first.
        const QString strReason = aVCFObject.getRefusal().isEmpty() ? strDefaultReason : aVCFObject.getRefusal();
        *pStrRefusal = strCard + QStringLiteral(": ") + strReason;
        return nullptr;
    };
    // Set before the validity check, so that the caller's flag is filled in for a refused card
    // too.
    if (pbPictureBroken)
        *pbPictureBroken = aVCFObject.isPictureBroken();
    if (!aVCFObject.isValid())
        return refuse(tr("the card could not be read"));
    Item* pItem = nullptr;
    const ORGA_ITEM_TYPE eKind = aVCFObject.getOrgaItemType();
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
    {
        Person* pPerson = new Person(&aVCFObject, false, this);
        if (!pPerson->isValid())
        {
            delete pPerson;
            return refuse(tr("the person could not be made from it"));
        }
        // The database takes the person over only when the insertion succeeds. After a refusal it
        // still belongs to this method and has to be deleted here; the same holds for materials.
        if (!insertPersonSorted(pPerson, false, true))
        {
            delete pPerson;
            return refuse(tr("the database did not take the person"));
        }
        pItem = pPerson;
        break;
    }
    case ORGA_ITEM_MATERIAL:
    {
        QString strName = aVCFObject.getName();
        if (strName.isEmpty())
            strName = aVCFObject.getFirstFullName();
        if (strName.isEmpty())
        {
            QM_LOG_WARN("No name given for a 'thing'. strName is empty.");
            return refuse(tr("a thing without a name"));
        }
        Material* pMaterial = new Material(&aVCFObject, strName, true, this);
        if (!pMaterial->isValid())
        {
            delete pMaterial;
            return refuse(tr("the material resource could not be made from it"));
        }
        if (!insertMaterialSorted(pMaterial, false, true))
        {
            delete pMaterial;
            return refuse(tr("the database did not take the material resource"));
        }
        pItem = pMaterial;
        break;
    }
    case ORGA_ITEM_WORKGROUP:
    {
        QStringList strListNames = QStringList(aVCFObject.getName()) + aVCFObject.getFullNames();
        // A null QString equals an empty one, so this takes out every empty name. An empty name
        // with the full names "Choir" and "Singers" leaves "Choir" as the first of the list.
        strListNames.removeAll(QString());
        if (strListNames.isEmpty())
        {
            QM_LOG_WARN("Group without a name.");
            return refuse(tr("a group without a name"));
        }
        Workgroup* pWorkgroup = new Workgroup(&aVCFObject, strListNames, this);
        if (!pWorkgroup->isValid())
        {
            delete pWorkgroup;
            return refuse(tr("the workgroup could not be made from it"));
        }
        pItem = pWorkgroup;
        break;
    }
    case ORGA_ITEM_DEPARTMENT:
    {
        QString strName = aVCFObject.getName();
        if (strName.isEmpty())
            strName = aVCFObject.getFirstFullName();
        if (strName.isEmpty())
        {
            QM_LOG_WARN("No name given for an 'org'. strName is empty.");
            return refuse(tr("an organisation without a name"));
        }
        Department* pDepartment = new Department(&aVCFObject, strName, this);
        if (!pDepartment->isValid())
        {
            delete pDepartment;
            return refuse(tr("the department could not be made from it"));
        }
        pItem = pDepartment;
        break;
    }
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_TYPE: ") + QString::number(int(eKind)));
        return refuse(tr("its kind is not known"));
    }
    if (eKind == ORGA_ITEM_WORKGROUP || eKind == ORGA_ITEM_DEPARTMENT)
    {
        if (pListLater)
            pListLater->append(pItem);
    }
    else
    {
        // Imported items are new here: without the marks a save would not
        // write them.
        pItem->setNew();
        pItem->setDirty();
    }
    // Only cards that became an item get this far, so no question is asked about the picture of a
    // card refused above.
    if (!aVCFObject.getPhotoURL().isEmpty())
        offerVCardPictureURL(pItem, aVCFObject.getPhotoURL());
    return pItem;
    QM_GUARD_END(nullptr)
}

// A plain Yes or No counts for this card alone. The two "to All" answers are kept in members and
// spare the following cards the question; a stored "No to All" is looked at first.
void OrganizationDB::offerVCardPictureURL(Item* pItem, const QString& strPhotoURL)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return;
    }
    // A card from outside must not make the program contact an address on
    // the web behind the user's back (it tells the far side the card was
    // opened): the download waits for a Yes.
    if (bVCardDownloadNoPictures)
        return;
    if (!bVCardDownloadAllPictures)
    {
        AppWin::endWait();
        const QMessageBox::StandardButton eButton = Prompter::question(
            mainWindow(), tr("Importing vCard Files..."),
            tr("The vCard of '%1' names a picture on the web:\n%2\n\nShall it be downloaded?")
                .arg(pItem->getDisplayName(), strPhotoURL),
            QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll, QMessageBox::No);
        switch (eButton)
        {
        case QMessageBox::Yes:
            break;
        case QMessageBox::YesToAll:
            bVCardDownloadAllPictures = true;
            break;
        case QMessageBox::NoToAll:
            bVCardDownloadNoPictures = true;
            return;
        // Closing or cancelling the box counts as No, and so does an unexpected button below:
        // without a clear Yes nothing is fetched.
        case QMessageBox::No:
        case QMessageBox::Cancel:
        case QMessageBox::Escape:
            return;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled eButton: ") + QString::number(int(eButton)));
            return;
        }
    }
    pItem->dropPictureURL(QUrl(strPhotoURL));
    QM_GUARD_END_VOID
}
