// Selection (exclusive between the item kinds), background colours in use,
// highlighted workgroup types and the choice lists of the database:
// person-status labels, workgroup types, material types and companies.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "Tagging/Tag.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace
{
// The listed items selected, directly: the tables mirror their own rows.
void selectListed(const QList<Item*>& aListItems)
{
    // Flags each item whatever its kind and skips null entries. Nothing is cleared here, so the
    // callers empty their own kind first.
    for (Item* pItem : aListItems)
        if (pItem)
            pItem->setSelectedFlag(true);
}

// The label of a status entry "label | number".
QString labelOfEntry(const QString& strEntry)
{
    // Cuts at the first bar and keeps the spaces: "employee | 1" gives "employee " with a trailing
    // blank, which the callers strip. An entry without a bar comes back whole.
    return strEntry.section(QLatin1Char('|'), 0, 0);
}

// Only types 1 to 4 have an icon of their own; 0, 5 and any number read from a file share the
// plain workgroup icon. Before the main window exists the result is a null pixmap, which leaves
// the row without an icon.
QPixmap getWorkgroupTypePixmap(int iType)
{
    if (!pAppWin)
        return QPixmap();
    switch (iType)
    {
    case 1:
        return pAppWin->getPixmapMailWorkgroup(false);
    case 2:
        return pAppWin->getPixmapAccessControlWorkgroup(false);
    case 3:
        return pAppWin->getPixmapDenyAccessWorkgroup(false);
    case 4:
        return pAppWin->getPixmapServerWorkgroup(false);
    default:
        return pAppWin->getPixmapWorkgroup();
    }
}
} // namespace

// ---- selection ----

// Selecting one kind unselects the others: the selection is exclusive.
#define QM_SELECT_ALL(Method, eKind, Others) \
    bool OrganizationDB::Method(bool bSelect) \
    { \
        QM_GUARD_BEGIN \
        bool bResult = true; \
        if (bSelect) \
        { \
            Others; \
            unselectAllWorkgroupMembers(); \
        } \
        return selectAllOfKind(eKind, bSelect) && bResult; \
        QM_GUARD_END(false) \
    }

// With true, the other kinds and the member tiles of the graph are cleared before this kind is
// selected. The calls to the sibling methods pass false, which skips that block, so they clear
// just their own kind and the mutual calls cannot recurse endlessly.
QM_SELECT_ALL(selectAllPersons, ORGA_ITEM_PERSON,
              selectAllDepartments(false);
              selectAllWorkgroups(false); selectAllRoles(false); selectAllMaterials(false))
QM_SELECT_ALL(selectAllDepartments, ORGA_ITEM_DEPARTMENT,
              bResult = selectAllPersons(false) && selectAllWorkgroups(false) && selectAllRoles(false) &&
                        selectAllMaterials(false))
QM_SELECT_ALL(selectAllWorkgroups, ORGA_ITEM_WORKGROUP,
              selectAllPersons(false);
              selectAllDepartments(false); selectAllRoles(false); selectAllMaterials(false))
QM_SELECT_ALL(selectAllRoles, ORGA_ITEM_ROLE,
              selectAllPersons(false);
              selectAllDepartments(false); selectAllWorkgroups(false); selectAllMaterials(false))
QM_SELECT_ALL(selectAllMaterials, ORGA_ITEM_MATERIAL,
              selectAllPersons(false);
              selectAllDepartments(false); selectAllWorkgroups(false); selectAllRoles(false))

#undef QM_SELECT_ALL

bool OrganizationDB::selectPersons(const QList<Item*>& aListItems)
{
    // Replaces the selection among the persons: clear, then flag the listed ones. An empty list
    // therefore leaves no person selected.
    QM_GUARD_BEGIN
    const bool bResult = selectAllPersons(false);
    // Has to follow the clearing, which would otherwise wipe the flags just set. The returned
    // value is that of the clearing and says nothing about the listed items.
    selectListed(aListItems);
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::selectDepartments(const QList<Item*>& aListItems)
{
    // Passing false clears the departments alone; selections in the other kinds are not touched by
    // this call.
    QM_GUARD_BEGIN
    const bool bResult = selectAllDepartments(false);
    selectListed(aListItems);
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::selectWorkgroups(const QList<Item*>& aListItems)
{
    // The list is taken as given: an item of another kind would be flagged as well, so the caller
    // passes workgroups.
    QM_GUARD_BEGIN
    const bool bResult = selectAllWorkgroups(false);
    selectListed(aListItems);
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::selectRoles(const QList<Item*>& aListItems)
{
    // Same order as for the other kinds: the old role selection goes first, then the listed roles
    // are flagged one by one.
    QM_GUARD_BEGIN
    const bool bResult = selectAllRoles(false);
    selectListed(aListItems);
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::selectMaterials(const QList<Item*>& aListItems)
{
    // Null entries in the list are tolerated, and a material listed twice is simply flagged twice.
    QM_GUARD_BEGIN
    const bool bResult = selectAllMaterials(false);
    selectListed(aListItems);
    return bResult;
    QM_GUARD_END(false)
}

void OrganizationDB::unselectEverything()
{
    // The five results are ignored on purpose of completeness: a kind that reports false does not
    // keep the following ones from being cleared. Outside a bulk change the main window is
    // informed after each kind.
    QM_GUARD_BEGIN
    selectAllDepartments(false);
    selectAllWorkgroups(false);
    selectAllPersons(false);
    selectAllRoles(false);
    selectAllMaterials(false);
    QM_GUARD_END_VOID
}

// The workgroup graph, whose member tiles carry a selection of their own,
// comes with the document window's views; without it there is nothing to
// unselect.
bool OrganizationDB::unselectAllWorkgroupMembers()
{
    QM_GUARD_BEGIN
    WorkgroupGraph* pGraph = getWorkgroupGraph();
    // False means here that no graph exists; the select-all methods ignore it and carry on.
    if (!pGraph)
        return false;
    pGraph->getWorkspace()->unselectAllWorkgroupMembers();
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::isSomethingSelected() const
{
    QM_GUARD_BEGIN
    // While one kind is selected or unselected as a whole, every item asks
    // this: the answer is known until the end, which tells the main window.
    if (bSelectingAll)
        return bSelectingAllAnswer;
    // Stops at the first kind with a selected item. Keywords and categories play no part in the
    // answer.
    for (const ItemGroup* pGroup :
         std::initializer_list<const ItemGroup*>{&aDepartments, &aWorkgroups, &aPersons, &aRoles, &aMaterials})
        if (pGroup->areThereSelectedItems())
            return true;
    return false;
    QM_GUARD_END(false)
}

// Common end of all select-all methods: it changes one kind in bulk while isSomethingSelected()
// gives a fixed answer, then works out the real state once and passes it to the main window.
bool OrganizationDB::selectAllOfKind(ORGA_ITEM_TYPE eKind, bool bSelect)
{
    QM_GUARD_BEGIN
    bool bResult = false;
    {
        // The previous state is kept for nested calls: an inner call finds true, puts true back
        // and so neither ends the outer bulk change nor reports to the main window. Only the
        // outermost call does.
        const bool bWasSelectingAll = bSelectingAll;
        bSelectingAll = true;
        // Spares a scan of all groups per item: while selecting the answer is true, while
        // unselecting it is false, even if another kind still has selected items. The scan at the
        // end settles it.
        bSelectingAllAnswer = bSelect;
        switch (eKind)
        {
        case ORGA_ITEM_PERSON:
            bResult = aPersons.selectAll(bSelect, false);
            break;
        case ORGA_ITEM_DEPARTMENT:
            bResult = aDepartments.selectAll(bSelect, false, false);
            break;
        case ORGA_ITEM_WORKGROUP:
            bResult = aWorkgroups.selectAll(bSelect, false, false);
            break;
        case ORGA_ITEM_ROLE:
            bResult = aRoles.selectAll(bSelect, false);
            break;
        case ORGA_ITEM_MATERIAL:
            bResult = aMaterials.selectAll(bSelect, false);
            break;
        // An unknown kind changes nothing and yields false, yet the main window is still brought
        // up to date below.
        default:
            QM_LOG_WARN(QStringLiteral("Unsupported ORGA_ITEM_xxx: %1").arg(static_cast<int>(eKind)));
            break;
        }
        // Must be restored before isSomethingSelected() is called below, which would otherwise
        // return the fixed answer instead of looking at the groups.
        bSelectingAll = bWasSelectingAll;
    }
    if (pAppWin && !bSelectingAll)
    {
        const bool bSomethingSelected = isSomethingSelected();
        pAppWin->setSomethingSelected(bSomethingSelected, bSomethingSelected, bSomethingSelected);
    }
    return bResult;
    QM_GUARD_END(false)
}

// ---- colours and highlights ----

void OrganizationDB::addDepartmentColor(const QColor& aColor)
{
    // The list holds each colour once; a colour already known is ignored. Nothing is removed here
    // when a department stops using it.
    QM_GUARD_BEGIN
    if (!Functions::isThisColorInTheList(aColor, &aListDepartmentColors))
        aListDepartmentColors.append(aColor);
    QM_GUARD_END_VOID
}

void OrganizationDB::addWorkgroupColor(const QColor& aColor)
{
    // Kept apart from the department colours, so a colour used by both kinds appears in both
    // lists.
    QM_GUARD_BEGIN
    if (!Functions::isThisColorInTheList(aColor, &aListWorkgroupColors))
        aListWorkgroupColors.append(aColor);
    QM_GUARD_END_VOID
}

void OrganizationDB::setHighlightedGroupTypes(const QStringList& strListTypes)
{
    // The new list is stored before the window is told, so that whatever it refreshes finds the
    // new filter. Without a window the list is just kept.
    QM_GUARD_BEGIN
    strListHighlightedGroupTypes = strListTypes;
    // The navigator's workgroup structure follows the changed filter at once.
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->workgroupFilterChanged();
    QM_GUARD_END_VOID
}

// ---- person-status labels ----

void OrganizationDB::buildPersonStatusLabels(DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    strListPersonStatusLabels.clear();
    // This flag decides how getPersonStatusLabel() works: true answers from its built-in numbers,
    // false searches the entries of the list.
    bDefaultPersonStatusLabels = false;
    // Each entry carries its number behind the bar. The labels are translated now and stay in that
    // language until the list is built again.
    const QStringList strListDefaults = {tr("employee") + QStringLiteral(" | 1"),
                                         tr("contractor") + QStringLiteral(" | 2"),
                                         tr("former member") + QStringLiteral(" | 0")};
    switch (eInterfaceType)
    {
    case INTF_XML:
        strListPersonStatusLabels = strListDefaults;
        bDefaultPersonStatusLabels = true;
        break;
    case INTF_NOTES:
        // The database setting is read only when no mapper is present; with a mapper, without a
        // database or with an empty setting, the defaults below step in.
        if (pDBDatabase && !pDBMapper)
            strListPersonStatusLabels += pDBDatabase->getGlobalSetting(QStringLiteral("Status"));
        if (strListPersonStatusLabels.isEmpty())
        {
            strListPersonStatusLabels = strListDefaults;
            bDefaultPersonStatusLabels = true;
        }
        break;
    // Any other type leaves the list empty and the flag false, so the lookups find no label.
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled database type: %1").arg(eInterfaceType));
        break;
    }
    // Sorted by label: the place of a label in the list is not its number.
    std::sort(strListPersonStatusLabels.begin(), strListPersonStatusLabels.end(),
              [](const QString& strA, const QString& strB) {
                  // Case is ignored. With the untranslated defaults the order becomes contractor
                  // (2), employee (1), former member (0), so the row of a choice list must not be
                  // used as a status number.
                  return QString::compare(strA, strB, Qt::CaseInsensitive) < 0;
              });
    QM_GUARD_END_VOID
}

void OrganizationDB::setPersonStatusLabels(const QStringList& strListLabels)
{
    QM_GUARD_BEGIN
    if (strListLabels.isEmpty())
    {
        // An empty list means back to the defaults: without a database to ask, both supported
        // interface types end up with the built-in labels.
        buildPersonStatusLabels(nullptr);
        return;
    }
    // Taken over in the given order, without sorting. Clearing the flag makes the lookup use these
    // entries even if they read like the defaults.
    strListPersonStatusLabels = strListLabels;
    bDefaultPersonStatusLabels = false;
    QM_GUARD_END_VOID
}

bool OrganizationDB::addPersonStatusLabels(QComboBox* pBox) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_NULL(pBox);
        return false;
    }
    // Adding the first entry to an empty combo box changes its current index; the blocker keeps
    // that from reaching the connected slots until the method returns.
    const QSignalBlocker aBlocker(pBox);
    // Entries are appended to what the box already holds, so a second call doubles them unless the
    // caller clears it. The text is simplified in the same way as in getPersonStatusFromLabel(),
    // so a chosen row can be turned back into its number.
    for (const QString& strEntry : strListPersonStatusLabels)
        pBox->addItem(labelOfEntry(strEntry).simplified());
    return true;
    QM_GUARD_END(false)
}

QString OrganizationDB::getPersonStatusLabel(int iStatus, ENUM_SEX eSex, bool) const
{
    // -1 stands for no status, matching what getPersonStatusFromLabel() returns for an unknown
    // label, and gives an empty text without a warning.
    QM_GUARD_BEGIN
    if (iStatus == -1)
        return QString();
    if (bDefaultPersonStatusLabels)
    {
        // The sex affects only the warning; the text returned is the same for all values.
        const bool bKnownSex = eSex == SEX_NOT_SPECIFIED || eSex == SEX_MALE || eSex == SEX_FEMALE ||
                               eSex == SEX_NOT_APPLICABLE;
        switch (iStatus)
        {
        case 0:
            return tr("former member");
        case 1:
            if (!bKnownSex)
                QM_LOG_WARN(QStringLiteral("Unhandled eSex: %1").arg(static_cast<int>(eSex)));
            return tr("employee");
        case 2:
            if (!bKnownSex)
                QM_LOG_WARN(QStringLiteral("Unhandled eSex: %1").arg(static_cast<int>(eSex)));
            return tr("contractor");
        default:
            QM_LOG_WARN(QStringLiteral("Unknown person status: %1").arg(iStatus));
            return QString();
        }
    }
    const QString strNumber = QString::number(iStatus);
    for (const QString& strEntry : strListPersonStatusLabels)
    {
        // The numbers are compared as text: "employee | 1" yields " 1", then "1" once the blank is
        // gone, which equals the text of status 1. An entry written with "01" would not match.
        QString strEntryNumber = strEntry.section(QLatin1Char('|'), 1);
        Functions::eraseLeadingChars(&strEntryNumber, QLatin1Char(' '));
        if (QString::compare(strEntryNumber, strNumber, Qt::CaseInsensitive) == 0)
            return labelOfEntry(strEntry).trimmed();
    }
    QM_LOG_WARN(QStringLiteral("Status label N° %1 not found").arg(iStatus));
    return QString();
    QM_GUARD_END(QString())
}

int OrganizationDB::getPersonStatusFromLabel(const QString& strLabel) const
{
    QM_GUARD_BEGIN
    for (const QString& strEntry : strListPersonStatusLabels)
    {
        // The stored label is simplified but the argument is not, so it must come without surplus
        // blanks. Case is ignored and the first match wins; a matching entry without a readable
        // number gives 0.
        if (QString::compare(labelOfEntry(strEntry).simplified(), strLabel, Qt::CaseInsensitive) == 0)
            return strEntry.section(QLatin1Char('|'), 1, 1).simplified().toInt();
    }
    return -1;
    QM_GUARD_END(-1)
}

// ---- workgroup and material types ----

QMap<int, QString> OrganizationDB::parseTypeList(const QStringList& strListEntries)
{
    // "Room|1" becomes key 1 with the label "Room". Entries whose second field is missing or not a
    // number are dropped, and of two entries with the same number the later one stays. Blanks
    // around the label are kept.
    QMap<int, QString> aMapTypes;
    for (const QString& strEntry : strListEntries)
    {
        if (strEntry.isEmpty())
            continue;
        bool bOk = false;
        const int iNumber = strEntry.section(QLatin1Char('|'), 1, 1).trimmed().toInt(&bOk);
        if (bOk)
            aMapTypes.insert(iNumber, strEntry.section(QLatin1Char('|'), 0, 0));
    }
    return aMapTypes;
}

void OrganizationDB::buildWorkgroupTypeMap()
{
    // Without a mapper the list is empty, which leads to the built-in types just as a file without
    // types does.
    QM_GUARD_BEGIN
    const QStringList strListEntries = pDBMapper ? pDBMapper->getNoteWorkgroupGroupTypes() : QStringList();
    // The built-in types only when the file names none: a list of unusable
    // entries leaves the map empty.
    if (!strListEntries.isEmpty())
    {
        aMapWorkgroupTypes = parseTypeList(strListEntries);
        return;
    }
    aMapWorkgroupTypes.clear();
    aMapWorkgroupTypes.insert(0, tr("Multi-purpose group"));
    aMapWorkgroupTypes.insert(1, tr("Mailing list group"));
    aMapWorkgroupTypes.insert(2, tr("Access list group"));
    aMapWorkgroupTypes.insert(3, tr("Deny access list group"));
    aMapWorkgroupTypes.insert(4, tr("Server list group"));
    aMapWorkgroupTypes.insert(5, tr("Project specific group"));
    QM_GUARD_END_VOID
}

void OrganizationDB::buildMaterialTypeMap()
{
    // Follows the same rule as the workgroup types: entries from the mapper replace the whole map,
    // and the built-in ones serve only when it delivers none.
    QM_GUARD_BEGIN
    const QStringList strListEntries = pDBMapper ? pDBMapper->getNoteMaterialResourceTypes() : QStringList();
    if (!strListEntries.isEmpty())
    {
        aMapMaterialTypes = parseTypeList(strListEntries);
        return;
    }
    aMapMaterialTypes.clear();
    aMapMaterialTypes.insert(1, tr("Room"));
    aMapMaterialTypes.insert(2, tr("Resource"));
    aMapMaterialTypes.insert(3, tr("Online Meeting"));
    // The order of insertion has no effect: the map sorts by number, so this entry comes first in
    // the choice lists.
    aMapMaterialTypes.insert(0, tr("Unknown"));
    QM_GUARD_END_VOID
}

bool OrganizationDB::addWorkgroupTypes(QListWidget* pBox, bool bWithCounts) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_NULL(pBox);
        return false;
    }
    // The rows follow the ascending type numbers, but the number is not stored in the row; a
    // caller gets it back through the text.
    const QSignalBlocker aBlocker(pBox);
    pBox->clear();
    for (auto it = aMapWorkgroupTypes.constBegin(); it != aMapWorkgroupTypes.constEnd(); ++it)
    {
        QString strText = it.value();
        // Written with the digit grouping of the locale, such as "Mailing list group (1,234)".
        // Such a text no longer equals the label, so getWorkgroupTypeFromDisplayString() would
        // give 0 for it. Each type walks through all workgroups, which makes counting the costly
        // variant.
        if (bWithCounts)
            strText += QStringLiteral(" (%L1)").arg(countWorkgroupsOfThisType(it.key()));
        // The list widget takes ownership of the new item and deletes it when cleared.
        pBox->addItem(new QListWidgetItem(QIcon(getWorkgroupTypePixmap(it.key())), strText));
    }
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::addWorkgroupTypes(QComboBox* pBox, bool) const
{
    // The unnamed flag has no effect: the rows never carry counts, so their text can be handed to
    // getWorkgroupTypeFromDisplayString() directly.
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_NULL(pBox);
        return false;
    }
    const QSignalBlocker aBlocker(pBox);
    pBox->clear();
    for (auto it = aMapWorkgroupTypes.constBegin(); it != aMapWorkgroupTypes.constEnd(); ++it)
        pBox->addItem(QIcon(getWorkgroupTypePixmap(it.key())), it.value());
    return true;
    QM_GUARD_END(false)
}

int OrganizationDB::countWorkgroupsOfThisType(int iType) const
{
    QM_GUARD_BEGIN
    int iCount = 0;
    // The cast is unchecked and relies on this group holding nothing but workgroups.
    for (Item* pItem : aWorkgroups.getMembersAsList(false))
        if (static_cast<Workgroup*>(pItem)->getWorkgroupType() == iType)
            ++iCount;
    return iCount;
    QM_GUARD_END(0)
}

QString OrganizationDB::getWorkgroupTypeDisplayString(int iType) const
{
    QM_GUARD_BEGIN
    const auto it = aMapWorkgroupTypes.constFind(iType);
    if (it != aMapWorkgroupTypes.constEnd())
        return it.value();
    // Reached only if the map lacks the number, so a label from the file takes precedence. Any
    // other missing number is shown as digits, for example "7".
    if (iType == 0 || iType == 99)
        return tr("Multi-purpose group");
    QM_LOG_WARN(QStringLiteral("iWorkgroupType cannot be found: %1").arg(iType));
    return QString::number(iType);
    QM_GUARD_END(QString())
}

int OrganizationDB::getWorkgroupTypeFromDisplayString(const QString& strDisplayString) const
{
    // Exact comparison, case included; of equal labels the lowest number wins. An unknown text
    // gives 0, which is also a regular type. Type 99, shown by its fallback label, comes back as 0
    // with the built-in types.
    QM_GUARD_BEGIN
    for (auto it = aMapWorkgroupTypes.constBegin(); it != aMapWorkgroupTypes.constEnd(); ++it)
        if (it.value() == strDisplayString)
            return it.key();
    return 0;
    QM_GUARD_END(0)
}

bool OrganizationDB::addMaterialTypes(QListWidget* pBox) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_NULL(pBox);
        return false;
    }
    // Unlike the workgroup lists, the box is not cleared first: the labels are added behind
    // existing rows, in ascending order of their numbers.
    const QSignalBlocker aBlocker(pBox);
    pBox->addItems(aMapMaterialTypes.values());
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::addMaterialTypes(QComboBox* pBox) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_NULL(pBox);
        return false;
    }
    // Blocks the index change caused by the first label; rows the caller put in beforehand remain.
    const QSignalBlocker aBlocker(pBox);
    pBox->addItems(aMapMaterialTypes.values());
    return true;
    QM_GUARD_END(false)
}

QString OrganizationDB::getMaterialTypeLabel(int iType) const
{
    // A number missing from the map gives an empty text without a warning, and the lookup does not
    // add it.
    return aMapMaterialTypes.value(iType);
}

int OrganizationDB::getMaterialTypeFromLabel(const QString& strLabel) const
{
    // The label must match exactly. 0 for a text not found coincides with the built-in "Unknown".
    QM_GUARD_BEGIN
    for (auto it = aMapMaterialTypes.constBegin(); it != aMapMaterialTypes.constEnd(); ++it)
        if (it.value() == strLabel)
            return it.key();
    return 0;
    QM_GUARD_END(0)
}

// ---- companies and counts ----

bool OrganizationDB::addCompanies(QComboBox* pBox) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_LOG_NULL(pBox);
        return false;
    }
    // The keys of the map serve as the names; they are appended, so the caller can place an entry
    // of its own before them.
    const QSignalBlocker aBlocker(pBox);
    pBox->addItems(aMapCompanies.keys());
    return true;
    QM_GUARD_END(false)
}

int OrganizationDB::countItems(bool, bool) const
{
    // Both flags are ignored. The tags below the keyword and category roots count along with the
    // five item kinds, so the sum can be above zero without a single person or group.
    QM_GUARD_BEGIN
    return aPersons.count() + aDepartments.count() + aWorkgroups.count() + aRoles.count() + aMaterials.count() +
           aKeywords.getRoot()->countAllSubTags() + aCategories.getRoot()->countAllSubTags();
    QM_GUARD_END(0)
}
