/*
 * Lets the user choose which kinds of cards and which common relations a graph shows, and how
 * thick a connection must be to appear. The constructor builds the controls, fills them from the
 * graph, and only then keeps the pointer and connects the signals, so that filling writes nothing
 * back. After that each slot ends, directly or through checkBoxHdl, in updateItemGraph, which
 * reads the controls anew and hands them to the graph in one call.
 */
#include "PropertyBox/PropertyTab/PropertyTabItemGraphShow.h"

#include "ItemGraph/ItemGraph.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using PropertyTabControls::placed;

// A null graph is logged and leaves the controls at their start values; the page can still be
// used, but its slots then write nowhere.
PropertyTabItemGraphShow::PropertyTabItemGraphShow(PropertyBox* pPropertyBox, ItemGraph* pNewItemGraph)
    : PropertyTabItemGraphPage(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    createControls();
    if (pNewItemGraph)
        loadControls(pNewItemGraph);
    else
        QM_LOG_NULL(pItemGraph);
    // Without the graph yet: this only sets the threshold controls, it
    // does not reload the graph.
    checkBoxHdl();
    // Kept before the signals are connected, so the first click already finds the graph.
    pItemGraph = pNewItemGraph;
    connectSignals();
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

void PropertyTabItemGraphShow::createControls()
{
    // The page is the Qt parent of each box and deletes it; the member pointers only refer to
    // them.
    auto checkBox = [this](const QString& strText, const QRect& aRect) {
        return placed(new QCheckBox(strText, this), aRect);
    };
    pCheckBoxPersons = checkBox(tr("Persons"), QRect(9, 4, 177, 20));
    pCheckBoxMaterials = checkBox(tr("Material resources"), QRect(9, 32, 177, 20));
    pCheckBoxDepartments = checkBox(tr("Departments"), QRect(9, 54, 177, 20));
    pCheckBoxWorkgroups = checkBox(tr("Workgroups"), QRect(9, 74, 177, 20));
    pCheckBoxRoles = checkBox(tr("Roles"), QRect(9, 94, 177, 20));
    pCheckBoxKeywords = checkBox(tr("Keywords"), QRect(9, 114, 177, 20));
    pCheckBoxCategories = checkBox(tr("Categories"), QRect(9, 134, 177, 20));
    pCheckBoxCountries = checkBox(tr("Countries"), QRect(9, 154, 177, 20));
    pCheckBoxLanguages = checkBox(tr("Languages"), QRect(9, 174, 177, 20));
    pButtonPersonsOnly = PropertyTabControls::button(this, tr("Show &persons only"), QRect(12, 198, 150, 22));
    pButtonReset = PropertyTabControls::button(this, tr("&Reset"), QRect(12, 223, 150, 22));
    // Created before the boxes that lie on it. They are siblings, and Qt stacks later siblings on
    // top, so a frame created after them would cover them. The seven rows are 22 apart, from y 20
    // to 152, and the last ends at 172, inside the frame's lower edge at 176.
    pGroupBoxCommon = placed(new QGroupBox(tr("Relations: Show common..."), this), QRect(191, 4, 234, 172));
    pCheckBoxCommonDepartments = checkBox(tr("...department memberships"), QRect(200, 20, 219, 20));
    pCheckBoxCommonWorkgroups = checkBox(tr("...workgroups"), QRect(200, 42, 219, 20));
    pCheckBoxCommonRoles = checkBox(tr("...roles"), QRect(200, 64, 219, 20));
    pCheckBoxCommonKeywords = checkBox(tr("...keywords"), QRect(200, 86, 219, 20));
    pCheckBoxCommonCategories = checkBox(tr("...categories"), QRect(200, 108, 219, 20));
    pCheckBoxCommonCountries = checkBox(tr("...countries"), QRect(200, 130, 219, 20));
    pCheckBoxCommonLanguages = checkBox(tr("...languages"), QRect(200, 152, 219, 20));
    pGroupBoxThreshold =
        placed(new QGroupBox(tr("Show only connections thicker than"), this), QRect(187, 182, 240, 64));
    pGroupBoxThreshold->setCheckable(true);
    // The box starts checked whatever the graph holds: loadControls sets only the bar. A graph
    // without a threshold therefore shows a checked box with the bar at 0, which has the same
    // effect as an unchecked one.
    pGroupBoxThreshold->setChecked(true);
    // The page's own children, not the box's: the page enables them.
    pScrollBarThreshold = placed(new QScrollBar(Qt::Horizontal, this), QRect(193, 204, 230, 15));
    // The bar clamps what it is given to this range.
    pScrollBarThreshold->setRange(0, MAX_THRESHOLD);
    pScrollBarThreshold->setPageStep(5);
    pScrollBarThreshold->setEnabled(false);
    pLabelThresholdValue = PropertyTabControls::label(this, QStringLiteral("0"), QRect(193, 227, 234, 16));
    pLabelThresholdValue->setEnabled(false);
}

// Must run before connectSignals: setValue on the bar emits valueChanged, which would otherwise
// run scrollHdl in the middle of the filling.
void PropertyTabItemGraphShow::loadControls(ItemGraph* pGraph)
{
    pCheckBoxPersons->setChecked(pGraph->isShowPersons());
    pCheckBoxMaterials->setChecked(pGraph->isShowMaterials());
    pCheckBoxDepartments->setChecked(pGraph->isShowDepartments());
    pCheckBoxWorkgroups->setChecked(pGraph->isShowWorkgroups());
    pCheckBoxRoles->setChecked(pGraph->isShowRoles());
    pCheckBoxKeywords->setChecked(pGraph->isShowKeywords());
    pCheckBoxCategories->setChecked(pGraph->isShowCategories());
    pCheckBoxCountries->setChecked(pGraph->isShowCountries());
    pCheckBoxLanguages->setChecked(pGraph->isShowLanguages());
    pCheckBoxCommonDepartments->setChecked(pGraph->isCountDepartments());
    pCheckBoxCommonWorkgroups->setChecked(pGraph->isCountWorkgroups());
    pCheckBoxCommonRoles->setChecked(pGraph->isCountRoles());
    pCheckBoxCommonKeywords->setChecked(pGraph->isCountKeywords());
    pCheckBoxCommonCategories->setChecked(pGraph->isCountCategories());
    pCheckBoxCommonCountries->setChecked(pGraph->isCountCountries());
    pCheckBoxCommonLanguages->setChecked(pGraph->isCountLanguages());
    pScrollBarThreshold->setValue(pGraph->getOnlyLinesThickerThan());
    // Read back from the bar, not from the graph, so that both show the same number: a graph value
    // of 250 gives 200 in the bar and in the label.
    pLabelThresholdValue->setText(QString::number(pScrollBarThreshold->value()));
}

// Used both to connect the boxes and to clear them for "persons only". A new kind needs an entry
// here, and also in loadControls, updateItemGraph and one of the two lists in resetHdl.
QList<QCheckBox*> PropertyTabItemGraphShow::kindBoxes() const
{
    return {pCheckBoxPersons,   pCheckBoxMaterials,  pCheckBoxDepartments, pCheckBoxWorkgroups, pCheckBoxRoles,
            pCheckBoxKeywords, pCheckBoxCategories, pCheckBoxCountries,   pCheckBoxLanguages};
}

void PropertyTabItemGraphShow::connectSignals()
{
    QList<QCheckBox*> listCheckBoxes = kindBoxes();
    listCheckBoxes << pCheckBoxCommonDepartments << pCheckBoxCommonWorkgroups << pCheckBoxCommonRoles
                   << pCheckBoxCommonKeywords << pCheckBoxCommonCategories << pCheckBoxCommonCountries
                   << pCheckBoxCommonLanguages;
    // The signal is clicked, not toggled: setChecked does not emit it, so resetHdl and
    // showOnlyPersonsHdl can set many boxes without a reload for each one.
    for (QCheckBox* pCheckBox : qAsConst(listCheckBoxes))
        connect(pCheckBox, &QCheckBox::clicked, this, &PropertyTabItemGraphShow::checkBoxHdl);
    connect(pGroupBoxThreshold, &QGroupBox::clicked, this, &PropertyTabItemGraphShow::checkBoxHdl);
    // Unlike clicked, valueChanged also fires when code moves the bar, as resetHdl does.
    connect(pScrollBarThreshold, &QScrollBar::valueChanged, this, &PropertyTabItemGraphShow::scrollHdl);
    connect(pButtonReset, &QPushButton::clicked, this, &PropertyTabItemGraphShow::resetHdl);
    connect(pButtonPersonsOnly, &QPushButton::clicked, this, &PropertyTabItemGraphShow::showOnlyPersonsHdl);
}

void PropertyTabItemGraphShow::updateItemGraph()
{
    QM_GUARD_BEGIN
    if (!pItemGraph)
        return;
    // The bar keeps its position while the threshold is off.
    const int iThreshold = pGroupBoxThreshold->isChecked() ? pScrollBarThreshold->value() : 0;
    // Sixteen flags in a row, then the threshold. Mind the order: persons come ninth, after
    // languages, although their box is the first on the page. Two swapped flags would still
    // compile.
    pItemGraph->setShowValues(pCheckBoxMaterials->isChecked(), pCheckBoxDepartments->isChecked(),
                              pCheckBoxWorkgroups->isChecked(), pCheckBoxRoles->isChecked(),
                              pCheckBoxKeywords->isChecked(), pCheckBoxCategories->isChecked(),
                              pCheckBoxCountries->isChecked(), pCheckBoxLanguages->isChecked(),
                              pCheckBoxPersons->isChecked(), pCheckBoxCommonDepartments->isChecked(),
                              pCheckBoxCommonWorkgroups->isChecked(), pCheckBoxCommonRoles->isChecked(),
                              pCheckBoxCommonKeywords->isChecked(), pCheckBoxCommonCategories->isChecked(),
                              pCheckBoxCommonCountries->isChecked(), pCheckBoxCommonLanguages->isChecked(),
                              iThreshold);
    QM_GUARD_END_VOID
}

// Serves the check boxes and the threshold's group box alike. It does not ask who sent the signal,
// but brings the threshold controls in line with their group box and then writes everything.
void PropertyTabItemGraphShow::checkBoxHdl()
{
    QM_GUARD_BEGIN
    const bool bThreshold = pGroupBoxThreshold->isChecked();
    pScrollBarThreshold->setEnabled(bThreshold);
    pLabelThresholdValue->setEnabled(bThreshold);
    if (pItemGraph)
        updateItemGraph();
    QM_GUARD_END_VOID
}

// When the bar's own signal calls this, the bar already holds the value, so setValue emits nothing
// and there is no recursion. A direct call with another value moves the bar, whose signal runs
// this slot once more.
void PropertyTabItemGraphShow::scrollHdl(int iNewValue)
{
    QM_GUARD_BEGIN
    pScrollBarThreshold->setValue(iNewValue);
    pLabelThresholdValue->setText(QString::number(iNewValue));
    updateItemGraph();
    QM_GUARD_END_VOID
}

// The two lists together name all sixteen boxes; a box in neither would keep its state. The first
// holds what is on by default, the second what is off.
void PropertyTabItemGraphShow::resetHdl()
{
    QM_GUARD_BEGIN
    for (QCheckBox* pCheckBox : {pCheckBoxPersons, pCheckBoxMaterials, pCheckBoxDepartments, pCheckBoxWorkgroups,
                                 pCheckBoxKeywords, pCheckBoxCategories, pCheckBoxCommonDepartments,
                                 pCheckBoxCommonWorkgroups})
        pCheckBox->setChecked(true);
    for (QCheckBox* pCheckBox : {pCheckBoxRoles, pCheckBoxCountries, pCheckBoxLanguages, pCheckBoxCommonRoles,
                                 pCheckBoxCommonKeywords, pCheckBoxCommonCategories, pCheckBoxCommonCountries,
                                 pCheckBoxCommonLanguages})
        pCheckBox->setChecked(false);
    // Switched off before the bar moves, so that a write caused by setValue already carries
    // threshold 0 and the new boxes.
    pGroupBoxThreshold->setChecked(false);
    pScrollBarThreshold->setEnabled(false);
    pLabelThresholdValue->setEnabled(false);
    pScrollBarThreshold->setValue(0);
    // Needed even though setValue may have written already: with the bar at 0 beforehand,
    // valueChanged does not fire and this is the only write.
    checkBoxHdl();
    QM_GUARD_END_VOID
}

// Changes the kind boxes only; the common relations and the threshold stay as the user left them.
void PropertyTabItemGraphShow::showOnlyPersonsHdl()
{
    QM_GUARD_BEGIN
    for (QCheckBox* pCheckBox : kindBoxes())
        pCheckBox->setChecked(pCheckBox == pCheckBoxPersons);
    checkBoxHdl();
    QM_GUARD_END_VOID
}
