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
// The copy is kept between passes. Its tree part (which box is where in
// the tree, staff marks, levels, own alignments) is read again only when
// Department::getLayoutStamp says that something of it has changed; a box
// is read again when it tells of a change of its own
// (DepartmentControl::layoutValuesChanged), every box when the value set
// or the format differs from the last pass. Only what a pass changes is
// written back, so that an arrangement after a small change costs the
// placing itself and little more.
//
// The copy holds a plain tree only: every department below the canvas's
// root met once, with a box, its parent link pointing at the department
// whose list holds it, not deeper than the level tables. Anything else
// (stored data with a loop, a department without a box, the expand level
// of a first opening) is left to the arrangers of the canvas, which walk
// the boxes themselves.

#include "DepartmentGraph/DepartmentGraphTypes.h"
#include "Graph/LRange.h"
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
    // A box tells of a change (DepartmentControl::layoutValuesChanged);
    // false when the pass keeps no copy of the boxes to correct.
    bool boxChanged(DepartmentControl* pControl);
    // The rectangle the graph values cover, as the canvas computes it from
    // the boxes; valid after writeBack of the graph values.
    QRect coveredRect() const;

private:
    // What the arrangers read and write of a box, kept small: the passes
    // over a large chart walk these again and again, and the fewer lines
    // they take, the more of them the caches hold.
    struct Node
    {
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
        int iLevel = 0; // As DepartmentControl::getLevel counts.
        int iActLevel = -1;
        int iFieldX = 0;
        int iFieldY = 0;
        qint16 iDepth = 0;    // Parent boxes up to the root; below MAX_DEPT_LEVEL.
        qint16 iDesired = -1; // The desired level as the layout takes it (below 100).
        SUB_DEPARTMENT_ALIGNMENT eEffective = SDA_FOLLOW_GRAPH;
        qint8 eOwn = SDA_FOLLOW_GRAPH; // The box's own SUB_DEPARTMENT_ALIGNMENT for the value set.
        bool bStaff = false;
        bool bShowSubs = false;
        bool bShowMembers = false;
        bool bVisible = false;
        bool bLeft = false;
        bool bMoved = false;
        // What the pass does with the expand/collapse field.
        enum FieldAction : char
        {
            FIELD_KEEP,
            FIELD_PLACE,
            FIELD_DELETE
        } eField = FIELD_KEEP;
    };
    // What ties a node to its box and department, and what the box held
    // before the pass: read by gather and writeBack only.
    struct Link
    {
        DepartmentControl* pControl = nullptr;
        Department* pDepartment = nullptr;
        int iAncestors = 0;   // Non-dummy ancestor departments.
        int iDesiredRaw = -1; // The department's desired level as stored.
        int iOldActLevel = -1;
        // The department's placed levels of the graph and the preview, as
        // the tree was read and as later passes wrote them.
        int aiKeptActLevel[2] = {-1, -1};
        int iOldX = 0; // Where the box stood before the pass.
        int iOldY = 0;
        int iOldFieldX = 0; // Where the box's field stood, if it had one.
        int iOldFieldY = 0;
        SUB_DEPARTMENT_ALIGNMENT eOwnAlignment = SDA_FOLLOW_GRAPH; // The department's, for the graph.
        MEMBER_ALIGNMENT eCardsAlignment = MA_RIGHT;
        MEMBER_ALIGNMENT eMembers = MA_RIGHT; // Set by classify.
        bool bWasVisible = false;
        bool bWasLeft = false;
        bool bHadField = false;
        bool bCardsInPlace = false; // Placed from this box's place and size.
        bool bPlaceCards = false;
        bool bWrite = false;
    };

    Node& node(int i) { return aNodes[size_t(i)]; }
    const Node& node(int i) const { return aNodes[size_t(i)]; }
    Link& link(int i) { return aLinks[size_t(i)]; }
    const Link& link(int i) const { return aLinks[size_t(i)]; }
    bool hasSubs(int i) const { return node(i).iChildCount > 0; }
    bool gatherTree(int iPass, size_t nBoxes);
    void forgetTree();
    // Every box, or only those that told of a change since the last pass.
    void readBoxes();
    void readChangedBoxes();
    void readBox(int i);
    bool addNode(Department* pDepartment, int iParent, int iPass);
    // Where box i shows its members, whether the pass places its cards and
    // whether it changes anything of the box.
    void classify(int i, bool bPlaceCards);
    // Asks for what the copy of the boxes a few steps after i reads.
    void prefetchAhead(size_t i) const;
    static void prefetchBox(const DepartmentControl* pControl);
    // The effective alignments, and the highest and widest box per level.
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
    std::vector<Link> aLinks;
    std::vector<int> aStack;
    int aiLevelHeight[MAX_DEPT_LEVEL] = {};
    int aiLevelWidth[MAX_DEPT_LEVEL + 1] = {};
    int iCoveredMinX = 5000;
    int iCoveredMinY = 5000;
    int iCoveredMaxX = -5000;
    int iCoveredMaxY = -5000;
    bool bTreeKept = false;
    // The nodes hold what the boxes held after the last pass, for this
    // value set and format; the boxes changed since are listed.
    bool bCopyOfBoxes = false;
    bool bCopyPreview = false;
    int iCopyMinWidth = 0;
    int iCopyCardHeight = 0;
    bool bWritingBack = false;
    std::vector<DepartmentControl*> aChangedBoxes;
    quint64 uTreeStamp = 0; // Department::getLayoutStamp when the tree was read.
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
