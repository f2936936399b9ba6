#pragma once
// The organisation chart of one database as a window: a scroll area whose
// single widget is the chart's canvas. The window owns the chart's format:
// almost every value twice, the graph value that the chart on screen uses
// and the preview value that the format pages try out (bPreview selects
// the set). The permanent defaults live in the settings group
// "DepartmentGraph"; a new graph starts from them.
//
// DepartmentGraph.cpp: construction, keys, zoom and scrolling;
// DepartmentGraphCommands.cpp: the edit commands of the document window;
// DepartmentGraphPictures.cpp: the chart as a picture file or on the
// clipboard; DepartmentGraphFormat.cpp: the format values, bulk setters and
// default formatting; DepartmentGraphSettings.cpp: the settings keys.

#include "DepartmentGraph/DepartmentGraphTypes.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "Graph/HighlightItems.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPen>
#include <QPointer>
#include <QScrollArea>
#include <QSize>

#include <memory>

class Department;
class DepartmentGraphPreview;
class ExplorerMDI;
class OrganizationDB;

class DepartmentGraph : public QScrollArea
{
    Q_OBJECT

public:
    // Builds the chart of the departments below pRootDepartment (all
    // departments without one), arranges it once with only the top level
    // expanded and shows the window.
    DepartmentGraph(QWidget* pParent, ExplorerMDI* pExplorerMDI, OrganizationDB* pNewOrgaDB,
                    Department* pRootDepartment);
    ~DepartmentGraph() override;

    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    DepartmentGraphWorkspace* getWorkspace() { return &aWorkspace; }
    HighlightItems* getHighlightItems() { return &aHighlightItems; }

    // ---- format values (DepartmentGraphFormat.cpp) ----
    ENUM_DEPARTMENT_GRAPH_ALIGNMENT getAlignment(bool bPreview) const;
    bool setAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT eNewAlignment, bool bPreview);
    int getDifX(bool bPreview) const;
    bool setDifX(int iNewDifX, bool bPreview);
    int getDifY(bool bPreview) const;
    bool setDifY(int iNewDifY, bool bPreview);
    // The graph value reads a stored 0 as 100; the preview value as stored.
    int getZoomFactor(bool bPreview) const;
    int getMaxDepartmentChars(bool bPreview) const;
    bool setMaxDepartmentChars(int iMaxChars, bool bPreview);
    bool getDepartmentsCanBeWider(bool bPreview) const;
    bool setDepartmentsCanBeWider(bool bCanBeWider, bool bPreview);
    bool getDepartmentsCanBeHigher(bool bPreview) const;
    bool setDepartmentsCanBeHigher(bool bCanBeHigher, bool bPreview);
    bool getDepartmentsMultiLinesAllowed(bool bPreview) const;
    bool setDepartmentsMultiLinesAllowed(bool bMultiLines, bool bPreview);
    bool getDepartmentsShowManager(bool bPreview) const;
    bool setDepartmentsShowManager(bool bShow, bool bPreview);
    bool getDepartmentsShowMemberCount(bool bPreview) const;
    bool setDepartmentsShowMemberCount(bool bShow, bool bPreview);
    bool getDepartmentsShowMembers(bool bPreview) const;
    bool setDepartmentsShowMembers(bool bShow, bool bPreview);
    // Always the graph value.
    bool getDepartmentsShowManagerBusinessCardsOnly(bool bPreview) const;
    bool setDepartmentsShowManagerBusinessCardsOnly(bool bOnly, bool bPreview);
    QSize getMinDepartmentControlSize(bool bPreview) const;
    bool setMinDepartmentControlSize(const QSize& aSize, bool bPreview);
    // An invalid colour is logged, becomes white in that set and is
    // answered as white.
    QColor getDefaultDepartmentBkdColor(bool bPreview);
    bool setDefaultDepartmentColor(const QColor& aColor, bool bPreview);
    QColor getDefaultDepartmentFontColor(bool bPreview) const;
    bool setDefaultDepartmentFontColor(const QColor& aColor, bool bPreview);
    QFont getFontDepartmentControl(bool bPreview) const;
    // The metrics of the box font of a set in a weight, kept until that
    // font changes, so that a pass that measures every box builds them once.
    const QFontMetrics& getFontMetricsDepartmentControl(bool bPreview, int iWeight);
    bool isShowNativePersonColors(bool bUnused = false) const { return bShowNativePersonColors; }

    // The nine card fields: single values, no preview twins. Each setter
    // writes its key and sets the value.
    bool isShowHierarchicalNameParts() const { return bShowHierarchicalNameParts; }
    bool isShowSalutations() const { return bShowSalutations; }
    bool isShowInitials() const { return bShowInitials; }
    bool isShowShortnames() const { return bShowShortnames; }
    bool isShowStatus() const { return bShowStatus; }
    bool isShowEmployeeIDs() const { return bShowEmployeeIDs; }
    bool isShowTelephoneNumbers() const { return bShowTelephoneNumbers; }
    bool isShowMobileNumbers() const { return bShowMobileNumbers; }
    bool isShowEMailAddresses() const { return bShowEMailAddresses; }
    void setDefaultShowHierarchicalNameParts(bool bShow);
    void setDefaultShowSalutations(bool bShow);
    void setDefaultShowInitials(bool bShow);
    void setDefaultShowShortnames(bool bShow);
    void setDefaultShowStatus(bool bShow);
    void setDefaultShowEmployeeIDs(bool bShow);
    void setDefaultShowTelephoneNumbers(bool bShow);
    void setDefaultShowMobileNumbers(bool bShow);
    void setDefaultShowEMailAddresses(bool bShow);

    // The card height: (line height of the box font - 1) x the number of
    // card fields on, "ShowHierNameParts" not counted, + 36.
    int calculateBusinessCardHeight();
    int getBusinessCardHeight() const { return iBusinessCardHeight; }

    QBrush getBkdBrush() const { return aWorkspace.getBkdBrush(); }
    QPen getLinePen() const { return aWorkspace.getLinePen(); }

    // Bulk setters of the format pages; the leading flag is not used. Each
    // answers the result of the arrangement.
    bool setFormatValuesGraph(bool bUnused, const QColor& aDepartmentColor, const QColor& aFontColor,
                              ENUM_DEPARTMENT_GRAPH_ALIGNMENT eNewAlignment, int iNewDifX, int iNewDifY,
                              int iNewZoom);
    bool setFormatValuesDepartmentSymbols(bool bUnused, const QSize& aMinSize, bool bCanBeWider, bool bMultiLines,
                                          bool bCanBeHigher, int iMaxChars, bool bNativeColors,
                                          bool bShowHierNameParts, bool bShowManager, bool bShowMemberCount,
                                          bool bShowMembers, bool bShowManagerBCOnly);
    // The start values of both sets, from the settings.
    void setDefaultFormatValues();
    // Copies the graph set into the preview set (not manager cards only),
    // then the boxes' graph values into their preview values.
    bool resetPreviewValues();
    // The default-formatting command, after asking; false when declined.
    bool setDefaultFormatting(bool bUnused);

    // ---- the settings group "DepartmentGraph" (DepartmentGraphSettings.cpp) ----
    static ENUM_DEPARTMENT_GRAPH_ALIGNMENT getDefaultAlignment();
    static int getDefaultDifX();
    static int getDefaultDifY();
    static int getDefaultMinDeptWidth();
    static int getDefaultMinDeptHeight();
    static QSize getDefaultMinDepartmentControlSize();
    static int getDefaultMaxChars();
    static bool getDefaultDepartmentsCanBeWider();
    static bool getDefaultDepartmentsCanBeHigher();
    static bool getDefaultDepartmentsMultiLineAllowed();
    static bool getDefaultShowManager();
    static bool getDefaultShowMemberCount();
    static bool getDefaultShowMembers();
    static bool getDefaultIsChangeDirectly();
    static QBrush getDefaultBkdBrush();
    static void setDefaultAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment);
    static void setDefaultDifX(int iDifX);
    static void setDefaultDifY(int iDifY);
    static void setDefaultZoomFactor(int iZoom);
    static void setDefaultMinDeptWidth(int iWidth);
    static void setDefaultMinDeptHeight(int iHeight);
    static void setDefaultMaxChars(int iMaxChars);
    static void setDefaultDepartmentsCanBeWider(bool bCanBeWider);
    static void setDefaultDepartmentsMultiLineAllowed(bool bMultiLines);
    static void setDefaultShowManager(bool bShow);
    static void setDefaultShowMemberCount(bool bShow);
    static void setDefaultShowMembers(bool bShow);
    static void setDefaultShowDirectly(bool bDirectly);
    static void setDefaultBkdBrush(const QBrush& aBrush);
    // A card field key by name, default false.
    static bool readCardField(const char* strKey);
    static void writeCardField(const char* strKey, bool bShow);

    // ---- zoom and scrolling (DepartmentGraph.cpp) ----
    // A zoom below 1 is refused; the graph value is capped at 3000, the
    // preview value kept as given.
    bool setZoomFactor(int iNewZoom, bool bPreview);
    bool zoomIn();
    bool zoomOut();
    QRect getZoomedRect(const QRect& aRect) const;
    QRect getUnzoomedRect(const QRect& aRect) const;
    void setScrollBarRanges();
    void updateScrollbarThumbs();
    void updateWorkspacePosition();
    bool recalculateWorkspaceSize();
    bool reArrangeControls();
    // A department the database made or took back gets its box (see the
    // canvas's departmentAdded).
    bool departmentAdded(Department* pDepartment);
    // Several changes in one command: the chart arranges once at the end.
    void setBusy(bool bBusy);
    bool scrollToThisDepartment(Department* pDepartment);

    // ---- commands of the document window (DepartmentGraphCommands.cpp) ----
    // The department the chart was loaded from; null for the whole chart.
    Department* getStartDepartment() const;
    // Deletes only what was copied: a failed copy deletes nothing.
    bool editCut();
    bool editCopy();
    bool editPaste();
    bool editDelete(bool bSilently);
    bool editSelectAll();
    bool isCutPossible() const;
    bool isCopyPossible() const;
    bool isPastePossible() const;
    bool isDeletePossible() const;
    // Inserts a new department below pParent (none: at the top) at
    // position iPosition (-1: at the end).
    bool dropNewDepartment(Department* pParent, int iPosition);
    bool insertNewDepartment(Department* pDepartment);
    bool changeToColorCursor(bool bColorCursor);
    void refreshHighlights();
    bool resetHighlights();
    QString getHighlightsDisplayString();

    // ---- pictures (DepartmentGraphPictures.cpp) ----
    // The whole chart into a picture file (PNG, JPEG or BMP by the suffix),
    // after asking for a white background; the outcome is shown.
    bool exportToPictureFile(const QString& strFileName);
    // The chart on the system clipboard; one wider or higher than the
    // clipboard takes is offered as its visible part.
    bool copyAsPicture();
    bool saveToOnePixmap(bool bWhiteBackground, DepartmentGraphPreview* pPreview, const QString& strFileName);
    // The chart as the preview paints it, from aOrigin (device pixels: the
    // canvas's position in the window) at the size; a null picture when it
    // cannot be made.
    QImage renderToPixmap(bool bWhiteBackground, const QPoint& aOrigin, const QSize& aSize,
                          DepartmentGraphPreview* pPreview);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // One set of the twin values.
    struct FormatValues
    {
        ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment = DGA_MIXED;
        int iDifY = 20;
        int iDifX = 15;
        int iZoomFactor = 100;
        int iMaxDepartmentChars = -1;
        bool bCanBeWider = true;
        bool bCanBeHigher = true;
        bool bMultiLines = false;
        bool bShowManager = true;
        bool bShowMemberCount = true;
        bool bShowMembers = true;
        bool bShowManagerBCOnly = false;
        QSize aMinSize{-1, -1};
        QColor aDepartmentColor{Qt::white};
        QColor aFontColor;
        QFont aFont;
    };
    // Metrics of one font in one weight.
    struct CachedMetrics
    {
        QFont aFont;
        std::unique_ptr<QFontMetrics> pMetrics;
    };

    FormatValues& values(bool bPreview) { return bPreview ? aPreviewValues : aGraphValues; }
    const FormatValues& values(bool bPreview) const { return bPreview ? aPreviewValues : aGraphValues; }
    bool arrangeGraph();
    // Moves the canvas inside the window and the scroll bars after it.
    void moveWorkspace(int x, int y);

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QPointer<Department> pStartDepartment; // Not owned.
    DepartmentGraphWorkspace aWorkspace;
    FormatValues aGraphValues;
    FormatValues aPreviewValues;
    bool bShowHierarchicalNameParts = false;
    bool bShowSalutations = false;
    bool bShowInitials = false;
    bool bShowShortnames = false;
    bool bShowStatus = false;
    bool bShowEmployeeIDs = false;
    bool bShowTelephoneNumbers = false;
    bool bShowMobileNumbers = false;
    bool bShowEMailAddresses = false;
    bool bShowNativePersonColors = true;
    int iBusinessCardHeight = 36;
    HighlightItems aHighlightItems;
    // [set][0 bold, 1 light]
    CachedMetrics aMetrics[2][2];
};
