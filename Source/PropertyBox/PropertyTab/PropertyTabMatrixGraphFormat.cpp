/*
 * Shows the size, color, grid line, inclination and cell height settings of a matrix graph's
 * perspective and sends the user's edits back to the graph. setMatrixGraph fills the controls with
 * their signals blocked, so loading never counts as an edit. After that, each edit handler hands a
 * small lambda to changed(), which either runs it on the graph at once or offers Apply. The pen
 * and the three brushes live in members because no control holds them completely, so handlers must
 * update them before calling changed(). apply() stores the "Change directly" choice and then
 * writes all values in a single call.
 */
#include "PropertyBox/PropertyTab/PropertyTabMatrixGraphFormat.h"

#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>

#include <vector>

namespace
{
// Group and key under which the constructor reads the "Change directly" choice and apply() writes
// it; both places must use the same pair, or the choice is lost between sessions.
const char* const szSettingsGroup = "MatrixGraph";
const char* const szChangeDirectly = "ChangeDirectly";

// The grid style list: entry index and pen style.
enum GRID_STYLE_ENTRY : int
{
    // These values are positions in the combo box, not Qt::PenStyle values: dots come before
    // dashes here, while Qt numbers DashLine before DotLine. A cast between the two would swap
    // them, so setPen and gridLineTypeHdl translate with a switch.
    GSE_INVISIBLE = 0,
    GSE_SOLID = 1,
    GSE_DOTS = 2,
    GSE_DASHES = 3,
    GSE_DASH_DOT = 4
};

// The range also limits values set by code: QSpinBox clamps in setValue, so a box starting at 20
// shows 20 when it is given 12, and apply() then reads back 20.
QSpinBox* spinBox(QWidget* pParent, const QRect& aRect, int iMin, int iMax)
{
    auto* pBox = PropertyTabControls::placed(new QSpinBox(pParent), aRect);
    pBox->setRange(iMin, iMax);
    pBox->setSingleStep(1);
    return pBox;
}

// The frame becomes a sibling of the controls, not their parent, so the coordinates of those
// controls stay relative to the page.
QGroupBox* groupBox(QWidget* pParent, const QString& strTitle, const QRect& aRect)
{
    return PropertyTabControls::placed(new QGroupBox(strTitle, pParent), aRect);
}
} // namespace

// The order matters: the controls must exist before setMatrixGraph fills them, and the skin
// buttons before connectControls walks their list. Connecting comes last, so neither the first
// fill nor the restored check boxes reach a handler.
PropertyTabMatrixGraphFormat::PropertyTabMatrixGraphFormat(PropertyBox* pPropertyBox, MatrixGraph* pNewMatrixGraph)
    : PropertyTab(pPropertyBox, 295)
{
    QM_GUARD_BEGIN
    resize(427, 295);
    bIgnoreChanges = true;
    createControls();
    createSkinButtons();
    setMatrixGraph(pNewMatrixGraph);
    QSettings aSettings;
    aSettings.beginGroup(QLatin1String(szSettingsGroup));
    // Without a stored setting, edits go straight to the graph.
    pCheckChangeDirectly->setChecked(aSettings.value(QLatin1String(szChangeDirectly), true).toBool());
    aSettings.endGroup();
    // "Use permanently" is not restored from the settings; it starts unticked on each new page.
    pCheckUsePermanently->setChecked(false);
    connectControls();
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFormat::createControls()
{
    using PropertyTabControls::label;
    // The frames first, so that the controls lie on top of them.
    groupBox(this, tr("Size"), QRect(7, 3, 113, 85));
    // The frames are laid out by hand inside the 427 x 295 page: the grid frame ends at y = 113 +
    // 71 = 184, where the skins frame starts, and that one ends at 184 + 109 = 293. Making one
    // taller means moving its neighbors.
    groupBox(this, tr("Colors"), QRect(7, 93, 113, 112));
    groupBox(this, tr("Cells"), QRect(126, 3, 200, 107));
    groupBox(this, tr("Grid lines"), QRect(126, 113, 200, 71));
    groupBox(this, tr("Inclination"), QRect(333, 3, 87, 180));
    groupBox(this, tr("Skins:"), QRect(126, 184, 296, 109));

    label(this, tr("Rows"), QRect(14, 25, 57, 16));
    pSpinRows = spinBox(this, QRect(73, 23, 44, 20), 1, 2000);
    label(this, tr("Columns"), QRect(14, 57, 57, 16));
    pSpinColumns = spinBox(this, QRect(73, 56, 44, 20), 1, 2000);
    // Typing "30" over 45 must not send 3 first: a shrinking count drops
    // the items of the rows it cuts off.
    pSpinRows->setKeyboardTracking(false);
    pSpinColumns->setKeyboardTracking(false);

    pButtonBackground = PropertyTabControls::button(this, tr("&Background"), QRect(37, 109, 71, 22));
    // The check box has no text of its own; it sits to the left of the fill color button and
    // decides whether that button is enabled.
    pCheckPaintEmptyCells = PropertyTabControls::placed(new QCheckBox(this), QRect(18, 133, 14, 20));
    pButtonFill = PropertyTabControls::button(this, tr("&Fill color"), QRect(37, 132, 71, 22));
    pButtonGridColor = PropertyTabControls::button(this, tr("&Grid color"), QRect(37, 156, 71, 22));
    pButtonHighlights = PropertyTabControls::button(this, tr("&Highlights"), QRect(37, 178, 71, 22));
    pCheckChangeDirectly =
        PropertyTabControls::placed(new QCheckBox(tr("Change directly"), this), QRect(7, 238, 124, 20));
    pCheckUsePermanently =
        PropertyTabControls::placed(new QCheckBox(tr("Use permanently"), this), QRect(7, 262, 124, 20));

    // One row per cell measure. ppBox points at the member that receives the new spin box, so the
    // loop can fill four different members. The label spans x = 132 to 132 + 91 = 223, just short
    // of the box at 224. Width and depth cannot go below 20, the heights not below 1.
    const struct
    {
        QString strLabel;
        int iY;
        int iMin;
        QSpinBox** ppBox;
    } aCellRows[] = {
        {tr("Width"), 21, 20, &pSpinWidth},
        {tr("Depth"), 43, 20, &pSpinDepth},
        {tr("Height"), 64, 1, &pSpinHeight},
        {tr("Height (highlighted)"), 85, 1, &pSpinRaisedHeight},
    };
    for (const auto& rRow : aCellRows)
    {
        // A longer text would push its box out of the frame.
        fitTextToWidth(label(this, rRow.strLabel, QRect(132, rRow.iY, 91, 16)));
        *rRow.ppBox = spinBox(this, QRect(224, rRow.iY - 1, 52, 20), rRow.iMin, 2000);
        label(this, tr("pixels"), QRect(285, rRow.iY, 35, 16));
    }

    fitTextToWidth(label(this, tr("Width"), QRect(135, 133, 35, 16)));
    pSpinGridWidth = spinBox(this, QRect(170, 130, 39, 20), 0, 2000);
    pComboGridStyle = PropertyTabControls::placed(new QComboBox(this), QRect(133, 156, 184, 20));
    // The entries must keep the order of GRID_STYLE_ENTRY, because the index alone tells which pen
    // style was chosen.
    pComboGridStyle->addItems({tr("invisible"), tr("solid"), tr("dots"), tr("dashes"), tr("dash dot")});

    pSliderInclination = PropertyTabControls::placed(new QSlider(Qt::Vertical, this), QRect(393, 20, 18, 153));
    pSliderInclination->setRange(0, 99);
    pSliderInclination->setPageStep(10);
    pLabelInclination = label(this, QString(), QRect(345, 36, 42, 16));
}

// Disables the inclination slider in addition to whatever the base class locks.
void PropertyTabMatrixGraphFormat::setReadOnlyControls()
{
    PropertyTab::setReadOnlyControls();
    pSliderInclination->setEnabled(false);
}

void PropertyTabMatrixGraphFormat::connectControls()
{
    // QOverload picks the int version of a signal that has a QString overload in Qt 5. Both height
    // boxes lead to difZHdl, which reads the two values itself.
    connect(pSpinWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, &PropertyTabMatrixGraphFormat::difXHdl);
    connect(pSpinDepth, QOverload<int>::of(&QSpinBox::valueChanged), this, &PropertyTabMatrixGraphFormat::difYHdl);
    connect(pSpinHeight, QOverload<int>::of(&QSpinBox::valueChanged), this, &PropertyTabMatrixGraphFormat::difZHdl);
    connect(pSpinRaisedHeight, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PropertyTabMatrixGraphFormat::difZHdl);
    connect(pSpinRows, QOverload<int>::of(&QSpinBox::valueChanged), this, &PropertyTabMatrixGraphFormat::difRowsHdl);
    connect(pSpinColumns, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PropertyTabMatrixGraphFormat::difColumnsHdl);
    connect(pSliderInclination, &QSlider::valueChanged, this, &PropertyTabMatrixGraphFormat::inclinationHdl);
    connect(pSpinGridWidth, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PropertyTabMatrixGraphFormat::gridLineWidthHdl);
    connect(pComboGridStyle, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PropertyTabMatrixGraphFormat::gridLineTypeHdl);
    connect(pButtonGridColor, &QPushButton::clicked, this, &PropertyTabMatrixGraphFormat::gridColorClickHdl);
    // clicked is emitted for user actions only, not for setChecked, so filling the page cannot
    // trigger these check box handlers.
    connect(pCheckPaintEmptyCells, &QCheckBox::clicked, this, &PropertyTabMatrixGraphFormat::fillColorCheckHdl);
    connect(pButtonFill, &QPushButton::clicked, this, &PropertyTabMatrixGraphFormat::fillColorClickHdl);
    connect(pButtonBackground, &QPushButton::clicked, this, &PropertyTabMatrixGraphFormat::backgroundColorClickHdl);
    connect(pButtonHighlights, &QPushButton::clicked, this,
            &PropertyTabMatrixGraphFormat::selectedItemsColorClickHdl);
    connect(pCheckUsePermanently, &QCheckBox::clicked, this, &PropertyTabMatrixGraphFormat::checkUsePermanentlyHdl);
    // Slot i belongs to button i of listSkinButtons, so a new skin needs its slot at the same
    // position. The loop runs over the buttons, so there must not be more of them than the twelve
    // slots here.
    void (PropertyTabMatrixGraphFormat::*const aSkinSlots[])() = {
        &PropertyTabMatrixGraphFormat::skin1ClickHdl,  &PropertyTabMatrixGraphFormat::skin2ClickHdl,
        &PropertyTabMatrixGraphFormat::skin3ClickHdl,  &PropertyTabMatrixGraphFormat::skin4ClickHdl,
        &PropertyTabMatrixGraphFormat::skin5ClickHdl,  &PropertyTabMatrixGraphFormat::skin6ClickHdl,
        &PropertyTabMatrixGraphFormat::skin7ClickHdl,  &PropertyTabMatrixGraphFormat::skin8ClickHdl,
        &PropertyTabMatrixGraphFormat::skin9ClickHdl,  &PropertyTabMatrixGraphFormat::skin10ClickHdl,
        &PropertyTabMatrixGraphFormat::skin11ClickHdl, &PropertyTabMatrixGraphFormat::skin12ClickHdl};
    for (int i = 0; i < listSkinButtons.count(); ++i)
        connect(listSkinButtons.at(i), &QPushButton::clicked, this, aSkinSlots[i]);
}

// Skins count from 1: skin 1 is list entry 0. Zero, negative numbers and numbers beyond the list
// give null, so callers must check the result.
QPushButton* PropertyTabMatrixGraphFormat::getSkinButton(int iSkin) const
{
    return iSkin >= 1 && iSkin <= listSkinButtons.count() ? listSkinButtons.at(iSkin - 1) : nullptr;
}

// %L1 writes the number in the locale's format, and the lone percent sign after it is kept as
// text: 14 gives "14 %".
void PropertyTabMatrixGraphFormat::showInclination(int iValue)
{
    pLabelInclination->setText(tr("%L1 %").arg(iValue));
}

// Loads the page from a graph and its perspective, or shows default values on a disabled page when
// either is null. It can be called again at any time to switch to another graph.
void PropertyTabMatrixGraphFormat::setMatrixGraph(MatrixGraph* pNewMatrixGraph)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    // The previous state is restored at the end instead of false, since the constructor calls this
    // while it is itself still filling.
    bIgnoreChanges = true;
    // The values come from the graph: none of them may go back to it while
    // the page fills (a pen the style list lacks would turn solid).
    const QList<QWidget*> listControls = {pSpinRows,       pSpinColumns,       pSpinWidth,     pSpinDepth,
                                          pSpinHeight,     pSpinRaisedHeight,  pSpinGridWidth, pComboGridStyle,
                                          pSliderInclination, pCheckPaintEmptyCells};
    // Each blocker keeps its control silent until it is destroyed at the end of the scope, which
    // also covers an early exit. QSignalBlocker can be moved but not copied, hence emplace_back.
    std::vector<QSignalBlocker> listBlockers;
    listBlockers.reserve(listControls.size());
    for (QWidget* pControl : listControls)
        listBlockers.emplace_back(pControl);
    pMatrixGraph = pNewMatrixGraph;
    Perspective* pPerspective = pMatrixGraph ? pMatrixGraph->getPerspective() : nullptr;
    setEnabled(pPerspective != nullptr);
    if (pPerspective)
    {
        pSpinWidth->setValue(pPerspective->getHorGridSize());
        pSpinDepth->setValue(pPerspective->getVertGridSize());
        pSpinHeight->setValue(pPerspective->getZGridSize());
        pSpinRaisedHeight->setValue(pPerspective->getZGridSizeSelected());
        pSliderInclination->setValue(pPerspective->getInclination());
        aBkdBrush = pMatrixGraph->getBkdBrush();
        aSelectedItemsBrush = pMatrixGraph->getSelectedItemsBrush();
        aFillBrush = pMatrixGraph->getFillBrush();
        pCheckPaintEmptyCells->setChecked(pPerspective->isPaintEmptyCells());
        // fillColorCheckHdl does not run for setChecked, so the button has to be matched to the
        // check box here as well.
        pButtonFill->setEnabled(pPerspective->isPaintEmptyCells());
        // setPen also fills the width box and the style list, and stores the pen in aGridPen for
        // later edits.
        setPen(pMatrixGraph->getGridPen());
        pSpinRows->setValue(pPerspective->getRowCount());
        pSpinColumns->setValue(pPerspective->getColumnCount());
    }
    else
    {
        pSpinWidth->setValue(75);
        pSpinDepth->setValue(48);
        pSpinHeight->setValue(1);
        pSpinRaisedHeight->setValue(10);
        pSliderInclination->setValue(14);
        setPen(Perspective::getDefaultGridLinePen());
        aBkdBrush = QBrush(Qt::lightGray, Qt::SolidPattern);
        aSelectedItemsBrush = QBrush();
        aFillBrush = QBrush(QColor(255, 255, 191), Qt::SolidPattern);
        pSpinRows->setValue(30);
        pSpinColumns->setValue(15);
    }
    // The slider's signal is blocked during the fill, so inclinationHdl has not updated the label.
    showInclination(pSliderInclination->value());
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

// Takes over a pen and shows its width and style. It does not send the pen to the graph; callers
// that want this do so through changed().
void PropertyTabMatrixGraphFormat::setPen(const QPen& aPen)
{
    QM_GUARD_BEGIN
    aGridPen = aPen;
    pSpinGridWidth->setValue(aPen.width());
    int iEntry = -1;
    switch (aPen.style())
    {
    case Qt::NoPen: iEntry = GSE_INVISIBLE; break;
    case Qt::SolidLine: iEntry = GSE_SOLID; break;
    case Qt::DashLine: iEntry = GSE_DASHES; break;
    case Qt::DotLine: iEntry = GSE_DOTS; break;
    case Qt::DashDotLine: iEntry = GSE_DASH_DOT; break;
    case Qt::DashDotDotLine: break;
    default: QM_LOG_WARN(QStringLiteral("Unhandled pen style: %1").arg(int(aPen.style()))); break;
    }
    if (iEntry < 0)
    {
        // No entry stands for this style: showing none must not make the
        // pen solid; only the user's choice of a style changes it.
        const QSignalBlocker aBlocker(pComboGridStyle);
        // Unblocked, index -1 would reach gridLineTypeHdl, whose default case is a solid line.
        // When setMatrixGraph has already blocked the list, this inner blocker restores that
        // blocked state instead of lifting it.
        pComboGridStyle->setCurrentIndex(-1);
    }
    else
        pComboGridStyle->setCurrentIndex(iEntry);
    // An invisible grid has no color to choose, but the pen keeps its old one for when a visible
    // style returns.
    pButtonGridColor->setEnabled(aGridPen.style() != Qt::NoPen);
    QM_GUARD_END_VOID
}

// Common exit of the edit handlers. With "Change directly" ticked the edit runs on the graph now,
// otherwise Apply is offered and apply() later reads the value from the control or member. aSend
// is only called with a graph that is not null.
template <class Send>
void PropertyTabMatrixGraphFormat::changed(Send aSend)
{
    if (pCheckChangeDirectly->isChecked() && pMatrixGraph)
        aSend(pMatrixGraph.data());
    else if (pMatrixGraph)
        showApplyButton(true);
    // Even an edit already sent needs Apply here, because only apply() asks the graph to save its
    // format values.
    if (pCheckUsePermanently->isChecked())
        showApplyButton(true);
}

void PropertyTabMatrixGraphFormat::difXHdl(int iValue)
{
    QM_GUARD_BEGIN
    changed([iValue](MatrixGraph* pGraph) { pGraph->setHorGrid(iValue); });
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFormat::difYHdl(int iValue)
{
    QM_GUARD_BEGIN
    changed([iValue](MatrixGraph* pGraph) { pGraph->setVertGrid(iValue); });
    QM_GUARD_END_VOID
}

// Serves both height boxes, so the signal's value does not tell which one changed; both heights
// are read and sent together.
void PropertyTabMatrixGraphFormat::difZHdl(int)
{
    QM_GUARD_BEGIN
    const int iHeight = pSpinHeight->value();
    const int iRaised = pSpinRaisedHeight->value();
    changed([iHeight, iRaised](MatrixGraph* pGraph) {
        pGraph->setZGridUnselected(iHeight);
        pGraph->setZGridSelected(iRaised);
    });
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFormat::difRowsHdl(int iValue)
{
    QM_GUARD_BEGIN
    changed([iValue](MatrixGraph* pGraph) {
        // The counts are set on the workspace, and a graph without one ignores the edit.
        if (MatrixGraphWorkspace* pWorkspace = pGraph->getWorkspace())
            pWorkspace->setRowCount(iValue);
    });
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFormat::difColumnsHdl(int iValue)
{
    QM_GUARD_BEGIN
    changed([iValue](MatrixGraph* pGraph) {
        if (MatrixGraphWorkspace* pWorkspace = pGraph->getWorkspace())
            pWorkspace->setColumnCount(iValue);
    });
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFormat::inclinationHdl(int iValue)
{
    QM_GUARD_BEGIN
    changed([iValue](MatrixGraph* pGraph) { pGraph->setInclination(iValue); });
    // The label follows the slider even while the new value still waits for Apply.
    showInclination(iValue);
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFormat::gridLineWidthHdl(int iValue)
{
    // The member changes first, so that the width is kept for apply() when it is not sent now. The
    // lambda gets its own copy of the pen.
    QM_GUARD_BEGIN
    aGridPen.setWidth(iValue);
    const QPen aPen = aGridPen;
    changed([aPen](MatrixGraph* pGraph) { pGraph->setGridLinePen(aPen); });
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFormat::gridLineTypeHdl()
{
    QM_GUARD_BEGIN
    Qt::PenStyle eStyle = Qt::SolidLine;
    switch (pComboGridStyle->currentIndex())
    {
    case GSE_INVISIBLE: eStyle = Qt::NoPen; break;
    case GSE_DOTS: eStyle = Qt::DotLine; break;
    case GSE_DASHES: eStyle = Qt::DashLine; break;
    case GSE_DASH_DOT: eStyle = Qt::DashDotLine; break;
    default: break;
    }
    // Starting from the current pen keeps its color and width, so going from solid to invisible
    // and back loses neither. setPen then sets the list to the index it already has, which emits
    // no signal and so does not call this handler again.
    QPen aPen = aGridPen;
    aPen.setStyle(eStyle);
    setPen(aPen);
    changed([aPen](MatrixGraph* pGraph) { pGraph->setGridLinePen(aPen); });
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFormat::gridColorClickHdl()
{
    QM_GUARD_BEGIN
    const QColor aColor = Prompter::getColor(aGridPen.color(), this, QString());
    // An invalid color means that none was chosen; pen and graph stay as they are.
    if (!aColor.isValid())
        return;
    aGridPen.setColor(aColor);
    const QPen aPen = aGridPen;
    changed([aPen](MatrixGraph* pGraph) { pGraph->setGridLinePen(aPen); });
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFormat::fillColorCheckHdl()
{
    QM_GUARD_BEGIN
    const bool bPaint = pCheckPaintEmptyCells->isChecked();
    // The fill color only matters while empty cells are painted.
    pButtonFill->setEnabled(bPaint);
    changed([bPaint](MatrixGraph* pGraph) { pGraph->setPaintEmptyCells(bPaint); });
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFormat::fillColorClickHdl()
{
    QM_GUARD_BEGIN
    const QColor aColor = Prompter::getColor(aFillBrush.color(), this, QString());
    if (!aColor.isValid())
        return;
    aFillBrush = QBrush(aColor, Qt::SolidPattern);
    const QBrush aBrush = aFillBrush;
    changed([aBrush](MatrixGraph* pGraph) { pGraph->setBrush(aBrush); });
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFormat::backgroundColorClickHdl()
{
    QM_GUARD_BEGIN
    const QColor aColor = Prompter::getColor(aBkdBrush.color(), this, QString());
    if (!aColor.isValid())
        return;
    aBkdBrush = QBrush(aColor, Qt::SolidPattern);
    const QBrush aBrush = aBkdBrush;
    changed([aBrush](MatrixGraph* pGraph) { pGraph->setBkdBrush(aBrush); });
    QM_GUARD_END_VOID
}

void PropertyTabMatrixGraphFormat::selectedItemsColorClickHdl()
{
    QM_GUARD_BEGIN
    QColorDialog aDialog(aSelectedItemsBrush.color(), this);
    // Any result but Accepted leaves the brush untouched and offers no Apply.
    if (aDialog.exec() != QDialog::Accepted)
        return;
    // The highlights are always cross-hatched, whatever pattern they had.
    aSelectedItemsBrush = QBrush(aDialog.currentColor(), Qt::DiagCrossPattern);
    const QBrush aBrush = aSelectedItemsBrush;
    changed([aBrush](MatrixGraph* pGraph) { pGraph->setSelectedItemsBrush(aBrush); });
    QM_GUARD_END_VOID
}

// Ticking the box is enough to offer Apply, without any other edit. Unticking does not take the
// offer back.
void PropertyTabMatrixGraphFormat::checkUsePermanentlyHdl()
{
    if (pCheckUsePermanently->isChecked())
        showApplyButton(true);
}

// Writes the complete format in one call: numbers and the check box come from the controls, pen
// and brushes from the members. Without a graph there is nothing to write, which counts as
// success.
bool PropertyTabMatrixGraphFormat::applyToMatrixGraph()
{
    QM_GUARD_BEGIN
    if (!pMatrixGraph)
        return true;
    return pMatrixGraph->setFormatValues(pSpinWidth->value(), pSpinDepth->value(), pSpinHeight->value(),
                                         pSpinRaisedHeight->value(), pSliderInclination->value(), aGridPen,
                                         aBkdBrush, aFillBrush, aSelectedItemsBrush, pSpinRows->value(),
                                         pSpinColumns->value(), pCheckPaintEmptyCells->isChecked());
    QM_GUARD_END(false)
}

bool PropertyTabMatrixGraphFormat::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    QSettings aSettings;
    aSettings.beginGroup(QLatin1String(szSettingsGroup));
    aSettings.setValue(QLatin1String(szChangeDirectly), pCheckChangeDirectly->isChecked());
    aSettings.endGroup();
    const bool bResult = applyToMatrixGraph();
    if (pCheckUsePermanently->isChecked() && pMatrixGraph)
        pMatrixGraph->setSaveFormatValues(true);
    // After a failure the page stays dirty, so the next apply() tries again instead of returning
    // early.
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}
