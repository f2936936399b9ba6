// Pasting departments. The clipboard's departments go below a parent of
// this database (or to the top): a department that is still here, or was
// cut here, is used itself; a missing one is built. Departments copied
// together keep their hierarchy among themselves.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "Dialogs/DlgAskWhatToPaste.h"
#include "Items/Group/Department.h"
#include "MyClipboard/MyClipboard.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QHash>
#include <QPair>

#include <algorithm>

namespace
{
// Only informs the user. Both callers decide what follows: the paste of several departments goes
// on with the next one, and the paste of a single one returns without a copy.
void warnDepartmentExists(const QString& strPath)
{
    Prompter::warning(nullptr, OrganizationDB::tr("Pasting Department..."),
                      OrganizationDB::tr("The department '%1'\nalready exists.").arg(strPath), QMessageBox::Ok);
}
} // namespace

Department* OrganizationDB::buildDepartmentCopy(Department* pClipboardDepartment)
{
    QList<Tag*> aListKeywords;
    QList<Tag*> aListCategories;
    // Both lists come back empty when the clipboard was filled from another database, so the
    // constructor below gets only tags looked up in this one.
    getStartingTags(pClipboardDepartment, &aListKeywords, &aListCategories);
    Department* pCopy = new Department(
        this, pClipboardDepartment->getName(false, false, false), pClipboardDepartment->getCompany(),
        pClipboardDepartment->getLocations(), pClipboardDepartment->getCountry(), nullptr,
        pClipboardDepartment->isStaffPosition(), pClipboardDepartment->getDescription(),
        pClipboardDepartment->getComments(), pClipboardDepartment->isCommentsRichText(),
        pClipboardDepartment->getStandIns().isEnabled(), QStringList(), QStringList(), -1,
        pClipboardDepartment->getBkdColor(), pClipboardDepartment->getFontColor(),
        pClipboardDepartment->hasPhoto() ? pClipboardDepartment->getPhoto(false, false, false) : QPixmap(), QString(),
        pClipboardDepartment->getSubDepartmentAlignment(), aListKeywords, aListCategories,
        pClipboardDepartment->getIcon());
    return pCopy;
}

// There are two independent sources of relations. With bBoxes the checked boxes of pDialog bring
// over what the clipboard department carries as names; without it that part is skipped because it
// was done before. The given persons and materials are added in either case. Only addMembers and
// setStandIns decide the result; what comes of the member and manager names is not reported.
bool OrganizationDB::pasteDepartmentRelations(Department* pCounterpart, Department* pClipboardDepartment,
                                              DlgAskWhatToPaste* pDialog, bool* pbMembersAnswer, bool bBoxes,
                                              const QList<Item*>& aListPersons, const QList<Item*>& aListMaterials)
{
    bool bOk = true;
    if (bBoxes && pDialog && pDialog->isMembersChecked())
    {
        // Members and manager share one answer flag, which the caller keeps for the whole paste,
        // so what is stored there for one department also holds for the following ones.
        pCounterpart->clpBdPasteSetMembers(this, pClipboardDepartment->getClpBdMembers(), pbMembersAnswer);
        pCounterpart->clpBdPasteSetManager(this, pClipboardDepartment->getClpBdManager(), pbMembersAnswer);
    }
    if (bBoxes)
        pasteTags(pCounterpart, pClipboardDepartment, pDialog);
    // The call stands before "&& bOk" here and below, so a step still runs after an earlier one
    // has failed; the failure is only remembered.
    if (!aListPersons.isEmpty())
        bOk = pCounterpart->addMembers(aListPersons, true) && bOk;
    if (!aListMaterials.isEmpty())
        bOk = pCounterpart->addMembers(aListMaterials, true) && bOk;
    if (bBoxes && pDialog && pDialog->isStandInsChecked())
        bOk = pCounterpart->setStandIns(getClipboardStandIns(pClipboardDepartment)) && bOk;
    return bOk;
}

// Departments a paste built are made as copies, not through the creation
// that tells an open chart: the chart gets their boxes here, parents before
// their sub-departments, so that each stands under its parent's box.
namespace
{
// The list comes by value because it is sorted here. The depth is read from the parent links, so
// this must be called after the hierarchy among the pasted departments has been set. Without an
// open chart there is nothing to do.
void showPastedInChart(DepartmentGraph* pDepartmentGraph, QList<Department*> aListBuilt)
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraph || aListBuilt.isEmpty())
        return;
    // Counts the ancestors: a top-level department gives 0, its sub-department 1 and a department
    // below that 2.
    const auto fnDepth = [](const Department* pDepartment) {
        int iDepth = 0;
        // Bounded: a parent chain never runs longer than the departments.
        for (const Department* p = pDepartment->getParentDepartment(); p && iDepth < 100000;
             p = p->getParentDepartment())
            ++iDepth;
        return iDepth;
    };
    // Departments of equal depth keep the order in which they were pasted. Built in the order C
    // (depth 2), A (0), B (1), they reach the chart as A, B, C.
    std::stable_sort(aListBuilt.begin(), aListBuilt.end(),
                     [&](const Department* pA, const Department* pB) { return fnDepth(pA) < fnDepth(pB); });
    for (Department* pDepartment : qAsConst(aListBuilt))
        pDepartmentGraph->departmentAdded(pDepartment);
    QM_GUARD_END_VOID
}
} // namespace

// Works in passes, because a department's parent may come later in the list than the department
// itself. First each one gets its counterpart, a checked name and its relations; then the
// counterparts are linked among themselves; then those not yet in the collection are filed; last
// the views are told. A department left out over its name or a cancelled dialog does not make the
// result false.
bool OrganizationDB::pasteDepartmentsAsCopies(const QList<Item*>& aListDepartments, Department* pParent,
                                              const QList<Item*>& aListPersons, const QList<Item*>& aListMaterials)
{
    // Refused before any dialog opens, since linking below such a parent would cross databases.
    QM_GUARD_BEGIN
    if (pParent && pParent->getOrgaDB() != this)
    {
        QM_LOG_ERROR(QStringLiteral("pParent->getOrgaDB() != this"));
        return false;
    }
    // The given persons and materials become direct members of every pasted department, so all of
    // them must belong here, not only the first one the message speaks of.
    if (!areAllOfThisDatabase(aListPersons + aListMaterials, "pFirstItem->getOrgaDB() != this"))
        return false;
    // The user is asked only when the caller named no parent. If it is still null afterwards,
    // nothing is linked below a parent in the first pass.
    if (!pParent)
        pParent = offerSelectedDepartmentAsParent();

    // The dialog is shown only if all the clipboard's departments still exist here. Otherwise,
    // also without a clipboard, askWhatToPaste checks every box unasked.
    MyClipboard* pMyClipboard = getClipboardForPaste();
    const bool bAllHere = pMyClipboard && pMyClipboard->doAllDepartmentsExist(this);
    DlgAskWhatToPaste aDialog(pAppWin, ORGA_ITEM_DEPARTMENT);
    if (!askWhatToPaste(&aDialog, bAllHere))
        return false;

    bool bMembersAnswer = false;
    bool bResult = true;
    // The pairs keep the paste order for the later passes, and the hash finds the counterpart of a
    // clipboard department when the hierarchy is rebuilt.
    QList<QPair<Department*, Department*>> aListPasted;
    QHash<Item*, Department*> aHashCounterpartOf;
    QList<Department*> aListTakenBack;
    QList<Department*> aListBuilt;
    for (Item* pItem : aListDepartments)
    {
        // An entry that is no department makes the result false but does not stop the others.
        Department* pClipboardDepartment = qobject_cast<Department*>(pItem);
        if (!pClipboardDepartment)
        {
            QM_LOG_NULL(pClipboardDepartment);
            bResult = false;
            continue;
        }
        // The origin steers the rest of the round: whether its own path counts as taken, whether
        // the boxes still have to be applied, whether a failure deletes the department, and which
        // view is told about it.
        COUNTERPART_ORIGIN eOrigin = CO_NONE;
        Department* pCounterpart =
            qobject_cast<Department*>(findOrBuildCounterpart(pClipboardDepartment, &aDialog, &eOrigin));
        // None: the user skipped it while it was to be built.
        if (!pCounterpart)
            continue;
        // A department built or taken back by this paste carries its own
        // path; one that was here already does not count as free.
        const Item* pIgnore = eOrigin == CO_EXISTING ? nullptr : pCounterpart;
        bool bOk = true;
        if (!pClipboardDepartment->getParentDepartment())
        {
            // This may rename the clipboard copy, so the path is built only after it. An existing
            // department pasted below the parent it already has finds its own path taken, and the
            // user is asked for another name.
            if (!askForFreeDepartmentPath(pClipboardDepartment, pParent, pIgnore))
                continue;
            const QString strPath = getPastedDepartmentPath(pParent, pClipboardDepartment);
            const Department* pThere = getDepartmentBySortKey(strPath);
            if (pThere && pThere != pCounterpart)
            {
                warnDepartmentExists(strPath);
                continue;
            }
            // Without pParent an existing counterpart stays below the parent it has now.
            if (pParent && pCounterpart->getParentDepartment() != pParent)
                bOk = pParent->addSubDepartment(pCounterpart, true) && bOk;
        }
        else
        {
            // Its parent is part of the clipboard, so for now it is checked as if it stood at the
            // top: "North" copied together with its parent "Sales" is looked up as plain "North".
            // Another department of that name there leaves it out, without a question for a new
            // name.
            const QString strName = pClipboardDepartment->getName(false, false, false);
            const Department* pThere = getDepartmentBySortKey(strName);
            if (pThere && pThere != pCounterpart)
            {
                warnDepartmentExists(strName);
                continue;
            }
        }
        // A built or taken-back department got the checked relations
        // already; the target members go to every one.
        bOk = pasteDepartmentRelations(pCounterpart, pClipboardDepartment, &aDialog, &bMembersAnswer,
                                       eOrigin == CO_EXISTING, aListPersons, aListMaterials) &&
              bOk;
        // Only a department this paste has built is deleted. An existing or taken-back one stays
        // and just turns the result false. The pointer is dead after the call, so it must not
        // reach the lists below.
        if (!bOk && eOrigin == CO_BUILT)
        {
            discardPastedCopy(pCounterpart);
            bResult = false;
            continue;
        }
        bResult = bOk && bResult;
        aListPasted.append(qMakePair(pCounterpart, pClipboardDepartment));
        aHashCounterpartOf.insert(pClipboardDepartment, pCounterpart);
        if (eOrigin == CO_TAKEN_BACK)
            aListTakenBack.append(pCounterpart);
        else if (eOrigin == CO_BUILT)
            aListBuilt.append(pCounterpart);
    }

    // The hierarchy among the pasted departments.
    for (const QPair<Department*, Department*>& rPair : qAsConst(aListPasted))
    {
        Department* pCounterpart = rPair.first;
        // A top-level clipboard department has a null parent, which the hash does not hold, so the
        // lookup gives null and the counterpart keeps its place. The same happens when the parent
        // was left out above.
        if (Department* pParentCounterpart = aHashCounterpartOf.value(rPair.second->getParentDepartment()))
            if (pCounterpart->getParentDepartment() != pParentCounterpart)
                bResult = pCounterpart->setParentDepartment(pParentCounterpart, -1) && bResult;
        // The hierarchy is followed from the parent's side too. A sub-department without a
        // counterpart was left out or not copied; that is worth a warning but no failure.
        for (Department* pSub : rPair.second->getSubDepartments().getDepartments())
        {
            Department* pNewSubDepartment = aHashCounterpartOf.value(pSub);
            if (!pNewSubDepartment)
            {
                QM_WARN_NULL(pNewSubDepartment);
                continue;
            }
            pCounterpart->addSubDepartment(pNewSubDepartment, false);
        }
    }
    // Filing comes after the hierarchy because departments are found by their path, which depends
    // on the parent. Those already in the collection are passed over and not marked dirty here.
    for (const QPair<Department*, Department*>& rPair : qAsConst(aListPasted))
    {
        Department* pCounterpart = rPair.first;
        if (aDepartments.hasMember(pCounterpart))
            continue;
        if (insertDepartmentSorted(pCounterpart, false, true))
            pCounterpart->setDirty();
        else
            bResult = false;
    }
    // A cut department came back at the top level and got its place only
    // now: the views move it there.
    for (Department* pTakenBack : qAsConst(aListTakenBack))
        if (pTakenBack->getParentDepartment())
            tellWindowItemAdded(pTakenBack);
    showPastedInChart(getDepartmentGraph(), aListBuilt);

    refreshBrowser();
    // The parent ends up as the one selected department, not the pasted ones, so the next paste
    // without a given parent can offer it again.
    if (pParent)
    {
        selectAllDepartments(false);
        pParent->setSelected(true, true, true, false);
    }
    somethingChanged();
    return bResult;
    QM_GUARD_END(false)
}

// Gives either a finished, filed copy or null with nothing left behind. The second parameter is
// not used: the parent is the selected department, if the user agrees. Callers get no reason for a
// null; a cancelled dialog, a taken name and a failed step look alike.
Department* OrganizationDB::pasteDepartmentAsCopy(Department* pDepartment, Department*,
                                                  const QList<Item*>& aListPersons,
                                                  const QList<Item*>& aListMaterials, DlgAskWhatToPaste* pDialog)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_LOG_NULL(pDepartment);
        return nullptr;
    }
    if (!areAllOfThisDatabase(aListPersons + aListMaterials, "pFirstItem->getOrgaDB() != this"))
        return nullptr;
    Department* pParent = offerSelectedDepartmentAsParent();
    Department* pCopy = nullptr;
    bool bOk = true;
    if (!pDepartment->getParentDepartment())
    {
        // Nothing is built yet, so there is no department whose path could be ignored.
        if (!askForFreeDepartmentPath(pDepartment, pParent, nullptr))
            return nullptr;
        const QString strPath = getPastedDepartmentPath(pParent, pDepartment);
        if (getDepartmentBySortKey(strPath))
        {
            warnDepartmentExists(strPath);
            return nullptr;
        }
        pCopy = buildDepartmentCopy(pDepartment);
        // Linked both ways: a department in its parent's list that does not
        // know its parent would be filed under the wrong path.
        if (pParent)
            bOk = pParent->addSubDepartment(pCopy, true) && bOk;
    }
    else
    {
        // Its parent comes with the paste; until then it stands at the top.
        const QString strName = pDepartment->getName(false, false, false);
        if (getDepartmentBySortKey(strName))
        {
            warnDepartmentExists(strName);
            return nullptr;
        }
        pCopy = buildDepartmentCopy(pDepartment);
    }
    bool bMembersAnswer = false;
    // The copy is new and has no relations yet, so the boxes are applied in full.
    bOk = pasteDepartmentRelations(pCopy, pDepartment, pDialog, &bMembersAnswer, true, aListPersons,
                                   aListMaterials) &&
          bOk;
    // Runs even when a relation failed. The one check below then covers every step, and
    // discardPastedCopy takes the copy out of the collection if it got there.
    bOk = insertDepartmentSorted(pCopy, false, true) && bOk;
    if (!bOk)
    {
        discardPastedCopy(pCopy);
        return nullptr;
    }
    // Marked only here, when no further step can turn the copy down.
    pCopy->setNew();
    pCopy->setDirty();
    refreshBrowser();
    if (pParent)
    {
        selectAllDepartments(false);
        pParent->setSelected(true, true, true, false);
    }
    somethingChanged();
    return pCopy;
    QM_GUARD_END(nullptr)
}
