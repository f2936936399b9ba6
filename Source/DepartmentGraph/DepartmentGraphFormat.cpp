// The format values of a department graph: the twins of the graph and the
// preview set, the bulk setters of the format pages, the start values and
// the default-formatting command.

#include "DepartmentGraph/DepartmentGraph.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraphKeys.h"
#include "Functions/Functions.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

namespace
{
constexpr int BOLD = 75;
const QColor DEFAULT_BKD_COLOR(252, 237, 198);
} // namespace

// ---------------------------------------------------------------------------
// Getters and setters of the twins

ENUM_DEPARTMENT_GRAPH_ALIGNMENT DepartmentGraph::getAlignment(bool bPreview) const
{
    return values(bPreview).eAlignment;
}

bool DepartmentGraph::setAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT eNewAlignment, bool bPreview)
{
    QM_GUARD_BEGIN
    if (!bPreview)
        aGraphValues.eAlignment = eNewAlignment;
    aPreviewValues.eAlignment = eNewAlignment;
    aWorkspace.setAlignmentFlagInSubDepartments(eNewAlignment, bPreview);
    aWorkspace.move(0, 0);
    if (!bPreview)
        arrangeGraph();
    return true;
    QM_GUARD_END(false)
}

int DepartmentGraph::getDifX(bool bPreview) const
{
    return values(bPreview).iDifX;
}

bool DepartmentGraph::setDifX(int iNewDifX, bool bPreview)
{
    QM_GUARD_BEGIN
    aPreviewValues.iDifX = iNewDifX;
    if (bPreview)
        return true;
    aGraphValues.iDifX = iNewDifX;
    return arrangeGraph();
    QM_GUARD_END(false)
}

int DepartmentGraph::getDifY(bool bPreview) const
{
    return values(bPreview).iDifY;
}

bool DepartmentGraph::setDifY(int iNewDifY, bool bPreview)
{
    QM_GUARD_BEGIN
    aPreviewValues.iDifY = iNewDifY;
    if (bPreview)
        return true;
    aGraphValues.iDifY = iNewDifY;
    return arrangeGraph();
    QM_GUARD_END(false)
}

int DepartmentGraph::getZoomFactor(bool bPreview) const
{
    if (bPreview)
        return aPreviewValues.iZoomFactor;
    return aGraphValues.iZoomFactor == 0 ? 100 : aGraphValues.iZoomFactor;
}

int DepartmentGraph::getMaxDepartmentChars(bool bPreview) const
{
    return values(bPreview).iMaxDepartmentChars;
}

bool DepartmentGraph::setMaxDepartmentChars(int iMaxChars, bool)
{
    aPreviewValues.iMaxDepartmentChars = iMaxChars;
    return true;
}

bool DepartmentGraph::getDepartmentsCanBeWider(bool bPreview) const
{
    return values(bPreview).bCanBeWider;
}

bool DepartmentGraph::setDepartmentsCanBeWider(bool bCanBeWider, bool)
{
    aPreviewValues.bCanBeWider = bCanBeWider;
    return true;
}

bool DepartmentGraph::getDepartmentsCanBeHigher(bool bPreview) const
{
    return values(bPreview).bCanBeHigher;
}

bool DepartmentGraph::setDepartmentsCanBeHigher(bool bCanBeHigher, bool)
{
    aPreviewValues.bCanBeHigher = bCanBeHigher;
    return true;
}

bool DepartmentGraph::getDepartmentsMultiLinesAllowed(bool bPreview) const
{
    return values(bPreview).bMultiLines;
}

bool DepartmentGraph::setDepartmentsMultiLinesAllowed(bool bMultiLines, bool)
{
    aPreviewValues.bMultiLines = bMultiLines;
    return true;
}

bool DepartmentGraph::getDepartmentsShowManager(bool bPreview) const
{
    return values(bPreview).bShowManager;
}

bool DepartmentGraph::setDepartmentsShowManager(bool bShow, bool)
{
    aPreviewValues.bShowManager = bShow;
    return true;
}

bool DepartmentGraph::getDepartmentsShowMemberCount(bool bPreview) const
{
    return values(bPreview).bShowMemberCount;
}

bool DepartmentGraph::setDepartmentsShowMemberCount(bool bShow, bool)
{
    aPreviewValues.bShowMemberCount = bShow;
    return true;
}

bool DepartmentGraph::getDepartmentsShowMembers(bool bPreview) const
{
    return values(bPreview).bShowMembers;
}

bool DepartmentGraph::setDepartmentsShowMembers(bool bShow, bool bPreview)
{
    QM_GUARD_BEGIN
    if (bShow)
        aGraphValues.bShowManagerBCOnly = false;
    if (!bPreview)
        aGraphValues.bShowMembers = bShow;
    aPreviewValues.bShowMembers = bShow;
    return aWorkspace.setShowMembersForAllDepartments(bShow, bPreview);
    QM_GUARD_END(false)
}

bool DepartmentGraph::getDepartmentsShowManagerBusinessCardsOnly(bool) const
{
    return aGraphValues.bShowManagerBCOnly;
}

bool DepartmentGraph::setDepartmentsShowManagerBusinessCardsOnly(bool bOnly, bool bPreview)
{
    QM_GUARD_BEGIN
    if (bPreview)
    {
        if (bOnly)
            aPreviewValues.bShowMembers = true;
        if (bOnly == aPreviewValues.bShowManagerBCOnly)
            return true;
    }
    else
    {
        if (bOnly)
        {
            aGraphValues.bShowMembers = true;
            aPreviewValues.bShowMembers = true;
        }
        if (bOnly == aGraphValues.bShowManagerBCOnly)
            return true;
        aGraphValues.bShowManagerBCOnly = bOnly;
    }
    aPreviewValues.bShowManagerBCOnly = bOnly;
    return aWorkspace.setShowManagerBCardsOnlyInAllDepts(bOnly, bPreview);
    QM_GUARD_END(false)
}

QSize DepartmentGraph::getMinDepartmentControlSize(bool bPreview) const
{
    return values(bPreview).aMinSize;
}

bool DepartmentGraph::setMinDepartmentControlSize(const QSize& aSize, bool)
{
    aPreviewValues.aMinSize = aSize;
    return true;
}

QColor DepartmentGraph::getDefaultDepartmentBkdColor(bool bPreview)
{
    QM_GUARD_BEGIN
    QColor& rColor = values(bPreview).aDepartmentColor;
    if (!rColor.isValid())
    {
        QM_LOG_WARN("Color is invalid");
        rColor = QColor(Qt::white);
    }
    return rColor;
    QM_GUARD_END(QColor(Qt::white))
}

bool DepartmentGraph::setDefaultDepartmentColor(const QColor& aColor, bool bPreview)
{
    if (!bPreview)
        aGraphValues.aDepartmentColor = aColor;
    aPreviewValues.aDepartmentColor = aColor;
    return true;
}

QColor DepartmentGraph::getDefaultDepartmentFontColor(bool bPreview) const
{
    return values(bPreview).aFontColor;
}

bool DepartmentGraph::setDefaultDepartmentFontColor(const QColor& aColor, bool)
{
    aPreviewValues.aFontColor = aColor;
    return true;
}

QFont DepartmentGraph::getFontDepartmentControl(bool bPreview) const
{
    QM_GUARD_BEGIN
    return values(bPreview).aFont;
    QM_GUARD_END(aGraphValues.aFont)
}

const QFontMetrics& DepartmentGraph::getFontMetricsDepartmentControl(bool bPreview, int iWeight)
{
    CachedMetrics& rCached = aMetrics[bPreview ? 1 : 0][iWeight == BOLD ? 0 : 1];
    QFont aFont = values(bPreview).aFont;
    aFont.setWeight(iWeight);
    if (!rCached.pMetrics || !(rCached.aFont == aFont))
    {
        rCached.aFont = aFont;
        rCached.pMetrics = std::make_unique<QFontMetrics>(aFont);
    }
    return *rCached.pMetrics;
}

// ---------------------------------------------------------------------------
// The nine card fields

void DepartmentGraph::setDefaultShowHierarchicalNameParts(bool bShow)
{
    writeCardField(DepartmentGraphKeys::HIER_NAME_PARTS, bShow);
    bShowHierarchicalNameParts = bShow;
}

void DepartmentGraph::setDefaultShowSalutations(bool bShow)
{
    writeCardField("ShowSalutations", bShow);
    bShowSalutations = bShow;
}

void DepartmentGraph::setDefaultShowInitials(bool bShow)
{
    writeCardField("ShowInitials", bShow);
    bShowInitials = bShow;
}

void DepartmentGraph::setDefaultShowShortnames(bool bShow)
{
    writeCardField("ShowShortnames", bShow);
    bShowShortnames = bShow;
}

void DepartmentGraph::setDefaultShowStatus(bool bShow)
{
    writeCardField("ShowStatus", bShow);
    bShowStatus = bShow;
}

void DepartmentGraph::setDefaultShowEmployeeIDs(bool bShow)
{
    writeCardField("ShowPersonnelIDs", bShow);
    bShowEmployeeIDs = bShow;
}

void DepartmentGraph::setDefaultShowTelephoneNumbers(bool bShow)
{
    writeCardField("ShowTelephoneNumbers", bShow);
    bShowTelephoneNumbers = bShow;
}

void DepartmentGraph::setDefaultShowMobileNumbers(bool bShow)
{
    writeCardField("ShowMobileNumbers", bShow);
    bShowMobileNumbers = bShow;
}

void DepartmentGraph::setDefaultShowEMailAddresses(bool bShow)
{
    writeCardField("ShowEMailAddresses", bShow);
    bShowEMailAddresses = bShow;
}

int DepartmentGraph::calculateBusinessCardHeight()
{
    QM_GUARD_BEGIN
    const int iFields = int(bShowSalutations) + int(bShowInitials) + int(bShowShortnames) + int(bShowStatus) +
                        int(bShowEmployeeIDs) + int(bShowTelephoneNumbers) + int(bShowMobileNumbers) +
                        int(bShowEMailAddresses);
    const int iLineHeight = QFontMetrics(aGraphValues.aFont).height();
    iBusinessCardHeight = (iLineHeight - 1) * iFields + 36;
    return iBusinessCardHeight;
    QM_GUARD_END(iBusinessCardHeight)
}

// ---------------------------------------------------------------------------
// Bulk setters

bool DepartmentGraph::setFormatValuesGraph(bool, const QColor& aDepartmentColor, const QColor& aFontColor,
                                           ENUM_DEPARTMENT_GRAPH_ALIGNMENT eNewAlignment, int iNewDifX, int iNewDifY,
                                           int iNewZoom)
{
    QM_GUARD_BEGIN
    const WaitState aWait(tr("Arranging departments..."));
    setAlignment(eNewAlignment, false);
    aGraphValues.iDifY = iNewDifY;
    aGraphValues.iDifX = iNewDifX;
    setZoomFactor(iNewZoom, false);
    aGraphValues.aDepartmentColor = aDepartmentColor;
    aGraphValues.aFontColor = aFontColor;
    return arrangeGraph();
    QM_GUARD_END(false)
}

bool DepartmentGraph::setFormatValuesDepartmentSymbols(bool, const QSize& aMinSize, bool bCanBeWider,
                                                       bool bMultiLines, bool bCanBeHigher, int iMaxChars,
                                                       bool bNativeColors, bool bShowHierNameParts,
                                                       bool bShowManager, bool bShowMemberCount, bool bShowMembers,
                                                       bool bShowManagerBCOnly)
{
    QM_GUARD_BEGIN
    const WaitState aWait(tr("Arranging departments..."));
    aGraphValues.aMinSize = aMinSize;
    aGraphValues.bCanBeWider = bCanBeWider;
    aGraphValues.bMultiLines = bMultiLines;
    aGraphValues.bCanBeHigher = bCanBeHigher;
    aGraphValues.iMaxDepartmentChars = iMaxChars;
    bShowNativePersonColors = bNativeColors;
    bShowHierarchicalNameParts = bShowHierNameParts;
    aGraphValues.bShowManager = bShowManager;
    aGraphValues.bShowMemberCount = bShowMemberCount;
    aGraphValues.bShowMembers = bShowMembers;
    aGraphValues.bShowManagerBCOnly = bShowManagerBCOnly;
    aWorkspace.setShowManagerBCardsOnlyInAllDepts(bShowManagerBCOnly, false);
    aWorkspace.recalculateControls();
    return arrangeGraph();
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Start values, preview reset, default formatting

void DepartmentGraph::setDefaultFormatValues()
{
    QM_GUARD_BEGIN
    for (FormatValues* pValues : {&aGraphValues, &aPreviewValues})
    {
        pValues->eAlignment = getDefaultAlignment();
        pValues->iZoomFactor = 100;
        pValues->aMinSize = getDefaultMinDepartmentControlSize();
        pValues->iMaxDepartmentChars = getDefaultMaxChars();
        pValues->bCanBeWider = getDefaultDepartmentsCanBeWider();
        pValues->bCanBeHigher = getDefaultDepartmentsCanBeHigher();
        pValues->bMultiLines = getDefaultDepartmentsMultiLineAllowed();
        pValues->bShowManager = getDefaultShowManager();
        pValues->bShowMemberCount = getDefaultShowMemberCount();
        pValues->bShowMembers = getDefaultShowMembers();
        pValues->bShowManagerBCOnly = false;
        pValues->aDepartmentColor = QColor(Qt::white);
    }
    // The preview distances follow when a preview attaches.
    aGraphValues.iDifX = getDefaultDifX();
    aGraphValues.iDifY = getDefaultDifY();
    bShowNativePersonColors = true;
    QM_GUARD_END_VOID
}

bool DepartmentGraph::resetPreviewValues()
{
    QM_GUARD_BEGIN
    const bool bManagerBCOnly = aPreviewValues.bShowManagerBCOnly;
    aPreviewValues = aGraphValues;
    aPreviewValues.bShowManagerBCOnly = bManagerBCOnly;
    return aWorkspace.resetPreviewValuesInDepartmentControls();
    QM_GUARD_END(false)
}

bool DepartmentGraph::setDefaultFormatting(bool)
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    if (Prompter::question(nullptr, tr("Resetting Format Values..."),
                           tr("Default formatting will use predefined grid, colors, etc.\nWould you like to proceed?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return false;

    const QBrush aBrush(DEFAULT_BKD_COLOR, Qt::SolidPattern);
    aWorkspace.setBkdBrush(aBrush);
    aWorkspace.colorizeDepartments(QColor(Qt::white));

    setDefaultAlignment(DGA_MIXED);
    setDefaultDifY(20);
    setDefaultDifX(15);
    setDefaultZoomFactor(100);
    setDefaultBkdBrush(aBrush);
    setDefaultDepartmentsCanBeWider(true);
    setDefaultDepartmentsMultiLineAllowed(true);
    setDefaultMaxChars(60);
    setDefaultMinDeptWidth(120);
    setDefaultMinDeptHeight(44);
    setDefaultShowManager(true);
    setDefaultShowMemberCount(true);
    setDefaultShowMembers(true);

    aGraphValues.aDepartmentColor = QColor(Qt::white);
    for (FormatValues* pValues : {&aGraphValues, &aPreviewValues})
    {
        pValues->eAlignment = DGA_MIXED;
        pValues->iDifY = 20;
        pValues->iDifX = 15;
        pValues->aMinSize = QSize(120, 44);
        pValues->iMaxDepartmentChars = 60;
        pValues->bCanBeWider = true;
        pValues->bCanBeHigher = false;
        pValues->bMultiLines = true;
        pValues->bShowManager = true;
        pValues->bShowMemberCount = true;
    }
    setDepartmentsShowMembers(true, false);

    setDefaultShowHierarchicalNameParts(true);
    setDefaultShowSalutations(false);
    setDefaultShowInitials(false);
    setDefaultShowShortnames(false);
    setDefaultShowStatus(false);
    setDefaultShowEmployeeIDs(false);
    setDefaultShowTelephoneNumbers(false);
    setDefaultShowMobileNumbers(false);
    setDefaultShowEMailAddresses(false);

    // Rescaled even when the graph already shows 100 %.
    aGraphValues.iZoomFactor = 101;
    setZoomFactor(100, false);
    aPreviewValues.iZoomFactor = 100;

    calculateBusinessCardHeight();
    aWorkspace.recalculateControls();
    arrangeGraph();
    return true;
    QM_GUARD_END(false)
}
