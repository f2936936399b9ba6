/*
 * Turns the clicks on one page of buttons, check boxes and two kind lists into calls on a matrix
 * graph. The graph sits in a QPointer that turns null when the graph is deleted, so each slot
 * tests it before use. The constructor builds the controls, has setMatrixGraph fill them and
 * connects the signals last. The two axis fills read their kind and check box from the page at the
 * moment of the click, while the keyword and category imports first run a modal dialog and go on
 * only when it was accepted.
 */
#include "PropertyBox/PropertyTab/PropertyTabMatrixGraphImport.h"

#include "Dialogs/DlgAddSomething.h"
#include "Functions/Functions.h"
#include "Functions/TextFit.h"
#include "Matrix/MatrixFilter.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

// The order matters: setMatrixGraph dereferences pCheckCommonMembers, so it can run only after the
// controls exist. All controls get the page as parent, which places them in page coordinates and
// lets Qt delete them with it.
PropertyTabMatrixGraphImport::PropertyTabMatrixGraphImport(PropertyBox* pPropertyBox, MatrixGraph* pNewMatrixGraph)
    : PropertyTab(pPropertyBox, 253)
{
    QM_GUARD_BEGIN
    using PropertyTabControls::button;
    using PropertyTabControls::placed;
    resize(427, 253);
    // Stays true through the whole constructor, also across the setMatrixGraph call below, which
    // puts back the value it found.
    bIgnoreChanges = true;
    // The frames first, so that the controls lie on top of them.
    placed(new QGroupBox(tr("Clear..."), this), QRect(7, 0, 411, 72));
    placed(new QGroupBox(tr("Leftmost column:"), this), QRect(7, 77, 246, 66));
    placed(new QGroupBox(tr("Bottom row:"), this), QRect(7, 148, 246, 66));
    placed(new QGroupBox(tr("Predefined imports"), this), QRect(269, 71, 149, 179));

    pButtonClearAllButTextBoxes = button(this, tr("...all but &text boxes"), QRect(16, 19, 124, 22));
    pButtonClearAll = button(this, tr("...&all"), QRect(16, 43, 124, 22));
    pButtonClearLeftmostColumn = button(this, tr("...&leftmost column"), QRect(149, 19, 124, 22));
    pButtonClearBottomRow = button(this, tr("...&bottom row"), QRect(149, 43, 124, 22));
    pButtonClearTextBoxes = button(this, tr("...text b&oxes"), QRect(283, 19, 124, 22));

    pComboColumnKind = createKindBox(QRect(21, 97, 124, 20));
    pButtonFillColumn = button(this, tr("&Fill !"), QRect(165, 96, 71, 22));
    pCheckColumnWithGroups =
        placed(new QCheckBox(tr("and their groups / members"), this), QRect(21, 120, 223, 20));
    pComboRowKind = createKindBox(QRect(21, 167, 124, 20));
    pButtonFillRow = button(this, tr("&Fill !"), QRect(165, 166, 71, 22));
    pCheckRowWithGroups = placed(new QCheckBox(tr("and their groups / members"), this), QRect(21, 190, 223, 20));
    // The box ends at x 269 (7 + 262), eight pixels before "&All" starts at 277 on almost the same
    // height, so a longer translation has no room to grow.
    pCheckCommonMembers =
        placed(new QCheckBox(tr("Show common members at the crossing points"), this), QRect(7, 223, 262, 20));
    // Widened, it would push "&All" beside it out of its frame.
    TextFit::shrinkToWidth(pCheckCommonMembers);

    pButtonDepartmentStructure = button(this, tr("&Department structure"), QRect(277, 86, 133, 22));
    pButtonDepartmentsFlat = button(this, tr("Departments &flat"), QRect(277, 109, 133, 22));
    pButtonWorkgroupStructure = button(this, tr("&Workgroup structure"), QRect(277, 132, 133, 22));
    pButtonWorkgroupsFlat = button(this, tr("Workgroups f&lat"), QRect(277, 155, 133, 22));
    pButtonByKeywords = button(this, tr("By &keywords..."), QRect(277, 178, 133, 22));
    pButtonByCategories = button(this, tr("By &categories..."), QRect(277, 201, 133, 22));
    pButtonAll = button(this, tr("&All"), QRect(277, 225, 133, 22));

    setMatrixGraph(pNewMatrixGraph);

    // Ties each push button to its slot. A new button needs its entry here, otherwise a click on
    // it has no effect.
    const QList<QPair<QPushButton*, void (PropertyTabMatrixGraphImport::*)()>> listActions = {
        {pButtonFillColumn, &PropertyTabMatrixGraphImport::fillYAxisHdl},
        {pButtonFillRow, &PropertyTabMatrixGraphImport::fillXAxisHdl},
        {pButtonClearAll, &PropertyTabMatrixGraphImport::clearAll},
        {pButtonClearAllButTextBoxes, &PropertyTabMatrixGraphImport::clearAllButTextBoxes},
        {pButtonClearLeftmostColumn, &PropertyTabMatrixGraphImport::clearLeftmostColumn},
        {pButtonClearBottomRow, &PropertyTabMatrixGraphImport::clearBottomRow},
        {pButtonClearTextBoxes, &PropertyTabMatrixGraphImport::clearTextBoxes},
        {pButtonDepartmentStructure, &PropertyTabMatrixGraphImport::importDepartmentsHierHdl},
        {pButtonDepartmentsFlat, &PropertyTabMatrixGraphImport::importDepartmentsFlatHdl},
        {pButtonWorkgroupStructure, &PropertyTabMatrixGraphImport::importWorkgroupsHierHdl},
        {pButtonWorkgroupsFlat, &PropertyTabMatrixGraphImport::importWorkgroupsFlatHdl},
        {pButtonByKeywords, &PropertyTabMatrixGraphImport::importByKeywordsHdl},
        {pButtonByCategories, &PropertyTabMatrixGraphImport::importByCategoriesHdl},
        {pButtonAll, &PropertyTabMatrixGraphImport::importAllHdl}};
    // The slots take no argument; this form of connect drops the bool that clicked carries.
    for (const auto& rAction : listActions)
        connect(rAction.first, &QPushButton::clicked, this, rAction.second);
    // Listens to clicked, not toggled: the setChecked call in setMatrixGraph emits no clicked, so
    // showing a perspective never writes its own value back to the graph.
    connect(pCheckCommonMembers, &QCheckBox::clicked, this, &PropertyTabMatrixGraphImport::checkBoxHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Builds the kind list for the column and for the row alike, so both offer the same nine kinds.
// The returned box belongs to the page.
QComboBox* PropertyTabMatrixGraphImport::createKindBox(const QRect& aRect)
{
    auto* pBox = PropertyTabControls::placed(new QComboBox(this), aRect);
    pBox->setEditable(false);
    pBox->setInsertPolicy(QComboBox::InsertAlphabetically);
    // The kind travels as the entry's data: the entries are sorted by
    // their translated texts.
    const QList<QPair<QString, int>> listKinds = {
        {tr("Persons"), MFT_PERSONS},         {tr("Materials"), MFT_MATERIALS}, {tr("Workgroups"), MFT_WORKGROUPS},
        {tr("Departments"), MFT_DEPARTMENTS}, {tr("Roles"), MFT_ROLES},         {tr("Keywords"), MFT_KEYWORDS},
        {tr("Categories"), MFT_CATEGORIES},   {tr("Languages"), MFT_LANGUAGES}, {tr("Countries"), MFT_COUNTRIES}};
    // The MFT_ value stored here is what the fill slots read back with currentData().toInt(); the
    // visible text plays no part in the import.
    for (const auto& rKind : listKinds)
        pBox->addItem(rKind.first, rKind.second);
    // Needed because addItem appends each entry at the end; the insert policy concerns only texts
    // typed into an editable box.
    Functions::sortComboBox(pBox);
    // Preselects the first entry after sorting, so which kind that is depends on the language of
    // the translation.
    pBox->setCurrentIndex(0);
    return pBox;
}

// Accepts null, and a graph without a perspective: both disable the page and clear the check box.
// May be called again at any time to show another graph.
void PropertyTabMatrixGraphImport::setMatrixGraph(MatrixGraph* pNewMatrixGraph)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pMatrixGraph = pNewMatrixGraph;
    const Perspective* pPerspective = pMatrixGraph ? pMatrixGraph->getPerspective() : nullptr;
    setEnabled(pPerspective != nullptr);
    pCheckCommonMembers->setChecked(pPerspective && pPerspective->isShowMembersAtCrosspoints());
    // Restores the earlier value instead of setting false, because the constructor calls this
    // while its own filling is still going on.
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

// Used by the import slots, which report a missing graph in the log; the clear and fill slots pass
// over it silently.
MatrixGraph* PropertyTabMatrixGraphImport::graphOrWarn() const
{
    if (!pMatrixGraph)
        QM_LOG_WARN("pMatrixGraph is NULL");
    return pMatrixGraph;
}

// Without a current entry currentData() would be an invalid QVariant and toInt() would give 0,
// which would go to the graph as if it were a chosen kind. The index test prevents that.
void PropertyTabMatrixGraphImport::fillYAxisHdl()
{
    QM_GUARD_BEGIN
    if (!pMatrixGraph || pComboColumnKind->currentIndex() < 0)
        return;
    pMatrixGraph->loadMatrixItemsYAxis(pComboColumnKind->currentData().toInt(), pCheckColumnWithGroups->isChecked());
    QM_GUARD_END_VOID
}

// The same steps as fillYAxisHdl, but with the row's own list and check box; the two choices are
// independent of each other.
void PropertyTabMatrixGraphImport::fillXAxisHdl()
{
    QM_GUARD_BEGIN
    if (!pMatrixGraph || pComboRowKind->currentIndex() < 0)
        return;
    pMatrixGraph->loadMatrixItemsXAxis(pComboRowKind->currentData().toInt(), pCheckRowWithGroups->isChecked());
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphImport::checkBoxHdl()
{
    QM_GUARD_BEGIN
    if (pMatrixGraph)
        pMatrixGraph->setShowCommonMembersAtCrosspoints(pCheckCommonMembers->isChecked());
    QM_GUARD_END_VOID
}

// Differs from clearAllButTextBoxes only in the flag: true takes the text boxes along, false
// spares them.
void PropertyTabMatrixGraphImport::clearAll()
{
    QM_GUARD_BEGIN
    if (pMatrixGraph)
        pMatrixGraph->clearAll(true);
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphImport::clearAllButTextBoxes()
{
    QM_GUARD_BEGIN
    if (pMatrixGraph)
        pMatrixGraph->clearAll(false);
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphImport::clearLeftmostColumn()
{
    QM_GUARD_BEGIN
    if (pMatrixGraph)
        pMatrixGraph->clearLeftmostColumn();
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphImport::clearBottomRow()
{
    QM_GUARD_BEGIN
    if (pMatrixGraph)
        pMatrixGraph->clearBottomRow();
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphImport::clearTextBoxes()
{
    QM_GUARD_BEGIN
    if (pMatrixGraph)
        pMatrixGraph->clearTextBoxes();
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphImport::importDepartmentsHierHdl()
{
    QM_GUARD_BEGIN
    if (MatrixGraph* pGraph = graphOrWarn())
        pGraph->importDepartmentStructure();
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphImport::importDepartmentsFlatHdl()
{
    QM_GUARD_BEGIN
    if (MatrixGraph* pGraph = graphOrWarn())
        pGraph->importDepartmentsFlat();
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphImport::importWorkgroupsHierHdl()
{
    QM_GUARD_BEGIN
    if (MatrixGraph* pGraph = graphOrWarn())
        pGraph->importWorkgroupStructure();
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphImport::importWorkgroupsFlatHdl()
{
    QM_GUARD_BEGIN
    if (MatrixGraph* pGraph = graphOrWarn())
        pGraph->importWorkgroupsFlat();
    QM_GUARD_END_VOID
}

// Writes to pStrListPaths only after an accepted dialog; on cancel the caller's list stays as it
// was. The flag decides whether the dialog offers keywords or categories.
bool PropertyTabMatrixGraphImport::pickTags(bool bKeywords, QStringList* pStrListPaths)
{
    DlgAddSomething aDialog(this);
    if (bKeywords)
        aDialog.setKeywordsForMatrixImport(getOrgaDB());
    else
        aDialog.setCategoriesForMatrixImport(getOrgaDB());
    if (!PropertyTabControls::isAccepted(aDialog.exec()))
        return false;
    *pStrListPaths = aDialog.getSelectedEntries();
    return true;
}

// Tests the graph before the dialog opens, so that nobody picks keywords that could go nowhere.
void PropertyTabMatrixGraphImport::importByKeywordsHdl()
{
    QM_GUARD_BEGIN
    if (!graphOrWarn())
        return;
    QStringList strListPaths;
    // The second test of pMatrixGraph has to come after pickTags: exec() runs its own event loop,
    // in which the graph may be deleted, and the QPointer is null then.
    if (pickTags(true, &strListPaths) && pMatrixGraph)
        pMatrixGraph->importByKeywords(strListPaths);
    QM_GUARD_END_VOID
}

// Follows the same order as importByKeywordsHdl, with the graph tested on both sides of the
// dialog.
void PropertyTabMatrixGraphImport::importByCategoriesHdl()
{
    QM_GUARD_BEGIN
    if (!graphOrWarn())
        return;
    QStringList strListPaths;
    if (pickTags(false, &strListPaths) && pMatrixGraph)
        pMatrixGraph->importByCategories(strListPaths);
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphImport::importAllHdl()
{
    QM_GUARD_BEGIN
    // A disabled page is no guard: the slot can be called without a graph.
    if (MatrixGraph* pGraph = graphOrWarn())
        pGraph->importAllOrgaItems();
    QM_GUARD_END_VOID
}
