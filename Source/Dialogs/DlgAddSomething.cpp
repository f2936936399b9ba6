/*
 * Offers a sortable multi-selection list whose content depends on which set operation the caller
 * picks. Each of them empties the list through prepare, possibly sets a row colour, and lets the
 * database or item passed in add the entries; a null pointer leaves the list empty. The caller
 * fills the dialog first, runs it, and reads the selection while the dialog still exists. The
 * dialog changes no item itself, and it does not record which operation filled it. Its size
 * travels through the settings from the destructor of one instance to the constructor of the next.
 */
#include "Dialogs/DlgAddSomething.h"

#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QStyle>

namespace
{
// Alternate row colours, chosen by the kind of entry listed and not by the item being edited:
// picking roles for a person uses the role colour, picking persons for a role the person colour.
const QColor aRoleColor(225, 225, 239);
const QColor aWorkgroupColor(249, 246, 168);
const QColor aDepartmentColor(212, 212, 246);
const QColor aPersonColor(216, 255, 217);
const QColor aMaterialColor(255, 198, 121);
} // namespace

// Shared by constructor and destructor. Changing the text makes sizes stored under the former key
// unreachable.
QString DlgAddSomething::sizeKey()
{
    return QStringLiteral("Windows") + QStringLiteral("/DlgAddSomething/size");
}

DlgAddSomething::DlgAddSomething(QWidget* pParent) : QDialog(pParent)
{
    QM_GUARD_BEGIN
    setWindowTitle(tr("Add..."));
    // Replaces all window flags. With CustomizeWindowHint only the hints named here apply, so the
    // title bar gets a close button but no context help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // The positions given to the widgets here are only starting values; resizeEvent moves them to
    // fit the real size. It uses the list and the buttons without null checks, so all of them must
    // exist before a resize event can arrive.
    pListWidget = new QListWidget(this);
    pListWidget->setGeometry(4, 2, 211, 246);
    pListWidget->setSortingEnabled(true);
    // Lets several entries be picked with Ctrl and Shift, and is what makes selectAll take every
    // row.
    pListWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pListWidget->setAlternatingRowColors(true);
    pButtonSelectAll = new QPushButton(tr("Select &all"), this);
    pButtonSelectAll->setGeometry(219, 33, 92, 25);
    pButtonDeselectAll = new QPushButton(tr("&Deselect all"), this);
    pButtonDeselectAll->setGeometry(219, 66, 92, 25);
    pButtonCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this);
    pButtonCancel->setGeometry(219, 205, 92, 25);
    pButtonOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pButtonOK->setGeometry(219, 172, 92, 25);
    pButtonOK->setDefault(true);
    connect(pButtonSelectAll, &QPushButton::clicked, this, &DlgAddSomething::selectAllHdl);
    connect(pButtonDeselectAll, &QPushButton::clicked, this, &DlgAddSomething::deselectAllHdl);
    connect(pButtonOK, &QPushButton::clicked, this, &DlgAddSomething::accept);
    connect(pButtonCancel, &QPushButton::clicked, this, &DlgAddSomething::reject);
    setMinimumSize(354, 328);
    // The minimum must be set before this line, as it bounds the restored size in each direction.
    // Without a stored value 167 x 154 becomes 354 x 328; a stored 500 x 200 becomes 500 x 328.
    resize(QSettings().value(sizeKey(), QSize(167, 154)).toSize().expandedTo(minimumSize()));
    pButtonOK->setFocus();
    QM_GUARD_END_VOID
}

// Runs after OK and Cancel alike, so the size is kept however the dialog ended.
DlgAddSomething::~DlgAddSomething()
{
    QM_GUARD_BEGIN
    QSettings().setValue(sizeKey(), size());
    QM_GUARD_END_VOID
}

// Keeps the buttons in a column at the right edge and gives the list the remaining room. At 354 x
// 328 the column starts at 354 - 92 - 4 = 258, Cancel lies at y 298, OK at 268, and the list
// measures 250 x 324. The order matters: OK is placed from Cancel's new position and the list's
// width from OK's.
void DlgAddSomething::resizeEvent(QResizeEvent* pEvent)
{
    QDialog::resizeEvent(pEvent);
    const int iWidth = width();
    const int iHeight = height();
    const int iX = iWidth - pButtonCancel->width() - pListWidget->x();
    pButtonSelectAll->move(iX, pButtonSelectAll->y());
    pButtonDeselectAll->move(iX, pButtonDeselectAll->y());
    pButtonCancel->move(iX, iHeight - pButtonCancel->height() - 5);
    pButtonOK->move(iX, pButtonCancel->y() - pButtonOK->height() - 5);
    pListWidget->resize(pButtonOK->x() - 2 * pListWidget->x(), iHeight - 2 * pListWidget->y());
}

void DlgAddSomething::prepare(const QColor& aAlternateColor)
{
    // Clearing deletes the old entries, so a second set operation replaces the first one's content
    // instead of adding to it. List item pointers taken earlier become invalid.
    pListWidget->clear();
    if (aAlternateColor.isValid())
        Functions::setAlternateBkdBrush(pListWidget, QBrush(aAlternateColor));
}

void DlgAddSomething::setCategories(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    prepare(QColor());
    if (pOrgaDB)
        pOrgaDB->addCategories(pListWidget, false);
    QM_GUARD_END_VOID
}

void DlgAddSomething::setKeywords(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    prepare(QColor());
    if (pOrgaDB)
        pOrgaDB->addKeywords(pListWidget, false);
    QM_GUARD_END_VOID
}

// Fills the list like setCategories and only replaces the general title.
void DlgAddSomething::setCategoriesForMatrixImport(OrganizationDB* pOrgaDB)
{
    setCategories(pOrgaDB);
    setWindowTitle(tr("Please Select the Categories to Import:"));
}

void DlgAddSomething::setKeywordsForMatrixImport(OrganizationDB* pOrgaDB)
{
    setKeywords(pOrgaDB);
    setWindowTitle(tr("Please Select the Keywords to Import:"));
}

void DlgAddSomething::setPersonRoles(Person* pPerson)
{
    QM_GUARD_BEGIN
    prepare(aRoleColor);
    if (pPerson)
        pPerson->addRolesThisPersonDoesNotHold(pListWidget);
    QM_GUARD_END_VOID
}

void DlgAddSomething::setPersonWorkgroups(Person* pPerson)
{
    QM_GUARD_BEGIN
    prepare(aWorkgroupColor);
    if (pPerson)
        pPerson->addWorkgroups(pListWidget, true);
    QM_GUARD_END_VOID
}

void DlgAddSomething::setPersonManagerOfWorkgroups(Person* pPerson)
{
    // The person's memberships are preselected, not its managed groups.
    setPersonWorkgroups(pPerson);
}

void DlgAddSomething::setPersonDepartments(Person* pPerson)
{
    QM_GUARD_BEGIN
    prepare(aDepartmentColor);
    if (pPerson)
        pPerson->addDepartments(pListWidget, true);
    QM_GUARD_END_VOID
}

// Gives the same list as setPersonDepartments. The caller has to remember which relation the
// selection is meant for.
void DlgAddSomething::setPersonManagerOfDepartments(Person* pPerson)
{
    setPersonDepartments(pPerson);
}

void DlgAddSomething::setMaterialDepartments(Material* pMaterial)
{
    QM_GUARD_BEGIN
    prepare(aDepartmentColor);
    if (pMaterial)
        pMaterial->addDepartments(pListWidget, true);
    QM_GUARD_END_VOID
}

void DlgAddSomething::setMaterialWorkgroups(Material* pMaterial)
{
    QM_GUARD_BEGIN
    prepare(aWorkgroupColor);
    if (pMaterial)
        pMaterial->addWorkgroups(pListWidget, true);
    QM_GUARD_END_VOID
}

void DlgAddSomething::setRoleHolders(Role* pRole)
{
    QM_GUARD_BEGIN
    prepare(aPersonColor);
    if (pRole)
        pRole->addPersonsNonMembersToListWidget(pListWidget);
    QM_GUARD_END_VOID
}

void DlgAddSomething::setWorkgroupPersons(Workgroup* pWorkgroup)
{
    QM_GUARD_BEGIN
    prepare(aPersonColor);
    if (pWorkgroup)
        pWorkgroup->addPersonsNonMembersToListWidget(pListWidget);
    QM_GUARD_END_VOID
}

void DlgAddSomething::setDepartmentPersons(Department* pDepartment)
{
    QM_GUARD_BEGIN
    prepare(aPersonColor);
    if (pDepartment)
        pDepartment->addPersonsNonMembersToListWidget(pListWidget);
    QM_GUARD_END_VOID
}

// Here the group is the item edited and materials are the entries, hence the material colour.
void DlgAddSomething::setWorkgroupMaterials(Workgroup* pWorkgroup)
{
    QM_GUARD_BEGIN
    prepare(aMaterialColor);
    if (pWorkgroup)
        pWorkgroup->addMaterialsNonMembersToListWidget(pListWidget);
    QM_GUARD_END_VOID
}

void DlgAddSomething::setDepartmentMaterials(Department* pDepartment)
{
    QM_GUARD_BEGIN
    prepare(aMaterialColor);
    if (pDepartment)
        pDepartment->addMaterialsNonMembersToListWidget(pListWidget);
    QM_GUARD_END_VOID
}

// The pointers are untyped: the caller must cast them to the type that matches the set operation
// used. The selection survives Cancel, so check the result of exec before acting on it.
QList<void*> DlgAddSomething::getSelectedEntryList() const
{
    QM_GUARD_BEGIN
    QList<void*> listItems;
    for (QListWidgetItem* pEntry : pListWidget->selectedItems())
        listItems << pEntry->data(Qt::UserRole).value<void*>();
    return listItems;
    QM_GUARD_END(QList<void*>())
}

// Returns only the visible texts; two entries with equal text cannot be told apart here.
QStringList DlgAddSomething::getSelectedEntries() const
{
    QM_GUARD_BEGIN
    QStringList strList;
    for (QListWidgetItem* pEntry : pListWidget->selectedItems())
        strList << pEntry->text();
    return strList;
    QM_GUARD_END(QStringList())
}

void DlgAddSomething::selectAllHdl()
{
    pListWidget->selectAll();
}

void DlgAddSomething::deselectAllHdl()
{
    pListWidget->clearSelection();
}

void DlgAddSomething::accept()
{
    QDialog::accept();
}

void DlgAddSomething::reject()
{
    QDialog::reject();
}
