// Pasting as copies: new persons, material resources, roles and workgroups
// of this database made from the clipboard's copies, with the relations the
// user checked and the targets given. A copy never takes over an identifier
// of its source and its name never gets a suffix: a taken name is asked for
// again. A copy whose counting steps fail is taken out again completely
// (discardPastedCopy) and counts as not pasted.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgAskWhatToPaste.h"
#include "Dialogs/DlgPastingExistingObject.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "MyClipboard/MyClipboard.h"
#include "log4cxx/LogMacros.h"

#include <QHash>
#include <QPair>

namespace
{
// Gives a null pixmap for an item without a photo, so getPhoto is asked only where hasPhoto is
// true. The item must not be null.
QPixmap photoOf(const Item* pItem)
{
    return pItem->hasPhoto() ? pItem->getPhoto(false, false, false) : QPixmap();
}
} // namespace

// ---- persons ----

bool OrganizationDB::pastePersonsAsCopies(const QList<Item*>& aListPersons, const QList<Item*>& aListDepartments,
                                          const QList<Item*>& aListWorkgroups, const QList<Item*>& aListRoles)
{
    // Targets are checked before the dialog opens, so one from another database ends the paste
    // with nothing asked and nothing created. The lists may be empty.
    QM_GUARD_BEGIN
    if (!areAllOfThisDatabase(aListDepartments, "pFirstDepartment->getOrgaDB() != this") ||
        !areAllOfThisDatabase(aListWorkgroups, "pFirstWorkgroup->getOrgaDB() != this") ||
        !areAllOfThisDatabase(aListRoles, "pFirstRole->getOrgaDB() != this"))
        return false;
    // One dialog serves the whole list: the boxes are answered once and pastePersonAsCopy reads
    // them for each person.
    DlgAskWhatToPaste aDialog(pAppWin, ORGA_ITEM_PERSON);
    if (!askWhatToPaste(&aDialog, true))
        return false;
    // These live outside the loop and are passed by address, so that an answer stored while one
    // person is pasted is still there for the next.
    bool bDepartmentsAnswer = false;
    bool bWorkgroupsAnswer = false;
    bool bRolesAnswer = false;
    bool bResult = true;
    // The call stands before "&& bResult" on purpose. The other way round, the first failure would
    // short-circuit and the remaining persons would not be pasted at all. With results ok, null,
    // ok, all three are tried and the total is false.
    for (Item* pItem : aListPersons)
        bResult = pastePersonAsCopy(qobject_cast<Person*>(pItem), aListDepartments, aListWorkgroups, aListRoles,
                                    &aDialog, &bDepartmentsAnswer, &bWorkgroupsAnswer, &bRolesAnswer) &&
                  bResult;
    // Runs even after failures, since other persons of the list may have been pasted.
    somethingChanged();
    refreshBrowser();
    return bResult;
    QM_GUARD_END(false)
}

// Settles names and login first, then builds the person, files it and adds the relations. The
// questions come before the "new", so a refused name returns null with nothing to undo; once the
// object exists, failures go through discardPastedCopy. The caller reads the pointer as success or
// failure.
Person* OrganizationDB::pastePersonAsCopy(Person* pPerson, const QList<Item*>& aListDepartments,
                                          const QList<Item*>& aListWorkgroups, const QList<Item*>& aListRoles,
                                          DlgAskWhatToPaste* pDialog, bool* pbDepartmentsAnswer,
                                          bool* pbWorkgroupsAnswer, bool* pbRolesAnswer)
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_LOG_NULL(pPerson);
        return nullptr;
    }
    // Two persons of one database are not meant to stand for the same human being, so a person
    // from here is linked, not copied. The check stands before the name questions.
    if (pPerson->getOrgaDB() == this)
    {
        QM_LOG_WARN(QStringLiteral("A person of this database is not copied into it"));
        return nullptr;
    }
    // Kept apart from strName, which the question may change; it is needed below to leave the old
    // first name out of the list.
    const QString strOldFirstFullName = pPerson->getFirstFullName();
    QString strName = strOldFirstFullName;
    // The lambda tells whether a name is taken in this database. strName holds the accepted name
    // afterwards; on false this person is given up.
    if (!askForFreeName(POT_PERSON, &strName,
                        [this](const QString& strTry) { return getPersonByFullName(strTry, false) != nullptr; }))
        return nullptr;
    // Asked after the full name, because strName, as accepted above, is passed along with the
    // short names.
    QStringList strListShortNames = pPerson->getShortNames();
    if (!askForFreeShortNames(&strListShortNames, strName))
        return nullptr;

    // The chosen name first; the copy's other full names follow it.
    QStringList strListFullNames{strName};
    // With the names "A. Smith" and "Anna S." and "A. Smith B" chosen, the result is "A. Smith B",
    // "Anna S.": the replaced first name is dropped, as it may be the very one that is taken. The
    // contains test keeps a name from appearing twice.
    for (const QString& strFullName : pPerson->getFullNames())
        if (strFullName != strOldFirstFullName && !strListFullNames.contains(strFullName))
            strListFullNames.append(strFullName);
    // A login is unique within a database.
    QString strLogin = pPerson->getLogin();
    // Unlike a taken name, a taken login is not asked for again: the copy just starts without one.
    if (!strLogin.isEmpty() && getPersonByLogin(strLogin))
        strLogin.clear();
    QList<Tag*> aListKeywords;
    QList<Tag*> aListCategories;
    // The tags are worked out by getStartingTags and not passed straight from the source, whose
    // tags belong to another database.
    getStartingTags(pPerson, &aListKeywords, &aListCategories);
    // The empty lists and strings among the arguments are deliberate: nothing of the source is
    // handed over there. Memberships follow through pastePersonRelations and the target lists,
    // once the copy is filed.
    Person* pCopy = new Person(
        this, pPerson->getFirstName(), pPerson->getMiddleInitials(), pPerson->getLastName(), strListFullNames,
        strListShortNames, strLogin, pPerson->getEMailAddress(), pPerson->getTelephoneNumbers(), pPerson->getFax(),
        pPerson->getMobileNumber(), pPerson->getComments(), pPerson->isCommentsRichText(),
        pPerson->getStandIns().isEnabled(), QStringList(), QStringList(), photoOf(pPerson), QString(),
        pPerson->getBkdColor(), pPerson->getSalutation(), pPerson->getTitle(), pPerson->getSex(),
        pPerson->getStatus(), pPerson->getLanguages(), pPerson->getCountry(), pPerson->getPosition(),
        pPerson->getURL(), pPerson->getLocations(), pPerson->getCompany(), pPerson->getBirthday(), aListKeywords,
        aListCategories, pPerson->getIcon());
    // Cut and paste moves a person: its rates go along where they are kept.
    if (supportsPersonCostRates())
        pCopy->setCostRates(&pPerson->getCostRates());

    // The person is filed before its relations are made; if that fails, none of them is tried.
    bool bOk = insertPersonSorted(pCopy, false, true);
    if (bOk)
    {
        // The call comes first and bOk second, here and in the steps below, so each step runs even
        // if an earlier one failed.
        bOk = pastePersonRelations(pCopy, pPerson, pDialog, pbDepartmentsAnswer, pbWorkgroupsAnswer,
                                   pbRolesAnswer) &&
              bOk;
        // The targets come on top of what the checked boxes brought in. Unlike for materials, they
        // do not replace the departments box.
        if (!aListDepartments.isEmpty())
            bOk = pCopy->addToDepartments(aListDepartments, true) && bOk;
        if (!aListWorkgroups.isEmpty())
            bOk = pCopy->addToWorkgroups(aListWorkgroups, true) && bOk;
        // A role the copy holds already by the roles box is no failure.
        const QList<Item*> aListNewRoles = getRolesNotHeld(pCopy, aListRoles);
        if (!aListNewRoles.isEmpty())
            bOk = pCopy->addToRoles(aListNewRoles, true) && bOk;
    }
    if (!bOk)
    {
        // Takes back the filing and any relation already made, so no half-finished person stays
        // behind.
        discardPastedCopy(pCopy);
        return nullptr;
    }
    // Marked only now that all steps have succeeded; a discarded copy is not marked.
    pCopy->setNew();
    pCopy->setDirty();
    return pCopy;
    QM_GUARD_END(nullptr)
}

// ---- material resources ----

bool OrganizationDB::pasteMaterialsAsCopies(const QList<Item*>& aListMaterials,
                                            const QList<Item*>& aListDepartments,
                                            const QList<Item*>& aListWorkgroups)
{
    QM_GUARD_BEGIN
    if (!areAllOfThisDatabase(aListDepartments, "pFirstDepartment->getOrgaDB() != this") ||
        !areAllOfThisDatabase(aListWorkgroups, "pFirstWorkgroup->getOrgaDB() != this"))
        return false;
    // Role targets are missing in this method, as materials are given departments and workgroups
    // only.
    DlgAskWhatToPaste aDialog(pAppWin, ORGA_ITEM_MATERIAL);
    if (!askWhatToPaste(&aDialog, true))
        return false;
    // Shared by all materials of the list, as the answers in pastePersonsAsCopies are. Mind the
    // order: here workgroups come before departments in the call.
    bool bWorkgroupsAnswer = false;
    bool bDepartmentsAnswer = false;
    bool bResult = true;
    // As for persons, the call precedes "&& bResult" so that one failure does not stop the rest.
    for (Item* pItem : aListMaterials)
        bResult = pasteMaterialAsCopy(qobject_cast<Material*>(pItem), aListDepartments, aListWorkgroups, &aDialog,
                                      &bWorkgroupsAnswer, &bDepartmentsAnswer) &&
                  bResult;
    somethingChanged();
    refreshBrowser();
    return bResult;
    QM_GUARD_END(false)
}

// Follows the steps of pastePersonAsCopy, but only the filing decides between success and failure.
// The returned pointer is null if the source is null or from this database, a name was not
// settled, or the filing failed.
Material* OrganizationDB::pasteMaterialAsCopy(Material* pMaterial, const QList<Item*>& aListDepartments,
                                              const QList<Item*>& aListWorkgroups, DlgAskWhatToPaste* pDialog,
                                              bool* pbWorkgroupsAnswer, bool* pbDepartmentsAnswer)
{
    QM_GUARD_BEGIN
    if (!pMaterial)
    {
        QM_LOG_NULL(pMaterial);
        return nullptr;
    }
    // A material resource from here is refused before any question; on departments and workgroups
    // such items are linked instead.
    if (pMaterial->getOrgaDB() == this)
    {
        QM_LOG_WARN(QStringLiteral("A material resource of this database is not copied into it"));
        return nullptr;
    }
    QString strName = pMaterial->getName(false, false, false);
    // Both name questions come before the object is created, so giving up here leaves nothing to
    // clean up.
    if (!askForFreeName(POT_MATERIAL, &strName,
                        [this](const QString& strTry) { return getMaterialByName(strTry) != nullptr; }))
        return nullptr;
    QStringList strListShortNames = pMaterial->getShortNames();
    if (!askForFreeShortNames(&strListShortNames, strName))
        return nullptr;
    QList<Tag*> aListKeywords;
    QList<Tag*> aListCategories;
    getStartingTags(pMaterial, &aListKeywords, &aListCategories);
    Material* pCopy = new Material(this, strName, strListShortNames, pMaterial->getDescription(),
                                   pMaterial->getComments(), pMaterial->isCommentsRichText(), photoOf(pMaterial),
                                   QString(), pMaterial->getBkdColor(), pMaterial->getURL(),
                                   pMaterial->getEMailAddress(), pMaterial->getCapacity(), pMaterial->getType(),
                                   pMaterial->getTelephoneNumbers(), pMaterial->getLocations(), aListKeywords,
                                   aListCategories, pMaterial->getIcon());
    if (supportsMaterialCostRates())
        pCopy->setCostRates(pMaterial->getCostRates());
    // The one step that can still discard the copy. The cost rates are set before it, so they are
    // in place when the material is filed.
    if (!insertMaterialSorted(pCopy, false, true))
    {
        discardPastedCopy(pCopy);
        return nullptr;
    }
    // Once filed, a material resource stays: none of these steps counts.
    // Target departments take the place of the departments box.
    pasteMaterialRelations(pCopy, pMaterial, pDialog, pbWorkgroupsAnswer, pbDepartmentsAnswer,
                           aListDepartments.isEmpty());
    // The flag passed above is false in this case, so the departments come from the targets and
    // not from the box as well.
    if (!aListDepartments.isEmpty())
        pCopy->addToDepartments(aListDepartments, true);
    if (!aListWorkgroups.isEmpty())
        pCopy->addToWorkgroups(aListWorkgroups, true);
    pCopy->setNew();
    pCopy->setDirty();
    return pCopy;
    QM_GUARD_END(nullptr)
}

// ---- roles ----

bool OrganizationDB::pasteRolesAsCopies(const QList<Item*>& aListRoles, const QList<Item*>& aListHolders)
{
    // Holders are the target persons given by pasteOnPersons; pasting on workgroups or roles
    // passes none.
    QM_GUARD_BEGIN
    if (!areAllOfThisDatabase(aListHolders, "pFirstPerson->getOrgaDB() != this"))
        return false;
    DlgAskWhatToPaste aDialog(pAppWin, ORGA_ITEM_ROLE);
    if (!askWhatToPaste(&aDialog, true))
        return false;
    // The user ticked "...holders": the holders are wanted, also where
    // this database does not know them yet.
    bool bHoldersAnswer = true;
    bool bResult = true;
    // Each role is tried even after a failure, and a null pointer turns the total to false.
    for (Item* pItem : aListRoles)
        bResult = pasteRoleAsCopy(qobject_cast<Role*>(pItem), aListHolders, &aDialog, &bHoldersAnswer) && bResult;
    somethingChanged();
    refreshBrowser();
    return bResult;
    QM_GUARD_END(false)
}

// There is no test for the source's database, so roles of this database can be copied too. The
// name and parameter are settled as one key, then split again for the new role.
Role* OrganizationDB::pasteRoleAsCopy(Role* pRole, const QList<Item*>& aListHolders, DlgAskWhatToPaste* pDialog,
                                      bool* pbHoldersAnswer)
{
    QM_GUARD_BEGIN
    if (!pRole)
    {
        QM_LOG_NULL(pRole);
        return nullptr;
    }
    // Name and parameter are looked up together, so the same name with another parameter is a
    // different key. For "Chair" with parameter "Board" the key is both, joined by the delimiter;
    // without a parameter it is just "Chair".
    QString strKey = pRole->getName(false, false, false);
    if (!pRole->getParameter().isEmpty())
        strKey += cRolePathDelimiter + pRole->getParameter();
    if (!askForFreeName(POT_ROLE, &strKey,
                        [this](const QString& strTry) { return getRoleByName(strTry) != nullptr; }))
        return nullptr;
    // The user may have changed the key, so it is split anew. The first part is the name and the
    // rest, joined again, the parameter: parts "Chair", "Board", "East" give the name "Chair" and
    // a parameter of the other two with the delimiter between them. Without a delimiter the
    // parameter is empty. Keeping empty parts guarantees that first() has an element.
    const QStringList strListParts = strKey.split(cRolePathDelimiter, Qt::KeepEmptyParts);
    QList<Tag*> aListKeywords;
    QList<Tag*> aListCategories;
    getStartingTags(pRole, &aListKeywords, &aListCategories);
    Role* pCopy = new Role(this, strListParts.first(), strListParts.mid(1).join(cRolePathDelimiter),
                           pRole->getDescription(), pRole->getComments(), pRole->isCommentsRichText(),
                           pRole->getStandIns().isEnabled(), QStringList(), QStringList(), ItemArray(),
                           pRole->getBkdColor(), pRole->getFontColor(), photoOf(pRole), QString(), aListKeywords,
                           aListCategories, pRole->getIcon());
    // Relations are made before the filing, the reverse of the order for persons. The filing runs
    // even if the relations failed, and discardPastedCopy then has to undo both.
    bool bOk = pasteRoleRelations(pCopy, pRole, pDialog, pbHoldersAnswer);
    bOk = insertRoleSorted(pCopy, false, true) && bOk;
    // The target holders are added only to a role that is filed, and the outcome does not enter
    // bOk: the role stays pasted in any case.
    if (bOk && !aListHolders.isEmpty())
        pCopy->addMembers(aListHolders, true);
    if (!bOk)
    {
        discardPastedCopy(pCopy);
        return nullptr;
    }
    pCopy->setNew();
    pCopy->setDirty();
    return pCopy;
    QM_GUARD_END(nullptr)
}

// ---- workgroups ----

Workgroup* OrganizationDB::buildWorkgroupCopy(Workgroup* pClipboardWorkgroup, const QString& strName,
                                              const QList<Item*>& aListParents)
{
    // Only builds the object: it is not filed here, and the caller has to file or discard it. The
    // null argument means that no parent is set by the constructor; parents are appended below.
    QList<Tag*> aListKeywords;
    QList<Tag*> aListCategories;
    getStartingTags(pClipboardWorkgroup, &aListKeywords, &aListCategories);
    Workgroup* pCopy = new Workgroup(
        this, strName, pClipboardWorkgroup->getAdditionalNames(), nullptr, pClipboardWorkgroup->getDescription(),
        pClipboardWorkgroup->getComments(), pClipboardWorkgroup->isCommentsRichText(),
        pClipboardWorkgroup->getStandIns().isEnabled(), QStringList(), QStringList(),
        pClipboardWorkgroup->getBkdColor(), pClipboardWorkgroup->getFontColor(), true, photoOf(pClipboardWorkgroup),
        QString(), pClipboardWorkgroup->getURL(), pClipboardWorkgroup->getEMailAddress(),
        pClipboardWorkgroup->getWorkgroupType(), aListKeywords, aListCategories, pClipboardWorkgroup->getIcon());
    // The targets become parents only of a workgroup whose own parents were
    // not copied with it; the others stay below their copied parents.
    if (!pClipboardWorkgroup->hasParentWorkgroups())
        for (Item* pParent : aListParents)
            if (Workgroup* pParentWorkgroup = qobject_cast<Workgroup*>(pParent))
                pCopy->appendParentWorkgroup(pParentWorkgroup);
    return pCopy;
}

// Works in two passes. The first builds a copy of each workgroup and remembers which source it
// came from; the second links copies to copied parents. One pass would not do, since a child may
// stand before its parent in the list.
bool OrganizationDB::pasteWorkgroupsAsCopies(const QList<Item*>& aListWorkgroups, const QList<Item*>& aListParents,
                                             const QList<Item*>& aListMembers)
{
    QM_GUARD_BEGIN
    if (!areAllOfThisDatabase(aListParents, "pFirstWorkgroup->getOrgaDB() != this") ||
        !areAllOfThisDatabase(aListMembers, "pFirstItem->getOrgaDB() != this"))
        return false;
    DlgAskWhatToPaste aDialog(pAppWin, ORGA_ITEM_WORKGROUP);
    if (!askWhatToPaste(&aDialog, true))
        return false;
    bool bMembersAnswer = false;
    bool bResult = true;
    // The list keeps the order of pasting for the later passes; the hash finds the copy that
    // belongs to a clipboard workgroup.
    QList<QPair<Workgroup*, Workgroup*>> aListPasted;
    QHash<Item*, Workgroup*> aHashCopyOf;
    for (Item* pItem : aListWorkgroups)
    {
        Workgroup* pClipboardWorkgroup = qobject_cast<Workgroup*>(pItem);
        if (!pClipboardWorkgroup)
        {
            QM_LOG_NULL(pClipboardWorkgroup);
            bResult = false;
            continue;
        }
        QString strName = pClipboardWorkgroup->getName(false, false, false);
        // A workgroup whose name is not settled is skipped and leaves bResult as it is. It gets no
        // entry in the hash, so its children find no copied parent.
        if (!askForFreeName(POT_WORKGROUP, &strName,
                            [this](const QString& strTry) { return getWorkgroupByName(strTry) != nullptr; }))
            continue;
        Workgroup* pCopy = buildWorkgroupCopy(pClipboardWorkgroup, strName, aListParents);
        // Relations and target members are added to the copy before it is filed, and both count
        // for bOk.
        bool bOk = pasteWorkgroupRelations(pCopy, pClipboardWorkgroup, &aDialog, &bMembersAnswer);
        if (!aListMembers.isEmpty())
            bOk = pCopy->addMembers(aListMembers, true) && bOk;
        // From another database the copy is filed at once, so that the name
        // question of the next one sees it.
        if (pClipboardWorkgroup->getOrgaDB() != this)
            bOk = insertWorkgroupSorted(pCopy, false, true) && bOk;
        if (!bOk)
        {
            discardPastedCopy(pCopy);
            bResult = false;
            continue;
        }
        // Reached only by copies whose steps succeeded, so a discarded copy can neither become a
        // parent nor be marked as new below.
        aListPasted.append(qMakePair(pCopy, pClipboardWorkgroup));
        aHashCopyOf.insert(pClipboardWorkgroup, pCopy);
    }
    // The hierarchy among the copies; parents that were skipped are left out.
    for (const QPair<Workgroup*, Workgroup*>& rPair : qAsConst(aListPasted))
        for (Item* pParent : rPair.second->getParentWorkgroups())
            if (Workgroup* pParentCopy = aHashCopyOf.value(pParent))
                rPair.first->appendParentWorkgroup(pParentCopy);
    // Copies from another database are already filed and only get marked here. Those made from
    // workgroups of this database are filed now, after their parents have been set.
    for (const QPair<Workgroup*, Workgroup*>& rPair : qAsConst(aListPasted))
    {
        Workgroup* pCopy = rPair.first;
        if (!aWorkgroups.hasMember(pCopy) && !insertWorkgroupSorted(pCopy, false, true))
        {
            for (const QPair<Workgroup*, Workgroup*>& rOther : qAsConst(aListPasted))
                rOther.first->removeParentWorkgroup(pCopy);
            aHashCopyOf.remove(rPair.second);
            discardPastedCopy(pCopy);
            bResult = false;
            continue;
        }
        pCopy->setNew();
        pCopy->setDirty();
    }
    // Redrawn once for the whole list, after the hierarchy is complete, and not for each
    // workgroup.
    reArrangeWorkgroupGraphic();
    somethingChanged();
    refreshBrowser();
    return bResult;
    QM_GUARD_END(false)
}

// Pastes a single workgroup with a dialog the caller has already shown, so it asks only about
// names and relations. It does not rebuild a hierarchy and does not refresh the browser; that is
// left to the caller.
Workgroup* OrganizationDB::pasteWorkgroupAsCopy(Workgroup* pWorkgroup, const QList<Item*>& aListParents,
                                                const QList<Item*>& aListMembers,
                                                const QList<Item*>& aListMoreMembers, DlgAskWhatToPaste* pDialog)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_NULL(pWorkgroup);
        return nullptr;
    }
    // The two member lists are joined just for this check and added separately below.
    if (!areAllOfThisDatabase(aListParents, "pFirstWorkgroup->getOrgaDB() != this") ||
        !areAllOfThisDatabase(aListMembers + aListMoreMembers, "pFirstItem->getOrgaDB() != this"))
        return nullptr;
    QString strName = pWorkgroup->getName(false, false, false);
    if (!askForFreeName(POT_WORKGROUP, &strName,
                        [this](const QString& strTry) { return getWorkgroupByName(strTry) != nullptr; }))
        return nullptr;
    // The parents given take effect only if the source has none of its own, as buildWorkgroupCopy
    // decides.
    Workgroup* pCopy = buildWorkgroupCopy(pWorkgroup, strName, aListParents);
    bool bMembersAnswer = false;
    bool bOk = pasteWorkgroupRelations(pCopy, pWorkgroup, pDialog, &bMembersAnswer);
    if (!aListMembers.isEmpty())
        bOk = pCopy->addMembers(aListMembers, true) && bOk;
    if (!aListMoreMembers.isEmpty())
        bOk = pCopy->addMembers(aListMoreMembers, true) && bOk;
    // Filed last, with relations and members in place. The call stands before "&& bOk", so it runs
    // after earlier failures too.
    bOk = insertWorkgroupSorted(pCopy, false, true) && bOk;
    if (!bOk)
    {
        discardPastedCopy(pCopy);
        return nullptr;
    }
    pCopy->setNew();
    pCopy->setDirty();
    // Done only on success: after a discarded copy the method has returned, and neither the
    // graphic nor the change state is touched.
    reArrangeWorkgroupGraphic();
    somethingChanged();
    return pCopy;
    QM_GUARD_END(nullptr)
}
