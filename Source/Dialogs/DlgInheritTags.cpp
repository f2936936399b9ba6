/*
 * Shows the items of one kind in a list and returns the one the user picks. askForItem is the
 * whole path: it builds the dialog, runs it and reads the selection before the dialog is
 * destroyed. The radio buttons share radioClickedHdl, which empties the list and refills it from
 * pOrgaDB for the checked kind. The controls have no layout manager, so resizeEvent places them by
 * hand. The size travels through QSettings from the destructor of one dialog to the constructor of
 * the next.
 */
#include "Dialogs/DlgInheritTags.h"

#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyTab/PropertyTab.h"
#include "log4cxx/LogMacros.h"

#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSettings>
#include <QStyle>

// The constructor reads and the destructor writes under this one key,
// "Windows/DlgInheritTags/size"; changing it loses the size users have stored.
QString DlgInheritTags::sizeKey()
{
    return QStringLiteral("Windows") + QStringLiteral("/DlgInheritTags/size");
}

DlgInheritTags::DlgInheritTags(QWidget* pParent, OrganizationDB* pNewOrgaDB, TAGGING_MODE eNewMode)
    : QDialog(pParent), pOrgaDB(pNewOrgaDB), eMode(eNewMode)
{
    QM_GUARD_BEGIN
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The mode changes nothing but the title; the lists are the same for both. An unknown value is
    // logged and the dialog still works, without a title of its own.
    switch (eMode)
    {
    case TM_KEYWORDS: setWindowTitle(tr("Adopt Keywords")); break;
    case TM_CATEGORIES: setWindowTitle(tr("Adopt Categories")); break;
    default: QM_LOG_WARN(QStringLiteral("Unhandled eMode: %1").arg(eMode)); break;
    }
    setSizeGripEnabled(true);
    pListWidget = new QListWidget(this);
    pListWidget->setGeometry(4, 71, 411, 285);
    pListWidget->setAlternatingRowColors(true);
    pListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    pRadioPersons = new QRadioButton(tr("Persons"), this);
    pRadioPersons->setGeometry(9, 18, 106, 20);
    pRadioWorkgroups = new QRadioButton(tr("Workgroups"), this);
    pRadioWorkgroups->setGeometry(9, 39, 106, 20);
    pRadioDepartments = new QRadioButton(tr("Departments"), this);
    pRadioDepartments->setGeometry(120, 18, 290, 20);
    pRadioRoles = new QRadioButton(tr("Roles"), this);
    pRadioRoles->setGeometry(120, 39, 106, 20);
    pRadioMaterials = new QRadioButton(tr("Materials"), this);
    pRadioMaterials->setGeometry(228, 39, 184, 20);
    // Drawn behind the radio buttons, which are its siblings.
    pGroupBoxShow = new QGroupBox(tr("Show:"), this);
    pGroupBoxShow->setGeometry(4, 2, 411, 64);
    pGroupBoxShow->lower();
    pButtonCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this);
    pButtonCancel->setGeometry(242, 362, 80, 22);
    pButtonOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pButtonOK->setGeometry(335, 362, 80, 22);
    pButtonOK->setDefault(true);

    for (QRadioButton* pRadio : {pRadioPersons, pRadioWorkgroups, pRadioDepartments, pRadioRoles, pRadioMaterials})
        connect(pRadio, &QRadioButton::clicked, this, &DlgInheritTags::radioClickedHdl);
    connect(pButtonOK, &QPushButton::clicked, this, &DlgInheritTags::accept);
    connect(pButtonCancel, &QPushButton::clicked, this, &DlgInheritTags::reject);

    resize(418, 385);
    setMinimumSize(292, 200);
    // With nothing stored, the fallback 236 x 235 is widened by the minimum 292 x 200 to 292 x
    // 235. This comes after the controls are built, because resizeEvent uses them unchecked.
    resize(QSettings().value(sizeKey(), QSize(236, 235)).toSize().expandedTo(minimumSize()));
    // setChecked does not emit clicked, so the first fill is called directly. The button must be
    // checked before that, as the handler reads which one is.
    pRadioPersons->setChecked(true);
    radioClickedHdl();
    pListWidget->setFocus();
    QM_GUARD_END_VOID
}

// Runs after a cancel as well, so the size is kept whatever the user answered.
DlgInheritTags::~DlgInheritTags()
{
    QM_GUARD_BEGIN
    QSettings().setValue(sizeKey(), size());
    QM_GUARD_END_VOID
}

// OK goes to the lower right corner, Cancel is placed from OK, and the list gets the height left
// between the group box and the buttons, so the order matters. At 418 x 385 OK lands at (333, 358)
// and Cancel at (248, 358). The list becomes 358 - 2 - 64 - 10 = 282 high; the 10 is a gap of 5
// above it and 5 below.
void DlgInheritTags::resizeEvent(QResizeEvent* pEvent)
{
    QM_GUARD_BEGIN
    QDialog::resizeEvent(pEvent);
    const int iWidth = width();
    const int iHeight = height();
    pGroupBoxShow->resize(iWidth - 5, pGroupBoxShow->height());
    pButtonOK->move(iWidth - pButtonOK->width() - 5, iHeight - pButtonOK->height() - 5);
    pButtonCancel->move(pButtonOK->x() - pButtonCancel->width() - 5, pButtonOK->y());
    pListWidget->resize(iWidth - 7, pButtonOK->y() - pGroupBoxShow->y() - pGroupBoxShow->height() - 10);
    QM_GUARD_END_VOID
}

void DlgInheritTags::radioClickedHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return;
    }
    // Deletes the old entries and with them the selection, so after a change of kind the user has
    // to select again.
    pListWidget->clear();
    if (pRadioPersons->isChecked())
        pOrgaDB->getPersons().addPersonsToListWidget(pListWidget, false, nullptr);
    else if (pRadioWorkgroups->isChecked())
        pOrgaDB->getWorkgroups().addWorkgroups(pListWidget);
    else if (pRadioDepartments->isChecked())
        pOrgaDB->getDepartments().addDepartments(pListWidget, true, false, nullptr);
    else if (pRadioRoles->isChecked())
        pOrgaDB->getRoles().addRoles(pListWidget);
    else if (pRadioMaterials->isChecked())
        pOrgaDB->getMaterials().addMaterialsToListWidget(pListWidget, false);
    else
        QM_LOG_WARN("Unhandled radio button");
    PropertyTab::guardEntries(pListWidget);
    QM_GUARD_END_VOID
}

Item* DlgInheritTags::getSelectedItem() const
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return nullptr;
    }
    // The list is in single selection mode, so there is at most one entry here.
    const QList<QListWidgetItem*> listSelected = pListWidget->selectedItems();
    if (listSelected.isEmpty())
    {
        QM_LOG_WARN("no selected items");
        return nullptr;
    }
    Item* pItem = PropertyTab::getEntryItem(listSelected.first());
    if (!pItem)
        QM_LOG_WARN("pListWidgetItem is NULL");
    return pItem;
    QM_GUARD_END(nullptr)
}

Item* DlgInheritTags::askForItem(QWidget* pParent, OrganizationDB* pOrgaDB, TAGGING_MODE eMode)
{
    QM_GUARD_BEGIN
    DlgInheritTags aDialog(pParent, pOrgaDB, eMode);
    const int iResult = aDialog.exec();
    if (iResult == 0 || iResult == QMessageBox::Cancel)
        return nullptr;
    // Must be read while aDialog still exists, because the list and its entries go with it.
    Item* pItem = aDialog.getSelectedItem();
    if (!pItem)
        QM_LOG_NULL(pItem);
    return pItem;
    QM_GUARD_END(nullptr)
}

void DlgInheritTags::accept()
{
    QDialog::accept();
}

void DlgInheritTags::reject()
{
    QDialog::reject();
}
