// Copying, cutting and pasting the item of the focus cell through the
// program's item clipboard. A paste takes the item of the same identity
// from this database; a cut empties the cell only after its copy put
// something into the clipboard.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

namespace
{
// Gives null while there is no application window, so each caller has to test the result before
// using it.
MyClipboard* clipboard()
{
    return pAppWin ? pAppWin->getMyClipboard() : nullptr;
}

// The clipboard keeps copies of its own: the item itself is handed over.
template <typename F>
bool copyInto(Item* pItem, OrganizationDB* pOrgaDB, F fCopy)
{
    MyClipboard* pClipboard = clipboard();
    // Without an item or a clipboard the paste action keeps its state, because the return comes
    // before it is enabled.
    if (!pItem || !pClipboard)
        return false;
    // fCopy is a pointer to one of the clipboard's copy methods, so it must accept a list of plain
    // Item pointers whatever the item's class. The list holds this one item.
    const bool bResult = (pClipboard->*fCopy)(QList<Item*>{pItem}, pOrgaDB);
    if (pAppWin)
        pAppWin->enablePasteAction(true);
    return bResult;
}
} // namespace

// This and the four methods below differ only in the clipboard method they name. A further kind of
// item needs such a method and a case in both copyCurrentCellItem and pasteInCurrentCell.
bool MatrixGraphWorkspace::copyDepartment(Department* pDepartment)
{
    return copyInto(pDepartment, pOrgaDB, &MyClipboard::copyDepartments);
}

bool MatrixGraphWorkspace::copyWorkgroup(Workgroup* pWorkgroup)
{
    return copyInto(pWorkgroup, pOrgaDB, &MyClipboard::copyWorkgroups);
}

bool MatrixGraphWorkspace::copyRole(Role* pRole)
{
    return copyInto(pRole, pOrgaDB, &MyClipboard::copyRoles);
}

bool MatrixGraphWorkspace::copyMaterial(Material* pMaterial)
{
    return copyInto(pMaterial, pOrgaDB, &MyClipboard::copyMaterials);
}

bool MatrixGraphWorkspace::copyPerson(Person* pPerson)
{
    return copyInto(pPerson, pOrgaDB, &MyClipboard::copyPersons);
}

// Null is passed because the caller gets only the result. A cut needs the flag as well and calls
// copyCurrentCellItem itself.
bool MatrixGraphWorkspace::copyCurrentCell()
{
    return copyCurrentCellItem(nullptr);
}

// The result and *pbCopied answer different questions. An empty cell gives true with the flag
// false, since there was nothing to do and nothing failed; a successful copy gives true and true;
// a failed copy or an invalid focus gives false and false. The flag is lowered before the first
// return, so it is defined on the early ways out too.
bool MatrixGraphWorkspace::copyCurrentCellItem(bool* pbCopied)
{
    QM_GUARD_BEGIN
    if (pbCopied)
        *pbCopied = false;
    if (!pMatrix || !pMatrix->getFocus().isValid())
        return false;
    MatrixItem* pMatrixItem = pMatrix->get(pMatrix->getFocus());
    if (!pMatrixItem)
        return true;
    Item* pItem = pMatrixItem->getItem();
    // The type decides which static_cast is made below. That cast is not checked at run time, so
    // the type and the item of a cell must agree.
    const int iType = pMatrixItem->getOrgaItemType();
    bool bResult = true;
    switch (iType)
    {
    case ORGA_ITEM_PERSON:
        bResult = copyPerson(static_cast<Person*>(pItem));
        break;
    case ORGA_ITEM_MATERIAL:
        bResult = copyMaterial(static_cast<Material*>(pItem));
        break;
    case ORGA_ITEM_WORKGROUP:
        bResult = copyWorkgroup(static_cast<Workgroup*>(pItem));
        break;
    case ORGA_ITEM_DEPARTMENT:
        bResult = copyDepartment(static_cast<Department*>(pItem));
        break;
    case ORGA_ITEM_ROLE:
        bResult = copyRole(static_cast<Role*>(pItem));
        break;
    // A type without a copy method is logged and counts as no failure. The flag stays false, so a
    // cut leaves such a cell as it is.
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(iType));
        return true;
    }
    if (pbCopied)
        *pbCopied = bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::cutCurrentCell()
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pMatrix->getFocus().isValid())
        return false;
    bool bCopied = false;
    // The flag, not the result, decides whether the cell is emptied: for an empty cell the result
    // is true although nothing was copied.
    const bool bResult = copyCurrentCellItem(&bCopied);
    // Nothing went into the clipboard: the cell keeps its content.
    if (!bCopied)
        return bResult;
    // The deletion stands first in the expression, so it runs whatever bResult holds.
    return deleteCurrentCell() && bResult;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::pasteInCurrentCell()
{
    QM_GUARD_BEGIN
    MyClipboard* pClipboard = clipboard();
    // The focus must be valid, as it is both the cell tested for content and the target of the
    // paste.
    if (!pMatrix || !pMatrix->getFocus().isValid() || !pClipboard || !canBeEdited())
        return false;
    // What was copied from another database is not pasted here.
    if (pClipboard->getSourceOrgaDB() != pOrgaDB)
        return false;
    // An empty cell is filled without a question. For a filled one No is the default, and any
    // answer but Yes leaves the cell unchanged.
    if (!pMatrix->isEmpty(pMatrix->getFocus()))
    {
        AppWin::endWait();
        if (Prompter::question(this, tr("Pasting..."), tr("Do you want to overwrite the content of the cell?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
    bool bResult = true;
    // Only the first item of the clipboard is used, even if it holds several, because one cell is
    // filled.
    const CLIPBOARD_ITEM_TYPE eWhat = pClipboard->whatIsIn();
    switch (eWhat)
    {
    case CIT_PERSONS:
        bResult = pastePerson(pClipboard->getFirstPerson());
        break;
    case CIT_MATERIALS:
        bResult = pasteMaterial(pClipboard->getFirstMaterial());
        break;
    case CIT_ROLES:
        bResult = pasteRole(pClipboard->getFirstRole());
        break;
    case CIT_WORKGROUPS:
        bResult = pasteWorkgroup(pClipboard->getFirstWorkgroup());
        break;
    case CIT_DEPARTMENTS:
        bResult = pasteDepartment(pClipboard->getFirstDepartment());
        break;
    // An empty clipboard is treated like an unknown kind: the cell is redrawn and the result is
    // true, but setDirty is not called since nothing was stored.
    case CIT_NOTHING:
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled pClipboard->whatIsIn(): %1").arg(int(eWhat)));
        invalidateCell(pMatrix->getFocus());
        return true;
    }
    // A failed look-up or put arrives here as false, and then nothing is marked as changed.
    if (bResult)
    {
        invalidateCell(pMatrix->getFocus());
        setDirty();
    }
    return bResult;
    QM_GUARD_END(false)
}

// Takes the item found in this database, not the clipboard's copy. A look-up without a hit passes
// null, which returns before put, so the cell keeps its old content.
bool MatrixGraphWorkspace::pasteThisItem(Item* pItem)
{
    if (!pItem || !pMatrix)
        return false;
    return pMatrix->put(new MatrixItem(pItem), pMatrix->getFocus());
}

// The key is the name together with the path, not the name alone, so the text must match what
// getDepartmentBySortKey expects.
bool MatrixGraphWorkspace::pasteDepartment(Department* pCopy)
{
    QM_GUARD_BEGIN
    return pCopy && pOrgaDB && pasteThisItem(pOrgaDB->getDepartmentBySortKey(pCopy->getNameAndPath()));
    QM_GUARD_END(false)
}

// By its name only: the look-up takes further names as alternatives, and
// the parents' names would find a parent in place of a missing workgroup.
bool MatrixGraphWorkspace::pasteWorkgroup(Workgroup* pCopy)
{
    QM_GUARD_BEGIN
    return pCopy && pOrgaDB &&
           pasteThisItem(pOrgaDB->getWorkgroupByNames(pCopy->getName(false, false, false), QStringList()));
    QM_GUARD_END(false)
}

// The parameter is part of the key here, so it has to match as well as the role's name.
bool MatrixGraphWorkspace::pasteRole(Role* pCopy)
{
    QM_GUARD_BEGIN
    return pCopy && pOrgaDB && pasteThisItem(pOrgaDB->getRoleByName(pCopy->getNameAndParameter()));
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::pasteMaterial(Material* pCopy)
{
    QM_GUARD_BEGIN
    return pCopy && pOrgaDB && pasteThisItem(pOrgaDB->getMaterialByName(pCopy->getName(false, false, false)));
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::pastePerson(Person* pCopy)
{
    QM_GUARD_BEGIN
    return pCopy && pOrgaDB && pasteThisItem(pOrgaDB->getPersonByFullName(pCopy->getFirstFullName(), true));
    QM_GUARD_END(false)
}
