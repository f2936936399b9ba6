#include "Dialogs/DlgSaveSelectively.h"

#include "Functions/Functions.h"
#include "Functions/Placed.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QStyle>
#include <QVarLengthArray>

namespace
{
// The kinds of the pending-changes list, in the order of its rows.
struct PendingKind
{
    ENUM_DETAIL_MODE eMode;
    const char* pszLabel;
    bool (OrganizationDB::*fnSupports)() const;
    bool (OrganizationDB::*fnCount)(int*, int*, int*) const;
};

const PendingKind aPendingKinds[] = {
    {DM_PERSONS, QT_TRANSLATE_NOOP("DlgSaveSelectively", "Persons: "), &OrganizationDB::supportsPersons,
     &OrganizationDB::countNewDirtyAndDeletedPersons},
    {DM_DEPARTMENTS, QT_TRANSLATE_NOOP("DlgSaveSelectively", "Departments: "), &OrganizationDB::supportsDepartments,
     &OrganizationDB::countNewDirtyAndDeletedDepartments},
    {DM_WORKGROUPS, QT_TRANSLATE_NOOP("DlgSaveSelectively", "Workgroups: "), &OrganizationDB::supportsWorkgroups,
     &OrganizationDB::countNewDirtyAndDeletedWorkgroups},
    {DM_ROLES, QT_TRANSLATE_NOOP("DlgSaveSelectively", "Roles: "), &OrganizationDB::supportsRoles,
     &OrganizationDB::countNewDirtyAndDeletedRoles},
    {DM_MATERIALS, QT_TRANSLATE_NOOP("DlgSaveSelectively", "Material resources: "),
     &OrganizationDB::supportsMaterials, &OrganizationDB::countNewDirtyAndDeletedMaterials},
    {DM_KEYWORDS, QT_TRANSLATE_NOOP("DlgSaveSelectively", "Keywords: "), &OrganizationDB::supportsKeywords,
     &OrganizationDB::countNewDirtyAndDeletedKeywords},
    {DM_PERSPECTIVES, QT_TRANSLATE_NOOP("DlgSaveSelectively", "Perspectives: "),
     &OrganizationDB::supportsPerspectives, &OrganizationDB::countNewDirtyAndDeletedPerspectives},
};

void* pointerOf(const QListWidgetItem* pEntry)
{
    return pEntry->data(Qt::UserRole).value<void*>();
}
} // namespace

QString DlgSaveSelectively::sizeKey()
{
    return QStringLiteral("Windows") + QStringLiteral("/DlgSaveSelectively/size");
}

DlgSaveSelectively::DlgSaveSelectively(QWidget* pParent, OrganizationDB* pNewOrgaDB)
    : QDialog(pParent), pOrgaDB(pNewOrgaDB)
{
    try
    {
        setObjectName(QStringLiteral("DlgSaveSelectively"));
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowTitle(tr("Database Changed"));
        resize(400, 400);
        setMinimumSize(200, 150);
        if (!pOrgaDB)
        {
            QM_LOG_ERROR("pOrgaDB must not be NULL");
            return;
        }
        setMinimumSize(400, 260);
        setSizeGripEnabled(true);

        pLabelIcon = placed(new QLabel(this), 10, 0, 53, 49);
        pLabelIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(53, 49));
        pLabelMessage = placed(
            new QLabel(tr("The database '%1' has been modified. - Would you like the changes to be saved?")
                           .arg(pOrgaDB->getTitle()),
                       this),
            62, 10, 372, 39);
        pLabelMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pLabelMessage->setWordWrap(true);
        pLabelChanges = placed(new QLabel(tr("Changes:"), this), 5, 50, 427, 16);
        pListPending = placed(new QListWidget(this), 4, 72, 430, 153);
        pListPending->setAlternatingRowColors(true);
        pListPending->setSelectionMode(QAbstractItemView::SingleSelection);
        pButtonDetails = placed(new QPushButton(tr("&Details >>"), this), 4, 239, 71, 24);
        pButtonSaveAll = placed(new QPushButton(tr("Save &all"), this), 121, 239, 86, 24);
        pButtonSaveAll->setDefault(true);
        pButtonDiscard = placed(new QPushButton(tr("Discar&d"), this), 260, 239, 86, 24);
        const QString strDiscardTip = tr("Quits this dialog. The remaining changes will not be saved.");
        pButtonDiscard->setStatusTip(strDiscardTip);
        pButtonDiscard->setToolTip(strDiscardTip);
        pButtonCancel = placed(
            new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this), 398, 239, 86,
            24);
        pListDetails = placed(new QListWidget(this), 4, 266, 430, 151);
        pListDetails->setSortingEnabled(true);
        pListDetails->sortItems(Qt::AscendingOrder);
        // Only an IBM Notes database takes single changes; an XML file is
        // written whole, so there the details are for browsing.
        pListDetails->setSelectionMode(pOrgaDB->getInterfaceType() == INTF_XML
                                           ? QAbstractItemView::SingleSelection
                                           : QAbstractItemView::ExtendedSelection);
        pListDetails->hide();
        pButtonSaveSelected = placed(new QPushButton(tr("Save or delete &selected items"), this), 240, 421, 152, 22);
        pButtonSaveSelected->setEnabled(false);
        pButtonSaveSelected->hide();

        eDetailMode = DM_NONE;
        resize(QSettings().value(sizeKey(), QSize(435, 448)).toSize());
        fillListBoxWithPendingChanges();

        connect(pListPending, &QListWidget::itemSelectionChanged, this, &DlgSaveSelectively::listBoxSelectHdl);
        connect(pButtonDetails, &QPushButton::clicked, this, &DlgSaveSelectively::detailsClickHdl);
        connect(pButtonSaveAll, &QPushButton::clicked, this, &DlgSaveSelectively::saveAllHdl);
        connect(pButtonSaveSelected, &QPushButton::clicked, this, &DlgSaveSelectively::saveSelectedHdl);
        connect(pButtonDiscard, &QPushButton::clicked, this, &DlgSaveSelectively::dontSaveHdl);
        connect(pButtonCancel, &QPushButton::clicked, this, &DlgSaveSelectively::reject);
        connect(pListDetails, &QListWidget::itemSelectionChanged, this, &DlgSaveSelectively::detailsSelectHdl);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

DlgSaveSelectively::~DlgSaveSelectively()
{
    try
    {
        if (pOrgaDB)
            QSettings().setValue(sizeKey(), size());
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

bool DlgSaveSelectively::addPendingChange(QListWidget* pBox, const QString& strText, ENUM_DETAIL_MODE eMode)
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_NULL(pBox);
        return false;
    }
    QListWidgetItem* pEntry = new QListWidgetItem(strText, pBox);
    pEntry->setData(Qt::UserRole, static_cast<int>(eMode));
    return true;
    QM_GUARD_END(false)
}

QString DlgSaveSelectively::countsText(const QString& strLabel, int iNew, int iDirty, int iDeleted) const
{
    QString strText = strLabel;
    if (iNew > 0)
        strText += tr("%L1 new, ").arg(iNew);
    if (iDirty > 0)
        strText += tr("%L1 changed, ").arg(iDirty);
    if (iDeleted > 0)
        strText += tr("%L1 deleted, ").arg(iDeleted);
    Functions::eraseTrailingChars(&strText, QLatin1Char(' '), QLatin1Char(','));
    return strText;
}

bool DlgSaveSelectively::fillListBoxWithPendingChanges()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // Refilled, both lists lose their selection: nothing is chosen any more.
    {
        const QSignalBlocker aBlockPending(pListPending);
        const QSignalBlocker aBlockDetails(pListDetails);
        pListPending->clear();
        pListDetails->clear();
    }
    eDetailMode = DM_NONE;
    pButtonSaveSelected->setEnabled(false);

    bool bResult = true;
    if (pOrgaDB->isTitleChanged())
        bResult = addPendingChange(pListPending, tr("Database title"), DM_TITLE) && bResult;
    for (const PendingKind& rKind : aPendingKinds)
    {
        if (!(pOrgaDB->*rKind.fnSupports)())
            continue;
        int iNew = 0, iDirty = 0, iDeleted = 0;
        bResult = (pOrgaDB->*rKind.fnCount)(&iNew, &iDirty, &iDeleted) && bResult;
        if (iNew > 0 || iDirty > 0 || iDeleted > 0)
            addPendingChange(pListPending, countsText(tr(rKind.pszLabel), iNew, iDirty, iDeleted), rKind.eMode);
    }
    return bResult;
    QM_GUARD_END(false)
}

bool DlgSaveSelectively::fillDetails(ENUM_DETAIL_MODE eMode)
{
    switch (eMode)
    {
    case DM_TITLE:
        new QListWidgetItem(tr("Old title: '%1'").arg(pOrgaDB->getOldTitle()), pListDetails);
        new QListWidgetItem(tr("New title: '%1'").arg(pOrgaDB->getTitle()), pListDetails);
        return true;
    case DM_PERSONS:
        pOrgaDB->getPersons().addDirtyPersons(pListDetails);
        pOrgaDB->addDeletedPersons(pListDetails);
        return true;
    case DM_MATERIALS:
        pOrgaDB->getMaterials().addDirtyMaterials(pListDetails);
        pOrgaDB->addDeletedMaterials(pListDetails);
        return true;
    case DM_WORKGROUPS:
        pOrgaDB->getWorkgroups().addDirtyWorkgroups(pListDetails);
        pOrgaDB->addDeletedWorkgroups(pListDetails);
        return true;
    case DM_DEPARTMENTS:
        pOrgaDB->getDepartments().addDirtyDepartments(pListDetails);
        pOrgaDB->addDeletedDepartments(pListDetails);
        return true;
    case DM_ROLES:
        pOrgaDB->getRoles().addDirtyRoles(pListDetails);
        pOrgaDB->addDeletedRoles(pListDetails);
        return true;
    case DM_PERSPECTIVES:
        pOrgaDB->getPerspectives().addDirtyPerspectives(pListDetails);
        pOrgaDB->getPerspectives().addDeletedPerspectives(pListDetails);
        return true;
    case DM_KEYWORDS:
        pOrgaDB->getKeywords().addDirtyTags(pListDetails, false, false);
        pOrgaDB->addDeletedKeywords(pListDetails);
        return true;
    case DM_NONE:
        return true;
    }
    return false;
}

void DlgSaveSelectively::listBoxSelectHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    if (!pListDetails->isHidden())
    {
        const QList<QListWidgetItem*> aListSelected = pListPending->selectedItems();
        const int iMode = aListSelected.isEmpty() ? static_cast<int>(DM_NONE)
                                                  : aListSelected.first()->data(Qt::UserRole).toInt();
        {
            const QSignalBlocker aBlocker(pListDetails);
            pListDetails->clear();
        }
        if (iMode < DM_TITLE || iMode > DM_NONE || !fillDetails(static_cast<ENUM_DETAIL_MODE>(iMode)))
        {
            QM_LOG_ERROR(QStringLiteral("Unhandled ENUM_DETAIL_MODE: %1").arg(iMode));
            eDetailMode = DM_NONE;
        }
        else
        {
            eDetailMode = static_cast<ENUM_DETAIL_MODE>(iMode);
        }
    }
    pButtonSaveSelected->setEnabled(false);
    QM_GUARD_END_VOID
}

void DlgSaveSelectively::detailsClickHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    QString strText = pButtonDetails->text();
    if (!pListDetails->isHidden())
    {
        Functions::eraseLeadingChars(&strText, QLatin1Char('<'), QLatin1Char(' '));
        pButtonDetails->setText(strText + QStringLiteral(" >>"));
        pListDetails->hide();
        pButtonSaveSelected->setEnabled(false);
        pButtonSaveSelected->hide();
    }
    else
    {
        Functions::eraseTrailingChars(&strText, QLatin1Char('>'), QLatin1Char(' '));
        pButtonDetails->setText(QStringLiteral("<< ") + strText);
        pListDetails->show();
        pButtonSaveSelected->show();
        listBoxSelectHdl();
    }
    QResizeEvent aEvent(size(), QSize(1, 1));
    resizeEvent(&aEvent);
    QM_GUARD_END_VOID
}

void DlgSaveSelectively::detailsSelectHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB || pOrgaDB->getInterfaceType() == INTF_XML)
        return;
    pButtonSaveSelected->setEnabled(!pListDetails->selectedItems().isEmpty());
    QM_GUARD_END_VOID
}

void DlgSaveSelectively::saveSelectedHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    // The selected rows in the order of the list.
    QList<QListWidgetItem*> aListSelected;
    for (int i = 0; i < pListDetails->count(); ++i)
        if (pListDetails->item(i)->isSelected())
            aListSelected.append(pListDetails->item(i));

    switch (eDetailMode)
    {
    case DM_TITLE:
    {
        const QString strOldLabel = tr("Old title: '%1'").section(QLatin1Char(':'), 0, 0);
        const bool bOldTitle = aListSelected.count() == 1 &&
                               aListSelected.first()->text().section(QLatin1Char(':'), 0, 0) == strOldLabel;
        // An empty title stores the current one.
        pOrgaDB->saveTitle(bOldTitle ? pOrgaDB->getOldTitle() : QString());
        break;
    }
    case DM_PERSONS:
    case DM_MATERIALS:
    case DM_WORKGROUPS:
    case DM_DEPARTMENTS:
    case DM_ROLES:
    {
        QVarLengthArray<Item*, 256> aItems;
        for (const QListWidgetItem* pEntry : qAsConst(aListSelected))
            if (Item* pItem = static_cast<Item*>(pointerOf(pEntry)))
                aItems.append(pItem);
        if (!aItems.isEmpty())
            pOrgaDB->saveTheseItems(aItems);
        break;
    }
    case DM_PERSPECTIVES:
    {
        QList<Perspective*> aListPerspectives;
        for (const QListWidgetItem* pEntry : qAsConst(aListSelected))
            if (Perspective* pPerspective = static_cast<Perspective*>(pointerOf(pEntry)))
                aListPerspectives.append(pPerspective);
        if (!aListPerspectives.isEmpty())
            pOrgaDB->saveThesePerspectives(aListPerspectives, true);
        break;
    }
    case DM_KEYWORDS:
    {
        QVarLengthArray<Tag*, 256> aTags;
        for (const QListWidgetItem* pEntry : qAsConst(aListSelected))
        {
            const QVariant v = pEntry->data(Qt::UserRole);
            if (!v.isValid() || v.isNull())
            {
                QM_LOG_WARN("v is invalid");
                continue;
            }
            Tag* pTag = static_cast<Tag*>(v.value<void*>());
            if (!pTag)
            {
                QM_LOG_ERROR("pTag is NULL");
                continue;
            }
            aTags.append(pTag);
        }
        if (!aTags.isEmpty())
            pOrgaDB->saveTheseKeywords(aTags);
        break;
    }
    case DM_NONE:
        break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eDetailMode: %1").arg(static_cast<int>(eDetailMode)));
        break;
    }
    // The writers report their own failures; what they did not store stays listed.
    fillListBoxWithPendingChanges();
    if (pListPending->count() == 0)
        done(QMessageBox::No);
    QM_GUARD_END_VOID
}

void DlgSaveSelectively::saveAllHdl()
{
    QM_GUARD_BEGIN
    done(QMessageBox::Yes);
    QM_GUARD_END_VOID
}

void DlgSaveSelectively::dontSaveHdl()
{
    QM_GUARD_BEGIN
    done(QMessageBox::No);
    QM_GUARD_END_VOID
}

void DlgSaveSelectively::reject()
{
    QDialog::reject();
}

void DlgSaveSelectively::resizeEvent(QResizeEvent* pEvent)
{
    try
    {
        if (pOrgaDB && pEvent && pListPending)
        {
            const int iWidth = pEvent->size().width();
            const int iHeight = pEvent->size().height();
            pLabelMessage->resize(iWidth - pLabelMessage->x() - 2, pLabelMessage->sizeHint().height());
            int iFree = iHeight - pButtonDetails->height() - pLabelChanges->height() - pLabelChanges->y() - 16;
            const bool bDetails = !pListDetails->isHidden();
            if (bDetails)
            {
                pButtonSaveSelected->move(iWidth - pButtonSaveSelected->width() - 18,
                                          iHeight - pButtonSaveSelected->height() - 7);
                iFree = (iFree - pButtonSaveSelected->height() - 10) / 2;
            }
            const int iListX = pListPending->x();
            pListPending->resize(iWidth - 2 * iListX, iFree);
            const int iRowY = pListPending->y() + pListPending->height() + 4;
            pButtonDetails->move(pButtonDetails->x(), iRowY);
            pButtonCancel->move(width() - pButtonCancel->width() - 18, iRowY);
            pButtonDiscard->move(pButtonCancel->x() - 8 - pButtonDiscard->width(), iRowY);
            pButtonSaveAll->move(pButtonDiscard->x() - 8 - pButtonSaveAll->width(), iRowY);
            if (bDetails)
                pListDetails->setGeometry(iListX, pButtonDetails->y() + pButtonDetails->height() + 3,
                                          iWidth - 2 * iListX, iFree);
        }
        QDialog::resizeEvent(pEvent);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}
