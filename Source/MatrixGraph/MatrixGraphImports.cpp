// Filling an axis of the perspective: every item of a kind, every
// top-level keyword or category, or the countries or languages go into the
// bottom row (the X axis) or the left column (the Y axis), and the reloads
// of an axis that the highlight filter's axis types ask for.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "International/Countries.h"
#include "International/Country.h"
#include "International/Language.h"
#include "International/Languages.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixFilter.h"
#include "MatrixGraph/MatrixGraph.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "Tagging/Tag.h"
#include "Tagging/Tags.h"
#include "log4cxx/LogMacros.h"

#include <QMap>

// Supplies the item lists for imports and fills one axis of the grid from them. The public entry
// points for X and Y differ only in a flag, which decides between column and row, and meet in
// loadMatrixItemsOnAxis or reloadAxis. The first begins at index 1 and leaves the corner cell
// free; the second clears the matrix and begins at index 0. Item, language and country lists are
// checked with axisFits before the grid is raised, and a load that goes through ends in
// importDone.
QList<Item*> MatrixGraphWorkspace::getSortedItemsOfKind(int iKind) const
{
    if (!pOrgaDB)
        return QList<Item*>();
    switch (iKind)
    {
    case ORGA_ITEM_PERSON:
        return pOrgaDB->getPersons().getMembersAsList(true);
    case ORGA_ITEM_MATERIAL:
        return pOrgaDB->getMaterials().getMembersAsList(true);
    case ORGA_ITEM_WORKGROUP:
        return pOrgaDB->getWorkgroupsAsList(false, true);
    case ORGA_ITEM_DEPARTMENT:
        return pOrgaDB->getDepartments().getMembersAsList(true);
    case ORGA_ITEM_ROLE:
        return pOrgaDB->getRoles().getMembersAsList(true);
    // An unknown kind gives an empty list, the same as a kind without items, so callers that must
    // tell the two apart have to test the kind themselves.
    default:
        return QList<Item*>();
    }
}

// The common last step of the imports. It is meant to run once per import and not per cell, since
// it arranges the whole graph, refreshes the property box, marks the data as changed and repaints.
void MatrixGraphWorkspace::importDone()
{
    // The graph is told about the new grid before arrange works with it. Some imports raise the
    // row count on the matrix directly, so this must not be left out.
    if (pMatrixGraph)
        pMatrixGraph->gridChanged();
    arrange();
    showCurrentItemInPropertyBox(false, true, QPoint(0, 0));
    setDirty();
    update();
}

int MatrixGraphWorkspace::loadMatrixItemsXAxis(int iKind, bool bWithMembers)
{
    return loadMatrixItemsOnAxis(iKind, bWithMembers, false);
}

int MatrixGraphWorkspace::loadMatrixItemsYAxis(int iKind, bool bWithMembers)
{
    return loadMatrixItemsOnAxis(iKind, bWithMembers, true);
}

// For item kinds and tags the return value is the number of axis entries placed. It is 0 as well
// when the database or matrix is absent, the kind is unknown or axisFits turns the item list down.
int MatrixGraphWorkspace::loadMatrixItemsOnAxis(int iKind, bool bWithMembers, bool bYAxis)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB || !pMatrix)
        return 0;
    // The axis item i goes into column i + 1 (X axis) or row i + 1 (Y axis).
    auto raiseAxis = [this, bYAxis](int iCount) {
        // Only the chosen axis grows, and only upwards: 10 items need 11 rows or columns, because
        // index 0 is not used.
        if (bYAxis && pMatrix->getRowCount() < iCount + 1)
            setRowCount(iCount + 1);
        else if (!bYAxis && pMatrix->getColumnCount() < iCount + 1)
            setColumnCount(iCount + 1);
    };
    int iPlaced = 0;
    switch (iKind)
    {
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
    {
        const QList<Item*> aListItems = getSortedItemsOfKind(iKind);
        // Tested before the axis is raised, so a list that is turned down leaves the grid as it
        // was.
        if (!axisFits(aListItems.size(), bYAxis))
            return 0;
        raiseAxis(aListItems.size());
        for (Item* pItem : aListItems)
        {
            // Raised before use, so the first item goes to index 1 and (0, 0) stays empty. On both
            // axes the items follow the order of the list, on the Y axis from the bottom up.
            ++iPlaced;
            loadItemOnAxis(pItem, bYAxis ? Cell(iPlaced, 0) : Cell(0, iPlaced), bWithMembers, bYAxis);
        }
        break;
    }
    case MFT_KEYWORDS:
    case MFT_CATEGORIES:
    {
        const Tag* pRoot =
            iKind == MFT_KEYWORDS ? pOrgaDB->getKeywords().getRoot() : pOrgaDB->getCategories().getRoot();
        raiseAxis(pRoot->countAllSubTags());
        // Only the tags in this list get a row or column, while the room above is made for
        // countAllSubTags.
        const QList<Tag*> aListTags = pRoot->getSubTagsAsList(false, false);
        // On the Y axis the first tag stands at the top.
        for (int i = 0; i < aListTags.size(); ++i)
        {
            // Rows count from the bottom, so the Y axis takes the list from its end: of 4 tags,
            // index 3 goes to row 1 and index 0 to row 4.
            Tag* pTag = aListTags.at(bYAxis ? aListTags.size() - 1 - i : i);
            ++iPlaced;
            if (bYAxis)
                loadTaggedItemsInRow(pTag, iPlaced, bWithMembers);
            else
                loadTaggedItemsInColumn(pTag, iPlaced, bWithMembers);
        }
        break;
    }
    case MFT_LANGUAGES:
        loadLanguagesOnAxis(bWithMembers, bYAxis);
        break;
    case MFT_COUNTRIES:
        loadCountriesOnAxis(bWithMembers, bYAxis);
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled iType: %1").arg(iKind));
        return 0;
    }
    importDone();
    return iPlaced;
    QM_GUARD_END(0)
}

// Relies on the caller having tested pOrgaDB and pMatrix, as both are used here without a check.
void MatrixGraphWorkspace::loadLanguagesOnAxis(bool bWithMembers, bool bYAxis)
{
    const bool bAll =
        Prompter::question(this, tr("Load Languages..."), tr("Shall unreferenced languages be loaded?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    // Answering No keeps just the languages that a member in the database speaks. Without the
    // application window the list stays empty.
    QList<Language*> aListLanguages;
    // Language names are shown in the language of the application, whose id is passed to getName.
    // Without the application window there are no languages to list and the 0 is not used.
    const int iDisplay = pAppWin ? int(pAppWin->getApplicationLanguage()) : 0;
    if (pAppWin)
        for (Language* pLanguage : pAppWin->getLanguages().getLanguagesAsList())
            if (bAll || pOrgaDB->hasMemberSpeakingThisLanguage(pLanguage))
                aListLanguages.append(pLanguage);
    // Comes after the question, since the answer decides how long the list is.
    if (!axisFits(aListLanguages.size(), bYAxis))
        return;
    if (bYAxis && pMatrix->getRowCount() < aListLanguages.size() + 1)
        setRowCount(aListLanguages.size() + 1);
    else if (!bYAxis && pMatrix->getColumnCount() < aListLanguages.size() + 1)
        setColumnCount(aListLanguages.size() + 1);
    for (int i = 0; i < aListLanguages.size(); ++i)
    {
        // On the Y axis the first name stands at the top.
        Language* pLanguage = aListLanguages.at(bYAxis ? aListLanguages.size() - 1 - i : i);
        const QString strName = pLanguage->getName(iDisplay);
        if (bYAxis)
            loadLanguageItemsInRow(pLanguage, strName, i + 1, bWithMembers);
        else
            loadLanguageItemsInColumn(pLanguage, strName, i + 1, bWithMembers);
    }
}

// Like the languages, this needs pOrgaDB and pMatrix tested by the caller.
void MatrixGraphWorkspace::loadCountriesOnAxis(bool bWithMembers, bool bYAxis)
{
    const bool bAll =
        Prompter::question(this, tr("Load Countries..."), tr("Shall unreferenced countries be loaded?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    // The map sorts the countries by their displayed name. Names are the keys, so of two countries
    // with an equal name the one with the higher id would replace the other.
    QMap<QString, Country*> mapCountries;
    if (pAppWin)
    {
        const Countries& rCountries = pAppWin->getCountries();
        const int iDisplay = int(pAppWin->getApplicationLanguage());
        // The last id is included, and ids without a country are skipped, so gaps in the numbering
        // do no harm.
        for (int i = 0; i <= rCountries.getLastId(); ++i)
        {
            Country* pCountry = rCountries.getCountryById(i);
            if (pCountry && (bAll || pOrgaDB->hasMemberFromThisCountry(pCountry)))
                mapCountries.insert(pCountry->getName(iDisplay), pCountry);
        }
    }
    const QStringList strListNames = mapCountries.keys();
    if (!axisFits(strListNames.size(), bYAxis))
        return;
    if (bYAxis && pMatrix->getRowCount() < strListNames.size() + 1)
        setRowCount(strListNames.size() + 1);
    else if (!bYAxis && pMatrix->getColumnCount() < strListNames.size() + 1)
        setColumnCount(strListNames.size() + 1);
    for (int i = 0; i < strListNames.size(); ++i)
    {
        // With 3 names the Y axis puts index 2 in row 1 and index 0 in row 3, which reads
        // alphabetically from the top down.
        const QString& strName = strListNames.at(bYAxis ? strListNames.size() - 1 - i : i);
        if (bYAxis)
            loadCountryItemsInRow(mapCountries.value(strName), strName, i + 1, bWithMembers);
        else
            loadCountryItemsInColumn(mapCountries.value(strName), strName, i + 1, bWithMembers);
    }
}

// ---- the reloads of the filter's axis types ----

int MatrixGraphWorkspace::loadMatrixItemsXAxis(MatrixFilter* pFilter, bool bWithMembers)
{
    return reloadAxis(pFilter ? pFilter->getXAxisType() : 0, bWithMembers, false);
}

int MatrixGraphWorkspace::loadMatrixItemsYAxis(MatrixFilter* pFilter, bool bWithMembers)
{
    return reloadAxis(pFilter ? pFilter->getYAxisType() : 0, bWithMembers, true);
}

// Returns the number of items put on the axis, or 0 if nothing was changed or the list is empty.
int MatrixGraphWorkspace::reloadAxis(int iKind, bool bWithMembers, bool bYAxis)
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pOrgaDB)
        return 0;
    // The range test relies on the item kinds lying between these two constants. It stands before
    // the clear, so a kind that is turned down costs no cells.
    if (iKind < ORGA_ITEM_PERSON || iKind > ORGA_ITEM_ROLE)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(iKind));
        return 0;
    }
    const QList<Item*> aListItems = getSortedItemsOfKind(iKind);
    // axisFits is given the highest index in both methods: 10 items reach index 10 when they start
    // at 1, but only index 9 here.
    if (!axisFits(aListItems.size() - 1, bYAxis))
        return 0;
    // Emptied only after all tests have passed. The old contents have to go before loading, as a
    // shorter new list would leave old entries behind it.
    pMatrix->clear(true, false);
    if (bYAxis && pMatrix->getRowCount() < aListItems.size())
        setRowCount(aListItems.size());
    else if (!bYAxis && pMatrix->getColumnCount() < aListItems.size())
        setColumnCount(aListItems.size());
    for (int i = 0; i < aListItems.size(); ++i)
    {
        // Fills from index 0, corner included. On the Y axis 3 items go in from the end of the
        // list: index 2 to row 0, index 0 to row 2, so the first stands at the top.
        if (bYAxis)
            loadItemOnAxis(aListItems.at(aListItems.size() - 1 - i), Cell(i, 0), bWithMembers, true);
        else
            loadItemOnAxis(aListItems.at(i), Cell(0, i), bWithMembers, false);
    }
    importDone();
    return aListItems.size();
    QM_GUARD_END(0)
}
