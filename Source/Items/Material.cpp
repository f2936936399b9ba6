/*
 * Builds a material resource on top of Item and looks after its own values, its selection, its
 * photo and its modified mark. The setters compare first and pass a real change to valueChanged,
 * which goes on to setDirty unless the database is loading. The modified state has two parts, the
 * item's mark and that of the cost rates: isDirty joins them and resetDirty has to clear both.
 * Selection and photo changes are passed on to the database, the material browser, the main window
 * or the workgroup graph, as far as these exist.
 */
#include "Items/Material.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "Functions/Functions.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

// The Item base is complete before the members are built. The membership collections depend on
// that, as their initializers in the class call getOrgaDB().
Material::Material(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListShortNames)
    : Item(QPixmap(), ORGA_ITEM_MATERIAL, QColor(Qt::lightGray), QString(), QColor(Qt::black), strName, pOrgaDB,
           QString(), QString(), true, true, QStringList(), QStringList(), QString(), QString(), QList<Tag*>(),
           QList<Tag*>(), -1, QList<Language*>(), nullptr, QString(), QStringList(), strListShortNames,
           QStringList()),
      aCostRates(pOrgaDB)
{
}

Material::Material(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListShortNames,
                   const QString& strDescription, const QString& strComments, bool bCommentsRichText,
                   const QPixmap& aPhoto, const QString& strPhotoAttachmentName, const QColor& aBkdColor,
                   const QString& strURL, const QString& strEMailAddress, double fNewCapacity, int iNewType,
                   const QStringList& strListTelephoneNumbers, const QStringList& strListLocations,
                   const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon)
    : Item(aPhoto, ORGA_ITEM_MATERIAL, aBkdColor, strPhotoAttachmentName, QColor(Qt::black), strName, pOrgaDB,
           strDescription, strComments, bCommentsRichText, true, QStringList(), QStringList(), strURL,
           strEMailAddress, aListKeywords, aListCategories, iIcon, QList<Language*>(), nullptr, QString(),
           strListLocations, strListShortNames, strListTelephoneNumbers),
      fCapacity(fNewCapacity), iType(iNewType), aCostRates(pOrgaDB)
{
}

Material::~Material() = default;

// ---- setters of the material's own values ----

void Material::valueChanged()
{
    if (hasOrgaDBNotLoading())
        setDirty();
}

bool Material::setMaterialID(const QString& strNewMaterialID)
{
    QM_GUARD_BEGIN
    if (strNewMaterialID != strMaterialID)
    {
        strMaterialID = strNewMaterialID;
        valueChanged();
    }
    return true;
    QM_GUARD_END(false)
}

// NaN never equals itself, so storing one counts as a change on every call.
bool Material::setCapacity(double fNewCapacity)
{
    QM_GUARD_BEGIN
    // Exact comparison on purpose: any change of the stored value counts.
    if (!(fNewCapacity == fCapacity))
    {
        fCapacity = fNewCapacity;
        valueChanged();
    }
    return true;
    QM_GUARD_END(false)
}

bool Material::setType(int iNewType)
{
    QM_GUARD_BEGIN
    if (iNewType != iType)
    {
        iType = iNewType;
        valueChanged();
    }
    return true;
    QM_GUARD_END(false)
}

// Only the database can turn a label into a type code; without one the type stays as it is and the
// call fails.
bool Material::setType(const QString& strLabel)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return setType(pOrgaDB->getMaterialTypeFromLabel(strLabel));
    QM_GUARD_END(false)
}

QString Material::getTypeDisplayString() const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return QString();
    return pOrgaDB->getMaterialTypeLabel(iType);
    QM_GUARD_END(QString())
}

// ---- selection and photo ----

void Material::setSelected(bool bSelect, bool bSelectInTable, bool bExclusive)
{
    // A material already in the wanted state returns here, so an exclusive selection of an already
    // selected material leaves all other selections standing.
    QM_GUARD_BEGIN
    if (isSelected() == bSelect)
        return;
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Clears the other kinds only; materials are not among them. Deselecting never touches the
    // others, even with bExclusive set.
    if (bExclusive && bSelect && pOrgaDB)
    {
        pOrgaDB->selectAllWorkgroups(false);
        pOrgaDB->selectAllDepartments(false);
        pOrgaDB->selectAllPersons(false);
        pOrgaDB->selectAllRoles(false);
    }
    // The flag is set before the database is asked below whether anything is selected, so that the
    // answer can take this material into account.
    setSelectedFlag(bSelect);
    if (bSelectInTable && pOrgaDB)
    {
        if (Browser* pBrowser = pOrgaDB->getMaterialBrowser())
            pBrowser->selectItem(this, bSelect, !bExclusive);
    }
    // Without a database this counts as nothing selected.
    const bool bSomethingSelected = pOrgaDB && pOrgaDB->isSomethingSelected();
    if (pAppWin)
        pAppWin->setSomethingSelected(bSomethingSelected, bSomethingSelected, bSomethingSelected);
    QM_GUARD_END_VOID
}

bool Material::setNewPhoto(const QPixmap& aNewPhoto)
{
    QM_GUARD_BEGIN
    const bool bResult = Item::setNewPhoto(aNewPhoto);
    // The tiles need repainting only if the item part reports success.
    if (bResult)
        invalidatePersonControls();
    return bResult;
    QM_GUARD_END(false)
}

void Material::invalidatePersonControls()
{
    QM_GUARD_BEGIN
    // Only the workgroup graph shows material tiles; a database without an
    // open one has nothing to repaint.
    OrganizationDB* pOrgaDB = getOrgaDB();
    WorkgroupGraph* pGraph = pOrgaDB ? pOrgaDB->getWorkgroupGraph() : nullptr;
    if (pGraph)
        pGraph->getWorkspace()->invalidatePersonControls(this);
    QM_GUARD_END_VOID
}

QString Material::prefixedName(const QString& strText)
{
    QM_GUARD_BEGIN
    return QStringLiteral("Material.") + Functions::makeFileNameSafe(strText);
    QM_GUARD_END(QString())
}

QString Material::computePhotoFileName() const
{
    QM_GUARD_BEGIN
    return prefixedName(getName(false, false, false));
    QM_GUARD_END(QString())
}

// ---- modified mark ----

bool Material::isDirty() const
{
    QM_GUARD_BEGIN
    return aCostRates.isDirty() || Item::isDirty();
    QM_GUARD_END(false)
}

// The database is told on every call, even if the material is dirty already; only the item's own
// mark is skipped then. A clipboard copy is marked but never reported.
void Material::setDirty()
{
    QM_GUARD_BEGIN
    updatePropertyBox();
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pOrgaDB && !pOrgaDB->isLoading() && !isClipboardCopy())
        pOrgaDB->itemChanged(this);
    if (!isDirty())
        Item::setDirty();
    QM_GUARD_END_VOID
}

void Material::resetDirty()
{
    // Both parts must be cleared: if the cost rates kept their mark, isDirty would still answer
    // true.
    QM_GUARD_BEGIN
    if (aCostRates.isDirty())
        aCostRates.resetDirty();
    Item::resetDirty();
    QM_GUARD_END_VOID
}
