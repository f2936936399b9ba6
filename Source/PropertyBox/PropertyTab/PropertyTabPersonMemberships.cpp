/*
 * Builds and runs a property page with five lists of a person's groups: members and managers for
 * workgroups and for departments, and roles. setPerson() fills the lists from the person, the add
 * and remove handlers change just the lists, and apply() writes the lists into the person. An
 * entry carries the item it stands for, and duplicates are found by that item, not by the text.
 * Most slots are thin: they pass one MemberList to a shared helper such as addByPicker(),
 * removeSelected() or showTheItem().
 */
#include "PropertyBox/PropertyTab/PropertyTabPersonMemberships.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgAddSomething.h"
#include "DragAndDrop/DragMode.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace
{
// Keeps the items that are of class T, in their order. qobject_cast gives null for a null pointer
// or another class, so such entries drop out here and the apply methods can use the result without
// checks of their own.
template <class T>
QList<T*> itemsOf(const QList<Item*>& listItems)
{
    QList<T*> listTyped;
    for (Item* pItem : listItems)
        if (T* pTyped = qobject_cast<T*>(pItem))
            listTyped << pTyped;
    return listTyped;
}
} // namespace

// The widgets become children of the page, which destroys them with itself; the returned struct
// just carries the pointers. The buttons start at x 326, and a list at x 12 of width 306 ends at
// 318, eight pixels before them.
PropertyTabPersonMemberships::MemberList PropertyTabPersonMemberships::makeList(const QRect& aList, int iButtonY0,
                                                                                int iButtonY1, int iButtonY2,
                                                                                const QColor& aColor)
{
    MemberList aMemberList;
    aMemberList.pList = new QListWidget(this);
    aMemberList.pList->setGeometry(aList);
    aMemberList.pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    aMemberList.pList->setAlternatingRowColors(true);
    Functions::setAlternateBkdBrush(aMemberList.pList, QBrush(aColor));
    aMemberList.pButtonAdd = new QPushButton(tr("&Add"), this);
    aMemberList.pButtonAdd->setGeometry(326, iButtonY0, 89, 22);
    aMemberList.pButtonRemove = new QPushButton(tr("&Remove"), this);
    aMemberList.pButtonRemove->setGeometry(326, iButtonY1, 89, 22);
    aMemberList.pButtonRemoveAll = new QPushButton(tr("Remove a&ll"), this);
    aMemberList.pButtonRemoveAll->setGeometry(326, iButtonY2, 89, 22);
    return aMemberList;
}

// The order matters: the widgets must exist before setMode() and setPerson() touch them, and the
// signals are connected after both, so that the first filling calls no handler of this page.
PropertyTabPersonMemberships::PropertyTabPersonMemberships(PropertyBox* pPropertyBox, Person* pNewPerson, int)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    pRadioWorkgroups = new QRadioButton(tr("Workgroups"), this);
    pRadioWorkgroups->setGeometry(19, 8, 127, 20);
    pRadioDepartments = new QRadioButton(tr("Departments"), this);
    pRadioDepartments->setGeometry(159, 8, 127, 20);
    pRadioRoles = new QRadioButton(tr("Roles"), this);
    pRadioRoles->setGeometry(289, 8, 127, 20);

    const QColor aWorkgroupColor(249, 246, 168);
    const QColor aDepartmentColor(212, 212, 246);
    // Workgroup and department lists get the same rectangles, since radioClickedHdl() shows one
    // kind at a time. The upper list runs from y 49 to 131, inside its box from 33 to 138; the
    // lower one from 156 to 236, inside 139 to 242.
    aWorkgroupMembers = makeList(QRect(12, 49, 306, 82), 54, 80, 107, aWorkgroupColor);
    aWorkgroupMembers.pList->setTextElideMode(Qt::ElideNone);
    aWorkgroupMembers.pList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    aWorkgroupMembers.pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pGroupBoxMemberOf = new QGroupBox(tr("Member of:"), this);
    pGroupBoxMemberOf->setGeometry(7, 33, 412, 105);
    aWorkgroupManagers = makeList(QRect(12, 156, 306, 80), 161, 187, 213, aWorkgroupColor);
    pGroupBoxManagerOf = new QGroupBox(tr("Manager of:"), this);
    pGroupBoxManagerOf->setGeometry(7, 139, 412, 103);
    aDepartmentMembers = makeList(QRect(12, 49, 306, 82), 54, 80, 107, aDepartmentColor);
    aDepartmentManagers = makeList(QRect(12, 156, 306, 80), 161, 187, 213, aDepartmentColor);
    aRoles = makeList(QRect(5, 38, 312, 207), 38, 64, 90, QColor(225, 225, 239));
    // The group boxes lie behind their lists.
    pGroupBoxMemberOf->lower();
    pGroupBoxManagerOf->lower();

    setMode(0);
    setPerson(pNewPerson);

    for (QRadioButton* pRadio : {pRadioWorkgroups, pRadioDepartments, pRadioRoles})
        connect(pRadio, &QRadioButton::clicked, this, &PropertyTabPersonMemberships::radioClickedHdl);
    // Connects one MemberList to its five handlers. The selection and button signals carry no list
    // in their arguments, so every list needs slots of its own.
    auto wire = [this](const MemberList& rList, void (PropertyTabPersonMemberships::*fnSelect)(),
                       void (PropertyTabPersonMemberships::*fnDouble)(QListWidgetItem*),
                       void (PropertyTabPersonMemberships::*fnAdd)(),
                       void (PropertyTabPersonMemberships::*fnRemove)(),
                       void (PropertyTabPersonMemberships::*fnRemoveAll)()) {
        connect(rList.pList, &QListWidget::itemSelectionChanged, this, fnSelect);
        connect(rList.pList, &QListWidget::itemDoubleClicked, this, fnDouble);
        connect(rList.pButtonAdd, &QPushButton::clicked, this, fnAdd);
        connect(rList.pButtonRemove, &QPushButton::clicked, this, fnRemove);
        connect(rList.pButtonRemoveAll, &QPushButton::clicked, this, fnRemoveAll);
    };
    using P = PropertyTabPersonMemberships;
    wire(aWorkgroupMembers, &P::workgroupMemberSelectHdl, &P::workgroupMemberDoubleClickHdl,
         &P::workgroupAddMemberHdl, &P::workgroupRemoveSelectedMemberHdl, &P::workgroupRemoveAllMemberHdl);
    wire(aWorkgroupManagers, &P::workgroupManagerSelectHdl, &P::workgroupManagerDoubleClickHdl,
         &P::workgroupAddManagerHdl, &P::workgroupRemoveSelectedManagerHdl, &P::workgroupRemoveAllManagerHdl);
    wire(aDepartmentMembers, &P::departmentMemberSelectHdl, &P::departmentMemberDoubleClickHdl,
         &P::departmentAddMemberHdl, &P::departmentRemoveSelectedMemberHdl, &P::departmentRemoveAllMemberHdl);
    wire(aDepartmentManagers, &P::departmentManagerSelectHdl, &P::departmentManagerDoubleClickHdl,
         &P::departmentAddManagerHdl, &P::departmentRemoveSelectedManagerHdl, &P::departmentRemoveAllManagerHdl);
    wire(aRoles, &P::roleSelectHdl, &P::roleDoubleClickHdl, &P::roleAddHdl, &P::roleRemoveSelectedHdl,
         &P::roleRemoveAllHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Gives null after setPerson(nullptr), and also once the person has been destroyed, because
// pPerson is a QPointer.
Person* PropertyTabPersonMemberships::getPerson() const
{
    return pPerson;
}

// Ignores its argument. setChecked() does not emit clicked(), so the handler is called by hand;
// without that call the lists would keep their earlier visibility.
void PropertyTabPersonMemberships::setMode(int)
{
    pRadioWorkgroups->setChecked(true);
    pRadioDepartments->setChecked(false);
    pRadioRoles->setChecked(false);
    radioClickedHdl();
}

// Shows or hides a list together with its buttons. Raising what is shown keeps it in front of the
// group boxes, which cover the same area.
void PropertyTabPersonMemberships::setShown(const MemberList& rList, bool bShow)
{
    // The casts give the braced list a single element type; a list of QListWidget and QPushButton
    // pointers would not compile here.
    for (QWidget* pWidget : {static_cast<QWidget*>(rList.pList), static_cast<QWidget*>(rList.pButtonAdd),
                             static_cast<QWidget*>(rList.pButtonRemove), static_cast<QWidget*>(rList.pButtonRemoveAll)})
    {
        pWidget->setVisible(bShow);
        if (bShow)
            pWidget->raise();
    }
}

// Works from the state of the radio buttons and not from the sender, so setMode() can call it as
// well.
void PropertyTabPersonMemberships::radioClickedHdl()
{
    QM_GUARD_BEGIN
    const bool bWorkgroups = pRadioWorkgroups->isChecked();
    const bool bDepartments = pRadioDepartments->isChecked();
    const bool bRoles = pRadioRoles->isChecked();
    // Workgroups and departments share both group boxes; the role list is shown without them.
    pGroupBoxMemberOf->setVisible(!bRoles);
    pGroupBoxManagerOf->setVisible(!bRoles);
    setShown(aWorkgroupMembers, bWorkgroups);
    setShown(aWorkgroupManagers, bWorkgroups);
    setShown(aDepartmentMembers, bDepartments);
    setShown(aDepartmentManagers, bDepartments);
    setShown(aRoles, bRoles);
    QM_GUARD_END_VOID
}

// Departments and roles get a longer text than the plain name. A null item fails both casts and
// ends as an empty string, so callers may pass null.
QString PropertyTabPersonMemberships::entryText(Item* pItem)
{
    if (auto* pDepartment = qobject_cast<Department*>(pItem))
        return pDepartment->getNameAndPath();
    if (auto* pRole = qobject_cast<Role*>(pItem))
        return pRole->getNameAndParameter();
    return pItem ? pItem->getName(false, false, false) : QString();
}

// Refills the page from the person. Edits that were not applied are lost, because the lists are
// cleared and the dirty state is reset first; call apply() before if they are to be kept.
void PropertyTabPersonMemberships::setPerson(Person* pNewPerson)
{
    QM_GUARD_BEGIN
    resetDirty();
    // The earlier value is put back at the end, not plain false: the constructor calls this method
    // with the flag set and needs it to stay set until its own last step.
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pPerson = pNewPerson;
    for (MemberList* pList : {&aWorkgroupMembers, &aWorkgroupManagers, &aDepartmentMembers, &aDepartmentManagers, &aRoles})
        pList->pList->clear();
    // Without a person the page stays empty and disabled. This way out must restore the flag too,
    // or it would stay set for good.
    if (!pPerson)
    {
        setEnabled(false);
        bIgnoreChanges = bWasFilling;
        return;
    }
    setEnabled(true);
    pPerson->addWorkgroups(aWorkgroupMembers.pList, false);
    pPerson->addManagerOfWorkgroups(aWorkgroupManagers.pList, false);
    pPerson->addDepartments(aDepartmentMembers.pList, false);
    // Managed departments and roles go through addEntry(), which skips null items and items
    // already listed. It leaves the buttons alone; the last loop sets them for all five lists.
    for (Item* pDepartment : pPerson->getManagedDepartments().getMembersAsList(false))
        addEntry(aDepartmentManagers.pList, pDepartment, entryText(pDepartment));
    for (Item* pRole : pPerson->getRoles().getMembersAsList(false))
        addEntry(aRoles.pList, pRole, entryText(pRole));
    for (MemberList* pList : {&aWorkgroupMembers, &aWorkgroupManagers, &aDepartmentMembers, &aDepartmentManagers, &aRoles})
    {
        guardEntries(pList->pList);
        pList->pButtonRemove->setEnabled(false);
        pList->pButtonRemoveAll->setEnabled(pList->pList->count() > 0);
    }
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

// Compares the items by pointer, so two groups with the same name count as different entries. An
// empty list gives false.
bool PropertyTabPersonMemberships::listHolds(const QListWidget* pList, const Item* pItem)
{
    for (int i = 0; i < pList->count(); ++i)
        if (getEntryItem(pList->item(i)) == pItem)
            return true;
    return false;
}

// Does not touch the Remove all button, so a caller has to follow up with updateRemoveAll() or set
// the button itself.
bool PropertyTabPersonMemberships::addEntry(QListWidget* pList, Item* pItem, const QString& strText)
{
    if (!pItem || listHolds(pList, pItem))
        return false;
    // Keeps the list from emitting signals while it grows. The blocker ends with the method, and
    // the view still repaints, since the model's own signals are not blocked.
    const QSignalBlocker aBlocker(pList);
    auto* pEntry = new QListWidgetItem(QIcon(pItem->getPhoto(true, false, false)), strText);
    setEntryItem(pEntry, pItem);
    // From here on the list widget owns the entry and deletes it in clear() or when it is
    // destroyed itself.
    pList->addItem(pEntry);
    return true;
}

// Call this after entries were added to or deleted from a list; nothing else ties the button to
// the number of entries.
void PropertyTabPersonMemberships::updateRemoveAll(MemberList& rList)
{
    rList.pButtonRemoveAll->setEnabled(rList.pList->count() > 0);
}

// ---- selection and double clicks ----

void PropertyTabPersonMemberships::workgroupMemberSelectHdl()
{
    // The list allows extended selection, so the selection can also become empty, and then Remove
    // has to be disabled again. The four handlers below do the same for their lists.
    aWorkgroupMembers.pButtonRemove->setEnabled(!aWorkgroupMembers.pList->selectedItems().isEmpty());
}

void PropertyTabPersonMemberships::workgroupManagerSelectHdl()
{
    aWorkgroupManagers.pButtonRemove->setEnabled(!aWorkgroupManagers.pList->selectedItems().isEmpty());
}

void PropertyTabPersonMemberships::departmentMemberSelectHdl()
{
    aDepartmentMembers.pButtonRemove->setEnabled(!aDepartmentMembers.pList->selectedItems().isEmpty());
}

void PropertyTabPersonMemberships::departmentManagerSelectHdl()
{
    aDepartmentManagers.pButtonRemove->setEnabled(!aDepartmentManagers.pList->selectedItems().isEmpty());
}

void PropertyTabPersonMemberships::roleSelectHdl()
{
    aRoles.pButtonRemove->setEnabled(!aRoles.pList->selectedItems().isEmpty());
}

// The common end of all double clicks. An entry without text is ignored, as is one whose item is
// gone, so a double click on such an entry changes nothing.
void PropertyTabPersonMemberships::showTheItem(QListWidgetItem* pEntry)
{
    QM_GUARD_BEGIN
    if (!pEntry || pEntry->text().isEmpty() || !getOrgaDB() || !pPropertyBox)
        return;
    // The entry's own group, if it still exists.
    if (Item* pItem = getEntryItem(pEntry))
        pPropertyBox->setMode(pItem, nullptr, nullptr, nullptr, nullptr, false, false, 0);
    QM_GUARD_END_VOID
}

void PropertyTabPersonMemberships::workgroupMemberDoubleClickHdl(QListWidgetItem* pEntry)
{
    showTheItem(pEntry);
}

void PropertyTabPersonMemberships::workgroupManagerDoubleClickHdl(QListWidgetItem* pEntry)
{
    showTheItem(pEntry);
}

void PropertyTabPersonMemberships::departmentMemberDoubleClickHdl(QListWidgetItem* pEntry)
{
    showTheItem(pEntry);
}

void PropertyTabPersonMemberships::departmentManagerDoubleClickHdl(QListWidgetItem* pEntry)
{
    showTheItem(pEntry);
}

void PropertyTabPersonMemberships::roleDoubleClickHdl(QListWidgetItem* pEntry)
{
    showTheItem(pEntry);
}

// ---- adding ----

void PropertyTabPersonMemberships::addByPicker(PICK ePick)
{
    // Runs in three steps: prepare the dialog for the kind, let the user choose, then put the
    // chosen items into the matching list. The person itself is not written here; that waits for
    // apply().
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pPerson || !pOrgaDB)
        return;
    DlgAddSomething aDialog(this);
    switch (ePick)
    {
    case PICK_WORKGROUP_MEMBER: aDialog.setPersonWorkgroups(pPerson); break;
    case PICK_WORKGROUP_MANAGER: aDialog.setPersonManagerOfWorkgroups(pPerson); break;
    case PICK_DEPARTMENT_MEMBER: aDialog.setPersonDepartments(pPerson); break;
    case PICK_DEPARTMENT_MANAGER: aDialog.setPersonManagerOfDepartments(pPerson); break;
    case PICK_ROLE: aDialog.setPersonRoles(pPerson); break;
    }
    const int iResult = aDialog.exec();
    // A new PICK value needs a case in all three switches of this method. Without one here pTarget
    // would stay null and be dereferenced at the end.
    MemberList* pTarget = nullptr;
    switch (ePick)
    {
    case PICK_WORKGROUP_MEMBER: pTarget = &aWorkgroupMembers; break;
    case PICK_WORKGROUP_MANAGER: pTarget = &aWorkgroupManagers; break;
    case PICK_DEPARTMENT_MEMBER: pTarget = &aDepartmentMembers; break;
    case PICK_DEPARTMENT_MANAGER: pTarget = &aDepartmentManagers; break;
    case PICK_ROLE: pTarget = &aRoles; break;
    }
    if (iResult == QDialog::Accepted || iResult == QMessageBox::Ok)
    {
        const bool bOneDepartment = !pOrgaDB->canPersonsAndMaterialsBeInMultipleDepartments();
        bool bEmptied = false;
        bool bDone = false;
        for (void* pChosen : aDialog.getSelectedEntryList())
        {
            if (bDone)
                break;
            // The cast from void* checks nothing and adjusts nothing, so the dialog's list has to
            // hold pointers that were stored as Item*.
            Item* pItem = static_cast<Item*>(pChosen);
            if (!pItem)
                continue;
            switch (ePick)
            {
            case PICK_WORKGROUP_MEMBER:
            case PICK_ROLE: addEntry(pTarget->pList, pItem, entryText(pItem)); break;
            // A workgroup's manager is also listed as its member, so the item goes into both
            // lists; addEntry() leaves out the one that holds it already. removeSelected() and
            // removeAll() keep to the same rule from the other side when members are removed.
            case PICK_WORKGROUP_MANAGER:
                addEntry(aWorkgroupManagers.pList, pItem, entryText(pItem));
                addEntry(aWorkgroupMembers.pList, pItem, entryText(pItem));
                // The call at the end of the method covers just the target list, here the
                // managers, so the member list needs its own update.
                updateRemoveAll(aWorkgroupMembers);
                break;
            case PICK_DEPARTMENT_MEMBER:
            case PICK_DEPARTMENT_MANAGER:
                // With one department allowed, the member list is emptied once, at the first
                // usable choice, and for both department kinds. Example for members: the list
                // holds A and the user picks B and C. A goes, B is added and sets bDone, and the
                // loop stops before C. If nothing was picked, A stays.
                if (bOneDepartment && !bEmptied)
                {
                    aDepartmentMembers.pList->clear();
                    // The selection went with the entries, so there is nothing left to remove.
                    aDepartmentMembers.pButtonRemove->setEnabled(false);
                    updateRemoveAll(aDepartmentMembers);
                    bEmptied = true;
                }
                // A one-department database takes the first one added.
                bDone = addEntry(pTarget->pList, pItem, entryText(pItem)) && bOneDepartment;
                break;
            }
        }
    }
    updateRemoveAll(*pTarget);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabPersonMemberships::workgroupAddMemberHdl()
{
    addByPicker(PICK_WORKGROUP_MEMBER);
}

void PropertyTabPersonMemberships::workgroupAddManagerHdl()
{
    addByPicker(PICK_WORKGROUP_MANAGER);
}

void PropertyTabPersonMemberships::departmentAddMemberHdl()
{
    addByPicker(PICK_DEPARTMENT_MEMBER);
}

void PropertyTabPersonMemberships::departmentAddManagerHdl()
{
    addByPicker(PICK_DEPARTMENT_MANAGER);
}

void PropertyTabPersonMemberships::roleAddHdl()
{
    addByPicker(PICK_ROLE);
}

// ---- removing ----

void PropertyTabPersonMemberships::removeSelected(MemberList& rList, MemberList* pManagers)
{
    // Deletes the selected entries from the list. When pManagers is given, the matching manager
    // entries go as well, so that nobody remains listed as manager of a workgroup just left. Pass
    // nullptr where the second list must stay as it is.
    QM_GUARD_BEGIN
    const QList<QListWidgetItem*> listSelected = rList.pList->selectedItems();
    {
        // Deleting selected entries would otherwise run the selection handler in the middle of the
        // loop. Since it is silenced, the buttons are set by hand after the block.
        const QSignalBlocker aBlocker(rList.pList);
        for (QListWidgetItem* pEntry : listSelected)
        {
            const Item* pItem = getEntryItem(pEntry);
            if (pManagers)
            {
                const QSignalBlocker aBlockManagers(pManagers->pList);
                // Runs backwards because deleting an entry takes it out of the list and moves the
                // later ones up. With rows 0, 1, 2, deleting row 1 makes the old row 2 the new row
                // 1; counting upwards would skip it.
                for (int i = pManagers->pList->count() - 1; i >= 0; --i)
                {
                    QListWidgetItem* pManaged = pManagers->pList->item(i);
                    if (getEntryItem(pManaged) == pItem || pManaged->text() == pEntry->text())
                        delete pManaged;
                }
                // Other manager entries may still be selected, so the state is worked out anew and
                // not just set to false.
                pManagers->pButtonRemove->setEnabled(!pManagers->pList->selectedItems().isEmpty());
                updateRemoveAll(*pManagers);
            }
            // Comes last, because the loop over the managers still reads this entry's text. The
            // QListWidgetItem destructor also takes the entry out of its list.
            delete pEntry;
        }
    }
    rList.pButtonRemove->setEnabled(false);
    updateRemoveAll(rList);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabPersonMemberships::removeAll(MemberList& rList, MemberList* pManagers)
{
    // Same rule for pManagers as in removeSelected(), but the second list is emptied completely,
    // without comparing entries.
    QM_GUARD_BEGIN
    rList.pList->clear();
    rList.pButtonRemove->setEnabled(false);
    rList.pButtonRemoveAll->setEnabled(false);
    if (pManagers)
    {
        pManagers->pList->clear();
        pManagers->pButtonRemove->setEnabled(false);
        pManagers->pButtonRemoveAll->setEnabled(false);
    }
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabPersonMemberships::workgroupRemoveSelectedMemberHdl()
{
    // Leaving a workgroup ends managing it, so the manager list is passed along.
    removeSelected(aWorkgroupMembers, &aWorkgroupManagers);
}

void PropertyTabPersonMemberships::workgroupRemoveAllMemberHdl()
{
    removeAll(aWorkgroupMembers, &aWorkgroupManagers);
}

void PropertyTabPersonMemberships::workgroupRemoveSelectedManagerHdl()
{
    // Giving up the management keeps the membership, so the member list is left alone.
    removeSelected(aWorkgroupManagers, nullptr);
}

void PropertyTabPersonMemberships::workgroupRemoveAllManagerHdl()
{
    removeAll(aWorkgroupManagers, nullptr);
}

// A department's manager is not one of its members (adding a manager adds
// no member entry), so leaving the members leaves the management alone: the
// two lists change only where the user changed them.
void PropertyTabPersonMemberships::departmentRemoveSelectedMemberHdl()
{
    removeSelected(aDepartmentMembers, nullptr);
}

void PropertyTabPersonMemberships::departmentRemoveAllMemberHdl()
{
    removeAll(aDepartmentMembers, nullptr);
}

void PropertyTabPersonMemberships::departmentRemoveSelectedManagerHdl()
{
    removeSelected(aDepartmentManagers, nullptr);
}

void PropertyTabPersonMemberships::departmentRemoveAllManagerHdl()
{
    removeAll(aDepartmentManagers, nullptr);
}

void PropertyTabPersonMemberships::roleRemoveSelectedHdl()
{
    removeSelected(aRoles, nullptr);
}

void PropertyTabPersonMemberships::roleRemoveAllHdl()
{
    removeAll(aRoles, nullptr);
}

// ---- applying ----

bool PropertyTabPersonMemberships::apply()
{
    // Returns true when there is nothing to write: no edits, no person, no database, or a person
    // already deleted from it. False means that at least one part failed or was refused.
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!isDirty() || !pPerson || !pOrgaDB || pOrgaDB->hasThisItemBeenDeleted(pPerson))
        return true;
    // Each call stands to the left of &&, so it runs even when an earlier part failed. If the
    // workgroups fail, departments and roles are still written, and the result stays false.
    bool bResult = applyWorkgroups();
    bResult = applyDepartments() && bResult;
    bResult = applyRoles() && bResult;
    // After a failure the page stays dirty, so the next apply() does not return early but tries
    // again.
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

bool PropertyTabPersonMemberships::applyWorkgroups()
{
    // Compares the two lists on screen with what the person holds now. Example: the screen has
    // members A, B and managers B, C, and the person was a member of A and D. A is added without
    // management, B with it, C as a manager missing from the member list, and D is removed.
    QM_GUARD_BEGIN
    // Both lists are taken before any write: a write changes the person's
    // own lists.
    const QList<Workgroup*> listMembers = itemsOf<Workgroup>(getEntryItems(aWorkgroupMembers.pList));
    const QList<Workgroup*> listManaged = itemsOf<Workgroup>(getEntryItems(aWorkgroupManagers.pList));
    const QList<Workgroup*> listOldMembers = itemsOf<Workgroup>(pPerson->getWorkgroups().getMembersAsList(false));
    const QList<Workgroup*> listOldManaged =
        itemsOf<Workgroup>(pPerson->getManagedWorkgroups().getMembersAsList(false));
    bool bResult = true;
    // Management given up ends on both sides.
    for (Workgroup* pWorkgroup : listOldManaged)
        if (!listManaged.contains(pWorkgroup))
            pPerson->removeAsWorkgroupManager(pWorkgroup, true);
    for (Workgroup* pWorkgroup : listMembers)
        bResult = pPerson->addToWorkgroup(pWorkgroup, listManaged.contains(pWorkgroup), true, false) && bResult;
    // Covers a managed workgroup without a member entry; those with one were handled by the loop
    // above, with the manager flag set.
    for (Workgroup* pWorkgroup : listManaged)
        if (!listMembers.contains(pWorkgroup))
            bResult = pPerson->addToWorkgroup(pWorkgroup, true, true, false) && bResult;
    // A workgroup is left when it is in neither list, since managing it alone is enough to stay.
    for (Workgroup* pWorkgroup : listOldMembers)
        if (!listMembers.contains(pWorkgroup) && !listManaged.contains(pWorkgroup))
            bResult = pPerson->removeFromWorkgroup(pWorkgroup, true) && bResult;
    if (pAppWin)
        pAppWin->updateDragDropBoxes(DRAG_MODE_WORKGROUPS, pPerson->getOrgaDB(), false, true, false, false, false,
                                     false);
    return bResult;
    QM_GUARD_END(false)
}

bool PropertyTabPersonMemberships::applyDepartments()
{
    // The order is fixed: management given up, new memberships, memberships given up, new
    // management. The four lists are taken beforehand, so the writes do not change what the loops
    // run over.
    QM_GUARD_BEGIN
    const QList<Department*> listMembers = itemsOf<Department>(getEntryItems(aDepartmentMembers.pList));
    const QList<Department*> listManaged = itemsOf<Department>(getEntryItems(aDepartmentManagers.pList));
    // Not const, because the member loop strikes out what is kept. What remains afterwards are the
    // memberships to end.
    QList<Department*> listOldMembers = itemsOf<Department>(pPerson->getDepartments().getMembersAsList(false));
    const QList<Department*> listOldManaged =
        itemsOf<Department>(pPerson->getManagedDepartments().getMembersAsList(false));
    bool bResult = true;
    for (Department* pDepartment : listOldManaged)
        if (!listManaged.contains(pDepartment))
            bResult = pPerson->removeAsDepartmentManager(pDepartment, true) && bResult;
    for (Department* pDepartment : listMembers)
    {
        // Example: the person was in A and B, the screen shows B and C. B is struck from the old
        // list and skipped, C is added, and A remains for the next loop, which ends it unless A is
        // still managed.
        if (listOldMembers.removeAll(pDepartment) > 0)
            continue;
        // A refusal (No, Cancel to moving the person) keeps the Apply button.
        bResult = pPerson->addToDepartment(pDepartment, false, true, false, true) && bResult;
    }
    for (Department* pDepartment : listOldMembers)
        if (!listManaged.contains(pDepartment))
            bResult = pPerson->removeFromDepartment(pDepartment, true) && bResult;
    // A department managed already stays as it is: adding it again would
    // ask the move question a second time, the other way round.
    for (Department* pDepartment : listManaged)
        if (!listOldManaged.contains(pDepartment))
            bResult = pPerson->addToDepartment(pDepartment, true, true, false, true) && bResult;
    if (pAppWin)
        pAppWin->updateDragDropBoxes(DRAG_MODE_DEPARTMENTS, pPerson->getOrgaDB(), true, false, false, false, false,
                                     false);
    return bResult;
    QM_GUARD_END(false)
}

bool PropertyTabPersonMemberships::applyRoles()
{
    // Uses the same strike-out as applyDepartments(): held roles are taken off the old list, new
    // ones are added, and the rest is removed. With X, Y held and Y, Z on screen, Z is added and
    // then X removed.
    QM_GUARD_BEGIN
    const QList<Role*> listRoles = itemsOf<Role>(getEntryItems(aRoles.pList));
    QList<Role*> listOld = itemsOf<Role>(pPerson->getRoles().getMembersAsList(false));
    bool bResult = true;
    for (Role* pRole : listRoles)
    {
        // A role the person holds already stays as it is: adding it again is refused.
        if (listOld.removeAll(pRole) > 0)
            continue;
        bResult = pPerson->addToRole(pRole, true) && bResult;
    }
    for (Role* pRole : listOld)
        bResult = pPerson->removeRole(pRole, true) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// Discards unapplied edits, as setPerson() does. If the person has been destroyed meanwhile,
// pPerson is null and the page ends up empty and disabled.
void PropertyTabPersonMemberships::reload()
{
    setPerson(pPerson);
}
