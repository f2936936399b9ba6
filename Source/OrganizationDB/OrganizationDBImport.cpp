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
    return pAppWin;
}
} // namespace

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

bool OrganizationDB::importVCFiles(const QStringList& strListFiles)
{
    QM_GUARD_BEGIN
    resetVCardImportAnswers();
    int iFailed = 0;
    QList<Item*> aListItems;
    // Files that end inside a card: the cut cards could not be read, which
    // the summary says and the answer shows.
    QStringList strListCutFiles;
    for (const QString& strFile : strListFiles)
    {
        if (strFile.isEmpty())
            continue;
        int iCutCards = 0;
        aListItems.append(importVCFile(strFile, &iFailed, &iCutCards));
        if (iCutCards > 0)
            strListCutFiles.append(tr("\nThe file '%1' ends inside a card: %L2 card(s) could not be read.")
                                       .arg(QDir::fromNativeSeparators(strFile))
                                       .arg(iCutCards));
    }
    resetVCardImportAnswers();
    AppWin::endWait();

    if (aListItems.isEmpty())
    {
        QString strText = tr("No items have been imported.\n\nHint: Are the vCard files empty?");
        if (!strListCutFiles.isEmpty())
            strText += QLatin1Char('\n') + strListCutFiles.join(QString());
        Prompter::information(mainWindow(), tr("Importing vCard Files..."), strText);
        return strListCutFiles.isEmpty();
    }
    QString strText = tr("The vCard file(s) have been imported.\n\nNewly created items:");
    const int iPersons = countItemsOfThisType(&aListItems, ORGA_ITEM_PERSON);
    const int iMaterials = countItemsOfThisType(&aListItems, ORGA_ITEM_MATERIAL);
    const int iWorkgroups = countItemsOfThisType(&aListItems, ORGA_ITEM_WORKGROUP);
    const int iDepartments = countItemsOfThisType(&aListItems, ORGA_ITEM_DEPARTMENT);
    if (iPersons)
        strText += tr("\nPersons: %L1").arg(iPersons);
    if (iMaterials)
        strText += tr("\nMaterials: %L1").arg(iMaterials);
    if (iWorkgroups)
        strText += tr("\n(Work-)Groups: %L1").arg(iWorkgroups);
    if (iDepartments)
        strText += tr("\nDepartments: %L1").arg(iDepartments);
    if (iFailed)
        strText += tr("\nItems that could not be imported: %L1").arg(iFailed);
    if (!strListCutFiles.isEmpty())
        strText += QLatin1Char('\n') + strListCutFiles.join(QString());
    Prompter::information(mainWindow(), tr("Importing vCard Files..."), strText);
    somethingChanged();
    return iFailed == 0 && strListCutFiles.isEmpty();
    QM_GUARD_END(false)
}

QList<Item*> OrganizationDB::importVCFile(QString strVCFile, int* piFailed, int* piCutCards)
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
    aStream.setCodec("UTF-8");

    QList<Item*> aListResult;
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
        iOpenCards = 0;
        ++iCard;
        AppWin::showWait(tr("Importing visit card file. Item number: ") + QString::number(iCard));
        Item* pItem = importVCard(strListLines, &aListLater);
        if (!pItem && piFailed)
            ++*piFailed;
        else if (pItem && !aListLater.contains(pItem))
            aListResult.append(pItem);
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
            pItem->setNew();
            pItem->setDirty();
            static_cast<Group*>(pItem)->extractTempMembersFromUids(true);
            aListResult.append(pItem);
        }
    }
    return aListResult;
    QM_GUARD_END(QList<Item*>())
}

Item* OrganizationDB::importVCard(const QStringList& strListLines, QList<Item*>* pListLater)
{
    QM_GUARD_BEGIN
    VCFObject aVCFObject(strListLines);
    if (!aVCFObject.isValid())
        return nullptr;
    Item* pItem = nullptr;
    const ORGA_ITEM_TYPE eKind = aVCFObject.getOrgaItemType();
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
    {
        Person* pPerson = new Person(&aVCFObject, false, this);
        if (!pPerson->isValid() || !insertPersonSorted(pPerson, false, true))
        {
            delete pPerson;
            return nullptr;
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
            return nullptr;
        }
        Material* pMaterial = new Material(&aVCFObject, strName, true, this);
        if (!pMaterial->isValid() || !insertMaterialSorted(pMaterial, false, true))
        {
            delete pMaterial;
            return nullptr;
        }
        pItem = pMaterial;
        break;
    }
    case ORGA_ITEM_WORKGROUP:
    {
        QStringList strListNames = QStringList(aVCFObject.getName()) + aVCFObject.getFullNames();
        strListNames.removeAll(QString());
        if (strListNames.isEmpty())
        {
            QM_LOG_WARN("Group without a name.");
            return nullptr;
        }
        Workgroup* pWorkgroup = new Workgroup(&aVCFObject, strListNames, this);
        if (!pWorkgroup->isValid())
        {
            delete pWorkgroup;
            return nullptr;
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
            return nullptr;
        }
        Department* pDepartment = new Department(&aVCFObject, strName, this);
        if (!pDepartment->isValid())
        {
            delete pDepartment;
            return nullptr;
        }
        pItem = pDepartment;
        break;
    }
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_TYPE: ") + QString::number(int(eKind)));
        return nullptr;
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
    if (!aVCFObject.getPhotoURL().isEmpty())
        offerVCardPictureURL(pItem, aVCFObject.getPhotoURL());
    return pItem;
    QM_GUARD_END(nullptr)
}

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
