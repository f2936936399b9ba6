#pragma once
// One arrangement of the whole chart on a compact copy of what the layout
// reads. The boxes and departments are large objects scattered over the
// heap; walking the tree through them costs a cache miss at nearly every
// step, and a chart of 100,000 departments then takes far more than a
// hundred times one of 1,000. The pass reads every box once into a
// contiguous array (sizes, flags, the tree as index ranges), places the
// boxes there with the same rules in the same order as the arrangers of
// the canvas, and writes positions, visibility, fields and cards back once.
//
// The copy holds a plain tree only: every department below the canvas's
// root met once, with a box, its parent link pointing at the department
// whose list holds it, not deeper than the level tables. Anything else
// (stored data with a loop, a department without a box, the expand level
// of a first opening) is left to the arrangers of the canvas, which walk
// the boxes themselves.

#include "DepartmentGraph/DepartmentGraphTypes.h"
#include "DepartmentGraph/LRange.h"
#include "Items/Group/Department.h"

#include <QRect>

#include <vector>

class DepartmentControl;
class DepartmentGraphWorkspace;

class DepartmentLayoutPass
{
public:
    explicit DepartmentLayoutPass(DepartmentGraphWorkspace* pNewWorkspace) : pWorkspace(pNewWorkspace) {}

    // Copies the boxes below the root for one value set; false when the
    // tree is not plain (see above) or the graph window is missing.
    bool gather(bool bPreview, int iPass);
    // The level table of the graph alignment and the positions.
    void arrange();
    // Positions, visibility, sides, act levels, fields and member cards
    // into the boxes and departments.
    void writeBack();
    // The rectangle the graph values cover, as the canvas computes it from
    // the boxes; valid after arrange of the graph values.
    QRect coveredRect() const;

private:
    struct Node
    {
        DepartmentControl* pControl = nullptr;
        Department* pDepartment = nullptr;
        int iParent = -1;
        // The sub-departments, in the department's order, are the nodes
        // iFirstChild .. iFirstChild + iChildCount - 1.
        int iFirstChild = 0;
        int iChildCount = 0;
        int iStaffChildren = 0;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        int iCards = 0; // The member cards, 0 unless the box shows its members.
        int iDepth = 0;       // Parent boxes up to the root.
        int iLevel = 0;       // As DepartmentControl::getLevel counts.
        int iAncestors = 0;   // Non-dummy ancestor departments.
        int iDesiredRaw = -1; // The department's desired level as stored,
        int iDesired = -1;    // and as the layout takes it (below 100).
        int iActLevel = -1;
        int iOldActLevel = -1;
        int iFieldX = 0;
        int iFieldY = 0;
        SUB_DEPARTMENT_ALIGNMENT eEffective = SDA_FOLLOW_GRAPH;
        bool bStaff = false;
        bool bShowSubs = false;
        bool bShowMembers = false;
        bool bVisible = false;
        bool bWasVisible = false;
        bool bLeft = false;
        bool bWasLeft = false;
        bool bMoved = false;
        // What the pass does with the expand/collapse field.
        enum FieldAction : char
        {
            FIELD_KEEP,
            FIELD_PLACE,
            FIELD_DELETE
        } eField = FIELD_KEEP;
    };

    Node& node(int i) { return aNodes[size_t(i)]; }
    const Node& node(int i) const { return aNodes[size_t(i)]; }
    bool hasSubs(int i) const { return node(i).iChildCount > 0; }
    bool addNode(Department* pDepartment, int iParent, int iPass);
    // Asks for what the copy of the boxes a few steps after i reads.
    void prefetchAhead(size_t i) const;
    static void prefetchBox(const DepartmentControl* pControl);
    void computeEffectiveAlignments();
    void computeYPosPerLevel();
    void computeXPosPerLevel();

    // The per-box rules of the layout on the copy.
    MEMBER_ALIGNMENT memberAlignment(int i) const;
    int cardsRight(int i) const;
    int cardsBottom(int i) const;
    int cardsWidth(int i) const;
    int heightWithStaff(int i) const;
    int heightWithCardsAndStaff(int i, int iDepth) const;
    int subDepartmentsCenter(int i, bool bStaffOnly) const;
    int maxSubDepartmentX(int i) const;
    LRange directSubsRange(int i) const;
    void hideSubDepartments(int i);
    void move(int i, int x, int y);
    void placeFieldBelow(int i);

    // The arrangers; iParent -1 is the canvas's root.
    LRange arrangeSubsMixed(int iParent, int x, int y, int iLevel);
    LRange arrangeSubsSideBySide(int iParent, int x, int y, int iLevel);
    int arrangeSubsOneBelowEachOther(int iParent, int x, int y, int iLevel);
    LRange arrangeSubDepartmentsInTwoColumns(int x1, int x2, int y, int iParent, bool bStaffOnly);

    DepartmentGraphWorkspace* pWorkspace = nullptr;
    // Kept between passes, so that a pass allocates nothing once the
    // vectors have grown to the chart.
    std::vector<Node> aNodes;
    std::vector<int> aStack;
    int iTopCount = 0;
    int iRootActLevel = -1;
    bool bPreview = false;
    ENUM_DEPARTMENT_GRAPH_ALIGNMENT eGraph = DGA_MIXED;
    int iDifX = 15;
    int iDifY = 20;
    int iMinWidth = 120;      // Of the value set.
    int iMinHeight = 44;      // Of the value set.
    int iGraphMinWidth = 120; // Of the graph values, for the card extent.
    int iCardHeight = 36;
    bool bGraphShowsMembers = true;
};
