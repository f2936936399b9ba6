#pragma once
// A workgroup (item kind 3): a group with a manager and members, a type,
// further names, a place and an animation switch in the workgroup graph,
// and any number of parent workgroups. Only the parent side is held: the
// sub-workgroups of a workgroup are the workgroups that list it among their
// parents, so every sub-workgroup question goes to the database's
// WorkgroupGroup. The relations may hold cycles (only a workgroup as its own
// parent is refused); every walk over them stops at a workgroup it has met.
//
// Workgroup.cpp: data, names, parents and paths; WorkgroupEditing.cpp:
// selection, deletion, paste setters and the dirty mark; WorkgroupDrops.cpp:
// drops of the drag pool; WorkgroupSaving.cpp: the record.

#include "Items/Group/GroupWithSubGroups.h"
#include "Items/Group/WorkgroupPositions.h"

#include <QPoint>

class DBDatabase;
class DBTable;
class DragPool;
class QListWidget;
class VCFObject;
class WorkgroupControl;

class Workgroup : public GroupWithSubGroups
{
    Q_OBJECT

public:
    // A bare workgroup of a type (tests, tools).
    Workgroup(OrganizationDB* pOrgaDB, const QString& strName, int iWorkgroupType);
    // A name that the missing-objects dialog defines as a workgroup; the
    // parents found by name are attached without marking anything.
    Workgroup(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListParentNames);
    // The factories and the workgroup graph: one parent (or none).
    Workgroup(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListAdditionalNames,
              Workgroup* pParentWorkgroup, const QString& strDescription, const QString& strComments,
              bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
              const QStringList& strListStandInGroups, const QColor& aBkdColor, const QColor& aFontColor,
              bool bAnimated, const QPixmap& aPhoto, const QString& strPhotoAttachmentName, const QString& strURL,
              const QString& strEMailAddress, int iWorkgroupType, const QList<Tag*>& aListKeywords,
              const QList<Tag*>& aListCategories, int iIcon);
    // The loader, paste and clone: relations as names, resolved later.
    Workgroup(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListAdditionalNames,
              const QStringList& strListParentNames, const QString& strDescription, const QString& strComments,
              bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
              const QStringList& strListStandInGroups, const QStringList& strListSubWorkgroupNames,
              const QString& strManagerName, const QStringList& strListMemberNames, const QColor& aBkdColor,
              const QColor& aFontColor, bool bAnimated, const QPixmap& aPhoto,
              const QString& strPhotoAttachmentName, const QString& strURL, const QString& strEMailAddress,
              int iWorkgroupType, const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon);
    // A group card of a vCard import: the first name is the name, the
    // others the additional names (WorkgroupVCard.cpp).
    Workgroup(VCFObject* pVCFObject, const QStringList& strListNames, OrganizationDB* pOrgaDB);
    ~Workgroup() override;

    // A copy for another database (or the clipboard): values and parent
    // names, no manager, members or sub-workgroups; the source is marked
    // dirty directly.
    Workgroup* clone(OrganizationDB* pTargetOrgaDB);

    // ---- type and names ----
    int getWorkgroupType() const { return iWorkgroupType; }
    QString getWorkgroupTypeDisplayString() const;
    bool setWorkgroupType(int iNewWorkgroupType);
    bool setWorkgroupType(const QString& strDisplayText);
    QStringList getAdditionalNames() const { return strListAdditionalNames; }
    bool setAdditionalNames(const QStringList& strListNames);
    QStringList getAllNames() const;
    bool hasOneOfTheseNames(const QStringList& strListNames) const;
    using Item::setName;
    bool setName(const QString& strNewName, bool bSkipResort, bool bShowMessages);
    bool isNameAlreadyUsed(const QString& strNewName) const;
    bool areAllCharsOK(const QString& strNewName, bool bShowMessages) const;
    void critisizeThisChar(const QString& strChar, const QString& strNewName) const;
    QString computePhotoFileName() const override;

    // ---- parents ----
    bool insertParentWorkgroup(Workgroup* pParent, bool bReplace);
    bool addParentWorkgroups(const QList<Item*>& aListParents, bool bSetDirty);
    bool setParentWorkgroups(const QList<Item*>& aListParents, bool bSetDirty);
    void removeParentWorkgroup(Workgroup* pParent);
    void clearParentList();
    void appendParentWorkgroup(Workgroup* pParent)
    {
        listParentWorkgroups.append(pParent);
        ++iParentLinksGeneration;
    }
    void resetParentWorkgroups()
    {
        listParentWorkgroups.clear();
        ++iParentLinksGeneration;
    }
    // Advances with every change of any workgroup's parents: an answer about
    // sub-workgroups found at one generation holds while it stays.
    static quint64 getParentLinksGeneration() { return iParentLinksGeneration; }
    void clearDropParentWorkgroups() { listDropParentWorkgroups.clear(); }
    QList<Item*>& getDropParentWorkgroups() { return listDropParentWorkgroups; }
    bool hasThisParentWorkgroup(const Workgroup* pWorkgroup) const;
    // Whether the workgroup is one of this one's parents, at any level.
    bool isBelow(const Workgroup* pWorkgroup) const;
    bool hasParentWorkgroups() const { return !listParentWorkgroups.isEmpty(); }
    QList<Item*> getParentWorkgroups() const { return listParentWorkgroups; }
    QStringList getParentWorkgroupsStringList() const;
    QStringList getTempParentWorkgroups() const { return strListTempParentWorkgroups; }
    QStringList getTempSubWorkgroups() const { return strListTempSubWorkgroups; }
    void addParentWorkgroups(QListWidget* pListWidget) const;

    // ---- sub-workgroups (answered by the database's WorkgroupGroup) ----
    bool addNewSubWorkgroups(const QList<Item*>& aListWorkgroups, bool bUnused);
    bool hasSubWorkgroup() const;
    QList<Item*> getSubWorkgroupsAsList(bool bUnused) const;
    QList<Item*> getSubWorkgroupTree(bool bUnused) const;
    QStringList getSubWorkgroupsAsStringList(bool bUnused) const;
    int countSubWorkgroups() const;
    bool updateSubWorkgroups();
    void addSubWorkgroups(QListWidget* pListWidget) const;

    // ---- paths: from a top-level workgroup down to this one, each name
    // followed by the delimiter; one path per route to the top ----
    QStringList getWorkgroupPathsStringList(const QList<Item*>& listVisited) const;
    // At most this many paths are enumerated (a dense hierarchy has
    // exponentially many routes); more are cut off with a warning.
    static constexpr int iMaxWorkgroupPaths = 1000;

    // ---- graph position and animation ----
    // The position lives in the table of positions (WorkgroupPositions).
    QPoint getPosition() const { return *aPosition; }
    QPoint getSavedPosition() const { return aSavedPosition; }
    void savePosition() { aSavedPosition = *aPosition; }
    void moveTo(const QPoint& aNewPosition);
    void move(int iDx, int iDy);
    // The graph's arrangements store the positions of many boxes at once:
    // the canvas holds the move notice itself, so only the position and,
    // with bMark, the workgroup's changed mark are set here.
    void storeArrangedPosition(const QPoint& aNewPosition, bool bMark);
    // Where the position lies in the table: the same address for the
    // workgroup's life. A canvas that stores many positions at once keeps
    // the addresses, walks them in the table's order and writes the
    // positions there (getPositionSlot) without touching the workgroups;
    // a change of the mark goes through storeArrangedPosition.
    const QPoint* getPositionAddress() const { return aPosition.get(); }
    QPoint* getPositionSlot() { return aPosition.get(); }
    bool isAnimated() const { return bAnimated; }
    void setAnimation(bool bNewAnimated, bool bUnused);
    WorkgroupControl* getWorkgroupControl() const { return pWorkgroupControl; }
    void setWorkgroupControl(WorkgroupControl* pControl) { pWorkgroupControl = pControl; }
    bool isPresentationOnly() const { return bPresentationOnly; }
    void setPresentationOnly(bool bNewPresentationOnly) { bPresentationOnly = bNewPresentationOnly; }
    bool isVisited() const { return bVisited; }
    void setVisited(bool bNewVisited) { bVisited = bNewVisited; }

    // ---- stand-ins ----
    bool setStandIns(const QStringList& strListNames) override;
    bool setTempStandIns(const QStringList& strListNames, const QStringList& strListGroupNames) override;

    // ---- editing (WorkgroupEditing.cpp) ----
    void setDirty() override;
    bool setBkdColor(QColor aNewColor);
    void setSelected(bool bSelect, bool bUpdateRow, bool bUpdateBox, bool bExclusive);
    bool areThereGraphicallySelectedMembers() const;
    bool removeSelectedMembers();
    bool clpBdPasteSetManager(OrganizationDB* pOrgaDB, const QString& strManagerName, bool* pAbort);
    bool clpBdPasteSetMembers(OrganizationDB* pOrgaDB, const QStringList& strListNames, bool* pAbort,
                              bool bUpdatePropertyBox);
    void setClpBdMembers(const QStringList& strList) { strListClpBdMembers = strList; }
    void setClpBdManager(const QString& strName) { strClpBdManager = strName; }
    void setClpBdParentWorkgroups(const QStringList& strList) { strListClpBdParentWorkgroups = strList; }
    void setClpBdSubWorkgroups(const QStringList& strList) { strListClpBdSubWorkgroups = strList; }
    QStringList getClpBdMembers() const { return strListClpBdMembers; }
    QString getClpBdManager() const { return strClpBdManager; }
    QStringList getClpBdParentWorkgroups() const { return strListClpBdParentWorkgroups; }
    QStringList getClpBdSubWorkgroups() const { return strListClpBdSubWorkgroups; }
    bool doDelete(bool bUnused);

    // ---- drops of the drag pool (WorkgroupDrops.cpp) ----
    // By the pool's mode: sub-workgroups, members, the manager, material
    // resources, colour, keywords or categories; a mode it does not know is
    // logged and answered true.
    bool drop(DragPool* pDragPool);
    bool dropSubWorkgroups(DragPool* pDragPool);
    // The dropped workgroup becomes a sub-workgroup of this one; the flag is
    // handed to every call of one drop.
    bool dropSubWorkgroup(Workgroup* pWorkgroup, bool* pbFlag);
    bool dropManager(DragPool* pDragPool);
    bool dropPersonsAsMembers(DragPool* pDragPool);
    bool dropMaterials(DragPool* pDragPool);

    // ---- record (WorkgroupSaving.cpp) ----
    bool save(bool bSubWorkgroupsAsMembers, DBDatabase* pDBDatabase, DBTable* pDBTable, bool bAllNames,
              const QString& strAuthor, const QString& strSourceDB, bool bAsNew);

protected:
    QList<Item*> getDirectSubGroups() const override;
    QList<Item*> getSubGroupTree() const override;

private:
    // Dirty mark unless loading, the box, the table row, the drag-and-drop
    // tools and (optionally) the property box.
    void relationRefresh(bool bPropertyBox);
    void markModifiedUnlessLoading();

    int iWorkgroupType = 0;
    QStringList strListAdditionalNames;
    WorkgroupPositionSlot aPosition;
    QPoint aSavedPosition;
    QStringList strListTempParentWorkgroups;
    QStringList strListTempSubWorkgroups;
    bool bPresentationOnly = false;
    WorkgroupControl* pWorkgroupControl = nullptr; // Not owned: the graph sets and clears it.
    QList<Item*> listParentWorkgroups;             // Not owned.
    QList<Item*> listDropParentWorkgroups;         // Not owned.
    static quint64 iParentLinksGeneration;
    bool bVisited = false;
    bool bAnimated = true;
    QStringList strListClpBdMembers;
    QString strClpBdManager;
    QStringList strListClpBdSubWorkgroups;
    QStringList strListClpBdParentWorkgroups;
};
