/*
 * Runs the work on a collection that needs to know about materials: resolving memberships, saving,
 * finding short names or equal names, and filling list widgets. The methods walk the array from
 * getMembersAsArray() in collection order; those that need a Material cast each member and pass
 * over the ones where the cast gives null. The public fillers differ in the callback they hand to
 * fillMaterials(), which does the widget handling for them. The class adds no data of its own, so
 * a result depends on the members and their order at the time of the call.
 */
#include "ItemGroup/MaterialGroup.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "Functions/Functions.h"
#include "ItemGroup/PassProgress.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>

MaterialGroup::MaterialGroup(OrganizationDB* pOrgaDB) : ItemGroup(pOrgaDB)
{
}

MaterialGroup::~MaterialGroup() = default;

int MaterialGroup::countMaterials() const
{
    return count();
}

// ---- passes ----

bool MaterialGroup::computeMembershipsOnStart()
{
    QM_GUARD_BEGIN
    const ItemArray aMaterials = getMembersAsArray();
    // The array is fetched once, so the total given to the progress and the loop bound agree.
    PassProgress aProgress(true, tr("Extracting material-resource memberships..."), aMaterials.count());
    for (int i = 0; i < aMaterials.count(); ++i)
    {
        if (aProgress.step(i))
            PassProgress::letTheWindowBreathe();
        if (Material* pMaterial = qobject_cast<Material*>(aMaterials.at(i)))
            pMaterial->extractTempMemberships();
    }
    return true;
    QM_GUARD_END(false)
}

bool MaterialGroup::saveDirtyMembers(DBDatabase* pDBDatabase, const QString& strAuthor,
                                     const QString& strSourceDatabases, bool bSaveAll, bool bSaveAs,
                                     bool bShowProgress)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    // One text serves both the wait state and the progress.
    const QString strText = tr("Saving material resources... ");
    if (pAppWin)
        pAppWin->myWait(true, strText);
    DBTable* pDBTable = pDBDatabase->loadMaterialsTable(true);
    if (!pDBTable)
    {
        QM_LOG_ERROR(QStringLiteral("The material table could not be opened"));
        // The scope object below does not exist yet, so this way out has to end the wait state
        // itself.
        if (pAppWin)
            pAppWin->myWait(false, QString());
        return false;
    }
    // The table is closed and the wait state ended on every way out, also
    // when a save throws.
    struct SaveScope
    {
        // Filled only after the table has opened, so the destructor never closes a null table.
        // Being declared before aProgress, it is destroyed after it.
        DBDatabase* pDBDatabase;
        DBTable* pDBTable;
        ~SaveScope()
        {
            pDBDatabase->closeTable(pDBTable);
            if (pAppWin)
                pAppWin->myWait(false, QString());
        }
    } aScope{pDBDatabase, pDBTable};

    const ItemArray aMaterials = getMembersAsArray();
    PassProgress aProgress(bShowProgress, strText, aMaterials.count());
    bool bResult = true;
    for (Item* pItem : aMaterials)
    {
        Material* pMaterial = qobject_cast<Material*>(pItem);
        if (!pMaterial)
            continue;
        // New members count as well as dirty ones, so a new material is written even when its
        // dirty flag is not set.
        if (!bSaveAll && !pMaterial->isDirty() && !pMaterial->isNew())
            continue;
        if (pMaterial->getName(false, false, false).isEmpty())
            continue;
        aProgress.nextAndBreatheWhenDue();
        // save() stands left of the && on purpose: with bResult first, the short circuit would
        // skip every save after the first failure.
        bResult = pMaterial->save(pDBDatabase, pDBTable, strAuthor, strSourceDatabases, bSaveAs) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

// ---- look-ups and searches ----

QString MaterialGroup::getFullNameForThisShortName(const QString& strShortName, const Item* pExcept) const
{
    QM_GUARD_BEGIN
    if (strShortName.isEmpty())
    {
        QM_WARN_EMPTY(strShortName);
        return QString();
    }
    // The exception is compared by address, so a null pExcept excludes no real member. A match
    // whose own name is empty gives the same result as no match.
    for (Item* pItem : getMembersAsArray())
        if (pItem != pExcept && pItem->hasThisShortName(strShortName))
            return pItem->getName(false, false, false);
    return QString();
    QM_GUARD_END(QString())
}

QString MaterialGroup::getFullNameForTheseShortNames(const QStringList& strListShortNames, const Item* pExcept) const
{
    QM_GUARD_BEGIN
    if (strListShortNames.isEmpty())
    {
        QM_WARN_EMPTY(strListShortNames);
        return QString();
    }
    // Collection order decides, not the order of the short names: for the list A, B, with a first
    // member that has B and a second that has A, the first member's name is returned.
    for (Item* pItem : getMembersAsArray())
        if (pItem != pExcept && pItem->hasOneOfTheseShortNames(strListShortNames))
            return pItem->getName(false, false, false);
    return QString();
    QM_GUARD_END(QString())
}

bool MaterialGroup::selectAll(bool bSelect, bool)
{
    QM_GUARD_BEGIN
    for (Item* pItem : getMembersAsArray())
        if (Material* pMaterial = qobject_cast<Material*>(pItem))
            pMaterial->setSelected(bSelect, true, false);
    // Also the result for an empty group; it does not tell whether anything was selected.
    return true;
    QM_GUARD_END(false)
}

QStringList MaterialGroup::searchIdenticalMaterials(bool) const
{
    QM_GUARD_BEGIN
    QStringList strListIdentical;
    const ItemArray aMaterials = getMembersAsArray();
    // A pair needs two members, so an empty or single-member group returns before a progress is
    // created.
    if (aMaterials.count() < 2)
        return strListIdentical;
    PassProgress aProgress(true, tr("Searching identical materials..."), aMaterials.count());
    int iCounter = 1;
    // Neighbours only: duplicates count when the sort order puts them side by side.
    for (int i = 1; i < aMaterials.count(); ++i)
    {
        const Item* pPrevious = aMaterials.at(i - 1);
        const Item* pItem = aMaterials.at(i);
        // A null entry ends the search; the names found up to there are still returned.
        if (!pPrevious || !pItem)
            break;
        aProgress.step(iCounter);
        iCounter += 2;
        // The same object filed twice in a row is not a duplicate material.
        if (pPrevious == pItem)
            continue;
        const QString strName = pItem->getName(false, false, false);
        // The later name of a pair is the one recorded. Three neighbours called Pump add Pump
        // twice, which removeDuplicates() reduces to one. That call is case-sensitive, so Pump,
        // pump, PUMP leaves both pump and PUMP in the result.
        if (strName.compare(pPrevious->getName(false, false, false), Qt::CaseInsensitive) == 0)
            strListIdentical.append(strName);
    }
    strListIdentical.removeDuplicates();
    return strListIdentical;
    QM_GUARD_END(QStringList())
}

// ---- list fillers ----

bool MaterialGroup::fillMaterials(QListWidget* pListWidget,
                                  const std::function<bool(const Material*, QString*)>& rText) const
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_ERROR(QStringLiteral("pBox is NULL"));
        return false;
    }
    AppWin::showWait(tr("Loading materials..."));
    {
        // Keeps the widget from emitting signals for each added entry. The inner block ends the
        // blocking before the wait state is ended. Existing entries are not cleared here, so new
        // ones go behind them.
        const QSignalBlocker aBlocker(pListWidget);
        Functions::setAlternateBkdBrush(pListWidget, QBrush(QColor(255, 198, 121)));
        for (Item* pItem : getMembersAsArray())
        {
            const Material* pMaterial = qobject_cast<const Material*>(pItem);
            QString strText;
            // The cast is tested first, so the callbacks can use their material without a null
            // check. strText is fresh for each member and carries nothing over from the one
            // before.
            if (!pMaterial || !rText(pMaterial, &strText))
                continue;
            if (strText.isEmpty())
                strText = pItem->getName(false, false, false);
            QListWidgetItem* pEntry = new QListWidgetItem(QIcon(pItem->getPhoto(true, false, false)), strText);
            // The entry holds the address of the Item, not of the Material. Read it back as void*
            // and cast to Item* first. It does not own the item and is valid only as long as the
            // member lives.
            pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pItem)));
            // The widget takes ownership of the entry here.
            pListWidget->addItem(pEntry);
        }
    }
    AppWin::endWait();
    return true;
    QM_GUARD_END(false)
}

bool MaterialGroup::addMaterialsNotInThisWorkgroup(QListWidget* pListWidget, const Workgroup* pWorkgroup) const
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_ERROR(QStringLiteral("pBox is NULL"));
        return false;
    }
    // The callback below dereferences pWorkgroup for each material, so null has to be turned away
    // before the filling starts.
    if (!pWorkgroup)
    {
        QM_LOG_NULL(pWorkgroup);
        return false;
    }
    // The callback leaves the text alone, so the entries show the plain name.
    return fillMaterials(pListWidget, [pWorkgroup](const Material* pMaterial, QString*) {
        return !pWorkgroup->getMembers().hasMember(pMaterial);
    });
    QM_GUARD_END(false)
}

bool MaterialGroup::addMaterialsNotInThisDepartment(QListWidget* pListWidget, const Department* pDepartment) const
{
    // Asks from the other side than the workgroup filler: the material's own departments are
    // searched, not the member list of the department.
    return fillMaterials(pListWidget, [pDepartment](const Material* pMaterial, QString*) {
        return !pMaterial->getDepartments().hasMember(pDepartment);
    });
}

bool MaterialGroup::addDirtyMaterials(QListWidget* pListWidget) const
{
    return fillMaterials(pListWidget, [](const Material* pMaterial, QString* pText) {
        if (!pMaterial->isDirty() && !pMaterial->isNew() && !pMaterial->isDeleted())
            return false;
        const QString strName = pMaterial->getName(false, false, false);
        // The order of the tests sets the precedence: a material that is both new and deleted is
        // shown as deleted, and one that is new and dirty as new.
        if (pMaterial->isDeleted())
            *pText = strName + tr(" (deleted)");
        else if (pMaterial->isNew())
            *pText = strName + tr(" (new)");
        else
            *pText = strName + tr(" (changed)");
        return true;
    });
}

bool MaterialGroup::addMaterialsToListWidget(QListWidget* pListWidget, bool bWithDepartments) const
{
    return fillMaterials(pListWidget, [bWithDepartments](const Material* pMaterial, QString* pText) {
        // True without a text lists the member under its plain name.
        if (!bWithDepartments)
            return true;
        const QStringList strListDepartments = pMaterial->getDepartments().getDepartmentsAsStringList(false, nullptr);
        // A material Pump in departments A and B becomes "Pump (A,B)"; without departments the
        // text stays empty and no empty brackets appear.
        if (!strListDepartments.isEmpty())
            *pText = pMaterial->getName(false, false, false) + QStringLiteral(" (") +
                     strListDepartments.join(QLatin1Char(',')) + QLatin1Char(')');
        return true;
    });
}
